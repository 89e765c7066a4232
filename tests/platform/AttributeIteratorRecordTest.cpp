// The framework's iterator record and the base's iterator operations: a record goes to its
// owner for every operation, clones its state when copied and frees it once; the base
// iterates nothing.
#include <vok/Exception.h>
#include <vok/GenericIf.h>

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/Refusal.h"

namespace {

using Vok::GenericIf;
using Vok::Ptr;
using Record = GenericIf::AttributeIteratorConst;
using Handle = GenericIf::IteratorState;

// The subject of a reflective refusal: the text its raising function was given.
template <class E, class F>
std::string subject(F&& f) {
  auto e = testsupport::refused<E>(f);
  return e ? std::string(e->text().view()) : std::string("(no refusal)");
}

// The base alone: no collections.
class Plain : public GenericIf {
 public:
  Vok::VokType const* type() const override { return nullptr; }
  void const* voidPtrIs(Ptr<Vok::VokType const> const&) const override {
    throwTypeException("Plain");
  }
  Ptr<GenericIf> clone() override { return Vok::makeCounted<Plain>(); }
};

// Iterates attribute 9, a count from 0 to 2; counts the states it makes and frees.
class Counting : public GenericIf {
 public:
  int made = 0;
  int freed = 0;

  Vok::VokType const* type() const override { return nullptr; }
  void const* voidPtrIs(Ptr<Vok::VokType const> const&) const override {
    throwTypeException("Counting");
  }
  Ptr<GenericIf> clone() override { return Vok::makeCounted<Counting>(); }

  Record attributeIteratorConst(Vok::AttributeId id) const override {
    if (id != 9) return GenericIf::attributeIteratorConst(id);
    return Record(Ptr<GenericIf const>(this), id, fresh(0));
  }
  Handle attributeIterator_iterInc(Record const& it) const override {
    ++*at(it);
    return Handle();
  }
  bool attributeIterator_nonNull(Record const& it) const override {
    return it.state() && *at(it) < 3;
  }
  Handle attributeIterator_iterClone(Record const& it) const override { return fresh(*at(it)); }
  Handle attributeIterator_iterDel(Record const& it) const override {
    delete at(it);
    it.stateIs(Handle());
    ++self().freed;
    return Handle();
  }

 private:
  Counting& self() const { return const_cast<Counting&>(*this); }
  static int* at(Record const& it) { return static_cast<int*>(it.state().ptr()); }
  Handle fresh(int position) const {
    ++self().made;
    return Handle(new int(position));
  }
};

TEST(BaseIterators, StartsRefuseTheIdAsUnknown) {
  Ptr<Plain> p = Vok::makeCounted<Plain>();
  EXPECT_EQ(subject<Vok::UnknownAttrException>([&] { p->attributeIteratorConst(258); }), "258");
  EXPECT_EQ(subject<Vok::UnknownAttrException>(
                [&] { p->attributeIteratorKeyConst(7, Ptr<GenericIf const>(p.ptr())); }),
            "7");
}

// A record the base never made: at its end, holding nothing, whatever its state says.
TEST(BaseIterators, ServeAnyRecordAsOneAtItsEnd) {
  Ptr<Plain> p = Vok::makeCounted<Plain>();
  int state = 0;
  Record const r(Ptr<GenericIf const>(p.ptr()), 258, Handle(&state));
  EXPECT_FALSE(p->attributeIterator_nonNull(r));
  EXPECT_FALSE(p->attributeIterator_iterKey(r));
  EXPECT_FALSE(p->attributeIterator_iterObj(r));
  EXPECT_FALSE(static_cast<GenericIf const&>(*p).attributeIterator_iterObj(r));
  EXPECT_FALSE(p->attributeIterator_iterInc(r));
  EXPECT_FALSE(p->attributeIterator_iterClone(r));
  EXPECT_FALSE(p->attributeIterator_iterDel(r));
}

TEST(IteratorRecord, GoesToItsOwnerAndFreesItsStateOnce) {
  Ptr<Counting> c = Vok::makeCounted<Counting>();
  {
    Record r = c->attributeIteratorConst(9);
    EXPECT_EQ(r.owner(), c);
    EXPECT_EQ(r.attributeId(), 9u);
    int steps = 0;
    for (; r.nonNull(); r.advance()) ++steps;
    EXPECT_EQ(steps, 3);
  }
  EXPECT_EQ(c->made, 1);
  EXPECT_EQ(c->freed, 1);
}

TEST(IteratorRecord, ACopyClonesTheStateAndStepsAlone) {
  Ptr<Counting> c = Vok::makeCounted<Counting>();
  {
    Record r = c->attributeIteratorConst(9);
    r.advance();
    Record copy = r;
    copy.advance();
    copy.advance();
    EXPECT_FALSE(copy.nonNull());
    EXPECT_TRUE(r.nonNull());
    Record assigned;
    assigned = copy;
    Record moved = std::move(r);
    EXPECT_FALSE(r.state());
    EXPECT_TRUE(moved.nonNull());
  }
  EXPECT_EQ(c->made, 3);
  EXPECT_EQ(c->freed, 3);
}

// A caller that frees the state through the owner leaves the record nothing to free again.
TEST(IteratorRecord, FreedByTheCallerIsNotFreedAgain) {
  Ptr<Counting> c = Vok::makeCounted<Counting>();
  {
    Record r = c->attributeIteratorConst(9);
    EXPECT_FALSE(c->attributeIterator_iterDel(r));
    EXPECT_FALSE(r.state());
    EXPECT_FALSE(r.nonNull());
  }
  EXPECT_EQ(c->freed, 1);
}

TEST(IteratorRecord, WithoutAnOwnerStandsAtTheEnd) {
  Record r;
  r.advance();
  EXPECT_FALSE(r.nonNull());
  EXPECT_FALSE(r.key());
  EXPECT_FALSE(r.obj());
  Record copy = r;
  EXPECT_FALSE(copy.state());
}

}  // namespace
