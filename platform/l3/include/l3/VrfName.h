// VRF names: strings of at most 100 bytes, ordered as NUL-terminated byte strings.
//
// The type object ("VrfName") hands out, from genericIf(value, readOnly), a reflective
// interface holding a copy of *value (of the empty name when value is null; see
// vok/internal/ValueGenericIf.h), whose strRep is the name quoted as the framework's strings are
// ('default'). On the attribute log a name is a whole string.
#pragma once

#include <cstring>
#include <string>

#include <vok/Exception.h>
#include <vok/NboAttrLog.h>

#define L3_EXPORT __attribute__((visibility("default")))

namespace L3 {

class L3_EXPORT VrfName : public Vok::String8 {
 public:
  static constexpr std::uint32_t maxBytes = 100;

  static Vok::VokType* _fwkType();

  VrfName() = default;
  VrfName(char const* text) : Vok::String8(text) { checkLength(); }
  VrfName(Vok::String8 s) : Vok::String8(std::move(s)) { checkLength(); }

  // Bytes after an embedded NUL take no part in the order (the text is NUL-terminated).
  bool operator<(VrfName const& other) const { return std::strcmp(charPtr(), other.charPtr()) < 0; }

 private:
  void checkLength() {
    if (length() > maxBytes) {
      *this = VrfName();
      Vok::throwRangeException("VrfName::bytes > 100 not allowed");
    }
  }
};

// The name every vrfName attribute starts with.
L3_EXPORT VrfName defaultVrfName();

L3_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, VrfName const& v);

}  // namespace L3
