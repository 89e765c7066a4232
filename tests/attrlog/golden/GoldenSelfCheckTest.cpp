// The attribute-log golden tables checked against themselves: the rules that every logged
// attribute follows, and agreement between the tables transcribed from different descriptions.
// Nothing here runs the library.
#include <bit>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/attrlog/golden/Goldens.h"

namespace {

using namespace golden::attrlog;

// Needs a name that is not empty and starts with an ASCII lower-case letter; any other first
// character would be shifted to a wrong one.
std::string capitalised(std::string_view name) {
  std::string s(name);
  s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// The queue and the single child are not among these: they are tracked by a bit of the dirty mask
// and not by key.
bool hasDirtyKeyMap(LogKind kind) {
  return kind == LogKind::keyed || kind == LogKind::keyedByHost || kind == LogKind::children;
}

// The queue's reactor takes an index, so it counts as keyed here although it has no dirty-key map.
bool isKeyedReactor(LogKind kind) { return hasDirtyKeyMap(kind) || kind == LogKind::queue; }

bool isChild(LogKind kind) { return kind == LogKind::children || kind == LogKind::singleChild; }

template <typename F>
void forEachEntity(F f) {
  for (ModuleGolden const& m : modules) {
    for (LoggedEntity const& e : m.entities) f(e);
  }
}

TEST(AttrLogGoldenSelfCheck, IdsAscendFromTheFirstAttributeIdAndConstantsAreNotLogged) {
  forEachEntity([](LoggedEntity const& e) {
    SCOPED_TRACE(std::string(e.typeName));
    // In the lambda a failed ASSERT ends the check of this entity only; the walk goes on with the
    // next.
    ASSERT_FALSE(e.attributes.empty());
    // One below the first id, so that 258 itself passes the strict comparison. The constants start
    // over from the same value, as they ascend on their own.
    int previous = firstAttributeId - 1;
    std::set<int> ids;
    for (LoggedAttribute const& a : e.attributes) {
      EXPECT_GT(a.id, previous) << a.name;
      previous = a.id;
      ids.insert(a.id);
    }
    previous = firstAttributeId - 1;
    for (UnloggedConstant const& c : e.constants) {
      EXPECT_GT(c.id, previous) << c.name;
      previous = c.id;
      EXPECT_EQ(ids.count(c.id), 0u) << c.name;
    }
  });
}

TEST(AttrLogGoldenSelfCheck, BitsCountFromOneInIdOrder) {
  forEachEntity([](LoggedEntity const& e) {
    SCOPED_TRACE(std::string(e.typeName));
    unsigned expected = 1;
    for (LoggedAttribute const& a : e.attributes) {
      EXPECT_EQ(a.bit, expected) << a.name;
      // The masks are 32-bit words built with 1u << bit, so 31 is the highest bit that can be
      // shifted.
      EXPECT_LT(a.bit, 32u) << a.name;
      ++expected;
    }
  });
}

TEST(AttrLogGoldenSelfCheck, DirtyMaskHoldsTheBitsOfEveryAttributeButCollections) {
  forEachEntity([](LoggedEntity const& e) {
    std::uint32_t mask = 0;
    for (LoggedAttribute const& a : e.attributes) {
      // For BannerConfig, bits 1 and 2 give 0x2 | 0x4 = 0x6.
      if (!hasDirtyKeyMap(a.kind)) mask |= 1u << a.bit;
    }
    EXPECT_EQ(mask, e.dirtyMask) << e.typeName;
    EXPECT_EQ(e.dirtyMask & 1u, 0u) << e.typeName;
  });
}

TEST(AttrLogGoldenSelfCheck, HeaderOfTheValueFollowsItsKind) {
  forEachEntity([](LoggedEntity const& e) {
    for (LoggedAttribute const& a : e.attributes) {
      SCOPED_TRACE(std::string(e.typeName) + "::" + std::string(a.name));
      // The header of every kind that scalarHeaders does not list, such as strings, collections
      // and children; a listed kind replaces it in the loop.
      std::uint8_t flagByte = 1;
      std::uint32_t widthWord = 0;
      for (ScalarHeader const& h : scalarHeaders) {
        if (h.kind == a.kind) {
          flagByte = h.flagByte;
          widthWord = h.widthWord;
        }
      }
      EXPECT_EQ(a.flagByte, flagByte);
      EXPECT_EQ(a.widthWord, widthWord);
    }
  });
}

TEST(AttrLogGoldenSelfCheck, CollectionsAloneHaveKeysAndDirtyKeyMaps) {
  forEachEntity([](LoggedEntity const& e) {
    for (LoggedAttribute const& a : e.attributes) {
      SCOPED_TRACE(std::string(e.typeName) + "::" + std::string(a.name));
      EXPECT_EQ(!a.key.empty(), isKeyedReactor(a.kind));
      if (hasDirtyKeyMap(a.kind)) {
        // For example, nameServer must give VokVokIsNameServerDirty.
        EXPECT_EQ(a.dirtyKeyNode, "VokVokIs" + capitalised(a.name) + "Dirty");
      } else {
        EXPECT_EQ(a.dirtyKeyNode, "");
      }
      EXPECT_FALSE(a.type.empty());
      EXPECT_NE(a.kind, LogKind::wholeString);
    }
  });
}

TEST(AttrLogGoldenSelfCheck, ReactorIsNamedAfterTheAttributeAndTakesTheKey) {
  forEachEntity([](LoggedEntity const& e) {
    for (LoggedAttribute const& a : e.attributes) {
      SCOPED_TRACE(std::string(e.typeName) + "::" + std::string(a.name));
      std::string const stem = "on" + capitalised(a.name) + "(";
      if (isKeyedReactor(a.kind)) {
        // Only the start is compared, because the argument may go on after the key type: onIp6Addr
        // takes "Quelm::Ip6Addr const&".
        EXPECT_TRUE(a.reactor.starts_with(stem + std::string(a.key))) << a.reactor;
        EXPECT_TRUE(a.reactor.ends_with(")")) << a.reactor;
      } else {
        EXPECT_EQ(a.reactor, stem + ")");
      }
    }
  });
}

TEST(AttrLogGoldenSelfCheck, ChildrenAreAnnouncedUnderTheirOwnId) {
  forEachEntity([](LoggedEntity const& e) {
    for (LoggedAttribute const& a : e.attributes) {
      EXPECT_EQ(a.announcementId, isChild(a.kind) ? a.id : 0) << e.typeName << "::" << a.name;
    }
  });
}

TEST(AttrLogGoldenSelfCheck, FlagBitsAreSingleDistinctBitsAndTheKeptBitsLieOutsideTheMask) {
  std::uint32_t seen = 0;
  std::set<std::string_view> names;
  for (FlagBit const& f : adapterFlagBits) {
    EXPECT_EQ(std::popcount(f.mask), 1) << f.name;
    // Each mask is tested against all those before it, so two names for one bit fail at the
    // second.
    EXPECT_EQ(seen & f.mask, 0u) << f.name;
    seen |= f.mask;
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
  }
  // The complement of 0xfa8fffff is 0x05700000, so a bit is either replaced by a later mount or
  // kept, not both. The list below must add up to the same word.
  EXPECT_EQ(keptStateBits, ~notificationBitMask);
  std::uint32_t kept = 0;
  for (std::uint32_t bit : keptStateBitList) kept |= bit;
  EXPECT_EQ(kept, keptStateBits);
  EXPECT_EQ(keptStateBits & flag::handlingScheduledFlowOut, flag::handlingScheduledFlowOut);
  EXPECT_EQ(keptStateBits & flag::synchronisedMode, flag::synchronisedMode);
  EXPECT_EQ(notificationBitMask & flag::noAnnounce, flag::noAnnounce);
  EXPECT_EQ(notificationBitMask & flag::deletionMark, flag::deletionMark);
  // The complement of 0xffffc3cf is 0x3c30, which is 0x10, 0x20, 0x400, 0x800, 0x1000 and 0x2000
  // together.
  EXPECT_EQ(~childMountMask,
            flag::applying | flag::deletionMark | 0x400u | 0x800u | 0x1000u | flag::syncModeChange);
}

TEST(AttrLogGoldenSelfCheck, EveryEntityTypeOnceAcrossTheModules) {
  std::set<std::string_view> names;
  forEachEntity(
      [&](LoggedEntity const& e) { EXPECT_TRUE(names.insert(e.typeName).second) << e.typeName; });
  // The total over all modules; it has to change along with any entity type added or removed.
  EXPECT_EQ(names.size(), 22u);
}

TEST(AttrLogGoldenSelfCheck, TheLookUpsFindEachAttributeByItsTypeAndName) {
  forEachEntity([](LoggedEntity const& e) {
    // Addresses are compared, so the look-up must return the table's own row and not a copy or an
    // equal row elsewhere.
    EXPECT_EQ(&entityGolden(e.typeName), &e) << e.typeName;
    for (LoggedAttribute const& a : e.attributes) {
      EXPECT_EQ(&attributeGolden(e.typeName, a.name), &a) << e.typeName << "::" << a.name;
      EXPECT_EQ(dirtyBit(e.typeName, a.name), 1u << a.bit) << e.typeName << "::" << a.name;
    }
  });
  EXPECT_THROW(entityGolden("System::Nothing"), std::out_of_range);
  EXPECT_THROW(attributeGolden("System::NetConfig", "nothing"), std::out_of_range);
  // Evaluated while compiling, so dirtyBit must stay constexpr; hostname has bit 1, which gives 2.
  static_assert(dirtyBit("System::NetConfig", "hostname") == 1u << netConfigLogged[0].bit);
}

}  // namespace
