// The introspection reactor.
#include <vok/IntrospectionReactor.h>

#include <vok/Exception.h>

namespace Vok {

namespace {
[[noreturn]] void refuse(String8 const& message) { throw Exception(message, {}, true); }

Ptr<IntrospectionReactor>& installed() {
  static auto* r = new Ptr<IntrospectionReactor>;
  return *r;
}
}  // namespace

IntrospectionReactor::IntrospectionReactor(Activity* activity) : activity_(activity) {}
IntrospectionReactor::~IntrospectionReactor() = default;

Ptr<IntrospectionReactor> IntrospectionReactor::global() {
  if (Ptr<IntrospectionReactor> const& r = installed()) return r;
  static IntrospectionReactor* fallback = new IntrospectionReactor();
  return fallback;
}

void IntrospectionReactor::globalIs(Ptr<IntrospectionReactor> const& reactor) {
  installed() = reactor;
}

void IntrospectionReactor::handleNameSpace(char const* name) {
  if (!name || !*name) refuse("handleNameSpace: empty name");
  openScopes_.push_back(Name(name));
}

void IntrospectionReactor::handleType(Ptr<VokType const> const& type, Ptr<VokType const> const&) {
  if (!type) refuse("handleType: no type");
  openScopes_.push_back(type->name());
}

Ptr<VokAttr> IntrospectionReactor::defNoninstantiatingAttr(
    Ptr<VokType> const& owner, Name name, Ptr<VokType> const& valueType,
    Ptr<VokType> const& keyType, VokAttr::AttrFlags const& flags,
    VokAttr::VokAttrIntrospectionFlags introspectionFlags, AttributeId id) {
  if (!owner) refuse("defNoninstantiatingAttr " + name + ": no owner");
  if (name.empty()) refuse("defNoninstantiatingAttr: empty name");
  if (!valueType) refuse("defNoninstantiatingAttr " + name + ": no value type");
  Ptr<VokAttr> a = adoptCreated(new VokAttr(name, owner.ptr(), valueType.ptr(), keyType.ptr(),
                                            flags, introspectionFlags, id));
  owner->platformScope()->constraintIs(a);
  owner->platformAttributeIs(a);
  return a;
}

void IntrospectionReactor::handleAttr(Ptr<VokAttr> const& attr) {
  if (!attr) refuse("handleAttr: no attribute");
}

void IntrospectionReactor::handleAttrContextExit() {}

void IntrospectionReactor::handleScopeExit() {
  if (openScopes_.empty()) refuse("handleScopeExit: no scope open");
  openScopes_.pop_back();
}

}  // namespace Vok
