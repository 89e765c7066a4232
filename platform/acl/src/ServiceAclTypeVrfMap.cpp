/*
 * Gives an entity its reflective type object and its attribute-log adapters. The adapter list is
 * the state they share: an adapter enters it when built and leaves it when destroyed, and lookup,
 * creation and removal all search it by log. The list holds plain pointers while each adapter
 * holds the entity through a Ptr, so the list keeps no adapter alive. The type object is built
 * once, and cloning an interface goes back through it.
 */
#include <acl/ServiceAclTypeVrfMap.h>

#include <algorithm>

#include <vok/Builtin.h>
#include <vok/NboAttrLogDemuxer.h>

namespace Acl {

ServiceAclTypeVrfMap::ServiceAclTypeVrfMap(Vok::Name name) : Vok::Entity(std::move(name)) {}
ServiceAclTypeVrfMap::~ServiceAclTypeVrfMap() = default;

Vok::Ptr<Vok::VokType const> ServiceAclTypeVrfMap::fwkType() const {
  return ServiceAclTypeVrfMap::_fwkType();
}

Vok::Ptr<Vok::Entity::VokNboAttrLogSa> ServiceAclTypeVrfMap::vokNboAttrLogSa(
    Vok::Ptr<Vok::NboAttrLog::Out const> const& out) {
  for (VokNboAttrLogSa* sa : adapters_) {
    // Logs are matched by object identity, so two distinct logs never share an adapter.
    if (sa->nboAttrLogOut().ptr() == out.ptr()) return Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(sa);
  }
  return nullptr;
}

Vok::ValidPtr<Vok::Entity::VokNboAttrLogSa> ServiceAclTypeVrfMap::vokNboAttrLogSaIs(
    Vok::PtrInterface::NotifieeConst::Vok_BitSet bits, unsigned flags,
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, Vok::PtrInterface* entry) {
  if (!out) Vok::throwRangeException("null ValidPtr");
  // An adapter already on this log is reused: only its notification bits change, and the flags and
  // entry passed in are ignored.
  if (Vok::Ptr<Vok::Entity::VokNboAttrLogSa> found =
          vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(out.ptr()))) {
    found->flags().notificationFlagsIs(bits);
    return found;
  }
  Vok::Ptr<VokNboAttrLogSa> made = Vok::adoptCreated(
      new VokNboAttrLogSa(bits, Vok::Ptr<ServiceAclTypeVrfMap>(this), flags, out, entry));
  // Notification is switched on only after the constructor has finished and a Ptr holds the
  // adapter.
  made->hasNotificationActiveIs(true);
  return Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(made);
}

Vok::Ptr<Vok::Entity::VokNboAttrLogSa> ServiceAclTypeVrfMap::vokNboAttrLogSaDel(
    Vok::Ptr<Vok::NboAttrLog::Out const> const& out) {
  if (!out) return nullptr;
  Vok::Ptr<Vok::NboAttrLog::Demuxer> d =
      Vok::demuxFor(Vok::Ptr<Vok::NboAttrLog::In const>(out->reverseLog()));
  if (!d) return nullptr;
  // The adapter is looked up before the demultiplexer drops it, because its entity id is the key
  // for the removal and the local Ptr is what the caller gets back.
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> sa = vokNboAttrLogSa(out);
  if (!sa) return nullptr;
  d->reactorDel(sa->entityId());
  return sa;
}

ServiceAclTypeVrfMap::VokNboAttrLogSa::VokNboAttrLogSa(
    Vok::PtrInterface::NotifieeConst::Vok_BitSet bits, Vok::Ptr<ServiceAclTypeVrfMap> const& entity,
    unsigned flags, Vok::Ptr<Vok::NboAttrLog::Out> const& out, Vok::PtrInterface* entry)
    : Vok::Entity::VokNboAttrLogSa(bits, flags, out, entry), entity_(entity) {
  if (entity_) entity_->adapters_.push_back(this);
}

ServiceAclTypeVrfMap::VokNboAttrLogSa::~VokNboAttrLogSa() {
  if (!entity_) return;
  auto& list = entity_->adapters_;
  // Closes the gap and keeps the order of the rest: with A, B, C listed, ending B leaves A, C.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

namespace {

// The descriptor hands out the entity's interface; an object of another type gets one on no
// entity.
class Type final : public Vok::VokType {
 public:
  Type() : VokType(Vok::Name("ServiceAclTypeVrfMap"), nullptr, Vok::Entity::_fwkType()) {}
  using VokType::genericIf;
  Vok::Ptr<Vok::GenericIf> genericIf_(Vok::PtrInterface* object, bool readOnly) const override {
    Vok::Ptr<Vok::GenericIf> r = Vok::adoptCreated(new ServiceAclTypeVrfMap::GenericIf_(
        Vok::Ptr<ServiceAclTypeVrfMap>(dynamic_cast<ServiceAclTypeVrfMap*>(object)), readOnly));
    r->hasNotificationActiveIs(true);
    return r;
  }
};

Vok::VokType* makeType() {
  Vok::VokType* entity = Vok::Entity::_fwkType();
  Vok::VokType* type =
      Vok::platformType(new Type(), "Acl::ServiceAclTypeVrfMap",
                        Vok::VokType::isEntityBit | Vok::VokType::hasGenericIfSupportBit,
                        sizeof(ServiceAclTypeVrfMap));
  entity->platformDerivedTypeIs(type);
  return type;
}
// Initialising this otherwise unread constant runs makeType at load; without it the type would be
// queued only at the first call of _fwkType.
[[maybe_unused]] Vok::VokType* const loadedType = ServiceAclTypeVrfMap::_fwkType();

}  // namespace

Vok::VokType* ServiceAclTypeVrfMap::_fwkType() {
  static Vok::VokType* type = makeType();
  return type;
}

ServiceAclTypeVrfMap::GenericIf_::GenericIf_(Vok::Ptr<ServiceAclTypeVrfMap> entity, bool readOnly)
    : GenericIfEntity(readOnly), entity_(std::move(entity)) {}
ServiceAclTypeVrfMap::GenericIf_::~GenericIf_() = default;

Vok::VokType const* ServiceAclTypeVrfMap::GenericIf_::type() const {
  return ServiceAclTypeVrfMap::_fwkType();
}

void const* ServiceAclTypeVrfMap::GenericIf_::voidPtrIs(
    Vok::Ptr<Vok::VokType const> const& t) const {
  Vok::VokType const* const p = t.ptr();
  // Types are compared by descriptor address, so a null t is refused as well.
  if (p != ServiceAclTypeVrfMap::_fwkType() && p != Vok::Entity::_fwkType() &&
      p != Vok::PtrInterface::_fwkType()) {
    throwTypeException("ServiceAclTypeVrfMap");
  }
  return entity_.ptr();
}

Vok::Ptr<Vok::GenericIf> ServiceAclTypeVrfMap::GenericIf_::clone() {
  // Going through the type object, not the constructor, gives the copy active notification too; it
  // shares the entity and keeps the read-only setting.
  return ServiceAclTypeVrfMap::_fwkType()->genericIf_(entity_.ptr(), readOnly());
}

}  // namespace Acl
