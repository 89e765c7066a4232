// The fields of a value type as its field list (entity/Attributes.h) gives them: each FIELD
// and SETTABLE row's name and getter, in list order, which the text form
// (reflection/ValueText.h) and the attribute-log codec (attrlog/ValueCodec.h) walk. One line
// after the class, in its namespace:
//
//   DOVRIN_VALUE_FIELDS(KnownHost, DOVRIN_SSH_KNOWN_HOST_FIELDS);
//
// gives valueFields(KnownHost const*), found by argument-dependent lookup.
#pragma once

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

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

template <class X>
using FieldIndices =
    std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(fieldsOf<X>)>>>;
// What the I-th field of X reads as.
template <class X, std::size_t I>
using FieldTypeAt =
    FieldType<X, std::tuple_element_t<I, std::remove_cvref_t<decltype(fieldsOf<X>)>>>;

// f(field) for each field of v in list order, each getter a constant, so that it is inlined
// rather than called through its pointer.
template <class X, std::size_t I, class F>
void fieldTo(X const& v, F& f) {
  constexpr auto get = std::get<I>(fieldsOf<X>).get;
  f(std::invoke(get, v));
}
template <class X, class F, std::size_t... I>
void eachFieldTo(X const& v, F& f, std::index_sequence<I...>) {
  (fieldTo<X, I>(v, f), ...);
}
template <class X, class F>
void forEachField(X const& v, F&& f) {
  eachFieldTo(v, f, FieldIndices<X>());
}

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
