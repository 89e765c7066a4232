// The strings in pieces and the keyed collections of the SSH and network-URL adapters: each
// string's first piece at once and the rest finished by the flow-out under its own id and bit;
// a change that meets a FlowOut only marks the string; a keyed resend inside a transaction that
// resumes at its key, then the owed keys; and a known host that reaches the peer.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "support/LogPeers.h"
#include "support/LogScalarCases.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

namespace g = golden::attrlog;
namespace ssh = Mgmt::Ssh;
using Vok::String8;
// The kind of record that brackets a resend of a whole collection, as opposed to one that carries
// an entry.
constexpr std::uint32_t markerKind = 0x98;
// Passed to owe when no attribute is to be resent whole, so that a collection counts as synced
// from the start.
constexpr Vok::AttributeId owesNothing = 0x7fffffff;

// Too long to go out in a single piece at once, so a rest is left over for the flow-out.
std::string const longText(100000, 's');

template <class X>
using Mounted = testsupport::MountedEntity<X>;

// The string attribute of X set through set, whose id and bit its golden gives: one piece at
// once, the rest from the flow-out.
template <class X, class Set>
void checkString(Vok::Ptr<X> (*factory)(Vok::Name), Set set, std::string_view attribute) {
  // The adapter's fullName is the type under which the golden is filed, so callers name only the
  // attribute.
  g::LoggedAttribute const& a = g::attributeGolden(X::VokNboAttrLogSa::fullName, attribute);
  Vok::AttributeId const id = a.id;
  std::uint32_t const mask = 1u << a.bit;
  Mounted<X> m(factory(Vok::Name("e")));
  set(*m.e, String8(longText));
  std::string joined;
  // Takes the new records off the log and appends their pieces. Each offset must equal the number
  // of bytes joined so far, so a gap, an overlap or a swapped order fails at once.
  auto take = [&] {
    for (auto const& r : m.peers.records()) {
      EXPECT_EQ(r.attributeId, id);
      EXPECT_EQ(r.sizeFlag, 1);
      testsupport::Payload p(r.payload);
      auto piece = p.piece();
      EXPECT_EQ(piece.offset, joined.size()) << id;
      joined += piece.bytes;
    }
  };
  take();
  EXPECT_GT(joined.size(), 0u) << id << ": the first piece at once";
  auto fo = m.sa->flowOut();
  // The unsent rest needs a place to be remembered, so the first piece alone already brings a
  // FlowOut into being.
  ASSERT_TRUE(fo) << id;
  EXPECT_EQ(fo->attrId(), id);
  EXPECT_EQ(fo->vokDirtyBitSet0().word() & mask, mask) << id;
  EXPECT_EQ(fo->outstandingKeys(), 0u) << "the count is the queue's, never a string's";

  // 0x100000 is 1048576 bytes, enough for the rest of the 100000 to go in one call.
  m.peers.out()->capacityIs(0x100000);
  EXPECT_EQ(m.sa->handleAttrFlowOut(id), 0) << id;
  take();
  // Compared inside EXPECT_TRUE so that a failure prints the length instead of the whole text.
  EXPECT_TRUE(joined == longText) << id << ": " << joined.size() << " bytes";
  EXPECT_EQ(fo->vokDirtyBitSet0().word() & mask, 0u) << id;

  // With the FlowOut still there, a change is only marked.
  set(*m.e, String8("x"));
  // A single character would fit easily, so it is the existing FlowOut and not a lack of room that
  // keeps it back.
  EXPECT_TRUE(m.peers.records().empty()) << id;
  EXPECT_EQ(fo->vokDirtyBitSet0().word() & mask, mask) << id;
}

