// What a row of an entity type's attribute list is, and the constexpr descriptor table that
// every entity type builds from its list ({id, name, kind, flags}, ids ascending).
//
// An entity type's attributes are one list macro in its module header, one row per attribute
// in id order. Each row is ROW(KIND, ID, NAME, CALLBACK, ...), the columns after CALLBACK
// depending on the kind, and the row's flags trailing (none, one or two of attributeFlag):
//
//   KIND            columns                                    what it is
//   SCALAR          ID, NAME, CALLBACK, TYPE, DEFAULT          a stored value with its setter
//   CHECKED         ID, NAME, CALLBACK, TYPE, DEFAULT, CHECK   the same, CHECK{}(v) refusing
//   VIRTUAL         ID, NAME, CALLBACK, TYPE, DEFAULT          the same, the setter virtual
//   CONSTANT        ID, NAME, -, TYPE, VALUE                   a static constexpr value
//   TEXT_CONSTANT   ID, NAME, -, TEXT                          a static constexpr text
//   BUILT_CONSTANT  ID, NAME, -                                a static function making a String8
//   KEYED           ID, NAME, CALLBACK, KEY, VALUE             a value-keyed collection
//   CHILDREN        ID, NAME, CALLBACK, KEY, CHILD             a collection of child entities
//   CHILD           ID, NAME, CALLBACK, CHILD                  a single child entity
//   QUEUE           ID, NAME, CALLBACK, INDEX, VALUE           an index-ordered queue
//   QUEUE_METADATA  ID, NAME, CALLBACK, RECORD                 the index words of the queue
//
// Constants have no callback: their CALLBACK column is `-`. TYPE, KEY, VALUE, CHILD, INDEX and
// RECORD are written fully qualified, since every subsystem expands them in its own scope;
// DEFAULT, VALUE of a constant and CHECK are read in the entity class. For example (each line
// of the macro continued with a backslash):
//
//   #define DOVRIN_EXAMPLE_ATTRIBUTES(ROW)
//     ROW(SCALAR,   258, timeout,        Timeout, double,     15.0)
//     ROW(CONSTANT, 259, defaultTimeout, -,       double,     15.0)
//     ROW(KEYED,    260, ip6Addr,        Ip6Addr, Quelm::Ip6Addr, bool, keyByReference)
//
// Each kind's line DOVRIN_KIND_<KIND> below also gives its form and its family, the groups by
// which the subsystems expand a row: the form is VALUE for SCALAR, CHECKED and VIRTUAL, FIXED
// for the three constants, METADATA for QUEUE_METADATA and the kind itself for KEYED, CHILDREN,
// CHILD and QUEUE; the family is PLAIN for the rows with a callback onA() (VALUE, METADATA,
// CHILD), BY_KEY for those with onA(key) (KEYED, CHILDREN, QUEUE), NO_CALLBACK for FIXED.
//
// A subsystem expands a row through DOVRIN_ROW_EXPAND(PREFIX, KIND, ...), which applies the
// first of PREFIX##KIND, PREFIX##FORM, PREFIX##FAMILY that the subsystem defines to the row
// (KIND, ID, NAME, ...); a row none of whose three names is defined there expands to nothing.
// So each expansion is written once for the widest group it serves, and a new kind is its
// line below and its AttributeKind: every subsystem then treats it by its form and family.
// Each such name is defined as DOVRIN_DOES(MACRO), an object-like `~, MACRO`, which is how a
// defined name is told from an undefined one (a name defined any other way is not seen).
//
// A value type's fields are one list too, beside its class, ROW(KIND, ID, NAME, TYPE) in
// id order, a FIELD row with the framework's name of its type after them; the class itself is
// written by hand, entity/ValueFields.h binds the list's fields to the class, and registry/
// (rows, constructor arguments), reflection/ (attributes, text form) and attrlog/ (codec, by
// each field's type) expand it:
//
//   KIND       what it is
//   FIELD      a field read through NAME(), given to the constructor in list order
//   SETTABLE   the same, also written, by making the value anew from it (the type's one field)
//   HASH       a field read through NAME(), declared as the type's hash
//   CONSTANT   the static constexpr NAME
//   EQUALITY   id 0, the whole value compared with operator== (NAME and TYPE are `-`)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include <vok/Entity.h>

