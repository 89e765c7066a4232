// The framework's own attributes of every entity, by id and name: what Vok::Entity names and
// what the entity interfaces' base finds by name.
#pragma once

#include <string_view>

#include <vok/Ptr.h>

namespace Vok::entityAttributes {

struct Attribute {
  AttributeId id;
  std::string_view name;
};

inline constexpr Attribute all[] = {
    {0, "fwkKey"},
    {1, "name"},
    {2, "vokNboAttrLogSaForMsgChannel"},
    {154, "vokHasAttrLogInterface"},
};

inline Attribute const* withId(AttributeId id) {
  for (Attribute const& a : all) {
    if (a.id == id) return &a;
  }
  return nullptr;
}

inline Attribute const* named(std::string_view name) {
  for (Attribute const& a : all) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

}  // namespace Vok::entityAttributes
