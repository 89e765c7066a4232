// Network value types: IPv4 and IPv6 addresses, interface ids and ports.
//
// Each type object ("IpAddr", "Ip6Addr", "IntfId", "Port") hands out, from genericIf(value,
// readOnly), a reflective interface holding a copy of *value (of the default value when value
// is null; see vok/internal/ValueGenericIf.h). Its strRep: an IPv4 address dotted
// ("192.168.1.254"); an IPv6 address in lower-case hex groups without leading zeros, the first
// longest run of two or more zero groups written "::" ("2001:db8::1"), never with a dotted
// tail; an interface id its bare name; a port its decimal number.
//
// On the attribute log: an IPv4 address as a u32 holding its four bytes in reverse order (so
// that its reader takes a u32 and reverses the bytes); an IPv6 address as its four words, most
// significant first; an interface id as its name, a whole string; a port as a u16.
#pragma once

#include <cstdint>
#include <string_view>

#include <vok/NboAttrLog.h>
#include <vok/String.h>

#define QUELM_EXPORT __attribute__((visibility("default")))

namespace Quelm {

class QUELM_EXPORT IpAddr {
 public:
  static Vok::VokType* _fwkType();

  constexpr IpAddr() = default;
  // The address in host order (a.b.c.d is a << 24 | b << 16 | c << 8 | d).
  constexpr explicit IpAddr(std::uint32_t v) : value_(v) {}
  constexpr std::uint32_t value() const { return value_; }
  std::uint32_t hash() const;
  constexpr bool operator==(IpAddr o) const { return value_ == o.value_; }
  constexpr bool operator<(IpAddr o) const { return value_ < o.value_; }

 private:
  std::uint32_t value_ = 0;
};

class QUELM_EXPORT Ip6Addr {
 public:
  static Vok::VokType* _fwkType();

  constexpr Ip6Addr() = default;
  // Four words, most significant first.
  constexpr Ip6Addr(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint32_t w3)
      : w_{w0, w1, w2, w3} {}
  Ip6Addr(Vok::NboAttrLog::In* in, Vok::StreamBogon);
  constexpr std::uint32_t word(int i) const { return w_[i]; }
  std::uint32_t hash() const;
  constexpr bool operator==(Ip6Addr const& o) const {
    return w_[0] == o.w_[0] && w_[1] == o.w_[1] && w_[2] == o.w_[2] && w_[3] == o.w_[3];
  }
  bool operator<(Ip6Addr const& o) const;

 private:
  std::uint32_t w_[4] = {0, 0, 0, 0};
};

// An interface, named; the name is interned in a process-wide table and the value holds its
// index. The interface of empty name is the all-zero value.
class QUELM_EXPORT IntfId {
 public:
  static Vok::VokType* _fwkType();

  constexpr IntfId() = default;
  explicit IntfId(Vok::String8 const& name) { handleInitialized(name); }
  IntfId(Vok::NboAttrLog::In* in, Vok::StreamBogon);
  constexpr bool operator==(IntfId o) const { return kind_ == o.kind_ && index_ == o.index_; }
  // Makes this the interface of the given name.
  void handleInitialized(Vok::String8 const& name);
  Vok::String8 name() const;
  // The name's text where the table holds it, for reading in place: valid while the process
  // lasts (names are never forgotten).
  std::string_view nameText() const;

 private:
  void indexIs(std::uint32_t index) {
    index_ = index;
    kind_ = index ? 1 : 0;
  }

  std::uint32_t kind_ = 0;
  std::uint32_t index_ = 0;
};

class QUELM_EXPORT Port {
 public:
  static Vok::VokType* _fwkType();

  constexpr Port() = default;
  constexpr explicit Port(std::uint16_t v) : value_(v) {}
  constexpr std::uint16_t value() const { return value_; }
  constexpr bool operator==(Port const&) const = default;

 private:
  std::uint16_t value_ = 0;
};

QUELM_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, IpAddr a);
QUELM_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, Ip6Addr const& a);
QUELM_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, IntfId i);
QUELM_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, Port p);

}  // namespace Quelm
