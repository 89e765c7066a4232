/*
 * Exercises the base behaviour of reactors, entities, type descriptors, stream adapters and
 * connection paths through small subclasses that record or count the calls the framework makes
 * into them. Reactor tests drive a notification switch and a notifier pointer, then read back the
 * reference word, the bit set and the entity's reference count. Later tests use the same pattern
 * of changing state, leaving a scope and checking that counts and flags have returned. The
 * expected counts include the one reference held by the test's own pointer.
 */
#include <vok/Entity.h>
#include <vok/GenericIf.h>
#include <vok/StreamAdapter.h>
#include <vok/VokType.h>

#include <gtest/gtest.h>

#include "support/Support.h"

using testsupport::refs;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;

namespace {

// A reactor that records what the framework asks of it.
class Reactor : public Vok::Entity::NotifieeConst {
 public:
  void isRegisteredNotifieeIs(bool on) const override {
    // Recorded before forwarding, so the log holds the order in which the framework asked; the
    // base call still has to run for the registration itself to take effect.
    calls.push_back(on);
    Vok::Entity::NotifieeConst::isRegisteredNotifieeIs(on);
  }
  mutable std::vector<bool> calls;
};

// Mask of the active flag, which is read from the same word that holds the reference count.
constexpr std::uint32_t active = 0x20000000;

TEST(NotificationSwitch, OffAndOnAgainReRegisters) {
  Reactor r;
  r.isRegisteredNotifieeIs(true);
  // Drops the call made by the explicit registration, so the comparisons below see only what the
  // switch causes.
  r.calls.clear();
  r.hasNotificationActiveIs(false);
  EXPECT_FALSE(r.referenceWord() & active);
  // While the switch is off, this bit remembers that the reactor was registered; switching on
  // relies on it to register again.
  EXPECT_TRUE(r.vok_bitSet().bit(0x80000));
  EXPECT_EQ(r.calls, std::vector<bool>{false});
  r.hasNotificationActiveIs(true);
  EXPECT_TRUE(r.referenceWord() & active);
  EXPECT_EQ(r.calls, (std::vector<bool>{false, true}));
}

// Switching off reports false even for a reactor never registered, but leaves bit 0x80000 clear,
// so switching on adds no call and the log stays at one entry.
TEST(NotificationSwitch, UnregisteredStaysUnregistered) {
  Reactor r;
  r.hasNotificationActiveIs(false);
  EXPECT_FALSE(r.vok_bitSet().bit(0x80000));
  EXPECT_EQ(r.calls, std::vector<bool>{false});
  r.hasNotificationActiveIs(true);
  EXPECT_EQ(r.calls, std::vector<bool>{false});
}

TEST(NotificationSwitch, OnWhenAlreadyOnDoesNothing) {
  Reactor r;
  // Set by hand, so that only the switch being on already can hold back a registration call.
  r.flags().bitIs(0x80000, true);
  r.hasNotificationActiveIs(true);
  EXPECT_TRUE(r.calls.empty());
}

TEST(ReactorBase, Defaults) {
  Reactor r;
  EXPECT_TRUE(r.referenceWord() & active);
  EXPECT_EQ(r.vok_bitSet().value(), 0x4000000u);
  EXPECT_FALSE(r.isStreamAdapter());
  EXPECT_EQ(r.vokRawReactor(), &r);
  EXPECT_EQ(r.vokReactor().ptr(), &r);
  EXPECT_EQ(r.name().length(), 0u);
  EXPECT_EQ(r.notifier(), nullptr);
}

// The mask is the complement of 0x05700000. Writing zero over 0x05701234 therefore clears 0x1234
// and keeps 0x05700000; writing all ones over 0x00100000 keeps that bit and gives 0xfa9fffff.
TEST(NotificationFlags, MaskKeepsOwnStateBits) {
  EXPECT_EQ(Bits::notificationBitMask().value(), 0xfa8fffffu);
  Bits b(0x05700000u | 0x1234u);
  b.notificationFlagsIs(Bits(0));
  EXPECT_EQ(b.value(), 0x05700000u);
  Bits c(0x00100000u);
  c.notificationFlagsIs(Bits(0xffffffffu));
  EXPECT_EQ(c.value(), 0xfa8fffffu | 0x00100000u);
}

TEST(ReactorBase, NotifierCountsUnlessWeak) {
  auto e = Vok::adoptCreated(new Vok::Entity(Vok::Name("e")));
  Reactor r;
  r.notifierIs(e);
  EXPECT_EQ(refs(e), 2u);
  // Setting the same notifier again must not take a second reference.
  r.notifierIs(e);
  EXPECT_EQ(refs(e), 2u);
  // Turning weak gives the held reference back at once, and turning strong takes it again, with
  // the notifier unchanged.
  r.isWeakReferenceIs(true);
  EXPECT_EQ(refs(e), 1u);
  r.isWeakReferenceIs(false);
  EXPECT_EQ(refs(e), 2u);
  r.notifierIs(nullptr);
  EXPECT_EQ(refs(e), 1u);
}

// A weak reactor outliving its entity ends up detached, so its own end is safe.
TEST(ReactorBase, WeakReactorOutlivesEntity) {
  auto r = Vok::adoptCreated(new Reactor);
  {
    auto e = Vok::adoptCreated(new Vok::Entity(Vok::Name("gone")));
    r->notifierIs(e);
    r->isWeakReferenceIs(true);
    // Only the local pointer still counts, so leaving this scope ends the entity while the reactor
    // is attached.
    EXPECT_EQ(refs(e), 1u);
  }
  EXPECT_EQ(r->notifier(), nullptr);
}

TEST(Entity, NameAndParent) {
  auto parent = Vok::adoptCreated(new Vok::Entity(Vok::Name("p")));
  auto child = Vok::adoptCreated(new Vok::Entity(Vok::Name("c")));
  EXPECT_TRUE(child->name() == "c");
  EXPECT_FALSE(child->parent());
  EXPECT_EQ(child->fwkFlags(), 136u);
  EXPECT_EQ(child->version(), 0u);
  child->parentIs(parent);
  EXPECT_EQ(refs(parent), 1u);  // the parent pointer holds nothing
  {
    // The getter hands out a counted pointer, so the parent gains a reference only while this
    // local lives.
    Vok::Ptr<Vok::Entity> p = child->parent();
    EXPECT_EQ(p.ptr(), parent.ptr());
    EXPECT_EQ(refs(parent), 2u);
  }
  EXPECT_EQ(refs(parent), 1u);
  EXPECT_TRUE(child->fullName() == "/p/c");
}

class CountingType : public Vok::VokType {
 public:
  CountingType() : Vok::VokType(Vok::Name("T")) {}
  void typeFlagsDoEmbeddedWriteConstraints() override { ++writes; }
  int writes = 0;
};

struct FlagCase {
  char const* name;
  void (Vok::VokType::*setter)(bool);
  std::uint64_t mask;
};

class TypeFlags : public ::testing::TestWithParam<FlagCase> {};

// Setting true twice yields one call, and clearing yields the second: the hook follows changes of
// value, not calls of the setter.
TEST_P(TypeFlags, OneWriteConstraintCallPerChange) {
  CountingType t;
  (t.*GetParam().setter)(true);
  EXPECT_EQ(t.typeFlags(), GetParam().mask);
  EXPECT_EQ(t.writes, 1);
  (t.*GetParam().setter)(true);
  EXPECT_EQ(t.writes, 1);
  (t.*GetParam().setter)(false);
  EXPECT_EQ(t.typeFlags(), 0u);
  EXPECT_EQ(t.writes, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Bits, TypeFlags,
    ::testing::Values(FlagCase{"isValue", &Vok::VokType::isValueIs, 0x1},
                      FlagCase{"isEnumType", &Vok::VokType::isEnumTypeIs, 0x10},
                      FlagCase{"isEntity", &Vok::VokType::isEntityIs, 0x0800000000000000ull},
                      FlagCase{"hasGenericIfSupport", &Vok::VokType::hasGenericIfSupportIs,
                               0x2000000000000000ull}),
    [](auto const& info) { return std::string(info.param.name); });

class Adapter : public Vok::Entity::VokNboAttrLogSa {};

TEST(StreamAdapter, IsStreamAdapter) {
  Adapter a;
  EXPECT_TRUE(a.isStreamAdapter());
}

// The anchor puts its argument in force for the scope and brings back the earlier value at the
// end, whether that was false or true; any reference it takes on the adapter is returned too.
TEST(HandlingScheduledFlowOutAnchor, RestoresSavedState) {
  auto a = Vok::adoptCreated(new Adapter);
  {
    Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor g(a, true);
    EXPECT_TRUE(a->handlingScheduledFlowOut());
  }
  EXPECT_FALSE(a->handlingScheduledFlowOut());
  EXPECT_EQ(refs(a), 1u);
  a->handlingScheduledFlowOutIs(true);
  {
    Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor g(a, false);
    EXPECT_FALSE(a->handlingScheduledFlowOut());
  }
  EXPECT_TRUE(a->handlingScheduledFlowOut());
  // A saved false clears the bit even when the body left it set.
  a->handlingScheduledFlowOutIs(false);
  {
    Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor g(a, false);
    a->handlingScheduledFlowOutIs(true);
  }
  EXPECT_FALSE(a->handlingScheduledFlowOut());
}

TEST(ConnectDesc, HoldsAndReleasesBothPaths) {
  Vok::String8 a("/a"), b("/b");
  {
    Vok::ConnectDesc d{Vok::EntityUriPath(a), Vok::EntityUriPath(b)};
    // One reference is the local string's and one the descriptor's path, which shares the string
    // data instead of copying the characters.
    EXPECT_EQ(a.data()->references(), 2u);
    EXPECT_EQ(b.data()->references(), 2u);
    EXPECT_TRUE(d.first() == "/a");
  }
  EXPECT_EQ(a.data()->references(), 1u);
  EXPECT_EQ(b.data()->references(), 1u);
  Vok::ConnectDesc empty{Vok::EntityUriPath(), Vok::EntityUriPath()};
  EXPECT_EQ(empty.first().length(), 0u);
}

class EntityIf : public Vok::GenericIfEntity {
 public:
  explicit EntityIf(Vok::Entity const* e) : e_(e) {}
  Vok::Entity const* obj() const override { return e_; }
  Vok::VokType const* type() const override { return nullptr; }
  void const* voidPtrIs(Vok::Ptr<Vok::VokType const> const&) const override { return e_; }
  Vok::Ptr<Vok::GenericIf> clone() override { return nullptr; }

 private:
  // Held without a count, so the entity must outlive this object.
  Vok::Entity const* e_;
};

// An entity without a parent shows as its full name in quotes, '/x'; a null entity gives the bare
// word null, without quotes.
TEST(GenericIfEntity, StrRepIsTheEntitysText) {
  auto e = Vok::adoptCreated(new Vok::Entity(Vok::Name("x")));
  EntityIf i(e.ptr());
  EXPECT_TRUE(i.strRep() == "'/x'");
  EntityIf none(nullptr);
  EXPECT_TRUE(none.strRep() == "null");
}

}  // namespace
