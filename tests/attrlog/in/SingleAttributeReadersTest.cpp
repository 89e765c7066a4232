// The readers of the three single-attribute types of the management modules: the console's
// timeout, the network-URL source interfaces by protocol (an undefined protocol refused), and
// the defaults' hash algorithm (an undefined number counted and kept, the setter reached through
// the entity's virtual table).
#include <string>

#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/DovrinSystem.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/in/InputFixture.h"
#include "support/RecordingReactor.h"
#include "support/VokRefusal.h"

namespace {

using namespace inputtest;
using Mgmt::Defaults::HashAlgorithm;
using Mgmt::NetworkUrl::Protocol;
using Vok::Name;
using Vok::String8;

// The two phases that the resynchronisation test gives to marker(): begin opens it for one
// attribute and end closes it, dropping the entries that did not arrive in between.
constexpr std::uint8_t begin = 0;
constexpr std::uint8_t end = 2;

// The update carries 600.0 and is applied without an echo; the later request carries 5.0, which is
// consumed but not stored, so the entity and the one answering record both still hold 600.0. Two
// different values are needed to tell an applied value from an answered one.
TEST(ConsoleReader, TheTimeoutIsOneDoubleInBothWays) {
  Receiver r(Mgmt::Console::configFactory(Name("console")));
  r.update(258, PayloadBuilder().f64(600.0));
  EXPECT_EQ(r.e->idleTimeout(), Mgmt::SessionTimeout::IdleSessionTimeout(600.0));
  EXPECT_TRUE(r.written().empty()) << "the applied value is not echoed";
  EXPECT_EQ(r.reverse().unread(), 0u);

  auto in = r.request(258, PayloadBuilder().f64(5.0));
  EXPECT_EQ(in->unread(), 0u) << "a request reads the value too";
  EXPECT_EQ(r.e->idleTimeout(), Mgmt::SessionTimeout::IdleSessionTimeout(600.0));
  auto records = r.written();
  // An ASSERT, since records[0] is read next and would be out of bounds had no answer been
  // written.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 258);
  EXPECT_EQ(testsupport::Payload(records[0].payload).f64(), 600.0);
  EXPECT_FALSE(r.applyingSet());
}

// None of the three has children: an envelope is an id like any other.
TEST(SingleAttributeReaders, IdsWithoutACaseGoToTheFrameworkUnread) {
  Receiver console(Mgmt::Console::configFactory(Name("console")));
  Receiver url(Mgmt::NetworkUrl::configFactory(Name("url")));
  Receiver defaults(Mgmt::Defaults::configFactory(Name("defaults")));
  struct Case {
    Vok::AttributeId id;
    char const* why;
  };
  // Shaped like an envelope that lists the single id 258: 2 + 2 + 4 + 4 = 12 bytes, and all 12
  // must still be unread in the checks below.
  auto const payload = PayloadBuilder().u16(8).u16(0).i32(258).u32(0);
  for (Case c : {Case{144, "an envelope"}, Case{-144, "an envelope's deletion"},
                 Case{136, "an orphan"}, Case{259, "past the last attribute"}}) {
    // Generic because the three receivers have different types. A request is used since it returns
    // the input, whose unread count shows whether the reader took a byte before passing the id on.
    auto check = [&](auto& r, char const* type) {
      auto in = r.request(c.id, payload);
      EXPECT_EQ(in->unread(), 12u) << type << ", " << c.why;
      EXPECT_EQ(r.sa->lastBaseMessage().id, c.id) << type << ", " << c.why;
    };
    check(console, "console");
    check(url, "network URL");
    check(defaults, "defaults");
  }
  // A scalar's negated id has no case.
  console.request(-258, PayloadBuilder().f64(1.0));
  EXPECT_EQ(console.sa->lastBaseMessage().id, -258);
  // The payload would suit 258, so the sign alone sends this id to the framework.
  defaults.request(-258, PayloadBuilder().u32(0));
  EXPECT_EQ(defaults.sa->lastBaseMessage().id, -258);
  EXPECT_TRUE(console.written().empty());
  EXPECT_TRUE(defaults.written().empty());

  // The core-dump configuration's constant stands before its one logged attribute.
  Receiver core(System::coredumpControlConfigFactory(Name("core")));
  // So 258, a logged id in the three types above, has no case here: the four bytes of the u32 stay
  // unread and no answer is written.
  auto in = core.request(258, PayloadBuilder().u32(1));
  EXPECT_EQ(in->unread(), 4u);
  EXPECT_EQ(core.sa->lastBaseMessage().id, 258);
  EXPECT_TRUE(core.written().empty());
}

// A receiver of a network-URL entity with two views of its entries: at() gives the interface of a
// protocol, or the empty string where it has none, and size() counts by walking the iterator. The
// count is what tells a removed entry from one holding an empty name.
struct Url : Receiver<Mgmt::NetworkUrl::Config> {
  Url() : Receiver(Mgmt::NetworkUrl::configFactory(Name("url"))) {}
  std::string at(Protocol p) const { return std::string(e->srcIntfName(p).view()); }
  std::size_t size() const {
    std::size_t n = 0;
    for (auto it = e->srcIntfNameIteratorConst(); !it.atEnd(); it.advance()) ++n;
    return n;
  }
};

// An add record: the protocol as a u32 key, then the interface. The protocol is a plain number so
// that undefined ones, such as 9, can be sent as well.
PayloadBuilder entry(std::uint32_t protocol, std::string const& intf) {
  return PayloadBuilder().u32(protocol).string(intf);
}

TEST(NetworkUrlReader, AnEntryIsItsProtocolThenItsInterfaceAndADeleteTheProtocol) {
  Url r;
  r.update(258, entry(2, "Management1"));
  r.update(258, entry(0, "Ethernet3"));
  EXPECT_EQ(r.at(Protocol::ssh), "Management1");
  EXPECT_EQ(r.at(Protocol::ftp), "Ethernet3");
  r.update(258, entry(2, "Loopback0"));
  EXPECT_EQ(r.at(Protocol::ssh), "Loopback0") << "overwritten";
  // A delete record is the key alone. 0 is ftp, so of the two entries only that of ssh is left.
  r.update(-258, PayloadBuilder().u32(0));
  EXPECT_EQ(r.size(), 1u);
  // 4 is telnet, a defined protocol, so the record passes the check of its key and then finds no
  // entry.
  r.update(-258, PayloadBuilder().u32(4));
  EXPECT_EQ(r.size(), 1u) << "a protocol without an entry: nothing to delete";
  EXPECT_EQ(r.reverse().unread(), 0u);
  EXPECT_TRUE(r.written().empty());
  EXPECT_FALSE(r.applyingSet());
}

TEST(NetworkUrlReader, AnEntryReceivedInAResynchronisationOutlivesItsEnd) {
  Url r;
  r.e->srcIntfNameIs(Protocol::http, String8("Vlan10"));
  r.e->srcIntfNameIs(Protocol::tftp, String8("Vlan20"));
  r.written();
  r.marker(258, begin);
  r.update(258, entry(2, "Management1"));
  r.update(258, entry(1, "Vlan10"));  // resent as it stands
  r.marker(258, end);
  EXPECT_EQ(r.size(), 2u);
  EXPECT_EQ(r.at(Protocol::ssh), "Management1");
  // The resend brought no new value, but it must still count as received, or the end would drop
  // this entry along with that of tftp.
  EXPECT_EQ(r.at(Protocol::http), "Vlan10");
  EXPECT_EQ(r.at(Protocol::tftp), "") << "not resent: gone";
}

// Each case starts from one ssh entry and sends a protocol outside the enumeration: 9, or 5, the
// number next to telnet's 4. The refusal has to come before any effect, whether the record adds or
// deletes and whether it is an update or a request.
TEST(NetworkUrlReader, AnUndefinedProtocolIsRefusedInBothWaysBeforeAnything) {
  struct Case {
    Vok::AttributeId id;
    PayloadBuilder payload;
    bool update;
  };
  for (auto const& c :
       {Case{258, entry(9, "Ethernet1"), true}, Case{-258, PayloadBuilder().u32(9), true},
        Case{258, entry(5, "Ethernet1"), false}, Case{-258, PayloadBuilder().u32(9), false}}) {
    Url r;
    r.e->srcIntfNameIs(Protocol::ssh, String8("Management1"));
    // Called for its effect: it takes away what the direct set may have written, so the emptiness
    // checked below concerns the refused record alone.
    r.written();
    // Compared afterwards because a replaced interface would leave size() at 1 and go unnoticed.
    std::uint32_t const version = r.e->version();
    std::string const text = testsupport::rangeText([&] {
      if (c.update) {
        r.update(c.id, c.payload);
      } else {
        r.request(c.id, c.payload);
      }
    });
    EXPECT_EQ(text, "Protocol") << c.id << (c.update ? " update" : " request");
    EXPECT_EQ(r.e->version(), version);
    EXPECT_EQ(r.size(), 1u);
    EXPECT_TRUE(r.written().empty()) << "nothing answered";
    EXPECT_EQ(r.demuxer().unknownEnums(), 0u) << "a key is never counted";
    EXPECT_FALSE(r.applyingSet());
  }
}

// Both answers come from what the entity holds for the key. Telnet has an entry, so its add record
// goes out with Ethernet7 and not the received "Other"; tftp has none, so a deletion goes out with
// its key, 3.
TEST(NetworkUrlReader, AReadRequestAnswersWithTheEntryOrItsDeletion) {
  Url r;
  r.e->srcIntfNameIs(Protocol::telnet, String8("Ethernet7"));
  r.written();
  auto in = r.request(258, entry(4, "Other"));
  EXPECT_EQ(in->unread(), 0u);
  r.request(-258, PayloadBuilder().u32(3));
  EXPECT_EQ(r.at(Protocol::telnet), "Ethernet7");
  auto records = r.written();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].attributeId, 258);
  testsupport::Payload add(records[0].payload);
  EXPECT_EQ(add.u32(), 4u);
  EXPECT_EQ(add.string(), "Ethernet7");
  EXPECT_EQ(records[1].attributeId, -258) << "tftp has no entry";
  EXPECT_EQ(testsupport::Payload(records[1].payload).u32(), 3u);
}

