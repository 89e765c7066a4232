// The notification walk: order, throwing reactors, reactors released, unregistered or
// registered while it runs, nested writes and the zero-reference notification.
#include <gtest/gtest.h>

#include "support/Support.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::CallLog;
using Recorder = recorders::NetConfig;

class Walk : public ::testing::Test {
 protected:
  Vok::Ptr<Recorder> reactor(std::string label) {
    Vok::Ptr<Recorder> r = Vok::adoptCreated(new Recorder(&log, std::move(label)));
    r->attach(e, true);
    return r;
  }

  CallLog log;
  Vok::Ptr<System::NetConfig> e = System::netConfigFactory("e");
};

TEST_F(Walk, TheStoredValueIsNoChangeAndAnyOtherCallsEachReactorOnce) {
  auto r1 = reactor("r1");
  auto r2 = reactor("r2");
  e->hostnameIs("");
  EXPECT_EQ(e->version(), 0u);
  EXPECT_TRUE(log.empty());
  e->hostnameIs("a");
  EXPECT_EQ(e->version(), 1u);
  EXPECT_EQ(log, (CallLog{"r1:onHostname", "r2:onHostname"}));
}

TEST_F(Walk, WithoutReactorsTheValueIsStoredAndTheVersionAdvances) {
  e->hostnameIs("a");
  EXPECT_EQ(e->hostname(), "a");
  EXPECT_EQ(e->version(), 1u);
}

TEST_F(Walk, ManyReactorsAreCalledInRegistrationOrder) {
  std::vector<Vok::Ptr<Recorder>> rs;
  CallLog expected;
  for (int i = 0; i < 20; ++i) {
    rs.push_back(reactor("r" + std::to_string(i)));
    expected.push_back("r" + std::to_string(i) + ":onExternalDnsProxy");
  }
  e->externalDnsProxyIs(true);
  EXPECT_EQ(log, expected);
  for (auto const& r : rs) EXPECT_EQ(r->references(), 1u);
}

TEST_F(Walk, AThrowingReactorIsToldAndTheWalkGoesOn) {
  auto r1 = reactor("r1");
  auto r2 = reactor("r2");
  auto r3 = reactor("r3");
  r2->throws = true;
  EXPECT_NO_THROW(e->hostnameIs("a"));
  EXPECT_EQ(log, (CallLog{"r1:onHostname", "r2:onHostname", "r2:exception 258", "r3:onHostname"}));
  EXPECT_EQ(e->hostname(), "a");
}

TEST_F(Walk, AFailingExceptionHandlerEndsTheWalkAndLeavesTheSetter) {
  auto r1 = reactor("r1");
  auto r2 = reactor("r2");
  r1->throws = true;
  r1->onExceptionThrows = true;
  EXPECT_THROW(e->hostnameTimeoutIs(1.0), std::runtime_error);
  EXPECT_EQ(log, (CallLog{"r1:onHostnameTimeout", "r1:exception 271"}));
  EXPECT_EQ(e->hostnameTimeout(), 1.0);
  EXPECT_EQ(e->version(), 1u);
  EXPECT_EQ(r1->references(), 1u);
  EXPECT_EQ(r2->references(), 1u);
}

// A list of one reactor takes the short path; it keeps the same rules.
TEST_F(Walk, ASoleReactorThatThrowsIsToldAndItsReferenceIsReturned) {
  auto r = reactor("r");
  r->throws = true;
  EXPECT_NO_THROW(e->hostnameIs("a"));
  EXPECT_EQ(log, (CallLog{"r:onHostname", "r:exception 258"}));
  r->onExceptionThrows = true;
  EXPECT_THROW(e->hostnameIs("b"), std::runtime_error);
  EXPECT_EQ(r->references(), 1u);
  EXPECT_EQ(e->version(), 2u);
}

// The scope is open around the callback and closed before the reactor hears of its throw.
TEST_F(Walk, CallbacksRunInAnExpectationScope) {
  struct ScopeProbe : Recorder {
    using Recorder::Recorder;
    void onHostname() override {
      inCallback = Vok::Expect::expects(0);
      throw 42;
    }
    void onNotificationException(Vok::AttributeId) override { inHandler = Vok::Expect::expects(0); }
    bool inCallback = false;
    bool inHandler = true;
  };
  Vok::Ptr<ScopeProbe> r = Vok::adoptCreated(new ScopeProbe(&log, "r"));
  r->attach(e, true);
  e->hostnameIs("a");
  EXPECT_TRUE(r->inCallback);
  EXPECT_FALSE(r->inHandler);
  EXPECT_FALSE(Vok::Expect::expects(0));
}

