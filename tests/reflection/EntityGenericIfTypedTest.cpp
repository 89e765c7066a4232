// One suite over the reflective interfaces of all 22 entity types, each case driven by the
// type's golden table: the adapter's place in the reactor list, immediate and deferred
// delivery of every notifying attribute, the sweeps, the pending words that reach the base
// only, the type answers and refusals, and the names of every id.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include <vok/Builtin.h>
#include <vok/Exception.h>
#include <vok/VokType.h>

#include "entity/Factory.h"
#include "reflection/EntityInterface.h"
#include "support/RecordingReactor.h"
#include "support/Refusal.h"
#include "support/TypeLists.h"
#include "tests/reflection/EntityGolden.h"
#include "tests/reflection/GenericIfSupport.h"

namespace {

using golden::Notifies;
using Log = std::vector<std::string>;

// Typed fixture: every test starts with a fresh entity, activity and interface for its type X, so
// counts and logs never carry over between tests. Loops inside one test share them and must clear
// the log themselves.
template <class X>
class EntityGenericIfTest : public ::testing::Test {
 protected:
  using Reactor = typename X::NotifieeConst;

  // Order matters. The interface has to exist before the tail is read: on a fresh entity its
  // adapter is then the last reactor. The activity is set before any test pokes the adapter, so
  // the first report already lands in act->log.
  void SetUp() override {
    iface = Dovrin::entityGenericIf(entity, false);
    iface->activityIs(act);
    adapter = entity->reactorList().tail();
  }

  // Builds the log entry a delivery is compared with: attr(259) gives "attr 259", attr(259, true)
  // gives "attr 259 key".
  std::string attr(Vok::AttributeId id, bool key = false) const {
    return "attr " + std::to_string(id) + (key ? " key" : "");
  }

  // Whether the key type hands out interfaces of its values yet.
  static bool keyInterfaces(golden::Attribute const& a, testsupport::Poke<X> const& p) {
    // Finds out by trying: the interface is made from the poke's default key and dropped, and only
    // a Vok::Exception counts as no. Call it for collections only, since keyType is null in every
    // other row.
    try {
      a.keyType()->genericIf(p.defaultKey(), false);
      return true;
    } catch (Vok::Exception const&) {
      return false;
    }
  }

  // Returns a reference into the pokes list, so that list must outlive the call. A missing id
  // fails the test without stopping it, because a fatal assertion cannot be used in a function
  // that returns a value; the first poke then stands in, which needs a list that is not empty.
  testsupport::Poke<X> const& poke(Vok::AttributeId id) const {
    for (auto const& p : testsupport::pokes<X>()) {
      if (p.id == id) return p;
    }
    ADD_FAILURE() << "no poke for " << id;
    return testsupport::pokes<X>().front();
  }

  // What one step of a run for every attribute gives, the collections' counts at 0.
  Log sweepStep(golden::Attribute const& a, bool forced) const {
    // With counts at 0, a plain sweep gives a collection "redispatch" alone, while a forced one
    // adds its whole-collection report without asking for the activity. Scalars and silent
    // attributes give the same steps in both sweeps, and constants leave no trace.
    switch (a.notifies) {
      case Notifies::scalar:
        return {"redispatch", "actsm", attr(a.id)};
      case Notifies::silent:
        return {"redispatch", "actsm"};
      case Notifies::collection:
        if (forced) return {"redispatch", attr(a.id)};
        return {"redispatch"};
      case Notifies::constant:
        break;
    }
    return {};
  }

