// Construction, factories and the end of an entity, with the reactors that outlive it.
#include <gtest/gtest.h>

#include "support/Support.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::CallLog;
using testsupport::refs;
using Recorder = recorders::NetConfig;

TEST(Lifecycle, ANewEntityHoldsItsDefaults) {
  Vok::Ptr<System::NetConfig> e = System::netConfigFactory("a");
  EXPECT_EQ(refs(e), 1u);
  EXPECT_EQ(e->name(), "a");
  EXPECT_EQ(e->version(), 0u);
  EXPECT_EQ(e->readCount(), 0u);
  EXPECT_EQ(e->fwkFlags(), 136u);
  EXPECT_FALSE(e->parent());
  EXPECT_EQ(e->reactorList().count(), 0u);
  EXPECT_EQ(e->reactorList().stamp(), 0u);
  EXPECT_EQ(e->reactorList().head(), nullptr);
  EXPECT_EQ(e->hostname().data().ptr(), Vok::String8::nullStringData_);
  EXPECT_EQ(e->vrfName(), "default");
  EXPECT_EQ(e->hostnameTimeout(), 20.0);
  EXPECT_EQ(e->readCount(), 3u);
}

TEST(Lifecycle, EachFactoryCallMakesANewEntity) {
  auto a = System::netConfigFactory("same");
  auto b = System::netConfigFactory("same");
  EXPECT_NE(a.ptr(), b.ptr());
  EXPECT_EQ(b->name(), "same");
}

class Outliving : public ::testing::TestWithParam<bool> {};

// Weak reactors, registered or only attached, that outlive their entity end detached: no
// callback, no notifier, the registered flag as it was; ending them later is safe.
TEST_P(Outliving, AWeakReactorEndsDetached) {
  bool const registered = GetParam();
  CallLog log;
  Vok::Ptr<Recorder> r = Vok::adoptCreated(new Recorder(&log, "r"));
  Vok::Ptr<Recorder> other = Vok::adoptCreated(new Recorder(&log, "other"));
  {
    Vok::Ptr<System::NetConfig> e = System::netConfigFactory("e");
    r->attach(e, true);
    other->attach(e, true);
    if (!registered) r->isRegisteredNotifieeIs(false);
  }
  EXPECT_EQ(r->notifier(), nullptr);
  EXPECT_EQ(r->isRegisteredNotifiee(), registered);
  EXPECT_TRUE(r->name().empty());
  // What the reactor can still be asked stays safe.
  r->isRegisteredNotifieeIs(!registered);
  r->notifierIs(nullptr);
  other = nullptr;
  r = nullptr;
  CallLog heard{"other:onZeroReferences", "other:destroyed", "r:destroyed"};
  if (registered) heard.insert(heard.begin(), "r:onZeroReferences");
  EXPECT_EQ(log, heard);
}

INSTANTIATE_TEST_SUITE_P(ByRegistration, Outliving, ::testing::Bool(),
                         [](auto const& info) { return info.param ? "Registered" : "Attached"; });

// Its last reference dropped, an entity tells its reactors; a reactor that takes and drops
// a reference on it then (here through name()) does not end it a second time.
TEST(Lifecycle, AReactorAskingForTheNameAtZeroReferencesEndsTheEntityOnce) {
  struct NameAsker : Recorder {
    using Recorder::Recorder;
    void onZeroReferences() override {
      names.push_back(std::string(name().view()));
      hasNotificationActiveIs(false);
    }
    std::vector<std::string> names;
  };
  CallLog log;
  Vok::Ptr<NameAsker> r = Vok::adoptCreated(new NameAsker(&log, "r"));
  Vok::Ptr<System::NetConfig> e = System::netConfigFactory("e");
  r->attach(e, true);
  e = nullptr;
  EXPECT_EQ(r->names, (std::vector<std::string>{"e"}));
  EXPECT_EQ(r->notifier(), nullptr);
  EXPECT_FALSE(r->isRegisteredNotifiee());
}

}  // namespace
