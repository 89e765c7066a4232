#include <acl/ServiceAclTypeVrfMap.h>

#include <vok/Builtin.h>

namespace Acl {

ServiceAclTypeVrfMap::ServiceAclTypeVrfMap(Vok::Name name) : Vok::Entity(std::move(name)) {}
ServiceAclTypeVrfMap::~ServiceAclTypeVrfMap() = default;

namespace {
Vok::VokType* makeType() {
  Vok::VokType* entity = Vok::Entity::_fwkType();
  Vok::VokType* type = Vok::platformType(
      new Vok::VokType(Vok::Name("ServiceAclTypeVrfMap"), nullptr, entity),
      "Acl::ServiceAclTypeVrfMap", Vok::VokType::isEntityBit | Vok::VokType::hasGenericIfSupportBit,
      sizeof(ServiceAclTypeVrfMap));
  entity->platformDerivedTypeIs(type);
  return type;
}
[[maybe_unused]] Vok::VokType* const loadedType = ServiceAclTypeVrfMap::_fwkType();
}  // namespace

Vok::VokType* ServiceAclTypeVrfMap::_fwkType() {
  static Vok::VokType* type = makeType();
  return type;
}

}  // namespace Acl
