// A table of the collection attributes of one entity type, one row per attribute as the
// golden gives it: what an absent key reads (and its delete returns), the callback and id
// that one change reports, and, for children, the parent attribute id they carry. Each row is
// checked on a new entity.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/RecordingReactor.h"

namespace testsupport {

template <class X>
struct CollectionCase {
  std::string attribute;
  Vok::AttributeId id;
  // The recorder's entry for the callback: "onName(key)" or "onName".
  std::string callback;
  std::function<bool(X&)> absentReadsDefault;
  std::function<void(X&)> change;
  std::function<bool(X&)> changed;
};

template <class Recorder, class X>
void expectCollectionTable(std::function<Vok::Ptr<X>()> make,
                           std::vector<CollectionCase<X>> const& cases) {
  for (CollectionCase<X> const& c : cases) {
    SCOPED_TRACE(c.attribute);
    Vok::Ptr<X> e = make();
    CallLog log;
    Vok::Ptr<Recorder> r = Vok::adoptCreated(new Recorder(&log, "r"));
    r->attach(e);
    r->throws = true;
    EXPECT_TRUE(c.absentReadsDefault(*e));
    EXPECT_EQ(e->version(), 0u);
    c.change(*e);
    EXPECT_TRUE(c.changed(*e));
    EXPECT_EQ(log, (CallLog{"r:" + c.callback, "r:exception " + std::to_string(c.id)}));
  }
}

}  // namespace testsupport

// A value-keyed row: KEY absent reads DEFAULT, and storing VALUE under it is the change.
#define KEYED_CASE(X, NAME, ID, CALLBACK, KEY, VALUE, DEFAULT)                     \
  testsupport::CollectionCase<X>(                                                  \
      {#NAME, ID, CALLBACK,                                                        \
       [](X& e) { return e.NAME(KEY) == DEFAULT && e.NAME##Del(KEY) == DEFAULT; }, \
       [](X& e) { e.NAME##Is(KEY, VALUE); }, [](X& e) { return e.NAME(KEY) == VALUE; }})
// A row keyed by its value's host: the store takes the value alone.
#define KEYED_BY_HOST_CASE(X, NAME, ID, CALLBACK, VALUE, DEFAULT)                                 \
  testsupport::CollectionCase<X>({#NAME, ID, CALLBACK,                                            \
                                  [](X& e) {                                                      \
                                    auto const key = VALUE.host();                                \
                                    return e.NAME(key) == DEFAULT && e.NAME##Del(key) == DEFAULT; \
                                  },                                                              \
                                  [](X& e) { e.NAME##Is(VALUE); },                                \
                                  [](X& e) { return e.NAME(VALUE.host()) == VALUE; }})
// A child collection: a name absent reads null, and creating it makes a child under ID.
#define CHILDREN_CASE(X, NAME, ID, CALLBACK)                                        \
  testsupport::CollectionCase<X>(                                                   \
      {#NAME, ID, CALLBACK, [](X& e) { return !e.NAME("c") && !e.NAME##Del("c"); }, \
       [](X& e) { e.NAME##Is("c"); },                                               \
       [=](X& e) { return e.NAME("c") && e.NAME("c")->parentAttrId() == ID; }})
// The single child: null at first, and creating it makes a child under ID.
#define CHILD_CASE(X, NAME, ID, CALLBACK)                                     \
  testsupport::CollectionCase<X>(                                             \
      {#NAME, ID, CALLBACK, [](X& e) { return !e.NAME() && !e.NAME##Del(); }, \
       [](X& e) { e.NAME##Is("c"); },                                         \
       [](X& e) { return e.NAME() && e.NAME()->parentAttrId() == ID; }})
