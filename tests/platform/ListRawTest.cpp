// The reactor list, its iterators and its snapshot, and the generic bases of counted
// collections and their iterators.
#include <vok/ListRaw.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Support.h"

using testsupport::refs;

namespace {

// While this is set, a destroyed Reactor appends its name here, so the log shows who died and in
// which order. It must be null again before the log it points to goes.
std::vector<std::string>* journal = nullptr;

class Reactor : public Vok::PtrInterface {
 public:
  explicit Reactor(std::string name = "") : name_(std::move(name)) {}
  ~Reactor() override {
    if (journal) journal->push_back(name_);
  }
  // Returned by reference so that the list can write the link inside the reactor itself. With one
  // link per reactor, a reactor can be in one list at a time.
  Reactor*& vokListLink() { return link_; }
  Reactor* link() const { return link_; }

 private:
  std::string name_;
  Reactor* link_ = nullptr;
};
using List = Vok::ListRaw<Reactor>;
using Snapshot = Vok::SnapshotIterator<List>;

// The new object's first reference passes to the returned Ptr, so a fresh reactor counts 1. The
// counts expected below build on that.
Vok::Ptr<Reactor> make(std::string name = "") {
  return Vok::adoptCreated(new Reactor(std::move(name)));
}

// The iterator's references end with the walk, so calling this does not disturb the counts a test
// checks afterwards.
std::vector<Reactor*> order(List const& l) {
  std::vector<Reactor*> r;
  for (List::LrIterator it(&l); !it.atEnd(); it.step()) r.push_back(it.ptr());
  return r;
}

TEST(ListRaw, EmptyListIteratorAndSnapshot) {
  List l;
  EXPECT_EQ(l.stamp(), 0u);
  EXPECT_EQ(l.count(), 0u);
  EXPECT_EQ(l.head(), nullptr);
  EXPECT_EQ(l.tail(), nullptr);
  List::LrIterator it(&l);
  EXPECT_TRUE(it.atEnd());
  EXPECT_EQ(it.previous(), nullptr);
  Snapshot s(&l);
  EXPECT_EQ(s.size(), 0u);
  EXPECT_EQ(s.index(), 0u);
  // An index past the end answers null, here already 0 because the size is 0.
  EXPECT_EQ(s.entry(0), nullptr);
  s.entryDel(0);  // no entry there: nothing
}

TEST(ListRaw, LinkingInAndOutKeepsHeadTailCountAndStamp) {
  auto a = make(), b = make(), c = make(), stranger = make();
  List l;
  l.pushBack(b.ptr());
  l.pushFront(a.ptr());
  l.pushBack(c.ptr());
  EXPECT_EQ(order(l), (std::vector<Reactor*>{a.ptr(), b.ptr(), c.ptr()}));
  EXPECT_EQ(l.count(), 3u);
  // The stamp counts changes, not members: three pushes make 3.
  EXPECT_EQ(l.stamp(), 3u);
  EXPECT_EQ(l.tail(), c.ptr());
  EXPECT_EQ(refs(a), 1u);  // the list holds no reference

  // Removing a reactor that is not in the list answers false and leaves the stamp alone. The
  // removals that follow take the tail, then the head, then the last member, so both ends need
  // repair. Three pushes and three successful removals give 6.
  EXPECT_FALSE(l.remove(stranger.ptr()));
  EXPECT_EQ(l.stamp(), 3u);
  EXPECT_TRUE(l.remove(c.ptr()));
  EXPECT_EQ(l.tail(), b.ptr());
  EXPECT_TRUE(l.remove(a.ptr()));
  EXPECT_EQ(l.head(), b.ptr());
  EXPECT_TRUE(l.remove(b.ptr()));
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(l.head(), nullptr);
  EXPECT_EQ(l.tail(), nullptr);
  EXPECT_EQ(l.stamp(), 6u);
}

TEST(ListRaw, DestructionClearsLinksAndLeavesCountsAlone) {
  auto r1 = make(), r2 = make(), r3 = make();
  {
    // The list dies while its reactors live on. Were the links not cleared, r1 would still point
    // at r2 after leaving the list.
    List l;
    for (auto* r : {r1.ptr(), r2.ptr(), r3.ptr()}) l.pushBack(r);
  }
  for (auto* r : {r1.ptr(), r2.ptr(), r3.ptr()}) {
    EXPECT_EQ(r->link(), nullptr);
    EXPECT_EQ(refs(r), 1u);
  }
}

TEST(ListRaw, SnapshotHoldsAdaptersFirstThenRegistrationOrder) {
  auto s1 = make(), s2 = make(), p1 = make(), p2 = make();
  List l;
  l.pushFront(s1.ptr());
  l.pushBack(p1.ptr());
  l.pushFront(s2.ptr());  // the newer adapter goes first
  l.pushBack(p2.ptr());
  {
    Snapshot s(&l);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s.index(), 0u);
    EXPECT_EQ(s.entry(0), s2.ptr());
    EXPECT_EQ(s.entry(1), s1.ptr());
    EXPECT_EQ(s.entry(2), p1.ptr());
    EXPECT_EQ(s.entry(3), p2.ptr());
    EXPECT_EQ(s.entry(4), nullptr);
    // One reference is the test's own and one is the snapshot's; the list adds none.
    for (auto* r : {s1.ptr(), s2.ptr(), p1.ptr(), p2.ptr()}) EXPECT_EQ(refs(r), 2u);

    // Changes of the list after the copy do not reach it.
    auto late = make();
    l.pushBack(late.ptr());
    l.remove(p1.ptr());
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.entry(2), p1.ptr());
    // late ends before the list does. Since the list holds no reference, it would keep a pointer
    // to a destroyed reactor without this removal.
    l.remove(late.ptr());
  }
  for (auto* r : {s1.ptr(), s2.ptr(), p1.ptr(), p2.ptr()}) EXPECT_EQ(refs(r), 1u);
}

