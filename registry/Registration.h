// The registration engine: what a module's registry table is (its namespace, its types in
// declaration order with their rows) and the one vokInit<Module>() body that walks it.
//
// A module's table is data in registry/<Module>.h. An entity type's rows are the expansion of
// its one attribute list (registry/Rows.h says what each list kind registers as); the registry
// adds the log-interface flag first and, for a keyed child type, the framework key last. What
// is the registry's alone stands in the table: the declaration order, which enumerations nest
// in which entity, the constructor arguments and rows of the value types, the value attribute,
// and where Vok::Entity's descriptor comes in the creation order.
//
// Orders derived from the table, as the registration rules give them: the creation order is
// every type of the module by the byte order of its full name (a nested enumeration under its
// own full name), with Vok::Entity last, or first where the table says so; the start-up order
// is the nested enumerations, then the types in declaration order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include <vok/Entity.h>
#include <vok/VokType.h>

#include "entity/Attributes.h"
#include "entity/TypeObject.h"

namespace Dovrin::registry {

using Dovrin::Accessor;

enum class TypeKind : std::uint8_t { entity, value, enumeration };

// The fourteen ways an own attribute is declared. Each fixes its call, its flags and its id
// rule (kindFacts below).
enum class RegKind : std::uint8_t {
  logInterfaceFlag,
  settable,
  virtualSetter,
  constant,
  hashConstant,
  keyedCollection,
  indexedQueue,
  settableField,
  constructorField,
  enumerator,
  frameworkKey,
  childCollection,
  valueCollection,
  singleChild,
};

// The calls made on an attribute that attrIs has just made, in the names of the stand-in's
// Vok::VokAttr (operations 2 to 7 of the protocol).
struct AttrOp {
  enum class Op : std::uint8_t {
    keyType,          // 2: a descriptor
    collectionFlags,  // 3: an integer
    keyPosition,      // 4: an integer
    keyName,          // 5: a name
    childArgType,     // 6: a name
    childArgName,     // 7: a name
  };
  Op op;
  Accessor type = nullptr;
  unsigned number = 0;
  char const* name = nullptr;
};

struct KindFacts {
  bool throughAttrIs;
  Vok::VokAttr::AttrFlags flags;
  Vok::VokAttr::VokAttrIntrospectionFlags introspection;
  // attrIs only: the owner's attribute looked up as the key (null: none), then the calls.
  char const* keyAttribute;
  std::span<AttrOp const> ops;
};

namespace detail {
inline Vok::VokType* nameType() { return Vok::Name::_fwkType(); }
Vok::VokType* stringType();

using enum AttrOp::Op;
inline constexpr AttrOp childCollectionOps[] = {
    {keyType, &nameType},
    {childArgName, nullptr, 0, "name"},
    {childArgType, nullptr, 0, "Vok::Name"},
    {keyName, nullptr, 0, "name"},
    {keyPosition, nullptr, 0},
    {collectionFlags, nullptr, 0x22},
};
inline constexpr AttrOp valueCollectionOps[] = {
    {keyType, &stringType},
    {keyName, nullptr, 0, "host"},
    {collectionFlags, nullptr, 0x22},
};
inline constexpr AttrOp singleChildOps[] = {
    {childArgName, nullptr, 0, "name"},
    {childArgType, nullptr, 0, "Vok::Name"},
    {collectionFlags, nullptr, 2},
};
}  // namespace detail

// The kinds table, in RegKind order.
inline constexpr KindFacts kindFacts[] = {
    {false, {0x22001, 0x400}, 8, nullptr, {}},                               // log flag
    {false, {0x220143, 0x1000400}, 2, nullptr, {}},                          // settable
    {false, {0x222143, 0x1000400}, 2, nullptr, {}},                          // virtual set
    {false, {0x220001, 0x40000410}, 0, nullptr, {}},                         // constant
    {false, {0x220001, 0x40000400}, 0, nullptr, {}},                         // hash const
    {false, {0x1a20143, 0x1000400}, 2, nullptr, {}},                         // keyed
    {false, {0x5a20143, 0x1000400}, 2, nullptr, {}},                         // queue
    {false, {0x220107, 0x400}, 2, nullptr, {}},                              // set field
    {false, {0x220109, 0x40000400}, 2, nullptr, {}},                         // ctor field
    {false, {0x20001, 0x40200400}, 0, nullptr, {}},                          // enumerator
    {false, {0x200001, 0x400}, 0, nullptr, {}},                              // fwkKey
    {true, {0x9a20143, 0x11000400}, 0, "name", detail::childCollectionOps},  // children
    {true, {0x1a20143, 0x1000400}, 0, "host", detail::valueCollectionOps},   // values
    {true, {0x8220143, 0x11000400}, 0, nullptr, detail::singleChildOps},     // one child
};

constexpr KindFacts const& factsOf(RegKind k) { return kindFacts[static_cast<std::size_t>(k)]; }

// One declared attribute: for attrIs kinds, value is the element type and key is unused.
struct AttrRow {
  RegKind kind;
  std::string_view name;
  Accessor value;
  Accessor key;
  Vok::AttributeId id;
};

struct ConstructorArg {
  char const* name;
  char const* type;
};

struct TypeRegistration;
using CreateByName = Vok::Ptr<Vok::Entity> (*)(Vok::Name const&);

struct TypeRegistration {
  std::string_view fullName;
  TypeKind kind;
  Accessor type;
  unsigned size;
  std::span<ConstructorArg const> constructorArgs;  // value types; every entity has "name"
  std::span<AttrRow const> rows;                    // own rows (an entity's from its list)
  std::span<std::string_view const> enumerators;    // in value order
  std::span<TypeRegistration const> nested;         // enumerations declared inside an entity
  std::span<AttributeDescriptor const> attributes;  // an entity's list: its cache lookups
  bool keyedChild = false;      // an element of a child collection: fwkKey, no creation by name
  bool valueAttribute = false;  // a value type handing its "value" to valAttrIs
  bool listConstructor = true;  // an entity built from a generic argument list
  // Creation by name: its own way (null: none), else construct.
  CreateByName create = nullptr;
  CreateByName construct = nullptr;
};

struct ModuleRegistration {
  std::string_view name;
  std::span<char const* const> namespaces;
  std::span<TypeRegistration const> types;  // declaration order
  bool entityDescriptorFirst = false;       // where the creation order fetches Vok::Entity's
};

// vokInit<Module>(): registers the module at most once, and only while the introspection
// reactor is active. An exception leaves the module registered as far as it got; the scopes it
// opened on the reactor are closed on the way out, so that what follows does not nest in them.
void registerModule(ModuleRegistration const& module, bool& registered);

// --- Building a table.

// Whether an entity's rows hold a child attribute: its descriptor mounts children.
constexpr bool ownsChildren(std::span<AttrRow const> rows) {
  for (AttrRow const& r : rows) {
    if (r.kind == RegKind::childCollection || r.kind == RegKind::singleChild) return true;
  }
  return false;
}

constexpr std::string_view shortName(std::string_view fullName) {
  std::size_t const at = fullName.rfind("::");
  return at == std::string_view::npos ? fullName : fullName.substr(at + 2);
}

}  // namespace Dovrin::registry
