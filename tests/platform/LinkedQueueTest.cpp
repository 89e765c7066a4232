// The generic-list queue: copies that share elements, assignment, clearing, iteration and
// the order in which a node lets go of what it holds.
#include <vok/LinkedQueue.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Support.h"

using testsupport::refs;

namespace {

std::vector<std::string>* journal = nullptr;

class Value : public Vok::PtrInterface {
 public:
  explicit Value(std::string name) : name_(std::move(name)) {}
  ~Value() override {
    if (journal) journal->push_back(name_);
  }

 private:
  std::string name_;
};

class Node : public Vok::PtrInterface {
 public:
  explicit Node(Vok::Ptr<Value> v) : value_(std::move(v)) {}
  ~Node() override {
    if (journal) journal->push_back("node");
  }
  Vok::Ptr<Value> const& vokValue() const { return value_; }
  Vok::Ptr<Node>& vokQueueLink() { return link_; }

 private:
  Vok::Ptr<Value> value_;
  Vok::Ptr<Node> link_;
};
using Queue = Vok::LinkedQueue<Node, Value, Vok::Ptr<Value>>;

std::vector<Vok::Ptr<Value>> values(int n) {
  std::vector<Vok::Ptr<Value>> v;
  for (int i = 0; i < n; ++i) v.push_back(Vok::adoptCreated(new Value("v" + std::to_string(i))));
  return v;
}

void fill(Queue& q, std::vector<Vok::Ptr<Value>> const& vs) {
  for (auto const& v : vs) q.append(Vok::adoptCreated(new Node(v)).ptr());
}

std::vector<Value*> elements(Queue const& q) {
  std::vector<Value*> r;
  for (Queue::IteratorConst it(&q); !it.atEnd(); ++it) r.push_back(it->vokValue().ptr());
  return r;
}

TEST(LinkedQueue, CopiesShareTheElementsInOrder) {
  Queue empty;
  Queue emptyCopy(empty);
  EXPECT_TRUE(emptyCopy.empty());
  EXPECT_EQ(emptyCopy.stamp(), 0u);

  auto vs = values(3);
  Queue q;
  fill(q, vs);
  Queue copy(q);
  EXPECT_EQ(copy.count(), 3u);
  EXPECT_EQ(copy.stamp(), 0u);
  EXPECT_EQ(elements(copy), elements(q));
  EXPECT_NE(copy.head(), q.head());  // new nodes
  EXPECT_EQ(refs(vs[0]), 3u);        // ours, the source's node, the copy's node
}

TEST(LinkedQueue, AssignmentIsOneStampStep) {
  auto vs = values(3);
  Queue q;
  fill(q, vs);
  std::uint32_t stamp = q.stamp();
  Queue& self = q;
  q = self;
  EXPECT_EQ(q.stamp(), stamp);
  EXPECT_EQ(q.count(), 3u);

  Queue empty;
  q = empty;
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(q.count(), 0u);
  EXPECT_EQ(q.stamp(), stamp + 1);
  EXPECT_EQ(refs(vs[0]), 1u);

  Queue other;
  fill(other, values(2));
  fill(q, vs);
  stamp = q.stamp();
  q = other;
  EXPECT_EQ(elements(q), elements(other));
  EXPECT_EQ(q.stamp(), stamp + 1);
}

TEST(LinkedQueue, DeleteAllReleasesWhatOnlyTheListHeld) {
  std::vector<std::string> log;
  journal = &log;
  {
    Queue q;
    q.deleteAll();
    EXPECT_EQ(q.stamp(), 1u);  // even when empty

    auto kept = values(1);
    fill(q, kept);
    q.append(Vok::adoptCreated(new Node(Vok::adoptCreated(new Value("only")))).ptr());
    std::uint32_t stamp = q.stamp();
    q.deleteAll();
    EXPECT_EQ(q.stamp(), stamp + 1);
    EXPECT_EQ(q.tail(), nullptr);
    EXPECT_EQ(q.count(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"node", "node", "only"}));
    EXPECT_EQ(refs(kept[0]), 1u);
    q.onDeleteMemberNotFound(nullptr);
    EXPECT_EQ(q.stamp(), stamp + 1);
  }
  journal = nullptr;
}

TEST(LinkedQueue, IteratorStepsToTheEndWithTheTailBehindIt) {
  Queue q;
  fill(q, values(3));
  Queue::Iterator it(&q);
  int steps = 0;
  while (!it.atEnd()) {
    ++it;
    ++steps;
  }
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(it.previous(), q.tail());
  ++it;  // at the end: stays
  EXPECT_TRUE(it.atEnd());
}

TEST(LinkedQueue, ANodeReleasesItsSuccessorBeforeItsElement) {
  std::vector<std::string> log;
  auto vs = values(2);
  auto first = Vok::adoptCreated(new Node(vs[0]));
  first->vokQueueLink() = Vok::adoptCreated(new Node(vs[1]));
  vs.clear();
  journal = &log;
  first = nullptr;
  journal = nullptr;
  EXPECT_EQ(log, (std::vector<std::string>{"node", "node", "v1", "v0"}));
}

TEST(LinkedQueue, LongListsAreReleasedWithoutRecursion) {
  auto v = values(1);
  {
    Queue q;
    for (int i = 0; i < 200000; ++i) q.append(Vok::adoptCreated(new Node(v[0])).ptr());
    Queue copy(q);
    EXPECT_EQ(copy.count(), 200000u);
  }
  EXPECT_EQ(refs(v[0]), 1u);
}

}  // namespace
