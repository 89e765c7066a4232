// The registration engine: one vokInit<Module>() body for every module's table.
#include "registry/Registration.h"

#include <algorithm>
#include <array>

#include <vok/Builtin.h>
#include <vok/IntrospectionReactor.h>

namespace Dovrin::registry {

Vok::VokType* detail::stringType() { return Vok::Builtin<Vok::String8>::_fwkType(); }

namespace {

using Vok::Name;
using Vok::Ptr;
using Vok::VokAttr;
using Vok::VokType;

Vok::VokType* boolType() { return Vok::Builtin<bool>::_fwkType(); }

constexpr AttrRow logInterfaceRow{RegKind::logInterfaceFlag, "vokHasAttrLogInterface", &boolType,
                                  nullptr, 154};
constexpr AttrRow frameworkKeyRow{RegKind::frameworkKey, "fwkKey", &detail::nameType, nullptr, 0};

// The declarations of one run on the reactor, with the scopes that it has opened and not yet
// closed.
class Declarer {
 public:
  explicit Declarer(Vok::IntrospectionReactor& reactor) : r_(reactor) {}

  void nameSpace(char const* component) {
    r_.handleNameSpace(component);
    ++open_;
  }
  void scopeExit() {
    r_.handleScopeExit();
    --open_;
  }
  // While an exception passes: a scope exit that is refused is not tried again.
  void closeOpenScopes() noexcept {
    for (; open_ > 0; --open_) {
      try {
        r_.handleScopeExit();
      } catch (...) {
      }
    }
  }

  void type(TypeRegistration const& t) {
    VokType* const d = t.type();
    VokType* const base = t.kind == TypeKind::entity ? Vok::Entity::_fwkType() : nullptr;
    r_.handleType(Ptr<VokType const>(d), Ptr<VokType const>(base));
    ++open_;
    d->sizeIs(t.size);
    switch (t.kind) {
      case TypeKind::entity:
        d->isEntityIs(true);
        break;
      case TypeKind::value:
        d->isValueIs(true);
        break;
      case TypeKind::enumeration:
        d->isValueIs(true);
        d->isEnumTypeIs(true);
        break;
    }
    d->hasGenericIfSupportIs(true);
    if (t.kind == TypeKind::entity) {
      d->constructorArgNameQEnq(Name("name"));
      d->constructorArgTypeQEnq(Name("Vok::Name"));
      inherited(d);
      for (TypeRegistration const& n : t.nested) type(n);
      attribute(d, logInterfaceRow);
    }
    for (ConstructorArg const& a : t.constructorArgs) {
      d->constructorArgNameQEnq(Name(a.name));
      d->constructorArgTypeQEnq(Name(a.type));
    }
    for (AttrRow const& row : t.rows) attribute(d, row);
    for (std::size_t i = 0; i < t.enumerators.size(); ++i) {
      attribute(d, {RegKind::enumerator, t.enumerators[i], t.type, nullptr,
                    static_cast<Vok::AttributeId>(i)});
    }
    if (t.keyedChild) attribute(d, frameworkKeyRow);
    if (t.valueAttribute) {
      Ptr<VokAttr> value = d->attrScope()->attr(Name("value"));
      d->valAttrIs(value.ptr());
    }
    scopeExit();
  }

 private:
  // Each attribute of Vok::Entity's queue, copied for the entity type d, ahead of its own.
  void inherited(VokType* d) {
    VokType::AttributeQueue const& q = Vok::Entity::_fwkType()->attributeQ();
    for (VokType::AttributeQueue::IteratorConst it(&q, nullptr); !it.atEnd(); it.advance()) {
      Ptr<VokAttr> copy = it->ptr()->inheritedAttrFor(Ptr<VokType>(d));
      d->attributeQEnq(copy);
      r_.handleAttr(copy);
      r_.handleAttrContextExit();
    }
  }

  void attribute(VokType* owner, AttrRow const& row) {
    KindFacts const& k = factsOf(row.kind);
    if (!k.throughAttrIs) {
      Ptr<VokType> key(row.key ? row.key() : nullptr);
      Ptr<VokType> value(row.value());
      r_.defNoninstantiatingAttr(Ptr<VokType>(owner), Name(row.name), value, key, k.flags,
                                 k.introspection, row.id);
      return;
    }
    owner->attrScope()->attrDel(Name(row.name));
    Ptr<VokAttr> key;
    if (k.keyAttribute) key = owner->attrScope()->attr(Name(k.keyAttribute));
    Ptr<VokType> element(row.value());
    Ptr<VokAttr> a =
        owner->attrScope()->attrIs(Name(row.name), element, key.ptr(), nullptr, k.flags, row.id);
    key = nullptr;
    element = nullptr;
    for (AttrOp const& op : k.ops) apply(*a, op);
    owner->attributeQEnq(a);
    r_.handleAttr(a);
    r_.handleAttrContextExit();
  }

  static void apply(VokAttr& a, AttrOp const& op) {
    switch (op.op) {
      case AttrOp::Op::keyType:
        a.keyTypeIs(op.type());
        break;
      case AttrOp::Op::collectionFlags:
        a.collectionFlagsIs(op.number);
        break;
      case AttrOp::Op::keyPosition:
        a.keyPositionIs(static_cast<int>(op.number));
        break;
      case AttrOp::Op::keyName:
        a.keyNameIs(Name(op.name));
        break;
      case AttrOp::Op::childArgType:
        a.childArgTypeIs(Name(op.name));
        break;
      case AttrOp::Op::childArgName:
        a.childArgNameIs(Name(op.name));
        break;
    }
  }

  Vok::IntrospectionReactor& r_;
  int open_ = 0;
};

// Every descriptor of the module, by the byte order of the full names, and Vok::Entity's.
void createDescriptors(ModuleRegistration const& m) {
  std::array<TypeRegistration const*, 32> all{};
  std::size_t n = 0;
  bool entities = false;
  for (TypeRegistration const& t : m.types) {
    all[n++] = &t;
    entities = entities || t.kind == TypeKind::entity;
    for (TypeRegistration const& nested : t.nested) all[n++] = &nested;
  }
  std::sort(all.begin(), all.begin() + n, [](TypeRegistration const* a, TypeRegistration const* b) {
    return a->fullName < b->fullName;
  });
  if (entities && m.entityDescriptorFirst) Vok::Entity::_fwkType();
  for (std::size_t i = 0; i < n; ++i) all[i]->type();
  if (entities && !m.entityDescriptorFirst) Vok::Entity::_fwkType();
}

}  // namespace

void registerModule(ModuleRegistration const& m, bool& registered) {
  if (registered) return;
  Ptr<Vok::IntrospectionReactor> const reactor = Vok::IntrospectionReactor::global();
  if (!reactor->isActive()) return;
  registered = true;
  createDescriptors(m);
  Declarer d(*reactor);
  try {
    for (char const* component : m.namespaces) d.nameSpace(component);
    for (TypeRegistration const& t : m.types) d.type(t);
    for (std::size_t i = 0; i < m.namespaces.size(); ++i) d.scopeExit();
  } catch (...) {
    d.closeOpenScopes();
    throw;
  }
}

}  // namespace Dovrin::registry
