// The entity base.
#include <vok/Entity.h>

#include <vok/Dir.h>

#include "LiveEntities.h"

namespace Vok {

Entity::Entity(Name name) : name_(std::move(name)) { liveEntities::entityIs(this); }

Entity::~Entity() {
  liveEntities::entityDel(this);
  detachAllReactors();
  name_ = Name();
}

Name Entity::name() const { return name_; }
Ptr<Entity const> Entity::parent() const { return Ptr<Entity const>(parent_); }
Ptr<Entity> Entity::parent() { return Ptr<Entity>(parent_); }
void Entity::parentIs(Ptr<Entity> const& p) { parent_ = p.ptr(); }
AttributeId Entity::parentAttrId() const { return parentAttrId_; }
void Entity::parentAttrIdIs(AttributeId id) { parentAttrId_ = id; }

EntityUriPath Entity::uriPath() const { return EntityUriPath(fullName()); }

String8 Entity::fullName() const {
  String8 mine = "/" + name();
  return parent_ ? parent_->fullName() + mine : mine;
}

String8 Entity::attributeString(AttributeId id) const { return format("%d", id); }
void Entity::vokNotifieeAdapterIs(Ptr<Entity const> const&) {}
void Entity::handleParent(Ptr<Entity> const&) {}

// The attached list is doubly linked through the reactors, newest first.
void Entity::attachedReactorIs(PtrInterface::NotifieeConst* r) const {
  r->attachedPrev_ = nullptr;
  r->attachedNext_ = attached_;
  if (attached_) attached_->attachedPrev_ = r;
  attached_ = r;
}

void Entity::attachedReactorDel(PtrInterface::NotifieeConst* r) const {
  if (r->attachedPrev_) {
    r->attachedPrev_->attachedNext_ = r->attachedNext_;
  } else if (attached_ == r) {
    attached_ = r->attachedNext_;
  }
  if (r->attachedNext_) r->attachedNext_->attachedPrev_ = r->attachedPrev_;
  r->attachedPrev_ = r->attachedNext_ = nullptr;
}

// Only weak reactors can still be attached here (a strong one keeps the entity alive), so
// nulling the field needs no count step.
void Entity::detachAllReactors() const {
  while (PtrInterface::NotifieeConst* r = attached_) {
    attachedReactorDel(r);
    r->notifier_ = nullptr;
  }
}

Dir::Dir(Name name) : Entity(std::move(name)) {}
Dir::~Dir() = default;

Entity::NotifieeConst::~NotifieeConst() = default;
void Entity::NotifieeConst::onParent() {}
void Entity::NotifieeConst::onVersion() {}

}  // namespace Vok
