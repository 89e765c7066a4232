// The queue attribute and its metadata, on the test owner: appends, writes by index and the
// short-cut rule, taking from the front, deletes, the full index space, the metadata.
#include "support/Support.h"
#include "tests/entity/CollectionFixture.h"

namespace {

using fixture::Owner;
using fixture::OwnerTest;
using fixture::text;
using testsupport::CallLog;
using Queue = OwnerTest;

// index:text of each member, head to tail.
std::vector<std::string> members(Owner const& e) {
  std::vector<std::string> r;
  for (auto it = e.entryIteratorConst(); !it.atEnd(); it.advance()) {
    r.push_back(std::to_string(it->vokIndex()) + ":" + text(it->value()));
  }
  return r;
}
using Members = std::vector<std::string>;

TEST_F(Queue, AppendsTakeIndicesFromZeroAndTheTailsTextAgainIsAnotherMember) {
  auto r = reactor("r");
  e->entryEnq("t1");
  e->entryEnq("t2");
  e->entryEnq("t2");
  EXPECT_EQ(members(*e), (Members{"0:t1", "1:t2", "2:t2"}));
  EXPECT_EQ(e->version(), 3u);
  EXPECT_EQ(log, (CallLog{"r:onEntry(0)", "r:onEntry(1)", "r:onEntry(2)"}));
}

TEST_F(Queue, WritingTheHeldTextIsAShortCutOnlyBelowTheMemberCount) {
  for (char const* t : {"t1", "t2", "t3"}) e->entryEnq(t);
  auto r = reactor("r");
  std::uint32_t const reads = e->readCount();
  e->entryIs(1, "t2");
  EXPECT_EQ(e->readCount(), reads + 1);
  EXPECT_EQ(e->version(), 3u);
  EXPECT_TRUE(log.empty());

  e->entryIs(1, "t4");
  EXPECT_EQ(e->version(), 4u);
  EXPECT_EQ(log, (CallLog{"r:onEntry(1)"}));
  e->entryIs(1, "t2");

  // After the head is taken, index 2 is no longer below the count of 2.
  log.clear();
  EXPECT_EQ(e->entryDeq(), "t1");
  EXPECT_EQ(log, (CallLog{"r:onEntry(0)"}));
  EXPECT_EQ(members(*e), (Members{"1:t2", "2:t3"}));
  log.clear();
  std::uint32_t const version = e->version();
  e->entryIs(2, "t3");
  EXPECT_EQ(e->version(), version + 1);
  EXPECT_EQ(log, (CallLog{"r:onEntry(2)"}));
  e->entryIs(1, "t2");
  EXPECT_EQ(e->version(), version + 1);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Queue, WritingAFreeIndexPlacesAMemberAndTheNextAppendFollowsIt) {
  e->entryEnq("t1");
  e->entryEnq("t2");
  auto r = reactor("r");
  e->entryIs(7, "t4");
  EXPECT_EQ(e->version(), 3u);
  EXPECT_EQ(log, (CallLog{"r:onEntry(7)"}));
  e->entryEnq("t5");
  EXPECT_EQ(members(*e), (Members{"0:t1", "1:t2", "7:t4", "8:t5"}));
}

TEST_F(Queue, TakingOrDeletingNothingChangesNothing) {
  auto r = reactor("r");
  EXPECT_EQ(e->entryDeq(), "");
  e->entryEnq("t1");
  log.clear();
  EXPECT_EQ(e->entryDel(5), "");
  EXPECT_EQ(e->version(), 1u);
  EXPECT_TRUE(log.empty());
}

TEST_F(Queue, DeletingTheTailFreesItsIndexForTheNextAppend) {
  for (char const* t : {"t1", "t2", "t3"}) e->entryEnq(t);
  auto r = reactor("r");
  EXPECT_EQ(e->entryDel(2), "t3");
  EXPECT_EQ(log, (CallLog{"r:onEntry(2)"}));
  e->entryEnq("t4");
  EXPECT_EQ(members(*e), (Members{"0:t1", "1:t2", "2:t4"}));
}

TEST_F(Queue, DeletingAtAnIteratorLeavesItWhereItStood) {
  for (char const* t : {"t1", "t2", "t3"}) e->entryEnq(t);
  auto it = e->entryIterator();
  it.step();
  EXPECT_EQ(e->entryDel(it), "t2");
  EXPECT_EQ(it->vokIndex(), 1u);
  EXPECT_EQ(text(it->value()), "t2");
  EXPECT_EQ(members(*e), (Members{"0:t1", "2:t3"}));
  it.step();
  EXPECT_EQ(it->vokIndex(), 2u);
}

TEST_F(Queue, DeleteAllGoesHeadToTail) {
  for (char const* t : {"t1", "t2", "t3"}) e->entryEnq(t);
  auto r = reactor("r");
  e->entryDelAll();
  EXPECT_EQ(log, (CallLog{"r:onEntry(0)", "r:onEntry(1)", "r:onEntry(2)"}));
  EXPECT_EQ(e->version(), 6u);
  EXPECT_TRUE(members(*e).empty());
  log.clear();
  e->entryDelAll();
  EXPECT_TRUE(log.empty());
}

TEST_F(Queue, TheMetadataAlwaysNotifiesAndNeverStepsTheVersion) {
  e->entryEnq("t1");
  auto r = reactor("r");
  e->entryMetadataIs(Owner::EntryMetadata(0, 1));
  EXPECT_EQ(log, (CallLog{"r:onEntryMetadata"}));
  EXPECT_EQ(e->version(), 1u);

  // The words are written as given: the next append takes the new next.
  e->entryMetadataIs(Owner::EntryMetadata(0, 9));
  log.clear();
  e->entryEnq("t2");
  EXPECT_EQ(log, (CallLog{"r:onEntry(9)"}));
}

TEST_F(Queue, AnAppendIntoAFullIndexSpaceIsRefusedBeforeAnythingSteps) {
  e->entryMetadataIs(Owner::EntryMetadata(5, 4));
  auto r = reactor("r");
  try {
    e->entryEnq("t");
    FAIL() << "no exception";
  } catch (Vok::RangeException const& x) {
    EXPECT_EQ(x.message(), "linkqueue index space full");
  }
  EXPECT_EQ(e->version(), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(members(*e).empty());
}

TEST_F(Queue, TheInsertionStepNeitherStepsNorNotifies) {
  auto r = reactor("r");
  Vok::Ptr<Owner::VokEntry> m = e->newEntry(3, "t");
  EXPECT_EQ(m->vokIndex(), 3u);
  EXPECT_EQ(members(*e), (Members{"3:t"}));
  EXPECT_EQ(e->version(), 0u);
  EXPECT_TRUE(log.empty());
}

// A literal 0 is an index, not a null member.
TEST_F(Queue, AnIteratorStartsAtIndexZero) {
  e->entryEnq("t1");
  e->entryEnq("t2");
  Vok::LinkQueue<Owner::VokEntry, unsigned int, Vok::String8> q;
  Vok::LinkQueue<Owner::VokEntry, unsigned int, Vok::String8>::IteratorConst none(&q, 0);
  EXPECT_TRUE(none.atEnd());
  EXPECT_EQ(e->entryIteratorConst(0)->vokIndex(), 0u);
  EXPECT_EQ(e->entryIteratorConst(1)->vokIndex(), 1u);
}

}  // namespace
