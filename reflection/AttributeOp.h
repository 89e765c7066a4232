// The generic attribute operation of every entity and value interface, written once: a front
// (the read-only refusal, the attribute chosen by its id, the base operation for any other id)
// and one handler per shape of attribute, each bound to its attribute by the rows that the
// type's one list expands into:
//
//   DOVRIN_ATTRIBUTE_OP_ROW  an entity type's attribute list (entity/Attributes.h), inside
//                            X::GenericIf_ where Reflected names X: one OpRow per row
//   DOVRIN_VALUE_OP_ROW      a value type's field list, in the value type's namespace
//
// What each kind is here (the kinds each handler accepts; any other is not supported):
//   SCALAR, CHECKED, VIRTUAL   get, set, through the entity's getter and setter
//   CONSTANT, TEXT_CONSTANT,   get; the entity is not touched
//   BUILT_CONSTANT
//   KEYED                      get, memberCount, modificationStamp, containsKey, set, del; a
//                              collection keyed by its value's host sets the whole value,
//                              without an index, and names a missing key "host"
//   CHILDREN                   the same kinds; set names the child in a one-name list
//   CHILD                      get, set (a one-name list), del; no index for any kind
//   QUEUE                      the keyed kinds, enq and deq
//   QUEUE_METADATA             no case of its own: the base operation
//   value FIELD, HASH,         get, on the interface's copy; SETTABLE also set, which makes
//   CONSTANT, SETTABLE         the copy anew from the field
//   value EQUALITY             valueEquals alone (any other kind goes to the base)
//
// Every refusal comes before anything changes. An interface on no entity (one made for a null
// or a foreign object) answers an id of its type's with the type refusal, once the read-only
// check and the hand-off to the base are behind it; only a constant, which reads no entity,
// still answers.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include <vok/GenericIf.h>
#include <vok/VokType.h>

#include "entity/Attributes.h"
#include "entity/TypeObject.h"
#include "reflection/ListConstructor.h"
#include "reflection/ValueGenericIf.h"

