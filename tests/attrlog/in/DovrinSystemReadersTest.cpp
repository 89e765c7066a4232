// The readers of the DovrinSystem entities: each logged id of NetStatus and HostAddr from a
// record built as the record table gives it, the domain list's entries in pieces and its
// metadata, and a two-peer round trip of a NetConfig and an EmailConfig through the writers.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/in/InputFixture.h"

namespace {

using namespace inputtest;
using Vok::Name;
using Vok::String8;

// Each row gives a label, an id, the record's payload and a check of the entity afterwards. A
// negated id deletes by key alone, and its row stands after the one that set that key: 259 stores
// server 2, then -259 names only 2 and the collection must be empty. The IPv4 word is written with
// its bytes reversed, 0x0100000a for 0x0a000001, while the four IPv6 words go in as they are.
TEST(NetStatusReader, EachLoggedIdAsTheRecordTableGivesIt) {
  using X = System::NetStatus;
  // The checks capture these two keys by reference, so they must live until expectTable() returns.
  System::NameServerId const two(2);
  L3::VrfName const red(String8("red"));
  expectTable<X>(
      System::netStatusFactory(Name("status")),
      {
          {"258 hostname", 258, whole("core1"), [](X& e) { return e.hostname() == "core1"; }},
          {"259 nameServer", 259, PayloadBuilder().u8(2).u32(0x0100000a),
           [&](X& e) { return e.nameServer(two) == Quelm::IpAddr(0x0a000001); }},
          {"260 v6NameServer", 260, PayloadBuilder().u8(2).u32(1).u32(2).u32(3).u32(4),
           [&](X& e) { return e.v6NameServer(two) == Quelm::Ip6Addr(1, 2, 3, 4); }},
          {"261 domainName", 261, whole("example.org"),
           [](X& e) { return e.domainName() == "example.org"; }},
          {"262 fqdn", 262, whole("core1.example.org"),
           [](X& e) { return e.fqdn() == "core1.example.org"; }},
          {"263 hostAddr", 263, PayloadBuilder().string("gw").entityId(3, 5),
           [](X& e) { return static_cast<bool>(e.hostAddr(Name("gw"))); }},
          {"264 externalDnsProxy", 264, PayloadBuilder().boolean(true),
           [](X& e) { return e.externalDnsProxy(); }},
          {"265 vrfName", 265, PayloadBuilder().string("red"),
           [&](X& e) { return e.vrfName() == red; }},
          {"266 sourceIntf", 266, PayloadBuilder().string("red").string("eth1"),
           [&](X& e) { return e.sourceIntf(red) == Quelm::IntfId(String8("eth1")); }},
          {"267 dnsmasqEnabled", 267, PayloadBuilder().boolean(true),
           [](X& e) { return e.dnsmasqEnabled(); }},
          {"-259 nameServer", -259, PayloadBuilder().u8(2),
           [](X& e) { return e.nameServerIteratorConst().atEnd(); }},
          {"-260 v6NameServer", -260, PayloadBuilder().u8(2),
           [](X& e) { return e.v6NameServerIteratorConst().atEnd(); }},
          {"-263 hostAddr", -263, PayloadBuilder().string("gw"),
           [](X& e) { return !e.hostAddr(Name("gw")); }},
          {"-266 sourceIntf", -266, PayloadBuilder().string("red"),
           [](X& e) { return e.sourceIntfIteratorConst().atEnd(); }},
      });
}

// An address is the key here and the boolean after it is the value, so the delete rows carry the
// address without the boolean. The IPv4 key is byte-reversed in both rows, 0x0302a8c0 for
// 0xc0a80203; a delete with another byte order would miss the entry and fail the atEnd() check.
TEST(HostAddrReader, EachLoggedIdAsTheRecordTableGivesIt) {
  using X = System::HostAddr;
  // The host address is created as a child of this NetConfig, so the parent is kept in a local
  // while the table runs.
  auto net = System::netConfigFactory(Name("net"));
  Quelm::Ip6Addr const v6(0x20010db8, 0, 0, 9);
  expectTable<X>(
      Vok::Ptr<X>(net->hostAddrIs(Name("h"))),
      {
          {"258 ipAddr", 258, PayloadBuilder().u32(0x0302a8c0).boolean(true),
           [](X& e) { return e.ipAddr(Quelm::IpAddr(0xc0a80203)); }},
          {"259 ip6Addr", 259, PayloadBuilder().u32(0x20010db8).u32(0).u32(0).u32(9).boolean(true),
           [&](X& e) { return e.ip6Addr(v6); }},
          {"-258 ipAddr", -258, PayloadBuilder().u32(0x0302a8c0),
           [](X& e) { return e.ipAddrIteratorConst().atEnd(); }},
          {"-259 ip6Addr", -259, PayloadBuilder().u32(0x20010db8).u32(0).u32(0).u32(9),
           [](X& e) { return e.ip6AddrIteratorConst().atEnd(); }},
      });
}

// Only collections have a delete form, so the negated id of a string or a scalar has no case of
// its own, just as the constants' ids have none. lastBaseMessage() keeps the last message the base
// class was given.
TEST(DovrinSystemReader, IdsWithoutACaseGoToTheFramework) {
  struct Case {
    Vok::AttributeId id;
    char const* why;
  };
  Receiver net(System::netConfigFactory(Name("net")));
  // Neighbouring ids differ, so if one did not reach the base class, the id left there by the case
  // before it would fail the comparison.
  for (Case c : {Case{261, "constant maxNameServers"}, Case{266, "constant maxSearchDomains"},
                 Case{267, "constant maxSearchChars"}, Case{272, "constant defaultHostnameTimeout"},
                 Case{-258, "a string's negated id"}, Case{-262, "a scalar's negated id"},
                 Case{136, "the orphan announcement"}}) {
    net.update(c.id, PayloadBuilder().u32(0));
    EXPECT_EQ(net.sa->lastBaseMessage().id, c.id) << c.why;
  }
  auto hostNet = System::netConfigFactory(Name("net"));
  Receiver host(Vok::Ptr<System::HostAddr>(hostNet->hostAddrIs(Name("h"))));
  host.update(144, PayloadBuilder().u16(8).u16(0).i32(258).u32(0));
  EXPECT_EQ(host.sa->lastBaseMessage().id, 144) << "HostAddr has no children: no envelope";
  Receiver email(System::emailConfigFactory(Name("mail")));
  email.update(265, PayloadBuilder().u32(0));
  EXPECT_EQ(email.sa->lastBaseMessage().id, 265);
  Receiver banner(System::bannerConfigFactory(Name("banner")));
  banner.update(260, PayloadBuilder().u32(0));
  EXPECT_EQ(banner.sa->lastBaseMessage().id, 260);
}

// --- The domain list.

std::optional<std::string> entryAt(System::NetConfig const& e, unsigned int index) {
  // An iterator that is not at its end need not stand at the index asked for, so the index is
  // compared too. Without that, a missing entry could be reported with another entry's text.
  auto it = e.domainListIteratorConst(index);
  if (it.atEnd() || it->vokIndex() != index) return std::nullopt;
  // The text is copied, so the result stays valid after a later record replaces or deletes the
  // entry.
  return std::string(it->value().view());
}

// total is the length of the whole text and offset is where these bytes belong in it; the entry is
// complete once its pieces reach total.
PayloadBuilder entry(unsigned int index, std::uint32_t total, std::uint32_t offset,
                     std::string const& bytes) {
  return PayloadBuilder().u32(index).piece(total, offset, bytes);
}

// The list is empty at first, yet the entry lands at index 4, so the index comes from the record
// and not from the queue's own count. All 11 bytes arrive at offset 0, so no piece is left saved
// in flowIn().
TEST(DomainListReader, AWholeEntryIsAppliedAtItsIndex) {
  Receiver r(System::netConfigFactory(Name("net")));
  r.update(265, entry(4, 11, 0, "example.org"));
  EXPECT_EQ(entryAt(*r.e, 4), "example.org");
  EXPECT_FALSE(r.flowIn());
  EXPECT_EQ(r.entry->mode(), 1u);
  r.update(-265, PayloadBuilder().u32(4));
  EXPECT_EQ(entryAt(*r.e, 4), std::nullopt);
  EXPECT_FALSE(r.applyingSet());
}

// "lab." covers bytes 0 to 3 of 8 and "corp" at offset 4 completes them. Until then the text is
// held in flowIn() under index 2 and the list shows nothing there. The 3 bytes of "com" at index 7
// are whole in themselves, so they are applied at once and must not disturb the saved piece.
TEST(DomainListReader, AnEntryInTwoPiecesWaitsUnderItsIndexAndAnotherIndexPassesBy) {
  Receiver r(System::netConfigFactory(Name("net")));
  r.update(265, entry(2, 8, 0, "lab."));
  ASSERT_TRUE(r.flowIn());
  // idx() returns a pointer that is read on the next line, so a null must end the test here.
  ASSERT_NE(r.flowIn()->idx(), nullptr);
  EXPECT_EQ(*r.flowIn()->idx(), 2u);
  EXPECT_EQ(r.flowIn()->aid(), 265);
  EXPECT_EQ(entryAt(*r.e, 2), std::nullopt);

  r.update(265, entry(7, 3, 0, "com"));
  EXPECT_EQ(entryAt(*r.e, 7), "com");
  ASSERT_TRUE(r.flowIn()) << "the saved entry stays";
  EXPECT_EQ(*r.flowIn()->idx(), 2u);

  r.update(265, entry(2, 8, 4, "corp"));
  EXPECT_EQ(entryAt(*r.e, 2), "lab.corp");
  EXPECT_FALSE(r.flowIn());
}

// The record repeats the text already in the list, so the mark is the only thing that can change,
// and it is checked through the iterator taken before the update.
TEST(DomainListReader, AResentEntryLosesItsMarkAndAReadRequestReadsOnlyTheIndex) {
  Receiver r(System::netConfigFactory(Name("net")));
  r.e->domainListEnq(String8("a.org"));
  r.written();
  auto at = r.e->domainListIteratorConst(0u);
  at->vokMarkedForDeletionIs(true);
  r.update(265, entry(0, 5, 0, "a.org"));
  EXPECT_FALSE(at->vokMarkedForDeletion());

  // This text differs from the stored one, so a request that was wrongly applied would show. The
  // reader takes the 4 bytes of the index and leaves 17: the 5 bytes of text and the 12 that go
  // with them in the piece.
  auto in = r.request(265, entry(0, 5, 0, "b.org"));
  EXPECT_EQ(in->unread(), 17u) << "the piece stays unread";
  EXPECT_EQ(entryAt(*r.e, 0), "a.org");
}

// The second word, 11, is the index the next enqueued entry gets; on a fresh queue without this
// record the first entry would get 0. The first word is not checked here.
TEST(DomainListReader, TheMetadataSetsTheQueuesIndexWords) {
  Receiver r(System::netConfigFactory(Name("net")));
  r.update(264, PayloadBuilder().u32(4).u32(11));
  r.e->domainListEnq(String8("next.org"));
  EXPECT_EQ(entryAt(*r.e, 11), "next.org");
}

// --- Two peers: what one end's writers write, the other end's readers apply.

TEST(TwoPeerRoundTrip, ANetConfigArrivesWhole) {
  testsupport::TwoPeers<System::NetConfig> two(System::netConfigFactory);
  auto& mine = two.mine;
  auto& theirs = two.theirs;

  mine->hostnameIs(String8("core1"));
  mine->domainNameIs(String8("example.org"));
  // Two servers under different keys show that each address arrives under its own key, and the
  // second one is still there when the first is deleted below.
  mine->nameServerIs(System::NameServerId(1), Quelm::IpAddr(0x0a000001));
  mine->nameServerIs(System::NameServerId(3), Quelm::IpAddr(0xc0a80001));
  mine->v6NameServerIs(System::NameServerId(2), Quelm::Ip6Addr(0x20010db8, 0, 0, 1));
  mine->externalDnsProxyIs(true);
  mine->vrfNameIs(L3::VrfName(String8("mgmt")));
  mine->sourceIntfIs(L3::VrfName(String8("mgmt")), Quelm::IntfId(String8("eth0")));
  mine->hostnameTimeoutIs(7.5);
  two.settle();

  EXPECT_EQ(theirs->hostname(), String8("core1"));
  EXPECT_EQ(theirs->domainName(), String8("example.org"));
  EXPECT_EQ(theirs->nameServer(System::NameServerId(1)), Quelm::IpAddr(0x0a000001));
  EXPECT_EQ(theirs->nameServer(System::NameServerId(3)), Quelm::IpAddr(0xc0a80001));
  EXPECT_EQ(theirs->v6NameServer(System::NameServerId(2)), Quelm::Ip6Addr(0x20010db8, 0, 0, 1));
  EXPECT_TRUE(theirs->externalDnsProxy());
  EXPECT_EQ(theirs->vrfName(), L3::VrfName(String8("mgmt")));
  EXPECT_EQ(theirs->sourceIntf(L3::VrfName(String8("mgmt"))), Quelm::IntfId(String8("eth0")));
  EXPECT_EQ(theirs->hostnameTimeout(), 7.5);

  // The first settle() has already delivered everything, so this round shows that a deletion and a
  // change back to false travel as later updates.
  mine->nameServerDel(System::NameServerId(1));
  mine->externalDnsProxyIs(false);
  two.settle();
  // Server 3 is still in the collection, so an iterator asked for key 1 may stand on it instead of
  // at the end. Either outcome means that key 1 is gone, and the end is tested first so that the
  // key is read only from a real entry.
  EXPECT_TRUE(theirs->nameServerIteratorConst(System::NameServerId(1)).atEnd() ||
              theirs->nameServerIteratorConst(System::NameServerId(1))->vokHashKey() !=
                  System::NameServerId(1));
  EXPECT_FALSE(theirs->externalDnsProxy());
  // Applying a received change must not write it to the log again, or the two peers would send it
  // back and forth.
  EXPECT_TRUE(two.farEnd().out->bytes().empty()) << "the far end echoes nothing";
}

// The strings all differ, so a reader that stored one attribute in another's place would fail a
// comparison.
TEST(TwoPeerRoundTrip, AnEmailConfigArrivesWhole) {
  testsupport::TwoPeers<System::EmailConfig> two(System::emailConfigFactory);
  auto& mine = two.mine;
  auto& theirs = two.theirs;
  mine->fromUserIs(String8("noc@example.org"));
  mine->hostIs(String8("smtp.example.org"));
  mine->portIs(Quelm::Port(465));
  mine->userIs(String8("noc"));
  mine->passwordIs(String8("pw"));
  mine->useTlsIs(true);
  mine->vrfNameIs(L3::VrfName(String8("red")));
  two.settle();
  EXPECT_EQ(theirs->fromUser(), String8("noc@example.org"));
  EXPECT_EQ(theirs->host(), String8("smtp.example.org"));
  EXPECT_EQ(theirs->port(), Quelm::Port(465));
  EXPECT_EQ(theirs->user(), String8("noc"));
  EXPECT_EQ(theirs->password(), String8("pw"));
  EXPECT_TRUE(theirs->useTls());
  EXPECT_EQ(theirs->vrfName(), L3::VrfName(String8("red")));
}

}  // namespace
