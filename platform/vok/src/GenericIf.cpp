// Reflective interface bases.
#include <vok/GenericIf.h>

namespace Vok {

GenericIf::~GenericIf() = default;
String8 GenericIf::strRep() const { return String8(); }

GenericIfEntity::~GenericIfEntity() = default;
String8 GenericIfEntity::strRep() const { return valueToStrepOfRawPtr(obj(), typeid(Entity)); }

String8 valueToStrepOfRawPtr(Entity const* e, std::type_info const&) {
  return e ? e->fullName() : String8("<null>");
}

}  // namespace Vok
