// The access-control library's entity of service access lists per VRF.
//
// Its type object is made while the library loads, so that it stands in Vok::Entity's
// derived-type queue ahead of the types of every library loaded later. Its reflective
// interface knows only the framework's own entity attributes: it holds the entity and answers
// to the entity's type.
#pragma once

#include <vok/Entity.h>
#include <vok/GenericIf.h>

#define ACL_EXPORT __attribute__((visibility("default")))

namespace Acl {

class ACL_EXPORT ServiceAclTypeVrfMap : public Vok::Entity {
 public:
  class GenericIf_;

  explicit ServiceAclTypeVrfMap(Vok::Name name);
  ~ServiceAclTypeVrfMap() override;

  static Vok::VokType* _fwkType();
  Vok::Ptr<Vok::VokType const> fwkType() const override;
};

class ACL_EXPORT ServiceAclTypeVrfMap::GenericIf_ : public Vok::GenericIfEntity {
 public:
  GenericIf_(Vok::Ptr<ServiceAclTypeVrfMap> entity, bool readOnly);
  ~GenericIf_() override;

  Vok::VokType const* type() const override;
  void const* voidPtrIs(Vok::Ptr<Vok::VokType const> const& t) const override;
  using GenericIf::clone;
  Vok::Ptr<Vok::GenericIf> clone() override;
  ServiceAclTypeVrfMap const* obj() const override { return entity_.ptr(); }

 private:
  Vok::Ptr<ServiceAclTypeVrfMap> entity_;
};

}  // namespace Acl
