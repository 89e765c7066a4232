// A type's attributes as the catalogue lists them (id, name, kind and the rows' irregular
// flags), compared with the type's descriptor table.
#pragma once

#include <cstdint>
#include <string>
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

struct Row {
  Vok::AttributeId id;
  std::string name;
  Kind kind;
  std::uint8_t flags = 0;
};

template <class X>
void expectAttributes(std::vector<Row> const& rows) {
  auto const& table = X::attributeTable;
  ASSERT_EQ(table.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(table[i].id, rows[i].id);
    EXPECT_EQ(std::string(table[i].name), rows[i].name);
    EXPECT_EQ(static_cast<int>(table[i].kind), static_cast<int>(rows[i].kind));
    EXPECT_EQ(table[i].flags, rows[i].flags);
  }
}

}  // namespace golden