namespace Dovrin::reflection {

using OpKind = Vok::GenericIf::AttributeOp::OpId;
using OpResult = Vok::Ptr<Vok::GenericIf>;

// What one call hands its attribute's handler.
struct OpCall {
  OpKind kind;
  Vok::GenericIf const* index;
  Vok::GenericIf* value;
  bool readOnly;
  char const* name;
};

// One attribute of the type X (an entity type, or a value type whose handlers get the
// interface's copy): a null handler sends the id to the base operation.
template <class X>
struct OpRow {
  Vok::AttributeId id;
  char const* name;
  OpResult (*handle)(X* target, OpCall const& call);
  bool readsTarget;
  bool equalityOnly;
};

inline constexpr char const modifyConst[] = "attempting to modify a const instance";

// The common front. ToBase makes the base operation's answer.
template <class X, std::size_t N, class ToBase>
OpResult attributeOp(OpRow<X> const (&rows)[N], X* target, char const* typeName, bool readOnly,
                     Vok::GenericIf::AttributeOp const& op, Vok::GenericIf const* index,
                     Vok::GenericIf* value, ToBase&& toBase) {
  if (op.modifies() && readOnly) Vok::GenericIf::throwConstException(modifyConst);
  OpRow<X> const* row = nullptr;
  for (OpRow<X> const& r : rows) {
    if (r.id == op.attributeId()) row = &r;
  }
  if (!row || !row->handle || (row->equalityOnly && op.opId() != OpKind::valueEquals)) {
    return toBase();
  }
  if (row->readsTarget && !target) Vok::GenericIf::throwTypeException(typeName);
  return row->handle(target, OpCall{op.opId(), index, value, readOnly, row->name});
}

// --- Arguments and results.

[[noreturn]] inline void unsupported(OpCall const& c) {
  Vok::GenericIf::throwOpNotSupportedException(c.name, c.kind, false);
}
inline void noIndex(OpCall const& c) {
  if (c.index) Vok::GenericIf::throwBadIndexAttrException(c.name);
}

// The value an argument wraps, refused by the argument itself when it is of another type. An
// argument that answers with no value (a foreign interface can) is refused as a missing one.
template <class T>
T const& required(Vok::GenericIf const* a, char const* missing) {
  if (!a) Vok::GenericIf::throwTypeException(missing);
  void const* const at = a->voidPtrIs(Vok::Ptr<Vok::VokType const>(typeObjectOf<T>()));
  if (!at) Vok::GenericIf::throwTypeException(missing);
  return *static_cast<T const*>(at);
}

// A new interface of a copy of v, or of an entity (the framework's answer for none).
template <class T>
OpResult valueResult(T const& v, bool readOnly) {
  return typeObjectOf<T>()->genericIf(&v, readOnly);
}
template <class E>
OpResult entityResult(Vok::Ptr<E> const& e, bool readOnly) {
  return Vok::VokType::genericIf(e.ptr(), readOnly);
}

// The one name of a generic list, for a child's set: read as a list constructor reads its
// arguments, from a copy of the caller's list.
inline Vok::Name listedName(OpCall const& c) {
  ArgumentList list{Vok::Ptr<Vok::GenericIf const>(c.value)};
  Vok::Name name = *static_cast<Vok::Name const*>(list.next("name", typeObjectOf<Vok::Name>()));
  list.end(c.name);
  return name;
}

// memberCount or modificationStamp: the index is not looked at, nothing is read.
template <class C>
OpResult collectionWord(C const& collection, OpCall const& c) {
  unsigned int const word = c.kind == OpKind::memberCount ? collection.count() : collection.stamp();
  return valueResult(word, c.readOnly);
}

template <class T>
using GetterResult = std::remove_cvref_t<T>;

// --- One handler per shape.

template <class X, auto Get, auto Set>
OpResult scalarOp(X* x, OpCall const& c) {
  using T = GetterResult<decltype((x->*Get)())>;
  noIndex(c);
  if (c.kind == OpKind::get) return valueResult<T>((x->*Get)(), c.readOnly);
  if (c.kind != OpKind::set) unsupported(c);
  (x->*Set)(required<T>(c.value, c.name));
  return nullptr;
}

// Value is the address of the constant, or of the function that makes it.
template <class X, auto Value>
OpResult constantOp(X*, OpCall const& c) {
  noIndex(c);
  if (c.kind != OpKind::get) unsupported(c);
  if constexpr (std::is_function_v<std::remove_pointer_t<decltype(Value)>>) {
    return valueResult(Value(), c.readOnly);
  } else {
    return valueResult(*Value, c.readOnly);
  }
}

template <class X, auto Field>
OpResult keyedOp(X* x, OpCall const& c) {
  auto& f = x->*Field;
  using C = std::remove_cvref_t<decltype(f)>;
  using K = typename C::K;
  using V = typename C::V;
  auto key = [&c]() -> K const& {
    return required<K>(c.index, C::selfKeyed ? "host" : "vok_index");
  };
  switch (c.kind) {
    case OpKind::memberCount:
    case OpKind::modificationStamp:
      return collectionWord(f.map(), c);
    case OpKind::get:
      return valueResult<V>(f.get(*x, key()), c.readOnly);
    case OpKind::containsKey:
      return valueResult<bool>(f.map()[key()] != nullptr, c.readOnly);
    case OpKind::set:
      if constexpr (C::selfKeyed) {
        noIndex(c);
        f.is(*x, required<V>(c.value, c.name));
      } else {
        K const& k = key();
        f.is(*x, k, required<V>(c.value, c.name));
      }
      return nullptr;
    case OpKind::del:
      return valueResult<V>(f.del(*x, key()), c.readOnly);
    default:
      unsupported(c);
  }
}

template <class X, auto Field>
OpResult childrenOp(X* x, OpCall const& c) {
  auto& f = x->*Field;
  auto name = [&c]() -> Vok::Name const& { return required<Vok::Name>(c.index, "name"); };
  switch (c.kind) {
    case OpKind::memberCount:
    case OpKind::modificationStamp:
      return collectionWord(f.map(), c);
    case OpKind::get:
      return entityResult(f.get(*x, name()), c.readOnly);
    case OpKind::containsKey:
      return valueResult<bool>(f.map()[name()] != nullptr, c.readOnly);
    case OpKind::set:
      noIndex(c);
      return entityResult(f.is(*x, listedName(c)), c.readOnly);
    case OpKind::del:
      return entityResult(f.del(*x, name()), c.readOnly);
    default:
      unsupported(c);
  }
}

template <class X, auto Field>
OpResult singleChildOp(X* x, OpCall const& c) {
  auto& f = x->*Field;
  noIndex(c);
  switch (c.kind) {
    case OpKind::get:
      return entityResult(f.get(*x), c.readOnly);
    case OpKind::set:
      return entityResult(f.is(*x, listedName(c)), c.readOnly);
    case OpKind::del:
      return entityResult(f.del(*x), c.readOnly);
    default:
      unsupported(c);
  }
}

template <class X, auto Field>
OpResult queueOp(X* x, OpCall const& c) {
  auto& q = x->*Field;
  using V = typename std::remove_cvref_t<decltype(q)>::V;
  auto index = [&c] { return required<unsigned int>(c.index, "vok_index"); };
  switch (c.kind) {
    case OpKind::memberCount:
    case OpKind::modificationStamp:
      return collectionWord(q.queue(), c);
    case OpKind::get:
      return valueResult<V>(q.get(*x, index()), c.readOnly);
    case OpKind::containsKey:
      return valueResult<bool>(q.contains(index()), c.readOnly);
    case OpKind::set: {
      unsigned int const i = index();
      q.is(*x, i, required<V>(c.value, c.name));
      return nullptr;
    }
    case OpKind::del:
      return valueResult<V>(q.del(*x, index()), c.readOnly);
    case OpKind::enq:
      q.enq(*x, required<V>(c.value, c.name));
      return nullptr;
    case OpKind::deq:
      return valueResult<V>(q.deq(*x), c.readOnly);
    default:
      unsupported(c);
  }
}

// A value's field, read through its getter; Settable makes the copy anew from a new field.
template <class T, auto Get, bool Settable>
OpResult fieldOp(T* v, OpCall const& c) {
  using F = GetterResult<decltype((v->*Get)())>;
  noIndex(c);
  // Through std::invoke: an optimised gcc build takes a base's getter called on the value
  // for type punning.
  if (c.kind == OpKind::get) return valueResult<F>(std::invoke(Get, *v), c.readOnly);
  if constexpr (Settable) {
    if (c.kind == OpKind::set) {
      *v = T(required<F>(c.value, c.name));
      return nullptr;
    }
  }
  unsupported(c);
}

// The operand comes from the index; IEEE equality where the value holds a double.
template <class T>
OpResult equalityOp(T* v, OpCall const& c) {
  return valueResult<bool>(*v == required<T>(c.index, "vokOpArg"), c.readOnly);
}

// A value interface whose attributes are its type's fields: the table that the binding's
// valueOperationsOf(T const*) answers, on the interface's own copy.
template <class Self, class T>
class ValueFieldsGenericIf : public ValueGenericIf<Self, T> {
 public:
  using ValueGenericIf<Self, T>::ValueGenericIf;

