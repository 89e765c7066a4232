#include <l3/VrfName.h>

#include <vok/Builtin.h>

namespace L3 {

VrfName defaultVrfName() { return VrfName("default"); }

Vok::VokType* VrfName::_fwkType() {
  static Vok::VokType* type = Vok::platformType(
      new Vok::VokType(Vok::Name("VrfName")), "L3::VrfName",
      Vok::VokType::isValueBit | Vok::VokType::hasGenericIfSupportBit, sizeof(VrfName));
  return type;
}

}  // namespace L3
