#include <l3/VrfName.h>

namespace L3 {

VrfName defaultVrfName() { return VrfName("default"); }

}  // namespace L3
