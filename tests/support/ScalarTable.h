// A table of the scalar attributes of one entity type, one row per attribute, checked on a
// new entity each: the default, the id and callback that a change reports, and the
// short-cut for the value already stored.
#pragma once

#include <cctype>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "support/RecordingReactor.h"

namespace testsupport {

template <class X>
struct ScalarCase {
  std::string attribute;
  Vok::AttributeId id;
  std::function<bool(X const&)> holdsDefault;
  std::function<void(X&)> writeOther;
  std::function<bool(X const&)> holdsOther;
};

// Values are compared, never printed: a failing row names its attribute only.
template <class X, class T, class P>
ScalarCase<X> scalarCase(std::string attribute, Vok::AttributeId id, T (X::*get)() const,
                         void (X::*set)(P), std::type_identity_t<T> def,
                         std::type_identity_t<T> other) {
  return {std::move(attribute), id, [get, def](X const& e) { return (e.*get)() == def; },
          [set, other](X& e) { (e.*set)(other); },
          [get, other](X const& e) { return (e.*get)() == other; }};
}

inline std::string callbackOf(std::string attribute) {
  attribute[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(attribute[0])));
  return "on" + attribute;
}

// Recorder is the type's recording reactor; factory makes the entity.
template <class Recorder, class X>
void expectScalarTable(Vok::Ptr<X> (*factory)(Vok::Name), std::vector<ScalarCase<X>> const& cases) {
  for (ScalarCase<X> const& c : cases) {
    SCOPED_TRACE(c.attribute);
    Vok::Ptr<X> e = factory("e");
    CallLog log;
    Vok::Ptr<Recorder> r = Vok::adoptCreated(new Recorder(&log, "r"));
    r->attach(e);
    r->throws = true;
    EXPECT_TRUE(c.holdsDefault(*e));
    c.writeOther(*e);
    EXPECT_TRUE(c.holdsOther(*e));
    EXPECT_EQ(e->version(), 1u);
    EXPECT_EQ(log,
              (CallLog{"r:" + callbackOf(c.attribute), "r:exception " + std::to_string(c.id)}));
    c.writeOther(*e);
    EXPECT_EQ(e->version(), 1u);
    EXPECT_EQ(log.size(), 2u);
  }
}

}  // namespace testsupport
