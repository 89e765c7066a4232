// A type's attributes as the golden lists them (id, name, kind and the rows' irregular
// flags), compared with the type's descriptor table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "entity/Attributes.h"

namespace golden {

using Kind = Dovrin::AttributeKind;
inline constexpr Kind scalar = Kind::scalar;
inline constexpr Kind checked = Kind::checked;
inline constexpr Kind virtualScalar = Kind::virtualScalar;
inline constexpr Kind constant = Kind::constant;
inline constexpr Kind textConstant = Kind::textConstant;
inline constexpr Kind builtConstant = Kind::builtConstant;
inline constexpr Kind keyed = Kind::keyed;
inline constexpr Kind children = Kind::children;
inline constexpr Kind child = Kind::child;
inline constexpr Kind queue = Kind::queue;
inline constexpr Kind queueMetadata = Kind::queueMetadata;
inline constexpr std::uint8_t keyByReference = Dovrin::attributeFlag::keyByReference;
inline constexpr std::uint8_t unnamed = Dovrin::attributeFlag::unnamed;
inline constexpr std::uint8_t keyedByHost = Dovrin::attributeFlag::keyedByHost;

struct Row {
  Vok::AttributeId id;
  std::string name;
  Kind kind;
  std::uint8_t flags = 0;
};

inline std::string describe(Vok::AttributeId id, std::string_view name, Kind kind,
                            std::uint8_t flags) {
  return std::to_string(id) + " " + std::string(name) + " kind " +
         std::to_string(static_cast<int>(kind)) + " flags " + std::to_string(flags);
}

// Compared as lines, so that a failure shows the rows that differ.
template <class X>
void expectAttributes(std::vector<Row> const& rows) {
  std::vector<std::string> expected;
  for (Row const& r : rows) expected.push_back(describe(r.id, r.name, r.kind, r.flags));
  std::vector<std::string> actual;
  for (auto const& d : X::attributeTable) actual.push_back(describe(d.id, d.name, d.kind, d.flags));
  EXPECT_EQ(actual, expected);
}

}  // namespace golden
