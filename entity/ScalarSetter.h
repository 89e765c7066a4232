// The scalar setter of every entity type: writing the stored value does nothing; any other
// write stores the value, advances the version counter and notifies the reactors.
#pragma once

#include <type_traits>
#include <utility>

#include "entity/Notification.h"

namespace Dovrin {

// How a setter takes its value: by value, except doubles and the session timeouts (which
// specialise this in their module), by constant reference.
template <class T>
struct SetterParam {
  using type = T;
};
template <>
struct SetterParam<double> {
  using type = double const&;
};
template <class T>
using Param = typename SetterParam<T>::type;

// What a scalar getter hands out: a copy of a plain value; the field itself, by constant
// reference, of any other, so that reading a string takes no count step.
template <class T>
using Read = std::conditional_t<std::is_trivially_copyable_v<T>, T, T const&>;

// A setter's value check, made after the equality short-cut and before anything changes.
struct NoCheck {
  template <class V>
  void operator()(V const&) const {}
};

// The short-cut uses the value type's own equality: strings by content, doubles by IEEE (a
// NaN is always a change, -0.0 equals +0.0), value types by their operator==. Strings are
// stored by sharing their data.
template <auto Callback, class X, class T, class V, class Check = NoCheck>
inline void scalarIs(X& e, T& field, V&& v, Vok::AttributeId id, Check check = {}) {
  if (field == v) return;
  check(v);
  field = std::forward<V>(v);
  EntityAccess::versionInc(e);
  notifyReactors<Callback>(EntityAccess::reactors(e), id);
}

}  // namespace Dovrin
