// The bits of a state adapter's flag word (vok_bitSet()) that the attribute log's writers and
// readers test or set, named once for both sides.
#pragma once

#include <cstdint>

namespace Dovrin::attrlog::adapterFlag {

inline constexpr std::uint32_t readOnly = 0x4;
inline constexpr std::uint32_t readOnlyProxy = 0x8;
inline constexpr std::uint32_t applying = 0x10;
inline constexpr std::uint32_t stale = 0x20;
inline constexpr std::uint32_t held = 0x120;
inline constexpr std::uint32_t modeChange = 0x2000;
inline constexpr std::uint32_t synchronous = 0x100000;
inline constexpr std::uint32_t handlingFlowOut = 0x400000;
inline constexpr std::uint32_t live = 0x4000000;
inline constexpr std::uint32_t holdBack = 0x8000000;

}  // namespace Dovrin::attrlog::adapterFlag
