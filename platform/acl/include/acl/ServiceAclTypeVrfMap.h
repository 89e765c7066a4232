// The access-control library's entity of service access lists per VRF.
#pragma once

#include <vok/Entity.h>

#define ACL_EXPORT __attribute__((visibility("default")))

namespace Acl {

class ACL_EXPORT ServiceAclTypeVrfMap : public Vok::Entity {
 public:
  explicit ServiceAclTypeVrfMap(Vok::Name name);
  ~ServiceAclTypeVrfMap() override;
};

}  // namespace Acl
