// A snapshot whose walk released its lower entries itself: destruction drops only the rest;
// and a snapshot of a chain longer than its list's count.
#include <vok/ListRaw.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/Support.h"

using testsupport::refs;

namespace {

std::vector<std::string>* journal = nullptr;

class Reactor : public Vok::PtrInterface {
 public:
  explicit Reactor(std::string name) : name_(std::move(name)) {}
  ~Reactor() override {
    if (journal) journal->push_back(name_);
  }
  Reactor*& vokListLink() { return link_; }

 private:
  std::string name_;
  Reactor* link_ = nullptr;
};
using List = Vok::ListRaw<Reactor>;
using Snapshot = Vok::SnapshotIterator<List>;

// Holders of n reactors, linked in order into l; every holder lets go after the snapshot.
struct Fixture {
  explicit Fixture(int n) {
    for (int i = 0; i < n; ++i) {
      rs.push_back(Vok::adoptCreated(new Reactor("r" + std::to_string(i))));
      l.pushBack(rs.back().ptr());
    }
  }
  void letGo() {
    for (auto const& r : rs) l.remove(r.ptr());
    rs.clear();
  }
  List l;
  std::vector<Vok::Ptr<Reactor>> rs;
};

// Inline room and a heap array alike: the entries below the mark are the walk's, the rest go
// with the snapshot, the lower position first.
TEST(SnapshotRelease, DestructionDropsTheEntriesFromTheMarkUp) {
  for (int n : {4, 12}) {
    SCOPED_TRACE(n);
    std::vector<std::string> log;
    journal = &log;
    Fixture f(n);
    {
      Snapshot s(&f.l);
      ASSERT_EQ(s.size(), static_cast<std::uint32_t>(n));
      f.letGo();
      Reactor** e = s.entries();
      for (int i = 0; i < 2; ++i) {
        Reactor* r = e[i];
        e[i] = nullptr;
        r->referencesDec();
      }
      s.releasedBelowIs(2);
      EXPECT_EQ(log, (std::vector<std::string>{"r0", "r1"}));
      EXPECT_EQ(refs(s.entry(2)), 1u);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < n; ++i) expected.push_back("r" + std::to_string(i));
    EXPECT_EQ(log, expected);
    journal = nullptr;
  }
}

// A mark past the end is the end; entries released below the mark by entryDel stay released.
TEST(SnapshotRelease, AMarkPastTheEndDropsNothingMore) {
  Fixture f(3);
  {
    Snapshot s(&f.l);
    for (std::uint32_t i = 0; i < 3; ++i) s.entryDel(i);
    s.releasedBelowIs(100);
    for (auto const& r : f.rs) EXPECT_EQ(refs(r), 1u);
  }
  for (auto const& r : f.rs) EXPECT_EQ(refs(r), 1u);
  f.letGo();
}

// The copy is bounded by the room its count reserves; a longer chain still comes whole, in
// order, within the inline room and past it.
TEST(SnapshotRelease, AChainLongerThanItsCountIsCopiedWhole) {
  for (auto [counted, extra] : {std::pair{2, 1}, std::pair{2, 9}, std::pair{9, 11}}) {
    SCOPED_TRACE(counted);
    SCOPED_TRACE(extra);
    Fixture f(counted);
    std::vector<Vok::Ptr<Reactor>> more;
    Reactor* tail = f.l.tail();
    for (int i = 0; i < extra; ++i) {
      more.push_back(Vok::adoptCreated(new Reactor("x")));
      tail->vokListLink() = more.back().ptr();
      tail = more.back().ptr();
    }
    {
      Snapshot s(&f.l);
      ASSERT_EQ(s.size(), static_cast<std::uint32_t>(counted + extra));
      for (int i = 0; i < counted; ++i) EXPECT_EQ(s.entry(i), f.rs[i].ptr());
      for (int i = 0; i < extra; ++i) {
        EXPECT_EQ(s.entry(counted + i), more[i].ptr());
        EXPECT_EQ(refs(more[i]), 2u);
      }
    }
    for (auto const& r : more) EXPECT_EQ(refs(r), 1u);
    f.l.tail()->vokListLink() = nullptr;
    f.letGo();
  }
}

}  // namespace