TEST(StringPieces, EachStringGoesInPiecesUnderItsOwnIdAndBit) {
  // The setter and the attribute name have to belong together; if they differ, the id and bit from
  // the golden do not match the records.
  checkString(
      ssh::configFactory, [](ssh::Config& e, String8 v) { e.cipherIs(v); }, "cipher");
  checkString(
      ssh::configFactory, [](ssh::Config& e, String8 v) { e.kexIs(v); }, "kex");
  checkString(
      ssh::configFactory, [](ssh::Config& e, String8 v) { e.macIs(v); }, "mac");
  checkString(
      ssh::configFactory, [](ssh::Config& e, String8 v) { e.hostkeyIs(v); }, "hostkey");
  checkString(
      ssh::tunnelConfigFactory, [](ssh::TunnelConfig& e, String8 v) { e.remoteHostIs(v); },
      "remoteHost");
  checkString(
      ssh::tunnelConfigFactory, [](ssh::TunnelConfig& e, String8 v) { e.sshServerUsernameIs(v); },
      "sshServerUsername");
  checkString(
      ssh::tunnelConfigFactory, [](ssh::TunnelConfig& e, String8 v) { e.sshServerAddressIs(v); },
      "sshServerAddress");
  checkString(
      ssh::tunnelStatusFactory, [](ssh::TunnelStatus& e, String8 v) { e.lastRestartCauseIs(v); },
      "lastRestartCause");
}

// "begin 271", "+271 h1", "-271 h2": a known host by its host.
std::vector<std::string> hosts(testsupport::LogPeers& peers) {
  std::vector<std::string> out;
  for (auto const& r : peers.records()) {
    testsupport::Payload p(r.payload);
    if (r.kind == markerKind) {
      // The marker's first byte picks the word: 0 for begin, 1 for abort and 2 for end.
      char const* names[] = {"begin ", "abort ", "end "};
      out.push_back(names[p.u8()] + std::to_string(r.attributeId));
    } else {
      // A removal carries the negated id, so to_string supplies its minus sign and only additions
      // need a plus. Just the host is read; key type and key are left out of the text.
      out.push_back((r.attributeId > 0 ? "+" : "") + std::to_string(r.attributeId) + " " +
                    p.string());
    }
  }
  return out;
}

struct Hosts : Mounted<ssh::Config> {
  Hosts() : MountedEntity(ssh::configFactory(Vok::Name("ssh"))) {
    for (char const* h : {"h1", "h2", "h3"}) {
      e->knownHostIs(ssh::KnownHost(h, ssh::KeyType::rsa, "key"));
    }
    // Takes the records of the three additions off the log, so a test sees only what it causes
    // itself.
    peers.records();
  }
  // The hosts in the collection's own order.
  std::vector<std::string> order() {
    // The collection is hashed, so its order need not be that of insertion; tests compare a resend
    // with this order instead.
    std::vector<std::string> out;
    for (auto it = e->knownHostIteratorConst(); !it.atEnd(); it.advance()) {
      out.push_back(std::string(it->vokHashKey().view()));
    }
    return out;
  }
};

TEST(KeyedEntries, AKnownHostResendResumesAtItsHostWithoutASecondBegin) {
  Hosts h;
  auto const order = h.order();
  ASSERT_EQ(order.size(), 3u);
  auto fo = h.owe(0);  // knownHost owed whole
  // With no budget the resend still sends its begin marker and one entry before it stops, so even
  // a starved call moves forward.
  h.peers.out()->flowBudgetIs(0);
  EXPECT_EQ(h.sa->vokHandleKnownHostSerializeColl(), false);
  EXPECT_EQ(hosts(h.peers), (std::vector<std::string>{"begin 271", "+271 " + order[0]}));
  ASSERT_NE(fo->bookmark(), nullptr);
  // The bookmark is untyped and holds the key of the next entry to send, here a String8 because
  // hosts are the keys.
  EXPECT_EQ(*static_cast<String8*>(fo->bookmark()), String8(order[1]));

  // A budget of -1 lets the rest go in one call. The bookmark is what makes it continue at the
  // second host, without a new begin marker.
  h.peers.out()->flowBudgetIs(-1);
  fo->attrIdIs(271);
  EXPECT_EQ(h.sa->vokHandleKnownHostSerializeColl(), true);
  EXPECT_EQ(hosts(h.peers),
            (std::vector<std::string>{"+271 " + order[1], "+271 " + order[2], "end 271"}));
  EXPECT_EQ(fo->bookmark(), nullptr);
  std::uint32_t const knownHostSynced = g::dirtyBit("Mgmt::Ssh::Config", "knownHost");
  EXPECT_EQ(fo->vokDirtyBitSet0().word() & knownHostSynced, knownHostSynced) << "synced";
}

