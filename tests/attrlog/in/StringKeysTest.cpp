// The string keys of a write-update, looked up where the input holds them: a resent key
// updates its own entry, a key that differs from a held one in its length or in one byte is
// another entry, every key taken in is found afterwards by a key made afresh, and a key that
// wraps at the ring's end or runs past the record reads as any other string does.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <vok/HashMap.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/Reader.h"
#include "attrlog/Ssh.h"
#include "attrlog/in/InputFixture.h"
#include "entity/KeyedCollection.h"
#include "support/RecordingReactor.h"
#include "support/VokRefusal.h"

namespace {

using namespace inputtest;
using In = Vok::NboAttrLog::In;
using Vok::Name;
using Vok::String8;

// --- The key read alone, on a ring that wraps at each place in turn.

class Entry : public Dovrin::KeyedMember<Entry, String8, int> {
 public:
  using KeyedMember::KeyedMember;
};
using Map = Vok::HashMap<Entry, String8, int>;

struct KeyCase {
  char const* what;
  std::string key;
  bool held;
};

KeyCase const keyCases[] = {
    {"a held key", "red", true},
    {"a held key's prefix", "re", false},
    {"a held key and one byte more", "redd", false},
    {"a held key's length, its last byte another", "rec", false},
    {"the empty key", "", false},
};

class KeyReadInPlace : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyReadInPlace, GivesTheKeyTheStreamHoldsWhereverTheRingWraps) {
  KeyCase const& c = GetParam();
  Map map;
  for (char const* k : {"red", "reb"}) {
    Vok::Ptr<Entry> const e = Vok::adoptCreated(new Entry(String8(k), 1));
    String8 const key(k);
    map.newMemberG(e.ptr(), &key);
  }
  constexpr std::uint32_t ring = 24;
  for (std::uint32_t start = 0; start < ring; ++start) {
    SCOPED_TRACE(start);
    Vok::Ptr<In> in = Vok::makeCounted<In>(ring);
    std::vector<std::uint8_t> const filler(start, 0xee);
    ASSERT_TRUE(in->received(filler.data(), start));
    in->nextBytes(start);
    Bytes const bytes = PayloadBuilder().string(c.key).u8(0x77).payload();
    ASSERT_TRUE(in->received(bytes.data(), static_cast<std::uint32_t>(bytes.size())));

    String8 const k = Dovrin::attrlog::input::readKey<String8>(*in, map);
    EXPECT_EQ(k, String8(std::string_view(c.key)));
    EXPECT_EQ(k.hash(), String8(std::string_view(c.key)).hash());
    Entry const* held = map[k];
    EXPECT_EQ(held != nullptr, c.held);
    // A key in one span is the held one's own; one that wraps is read as a string anew.
    if (held && start + 4 + c.key.size() <= ring) {
      EXPECT_EQ(k.data().ptr(), held->vokHashKey().data().ptr()) << "the held key's own";
    }
    EXPECT_EQ(in->nextU8(), 0x77) << "the read ends right after the key";
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyReadInPlace, testing::ValuesIn(keyCases),
                         [](auto const& info) { return std::to_string(info.index); });

TEST(KeyReadInPlace, AKeyPastTheRecordIsRefusedAndReadsNothing) {
  Map map;
  Vok::Ptr<Entry> const e = Vok::adoptCreated(new Entry(String8("red"), 1));
  String8 const red("red");
  map.newMemberG(e.ptr(), &red);
  Vok::Ptr<In> in = Vok::makeCounted<In>(64);
  Bytes const bytes = PayloadBuilder().string("red").payload();
  ASSERT_TRUE(in->received(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
  // The record ends one byte short of the key.
  in->readLimitIs(static_cast<std::uint32_t>(bytes.size() - 1));
  EXPECT_EQ(testsupport::rangeText([&] { Dovrin::attrlog::input::readKey<String8>(*in, map); }),
            "read past the end of the input");
}

// --- Through the log.

TEST(StringKeysInPlace, AResentKeyUpdatesItsEntryAndANearKeyIsAnother) {
  using L3::VrfName;
  using Quelm::IntfId;
  Receiver r(System::netConfigFactory(Name("net")));
  r.e->sourceIntfIs(VrfName(String8("red")), IntfId(String8("eth0")));
  r.e->sourceIntfIs(VrfName(String8("reb")), IntfId(String8("eth0")));
  auto const entry = [](std::string const& k, std::string const& intf) {
    return PayloadBuilder().string(k).string(intf);
  };
  r.update(270, entry("red", "eth1"));
  r.update(270, entry("re", "eth2"));
  r.update(270, entry("redd", "eth3"));
  r.update(270, entry("rec", "eth4"));
  std::pair<char const*, char const*> const expected[] = {
      {"red", "eth1"}, {"reb", "eth0"}, {"re", "eth2"}, {"redd", "eth3"}, {"rec", "eth4"}};
  for (auto const& [k, intf] : expected) {
    EXPECT_EQ(r.e->sourceIntf(VrfName(String8(k))), IntfId(String8(intf))) << k;
  }
  int count = 0;
  for (auto it = r.e->sourceIntfIteratorConst(); !it.atEnd(); it.advance()) ++count;
  EXPECT_EQ(count, 5);

  r.update(-270, PayloadBuilder().string("reb"));
  EXPECT_EQ(r.e->sourceIntf(VrfName(String8("reb"))), IntfId(String8(""))) << "deleted";
  EXPECT_EQ(r.e->sourceIntf(VrfName(String8("red"))), IntfId(String8("eth1")));
}

TEST(StringKeysInPlace, AKnownHostIsStoredUnderTheHostItCarries) {
  using Mgmt::Ssh::KeyType;
  using Mgmt::Ssh::KnownHost;
  Receiver r(Mgmt::Ssh::configFactory(Name("ssh")));
  r.e->knownHostIs(KnownHost(String8("a"), KeyType::rsa, String8("k1")));
  auto const host = [](std::string const& h, std::uint32_t type, std::string const& key) {
    return PayloadBuilder().string(h).u32(type).string(key);
  };
  r.update(271, host("a", 1, "k2"));
  r.update(271, host("ab", 2, "k3"));
  EXPECT_EQ(r.e->knownHost(String8("a")), KnownHost(String8("a"), KeyType(1), String8("k2")));
  EXPECT_EQ(r.e->knownHost(String8("ab")), KnownHost(String8("ab"), KeyType(2), String8("k3")));
  for (auto it = r.e->knownHostIteratorConst(); !it.atEnd(); it.advance()) {
    EXPECT_EQ(it->vokHashKey(), it->value().host()) << "a member's key is its value's host";
  }
}

// A resend's entries stored by the key each record carries: one resent with a new value or the
// same one survives the end, one not resent goes, and one that a reactor takes away while
// hearing of it stays away, whatever the store had found before the reactor ran.
class SourceIntfReactor : public testsupport::RecordingReactor<System::NetConfig> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON_COLLECTION(SourceIntf, L3::VrfName)
};

TEST(StringKeysInPlace, AResendKeepsWhatWasResentAndNotWhatAReactorTookAway) {
  using L3::VrfName;
  using Quelm::IntfId;
  constexpr std::uint8_t begin = 0;
  constexpr std::uint8_t end = 2;
  struct Case {
    char const* what;
    char const* taken;   // the key the reactor deletes when it hears of it, or null
    char const* stored;  // and the key it stores instead, or null
  } const cases[] = {
      {"no reactor change", nullptr, nullptr},
      {"a changed entry deleted", "red", nullptr},
      {"an added entry deleted", "new", nullptr},
      {"a changed entry replaced", "red", "red2"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    Receiver r(System::netConfigFactory(Name("net")));
    for (char const* k : {"red", "blue", "gone"}) {
      r.e->sourceIntfIs(VrfName(String8(k)), IntfId(String8("eth0")));
    }
    testsupport::CallLog log;
    auto reactor = Vok::makeCounted<SourceIntfReactor>(&log, "r");
    reactor->attach(r.e);
    reactor->hook = [&] {
      if (!c.taken) return;
      VrfName const taken{String8(c.taken)};
      if (r.e->sourceIntf(taken) == IntfId(String8(""))) return;
      r.e->sourceIntfDel(taken);
      if (c.stored) r.e->sourceIntfIs(VrfName(String8(c.stored)), IntfId(String8("eth7")));
    };
    r.marker(270, begin);
    auto const entry = [](char const* k, char const* intf) {
      return PayloadBuilder().string(k).string(intf);
    };
    r.update(270, entry("red", "eth1"));
    r.update(270, entry("blue", "eth0"));
    r.update(270, entry("new", "eth2"));
    r.marker(270, end);

    std::vector<std::string> keys;
    for (auto it = r.e->sourceIntfIteratorConst(); !it.atEnd(); it.advance()) {
      keys.emplace_back(it->vokHashKey().view());
      EXPECT_FALSE(it->vokMarkedForDeletion()) << keys.back();
    }
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> expected{"blue"};
    if (!c.taken || std::string(c.taken) != "red") expected.push_back("red");
    if (!c.taken || std::string(c.taken) != "new") expected.push_back("new");
    if (c.stored) expected.push_back(c.stored);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    if (!c.taken || std::string(c.taken) != "red") {
      EXPECT_EQ(r.e->sourceIntf(VrfName(String8("red"))), IntfId(String8("eth1")));
    }
    EXPECT_EQ(r.e->sourceIntf(VrfName(String8("blue"))), IntfId(String8("eth0")));
  }
}

// A reader tries the member after the one it found last before hashing a key: whatever order
// the keys come in, and whatever a reactor adds or deletes while hearing of one (the member just
// found among them), every record updates the entry of its own key.
TEST(StringKeysInPlace, EveryOrderAndEveryReactorChangeStoresUnderTheKeySent) {
  using L3::VrfName;
  using Quelm::IntfId;
  std::vector<std::string> const held{"k0", "k1", "k2", "k3", "k4", "k5"};
  struct Case {
    char const* what;
    bool reversed;
    bool takeHeard;  // the reactor deletes the entry it hears of
    bool takeNext;   // the reactor deletes the entry after it in the map's order
    bool addOne;     // the reactor adds an entry
  } const cases[] = {
      {"the map's order", false, false, false, false},
      {"the reverse order", true, false, false, false},
      {"the entry heard of deleted", false, true, false, false},
      {"the next entry deleted", false, false, true, false},
      {"an entry added", false, false, false, true},
      {"the entry heard of deleted, reversed", true, true, false, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    Receiver r(System::netConfigFactory(Name("net")));
    for (auto const& k : held) {
      r.e->sourceIntfIs(VrfName(String8(k.c_str())), IntfId(String8("eth0")));
    }
    std::vector<std::string> order;
    for (auto it = r.e->sourceIntfIteratorConst(); !it.atEnd(); it.advance()) {
      order.emplace_back(it->vokHashKey().view());
    }
    ASSERT_EQ(order.size(), held.size());
    if (c.reversed) std::reverse(order.begin(), order.end());

    testsupport::CallLog log;
    auto reactor = Vok::makeCounted<SourceIntfReactor>(&log, "r");
    reactor->attach(r.e);
    std::vector<std::string> taken;
    std::string heard;
    int added = 0;
    reactor->hook = [&] {
      if (heard.empty()) return;
      std::string const k = heard;
      heard.clear();
      if (c.takeHeard) {
        r.e->sourceIntfDel(VrfName(String8(k.c_str())));
        taken.push_back(k);
      }
      if (c.takeNext) {
        auto const at = std::find(order.begin(), order.end(), k);
        if (at + 1 != order.end()) {
          r.e->sourceIntfDel(VrfName(String8(at[1].c_str())));
          taken.push_back(at[1]);
        }
      }
      if (c.addOne) {
        r.e->sourceIntfIs(VrfName(String8(("x" + std::to_string(added++)).c_str())),
                          IntfId(String8("eth9")));
      }
    };
    for (auto const& k : order) {
      heard = k;
      r.update(270, PayloadBuilder().string(k).string("eth1"));
    }
    // An entry deleted before its own record comes is added again by it.
    IntfId const want(String8(c.takeHeard ? "" : "eth1"));
    for (auto const& k : order) {
      EXPECT_EQ(r.e->sourceIntf(VrfName(String8(k.c_str()))), want) << k;
    }
    EXPECT_EQ(taken.size(), c.takeHeard || c.takeNext ? order.size() - (c.takeNext ? 1 : 0) : 0);
    int count = 0;
    for (auto it = r.e->sourceIntfIteratorConst(); !it.atEnd(); it.advance()) ++count;
    EXPECT_EQ(count, (c.takeHeard ? 0 : static_cast<int>(order.size())) + added);
  }
}

TEST(StringKeysInPlace, AChildIsFoundAndDeletedByTheNameResent) {
  Receiver r(System::netConfigFactory(Name("net")));
  r.update(268, PayloadBuilder().string("gw").entityId(0x31, 0x4));
  r.update(268, PayloadBuilder().string("gw2").entityId(0x33, 0x4));
  auto const gw = r.e->hostAddr(Name("gw"));
  ASSERT_TRUE(gw);
  r.update(268, PayloadBuilder().string("gw").entityId(0x31, 0x4));
  EXPECT_EQ(r.e->hostAddr(Name("gw")), gw) << "the child in place stays";
  r.update(-268, PayloadBuilder().string("gw"));
  EXPECT_FALSE(r.e->hostAddr(Name("gw")));
  EXPECT_TRUE(r.e->hostAddr(Name("gw2")));
}

}  // namespace
