// Type descriptors and attribute descriptors: Vok::VokType with its type-flag word, its queues
// and its attribute scope; Vok::VokAttr (attributes, and the scopes that hold them by name) with
// the descriptors nested in them (Vok::VokConstraint); Vok::VokTypeAttr, a descriptor's scope.
//
// Descriptors live for the whole process, so an attribute points at its owner, value and key
// types without counting. Every operation the library calls tells the stand-in's type-call
// listener first (vok/TypeCallListener.h); a listener that throws stops the call before it
// changes anything.
//
// Choices of the stand-in, where the device's runtime is not known:
// - The operations a descriptor class may override (newEntity, childAttrLogIs, genericIf,
//   genericIf_) refuse in the base with a Vok::Exception "<short name>: <operation> not
//   supported"; the descriptors of this runtime's own types override none of them yet.
// - When a type becomes an enumeration, typeFlagsDoEmbeddedWriteConstraints() embeds the
//   attribute "value" (id 1, of the enumeration's own type) in its scope, which the
//   registration then hands to valAttrIs; it goes again when the flag is cleared.
// - attrDel removes from the scope only: the attribute queue is its enqueuer's business.
// - typeNodeIs binds a full name to one descriptor for good; naming a second descriptor with
//   it, or a named descriptor with another name, is refused.
#pragma once

#include <cstdint>
#include <vector>

#include <vok/Entity.h>
#include <vok/HashMap.h>
#include <vok/LinkQueue.h>
#include <vok/String.h>
#include <vok/TypeCallListener.h>

namespace Vok {

class Dir;
class GenericIf;
namespace NboAttrLog {
class In;
class Out;
}  // namespace NboAttrLog

// A descriptor nested in an attribute descriptor under its name.
class VOK_EXPORT VokConstraint : public Entity {
 public:
  explicit VokConstraint(Name name);
  ~VokConstraint() override;
  HashLink<VokConstraint>& vokHashLink() { return next_; }

 private:
  HashLink<VokConstraint> next_;
};

class VOK_EXPORT VokAttr : public VokConstraint {
 public:
  using ConstraintMap = HashMap<VokConstraint, Name, VokConstraint>;
  // Two flag words, low word first.
  struct AttrFlags {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    bool operator==(AttrFlags const&) const = default;
  };
  using VokAttrIntrospectionFlags = unsigned int;

  // A scope or a nested descriptor: no owner, no types.
  explicit VokAttr(Name name);
  VokAttr(Name name, VokType* owner, VokType* valueType, VokType* keyType, AttrFlags const& flags,
          VokAttrIntrospectionFlags introspectionFlags, AttributeId id);
  ~VokAttr() override;

  VokType* owner() const { return owner_; }
  VokType* valueType() const { return valueType_; }
  VokType* keyType() const { return keyType_; }
  AttrFlags const& flags() const { return flags_; }
  VokAttrIntrospectionFlags introspectionFlags() const { return introspectionFlags_; }
  // Read like any attribute of a framework entity: one read counted.
  AttributeId id() const {
    readCountInc();
    return id_;
  }
  VokAttr* keyAttr() const { return keyAttr_.ptr(); }
  VokAttr* peerAttr() const { return peerAttr_.ptr(); }
  unsigned collectionFlags() const { return collectionFlags_; }
  int keyPosition() const { return keyPosition_; }
  Name keyName() const { return keyName_; }
  Name childArgType() const { return childArgType_; }
  Name childArgName() const { return childArgName_; }

  // The attribute nested here under name, or null (also when the descriptor of that name is
  // not an attribute). Each lookup counts two reads.
  Ptr<VokAttr const> attr(Name name) const {
    typeCallNotify([&] { return scopeCall(TypeCall::Op::attr, name); });
    return attrNamed(name);
  }
  Ptr<VokAttr> attr(Name name) {
    typeCallNotify([&] { return scopeCall(TypeCall::Op::attr, name); });
    return attrNamed(name);
  }
  // Takes the attribute of that name out of the scope; null when there is none.
  Ptr<VokAttr> attrDel(Name name);
  // Creates the attribute of that name in the scope, for the scope's owner, in place of one of
  // the same name. The element type is required; the key and peer attributes may be null.
  Ptr<VokAttr> attrIs(Name name, Ptr<VokType> const& elementType, VokAttr* keyAttr,
                      VokAttr* peerAttr, AttrFlags const& flags, AttributeId id);

  // Nests c under its name; a descriptor of the same name is replaced.
  void constraintIs(Ptr<VokConstraint> const& c) {
    Name key = c->name();
    constraints_.newMemberG(c.ptr(), &key);
  }
  void constraintDel(Name const& name);
  ConstraintMap const& constraints() const { return constraints_; }

