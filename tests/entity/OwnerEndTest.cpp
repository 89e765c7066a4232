// The end of an owner: onZeroReferences first (the end of life), then its destructor removes
// the children with notification, collection by collection and then the single child, while
// keyed entries and the queue go silently; reactors that throw, ask the name, take a
// reference or add a child meanwhile.
#include <stdexcept>

#include "support/Support.h"
#include "tests/entity/CollectionFixture.h"

namespace {

using fixture::Owner;
using fixture::Part;
using fixture::Recorder;
using fixture::text;
using testsupport::CallLog;

struct Ending {
  CallLog log;
  Vok::Ptr<Owner> e = Dovrin::newEntity<Owner>("e");
  Vok::Ptr<Recorder> r = Vok::adoptCreated(new Recorder(&log, "r"));
  std::vector<Vok::Ptr<Part>> parts;
  Vok::Ptr<Acl::ServiceAclTypeVrfMap> acl;
  CallLog childCallbacks;

  // Children in both collections and the single child, keyed entries and queue members; a
  // weak reactor registered that stays registered.
  Ending() {
    for (char const* n : {"p1", "p2", "p3"}) parts.push_back(e->partIs(n));
    parts.push_back(e->spareIs("s1"));
    acl = e->aclIs("a");
    e->addressIs(fixture::SlotId(1), Quelm::IpAddr(1));
    e->peerIs(fixture::Peer("h", "k"));
    e->delayIs(Quelm::Ip6Addr(0, 0, 0, 1), 1.0);
    e->entryEnq("t1");
    e->entryEnq("t2");
    for (auto it = e->partIteratorConst(); !it.atEnd(); it.advance()) {
      childCallbacks.push_back("r:onPart(" + text(it->name()) + ")");
    }
    childCallbacks.push_back("r:onSpare(s1)");
    childCallbacks.push_back("r:onAcl");
    r->attach(e, true);
  }
};

TEST(OwnerEnd, ChildrenLeaveWithNotificationInTheirOrderAndNothingElseIsHeard) {
  Ending f;
  f.e = nullptr;
  CallLog heard{"r:onZeroReferences"};
  heard.insert(heard.end(), f.childCallbacks.begin(), f.childCallbacks.end());
  EXPECT_EQ(f.log, heard);
  for (auto const& p : f.parts) EXPECT_FALSE(p->parent());
  EXPECT_FALSE(f.acl->parent());
  EXPECT_EQ(f.parts[0]->references(), 1u);
  EXPECT_EQ(f.r->notifier(), nullptr);
  EXPECT_EQ(f.r->vokListLink(), nullptr);
}

TEST(OwnerEnd, KeyedEntriesAndTheQueueGoSilently) {
  CallLog log;
  auto e = Dovrin::newEntity<Owner>("e");
  e->addressIs(fixture::SlotId(1), Quelm::IpAddr(1));
  e->addressIs(fixture::SlotId(2), Quelm::IpAddr(2));
  e->entryEnq("t1");
  e->entryEnq("t2");
  auto r = Vok::adoptCreated(new Recorder(&log, "r"));
  r->attach(e, true);
  e = nullptr;
  EXPECT_EQ(log, (CallLog{"r:onZeroReferences"}));
}

// A reactor whose callback and whose onNotificationException both throw: the failure leaves
// the walk, is contained, and every child still leaves without parent.
TEST(OwnerEnd, AFailureOutOfTheWalkIsContainedAndTheRestStillLeave) {
  Ending f;
  f.r->hook = [&] {
    if (f.log.back() != "r:onZeroReferences") throw std::runtime_error("in the callback");
  };
  f.r->onExceptionThrows = true;
  EXPECT_NO_THROW(f.e = nullptr);
  CallLog heard{"r:onZeroReferences"};
  for (auto const& c : f.childCallbacks) {
    heard.push_back(c);
    heard.push_back("r:exception " + std::string(c.find("Part") != std::string::npos    ? "262"
                                                 : c.find("Spare") != std::string::npos ? "263"
                                                                                        : "264"));
  }
  EXPECT_EQ(f.log, heard);
  for (auto const& p : f.parts) EXPECT_FALSE(p->parent());
  EXPECT_FALSE(f.acl->parent());
}

// A reactor asking the name, or taking and dropping a reference on the owner, while the
// destructor notifies: the owner ends once.
TEST(OwnerEnd, AReactorAskingTheNameOrTakingAReferenceEndsTheOwnerOnce) {
  Ending f;
  std::vector<std::string> names;
  f.r->hook = [&] {
    names.push_back(text(f.r->name()));
    Vok::Ptr<Owner const> held(f.r->notifier());
  };
  f.e = nullptr;
  EXPECT_EQ(names.size(), 1 + f.childCallbacks.size());
  for (auto const& n : names) EXPECT_EQ(n, "e");
  for (auto const& p : f.parts) EXPECT_FALSE(p->parent());
}

// A child that a reactor creates while the owner ends, before or behind the walk's place,
// ends without parent too.
TEST(OwnerEnd, AChildAddedWhileTheOwnerEndsKeepsNoParent) {
  Ending f;
  std::vector<Vok::Ptr<Part>> late;
  Vok::Ptr<Acl::ServiceAclTypeVrfMap> lateAcl;
  f.r->hook = [&] {
    Owner* o = const_cast<Owner*>(f.r->notifier());
    if (f.log.back() == "r:onAcl") {
      if (!lateAcl) lateAcl = o->aclIs("lateAcl");
    } else if (late.size() < 6) {
      late.push_back(o->partIs(("late" + std::to_string(late.size())).c_str()));
    }
  };
  f.e = nullptr;
  ASSERT_FALSE(late.empty());
  for (auto const& p : late) EXPECT_FALSE(p->parent());
  ASSERT_TRUE(lateAcl);
  EXPECT_FALSE(lateAcl->parent());
}

}  // namespace
