// Deferred notification on the reactor base (the deferral oracle, the pending word, the base
// step and the activity's hooks), the reflective base's generic notifications, and the entity
// interface's defaults for ids and names it does not know.
#include <vok/Activity.h>
#include <vok/Entity.h>
#include <vok/GenericIf.h>
#include <vok/VokType.h>

#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "support/Refusal.h"
#include "support/Support.h"

using testsupport::refs;
using testsupport::refused;

namespace {

using Vok::AttributeId;
using Vok::NotificationDeferral;
using Vok::Ptr;

// Adds nothing of its own, so whatever the tests see on it is the behaviour of the base.
class Reactor : public Vok::Entity::NotifieeConst {};

// Logs every hook, with whom it came from.
class RecordingActivity : public Vok::ActivitySm {
 public:
  void onActsm(NotifieeConst const& r) override { log("actsm", r); }
  void onRedispatch(NotifieeConst const& r) override { log("redispatch", r); }
  void onHandleNotification(NotifieeConst const& r, Vok::ActivityConfig* c,
                            AttributeId pending) override {
    // Only this hook and onDefault store a config, so configs matches events in length only where
    // no other hook has run.
    configs.push_back(c);
    log("handle " + std::to_string(pending), r);
  }
  void onDefault(NotifieeConst const& r, Vok::ActivityConfig* c, AttributeId id,
                 bool all) override {
    configs.push_back(c);
    log("default " + std::to_string(id) + (all ? " all" : " one"), r);
  }
  void onNotificationException(NotifieeConst const& r, AttributeId id) override {
    log("exception " + std::to_string(id), r);
  }
  void onZeroReferences(NotifieeConst const& r) override { log("zero", r); }
  // The key is stored even when it is null, which gives every call an entry in keys and lets a
  // test tell "no key" from "not called".
  void onAttribute(Vok::GenericIf const& r, AttributeId id, Vok::GenericIf const* key) override {
    keys.push_back(key);
    log("attr " + std::to_string(id) + (key ? " key" : ""), r);
  }

  // Entry n of events and entry n of from describe the same call, since log fills both.
  std::vector<std::string> events;
  std::vector<void const*> from;
  std::vector<Vok::ActivityConfig*> configs;
  // Plain pointers that hold no reference: a test must keep the key alive itself, and can still
  // see that nobody else does.
  std::vector<Vok::GenericIf const*> keys;

 private:
  // The address kept is that of the NotifieeConst part. The tests compare it with the address of
  // the whole object, which works only while that part stands at its start.
  void log(std::string e, NotifieeConst const& r) {
    events.push_back(std::move(e));
    from.push_back(&r);
  }
};

using Events = std::vector<std::string>;

// An entity interface on an entity, or on none.
class EntityIf : public Vok::GenericIfEntity {
 public:
  // A null entity is allowed; obj() then returns null as well.
  explicit EntityIf(Vok::Entity* e) : GenericIfEntity(false), entity_(e) {}
  Vok::VokType const* type() const override { return Vok::Entity::_fwkType(); }
  void const* voidPtrIs(Ptr<Vok::VokType const> const&) const override { return obj(); }
  // The clone refers to the same entity and does not copy it.
  Ptr<Vok::GenericIf> clone() override { return Vok::adoptCreated(new EntityIf(entity_.ptr())); }
  Vok::Entity const* obj() const override { return entity_.ptr(); }

