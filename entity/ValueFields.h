// The fields of a value type as its field list (entity/Attributes.h) gives them: each FIELD
// and SETTABLE row's name and getter, in list order, which the text form
// (reflection/ValueText.h) and the attribute-log codec (attrlog/ValueCodec.h) walk. One line
// after the class, in its namespace:
//
//   DOVRIN_VALUE_FIELDS(KnownHost, DOVRIN_SSH_KNOWN_HOST_FIELDS);
//
// gives valueFields(KnownHost const*), found by argument-dependent lookup.
#pragma once

#include <functional>
#include <tuple>
#include <type_traits>

namespace Dovrin {

template <class Get>
struct Field {
  char const* name;
  Get get;
};
template <class Get>
Field(char const*, Get) -> Field<Get>;

// The head of the list, so that every row can begin with its comma.
struct FieldListStart {};

template <class... F>
constexpr std::tuple<F...> fieldList(FieldListStart, F... f) {
  return {f...};
}

// What the field F of X reads as.
template <class X, class F>
using FieldType = std::remove_cvref_t<std::invoke_result_t<decltype(F::get), X const&>>;

template <class X>
inline constexpr auto fieldsOf = valueFields(static_cast<X const*>(nullptr));

}  // namespace Dovrin

#define DOVRIN_VALUE_FIELD(KIND, ...) DOVRIN_VALUE_FIELD_##KIND(__VA_ARGS__)
#define DOVRIN_VALUE_FIELD_OF(ID, NAME, ...) \
  , Dovrin::Field { #NAME, &Valued::NAME }
#define DOVRIN_VALUE_FIELD_FIELD DOVRIN_VALUE_FIELD_OF
#define DOVRIN_VALUE_FIELD_SETTABLE DOVRIN_VALUE_FIELD_OF
#define DOVRIN_VALUE_FIELD_HASH(...)
#define DOVRIN_VALUE_FIELD_CONSTANT(...)
#define DOVRIN_VALUE_FIELD_EQUALITY(...)

#define DOVRIN_VALUE_FIELDS(X, X_FIELDS)                                              \
  constexpr auto valueFields(X const*) {                                              \
    using Valued = X;                                                                 \
    return Dovrin::fieldList(Dovrin::FieldListStart {} X_FIELDS(DOVRIN_VALUE_FIELD)); \
  }                                                                                   \
  static_assert(true)
