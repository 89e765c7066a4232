// The index-ordered queue against a plain model, driven from a seed near the top of the index
// space: appends, placements, removals, moves, writes of the first and next words, and walks
// of both iterator kinds while all of that goes on.
//
// The model keeps the members by index (each index held at most once), the head's index, the
// two words and the stamp. The chain is the model's indices in order from the head's upward,
// around past the top. A walk visits every member that was queued when it started and stayed
// queued exactly once, and any other member at most once.
#include <vok/LinkQueue.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "QueueEntry.h"

namespace {

using queuetest::Entry;
using queuetest::Queue;
using queuetest::top;

class Model {
 public:
  std::map<std::uint32_t, Entry*> members;
  std::uint32_t head = 0;
  std::uint32_t first = 0;
  std::uint32_t next = 0;
  std::uint32_t stamp = 0;

  // The distance up from the head, around past the top.
  std::uint32_t up(std::uint32_t i) const { return i - head; }
  std::vector<std::uint32_t> order() const {
    std::vector<std::uint32_t> r;
    for (auto const& [i, e] : members) r.push_back(i);
    std::sort(r.begin(), r.end(), [&](auto a, auto b) { return up(a) < up(b); });
    return r;
  }
  std::uint32_t tail() const { return order().back(); }
  bool wrapped() const { return !members.empty() && head > tail(); }
  bool held(std::uint32_t i) const { return members.count(i) != 0; }
  bool inSpan(std::uint32_t i) const { return !members.empty() && up(i) <= up(tail()); }

  void correctNext() {
    if (!members.empty() && !(tail() < next)) next = tail() + 1;
  }
  // The words once the member of index i is out.
  std::pair<std::uint32_t, std::uint32_t> wordsWithout(std::uint32_t i) const {
    std::vector<std::uint32_t> o = order();
    if (i == o.front()) return {o.size() > 1 ? o[1] : next, next};
    if (i == o.back()) return {first, o[o.size() - 2] + 1};
    return {first, next};
  }
  void remove(std::uint32_t i) {
    if (!held(i)) return;
    auto [f, n] = wordsWithout(i);
    bool wasHead = i == head;
    members.erase(i);
    if (wasHead && !members.empty()) head = order_by_value_after(i);
    first = f;
    next = n;
    correctNext();
    ++stamp;
  }
  void insert(std::uint32_t i, Entry* e) {
    if (held(i)) {
      members[i] = e;
      ++stamp;
      return;
    }
    if (members.empty() || (!wrapped() && i < head)) {
      head = i;
      first = i;
    }
    members[i] = e;
    if (tail() == i && !(next > i)) next = i + 1;
    ++stamp;
  }
  // False when the append is refused.
  bool append(std::uint32_t i, Entry* e) {
    if (static_cast<std::uint32_t>(i + 1) == first) return false;
    if (inSpan(i)) {
      if (held(i)) return false;
      insert(i, e);
      return true;
    }
    if (members.empty()) {
      head = i;
      first = i;
    }
    members[i] = e;
    next = i + 1;
    ++stamp;
    return true;
  }

 private:
  // The new head after the head at i left: the member nearest above it, around the top.
  std::uint32_t order_by_value_after(std::uint32_t i) const {
    std::optional<std::uint32_t> best;
    for (auto const& [x, e] : members) {
      if (!best || static_cast<std::uint32_t>(x - i) < static_cast<std::uint32_t>(*best - i))
        best = x;
    }
    return *best;
  }
};

// A walk of either kind, with what it visited, by member and placement.
struct Walk {
  std::optional<Queue::IteratorConst> constant;
  std::optional<Queue::Iterator> writable;
  std::set<std::pair<Entry*, int>> queuedAtStart;
  std::vector<std::pair<Entry*, int>> visits;

  Entry* current() const { return constant ? constant->ptr() : writable->ptr(); }
  void step() {
    if (constant) {
      constant->advance();
    } else {
      writable->step();
    }
  }
};

class LinkQueueModel : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override {
    rng_.seed(GetParam());
    std::uint32_t start = top - static_cast<std::uint32_t>(rng_() % 12);
    q_.firstIs(start);
    q_.nextIs(start);
    m_.first = m_.next = start;
  }

  std::uint32_t index() {
    // Mostly near the top and just past it, sometimes far from both.
    switch (rng_() % 8) {
      case 0:
        return static_cast<std::uint32_t>(rng_());
      case 1:
        return m_.next;
      default:
        return static_cast<std::uint32_t>(top - 10 + rng_() % 24);
    }
  }
  Entry* fresh() {
    Vok::Ptr<Entry> e = Vok::makeCounted<Entry>();
    kept_.push_back(e);
    return e.ptr();
  }
  void placed(Entry* e) { ++placement_[e]; }
  int placement(Entry* e) { return placement_[e]; }