namespace Dovrin {

enum class AttributeKind : std::uint8_t {
  scalar,
  checked,
  virtualScalar,
  constant,
  textConstant,
  builtConstant,
  keyed,
  children,
  child,
  queue,
  queueMetadata,
};

// Irregular facts of single attributes, as data.
namespace attributeFlag {
// The keyed callback takes its key as a constant reference.
inline constexpr std::uint8_t keyByReference = 1;
// Holds its id but is not named by attributeString nor declared to the framework.
inline constexpr std::uint8_t unnamed = 2;
// A keyed collection stored by value alone, under the value's host(); first of its flags.
inline constexpr std::uint8_t keyedByHost = 4;
}  // namespace attributeFlag

struct AttributeDescriptor {
  Vok::AttributeId id;
  std::string_view name;
  AttributeKind kind;
  std::uint8_t flags;
};

// The row of id in X's table; an empty row when X has none.
template <class X>
constexpr AttributeDescriptor rowOf(Vok::AttributeId id) {
  for (AttributeDescriptor const& r : X::attributeTable) {
    if (r.id == id) return r;
  }
  return AttributeDescriptor{};
}

template <std::size_t N>
constexpr bool idsAscend(std::array<AttributeDescriptor, N> const& table) {
  for (std::size_t i = 1; i < N; ++i) {
    if (table[i].id <= table[i - 1].id) return false;
  }
  return true;
}

// The rows whose member classes or dirty-key nodes a row loop walks (entity/Members.h).
template <std::size_t N>
constexpr std::size_t loopedRows(std::array<AttributeDescriptor, N> const& table) {
  std::size_t n = 0;
  for (AttributeDescriptor const& r : table) {
    n += r.kind == AttributeKind::keyed || r.kind == AttributeKind::children ||
         r.kind == AttributeKind::queue;
  }
  return n;
}

// Whether the row named name has an id above the row before it.
template <std::size_t N>
constexpr bool idAscendsAt(std::array<AttributeDescriptor, N> const& table, std::string_view name) {
  for (std::size_t i = 1; i < N; ++i) {
    if (table[i].name == name) return table[i].id > table[i - 1].id;
  }
  return true;
}

// How a keyed callback takes its key.
template <class K, std::uint8_t Flags>
using CallbackKey = std::conditional_t<(Flags & attributeFlag::keyByReference) != 0, K const&, K>;

}  // namespace Dovrin

// The flags of a row from its trailing columns: DOVRIN_FLAGS() is 0, DOVRIN_FLAGS(unnamed)
// is attributeFlag::unnamed; at most two flags.
#define DOVRIN_FLAGS(...) static_cast<std::uint8_t>(0u __VA_OPT__(| DOVRIN_FLAGS_1(__VA_ARGS__)))
#define DOVRIN_FLAGS_1(FLAG, ...) \
  Dovrin::attributeFlag::FLAG __VA_OPT__(| DOVRIN_FLAGS_2(__VA_ARGS__))
#define DOVRIN_FLAGS_2(FLAG) Dovrin::attributeFlag::FLAG

// Each kind's descriptor enumerator, the number of its columns after NAME (flags aside), its
// form and its family.
#define DOVRIN_KIND_SCALAR scalar, 3, VALUE, PLAIN
#define DOVRIN_KIND_CHECKED checked, 4, VALUE, PLAIN
#define DOVRIN_KIND_VIRTUAL virtualScalar, 3, VALUE, PLAIN
#define DOVRIN_KIND_CONSTANT constant, 3, FIXED, NO_CALLBACK
#define DOVRIN_KIND_TEXT_CONSTANT textConstant, 2, FIXED, NO_CALLBACK
#define DOVRIN_KIND_BUILT_CONSTANT builtConstant, 1, FIXED, NO_CALLBACK
#define DOVRIN_KIND_KEYED keyed, 3, KEYED, BY_KEY
#define DOVRIN_KIND_CHILDREN children, 3, CHILDREN, BY_KEY
#define DOVRIN_KIND_CHILD child, 2, CHILD, PLAIN
#define DOVRIN_KIND_QUEUE queue, 3, QUEUE, BY_KEY
#define DOVRIN_KIND_QUEUE_METADATA queueMetadata, 2, METADATA, PLAIN