  // The attribute that owner declares for this inherited one: a copy with owner as its owner,
  // entered in owner's scope (not in its queue). Owner is required.
  virtual Ptr<VokAttr> inheritedAttrFor(Ptr<VokType> const& owner);
  // The collection's key type (a child collection's Vok::Name, a value collection's key).
  virtual void keyTypeIs(VokType* type);
  virtual void collectionFlagsIs(unsigned flags);
  virtual void keyPositionIs(int position);
  // The name of the attribute that keys the collection's members.
  virtual void keyNameIs(Name name);
  // The constructor argument by which a child is made: its type name and its name.
  virtual void childArgTypeIs(Name typeName);
  virtual void childArgNameIs(Name name);

 protected:
  TypeCall scopeCall(TypeCall::Op op, Name const& name) const {
    TypeCall c{op, owner_, this};
    c.name = name;
    return c;
  }

 private:
  VokAttr* attrNamed(Name const& name) const {
    readCountInc();
    Name held(name);
    readCountInc();
    return dynamic_cast<VokAttr*>(constraints_[held]);
  }

  ConstraintMap constraints_;
  VokType* owner_ = nullptr;
  VokType* valueType_ = nullptr;
  VokType* keyType_ = nullptr;
  AttrFlags flags_;
  VokAttrIntrospectionFlags introspectionFlags_ = 0;
  AttributeId id_ = 0;
  Ptr<VokAttr> keyAttr_;
  Ptr<VokAttr> peerAttr_;
  unsigned collectionFlags_ = 0;
  int keyPosition_ = 0;
  Name keyName_;
  Name childArgType_;
  Name childArgName_;
};

// The scope of a descriptor: holds the type's attributes by name; its owner is the type.
class VOK_EXPORT VokTypeAttr : public VokAttr {
 public:
  explicit VokTypeAttr(VokType* owner, Name name);
  ~VokTypeAttr() override;
};

// A member of one of a descriptor's queues: a counted value under an unsigned index.
template <class Self, class T>
class VokQueueMember : public PtrInterface {
 public:
  explicit VokQueueMember(T* value) : value_(value) {}
  T* ptr() const { return value_.ptr(); }
  unsigned fwkQkey() const { return index_; }

  unsigned vokIndex() const { return index_; }
  void vok_indexIs(unsigned i) { index_ = i; }
  Ptr<Self>& vokQueueLink() { return link_; }

 private:
  Ptr<T> value_;
  unsigned index_ = 0;
  Ptr<Self> link_;
};

class VOK_EXPORT VokType : public Entity {
 public:
  using VokTypeFlags = std::uint64_t;
  static constexpr VokTypeFlags isValueBit = VokTypeFlags{1} << 0;
  static constexpr VokTypeFlags isEnumTypeBit = VokTypeFlags{1} << 4;
  static constexpr VokTypeFlags isEntityBit = VokTypeFlags{1} << 59;
  static constexpr VokTypeFlags hasGenericIfSupportBit = VokTypeFlags{1} << 61;

  class VokAttributeQ;
  class VokDerivedTypeQ;
  using AttributeQueue = LinkQueue<VokAttributeQ, unsigned int, VokAttr>;
  using DerivedTypeQueue = LinkQueue<VokDerivedTypeQ, unsigned int, VokType>;

  // name is the type's short name; scope and base may be null.
  explicit VokType(Name name, VokType* scope = nullptr, VokType* base = nullptr,
                   VokTypeFlags const& flags = 0);
  ~VokType() override;

  // The framework's inline reads: each counts one read of the descriptor.
  VokType* base() const {
    readCountInc();
    return base_;
  }
  VokType* scope() const {
    readCountInc();
    return scope_;
  }
  VokTypeAttr* attrScope() {
    readCountInc();
    return attrScope_.ptr();
  }
  VokTypeAttr const* attrScope() const {
    readCountInc();
    return attrScope_.ptr();
  }

  VokTypeFlags typeFlags() const { return typeFlags_; }
  unsigned size() const { return size_; }
  VokAttr* valAttr() const { return valAttr_.ptr(); }
  AttributeQueue const& attributeQ() const { return attributeQ_; }
  DerivedTypeQueue const& derivedTypeQ() const { return derivedTypeQ_; }
  std::vector<Name> const& constructorArgNames() const { return constructorArgNames_; }
  std::vector<Name> const& constructorArgTypes() const { return constructorArgTypes_; }
  // The full name given by typeNodeIs; empty before.
  Name typeNodeName() const { return typeNodeName_; }

