// The access-control library's entity of service access lists per VRF.
//
// Its type object is made while the library loads, so that it stands in Vok::Entity's
// derived-type queue ahead of the types of every library loaded later. Its reflective
// interface knows only the framework's own entity attributes: it holds the entity and answers
// to the entity's type.
//
// Its attribute-log state adapter is the least one a parent's log needs: it holds the entity,
// takes its place on the log's demultiplexer with an entity id of its own, and logs no
// attribute of its own (its flow-out writes nothing). The entity finds its adapter on a log by
// a plain list of its adapters, which each adapter leaves when it ends.
#pragma once

#include <vector>

#include <vok/Entity.h>
#include <vok/GenericIf.h>
#include <vok/StreamAdapter.h>

#define ACL_EXPORT __attribute__((visibility("default")))

namespace Acl {

class ACL_EXPORT ServiceAclTypeVrfMap : public Vok::Entity {
 public:
  class GenericIf_;
  class VokNboAttrLogSa;

  explicit ServiceAclTypeVrfMap(Vok::Name name);
  ~ServiceAclTypeVrfMap() override;

  static Vok::VokType* _fwkType();
  Vok::Ptr<Vok::VokType const> fwkType() const override;

  bool vokHasAttrLogInterface() const override { return true; }
  using Vok::Entity::vokNboAttrLogSa;
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> vokNboAttrLogSa(
      Vok::Ptr<Vok::NboAttrLog::Out const> const& out) override;
  // The adapter on the log, its notification bits replaced when it exists; no record.
  Vok::ValidPtr<Vok::Entity::VokNboAttrLogSa> vokNboAttrLogSaIs(
      Vok::PtrInterface::NotifieeConst::Vok_BitSet bits, unsigned flags,
      Vok::Ptr<Vok::NboAttrLog::Out> const& out, Vok::PtrInterface* entry) override;
  // Takes the adapter on the log out of the demultiplexer of the log's reverse input.
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> vokNboAttrLogSaDel(
      Vok::Ptr<Vok::NboAttrLog::Out const> const& out) override;

 private:
  friend class VokNboAttrLogSa;
  std::vector<VokNboAttrLogSa*> adapters_;
};

class ACL_EXPORT ServiceAclTypeVrfMap::VokNboAttrLogSa : public Vok::Entity::VokNboAttrLogSa {
 public:
  VokNboAttrLogSa(Vok::PtrInterface::NotifieeConst::Vok_BitSet bits,
                  Vok::Ptr<ServiceAclTypeVrfMap> const& entity, unsigned flags,
                  Vok::Ptr<Vok::NboAttrLog::Out> const& out, Vok::PtrInterface* entry);
  ~VokNboAttrLogSa() override;

  Vok::Ptr<ServiceAclTypeVrfMap> notifier() const { return entity_; }
  Vok::Entity const* vokNotifierEntity() const override { return entity_.ptr(); }
  Vok::Entity* vokNotifierEntity() override { return entity_.ptr(); }

 private:
  Vok::Ptr<ServiceAclTypeVrfMap> entity_;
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