 private:
  // Counted, so the entity lives at least as long as the interface.
  Ptr<Vok::Entity> entity_;
};

// The least that can be instantiated: it has no type and no object, which is enough for receiving
// notifications and for serving as a key.
class Plain : public Vok::GenericIf {
 public:
  Vok::VokType const* type() const override { return nullptr; }
  void const* voidPtrIs(Ptr<Vok::VokType const> const&) const override { return nullptr; }
  Ptr<GenericIf> clone() override { return Vok::adoptCreated(new Plain()); }
};

// Each row sets a mode and a pending word, sends one id and states whether it is deferred and
// which word remains. The word holds one value, so a second id cannot be added: with 300 pending,
// a deferred 258 turns it into -1, the sweep. A -2 outranks that: "all" leaves it standing, and
// "forced" replaces -1 by it. An id that is not deferred leaves the word alone, as 261 stays 261.
TEST(Deferral, EachModeDefersItsAttributesAndLeavesItsWord) {
  struct Case {
    char const* what;
    NotificationDeferral deferral;
    AttributeId pendingBefore;
    AttributeId id;
    bool defers;
    AttributeId pendingAfter;
  };
  NotificationDeferral const one = NotificationDeferral::deferAttribute(258);
  NotificationDeferral const all = NotificationDeferral::deferAll(-1);
  NotificationDeferral const forced = NotificationDeferral::deferAll(-2);
  Case const cases[] = {
      {"nothing", NotificationDeferral::deferNothing(), 0, 258, false, 0},
      {"nothing keeps a word", NotificationDeferral(), 261, 258, false, 261},
      {"one, its id", one, 0, 258, true, 258},
      {"one, another id", one, 0, 259, false, 0},
      {"one, again", one, 258, 258, true, 258},
      {"one over a foreign id", one, 300, 258, true, -1},
      {"one over -1", one, -1, 258, true, -1},
      {"one over -2", one, -2, 258, true, -2},
      {"all", all, 0, 259, true, -1},
      {"all over an id", all, 258, 259, true, -1},
      {"all over -2", all, -2, 259, true, -2},
      {"forced", forced, 0, 5, true, -2},
      {"forced over -1", forced, -1, 258, true, -2},
      {"forced over an id", forced, 258, 258, true, -2},
  };
  for (Case const& c : cases) {
    // The counter is optional, so every row runs once without and once with it.
    for (bool keyed : {false, true}) {
      // The call changes the pending word, so each pass needs a new reactor.
      Reactor r;
      r.deferralIs(c.deferral);
      r.pendingAttributeIdIs(c.pendingBefore);
      // Starting at 7 and not at 0 shows that the call adds one to the count and does not simply
      // set it to 1.
      unsigned char count = 7;
      EXPECT_EQ(r.vokOnAttribute(c.id, keyed ? &count : nullptr), c.defers) << c.what;
      EXPECT_EQ(r.pendingAttributeId(), c.pendingAfter) << c.what;
      // Only a deferred call that was given the counter raises it to 8. In the pass without one,
      // count is never handed over and stays 7.
      EXPECT_EQ(count, keyed && c.defers ? 8 : 7) << c.what;
    }
  }
}

// A new reactor has to let notifications through at once, so a counter passed to it stays at 0.
TEST(Deferral, StartsDeferringNothingWithNothingPending) {
  Reactor r;
  EXPECT_EQ(r.deferral(), NotificationDeferral::deferNothing());
  EXPECT_EQ(r.pendingAttributeId(), 0);
  unsigned char count = 0;
  EXPECT_FALSE(r.vokOnAttribute(258, &count));
  EXPECT_EQ(count, 0);
}

TEST(Deferral, PendingCountStopsAt255) {
  Reactor r;
  r.deferralIs(NotificationDeferral::deferAttribute(259));
  unsigned char count = 0;
  // The call with i = 254 brings the count to 255, and the 45 after it must leave it there. One
  // more step would wrap the unsigned char to 0, which would read as nothing pending. The
  // notification is still deferred once the count is full.
  for (int i = 0; i < 300; ++i) {
    EXPECT_TRUE(r.vokOnAttribute(259, &count));
    EXPECT_EQ(count, i < 255 ? i + 1 : 255) << i;
  }
}

TEST(Deferral, SweepWordOtherThanMinusOneOrTwoIsRefused) {
  // 0 and -3 are the nearest values outside the allowed pair. 258 is an attribute id, which
  // belongs in deferAttribute and is refused as a sweep word.
  for (AttributeId w : {0, 1, 258, -3}) {
    EXPECT_EQ(
        testsupport::refusalText<Vok::RangeException>([&] { NotificationDeferral::deferAll(w); }),
        "deferral sweep word not -1 or -2")
        << w;
  }
  // Without an argument the sweep word is -1, so -2 has to be asked for.
  EXPECT_EQ(NotificationDeferral::deferAll().word(), -1);
  EXPECT_EQ(NotificationDeferral::deferAll(-2).word(), -2);
}

TEST(BaseNotificationStep, ReportsTheWordTakesItAndPassesOnAnyOther) {
  struct Case {
    AttributeId pending;
    Events events;
  };
  // The word is reported even when it is 0, but then no default follows. A positive word is passed
  // on as one attribute, a negative one as all.
  Case const cases[] = {
      {0, {"handle 0"}},
      {258, {"handle 258", "default 258 one"}},
      {261, {"handle 261", "default 261 one"}},
      {-1, {"handle -1", "default -1 all"}},
      {-2, {"handle -2", "default -2 all"}},
  };
  for (Case const& c : cases) {
    auto sm = Vok::makeCounted<RecordingActivity>();
    Vok::ActivityConfig config;
    Reactor r;
    r.activityIs(sm);
    r.pendingAttributeIdIs(c.pending);
    r.handleNotification(&config);
    EXPECT_EQ(sm->events, c.events) << c.pending;
    // Both hooks must get the very config that was handed in, so the expected list repeats its
    // address once per event.
    EXPECT_EQ(sm->configs, std::vector<Vok::ActivityConfig*>(c.events.size(), &config));
    EXPECT_EQ(sm->from, std::vector<void const*>(c.events.size(), &r));
    // The hooks were told the word's old value, yet it is empty afterwards, so a second step would
    // not handle it again.
    EXPECT_EQ(r.pendingAttributeId(), 0) << c.pending;
  }
}

// None of these calls may rely on a machine or a config being there; the null arguments must pass
// without effect.
TEST(BaseNotificationStep, WithoutAnActivityOnlyEmptiesTheWord) {
  Reactor r;
  r.pendingAttributeIdIs(-2);
  r.handleNotification(nullptr);
  r.handleDefault(nullptr, 258, false);
  EXPECT_EQ(r.pendingAttributeId(), 0);
  EXPECT_EQ(r.actsm(), nullptr);
  r.redispatch(nullptr);
}

TEST(Activity, EveryAccessorNamesTheMachineAndHoldsItCounted) {
  auto sm = Vok::makeCounted<RecordingActivity>();
  {
    Reactor r;
    EXPECT_EQ(r.activityPtr(), nullptr);
    r.activityIs(sm);
    // One reference belongs to sm and one to the reactor.
    EXPECT_EQ(refs(sm), 2u);
    EXPECT_EQ(r.activityPtr(), sm.ptr());
    EXPECT_EQ(r.vokFwkActivity(), sm.ptr());
    EXPECT_EQ(static_cast<Reactor const&>(r).vokFwkActivity(), sm.ptr());
    // This must stand before the call to actsm(), as it shows that the accessors used so far raise
    // no hook, while actsm() does.
    EXPECT_TRUE(sm->events.empty());
    EXPECT_EQ(r.actsm(), sm.ptr());
    EXPECT_EQ(sm->events, Events{"actsm"});
    Reactor other;
    // This reactor was never given an activity: redispatch tells the machine passed to it and
    // names the reactor it was called on.
    other.redispatch(sm.ptr());
    EXPECT_EQ(sm->events, (Events{"actsm", "redispatch"}));
    EXPECT_EQ(sm->from, (std::vector<void const*>{&r, &other}));
  }
  // Both reactors are gone, and the reference taken by activityIs has been given back with them.
  EXPECT_EQ(refs(sm), 1u);
}

TEST(Activity, TheBaseHandlersTellIt) {
  auto sm = Vok::makeCounted<RecordingActivity>();
  Reactor r;
  // No activity is set yet, so this call leaves no trace and the log starts with "exception 5".
  r.onNotificationException(258);
  r.activityIs(sm);
  r.onNotificationException(5);
  r.onZeroReferences();
  EXPECT_EQ(sm->events, (Events{"exception 5", "zero"}));
}

TEST(GenericNotification, BothFormsReachTheActivityWithTheKeyOrNone) {
  auto sm = Vok::makeCounted<RecordingActivity>();
  auto i = Vok::makeCounted<Plain>();
  // Sent before the activity is set, hence missing from the expected events.
  i->onAttribute(258);
  i->activityIs(sm);
  Ptr<Vok::GenericIf const> key = Vok::makeCounted<Plain>();
  i->onAttribute(259, key);
  i->onAttribute(258);
  EXPECT_EQ(sm->events, (Events{"attr 259 key", "attr 258"}));
  EXPECT_EQ(sm->keys, (std::vector<Vok::GenericIf const*>{key.ptr(), nullptr}));
  EXPECT_EQ(sm->from, (std::vector<void const*>{i.ptr(), i.ptr()}));
  // Neither the interface nor the activity kept a reference to the key after the call.
  EXPECT_EQ(refs(key), 1u);

  // A plain reactor has no generic tools to tell.
  Reactor r;
  r.activityIs(sm);
  static_cast<Vok::PtrInterface::NotifieeConst&>(r).onAttribute(258);
  // The count is still the two events from above, so the reactor's call added none.
  EXPECT_EQ(sm->events.size(), 2u);
}

TEST(EntityNames, TheFrameworkNamesItsOwnIdsAndGivesAnyOtherInDecimal) {
  struct Case {
    AttributeId id;
    char const* name;
  };
  // Ids that the framework has no name for come back as decimal text, 5 as well as 258. The last
  // row is written as a subtraction because 2147483648 does not fit an int. It also has no
  // positive counterpart, so a conversion that negated the number first would overflow.
  Case const cases[] = {
      {0, "fwkKey"},
      {1, "name"},
      {2, "vokNboAttrLogSaForMsgChannel"},
      {154, "vokHasAttrLogInterface"},
      {264, "264"},
      {258, "258"},
      {5, "5"},
      {-1, "-1"},
      {-2147483647 - 1, "-2147483648"},
  };
  auto e = Vok::makeCounted<Vok::Entity>(Vok::Name("e"));
  auto i = Vok::makeCounted<EntityIf>(e.ptr());
  // The entity and the interface resting on it must give the same answer for every id.
  for (Case const& c : cases) {
    EXPECT_TRUE(e->attributeString(c.id) == c.name) << c.id;
    EXPECT_TRUE(i->attributeString(c.id) == c.name) << c.id;
  }
}

TEST(EntityNames, TheInterfaceFindsTheFrameworkNamesAndRefusesOthers) {
  // Finding an id by name needs no entity, so the interface is made without one.
  auto i = Vok::makeCounted<EntityIf>(nullptr);
  EXPECT_EQ(i->attributeId("fwkKey"), 0);
  EXPECT_EQ(i->attributeId("name"), 1);
  EXPECT_EQ(i->attributeId("vokNboAttrLogSaForMsgChannel"), 2);
  EXPECT_EQ(i->attributeId("vokHasAttrLogInterface"), 154);
  // The last name differs from a known one only in its capital V, so the lookup heeds case.
  for (char const* name : {"hostname", "domainListMetadata", "", "VokHasAttrLogInterface"}) {
    auto r = refused<Vok::UnknownAttrException>([&] { i->attributeId(name); });
    // Has to stop the test here, since the next line reads through r.
    ASSERT_TRUE(r) << name;
    EXPECT_TRUE(r->text() == name) << name;
  }
}

TEST(EntityNames, AnInterfaceWithoutAnEntityRefusesEveryId) {
  auto i = Vok::makeCounted<EntityIf>(nullptr);
  // Even 0 and 154, which have framework names, are refused, with the id in decimal as the text.
  // Looking up a name by id needs the entity, unlike the lookup the other way.
  for (AttributeId id : {0, 154, 264}) {
    auto r = refused<Vok::UnknownAttrException>([&] { i->attributeString(id); });
    ASSERT_TRUE(r) << id;
    EXPECT_TRUE(r->text() == std::to_string(id).c_str()) << id;
  }
}

TEST(ReflectionBases, EntityInterfacesRestOnThePointerInterfaceBase) {
  static_assert(std::is_base_of_v<Vok::GenericIfPtrInterface, Vok::GenericIfEntity>);
  static_assert(std::is_base_of_v<Vok::GenericIf, Vok::GenericIfPtrInterface>);
  Vok::VokType const* t = Vok::PtrInterface::_fwkType();
  // Repeated calls return the same object and another class returns a different one, so types can
  // be told apart by address.
  EXPECT_EQ(t, Vok::PtrInterface::_fwkType());
  EXPECT_NE(t, Vok::Entity::_fwkType());
  EXPECT_TRUE(t->typeNodeName() == "Vok::PtrInterface");
}

}  // namespace
