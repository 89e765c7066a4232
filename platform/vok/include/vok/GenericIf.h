// Bases of the reflective interfaces: Vok::GenericIf, Vok::GenericIfPtrInterface and
// Vok::GenericIfEntity, with the generic argument list (Vok::GenericIf::List and its interface
// Vok::GenericIf::List_), the operation descriptor and the raising functions of the reflective
// refusals.
//
// The base answers what it knows nothing of by refusing: attributeString, attributeId and
// attributeOp throw Vok::UnknownAttrException (the id in decimal, or the name), so an
// interface passes an id or name it does not handle to the base and the caller sees the
// refusal unchanged.
//
// The generic notifications (onAttribute, with or without the interface of a key) go to the
// interface's activity (vok/Activity.h), which is where generic tools follow it; without one
// they go nowhere.
//
// The entity interface's defaults: attributeString names an id through the interface's entity
// (Vok::Entity::attributeString), and refuses like the base without one; attributeId knows the
// names of the framework's own entity attributes, the same four that
// Vok::Entity::attributeString gives: "fwkKey" 0, "name" 1, "vokNboAttrLogSaForMsgChannel" 2,
// "vokHasAttrLogInterface" 154, and refuses any other name like the base.
//
// Collection iterators: an interface hands out a Vok::GenericIf::AttributeIteratorConst, the
// record {owner, attribute id, state}, from its two start operations, and serves the record
// through the seven operations on a running iterator; only the owner interprets the state.
// The record calls them on its owner: a copy clones the state (attributeIterator_iterClone)
// and the record's end frees it (attributeIterator_iterDel), so every state a start or a clone
// made is freed once. An owner's attributeIterator_iterDel leaves the record holding nothing,
// so a caller that frees a state itself does not free it twice.
// The base iterates nothing: both starts refuse like attributeOp (the id in decimal), and a
// record handed to the base, which it can never have made, stands at the end and holds
// nothing (no key, no object, nonNull false, each handle it returns empty). The const
// attributeIterator_iterObj calls the non-const one, so an interface overrides that alone.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>

#include <vok/Entity.h>
#include <vok/LinkedQueue.h>

namespace Vok {

class VokType;

// The text form of an entity reached through a raw pointer: the string form of its full
// name, "null" for none (vok/TextForm.h reads it back).
VOK_EXPORT String8 valueToStrepOfRawPtr(Entity const* e, std::type_info const& type);

class VOK_EXPORT GenericIf : public PtrInterface::Notifiee {
 public:
  class List;
  class List_;
  class AttributeIteratorConst;

  // The one-word handle of an iteration state; empty when there is none.
  class IteratorState {
   public:
    constexpr IteratorState() = default;
    explicit constexpr IteratorState(void* state) : state_(state) {}
    constexpr void* ptr() const { return state_; }
    explicit constexpr operator bool() const { return state_ != nullptr; }

   private:
    void* state_ = nullptr;
  };

  // One generic attribute operation: which attribute, and what to do with it.
  class AttributeOp {
   public:
    enum OpId : std::int32_t {
      get = 0,
      memberCount = 1,
      modificationStamp = 2,
      containsKey = 3,
      valueEquals = 100,
      set = 128,
      del = 129,
      enq = 130,
      deq = 131,
    };
    constexpr AttributeOp(AttributeId id, OpId kind) : id_(id), kind_(kind) {}
    constexpr AttributeId attributeId() const { return id_; }
    constexpr OpId opId() const { return kind_; }
    // Signed: a negative kind never modifies.
    constexpr bool modifies() const { return kind_ > 127; }

   private:
    AttributeId id_;
    OpId kind_;
  };

  GenericIf() : GenericIf(false) {}
  // Drops the framework-managed reference; the reactor base is destroyed on every path.
  ~GenericIf() override = default;

  virtual String8 strRep() const;

  // Notification active, registered, not read-only unless asked; the flag never changes.
  explicit GenericIf(bool readOnly);

  // The type object of what the interface reflects, uncounted.
  virtual VokType const* type() const = 0;
  // The address of the reflected value when t is its type; otherwise a type refusal.
  virtual void const* voidPtrIs(Ptr<VokType const> const& t) const = 0;
  virtual String8 attributeString(AttributeId id) const;
  virtual AttributeId attributeId(String8 name) const;
  virtual Ptr<GenericIf> attributeOp(AttributeOp const& op, Ptr<GenericIf const> const& index,
                                     Ptr<GenericIf> const& value);
  // Sets or clears the interface's mark for deletion; the requested state changes nothing.
  virtual void vokDoZombieReactors(bool marked);
  // The generic notification of attribute id as a whole.
  void onAttribute(AttributeId id) override;
  // The generic notification of one key of collection id, given the key's interface.
  void onAttribute(AttributeId id, Ptr<GenericIf const>& key);
  virtual Ptr<GenericIf> clone() = 0;
  Ptr<GenericIf const> clone() const;

  // At the first member of collection id.
  virtual AttributeIteratorConst attributeIteratorConst(AttributeId id) const;
  // At the member of key in collection id.
  virtual AttributeIteratorConst attributeIteratorKeyConst(AttributeId id,
                                                           Ptr<GenericIf const> const& key) const;
  // The interface of the current member's object, null at the end.
  virtual Ptr<GenericIf> attributeIterator_iterObj(AttributeIteratorConst const& it);
  virtual Ptr<GenericIf const> attributeIterator_iterObj(AttributeIteratorConst const& it) const;
  // Steps the state in place.
  virtual IteratorState attributeIterator_iterInc(AttributeIteratorConst const& it) const;
  // A read-only interface of the current member's key, null at the end.
  virtual Ptr<GenericIf const> attributeIterator_iterKey(AttributeIteratorConst const& it) const;
  // A new state at the same position, stepped independently.
  virtual IteratorState attributeIterator_iterClone(AttributeIteratorConst const& it) const;
  // Whether the iterator stands on a member.
  virtual bool attributeIterator_nonNull(AttributeIteratorConst const& it) const;
  // Frees the state.
  virtual IteratorState attributeIterator_iterDel(AttributeIteratorConst const& it) const;