TEST(KeyedEntries, OnceSyncedTheOwedHostsGoAsAnAddOrARemoval) {
  Hosts h;
  auto fo = h.owe(owesNothing);
  // The collection is synced, so changes made without room are remembered by key instead of
  // causing a full resend.
  h.peers.out()->freeBytesIs(0);
  h.e->knownHostIs(ssh::KnownHost("h1", ssh::KeyType::ed25519, "new"));
  h.e->knownHostDel("h2");
  EXPECT_TRUE(h.peers.records().empty());
  h.peers.out()->capacityIs(0x100000);

  // Without flow nothing goes and the keys stay.
  h.peers.out()->flowBudgetIs(0);
  fo->attrIdIs(271);
  EXPECT_FALSE(h.sa->vokHandleKnownHostSerializeColl());
  EXPECT_TRUE(h.peers.records().empty());

  h.peers.out()->flowBudgetIs(-1);
  EXPECT_TRUE(h.sa->vokHandleKnownHostSerializeColl());
  auto said = hosts(h.peers);
  // The order of the owed keys is not fixed, so the texts are sorted; '+' comes before '-'. The
  // untouched h3 must not appear. Whether a key goes as an addition or a removal depends on
  // whether the host is still in the collection.
  std::sort(said.begin(), said.end());
  EXPECT_EQ(said, (std::vector<std::string>{"+271 h1", "-271 h2"}));
  EXPECT_TRUE(fo->dirtyKeyState(Dovrin::attrlog::IdTag<271>()).map().empty());
}

TEST(KeyedEntries, KnownHostsAndSourceInterfacesReachThePeer) {
  testsupport::TwoPeers<ssh::Config> two(ssh::configFactory);
  two.mine->knownHostIs(ssh::KnownHost("h1", ssh::KeyType::ed25519, "AAAAC3"));
  two.mine->knownHostIs(ssh::KnownHost("h2", ssh::KeyType::rsa, "AAAAB3"));
  // The other peer has the hosts only once both sides have settled, so its side is not read before
  // that.
  two.settle();
  EXPECT_EQ(two.theirs->knownHost("h1"), ssh::KnownHost("h1", ssh::KeyType::ed25519, "AAAAC3"));
  EXPECT_EQ(two.theirs->knownHost("h2"), ssh::KnownHost("h2", ssh::KeyType::rsa, "AAAAB3"));
  two.mine->knownHostDel("h1");
  two.settle();
  // An iterator started at a missing key may stand on another entry, so either the end or a
  // different key proves the removal.
  EXPECT_TRUE(two.theirs->knownHostIteratorConst("h1").atEnd() ||
              two.theirs->knownHostIteratorConst("h1")->vokHashKey() != String8("h1"));

  testsupport::TwoPeers<Mgmt::NetworkUrl::Config> url(Mgmt::NetworkUrl::configFactory);
  url.mine->srcIntfNameIs(Mgmt::NetworkUrl::Protocol::tftp, "et1");
  url.settle();
  EXPECT_EQ(url.theirs->srcIntfName(Mgmt::NetworkUrl::Protocol::tftp), String8("et1"));
}

TEST(KeyedEntries, AKnownHostIsItsOwnKeyAndOtherEntriesCarryTheirKeyFirst) {
  using testsupport::operator+, testsupport::string, testsupport::u32;
  testsupport::LogPeers peers;
  auto c = ssh::configFactory(Vok::Name("ssh"));
  auto url = Mgmt::NetworkUrl::configFactory(Vok::Name("url"));
  peers.mount(c);
  peers.mount(url);
  c->knownHostIs(ssh::KnownHost("h1", ssh::KeyType::ed25519, "AAAAC3"));
  c->knownHostDel("h1");
  url->srcIntfNameIs(Mgmt::NetworkUrl::Protocol::tftp, "et1");
  auto records = peers.records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].attributeId, 271);
  // The entry is written as host, key type and key. The host already serves as the key, so it
  // appears once, and the removal below needs nothing else.
  EXPECT_EQ(records[0].payload, string("h1") + u32(2) + string("AAAAC3")) << "no separate key";
  EXPECT_EQ(records[1].attributeId, -271);
  EXPECT_EQ(records[1].payload, string("h1"));
  EXPECT_EQ(records[2].attributeId, 258);
  // Here the key is not part of the value, so the protocol goes first as a four-byte 3, followed
  // by the interface name.
  EXPECT_EQ(records[2].payload, u32(3) + string("et1"));
}

}  // namespace
