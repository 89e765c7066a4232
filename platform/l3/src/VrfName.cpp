// The type object of VRF names.
#include <l3/VrfName.h>

#include <vok/Builtin.h>
#include <vok/TextForm.h>
#include <vok/internal/ValueGenericIf.h>

namespace Vok {

// This specialization has to stand before the instantiations below and before _fwkType, which
// takes the type's short name from it.
template <>
struct ValueText<L3::VrfName> {
  static char const* shortName() { return "VrfName"; }
  static String8 strRep(L3::VrfName const& v) {
    return valueToStrep(static_cast<String8 const&>(v));
  }
};

template class ValueGenericIf<L3::VrfName>;
template class ValueType<L3::VrfName>;

}  // namespace Vok

namespace L3 {

VrfName defaultVrfName() { return VrfName("default"); }

Vok::VokType* VrfName::_fwkType() {
  // The static local makes the type object on the first call, and later calls return that same
  // pointer.
  static Vok::VokType* type = Vok::platformType(
      new Vok::ValueType<VrfName>(Vok::Name(Vok::ValueText<VrfName>::shortName())), "L3::VrfName",
      Vok::VokType::isValueBit | Vok::VokType::hasGenericIfSupportBit, sizeof(VrfName));
  return type;
}

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 VrfName const& v) {
  // The cast picks the string operator; streaming v itself would choose this same overload and
  // recurse without end.
  return out << static_cast<Vok::String8 const&>(v);
}

}  // namespace L3