  // Binding the golden table here ties each tested type to a specialization of golden::of.
  golden::EntityType const& g = golden::of<X>();
  Vok::Ptr<X> entity = Dovrin::newEntity<X>(Vok::Name("e"));
  Vok::Ptr<testsupport::Activity> act = Vok::makeCounted<testsupport::Activity>();
  // Declared after entity and act, so it is destroyed before them.
  Vok::Ptr<Vok::GenericIfEntity> iface;
  // Not owning. It is valid only while iface lives, unless a test takes its own Ptr first.
  Reactor* adapter = nullptr;
};

using AllTypes = DOVRIN_TEST_TYPES(DOVRIN_ALL_TYPES(DOVRIN_TEST_ENTITY_ROW));
TYPED_TEST_SUITE(EntityGenericIfTest, AllTypes);

// The vectors are compared whole, so the pokes must also follow the table's order without
// duplicates. For NetConfig, ids 261, 266, 267 and 272 are left out, while the silent 264 stays
// in.
TYPED_TEST(EntityGenericIfTest, NotifiesExactlyTheTablesNonConstantAttributes) {
  std::vector<Vok::AttributeId> expected;
  for (auto const& a : this->g.attributes) {
    if (a.notifies != Notifies::constant) expected.push_back(a.id);
  }
  std::vector<Vok::AttributeId> poked;
  for (auto const& p : testsupport::pokes<TypeParam>()) poked.push_back(p.id);
  EXPECT_EQ(poked, expected);
}

TYPED_TEST(EntityGenericIfTest, AdapterFollowsStateAdaptersAndEarlierReactors) {
  testsupport::CallLog calls;
  auto earlier = Vok::makeCounted<testsupport::RecordingReactor<TypeParam>>(&calls, "earlier");
  // Attached after the fixture's own interface, which SetUp has already put on the list.
  earlier->attach(this->entity);
  auto log = Vok::makeCounted<testsupport::RecordingReactor<TypeParam>>(&calls, "log");
  // Acting for a state adapter is what sets this recorder apart: it is attached third, after the
  // fixture's interface and "earlier", yet expected first.
  log->actsFor = testsupport::newStateAdapter();
  log->attach(this->entity);
  Vok::Ptr<Vok::GenericIfEntity> second = Dovrin::entityGenericIf(this->entity, false);

  // Records the object behind each link, not the link itself. An interface's adapter is thus seen
  // as the interface, and a recorder as whatever it acts for.
  std::vector<Vok::PtrInterface const*> order;
  for (auto* r = this->entity->reactorList().head(); r; r = r->vokListLink()) {
    order.push_back(r->vokRawReactor());
  }
  // The state adapter's reactor at the head; the first interface came before the plain
  // reactor, the second after it.
  std::vector<Vok::PtrInterface const*> const expected = {log->vokRawReactor(), this->iface.ptr(),
                                                          earlier.ptr(), second.ptr()};
  EXPECT_EQ(order, expected);
  // What sits in the list is the adapter, as a weak reference. The interface behind it is not a
  // registered notifiee itself.
  EXPECT_TRUE(this->adapter->isWeakReference());
  EXPECT_FALSE(this->iface->isRegisteredNotifiee());
  EXPECT_EQ(this->iface->obj(), this->entity.ptr());
  EXPECT_EQ(this->iface->type(), TypeParam::_fwkType());
  // The entity is a fixture member and outlives both recorders and the call log they write to, so
  // they are detached before those locals go.
  earlier->notifierIs(nullptr);
  log->notifierIs(nullptr);
}

TYPED_TEST(EntityGenericIfTest, DeliversEveryChangeAtOnce) {
  for (auto const& a : this->g.attributes) {
    if (a.notifies == Notifies::constant) continue;
    SCOPED_TRACE(std::string(a.name) + " " + std::to_string(a.id));
    auto const& p = this->poke(a.id);
    // The activity is shared by all rounds of the loop, so both records are emptied before each
    // poke.
    this->act->log.clear();
    this->act->keys.clear();
    if (a.notifies == Notifies::scalar) {
      p.callback(*this->adapter);
      // The activity is asked for before the attribute is reported, and the comparison is
      // sensitive to that order.
      EXPECT_EQ(this->act->log, (Log{"actsm", this->attr(a.id)}));
    } else if (a.notifies == Notifies::silent) {
      p.callback(*this->adapter);
      EXPECT_EQ(this->act->log, (Log{"actsm"}));
    } else if (this->keyInterfaces(a, p)) {
      p.callback(*this->adapter);
      EXPECT_EQ(this->act->log, (Log{"actsm", this->attr(a.id, true)}));
      // Fatal, because the next two lines index the first key.
      ASSERT_EQ(this->act->keys.size(), 1u);
      EXPECT_EQ(this->act->keys[0]->type(), a.keyType());
      EXPECT_FALSE(this->act->keys[0]->readOnly());
    } else {
      // The key type's refusal to make the key interface passes through.
      EXPECT_THROW(p.callback(*this->adapter), Vok::Exception);
      // The activity was asked for before the key interface was tried, so "actsm" remains although
      // the delivery failed.
      EXPECT_EQ(this->act->log, (Log{"actsm"}));
    }
    // Where a poke has a callback without a key, it reports the collection as a whole and does not
    // ask for the activity, hence no "actsm".
    if (p.keyless) {
      this->act->log.clear();
      p.keyless(*this->adapter);
      EXPECT_EQ(this->act->log, (Log{this->attr(a.id)}));
    }
  }
}

TYPED_TEST(EntityGenericIfTest, DeferredScalarsComeBackThroughTheirOwnStep) {
  for (auto const& a : this->g.attributes) {
    if (a.notifies != Notifies::scalar && a.notifies != Notifies::silent) continue;
    SCOPED_TRACE(a.id);
    this->act->log.clear();
    // Only this one id is deferred; its poke must then leave the log empty and show up as the
    // pending id instead.
    this->iface->deferralIs(Vok::NotificationDeferral::deferAttribute(a.id));
    this->poke(a.id).callback(*this->adapter);
    EXPECT_EQ(this->act->log, Log{});
    EXPECT_EQ(this->iface->pendingAttributeId(), a.id);
    // Deferral is lifted before the notification is handled, since delivery is expected now.
    this->iface->deferralIs(Vok::NotificationDeferral::deferNothing());
    this->iface->handleNotification(nullptr);
    // One "actsm" belongs to handling the pending word, the other to the redelivery, which matches
    // an immediate one. Scalar 258 of NetConfig gives "actsm", "actsm", "attr 258"; silent 264
    // stops after the second.
    Log expected{"actsm", "actsm"};
    if (a.notifies == Notifies::scalar) expected.push_back(this->attr(a.id));
    EXPECT_EQ(this->act->log, expected);
    EXPECT_EQ(this->iface->pendingAttributeId(), 0);
  }
}

// 0, 1 and 2 deferred keys: nothing, the key, the collection as a whole.
TYPED_TEST(EntityGenericIfTest, DeferredKeysComeBackAsOneNotification) {
  for (auto const& a : this->g.attributes) {
    if (a.notifies != Notifies::collection) continue;
    auto const& p = this->poke(a.id);
    // Asked once per collection, because only the case of a single key depends on it.
    bool const keys = this->keyInterfaces(a, p);
    for (int n : {0, 1, 2}) {
      SCOPED_TRACE(std::to_string(a.id) + " with " + std::to_string(n) + " keys");
      this->act->log.clear();
      this->iface->deferralIs(Vok::NotificationDeferral::deferAttribute(a.id));
      for (int i = 0; i < n; ++i) p.callback(*this->adapter);
      // The count rises with every callback: the same poke run twice gives 2.
      EXPECT_EQ(p.pending(*this->adapter), n);
      EXPECT_EQ(this->act->log, Log{});
      this->iface->deferralIs(Vok::NotificationDeferral::deferNothing());
      // Set by hand so that all three cases enter the same way; with n = 0 no callback ran that
      // could have left a pending id.
      this->iface->pendingAttributeIdIs(a.id);
      // Only a single deferred key is delivered with a key interface, so only then can the key
      // type's refusal surface. With two keys the collection is reported whole and nothing throws.
      if (n == 1 && !keys) {
        EXPECT_THROW(this->iface->handleNotification(nullptr), Vok::Exception);
      } else {
        this->iface->handleNotification(nullptr);
      }
      // For id 259: n = 0 gives "actsm"; n = 1 gives "actsm", "actsm", "attr 259 key"; n = 2 gives
      // "actsm", "attr 259". If the key type refuses, n = 1 loses its last entry and keeps both
      // "actsm".
      Log expected{"actsm"};
      if (n == 1) expected.insert(expected.end(), {"actsm", this->attr(a.id, true)});
      if (n == 2) expected.push_back(this->attr(a.id));
      if (n == 1 && !keys) expected.pop_back();
      EXPECT_EQ(this->act->log, expected);
      // Holds after the throwing case too, so a refused key does not stay counted.
      EXPECT_EQ(p.pending(*this->adapter), 0);
    }
  }
}

TYPED_TEST(EntityGenericIfTest, SweepsRunTheTableInOrderAfterTheBase) {
  // -1 is the plain sweep and -2 the forced one. They differ only in collections: for HostAddr, -1
  // ends in two "redispatch", while -2 follows each with "attr 258" and "attr 259" in turn.
  for (Vok::AttributeId word : {-1, -2}) {
    SCOPED_TRACE(word);
    this->act->log.clear();
    this->iface->pendingAttributeIdIs(word);
    this->iface->handleNotification(nullptr);
    // The base's three entries come first, then the table's steps in id order.
    Log expected{"actsm", "handle " + std::to_string(word), "default " + std::to_string(word)};
    for (auto const& a : this->g.attributes) {
      Log const step = this->sweepStep(a, word == -2);
      expected.insert(expected.end(), step.begin(), step.end());
    }
    EXPECT_EQ(this->act->log, expected);
    EXPECT_EQ(this->iface->pendingAttributeId(), 0);
  }
}

TYPED_TEST(EntityGenericIfTest, ForcedSweepReportsPendingCollectionsWholeAndClearsTheirCounts) {
  for (auto const& p : testsupport::pokes<TypeParam>()) {
    // The accessor returns a reference, so this plants one pending key without any callback. Pokes
    // that keep no count have a null accessor.
    if (p.pending) p.pending(*this->adapter) = 1;
  }
  this->iface->pendingAttributeIdIs(-2);
  this->iface->handleNotification(nullptr);
  for (auto const& p : testsupport::pokes<TypeParam>()) {
    if (p.pending) {
      EXPECT_EQ(p.pending(*this->adapter), 0) << p.id;
    }
  }
  // A count of 1 handled under the collection's own id would be delivered with its key; the forced
  // sweep must not make any key interface. The list starts empty in a fresh fixture, so nothing
  // needs clearing.
  EXPECT_TRUE(this->act->keys.empty());
}

TYPED_TEST(EntityGenericIfTest, OtherPendingWordsReachTheBaseOnly) {
  // These lie around the table: 257 is just below the first id, 258, and the last id plus one is
  // just above it. -3 is the next word after the two sweeps.
  std::vector<Vok::AttributeId> words = {0, 154, 257, this->g.attributes.back().id + 1, -3};
  for (auto const& a : this->g.attributes) {
    // A constant's id is in the table but never notifies, so as a pending word it must act like an
    // unknown one.
    if (a.notifies == Notifies::constant) words.push_back(a.id);
  }
  for (Vok::AttributeId word : words) {
    SCOPED_TRACE(word);
    this->act->log.clear();
    this->iface->pendingAttributeIdIs(word);
    this->iface->handleNotification(nullptr);
    Log expected{"actsm", "handle " + std::to_string(word)};
    // Word 0 is handled but does not go on to the default step.
    if (word != 0) expected.push_back("default " + std::to_string(word));
    EXPECT_EQ(this->act->log, expected);
  }
}

TYPED_TEST(EntityGenericIfTest, AnswersForItsEntityAndRefusesOtherTypes) {
  // All three accepted types, the two bases included, must give this same address.
  void const* const self = static_cast<TypeParam const*>(this->entity.ptr());
  using Types = std::vector<Vok::VokType const*>;
  for (Vok::VokType const* t :
       Types{TypeParam::_fwkType(), Vok::Entity::_fwkType(), Vok::PtrInterface::_fwkType()}) {
    EXPECT_EQ(this->iface->voidPtrIs(Vok::Ptr<Vok::VokType const>(t)), self);
  }
  // The refused type must differ from the one under test, so NetConfig is checked against HostAddr
  // and all others against NetConfig.
  Vok::VokType const* other = std::is_same_v<TypeParam, System::NetConfig>
                                  ? static_cast<Vok::VokType const*>(System::HostAddr::_fwkType())
                                  : System::NetConfig::_fwkType();
  // A null type is refused in the same way as a foreign one.
  for (Vok::VokType const* t : Types{other, Vok::Builtin<bool>::_fwkType(), nullptr}) {
    auto refusal = testsupport::refused<Vok::TypeException>(
        [&] { this->iface->voidPtrIs(Vok::Ptr<Vok::VokType const>(t)); });
    // Fatal, because the refusal is dereferenced next.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(std::string(refusal->text().view()), this->g.refusal);
  }
  // Without an entity: the accepted types give null.
  Vok::Ptr<Vok::GenericIfEntity> none = Dovrin::entityGenericIf(Vok::Ptr<TypeParam>(), false);
  EXPECT_EQ(none->obj(), nullptr);
  EXPECT_EQ(none->voidPtrIs(Vok::Ptr<Vok::VokType const>(TypeParam::_fwkType())), nullptr);
  EXPECT_EQ(none->clone()->voidPtrIs(Vok::Ptr<Vok::VokType const>(Vok::Entity::_fwkType())),
            nullptr);
}

TYPED_TEST(EntityGenericIfTest, NamesEveryIdOfItsTableAndLeavesTheRestToTheFramework) {
  TypeParam const& e = *this->entity;
  // The qualified call bypasses virtual dispatch, so this is the framework's own answer even when
  // the entity type overrides the method.
  auto framework = [&](Vok::AttributeId id) {
    return std::string(e.Vok::Entity::attributeString(id).view());
  };
  for (auto const& a : this->g.attributes) {
    // Only id 264 of NetConfig has an empty name; there the expected text is the framework's.
    std::string const expected = a.name.empty() ? framework(a.id) : std::string(a.name);
    EXPECT_EQ(std::string(e.attributeString(a.id).view()), expected) << a.id;
    EXPECT_EQ(std::string(this->iface->attributeString(a.id).view()), expected) << a.id;
  }
  // Ids outside the table, on both sides of it, must fall through to the framework unchanged.
  for (Vok::AttributeId id : {0, 1, 154, 257, this->g.attributes.back().id + 1, -1}) {
    EXPECT_EQ(std::string(e.attributeString(id).view()), framework(id)) << id;
  }
}

// Unregistered, as in every test that links the library: the type's scope holds none of its
// names, so each is the framework base's to answer.
TYPED_TEST(EntityGenericIfTest, LooksNamesUpInTheScopeThenAsksTheBase) {
  for (auto const& a : this->g.attributes) {
    if (a.name.empty()) continue;
    // Compares two refusals, one from the virtual call and one from the base called by name. The
    // text itself is not spelled out, only that both agree. The name is copied to a std::string
    // because a string_view need not end in a null.
    EXPECT_EQ(
        testsupport::refusalText<Vok::UnknownAttrException>(
            [&] { this->iface->attributeId(Vok::String8(std::string(a.name).c_str())); }),
        testsupport::refusalText<Vok::UnknownAttrException>([&] {
          this->iface->Vok::GenericIfEntity::attributeId(Vok::String8(std::string(a.name).c_str()));
        }))
        << a.name;
  }
  // The type object is shared between tests, so its count is compared with a starting value. One
  // lookup must read the scope exactly once, even when the base gives the answer.
  std::uint32_t const reads = TypeParam::_fwkType()->readCount();
  EXPECT_EQ(this->iface->attributeId(Vok::String8("vokHasAttrLogInterface")), 154);
  EXPECT_EQ(TypeParam::_fwkType()->readCount(), reads + 1);
  EXPECT_EQ(this->iface->attributeId(Vok::String8("fwkKey")), 0);
}

TYPED_TEST(EntityGenericIfTest, DestructionDetachesTheAdapterAndDropsTheEntity) {
  std::uint32_t const held = this->entity->references();
  // Keeps the adapter alive past its interface; the raw pointer alone would not.
  Vok::Ptr<typename TypeParam::NotifieeConst> kept(this->adapter);
  this->iface = nullptr;
  // Exactly one reference goes with the interface, so the surviving adapter holds none on the
  // entity.
  EXPECT_EQ(this->entity->references(), held - 1);
  EXPECT_TRUE(this->entity->reactorList().empty());
  EXPECT_EQ(kept->vokRawReactor(), nullptr);
  EXPECT_EQ(kept->vokReactor(), nullptr);
  EXPECT_EQ(kept->notifier(), nullptr);
  // Whatever reaches it now does nothing.
  for (auto const& p : testsupport::pokes<TypeParam>()) {
    // The activity is still alive in the fixture, so any delivery that got through would show in
    // its log.
    p.callback(*kept);
    if (p.keyless) p.keyless(*kept);
  }
  kept->onNotificationException(258);
  EXPECT_TRUE(this->act->log.empty());
  // Called directly while kept still holds a reference. The adapter is used again on the next
  // line, so the call must not free it.
  kept->onZeroReferences();
  EXPECT_FALSE(kept->notificationActive());
}

}  // namespace