  OpResult attributeOp(Vok::GenericIf::AttributeOp const& op,
                       Vok::Ptr<Vok::GenericIf const> const& index,
                       Vok::Ptr<Vok::GenericIf> const& value) override {
    T* const copy = const_cast<T*>(&this->value());
    return reflection::attributeOp(valueOperationsOf(copy), copy, Self::shortName, this->readOnly(),
                                   op, index.ptr(), value.ptr(),
                                   [&] { return Vok::GenericIf::attributeOp(op, index, value); });
  }
};

}  // namespace Dovrin::reflection

// --- An entity type's rows, inside X::GenericIf_.
#define DOVRIN_ATTRIBUTE_OP_ROW(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_ATTRIBUTE_OP_, KIND, __VA_ARGS__)
#define DOVRIN_ATTRIBUTE_OP_VALUE DOVRIN_DOES(DOVRIN_ATTRIBUTE_OP_SCALAR_ENTRY)
#define DOVRIN_ATTRIBUTE_OP_FIXED DOVRIN_DOES(DOVRIN_ATTRIBUTE_OP_CONSTANT_ENTRY)
#define DOVRIN_ATTRIBUTE_OP_KEYED DOVRIN_DOES(DOVRIN_ATTRIBUTE_OP_KEYED_ENTRY)
#define DOVRIN_ATTRIBUTE_OP_CHILDREN DOVRIN_DOES(DOVRIN_ATTRIBUTE_OP_CHILDREN_ENTRY)
#define DOVRIN_ATTRIBUTE_OP_CHILD DOVRIN_DOES(DOVRIN_ATTRIBUTE_OP_CHILD_ENTRY)
#define DOVRIN_ATTRIBUTE_OP_QUEUE DOVRIN_DOES(DOVRIN_ATTRIBUTE_OP_QUEUE_ENTRY)
#define DOVRIN_ATTRIBUTE_OP_METADATA DOVRIN_DOES(DOVRIN_ATTRIBUTE_OP_METADATA_ENTRY)
#define DOVRIN_ATTRIBUTE_OP_ENTRY(ID, NAME, HANDLER, READS) {ID, #NAME, HANDLER, READS, false},
#define DOVRIN_ATTRIBUTE_OP_SCALAR_ENTRY(KIND, ID, NAME, ...) \
  DOVRIN_ATTRIBUTE_OP_ENTRY(                                  \
      ID, NAME,                                               \
      (&Dovrin::reflection::scalarOp<Reflected, &Reflected::NAME, &Reflected::NAME##Is>), true)
#define DOVRIN_ATTRIBUTE_OP_CONSTANT_ENTRY(KIND, ID, NAME, ...) \
  DOVRIN_ATTRIBUTE_OP_ENTRY(ID, NAME,                           \
                            (&Dovrin::reflection::constantOp<Reflected, &Reflected::NAME>), false)
#define DOVRIN_ATTRIBUTE_OP_FIELD_OF(HANDLER, ID, NAME) \
  DOVRIN_ATTRIBUTE_OP_ENTRY(ID, NAME,                   \
                            (&Dovrin::reflection::HANDLER<Reflected, &Reflected::NAME##_>), true)
#define DOVRIN_ATTRIBUTE_OP_KEYED_ENTRY(KIND, ID, NAME, ...) \
  DOVRIN_ATTRIBUTE_OP_FIELD_OF(keyedOp, ID, NAME)
#define DOVRIN_ATTRIBUTE_OP_CHILDREN_ENTRY(KIND, ID, NAME, ...) \
  DOVRIN_ATTRIBUTE_OP_FIELD_OF(childrenOp, ID, NAME)
#define DOVRIN_ATTRIBUTE_OP_CHILD_ENTRY(KIND, ID, NAME, ...) \
  DOVRIN_ATTRIBUTE_OP_FIELD_OF(singleChildOp, ID, NAME)
#define DOVRIN_ATTRIBUTE_OP_QUEUE_ENTRY(KIND, ID, NAME, ...) \
  DOVRIN_ATTRIBUTE_OP_FIELD_OF(queueOp, ID, NAME)
#define DOVRIN_ATTRIBUTE_OP_METADATA_ENTRY(KIND, ID, NAME, ...) \
  DOVRIN_ATTRIBUTE_OP_ENTRY(ID, NAME, nullptr, false)

// --- A value type's fields, where Valued names it.
#define DOVRIN_VALUE_OP_ROW(KIND, ...) DOVRIN_VALUE_OP_##KIND(__VA_ARGS__)
#define DOVRIN_VALUE_OP_FIELD(ID, NAME, ...) \
  {ID, #NAME, &Dovrin::reflection::fieldOp<Valued, &Valued::NAME, false>, true, false},
#define DOVRIN_VALUE_OP_HASH DOVRIN_VALUE_OP_FIELD
#define DOVRIN_VALUE_OP_SETTABLE(ID, NAME, ...) \
  {ID, #NAME, &Dovrin::reflection::fieldOp<Valued, &Valued::NAME, true>, true, false},
#define DOVRIN_VALUE_OP_CONSTANT(ID, NAME, ...) \
  {ID, #NAME, &Dovrin::reflection::constantOp<Valued, &Valued::NAME>, false, false},
#define DOVRIN_VALUE_OP_EQUALITY(ID, NAME, ...) \
  {ID, "", &Dovrin::reflection::equalityOp<Valued>, true, true},
