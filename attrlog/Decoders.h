// The attribute log's decoders, by value type: what the input side reads of a value of each
// type (attrlog/Reader.h), the value types' decoding constructors (attrlog/ValueCodec.h) among
// them.
#pragma once

#include <cstdint>
#include <type_traits>

#include <l3/VrfName.h>
#include <quelm/Quelm.h>
#include <vok/NboAttrLog.h>

#include "entity/BoundedNumber.h"

namespace Dovrin::attrlog::input {

using In = Vok::NboAttrLog::In;

// The types that travel as a string alone.
template <class T>
inline constexpr bool travelsAsString =
    std::is_same_v<T, Vok::String8> || std::is_same_v<T, Vok::Name> ||
    std::is_same_v<T, L3::VrfName>;

// The value of type T at the stream's read position. A module specialises it where a reader
// reads a type otherwise than its decoder does.
template <class T>
struct Decoder {
  static T read(In& in) {
    if constexpr (std::is_enum_v<T>) {
      // A key or a known host's type: an undefined number is refused.
      return enumerationInstance(T{}, in.nextU32());
    } else if constexpr (std::is_same_v<T, bool>) {
      return in.nextbool();
    } else if constexpr (std::is_same_v<T, unsigned char>) {
      return in.nextU8();
    } else if constexpr (std::is_same_v<T, unsigned short>) {
      return in.nextU16();
    } else if constexpr (std::is_same_v<T, unsigned int>) {
      return in.nextU32();
    } else if constexpr (std::is_same_v<T, double>) {
      return in.nextSeconds();
    } else if constexpr (travelsAsString<T>) {
      return T(in.nextString());
    } else {
      return T(&in, Vok::StreamBogon{});
    }
  }
};

template <>
struct Decoder<Quelm::Port> {
  static Quelm::Port read(In& in) { return Quelm::Port(in.nextU16()); }
};

// The word travels with its bytes in the other order.
template <>
struct Decoder<Quelm::IpAddr> {
  static Quelm::IpAddr read(In& in) {
    std::uint32_t const v = in.nextU32();
    return Quelm::IpAddr(v >> 24 | (v >> 8 & 0xff00u) | (v << 8 & 0xff0000u) | v << 24);
  }
};

template <class T>
T decode(In& in) {
  return Decoder<T>::read(in);
}

// A bounded number from the log is checked before anything is applied or answered: a port
// above 32767 or a name-server slot outside 1 to 3 is refused.
template <class X>
requires BoundedNumberType<X>
struct Decoder<X> {
  static X read(In& in) { return X(decode<typename X::Number>(in)); }
};

}  // namespace Dovrin::attrlog::input
