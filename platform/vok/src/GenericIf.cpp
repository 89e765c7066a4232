// Reflective interface bases.
#include <vok/GenericIf.h>

#include <utility>

#include <vok/Builtin.h>
#include <vok/TextForm.h>
#include <vok/VokType.h>

#include "EntityAttributes.h"

namespace Vok {

// Gives the reflective interfaces their base answers: attribute look-ups and operations throw an
// unknown-attribute exception, while the iterator hooks return null, false or an empty state.
// Interfaces over an entity first ask that entity for an attribute's name, or the framework table
// for its id. An AttributeIteratorConst holds an owner, an attribute id and a state, and goes back
// to the owner to copy, read or release that state. List collects interface values, and List_
// presents such a list as an interface of its own.
String8 GenericIf::strRep() const { return String8(); }

GenericIfPtrInterface::~GenericIfPtrInterface() = default;
GenericIfEntity::~GenericIfEntity() = default;

String8 GenericIfEntity::attributeString(AttributeId id) const {
  // With an entity, an id unknown to Vok::Entity comes back as its number; without one, the base
  // throws.
  if (Entity const* e = obj()) return e->attributeString(id);
  return GenericIf::attributeString(id);
}

AttributeId GenericIfEntity::attributeId(String8 name) const {
  // The framework names are found without asking obj(), so "name" gives 1 even when there is no
  // entity.
  if (auto a = entityAttributes::named(name.view())) return a->id;
  return GenericIf::attributeId(name);
}

VokType* PtrInterface::_fwkType() {
  static VokType* type =
      platformType(new VokType(Name("PtrInterface")), "Vok::PtrInterface", 0, sizeof(PtrInterface));
  return type;
}

String8 valueToStrepOfRawPtr(Entity const* e, std::type_info const&) {
  // The text form of an entity pointer is the entity's full path, not an address.
  return e ? valueToStrep(e->fullName()) : String8("null");
}

GenericIf::GenericIf(bool readOnly) : readOnly_(readOnly) { registeredFlagIs(true); }

String8 GenericIf::attributeString(AttributeId id) const {
  throw UnknownAttrException(format("%d", id));
}
AttributeId GenericIf::attributeId(String8 name) const { throw UnknownAttrException(name); }
Ptr<GenericIf> GenericIf::attributeOp(AttributeOp const& op, Ptr<GenericIf const> const&,
                                      Ptr<GenericIf> const&) {
  throw UnknownAttrException(format("%d", op.attributeId()));
}

void GenericIf::vokDoZombieReactors(bool marked) {
  // Only a change of the mark is passed on, so repeating a call has no effect.
  if (marked == vokMarkedForDeletion()) return;
  vokMarkedForDeletionIs(marked);
}

void GenericIf::onAttribute(AttributeId id) {
  // Without an activity the notice is dropped. The null key tells that no index came with the
  // attribute; the overload below passes one.
  if (ActivitySm* sm = activityPtr()) sm->onAttribute(*this, id, nullptr);
}

void GenericIf::onAttribute(AttributeId id, Ptr<GenericIf const>& key) {
  if (ActivitySm* sm = activityPtr()) sm->onAttribute(*this, id, key.ptr());
}

// The cast selects the non-const clone; without it this would call itself without end.
Ptr<GenericIf const> GenericIf::clone() const { return const_cast<GenericIf*>(this)->clone(); }

GenericIf::AttributeIteratorConst GenericIf::attributeIteratorConst(AttributeId id) const {
  throw UnknownAttrException(format("%d", id));
}
GenericIf::AttributeIteratorConst GenericIf::attributeIteratorKeyConst(
    AttributeId id, Ptr<GenericIf const> const&) const {
  throw UnknownAttrException(format("%d", id));
}
Ptr<GenericIf> GenericIf::attributeIterator_iterObj(AttributeIteratorConst const&) {
  return nullptr;
}
Ptr<GenericIf const> GenericIf::attributeIterator_iterObj(AttributeIteratorConst const& it) const {
  return const_cast<GenericIf*>(this)->attributeIterator_iterObj(it);
}
GenericIf::IteratorState GenericIf::attributeIterator_iterInc(AttributeIteratorConst const&) const {
  return IteratorState();
}
Ptr<GenericIf const> GenericIf::attributeIterator_iterKey(AttributeIteratorConst const&) const {
  return nullptr;
}
GenericIf::IteratorState GenericIf::attributeIterator_iterClone(
    AttributeIteratorConst const&) const {
  return IteratorState();
}
bool GenericIf::attributeIterator_nonNull(AttributeIteratorConst const&) const { return false; }
GenericIf::IteratorState GenericIf::attributeIterator_iterDel(AttributeIteratorConst const&) const {
  return IteratorState();
}

GenericIf::AttributeIteratorConst::AttributeIteratorConst(AttributeIteratorConst const& other)
    : owner_(other.owner_), id_(other.id_) {
  // The state is the owner's to manage, so the copy asks for one of its own. If it were shared,
  // both destructors would hand the same state to attributeIterator_iterDel.
  if (owner_ && other.state_) state_ = owner_->attributeIterator_iterClone(other);
}

// The parameter is taken by value, so the copy is complete before anything here changes. After the
// swap other carries the old owner and state, and its destructor releases them. Assigning an
// iterator to itself works the same way.
GenericIf::AttributeIteratorConst& GenericIf::AttributeIteratorConst::operator=(
    AttributeIteratorConst other) noexcept {
  std::swap(owner_, other.owner_);
  std::swap(id_, other.id_);
  std::swap(state_, other.state_);
  return *this;
}

GenericIf::AttributeIteratorConst::~AttributeIteratorConst() {
  // The owner and id are still in place during this call, so the owner can tell which attribute's
  // state it is to release. An iterator without a state has nothing to give back.
  if (owner_ && state_) state_ = owner_->attributeIterator_iterDel(*this);
}

Ptr<GenericIf const> GenericIf::AttributeIteratorConst::key() const {
  // An iterator without an owner has a null key, and obj below answers likewise.
  return owner_ ? owner_->attributeIterator_iterKey(*this) : nullptr;
}
Ptr<GenericIf const> GenericIf::AttributeIteratorConst::obj() const {
  return owner_ ? owner_->attributeIterator_iterObj(*this) : nullptr;
}

void GenericIf::throwTypeException(char const* text) { throw TypeException(text); }
void GenericIf::throwConstException(char const* text) { throw ConstException(text); }
void GenericIf::throwBadIndexAttrException(char const* text) { throw BadIndexAttrException(text); }
void GenericIf::throwUnknownArgException(char const* text) { throw UnknownArgException(text); }
void GenericIf::throwUnknownAttrException(char const* text) { throw UnknownAttrException(text); }
void GenericIf::throwOpNotSupportedException(char const* text, AttributeOp::OpId kind, bool flag) {
  throw OpNotSupportedException(text, kind, flag);
}

GenericIf::List::VokGenericIf::~VokGenericIf() = default;

VokType const* GenericIf::List::_fwkType() {
  // Created on first use and never released, like every type object.
  static VokType const* const type = new VokType(Name("Vok::GenericIf::List"));
  return type;
}

void GenericIf::List::elementEnq(Ptr<GenericIf> const& element) {
  // Each call makes a new node around the element, so the same element can be enqueued more than
  // once.
  elements_.append(adoptCreated(new VokGenericIf(element)).ptr());
}

GenericIf::List_::List_(List const& list, bool readOnly) : GenericIf(readOnly), list_(list) {}
GenericIf::List_::~List_() = default;

Ptr<GenericIf::List_> GenericIf::List_::List_Is(List const& list, bool readOnly) {
  Ptr<List_> r = adoptCreated(new List_(list, readOnly));
  // Set once the object is held by a Ptr. Clones are made through this function too and so get the
  // same setting.
  r->hasNotificationActiveIs(true);
  return r;
}

VokType const* GenericIf::List_::type() const { return List::_fwkType(); }

void const* GenericIf::List_::voidPtrIs(Ptr<VokType const> const& t) const {
  // Comparing addresses is enough, since _fwkType returns the same object on each call. The check
  // must come first: the pointer returned carries no type, and the caller has to treat it as a
  // List.
  if (t.ptr() != List::_fwkType()) throwTypeException("Vok::GenericIf::List_");
  return &list_;
}

String8 GenericIf::List_::strRep() const {
  String8 r("[");
  // Keeps the separator out before the first element: x, a null element and y give "[x, null, y]",
  // and an empty list gives "[]".
  bool first = true;
  for (List::Queue::IteratorConst it(&list_.elements()); !it.atEnd(); ++it) {
    if (!first) r = r + ", ";
    first = false;
    GenericIf const* e = it->vokValue().ptr();
    r = r + (e ? e->strRep() : String8("null"));
  }
  return r + "]";
}

// The read-only flag goes along, so a clone of a read-only list is read-only as well.
Ptr<GenericIf> GenericIf::List_::clone() { return List_Is(list_, readOnly()); }

}  // namespace Vok
