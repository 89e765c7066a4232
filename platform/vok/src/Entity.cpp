// The entity base.
#include <vok/Entity.h>

#include <vok/Dir.h>
#include <vok/StreamAdapter.h>

#include "EntityAttributes.h"
#include "LiveEntities.h"

namespace Vok {

// Registers every entity built here with the live-entity index and derives its path by recursing
// through its parents. Ids without a framework name are shown as numbers. The attribute-log
// methods answer for entities that have no such log: look-ups and deletion give null, creation
// throws. Dir keeps its entries in a map keyed by name.
Entity::Entity(Name name) : name_(std::move(name)) { liveEntities::entityIs(this); }

void Entity::liveIndexDel() const { liveEntities::entityDel(this); }
void Entity::parentIs(Ptr<Entity> const& p) { parent_ = p.ptr(); }
AttributeId Entity::parentAttrId() const { return parentAttrId_; }
void Entity::parentAttrIdIs(AttributeId id) { parentAttrId_ = id; }

EntityUriPath Entity::uriPath() const { return EntityUriPath(fullName()); }

String8 Entity::fullName() const {
  // The recursion ends at an entity without a parent. An entity b under a parentless a gives
  // "/a/b".
  String8 mine = "/" + name();
  return parent_ ? parent_->fullName() + mine : mine;
}

String8 Entity::attributeString(AttributeId id) const {
  // Id 1 gives "name"; id 3 is not in the table and gives "3".
  if (auto a = entityAttributes::withId(id)) return String8(a->name);
  return format("%d", id);
}
void Entity::vokNotifieeAdapterIs(Ptr<Entity const> const&) {}

Ptr<Entity::VokNboAttrLogSa const> Entity::vokNboAttrLogSa(
    Ptr<NboAttrLog::Out const> const& out) const {
  // The cast selects the non-const overload. Without it this method would call itself without end.
  return const_cast<Entity*>(this)->vokNboAttrLogSa(out);
}
Ptr<Entity::VokNboAttrLogSa> Entity::vokNboAttrLogSa(Ptr<NboAttrLog::Out const> const&) {
  return nullptr;
}
Ptr<Entity::VokNboAttrLogSa> Entity::vokNboAttrLogSaForMsgChannel(
    Ptr<VokNboAttrLogSa> const&) const {
  return nullptr;
}
ValidPtr<Entity::VokNboAttrLogSa> Entity::vokNboAttrLogSaIs(PtrInterface::NotifieeConst::Vok_BitSet,
                                                            unsigned, Ptr<NboAttrLog::Out> const&,
                                                            PtrInterface*) {
  throwRangeException("no attribute-log interface");
}
Ptr<Entity::VokNboAttrLogSa> Entity::vokNboAttrLogSaDel(Ptr<NboAttrLog::Out const> const&) {
  return nullptr;
}

// The attached list is doubly linked through the reactors, newest first.
void Entity::attachedReactorIs(PtrInterface::NotifieeConst* r) const {
  // The old head goes into r before attached_ is overwritten, or the rest of the list would be
  // lost. The reactor must not be in the list already, since its old neighbours are not relinked.
  r->attachedPrev_ = nullptr;
  r->attachedNext_ = attached_;
  if (attached_) attached_->attachedPrev_ = r;
  attached_ = r;
}

Dir::Dir(Name name) : Entity(std::move(name)) {}
Dir::~Dir() = default;
Dir::Entry::~Entry() = default;

Ptr<Dir::Entry> Dir::entry(Name const& name) const {
  auto it = entries_.find(std::string(name.view()));
  return it == entries_.end() ? nullptr : it->second;
}

Ptr<Dir::Entry> Dir::entryIs(Name const& name, Ptr<Entity> const& entity) {
  // A name already present gets a new Entry in place of its old one; whoever still holds the old
  // Ptr keeps the old Entry.
  Ptr<Entry>& e = entries_[std::string(name.view())];
  e = makeCounted<Entry>(entity);
  return e;
}

// Erasing a name that has no entry does nothing.
void Dir::entryDel(Name const& name) { entries_.erase(std::string(name.view())); }

Entity::NotifieeConst::~NotifieeConst() = default;

}  // namespace Vok