  bool readOnly() const { return readOnly_; }

  [[noreturn]] static void throwTypeException(char const* text);
  [[noreturn]] static void throwConstException(char const* text);
  [[noreturn]] static void throwBadIndexAttrException(char const* text);
  [[noreturn]] static void throwUnknownArgException(char const* text);
  [[noreturn]] static void throwUnknownAttrException(char const* text);
  [[noreturn]] static void throwOpNotSupportedException(char const* text, AttributeOp::OpId kind,
                                                        bool flag);

 protected:
  void fwkRefIs(Ptr<PtrInterface> p) { fwkRef_ = std::move(p); }

 private:
  Ptr<PtrInterface> fwkRef_;
  bool readOnly_ = false;
};

// An iterator over a collection attribute, as its owner made it. Every operation goes to the
// owner; a record without one stands at the end.
class VOK_EXPORT GenericIf::AttributeIteratorConst {
 public:
  AttributeIteratorConst() = default;
  // Takes the state, which owner made for its collection id.
  AttributeIteratorConst(Ptr<GenericIf const> owner, AttributeId id, IteratorState state)
      : owner_(std::move(owner)), id_(id), state_(state) {}
  AttributeIteratorConst(AttributeIteratorConst const& other);
  AttributeIteratorConst(AttributeIteratorConst&& other) noexcept
      : owner_(std::move(other.owner_)), id_(other.id_), state_(other.state_) {
    other.state_ = IteratorState();
  }
  AttributeIteratorConst& operator=(AttributeIteratorConst other) noexcept;
  ~AttributeIteratorConst();

  Ptr<GenericIf const> const& owner() const { return owner_; }
  AttributeId attributeId() const { return id_; }
  IteratorState state() const { return state_; }
  // What the owner's attributeIterator_iterDel leaves in the record: an empty handle.
  void stateIs(IteratorState state) const { state_ = state; }

  bool nonNull() const { return owner_ && owner_->attributeIterator_nonNull(*this); }
  void advance() const {
    if (owner_) owner_->attributeIterator_iterInc(*this);
  }
  Ptr<GenericIf const> key() const;
  Ptr<GenericIf const> obj() const;

 private:
  Ptr<GenericIf const> owner_;
  AttributeId id_ = 0;
  mutable IteratorState state_;
};

// The generic argument list: an ordered queue of reflective interfaces, any of them null.
class VOK_EXPORT GenericIf::List {
 public:
  class VOK_EXPORT VokGenericIf : public PtrInterface {
   public:
    explicit VokGenericIf(Ptr<GenericIf> value) : value_(std::move(value)) {}
    // Lets go of the link first, then of the element.
    ~VokGenericIf() override;
    Ptr<GenericIf> const& vokValue() const { return value_; }
    Ptr<VokGenericIf>& vokQueueLink() { return link_; }

   private:
    Ptr<GenericIf> value_;
    Ptr<VokGenericIf> link_;
  };
  using Queue = LinkedQueue<VokGenericIf, GenericIf, Ptr<GenericIf>>;

  // The type object of generic lists: what a List_ answers to.
  static VokType const* _fwkType();

  void elementEnq(Ptr<GenericIf> const& element);
  Queue const& elements() const { return elements_; }
  Queue& elements() { return elements_; }
  std::uint32_t count() const { return elements_.count(); }

 private:
  Queue elements_;
};

// The reflective interface of a generic argument list: holds its own copy of the list (the
// elements are shared) and answers voidPtrIs(List::_fwkType()) with it.
class VOK_EXPORT GenericIf::List_ : public GenericIf {
 public:
  List_(List const& list, bool readOnly);
  ~List_() override;
  // A counted reference to a new interface, notification switched on.
  static Ptr<List_> List_Is(List const& list, bool readOnly);

  VokType const* type() const override;
  // Anything but the list's type: the type refusal "Vok::GenericIf::List_".
  void const* voidPtrIs(Ptr<VokType const> const& t) const override;
  // The elements' texts in brackets, "null" for a null element.
  String8 strRep() const override;
  using GenericIf::clone;
  Ptr<GenericIf> clone() override;

  List const& list() const { return list_; }
  void valIs(List const& list) { list_ = list; }

 private:
  List list_;
};

// The reflective interface of a reference-counted object.
class VOK_EXPORT GenericIfPtrInterface : public GenericIf {
 public:
  using GenericIf::GenericIf;
  ~GenericIfPtrInterface() override;
};

class VOK_EXPORT GenericIfEntity : public GenericIfPtrInterface {
 public:
  using GenericIfPtrInterface::GenericIfPtrInterface;
  ~GenericIfEntity() override;
  virtual Entity const* obj() const = 0;
  String8 attributeString(AttributeId id) const override;
  AttributeId attributeId(String8 name) const override;
  // The text form of the interface's entity.
  String8 strRep() const override { return valueToStrepOfRawPtr(obj(), typeid(Entity)); }
};

}  // namespace Vok
