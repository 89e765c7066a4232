// What an entity type with an attribute-log state adapter declares: the adapter class
// X::VokNboAttrLogSa (defined by attrlog/, with its FlowOut and reactor adapter) and the six
// hooks through which the framework finds, mounts and unmounts it on a log.
#pragma once

#include <vok/Entity.h>

// In a public section of an entity class, after its DOVRIN_ENTITY_TYPE; leaves it public.
#define DOVRIN_ENTITY_ATTRLOG_DECLARATIONS                                           \
  class VokNboAttrLogSa;                                                             \
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa const> vokNboAttrLogSa(                      \
      Vok::Ptr<Vok::NboAttrLog::Out const> const& out) const override;               \
  bool vokHasAttrLogInterface() const override;                                      \
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> vokNboAttrLogSa(                            \
      Vok::Ptr<Vok::NboAttrLog::Out const> const& out) override;                     \
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> vokNboAttrLogSaForMsgChannel(               \
      Vok::Ptr<Vok::Entity::VokNboAttrLogSa> const& given) const override;           \
  Vok::ValidPtr<Vok::Entity::VokNboAttrLogSa> vokNboAttrLogSaIs(                     \
      Vok::PtrInterface::NotifieeConst::Vok_BitSet bits, unsigned flags,             \
      Vok::Ptr<Vok::NboAttrLog::Out> const& out, Vok::PtrInterface* entry) override; \
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> vokNboAttrLogSaDel(                         \
      Vok::Ptr<Vok::NboAttrLog::Out const> const& out) override