  // Each setter calls typeFlagsDoEmbeddedWriteConstraints() once when its bit changes.
  void isValueIs(bool on) { typeFlagSet(TypeCall::Op::isValueIs, isValueBit, on); }
  void isEnumTypeIs(bool on) { typeFlagSet(TypeCall::Op::isEnumTypeIs, isEnumTypeBit, on); }
  void isEntityIs(bool on) { typeFlagSet(TypeCall::Op::isEntityIs, isEntityBit, on); }
  void hasGenericIfSupportIs(bool on) {
    typeFlagSet(TypeCall::Op::hasGenericIfSupportIs, hasGenericIfSupportBit, on);
  }

  // Names a descriptor to the framework under its full name (null and empty are refused).
  static void typeNodeIs(VokType const* type, Name const& fullName);
  // The descriptor named fullName, or null.
  static VokType const* typeNode(Name const& fullName);

  // The operations a descriptor class overrides; the base refuses each (see above).
  virtual Ptr<Entity> newEntity(Name const& name, Dir* dir) const;
  virtual Ptr<Entity> newEntity(Ptr<NboAttrLog::In> const& in,
                                PtrInterface::NotifieeConst::Vok_BitSet flags, unsigned int n,
                                PtrInterface* entry) const;
  virtual void childAttrLogIs(Ptr<VokAttr const> const& attr, Ptr<PtrInterface> const& child,
                              Ptr<NboAttrLog::Out> const& out) const;
  virtual Ptr<GenericIf> genericIf(void const* value, bool readOnly) const;
  virtual Ptr<GenericIf> genericIf(GenericIf const* arguments, bool readOnly) const;
  virtual Ptr<GenericIf> genericIf(String8 const& text, bool readOnly) const;
  virtual Ptr<GenericIf> genericIf_(PtrInterface* object, bool readOnly) const;
  // The interface of an object through its own type object's genericIf_; an object without
  // one is refused, and no object has no interface (null).
  static Ptr<GenericIf> genericIf(PtrInterface* object, bool readOnly);

  // Re-derives whatever depends on the type flags (see above).
  virtual void typeFlagsDoEmbeddedWriteConstraints();
  virtual void derivedTypeQEnq(Ptr<VokType> const& type);
  virtual void sizeIs(unsigned int size);
  // Null clears the value attribute.
  virtual void valAttrIs(VokAttr* attr) const;
  virtual void attributeQEnq(Ptr<VokAttr> const& attr);
  virtual void constructorArgNameQEnq(Name name);
  virtual void constructorArgTypeQEnq(Name typeName);

  // The runtime's own setting of a type object it makes, past the listener.
  void platformSetupIs(Name const& fullName, VokTypeFlags flags, unsigned int size);
  void platformAttributeIs(Ptr<VokAttr> const& attr);
  VokTypeAttr* platformScope() const { return attrScope_.ptr(); }
  void platformDerivedTypeIs(VokType* type);

 private:
  void typeFlagSet(TypeCall::Op op, VokTypeFlags bit, bool on) {
    typeCallNotify([&] {
      TypeCall c{op, this};
      c.number = on;
      return c;
    });
    if (((typeFlags_ & bit) != 0) == on) return;
    typeFlags_ = on ? (typeFlags_ | bit) : (typeFlags_ & ~bit);
    typeFlagsDoEmbeddedWriteConstraints();
  }
  TypeCall call(TypeCall::Op op) const { return TypeCall{op, this}; }
  [[noreturn]] void refuse(char const* operation) const;
  static void typeNodeBind(VokType const* type, Name const& fullName);

  VokType* scope_;
  VokType* base_;
  VokTypeFlags typeFlags_;
  unsigned size_ = 0;
  Ptr<VokTypeAttr> attrScope_;
  mutable Ptr<VokAttr> valAttr_;
  AttributeQueue attributeQ_;
  DerivedTypeQueue derivedTypeQ_;
  std::vector<Name> constructorArgNames_;
  std::vector<Name> constructorArgTypes_;
  mutable Name typeNodeName_;
};

class VOK_EXPORT VokType::VokAttributeQ final : public VokQueueMember<VokAttributeQ, VokAttr> {
 public:
  using VokQueueMember::VokQueueMember;
  ~VokAttributeQ() override;
};

class VOK_EXPORT VokType::VokDerivedTypeQ final : public VokQueueMember<VokDerivedTypeQ, VokType> {
 public:
  using VokQueueMember::VokQueueMember;
  ~VokDerivedTypeQ() override;
};

}  // namespace Vok
