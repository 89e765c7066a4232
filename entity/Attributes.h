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
// A subsystem expands a list with a dispatcher ROW(KIND, ...) -> ITS_PREFIX_##KIND(...) and
// defines one macro per kind; a kind that means nothing to it gets an explicit empty macro, so
// a new kind fails to compile until every subsystem says what it means there. A new kind also
// needs its line DOVRIN_KIND_<KIND> below and its AttributeKind.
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

// Each kind's descriptor enumerator and the number of its columns after NAME, flags aside.
#define DOVRIN_KIND_SCALAR scalar, 3
#define DOVRIN_KIND_CHECKED checked, 4
#define DOVRIN_KIND_VIRTUAL virtualScalar, 3
#define DOVRIN_KIND_CONSTANT constant, 3
#define DOVRIN_KIND_TEXT_CONSTANT textConstant, 2
#define DOVRIN_KIND_BUILT_CONSTANT builtConstant, 1
#define DOVRIN_KIND_KEYED keyed, 3
#define DOVRIN_KIND_CHILDREN children, 3
#define DOVRIN_KIND_CHILD child, 2
#define DOVRIN_KIND_QUEUE queue, 3
#define DOVRIN_KIND_QUEUE_METADATA queueMetadata, 2

#define DOVRIN_APPLY(MACRO, ...) MACRO(__VA_ARGS__)
#define DOVRIN_FLAGS_AFTER_1(A, ...) DOVRIN_FLAGS(__VA_ARGS__)
#define DOVRIN_FLAGS_AFTER_2(A, B, ...) DOVRIN_FLAGS(__VA_ARGS__)
#define DOVRIN_FLAGS_AFTER_3(A, B, C, ...) DOVRIN_FLAGS(__VA_ARGS__)
#define DOVRIN_FLAGS_AFTER_4(A, B, C, D, ...) DOVRIN_FLAGS(__VA_ARGS__)

// The descriptor of one row, for X::attributeTable.
#define DOVRIN_DESCRIPTOR_ROW(KIND, ID, NAME, ...) \
  DOVRIN_APPLY(DOVRIN_DESCRIPTOR, DOVRIN_KIND_##KIND, ID, NAME, __VA_ARGS__)
#define DOVRIN_DESCRIPTOR(ENUMERATOR, COLUMNS, ID, NAME, ...)               \
  Dovrin::AttributeDescriptor{ID, #NAME, Dovrin::AttributeKind::ENUMERATOR, \
                              DOVRIN_FLAGS_AFTER_##COLUMNS(__VA_ARGS__)},

// In the class body: the table of the type's list, with its ids checked at compile time.
#define DOVRIN_ATTRIBUTE_TABLE(LIST)                                       \
  static constexpr std::array attributeTable{LIST(DOVRIN_DESCRIPTOR_ROW)}; \
  static_assert(Dovrin::idsAscend(attributeTable), "attribute ids must ascend in a list")