// The row (KIND, ...) through the first of PREFIX##KIND, PREFIX##FORM, PREFIX##FAMILY that
// is defined; a name that is no kind has neither form nor family, and expands to nothing (its
// row check reports it).
#define DOVRIN_ROW_EXPAND(PREFIX, KIND, ...) \
  DOVRIN_ROW_PICK_APPLY(DOVRIN_ROW_PICK, PREFIX, KIND, DOVRIN_KIND_GROUPS(KIND))(KIND, __VA_ARGS__)
#define DOVRIN_DOES(MACRO) ~, MACRO
#define DOVRIN_KIND_GROUPS(KIND) \
  DOVRIN_KIND_APPLY(DOVRIN_KIND_THIRD_FOURTH, DOVRIN_KIND_##KIND, ~, NONE, NONE)
#define DOVRIN_KIND_THIRD_FOURTH(A, B, C, D, ...) C, D
#define DOVRIN_ROW_PICK_APPLY(MACRO, ...) MACRO(__VA_ARGS__)
#define DOVRIN_ROW_PICK(PREFIX, KIND, FORM, FAMILY) \
  DOVRIN_ROW_DEFINED_OR(                            \
      PREFIX##KIND, DOVRIN_ROW_DEFINED_OR(          \
                        PREFIX##FORM, DOVRIN_ROW_DEFINED_OR(PREFIX##FAMILY, DOVRIN_ROW_NOTHING)))
#define DOVRIN_ROW_DEFINED_OR(NAME, OTHER) DOVRIN_KIND_SECOND(NAME, OTHER, ~)
#define DOVRIN_ROW_NOTHING(...)
// A row's AttributeKind enumerator, from its KIND column.
#define DOVRIN_ATTRIBUTE_KIND(KIND) DOVRIN_KIND_APPLY(DOVRIN_ATTRIBUTE_KIND_OF, DOVRIN_KIND_##KIND)
#define DOVRIN_ATTRIBUTE_KIND_OF(ENUMERATOR, ...) Dovrin::AttributeKind::ENUMERATOR

#define DOVRIN_APPLY(MACRO, ...) MACRO(__VA_ARGS__)
#define DOVRIN_FLAGS_AFTER_1(A, ...) DOVRIN_FLAGS(__VA_ARGS__)
#define DOVRIN_FLAGS_AFTER_2(A, B, ...) DOVRIN_FLAGS(__VA_ARGS__)
#define DOVRIN_FLAGS_AFTER_3(A, B, C, ...) DOVRIN_FLAGS(__VA_ARGS__)
#define DOVRIN_FLAGS_AFTER_4(A, B, C, D, ...) DOVRIN_FLAGS(__VA_ARGS__)

// The descriptor of one row, for X::attributeTable.
#define DOVRIN_DESCRIPTOR_ROW(KIND, ID, NAME, ...) \
  DOVRIN_APPLY(DOVRIN_DESCRIPTOR, DOVRIN_KIND_##KIND, ID, NAME, __VA_ARGS__)
#define DOVRIN_DESCRIPTOR(ENUMERATOR, COLUMNS, FORM, FAMILY, ID, NAME, ...) \
  Dovrin::AttributeDescriptor{ID, #NAME, Dovrin::AttributeKind::ENUMERATOR, \
                              DOVRIN_FLAGS_AFTER_##COLUMNS(__VA_ARGS__)},

// In the class body: the table of the type's list, with its ids checked at compile time, each
// row on its own so that a report names the row out of order.
#define DOVRIN_ATTRIBUTE_TABLE(LIST)                                       \
  static constexpr std::array attributeTable{LIST(DOVRIN_DESCRIPTOR_ROW)}; \
  LIST(DOVRIN_ID_ORDER_ROW) static_assert(true)
#define DOVRIN_ID_ORDER_ROW(KIND, ID, NAME, ...)                                          \
  static_assert(Dovrin::idAscendsAt(attributeTable, #NAME),                               \
                "attribute ids must ascend in a list: the row before ROW(" #KIND ", " #ID \
                ", " #NAME ", ...) has an id not below " #ID);

// Every row's report names the row. First in the class: each row's kind is known and has the
// columns of its kind with at most two flags after them. A row short of a column would break
// the fixed columns of every kind macro while the preprocessor runs, before any static_assert
// is read; so that one is reported by the preprocessor itself, ahead of the rest.
#define DOVRIN_ROW_CHECK(KIND, ...)                                                 \
  DOVRIN_ROW_APPLY(DOVRIN_ROW_COLUMNS_CHECK, DOVRIN_KIND_COLUMNS(KIND, none),       \
                   DOVRIN_COUNT(__VA_ARGS__), KIND, __VA_ARGS__)                    \
  static_assert(DOVRIN_KIND_COLUMNS(KIND, -1) >= 0,                                 \
                "no such row kind: ROW(" #KIND ", " #__VA_ARGS__ ")");              \
  static_assert(DOVRIN_KIND_COLUMNS(KIND, -1) < 0 ||                                \
                    DOVRIN_COUNT(__VA_ARGS__) <= 4 + DOVRIN_KIND_COLUMNS(KIND, -1), \
                "more than two flags: ROW(" #KIND ", " #__VA_ARGS__ ")");
// A kind's number of columns after NAME, or OTHER for a name that is no kind.
#define DOVRIN_KIND_COLUMNS(KIND, OTHER) \
  DOVRIN_KIND_APPLY(DOVRIN_KIND_SECOND, DOVRIN_KIND_##KIND, OTHER, ~)
#define DOVRIN_KIND_APPLY(MACRO, ...) MACRO(__VA_ARGS__)
#define DOVRIN_ROW_APPLY(MACRO, ...) MACRO(__VA_ARGS__)
#define DOVRIN_KIND_SECOND(A, B, ...) B
// COLUMNS and N, the row's columns after KIND, name a DOVRIN_ROW_SHORT_ line when a column is
// missing (N below 2 + COLUMNS).
#define DOVRIN_ROW_COLUMNS_CHECK(COLUMNS, N, KIND, ...)                                       \
  DOVRIN_KIND_APPLY(DOVRIN_KIND_SECOND, DOVRIN_ROW_SHORT_##COLUMNS##_##N, DOVRIN_NO_ERROR, ~) \
  (DOVRIN_ROW_TEXT(a column is missing : ROW(KIND, __VA_ARGS__)))
#define DOVRIN_ROW_TEXT(...) #__VA_ARGS__
#define DOVRIN_NO_ERROR(TEXT)
#define DOVRIN_ROW_ERROR(TEXT) DOVRIN_PRAGMA(GCC error TEXT)
#define DOVRIN_PRAGMA(TEXT) _Pragma(#TEXT)
#define DOVRIN_ROW_SHORT_1_1 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_1_2 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_2_1 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_2_2 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_2_3 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_3_1 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_3_2 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_3_3 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_3_4 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_4_1 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_4_2 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_4_3 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_4_4 ~, DOVRIN_ROW_ERROR
#define DOVRIN_ROW_SHORT_4_5 ~, DOVRIN_ROW_ERROR
// The number of a row's columns after KIND, up to 16.
#define DOVRIN_COUNT(...) \
  DOVRIN_COUNT_I(__VA_ARGS__, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
#define DOVRIN_COUNT_I(A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15, A16, N, \
                       ...)                                                                      \
  N
