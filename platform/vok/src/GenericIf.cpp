// Reflective interface bases.
#include <vok/GenericIf.h>

namespace Vok {

String8 GenericIf::strRep() const { return String8(); }

GenericIfEntity::~GenericIfEntity() = default;

String8 valueToStrepOfRawPtr(Entity const* e, std::type_info const&) {
  return e ? e->fullName() : String8("<null>");
}

}  // namespace Vok