TEST(DefaultsReader, AnUndefinedAlgorithmIsCountedOnceAndKeptByAWriteUpdateOnly) {
  Receiver r(Mgmt::Defaults::configFactory(Name("defaults")));
  // 0 is md5, a defined number, so the count stays at 0 and the later counts of 1 and 2 belong to
  // the two records carrying 7.
  r.update(258, PayloadBuilder().u32(0));
  EXPECT_EQ(r.e->hashAlgorithm(), HashAlgorithm::md5);
  EXPECT_EQ(r.demuxer().unknownEnums(), 0u);

  r.request(258, PayloadBuilder().u32(7));
  EXPECT_EQ(r.e->hashAlgorithm(), HashAlgorithm::md5);
  EXPECT_EQ(r.demuxer().unknownEnums(), 1u);
  auto records = r.written();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(testsupport::Payload(records[0].payload).u32(), 0u) << "answered with its own";

  r.update(258, PayloadBuilder().u32(7));
  // Compared as a number, because no enumerator stands for 7.
  EXPECT_EQ(static_cast<std::uint32_t>(r.e->hashAlgorithm()), 7u);
  EXPECT_EQ(r.demuxer().unknownEnums(), 2u);
  EXPECT_TRUE(r.written().empty());
  EXPECT_FALSE(r.applyingSet());
}

// A derived configuration that keeps SHA-512 whatever it is told.
struct Sha512Only : Mgmt::Defaults::Config {
  using Config::Config;
  // Notes the number first, then stores sha512 in its place. Were the reader to call the setter of
  // Config directly, told would stay empty and the received number would be stored.
  void hashAlgorithmIs(HashAlgorithm v) override {
    told.push_back(static_cast<std::uint32_t>(v));
    Config::hashAlgorithmIs(HashAlgorithm::sha512);
  }
  std::vector<std::uint32_t> told;
};

TEST(DefaultsReader, TheAppliedValueReachesADerivedSetter) {
  // The plain pointer is kept only to read told, which the receiver's entity, typed as Config,
  // does not offer; it is used while the receiver is alive.
  auto* derived = new Sha512Only("defaults");
  Receiver r(Vok::adoptCreated<Mgmt::Defaults::Config>(derived));
  r.update(258, PayloadBuilder().u32(0));
  r.update(258, PayloadBuilder().u32(9));
  EXPECT_EQ(derived->told, (std::vector<std::uint32_t>{0, 9}));
  EXPECT_EQ(r.e->hashAlgorithm(), HashAlgorithm::sha512);
  EXPECT_FALSE(r.applyingSet());
}

}  // namespace