// The same in a longer walk, for every reactor, and for the reactors that end during it: the
// one skipped and the one whose last other holder let go in its own callback.
TEST_F(Walk, OnlyTheCallbacksOfALongerWalkRunInTheScope) {
  struct ScopeProbe : Recorder {
    using Recorder::Recorder;
    ~ScopeProbe() override { seen->push_back(label() + ":end " + inScope()); }
    void onHostname() override {
      seen->push_back(label() + ":call " + inScope());
      Recorder::onHostname();
    }
    void onNotificationException(Vok::AttributeId) override {
      seen->push_back(label() + ":handler " + inScope());
    }
    static std::string inScope() { return Vok::Expect::expects(0) ? "in" : "out"; }
    std::vector<std::string>* seen = nullptr;
  };
  std::vector<std::string> seen;
  std::vector<Vok::Ptr<ScopeProbe>> rs;
  for (char const* label : {"r1", "r2", "r3", "r4"}) {
    rs.push_back(Vok::adoptCreated(new ScopeProbe(&log, label)));
    rs.back()->seen = &seen;
    rs.back()->attach(e, true);
  }
  rs[0]->throws = true;
  rs[0]->hook = [&] { rs[1] = nullptr; };
  rs[2]->hook = [&] { rs[2] = nullptr; };
  e->hostnameIs("a");
  EXPECT_EQ(seen, (std::vector<std::string>{"r1:call in", "r1:handler out", "r2:end out",
                                            "r3:call in", "r3:end out", "r4:call in"}));
  EXPECT_FALSE(Vok::Expect::expects(0));
}

TEST_F(Walk, AReactorReleasedDuringTheWalkIsSkippedAndEnds) {
  auto r1 = reactor("r1");
  auto r2 = reactor("r2");
  auto r3 = reactor("r3");
  r1->hook = [&] { r2 = nullptr; };
  e->hostnameIs("a");
  EXPECT_EQ(log, (CallLog{"r1:onHostname", "r2:destroyed", "r3:onHostname"}));
  EXPECT_EQ(e->reactorList().count(), 2u);
}

// Only the count decides: a reactor marked for deletion (bit 31, beside bit 29 that every
// reactor carries) is called while others hold it, and skipped once the snapshot alone does.
TEST_F(Walk, TheSkipTestReadsTheCountAlone) {
  auto r1 = reactor("r1");
  auto r2 = reactor("r2");
  auto r3 = reactor("r3");
  r1->hook = [&] {
    r2->vokMarkedForDeletionIs(true);
    r3->vokMarkedForDeletionIs(true);
    r3 = nullptr;
  };
  e->hostnameIs("a");
  EXPECT_EQ(log, (CallLog{"r1:onHostname", "r2:onHostname", "r3:destroyed"}));
}

TEST_F(Walk, AReactorUnregisteredDuringTheWalkIsStillCalledButNotByTheNext) {
  auto r1 = reactor("r1");
  auto r2 = reactor("r2");
  r1->hook = [&] { r2->isRegisteredNotifieeIs(false); };
  e->hostnameIs("a");
  EXPECT_EQ(log, (CallLog{"r1:onHostname", "r2:onHostname"}));
  log.clear();
  r1->hook = nullptr;
  e->hostnameIs("b");
  EXPECT_EQ(log, (CallLog{"r1:onHostname"}));
}

TEST_F(Walk, AReactorRegisteredDuringTheWalkHearsOnlyTheNext) {
  auto r1 = reactor("r1");
  Vok::Ptr<Recorder> r4;
  r1->hook = [&] {
    if (!r4) r4 = reactor("r4");
  };
  e->hostnameIs("a");
  EXPECT_EQ(log, (CallLog{"r1:onHostname"}));
  e->hostnameIs("b");
  EXPECT_EQ(log, (CallLog{"r1:onHostname", "r1:onHostname", "r4:onHostname"}));
}

// A write from a callback runs its own complete walk before the outer walk moves on, so
// the reactors after it read the newest value.
TEST_F(Walk, ANestedWriteRunsToItsEndFirst) {
  auto r1 = reactor("r1");
  auto r2 = reactor("r2");
  std::vector<std::string> seenByR2;
  r1->hook = [&] {
    if (e->hostname() == "a") e->hostnameIs("b");
  };
  r2->hook = [&] { seenByR2.push_back(std::string(e->hostname().view())); };
  e->hostnameIs("a");
  EXPECT_EQ(log, (CallLog{"r1:onHostname", "r1:onHostname", "r2:onHostname", "r2:onHostname"}));
  EXPECT_EQ(seenByR2, (std::vector<std::string>{"b", "b"}));
  EXPECT_EQ(e->version(), 2u);
}

class ZeroReferences : public Walk, public ::testing::WithParamInterface<bool> {};

TEST_P(ZeroReferences, EveryReactorHearsItAndTheVersionStays) {
  auto r1 = reactor("r1");
  auto r2 = reactor("r2");
  r1->throws = true;
  e->zeroReferencesIs(GetParam());
  EXPECT_EQ(log, (CallLog{"r1:onZeroReferences", "r1:exception 5", "r2:onZeroReferences"}));
  EXPECT_EQ(e->version(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Argument, ZeroReferences, ::testing::Bool());

}  // namespace