TEST(ListRaw, SnapshotKeepsAReleasedReactorUntilItsEntryGoes) {
  std::vector<std::string> log;
  journal = &log;
  {
    List l;
    std::vector<Vok::Ptr<Reactor>> rs;
    for (char const* n : {"a", "b", "c", "d"}) {
      rs.push_back(make(n));
      l.pushBack(rs.back().ptr());
    }
    Snapshot s(&l);
    // Unlinking comes before the owners let go, as the list does not keep its members alive.
    for (auto const& r : rs) l.remove(r.ptr());
    rs.clear();  // every other holder lets go
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(refs(s.entry(0)), 1u);
    // The snapshot's reference is the last one, so the reactor dies right here. The other entries
    // keep their index: entryDel(1) reaches "b", and entry(0) stays null.
    s.entryDel(0);
    s.entryDel(1);
    EXPECT_EQ(s.entry(0), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  }
  // "c" and "d" went with the snapshot at the end of the block, in entry order.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
  journal = nullptr;
}

TEST(ListRaw, SnapshotOfAListLongerThanItsInlineRoom) {
  List l;
  std::vector<Vok::Ptr<Reactor>> rs;
  for (int i = 0; i < 20; ++i) {
    rs.push_back(make());
    l.pushBack(rs.back().ptr());
  }
  Snapshot s(&l);
  ASSERT_EQ(s.size(), 20u);
  for (std::uint32_t i = 0; i < 20; ++i) EXPECT_EQ(s.entry(i), rs[i].ptr());
  // rs is declared after the list and so is destroyed before it. The reactors must be out by then,
  // because the list's destructor writes to its members' links.
  for (auto const& r : rs) l.remove(r.ptr());
}

// The list keeps a copy of its members between changes; every kind of change shows in the
// next snapshot, and a snapshot made before a change keeps what it copied.
TEST(ListRaw, EachSnapshotSeesTheListAsItIsThen) {
  std::vector<Vok::Ptr<Reactor>> rs;
  for (int i = 0; i < 12; ++i) rs.push_back(make());
  auto r = [&](int i) { return rs[i].ptr(); };
  // The snapshot ends inside the lambda, so only bare pointers come out and no reference outlasts
  // the call.
  auto copied = [](List const& l) {
    Snapshot s(&l);
    std::vector<Reactor*> e;
    for (std::uint32_t i = 0; i < s.size(); ++i) e.push_back(s.entry(i));
    return e;
  };
  List l;
  EXPECT_EQ(copied(l), std::vector<Reactor*>{});
  l.pushBack(r(0));
  EXPECT_EQ(copied(l), (std::vector<Reactor*>{r(0)}));
  // Asked again with no change in between, the answer must be the same.
  EXPECT_EQ(copied(l), (std::vector<Reactor*>{r(0)}));
  l.pushFront(r(1));
  EXPECT_EQ(copied(l), (std::vector<Reactor*>{r(1), r(0)}));
  {
    // Taken while the list is r(1), r(0), and held through the changes that follow.
    Snapshot before(&l);
    l.remove(r(1));
    EXPECT_EQ(copied(l), (std::vector<Reactor*>{r(0)}));
    EXPECT_FALSE(l.remove(r(1)));
    for (int i = 2; i < 12; ++i) l.pushBack(r(i));  // past the inline room
    std::vector<Reactor*> all;
    for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) all.push_back(r(i));
    EXPECT_EQ(copied(l), all);
    l.remove(r(6));
    // Index 5 is r(6), since r(1) is missing from the sequence 0, 2, 3, 4, 5, 6.
    all.erase(all.begin() + 5);
    EXPECT_EQ(copied(l), all);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before.entry(0), r(1));
    EXPECT_EQ(before.entry(1), r(0));
    // One reference is from rs and one from the earlier snapshot. The copy the list keeps between
    // changes adds none.
    EXPECT_EQ(refs(r(1)), 2u);
  }
  for (int i = 0; i < 12; ++i) l.remove(r(i));
  EXPECT_EQ(copied(l), std::vector<Reactor*>{});
  for (auto const& x : rs) EXPECT_EQ(refs(x), 1u);
}

