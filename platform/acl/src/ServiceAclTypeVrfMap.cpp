#include <acl/ServiceAclTypeVrfMap.h>

#include <vok/Builtin.h>

namespace Acl {

ServiceAclTypeVrfMap::ServiceAclTypeVrfMap(Vok::Name name) : Vok::Entity(std::move(name)) {}
ServiceAclTypeVrfMap::~ServiceAclTypeVrfMap() = default;

Vok::Ptr<Vok::VokType const> ServiceAclTypeVrfMap::fwkType() const {
  return ServiceAclTypeVrfMap::_fwkType();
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
  if (p != ServiceAclTypeVrfMap::_fwkType() && p != Vok::Entity::_fwkType() &&
      p != Vok::PtrInterface::_fwkType()) {
    throwTypeException("ServiceAclTypeVrfMap");
  }
  return entity_.ptr();
}

Vok::Ptr<Vok::GenericIf> ServiceAclTypeVrfMap::GenericIf_::clone() {
  return ServiceAclTypeVrfMap::_fwkType()->genericIf_(entity_.ptr(), readOnly());
}

}  // namespace Acl
