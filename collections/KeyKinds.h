// The key kinds of this library's maps: how each key type hashes, compares and orders.
//
// A key type joins a kind with one declaration. Enumerations join the enumeration kind by
// themselves; a slot number type (an unsigned byte behind value()) declares, as
// entity/DovrinSystem.h does for System::NameServerId,
//   template <>
//   struct Vok::HashKeyKind<Slot> : Dovrin::SlotKeyKind<Slot> {};
// String8 and Name keys (and entities keyed by their name) are the framework's own kinds.
#pragma once

#include <cstdint>
#include <type_traits>

#include <l3/VrfName.h>
#include <quelm/Quelm.h>
#include <vok/HashMap.h>

namespace Dovrin {

// The number behind a numeric key: an enumeration's value, an integer, or value().
template <class K>
constexpr auto keyNumber(K const& k) {
  if constexpr (std::is_enum_v<K>) {
    return static_cast<std::underlying_type_t<K>>(k);
  } else if constexpr (std::is_integral_v<K>) {
    return k;
  } else {
    return k.value();
  }
}

// A slot number: hashed as itself, ordered as an unsigned number.
template <class K>
struct SlotKeyKind {
  using Number = std::make_unsigned_t<decltype(keyNumber(std::declval<K const&>()))>;
  static constexpr bool hashIsOneToOne = sizeof(Number) <= sizeof(std::uint32_t);
  static std::uint32_t hash(K const& k) { return static_cast<Number>(keyNumber(k)); }
  static bool equal(K const& a, K const& b) { return keyNumber(a) == keyNumber(b); }
  static bool less(K const& a, K const& b) {
    return static_cast<Number>(keyNumber(a)) < static_cast<Number>(keyNumber(b));
  }
};

// An enumeration (a 32-bit value): hashed as itself, ordered as a signed 32-bit number.
template <class K>
struct EnumKeyKind {
  static constexpr bool hashIsOneToOne = sizeof(K) <= sizeof(std::uint32_t);
  static std::uint32_t hash(K const& k) { return static_cast<std::uint32_t>(keyNumber(k)); }
  static bool equal(K const& a, K const& b) { return keyNumber(a) == keyNumber(b); }
  static bool less(K const& a, K const& b) {
    return static_cast<std::int32_t>(keyNumber(a)) < static_cast<std::int32_t>(keyNumber(b));
  }
};

// Keys with their own hash, equality and order (the network addresses).
template <class K>
struct OwnKeyKind {
  static std::uint32_t hash(K const& k) { return k.hash(); }
  static bool equal(K const& a, K const& b) { return a == b; }
  static bool less(K const& a, K const& b) { return a < b; }
};

}  // namespace Dovrin

namespace Vok {

template <class E>
struct HashKeyKind<E, std::enable_if_t<std::is_enum_v<E>>> : Dovrin::EnumKeyKind<E> {};

template <>
struct HashKeyKind<Quelm::IpAddr> : Dovrin::OwnKeyKind<Quelm::IpAddr> {};
template <>
struct HashKeyKind<Quelm::Ip6Addr> : Dovrin::OwnKeyKind<Quelm::Ip6Addr> {};

// Hashed and compared as a string; ordered as a NUL-terminated one, so bytes after an
// embedded NUL take no part in the order (while they do in equality).
template <>
struct HashKeyKind<L3::VrfName> : StringKeyKind {
  static bool less(L3::VrfName const& a, L3::VrfName const& b) { return a < b; }
};

}  // namespace Vok
