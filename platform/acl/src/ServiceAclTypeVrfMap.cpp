#include <acl/ServiceAclTypeVrfMap.h>

namespace Acl {

ServiceAclTypeVrfMap::ServiceAclTypeVrfMap(Vok::Name name) : Vok::Entity(std::move(name)) {}
ServiceAclTypeVrfMap::~ServiceAclTypeVrfMap() = default;

}  // namespace Acl
