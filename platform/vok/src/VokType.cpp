// Type descriptors, attribute descriptors and the type-call listener.
#include <vok/VokType.h>

#include <map>
#include <string>
#include <type_traits>

#include <vok/Exception.h>
#include <vok/GenericIf.h>

namespace Vok {

TypeCallListener* typeCallListener_ = nullptr;
TypeCallListener::~TypeCallListener() = default;

namespace {
// Never returns, so the checks that call it need no path of their own after a failure.
[[noreturn]] void fail(String8 const& message) { throw Exception(message, {}, true); }

void requireName(Name const& name, char const* operation) {
  if (name.empty()) fail(String8(operation) + ": empty name");
}

// The full names given with typeNodeIs.
std::map<std::string, VokType const*, std::less<>>& typeNodes() {
  // Made on first use, so types can be bound during start-up in any order, and never freed, so
  // names can still be looked up while the program exits. The std::less<> comparison lets typeNode
  // search with a string view without building a string.
  static auto* nodes = new std::map<std::string, VokType const*, std::less<>>;
  return *nodes;
}
}  // namespace

VokConstraint::VokConstraint(Name name) : Entity(std::move(name)) {}
VokConstraint::~VokConstraint() = default;

VokAttr::VokAttr(Name name) : VokConstraint(std::move(name)) {}
VokAttr::VokAttr(Name name, VokType* owner, VokType* valueType, VokType* keyType,
                 AttrFlags const& flags, VokAttrIntrospectionFlags introspectionFlags,
                 AttributeId id)
    : VokConstraint(std::move(name)),
      owner_(owner),
      valueType_(valueType),
      keyType_(keyType),
      flags_(flags),
      introspectionFlags_(introspectionFlags),
      id_(id) {}
VokAttr::~VokAttr() = default;

Ptr<VokAttr> VokAttr::attrDel(Name name) {
  typeCallNotify([&] { return scopeCall(TypeCall::Op::attrDel, name); });
  // A constraint of this name that is not an attribute is left in place and null is returned. The
  // Ptr keeps the attribute alive past its removal, so the caller can still use it.
  Ptr<VokAttr> found(dynamic_cast<VokAttr*>(constraints_[name]));
  if (found) constraints_.deleteMember(found.ptr());
  return found;
}

void VokAttr::constraintDel(Name const& name) {
  // Unlike attrDel, this removes a constraint of whatever kind and does not tell the listener. An
  // unknown name does nothing.
  if (VokConstraint* c = constraints_[name]) constraints_.deleteMember(c);
}

Ptr<VokAttr> VokAttr::attrIs(Name name, Ptr<VokType> const& elementType, VokAttr* keyAttr,
                             VokAttr* peerAttr, AttrFlags const& flags, AttributeId id) {
  // The listener is told before the arguments are checked, so it also hears of calls that then
  // throw. Methods that change a type or attribute keep this order.
  typeCallNotify([&] {
    TypeCall c = scopeCall(TypeCall::Op::attrIs, name);
    c.typeArg = elementType.ptr();
    c.attrArg = keyAttr;
    c.attrArg2 = peerAttr;
    c.flagsLow = flags.low;
    c.flagsHigh = flags.high;
    c.id = id;
    return c;
  });
  requireName(name, "attrIs");
  if (!elementType) fail("attrIs " + name + ": no element type");
  // The new attribute belongs to owner_, the type behind this scope, and not to the scope itself.
  // It starts without a key type; keyTypeIs can give it one later.
  Ptr<VokAttr> a =
      adoptCreated(new VokAttr(name, owner_, elementType.ptr(), nullptr, flags, 0, id));
  a->keyAttr_ = keyAttr;
  a->peerAttr_ = peerAttr;
  constraintIs(a);
  return a;
}

Ptr<VokAttr> VokAttr::inheritedAttrFor(Ptr<VokType> const& owner) {
  typeCallNotify([&] {
    TypeCall c{TypeCall::Op::inheritedAttrFor, owner_, this};
    c.typeArg = owner.ptr();
    return c;
  });
  if (!owner) fail("inheritedAttrFor " + name() + ": no owner");
  // Only what the constructor takes is copied: name, value type, key type, both sets of flags and
  // id. What the separate setters store, such as the collection flags or key name, is not carried
  // over.
  Ptr<VokAttr> a = adoptCreated(
      new VokAttr(name(), owner.ptr(), valueType_, keyType_, flags_, introspectionFlags_, id_));
  owner->platformScope()->constraintIs(a);
  return a;
}

namespace {
template <class T>
TypeCall callWith(TypeCall::Op op, VokType const* owner, VokAttr const* a, T const& arg) {
  TypeCall c{op, owner, a};
  if constexpr (std::is_same_v<T, Name>) {
    c.name = arg;
  } else if constexpr (std::is_convertible_v<T, VokAttr const*>) {
    // This test must come before the general pointer test: a VokAttr pointer is a pointer too and
    // would otherwise be assigned to typeArg. A VokType pointer falls through to the next branch,
    // and an unsigned or int ends up in number.
    c.attrArg = arg;
  } else if constexpr (std::is_pointer_v<T>) {
    c.typeArg = arg;
  } else {
    c.number = arg;
  }
  return c;
}
}  // namespace

void VokAttr::keyTypeIs(VokType* type) {
  typeCallNotify([&] { return callWith(TypeCall::Op::keyTypeIs, owner_, this, type); });
  keyType_ = type;
}
void VokAttr::collectionFlagsIs(unsigned flags) {
  typeCallNotify([&] { return callWith(TypeCall::Op::collectionFlagsIs, owner_, this, flags); });
  collectionFlags_ = flags;
}
void VokAttr::keyPositionIs(int position) {
  typeCallNotify([&] { return callWith(TypeCall::Op::keyPositionIs, owner_, this, position); });
  keyPosition_ = position;
}
void VokAttr::keyNameIs(Name name) {
  typeCallNotify([&] { return callWith(TypeCall::Op::keyNameIs, owner_, this, name); });
  // Moved only after the listener's record has been made from name; the other setters that take a
  // Name do the same.
  keyName_ = std::move(name);
}
void VokAttr::childArgTypeIs(Name typeName) {
  typeCallNotify([&] { return callWith(TypeCall::Op::childArgTypeIs, owner_, this, typeName); });
  childArgType_ = std::move(typeName);
}
void VokAttr::childArgNameIs(Name name) {
  typeCallNotify([&] { return callWith(TypeCall::Op::childArgNameIs, owner_, this, name); });
  childArgName_ = std::move(name);
}

// Serves as the scope in which a type keeps its constraints, so it has an owner but no value type,
// key type or flags, and its id is 0.
VokTypeAttr::VokTypeAttr(VokType* owner, Name name)
    : VokAttr(std::move(name), owner, nullptr, nullptr, {}, 0, 0) {}
VokTypeAttr::~VokTypeAttr() = default;

VokType::VokAttributeQ::~VokAttributeQ() = default;
VokType::VokDerivedTypeQ::~VokDerivedTypeQ() = default;

VokType::VokType(Name name, VokType* scope, VokType* base, VokTypeFlags const& flags)
    : Entity(name), scope_(scope), base_(base), typeFlags_(flags) {
  // The base class was given a copy of name, so it still has its value here. The scope carries the
  // same name as its type.
  attrScope_ = adoptCreated(new VokTypeAttr(this, std::move(name)));
}

VokType::~VokType() = default;

void VokType::typeNodeIs(VokType const* type, Name const& fullName) {
  typeCallNotify([&] {
    TypeCall c{TypeCall::Op::typeNodeIs, type};
    c.name = fullName;
    return c;
  });
  typeNodeBind(type, fullName);
}

void VokType::typeNodeBind(VokType const* type, Name const& fullName) {
  if (!type) fail("typeNodeIs " + fullName + ": no type");
  requireName(fullName, "typeNodeIs");
  auto& nodes = typeNodes();
  // A name leads to one type and a type has one name. Binding the same pair again changes nothing;
  // a name held by another type throws.
  auto [at, added] = nodes.emplace(std::string(fullName.view()), type);
  if (!added && at->second != type) fail("typeNodeIs " + fullName + ": names another type");
  if (!type->typeNodeName_.empty() && !(type->typeNodeName_ == fullName)) {
    // Only an entry added by this call is taken back. If a type already bound as A is now given B,
    // B enters the table, the check fails, and B is erased before the throw, so A remains its only
    // name.
    if (added) nodes.erase(at);
    fail("typeNodeIs " + fullName + ": type is named " + type->typeNodeName_);
  }
  type->typeNodeName_ = fullName;
}

VokType const* VokType::typeNode(Name const& fullName) {
  auto& nodes = typeNodes();
  auto at = nodes.find(fullName.view());
  return at == nodes.end() ? nullptr : at->second;
}

// The operations that end here have no implementation in this class: they throw with the type's
// name and the operation, whatever the arguments.
void VokType::refuse(char const* operation) const {
  fail(name() + ": " + operation + " not supported");
}

Ptr<Entity> VokType::newEntity(Name const&, Dir*) const { refuse("newEntity"); }
Ptr<Entity> VokType::newEntity(Ptr<NboAttrLog::In> const&, PtrInterface::NotifieeConst::Vok_BitSet,
                               unsigned int, PtrInterface*) const {
  refuse("newEntity from an attribute log");
}
void VokType::childAttrLogIs(Ptr<VokAttr const> const&, Ptr<PtrInterface> const&,
                             Ptr<NboAttrLog::Out> const&) const {
  refuse("childAttrLogIs");
}
Ptr<GenericIf> VokType::genericIf(void const*, bool) const { refuse("genericIf of a value"); }
Ptr<GenericIf> VokType::genericIf(GenericIf const*, bool) const {
  refuse("genericIf of an argument list");
}
Ptr<GenericIf> VokType::genericIf(String8 const&, bool) const { refuse("genericIf of a text"); }
Ptr<GenericIf> VokType::genericIf_(PtrInterface*, bool) const { refuse("genericIf_"); }

Ptr<GenericIf> VokType::genericIf(PtrInterface* object, bool readOnly) {
  if (!object) return nullptr;
  Ptr<VokType const> type = object->fwkType();
  // PtrInterface::fwkType returns null unless a class overrides it, so an object of a class
  // without a descriptor ends here. A null object is not an error and gives null above.
  if (!type) fail("genericIf: object without a type");
  return type->genericIf_(object, readOnly);
}

void VokType::typeFlagsDoEmbeddedWriteConstraints() {
  typeCallNotify([&] { return call(TypeCall::Op::typeFlagsDoEmbeddedWriteConstraints); });
  Name value("value");
  // Brings the "value" attribute in line with the enum flag, so calling it again changes nothing.
  // An enum type without the attribute gets one, with the type itself as value type and id 1; a
  // type that is not an enum loses it if present; the other two cases need no work.
  bool embedded = attrScope_->constraints()[value] != nullptr;
  if ((typeFlags_ & isEnumTypeBit) && !embedded) {
    attrScope_->constraintIs(adoptCreated(new VokAttr(value, this, this, nullptr, {}, 0, 1)));
  } else if (!(typeFlags_ & isEnumTypeBit) && embedded) {
    attrScope_->constraintDel(value);
  }
}

void VokType::derivedTypeQEnq(Ptr<VokType> const& type) {
  typeCallNotify(
      [&] { return callWith(TypeCall::Op::derivedTypeQEnq, this, nullptr, type.ptr()); });
  if (!type) fail(name() + ": derivedTypeQEnq without a type");
  platformDerivedTypeIs(type.ptr());
}

// The enqueue without the listener: derivedTypeQEnq reports the call and checks the type before
// coming here, while a direct caller must bring a usable type itself. platformAttributeIs stands
// in the same relation to attributeQEnq.
void VokType::platformDerivedTypeIs(VokType* type) {
  Ptr<VokDerivedTypeQ> m = adoptCreated(new VokDerivedTypeQ(type));
  derivedTypeQ_.doMemberIs(derivedTypeQ_.next(), m.ptr());
}

void VokType::sizeIs(unsigned int size) {
  typeCallNotify([&] { return callWith(TypeCall::Op::sizeIs, this, nullptr, size); });
  size_ = size;
}

void VokType::valAttrIs(VokAttr* attr) const {
  typeCallNotify([&] { return callWith(TypeCall::Op::valAttrIs, this, nullptr, attr); });
  valAttr_ = attr;
}

void VokType::attributeQEnq(Ptr<VokAttr> const& attr) {
  typeCallNotify([&] { return callWith(TypeCall::Op::attributeQEnq, this, nullptr, attr.ptr()); });
  if (!attr) fail(name() + ": attributeQEnq without an attribute");
  platformAttributeIs(attr);
}

void VokType::constructorArgNameQEnq(Name name) {
  typeCallNotify(
      [&] { return callWith(TypeCall::Op::constructorArgNameQEnq, this, nullptr, name); });
  // Argument names and types are kept in two separate lists, each in the order of its own calls,
  // so callers should enqueue both in the same order.
  constructorArgNames_.push_back(std::move(name));
}

void VokType::constructorArgTypeQEnq(Name typeName) {
  typeCallNotify(
      [&] { return callWith(TypeCall::Op::constructorArgTypeQEnq, this, nullptr, typeName); });
  constructorArgTypes_.push_back(std::move(typeName));
}

void VokType::platformSetupIs(Name const& fullName, VokTypeFlags flags, unsigned int size) {
  typeFlags_ = flags;
  size_ = size;
  // Bound last, so a type found through typeNode already has its flags and size. The listener is
  // not told, as this goes past typeNodeIs, but the checks on empty and conflicting names still
  // apply.
  typeNodeBind(this, fullName);
}

void VokType::platformAttributeIs(Ptr<VokAttr> const& attr) {
  // The queue holds a fresh member for each enqueue, born with one reference the queue takes.
  VokAttributeQ* m = new VokAttributeQ(attr.ptr());
  Ptr<VokAttributeQ> held = adoptCreated(m);
  attributeQ_.doMemberIs(attributeQ_.next(), m);
}

}  // namespace Vok
