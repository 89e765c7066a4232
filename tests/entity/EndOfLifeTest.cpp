// The end of an entity's life as its reactors see it: a zero-references notification that
// throws, a reactor that keeps the entity alive from it, and reactors marked for deletion that
// end while still linked.
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "entity/Console.h"
#include "support/Support.h"

namespace {

using Mgmt::Console::Config;
using testsupport::refs;

// A weak reactor on a console configuration, as the system's own reactors are.
class Watcher : public Config::Notifiee {
 public:
  explicit Watcher(Vok::Ptr<Config> const& e) {
    isRegisteredNotifieeIs(true);
    notifierIs(Vok::Ptr<Vok::PtrInterface const>(e));
    isWeakReferenceIs(true);
  }
  void onZeroReferences() override {
    ++zeroHeard;
    if (onZero) onZero(*this);
  }
  void onNotificationException(Vok::AttributeId id) override {
    exceptionIds.push_back(id);
    if (throwFromException) throw std::runtime_error("onNotificationException");
  }
  void onIdleTimeout() override { ++idleTimeoutHeard; }

  int zeroHeard = 0;
  int idleTimeoutHeard = 0;
  std::vector<Vok::AttributeId> exceptionIds;
  std::function<void(Watcher&)> onZero;
  bool throwFromException = false;
  Vok::Ptr<Config const> kept;
};

Vok::Ptr<Watcher> watch(Vok::Ptr<Config> const& e) { return Vok::adoptCreated(new Watcher(e)); }

// ---- a zero-references notification that throws

struct LetGo {
  char const* name;
  std::function<void(Vok::Ptr<Config>&)> release;
  friend void PrintTo(LetGo const& c, std::ostream* os) { *os << c.name; }
};

class ThrowingZeroReferences : public ::testing::TestWithParam<LetGo> {};

// Both callbacks throw: the walk ends with the exception, which goes no further than the end of
// life, and the entity still ends.
TEST_P(ThrowingZeroReferences, TheEntityEndsAndNothingEscapes) {
  Vok::Ptr<Config> e = Config::ConfigIs("console");
  auto w = watch(e);
  w->onZero = [](Watcher&) { throw std::runtime_error("onZeroReferences"); };
  w->throwFromException = true;
  EXPECT_NO_THROW(GetParam().release(e));
  EXPECT_EQ(w->zeroHeard, 1);
  EXPECT_EQ(w->exceptionIds, (std::vector<Vok::AttributeId>{5}));
  EXPECT_EQ(w->notifier(), nullptr);  // detached by the entity's end
  EXPECT_EQ(refs(w), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ThrowingZeroReferences,
    ::testing::Values(LetGo{"PtrLeavesScope",
                            [](Vok::Ptr<Config>& e) { Vok::Ptr<Config> last = std::move(e); }},
                      LetGo{"PtrAssign", [](Vok::Ptr<Config>& e) { e.ptrAssign(nullptr); }}),
    [](auto const& info) { return std::string(info.param.name); });

// The other reactors of the walk are still told when one reactor's callback alone throws.
TEST(ZeroReferences, ACallbackThatThrowsIsToldAndTheWalkGoesOn) {
  Vok::Ptr<Config> e = Config::ConfigIs("console");
  auto first = watch(e);
  auto second = watch(e);
  first->onZero = [](Watcher&) { throw std::runtime_error("onZeroReferences"); };
  e = nullptr;
  EXPECT_EQ(first->exceptionIds, (std::vector<Vok::AttributeId>{5}));
  EXPECT_EQ(second->zeroHeard, 1);
  EXPECT_EQ(second->notifier(), nullptr);
}

// ---- kept alive from the notification

TEST(ZeroReferences, AnEntityKeptFromTheNotificationLivesOnAndEndsOnItsNextZero) {
  Vok::Ptr<Config> e = Config::ConfigIs("console");
  auto w = watch(e);
  w->onZero = [](Watcher& self) {
    if (self.zeroHeard == 1) self.kept = Vok::Ptr<Config const>(self.notifier());
  };
  Config const* raw = e.ptr();
  e = nullptr;
  EXPECT_EQ(w->zeroHeard, 1);
  ASSERT_EQ(w->kept.ptr(), raw);
  EXPECT_EQ(refs(w->kept), 1u);
  EXPECT_EQ(w->kept->name(), "console");
  EXPECT_EQ(w->notifier(), raw);

  // Alive and writable: its reactors are still told of changes.
  Vok::Ptr<Config> again(const_cast<Config*>(raw));
  w->kept = nullptr;
  again->idleTimeoutIs(Mgmt::SessionTimeout::IdleSessionTimeout(30.0));
  EXPECT_EQ(w->idleTimeoutHeard, 1);

  again = nullptr;  // the second zero runs the end again, and this time it completes
  EXPECT_EQ(w->zeroHeard, 2);
  EXPECT_EQ(w->notifier(), nullptr);
}

// ---- reactors marked for deletion

struct Marking {
  char const* name;
  std::function<void(Watcher&)> mark;
  friend void PrintTo(Marking const& c, std::ostream* os) { *os << c.name; }
};

class MarkedReactorEnds : public ::testing::TestWithParam<Marking> {};

// However it got there, a reactor that ends while linked leaves its entity's list, so the
// entity's next write does not reach freed memory.
TEST_P(MarkedReactorEnds, ItLeavesTheList) {
  Vok::Ptr<Config> e = Config::ConfigIs("console");
  auto stays = watch(e);
  auto w = watch(e);
  GetParam().mark(*w);
  ASSERT_EQ(e->reactorList().count(), 2u);
  std::uint32_t stamp = e->reactorList().stamp();
  w = nullptr;
  EXPECT_EQ(e->reactorList().count(), 1u);
  EXPECT_EQ(e->reactorList().stamp(), stamp + 1);
  EXPECT_EQ(e->reactorList().head(), stays.ptr());
  EXPECT_EQ(e->reactorList().tail(), stays.ptr());
  e->idleTimeoutIs(Mgmt::SessionTimeout::IdleSessionTimeout(30.0));
  EXPECT_EQ(stays->idleTimeoutHeard, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, MarkedReactorEnds,
                         ::testing::Values(Marking{"MarkedWhileRegistered",
                                                   [](Watcher& w) {
                                                     w.vokMarkedForDeletionIs(true);
                                                   }},
                                           Marking{"MarkedThenNotificationBackOn",
                                                   [](Watcher& w) {
                                                     w.hasNotificationActiveIs(false);
                                                     w.vokMarkedForDeletionIs(true);
                                                     w.hasNotificationActiveIs(true);
                                                   }}),
                         [](auto const& info) { return std::string(info.param.name); });

// A zombie as the framework makes one (notification off, then marked) is out of the list
// already; its end leaves the list as it is.
TEST(MarkedReactor, AZombieOutOfTheListChangesNothingWhenItEnds) {
  Vok::Ptr<Config> e = Config::ConfigIs("console");
  auto stays = watch(e);
  auto w = watch(e);
  w->hasNotificationActiveIs(false);
  w->vokMarkedForDeletionIs(true);
  ASSERT_EQ(e->reactorList().count(), 1u);
  std::uint32_t stamp = e->reactorList().stamp();
  w = nullptr;
  EXPECT_EQ(e->reactorList().count(), 1u);
  EXPECT_EQ(e->reactorList().stamp(), stamp);
  EXPECT_EQ(refs(e), 1u);
}

}  // namespace