TEST(ListRaw, IteratorDropsPreviousThenCurrent) {
  std::vector<std::string> log;
  auto r1 = make("r1"), r2 = make("r2"), r3 = make("r3");
  List l;  // after its reactors: the list goes first
  for (auto* r : {r1.ptr(), r2.ptr(), r3.ptr()}) l.pushBack(r);
  {
    List::LrIterator it(&l);
    // After one step the iterator holds both the reactor it left and the one it is on; r3 is not
    // reached yet and stays at 1.
    it.step();
    EXPECT_EQ(it.previous(), r1.ptr());
    EXPECT_EQ(it.ptr(), r2.ptr());
    EXPECT_EQ(refs(r1), 2u);
    EXPECT_EQ(refs(r2), 2u);
    EXPECT_EQ(refs(r3), 1u);
    l.remove(r1.ptr());
    l.remove(r2.ptr());
    r1 = nullptr;
    r2 = nullptr;
    // Set only now, when the iterator is the last holder of r1 and r2, so the log shows just what
    // its destructor releases.
    journal = &log;
  }
  journal = nullptr;
  EXPECT_EQ(log, (std::vector<std::string>{"r1", "r2"}));
}

TEST(ListRaw, GenericPartsOfCountedCollections) {
  List l;
  Vok::BaseCollection::StrepIterator none;
  // A collection is set but no element, so deleting must release nothing and copying must answer
  // null.
  none.collection = &l;
  l.iteratorDelete(none);  // no element: nothing
  EXPECT_EQ(l.iteratorSpaceCopy(none), nullptr);

  auto r = make();
  l.pushBack(r.ptr());
  {
    List::LrIteratorConst it(&l);
    EXPECT_EQ(refs(r), 2u);
    // Copying the generic part takes a reference of its own.
    Vok::BaseIteratorConst<Reactor, true> copy(it);
    EXPECT_EQ(refs(r), 3u);
  }
  EXPECT_EQ(refs(r), 1u);
  {
    // Without a collection the iterator's end releases nothing.
    Vok::BaseIteratorConst<Reactor, true> loose(nullptr, r.ptr());
    // The constructor takes a reference even without a collection, but giving it back goes through
    // the collection. The count therefore stays 2 after the block.
    EXPECT_EQ(refs(r), 2u);
  }
  EXPECT_EQ(refs(r), 2u);
  // Gives back by hand the reference the loose iterator left; otherwise r would never be
  // destroyed.
  r->referencesDec();
  l.remove(r.ptr());
}

}  // namespace
