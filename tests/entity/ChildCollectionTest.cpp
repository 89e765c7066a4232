// Child collections and the single child, on the test owner: create or get, parents,
// deletes, delete-all order, the refused creation step, and replacing the single child.
#include "support/Support.h"
#include "tests/entity/CollectionFixture.h"

namespace {

using fixture::OwnerTest;
using fixture::Part;
using fixture::text;
using testsupport::CallLog;
using testsupport::refs;
using Children = OwnerTest;

std::string nameOf(Part const& p) { return text(p.name()); }

TEST_F(Children, CreatingANewNameMakesAParentedChildAndAnExistingOneOnlyStepsTheVersion) {
  auto r = reactor("r");
  Vok::Ptr<Part> p = e->partIs("p");
  EXPECT_EQ(p->name(), "p");
  EXPECT_EQ(p->parent().ptr(), e.ptr());
  EXPECT_EQ(p->parentAttrId(), 262);
  EXPECT_EQ(e->version(), 1u);
  EXPECT_EQ(log, (CallLog{"r:onPart(p)"}));
  EXPECT_EQ(refs(p), 2u);  // the collection's and ours

  log.clear();
  p->sizeIs(5);
  std::uint32_t const childVersion = p->version();
  EXPECT_EQ(e->partIs("p").ptr(), p.ptr());
  EXPECT_EQ(e->version(), 2u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(p->version(), childVersion);
  EXPECT_EQ(p->size(), 5u);

  // The same name in the other collection is another child.
  Vok::Ptr<Part> s = e->spareIs("p");
  EXPECT_NE(s.ptr(), p.ptr());
  EXPECT_EQ(s->parentAttrId(), 263);
}

TEST_F(Children, ADeletedChildLivesOnWithoutParentAndTheNameMakesANewOne) {
  Vok::Ptr<Part> p = e->partIs("p");
  p->sizeIs(5);
  auto r = reactor("r");
  std::uint32_t const version = e->version();
  EXPECT_EQ(e->partDel("q"), nullptr);
  EXPECT_EQ(e->version(), version);
  EXPECT_TRUE(log.empty());

  EXPECT_EQ(e->partDel("p").ptr(), p.ptr());
  EXPECT_EQ(e->version(), version + 1);
  EXPECT_EQ(log, (CallLog{"r:onPart(p)"}));
  EXPECT_FALSE(p->parent());
  EXPECT_EQ(p->parentAttrId(), 262);
  EXPECT_EQ(refs(p), 1u);
  EXPECT_EQ(p->size(), 5u);
  std::uint32_t const reads = e->readCount();
  EXPECT_EQ(e->part("p"), nullptr);
  EXPECT_EQ(e->readCount(), reads + 1);
  EXPECT_EQ(e->version(), version + 1);

  Vok::Ptr<Part> again = e->partIs("p");
  EXPECT_NE(again.ptr(), p.ptr());
  EXPECT_EQ(again->size(), 0u);
  EXPECT_EQ(log, (CallLog{"r:onPart(p)", "r:onPart(p)"}));
}

TEST_F(Children, ReactorsOfACreationFindTheChildInPlace) {
  auto r = reactor("r");
  Vok::Ptr<Part> seen;
  r->hook = [&] { seen = e->part("p"); };
  Vok::Ptr<Part> p = e->partIs("p");
  EXPECT_EQ(seen.ptr(), p.ptr());
}

TEST_F(Children, DeleteAllTakesEachChildInIterationOrder) {
  std::vector<Vok::Ptr<Part>> held;
  for (char const* n : {"a", "b", "c"}) held.push_back(e->partIs(n));
  std::vector<std::string> order = keys(e->partIteratorConst(), nameOf);
  auto r = reactor("r");
  std::uint32_t const version = e->version();
  e->partDelAll();
  CallLog heard;
  for (auto const& n : order) heard.push_back("r:onPart(" + n + ")");
  EXPECT_EQ(log, heard);
  EXPECT_EQ(e->version(), version + 3);
  for (auto const& p : held) EXPECT_FALSE(p->parent());

  log.clear();
  e->partDelAll();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e->version(), version + 3);
}

TEST_F(Children, DeletingAtAnIteratorKeepsItOnTheRemovedChild) {
  e->partIs("a");
  e->partIs("b");
  auto it = e->partIterator();
  std::string const first = nameOf(*it);
  Vok::Ptr<Part> removed = e->partDel(it);
  EXPECT_EQ(nameOf(*removed), first);
  EXPECT_EQ(it.ptr(), removed.ptr());
  it.advance();
  ASSERT_FALSE(it.atEnd());
  EXPECT_NE(nameOf(*it), first);
  it.advance();
  EXPECT_EQ(e->partDel(it), nullptr);
}

// Not from the collection's own creation step: a second child of a held name would replace
// the first in the map and leave it with a parent that no longer holds it.
TEST_F(Children, TheCreationStepRefusesAHeldName) {
  Vok::Ptr<Part> p = e->partIs("p");
  auto r = reactor("r");
  std::uint32_t const version = e->version();
  try {
    e->newPart("p");
    FAIL() << "no exception";
  } catch (Vok::RangeException const& x) {
    EXPECT_EQ(x.message(), "child name in use");
  }
  EXPECT_EQ(e->part("p").ptr(), p.ptr());
  EXPECT_EQ(p->parent().ptr(), e.ptr());
  EXPECT_EQ(e->version(), version);
  EXPECT_TRUE(log.empty());

  Vok::Ptr<Part> q = e->newPart("q");
  EXPECT_EQ(q->parent().ptr(), e.ptr());
  EXPECT_EQ(e->part("q").ptr(), q.ptr());
  EXPECT_EQ(e->version(), version);
  EXPECT_TRUE(log.empty());
}

using SingleChild = OwnerTest;

TEST_F(SingleChild, CreatingRepeatingReplacingAndDeleting) {
  auto r = reactor("r");
  Vok::Ptr<Acl::ServiceAclTypeVrfMap> n = e->aclIs("n");
  EXPECT_EQ(n->name(), "n");
  EXPECT_EQ(n->parent().ptr(), e.ptr());
  EXPECT_EQ(n->parentAttrId(), 264);
  EXPECT_EQ(e->acl().ptr(), n.ptr());
  EXPECT_EQ(e->version(), 1u);
  EXPECT_EQ(log, (CallLog{"r:onAcl"}));

  log.clear();
  EXPECT_EQ(e->aclIs("n").ptr(), n.ptr());
  EXPECT_EQ(e->version(), 2u);
  EXPECT_TRUE(log.empty());

  std::string parentSeen;
  r->hook = [&] {
    Vok::Ptr<Acl::ServiceAclTypeVrfMap> held = e->acl();
    parentSeen = held ? text(held->name()) : "none";
  };
  Vok::Ptr<Acl::ServiceAclTypeVrfMap> m = e->aclIs("m");
  EXPECT_FALSE(n->parent());
  EXPECT_EQ(refs(n), 1u);
  EXPECT_EQ(m->parent().ptr(), e.ptr());
  EXPECT_EQ(e->acl().ptr(), m.ptr());
  EXPECT_EQ(e->version(), 4u);
  EXPECT_EQ(log, (CallLog{"r:onAcl"}));
  EXPECT_EQ(parentSeen, "m");

  log.clear();
  EXPECT_EQ(e->aclDel().ptr(), m.ptr());
  EXPECT_FALSE(m->parent());
  EXPECT_EQ(e->acl(), nullptr);
  EXPECT_EQ(e->version(), 5u);
  EXPECT_EQ(log, (CallLog{"r:onAcl"}));
  EXPECT_EQ(parentSeen, "none");

  log.clear();
  EXPECT_EQ(e->aclDel(), nullptr);
  EXPECT_EQ(e->version(), 5u);
  EXPECT_TRUE(log.empty());
}

TEST_F(SingleChild, TheCreationStepParentsAndStoresNothing) {
  auto r = reactor("r");
  Vok::Ptr<Acl::ServiceAclTypeVrfMap> c = e->newAcl("c");
  EXPECT_EQ(c->parentAttrId(), 264);
  EXPECT_EQ(c->parent().ptr(), e.ptr());
  EXPECT_EQ(refs(c), 1u);
  EXPECT_EQ(e->acl(), nullptr);
  EXPECT_EQ(e->version(), 0u);
  EXPECT_TRUE(log.empty());
}

}  // namespace