  void append() {
    Entry* e = fresh();
    // The index an append takes: next once it is corrected.
    m_.correctNext();
    std::uint32_t i = m_.next;
    bool refused = false;
    try {
      q_.doMemberIs(i, e);
    } catch (Vok::RangeException const& x) {
      EXPECT_EQ(x.message(), "linkqueue index space full");
      refused = true;
    }
    trace("append", i, refused);
    EXPECT_EQ(refused, !m_.append(i, e)) << i;
    if (!refused) placed(e);
  }
  void place() {
    Entry* e = fresh();
    std::uint32_t i = index();
    m_.correctNext();
    trace("place", i);
    if (i == m_.next) {
      bool refused = false;
      try {
        q_.doMemberIs(i, e);
      } catch (Vok::RangeException const&) {
        refused = true;
      }
      EXPECT_EQ(refused, !m_.append(i, e));
      if (!refused) placed(e);
      return;
    }
    q_.doMemberIs(i, e);
    m_.insert(i, e);
    placed(e);
  }
  void remove() {
    std::uint32_t i = index();
    trace("remove", i);
    if (rng_() % 2) {
      Vok::Ptr<Entry> gone = q_._memberDel(i);
      EXPECT_EQ(gone.ptr(), m_.held(i) ? m_.members[i] : nullptr);
    } else {
      q_.doMemberIs(i, nullptr);
      m_.correctNext();
      if (i == m_.next) return;  // a null member at next does nothing
    }
    m_.remove(i);
  }
  void move() {
    if (m_.members.empty()) return;
    auto it = m_.members.begin();
    std::advance(it, static_cast<long>(rng_() % m_.members.size()));
    auto [j, e] = *it;
    std::uint32_t i = index();
    m_.correctNext();
    trace("move", j, i);
    bool refused = false;
    try {
      q_.doMemberIs(i, e);
    } catch (Vok::RangeException const&) {
      refused = true;
    }
    if (i == j) return;
    auto [f, n] = m_.wordsWithout(j);
    bool expectRefused = i == n && (static_cast<std::uint32_t>(i + 1) == f || m_.held(i));
    EXPECT_EQ(refused, expectRefused) << j << " to " << i;
    if (refused) return;
    m_.remove(j);
    m_.correctNext();
    if (i == m_.next) {
      EXPECT_TRUE(m_.append(i, e));
    } else {
      m_.insert(i, e);
    }
    placed(e);
  }
  void writeWords() {
    std::uint32_t v = index();
    trace("words", v);
    if (rng_() % 2) {
      q_.firstIs(v);
      m_.first = v;
    } else {
      q_.nextIs(v);
      m_.next = v;
    }
  }

  void startWalk(Walk& w) {
    w.constant.reset();
    w.writable.reset();
    w.queuedAtStart.clear();
    w.visits.clear();
    if (rng_() % 2) {
      w.constant.emplace(&q_, static_cast<Entry*>(nullptr));
    } else {
      w.writable.emplace(&q_);
    }
    for (auto const& [i, e] : m_.members) w.queuedAtStart.insert({e, placement(e)});
    if (Entry* e = w.current()) w.visits.push_back({e, placement(e)});
  }
  void stepWalk(Walk& w) {
    if (!w.current()) {
      checkWalk(w);
      startWalk(w);
      return;
    }
    trace("step from", w.current()->vokIndex(), w.constant ? 1 : 2);
    w.step();
    if (Entry* e = w.current()) w.visits.push_back({e, placement(e)});
  }
  void checkWalk(Walk const& w) {
    std::map<std::pair<Entry*, int>, int> seen;
    for (auto const& v : w.visits) ++seen[v];
    for (auto const& [v, n] : seen) EXPECT_EQ(n, 1) << "a member visited " << n << " times";
    for (auto const& [i, e] : m_.members) {
      std::pair<Entry*, int> v{e, placement(e)};
      if (w.queuedAtStart.count(v)) {
        EXPECT_EQ(seen.count(v), 1u) << "index " << i << " not visited";
      }
    }
  }

  void compare() {
    std::vector<std::uint32_t> chain;
    Entry* last = nullptr;
    for (Entry* e = q_.head(); e && chain.size() <= m_.members.size(); e = e->link()) {
      chain.push_back(e->vokIndex());
      EXPECT_EQ(m_.members[e->vokIndex()], e) << e->vokIndex();
      last = e;
    }
    ASSERT_EQ(chain, m_.order());
    ASSERT_EQ(q_.count(), m_.members.size());
    ASSERT_EQ(q_.tail(), last);
    ASSERT_EQ(q_.first(), m_.first);
    ASSERT_EQ(q_.next(), m_.next);
    ASSERT_EQ(q_.stamp(), m_.stamp);
  }

  void trace(std::string const& what, std::uint32_t a, std::uint32_t b = 0) {
    std::ostringstream os;
    os << what << " " << a << " " << b << " (first " << m_.first << " next " << m_.next << ") [";
    for (std::uint32_t i : m_.order()) os << static_cast<std::int32_t>(i) << " ";
    os << "]";
    trace_.push_back(os.str());
  }
  std::vector<std::string> trace_;
  std::mt19937 rng_;
  Queue q_;
  Model m_;
  std::vector<Vok::Ptr<Entry>> kept_;
  std::map<Entry*, int> placement_;
};

TEST_P(LinkQueueModel, AgreesWithThePlainModelAtEveryStep) {
  Walk a, b;
  startWalk(a);
  startWalk(b);
  for (int step = 0; step < 400; ++step) {
    switch (rng_() % 16) {
      case 0:
      case 1:
      case 2:
      case 3:
        append();
        break;
      case 4:
      case 5:
      case 6:
        place();
        break;
      case 7:
      case 8:
      case 9:
        remove();
        break;
      case 10:
        move();
        break;
      case 11:
        writeWords();
        break;
      case 12:
      case 13:
        stepWalk(a);
        break;
      default:
        stepWalk(b);
        break;
    }
    compare();
    if (HasFatalFailure() || HasNonfatalFailure()) {
      std::ostringstream os;
      for (std::size_t k = trace_.size() > 14 ? trace_.size() - 14 : 0; k < trace_.size(); ++k)
        os << trace_[k] << "\n";
      ADD_FAILURE() << "seed " << GetParam() << ", step " << step << "\n" << os.str();
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LinkQueueModel, ::testing::Range(1u, 41u));
// Seeds whose walks once came back to members they had passed, after the chain had come
// round nearly the whole index space under a moved head.
INSTANTIATE_TEST_SUITE_P(AroundTheIndexSpace, LinkQueueModel,
                         ::testing::Values(251u, 509u, 2010u, 2345u, 2600u));

}  // namespace
