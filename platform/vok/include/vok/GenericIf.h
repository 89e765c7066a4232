// Bases of the reflective interfaces: Vok::GenericIf and Vok::GenericIfEntity.
#pragma once

#include <typeinfo>

#include <vok/Entity.h>

namespace Vok {

// The text form of an entity reached through a raw pointer: its full name, "<null>" for none.
VOK_EXPORT String8 valueToStrepOfRawPtr(Entity const* e, std::type_info const& type);

class VOK_EXPORT GenericIf : public PtrInterface::Notifiee {
 public:
  GenericIf() = default;
  // Drops the framework-managed reference (the member does); the reactor base is destroyed on
  // every path.
  ~GenericIf() override = default;

  virtual String8 strRep() const;

 protected:
  void fwkRefIs(Ptr<PtrInterface> p) { fwkRef_ = std::move(p); }

 private:
  Ptr<PtrInterface> fwkRef_;
};

class VOK_EXPORT GenericIfEntity : public GenericIf {
 public:
  ~GenericIfEntity() override;
  virtual Entity const* obj() const = 0;
  // The text form of the interface's entity.
  String8 strRep() const override { return valueToStrepOfRawPtr(obj(), typeid(Entity)); }
};

}  // namespace Vok
