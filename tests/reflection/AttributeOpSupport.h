// The table machinery of the generic attribute operation's tests: a case is a subject (a fresh
// entity, set up as the case needs, with its interface; or a value interface), a request (id,
// kind, index, value) and what it answers: a value, null, a child's interface, or a refusal of
// a class with its text. Every case also checks the read counter: a success steps it by the
// case's count, a refusal changes nothing (neither the version, which every change of a
// member or value steps, nor the read counter, nor a value interface's copy).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include <vok/Builtin.h>
#include <vok/Exception.h>
#include <vok/GenericIf.h>

#include "entity/Factory.h"
#include "reflection/EntityInterface.h"

namespace aop {

using Vok::GenericIf;
using Vok::Ptr;
using Op = GenericIf::AttributeOp;

inline constexpr std::int32_t get = Op::get, count = Op::memberCount, stamp = Op::modificationStamp,
                              contains = Op::containsKey, equals = Op::valueEquals, set = Op::set,
                              del = Op::del, enq = Op::enq, deq = Op::deq;

inline std::string text(Vok::String8 const& s) { return std::string(s.view()); }

// --- Arguments, each through its type object.

template <class T>
Ptr<GenericIf> wrap(Vok::VokType const* type, T const& v) {
  return type->genericIf(&v, false);
}
template <class T>
Ptr<GenericIf> builtin(T const& v) {
  return wrap(Vok::Builtin<T>::_fwkType(), v);
}
inline Ptr<GenericIf> u8(unsigned char v) { return builtin(v); }
inline Ptr<GenericIf> u16(unsigned short v) { return builtin(v); }
inline Ptr<GenericIf> u32(unsigned int v) { return builtin(v); }
inline Ptr<GenericIf> real(double v) { return builtin(v); }
inline Ptr<GenericIf> boolean(bool v) { return builtin(v); }
inline Ptr<GenericIf> str(char const* v) { return builtin(Vok::String8(v)); }
inline Ptr<GenericIf> name(char const* v) { return wrap(Vok::Name::_fwkType(), Vok::Name(v)); }
// A value of a type with its own type object.
template <class T>
Ptr<GenericIf> of(T const& v) {
  return wrap(T::_fwkType(), v);
}
inline Ptr<GenericIf> list(std::initializer_list<Ptr<GenericIf>> elements) {
  GenericIf::List l;
  for (auto const& e : elements) l.elementEnq(e);
  return GenericIf::List_::List_Is(l, false);
}

// --- Subjects.

struct Subject {
  Ptr<GenericIf> iface;
  Ptr<Vok::Entity> entity;  // null for a value interface
};
using Make = std::function<Subject()>;

template <class X>
Make entity(bool readOnly = false, std::function<void(X&)> setup = {}) {
  return [=] {
    Ptr<X> e = Dovrin::newEntity<X>(Vok::Name("e"));
    if (setup) setup(*e);
    return Subject{Dovrin::entityGenericIf(e, readOnly), e};
  };
}
template <class X>
Make with(std::function<void(X&)> setup) {
  return entity<X>(false, std::move(setup));
}
// An interface of X on no entity, as a descriptor makes one for a foreign object.
template <class X>
Make noEntity(bool readOnly = false) {
  return [=] { return Subject{Dovrin::entityGenericIf(Ptr<X>(), readOnly), nullptr}; };
}
template <class T>
Make value(T const& v, bool readOnly = false) {
  return [=] { return Subject{T::_fwkType()->genericIf(&v, readOnly), nullptr}; };
}

// The text of an interface, "null" for none; and of what the subject answers a request.
inline std::string shown(Ptr<GenericIf> const& r) { return r ? text(r->strRep()) : "null"; }
inline std::string answer(Subject const& s, Vok::AttributeId id, std::int32_t kind,
                          Ptr<GenericIf> const& index = {}) {
  return shown(s.iface->attributeOp(Op(id, static_cast<Op::OpId>(kind)), index, nullptr));
}

// --- What a case answers.

enum class Refused { type, constant, badIndex, unknownArg, unknownAttr, unsupported, range };

// Where a child answer's entity is to be found: through the owner's accessor, with the
// child's name for a collection.
using Locate = std::function<Ptr<Vok::Entity>(Subject const&, std::string const& name)>;

struct Expect {
  enum class Is { value, null, child, refusal } is;
  Ptr<GenericIf> value;  // a value: an interface of the expected value
  std::string text;      // a child's name, or a refusal's text
  Refused refused = Refused::type;
  Locate locate = {};
  bool removed = false;  // the child is located before the call, which takes it away
};
inline Expect answers(Ptr<GenericIf> v) { return {Expect::Is::value, std::move(v), {}}; }
inline Expect none() { return {Expect::Is::null, nullptr, {}}; }
inline Expect refuses(Refused r, std::string t) {
  return {Expect::Is::refusal, nullptr, std::move(t), r};
}

// The interface of the live child named n that Accessor of X answers: after the call for a
// get or a set, before it for a del (removed).
template <class X, auto Accessor>
Expect child(std::string n, bool removed = false) {
  Locate at = [](Subject const& s, std::string const& name) -> Ptr<Vok::Entity> {
    X& x = static_cast<X&>(*s.entity);
    if constexpr (std::is_invocable_v<decltype(Accessor), X&, Vok::Name>) {
      return (x.*Accessor)(Vok::Name(name.c_str()));
    } else {
      return (x.*Accessor)();
    }
  };
  return {Expect::Is::child, nullptr, std::move(n), Refused::type, std::move(at), removed};
}
template <class X, auto Accessor>
Expect removedChild(std::string n) {
  return child<X, Accessor>(std::move(n), true);
}

struct Case {
  char const* what;
  Make subject;
  Vok::AttributeId id;
  std::int32_t kind;
  Ptr<GenericIf> index;
  Ptr<GenericIf> value;
  Expect expect;
  std::uint32_t reads = 0;
  // What else must hold afterwards, of the subject.
  std::function<void(Subject const&)> then = {};
};

struct State {
  std::uint32_t version = 0;
  std::uint32_t reads = 0;
  std::string copy;
  bool operator==(State const&) const = default;
};
inline State stateOf(Subject const& s) {
  if (s.entity) return {s.entity->version(), s.entity->readCount(), {}};
  return {0, 0, text(s.iface->strRep())};
}

// The class and text of a refusal, or what else the call did.
inline std::string refusalOf(std::function<void()> const& call, Refused r, std::int32_t kind) {
  try {
    call();
  } catch (Vok::GenericIfException const& e) {
    bool const ofClass = [&] {
      switch (r) {
        case Refused::type:
          return dynamic_cast<Vok::TypeException const*>(&e) != nullptr;
        case Refused::constant:
          return dynamic_cast<Vok::ConstException const*>(&e) != nullptr;
        case Refused::badIndex:
          return dynamic_cast<Vok::BadIndexAttrException const*>(&e) != nullptr;
        case Refused::unknownArg:
          return dynamic_cast<Vok::UnknownArgException const*>(&e) != nullptr;
        case Refused::unknownAttr:
          return dynamic_cast<Vok::UnknownAttrException const*>(&e) != nullptr;
        case Refused::unsupported: {
          auto const* u = dynamic_cast<Vok::OpNotSupportedException const*>(&e);
          return u && u->opId() == kind && !u->flag();
        }
        case Refused::range:
          return false;
      }
      return false;
    }();
    return ofClass ? text(e.text()) : "another refusal: " + std::string(e.what());
  } catch (Vok::RangeException const& e) {
    return r == Refused::range ? text(e.message()) : "a range refusal: " + text(e.message());
  }
  return "(no refusal)";
}

inline void run(Case const& c) {
  SCOPED_TRACE(c.what);
  Subject s = c.subject();
  Ptr<Vok::Entity> removed;
  if (c.expect.is == Expect::Is::child && c.expect.removed) {
    removed = c.expect.locate(s, c.expect.text);
    ASSERT_TRUE(removed) << "no child to remove";
  }
  State const before = stateOf(s);
  Op const op(c.id, static_cast<Op::OpId>(c.kind));
  auto call = [&] { return s.iface->attributeOp(op, c.index, c.value); };
  if (c.expect.is == Expect::Is::refusal) {
    EXPECT_EQ(refusalOf(call, c.expect.refused, c.kind), c.expect.text);
    EXPECT_EQ(stateOf(s), before) << "a refused operation changed something";
    return;
  }
  Ptr<GenericIf> r;
  try {
    r = call();
  } catch (Vok::Exception const& e) {
    ADD_FAILURE() << "refused: " << e.what();
    return;
  }
  if (s.entity) {
    EXPECT_EQ(s.entity->readCount() - before.reads, c.reads) << "reads";
  }
  switch (c.expect.is) {
    case Expect::Is::value:
      ASSERT_TRUE(r);
      EXPECT_EQ(r->type(), c.expect.value->type());
      EXPECT_EQ(text(r->strRep()), text(c.expect.value->strRep()));
      EXPECT_EQ(r->readOnly(), s.iface->readOnly());
      break;
    case Expect::Is::null:
      EXPECT_FALSE(r);
      break;
    case Expect::Is::child: {
      ASSERT_TRUE(r) << "no interface of the child";
      Ptr<Vok::Entity> const expected = removed ? removed : c.expect.locate(s, c.expect.text);
      ASSERT_TRUE(expected) << "the owner holds no such child";
      auto const* i = dynamic_cast<Vok::GenericIfEntity const*>(r.ptr());
      ASSERT_TRUE(i) << "not an entity's interface";
      EXPECT_EQ(i->obj(), expected.ptr()) << "an interface on another entity";
      EXPECT_EQ(text(expected->name()), c.expect.text);
      EXPECT_EQ(r->type(), expected->fwkType().ptr());
      EXPECT_EQ(r->readOnly(), s.iface->readOnly());
      break;
    }
    case Expect::Is::refusal:
      break;
  }
  if (c.then) c.then(s);
}

}  // namespace aop
