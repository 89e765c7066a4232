// The access-control library's entity of service access lists per VRF.
//
// Its type object is made while the library loads, so that it stands in Vok::Entity's
// derived-type queue ahead of the types of every library loaded later.
#pragma once

#include <vok/Entity.h>

#define ACL_EXPORT __attribute__((visibility("default")))

namespace Acl {

class ACL_EXPORT ServiceAclTypeVrfMap : public Vok::Entity {
 public:
  explicit ServiceAclTypeVrfMap(Vok::Name name);
  ~ServiceAclTypeVrfMap() override;

  static Vok::VokType* _fwkType();
};

}  // namespace Acl
