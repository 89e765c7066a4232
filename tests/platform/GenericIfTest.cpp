// The reflective base: construction state, switches, the base's refusals, the raising
// functions, the generic argument list and the built-in value interfaces.
#include <acl/ServiceAclTypeVrfMap.h>
#include <vok/Builtin.h>
#include <vok/GenericIf.h>
#include <vok/VokType.h>
#include <vok/internal/BuiltinGenericIf.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/Refusal.h"
#include "support/Support.h"

using testsupport::refs;
using testsupport::refusalText;
using testsupport::refused;

namespace {

using Vok::GenericIf;
using Vok::Ptr;
using Vok::String8;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;

// Copies the characters, so the result outlives the String8, which may sit in a temporary or in an
// exception about to go.
std::string text(String8 const& s) { return std::string(s.view()); }

// Each call makes a new object, so two calls give two different type identities. The tests keep
// the returned Ptr in a local for as long as interfaces use the raw pointer taken from it.
Ptr<Vok::VokType> typeObject(char const* name) {
  return Vok::adoptCreated(new Vok::VokType(Vok::Name(name)));
}

// The smallest concrete interface: it supplies a null type, a voidPtrIs that refuses and a clone,
// and leaves the rest to GenericIf, so the tests below see the base's own behaviour.
class Plain : public GenericIf {
 public:
  explicit Plain(bool readOnly) : GenericIf(readOnly) {}
  Vok::VokType const* type() const override { return nullptr; }
  void const* voidPtrIs(Ptr<Vok::VokType const> const&) const override {
    throwTypeException("Plain");
  }
  // The flag has to be passed on by hand, because a new Plain knows nothing of this one; the const
  // clone test relies on it.
  Ptr<GenericIf> clone() override { return Vok::adoptCreated(new Plain(readOnly())); }
};

// The text that a reflective refusal of class E keeps, or "(no refusal)".
template <class E, class F>
std::string keptText(F&& f) {
  // The optional holds the exception by value, so its text can be read after the throw has been
  // handled. A call that does not throw gives the marker text, which then shows up in the failed
  // comparison.
  std::optional<E> e = refused<E>(f);
  return e ? text(e->text()) : "(no refusal)";
}

TEST(GenericIf, StartsActiveRegisteredUnmarkedWithItsFlag) {
  for (bool ro : {false, true}) {
    auto i = Vok::adoptCreated(new Plain(ro));
    EXPECT_TRUE(i->notificationActive());
    EXPECT_TRUE(i->isRegisteredNotifiee());
    EXPECT_FALSE(i->isWeakReference());
    EXPECT_FALSE(i->vokMarkedForDeletion());
    EXPECT_EQ(i->notifier(), nullptr);
    // The whole set is compared, not one bit, so being active and registered must leave no bit of
    // its own. It holds for both values of ro, so the read-only flag does not show in this set
    // either.
    EXPECT_EQ(i->vok_bitSet(), Bits(Bits::constructedBit));
    EXPECT_EQ(i->readOnly(), ro);
  }
}

TEST(GenericIf, NotificationOffRemembersRegistrationAndOnRestoresIt) {
  auto i = Vok::adoptCreated(new Plain(false));
  // Switching on what is already on must change nothing, in particular not set the
  // remembered-registration bit.
  i->hasNotificationActiveIs(true);
  EXPECT_EQ(i->vok_bitSet(), Bits(Bits::constructedBit));
  i->hasNotificationActiveIs(false);
  EXPECT_FALSE(i->notificationActive());
  EXPECT_TRUE(i->vok_bitSet().bit(Bits::registeredWhileOffBit));
  EXPECT_FALSE(i->isRegisteredNotifiee());
  // A second switch-off arrives when the interface is no longer registered. If it worked the
  // remembered bit out again from the current state, the bit would be lost and the switch-on below
  // could not restore the registration.
  i->hasNotificationActiveIs(false);
  EXPECT_TRUE(i->vok_bitSet().bit(Bits::registeredWhileOffBit));
  i->hasNotificationActiveIs(true);
  EXPECT_TRUE(i->notificationActive());
  EXPECT_TRUE(i->isRegisteredNotifiee());
}

TEST(GenericIf, ZombieSwitchMarksAndUnmarksOnlyTheMark) {
  auto i = Vok::adoptCreated(new Plain(false));
  // The count is taken before any switch, to show further down that marking for deletion neither
  // takes nor drops a reference.
  std::uint32_t count = refs(i);
  i->vokDoZombieReactors(false);
  EXPECT_FALSE(i->vokMarkedForDeletion());
  i->vokDoZombieReactors(true);
  // Marked twice here and cleared once below: the mark is a flag, not a counter.
  i->vokDoZombieReactors(true);
  EXPECT_TRUE(i->vokMarkedForDeletion());
  EXPECT_TRUE(i->notificationActive());
  EXPECT_EQ(refs(i), count);
  i->vokDoZombieReactors(false);
  EXPECT_FALSE(i->vokMarkedForDeletion());
}

TEST(GenericIf, TheBaseRefusesWhatItDoesNotKnow) {
  auto i = Vok::adoptCreated(new Plain(true));
  using Op = GenericIf::AttributeOp;
  // The refusal keeps what the caller asked for: an id is kept as decimal text, so 264 becomes
  // "264" and -2 becomes "-2", while a name is kept as it was given.
  EXPECT_EQ(keptText<Vok::UnknownAttrException>(
                [&] { i->attributeOp(Op(264, Op::get), nullptr, nullptr); }),
            "264");
  EXPECT_EQ(keptText<Vok::UnknownAttrException>([&] { i->attributeId("value"); }), "value");
  EXPECT_EQ(keptText<Vok::UnknownAttrException>([&] { i->attributeString(-2); }), "-2");
  // Unlike the attribute calls, asking the base for its text is not refused; it gives an empty
  // string.
  EXPECT_TRUE(i->strRep() == "");
}

TEST(GenericIf, ConstCloneCallsTheVirtualOne) {
  Ptr<GenericIf const> ro = Vok::adoptCreated(new Plain(true));
  // The pointer is to const, so this picks the const overload, which has to end up in
  // Plain::clone(). A count of 1 on the result shows that the detour leaves no extra reference
  // behind.
  Ptr<GenericIf const> c = ro->clone();
  EXPECT_NE(c.ptr(), ro.ptr());
  EXPECT_TRUE(c->readOnly());
  EXPECT_EQ(refs(c), 1u);
}

TEST(AttributeOp, KindsAboveOneHundredTwentySevenModify) {
  using Op = GenericIf::AttributeOp;
  struct Case {
    std::int32_t kind;
    bool modifies;
  };
  // The kind is compared as a signed number. Read as unsigned, -1 would be 4294967295 and count as
  // modifying; signed, it stays below 128 and does not. 127 and 128 are the two sides of the
  // boundary.
  for (Case c : {Case{-1, false}, Case{INT32_MIN, false}, Case{0, false}, Case{100, false},
                 Case{127, false}, Case{128, true}, Case{131, true}, Case{INT32_MAX, true}}) {
    Op op(7, static_cast<Op::OpId>(c.kind));
    EXPECT_EQ(op.modifies(), c.modifies) << c.kind;
    EXPECT_EQ(op.opId(), c.kind);
    EXPECT_EQ(op.attributeId(), 7);
  }
  // Ties the named kinds to the table above: 100 is a case that does not modify, 131 one that
  // does.
  EXPECT_EQ(Op::valueEquals, 100);
  EXPECT_EQ(Op::deq, 131);
}

// Each raising function: its class, the text it keeps, and the message built around it.
TEST(RaisingFunctions, EachThrowsItsClassKeepingTheText) {
  struct Case {
    std::function<void()> raise;
    std::function<bool(Vok::GenericIfException const&)> isClass;
    Vok::Exception::Id id;
    char const* message;
  };
  // The argument is a null pointer that serves only to carry a type: decltype(tag) is E*, and
  // removing the pointer gives E. The inner lambda needs the type alone, so it captures nothing.
  // The pointer form of dynamic_cast answers null on a mismatch instead of throwing.
  auto is = [](auto* tag) {
    return [](Vok::GenericIfException const& e) {
      return dynamic_cast<std::remove_pointer_t<decltype(tag)> const*>(&e) != nullptr;
    };
  };
  Case cases[] = {
      {[] { GenericIf::throwTypeException("vok_index"); }, is((Vok::TypeException*)nullptr),
       Vok::GenericIfException::typeExceptionId, "type error: vok_index"},
      {[] { GenericIf::throwConstException("attempting to modify a const instance"); },
       is((Vok::ConstException*)nullptr), Vok::GenericIfException::constExceptionId,
       "attempting to modify a const instance"},
      {[] { GenericIf::throwBadIndexAttrException("hostname"); },
       is((Vok::BadIndexAttrException*)nullptr), Vok::GenericIfException::badIndexAttrExceptionId,
       "attribute takes no index: hostname"},
      {[] { GenericIf::throwUnknownArgException("ConfigReq"); },
       is((Vok::UnknownArgException*)nullptr), Vok::GenericIfException::unknownArgExceptionId,
       "unexpected argument: ConfigReq"},
      {[] { GenericIf::throwUnknownAttrException("KeyType"); },
       is((Vok::UnknownAttrException*)nullptr), Vok::GenericIfException::unknownAttrExceptionId,
       "no such attribute: KeyType"},
      {[] {
         // The message shows the operation as its number, so set appears as 128. The flag does not
         // appear in the message; it is checked separately below through flag().
         GenericIf::throwOpNotSupportedException("maxSearchChars", GenericIf::AttributeOp::set,
                                                 false);
       },
       is((Vok::OpNotSupportedException*)nullptr),
       Vok::GenericIfException::opNotSupportedExceptionId,
       "operation 128 not supported: maxSearchChars"},
  };
  for (Case const& c : cases) {
    // Caught by reference: a copy would be of the base class only.
    try {
      c.raise();
      // Reached only if the raising function returned without throwing.
      ADD_FAILURE() << c.message;
    } catch (Vok::GenericIfException const& e) {
      EXPECT_TRUE(c.isClass(e)) << c.message;
      EXPECT_STREQ(e.what(), c.message);
      // Compared as a whole set, so the exception must carry exactly its own id; an additional id
      // from a base class would fail here.
      Vok::Exception::IdBitArray only;
      only.add(c.id);
      EXPECT_EQ(e.ids(), only) << c.message;
    }
  }
  // The optional is of the exact class, so opId() and flag() survive the copy. The kind -5 must
  // come back unchanged, with no clamping to a known operation.
  auto op = refused<Vok::OpNotSupportedException>([] {
    GenericIf::throwOpNotSupportedException("x", static_cast<GenericIf::AttributeOp::OpId>(-5),
                                            true);
  });
  ASSERT_TRUE(op);
  EXPECT_EQ(text(op->text()), "x");
  EXPECT_EQ(op->opId(), -5);
  EXPECT_TRUE(op->flag());
}

TEST(RaisingFunctions, RangeFromAString) {
  EXPECT_EQ(refusalText<Vok::RangeException>(
                [] { Vok::throwRangeException(String8("KnownHost has no such attribute: port")); }),
            "KnownHost has no such attribute: port");
}

// --- the generic argument list ----------------------------------------------------------

Ptr<GenericIf> number(unsigned v, Vok::VokType const* t) {
  // Writable, and bound to the type object t, which may also be null.
  return Vok::BuiltinGenericIf<unsigned int>::genericIfIs(v, false, t);
}

TEST(GenericIfList, ElementsInOrderNullsIncluded) {
  auto t = typeObject("U32");
  GenericIf::List list;
  Ptr<GenericIf> one = number(1, t.ptr());
  list.elementEnq(one);
  // A null takes a place like any other element: it counts towards the 3 and prints as null
  // between its neighbours.
  list.elementEnq(nullptr);
  list.elementEnq(number(3, t.ptr()));
  EXPECT_EQ(list.count(), 3u);
  auto li = GenericIf::List_::List_Is(list, true);
  EXPECT_EQ(text(li->strRep()), "[1, null, 3]");
  EXPECT_EQ(refs(one), 3u);  // ours, the list's, the interface's copy
  // The interface's list is a copy: the caller's list may change without it.
  list.elements().deleteAll();
  EXPECT_EQ(li->list().count(), 3u);
  // The caller's list gave up its reference, so 3 becomes 2: the local one and the one in the
  // interface's copy.
  EXPECT_EQ(refs(one), 2u);
}

TEST(GenericIfList, AnswersOnlyToTheListType) {
  auto t = typeObject("U32");
  GenericIf::List list;
  list.elementEnq(number(5, t.ptr()));
  auto li = GenericIf::List_::List_Is(list, false);
  EXPECT_EQ(refs(li), 1u);
  EXPECT_EQ(li->type(), GenericIf::List::_fwkType());
  // Two calls must give the same object, since the type is compared by pointer.
  EXPECT_EQ(GenericIf::List::_fwkType(), GenericIf::List::_fwkType());
  auto const* got = static_cast<GenericIf::List const*>(
      li->voidPtrIs(Ptr<Vok::VokType const>(GenericIf::List::_fwkType())));
  // The address is that of the list held inside the interface, not of another copy, so it is
  // usable only while li lives.
  EXPECT_EQ(got, &li->list());
  for (Vok::VokType const* other :
       {static_cast<Vok::VokType const*>(t.ptr()), static_cast<Vok::VokType const*>(nullptr)}) {
    // The text names the interface that refused, not the type asked for, so it is the same for a
    // foreign type and for null.
    EXPECT_EQ(keptText<Vok::TypeException>([&] { li->voidPtrIs(Ptr<Vok::VokType const>(other)); }),
              "Vok::GenericIf::List_");
  }
  // A list is not a number either.
  EXPECT_THROW(number(1, t.ptr())->voidPtrIs(Ptr<Vok::VokType const>(GenericIf::List::_fwkType())),
               Vok::TypeException);
}

TEST(GenericIfList, CloneSharesTheElementsAndKeepsTheFlag) {
  auto t = typeObject("U32");
  GenericIf::List list;
  Ptr<GenericIf> e = number(9, t.ptr());
  list.elementEnq(e);
  Ptr<GenericIf const> li = GenericIf::List_::List_Is(list, true);
  Ptr<GenericIf const> c = li->clone();
  EXPECT_TRUE(c->readOnly());
  // This refers into the object that c owns, so c has to stay alive while copy is used. The
  // reference form of dynamic_cast throws if the clone is of another class.
  auto const& copy = dynamic_cast<GenericIf::List_ const&>(*c).list();
  // The clone has a list of its own, but its entries point to the same elements: the copy is
  // shallow.
  EXPECT_EQ(copy.elements().head()->vokValue().ptr(), e.ptr());
  EXPECT_TRUE(c->notificationActive());
}

// --- built-in value interfaces ----------------------------------------------------------

template <class T>
struct BuiltinCase {
  // One row for checkBuiltin. The two values must differ, or the valIs step could not tell a
  // changed original from an untouched clone. strRep is the text of value, not of other.
  T value;
  T other;
  char const* strRep;
  char const* shortName;
};

template <class T>
void checkBuiltin(BuiltinCase<T> const& c) {
  using If = Vok::BuiltinGenericIf<T>;
  auto own = typeObject(c.shortName);
  auto foreign = typeObject("foreign");
  Ptr<If> ro = If::genericIfIs(c.value, true, own.ptr());
  EXPECT_EQ(refs(ro), 1u);
  EXPECT_TRUE(ro->notificationActive());
  EXPECT_EQ(ro->type(), own.ptr());
  EXPECT_TRUE(ro->readOnly());
  EXPECT_EQ(text(ro->strRep()), c.strRep) << c.shortName;
  // What comes back is the address of the value inside the interface, so it must not be used after
  // ro is gone.
  EXPECT_EQ(ro->voidPtrIs(Ptr<Vok::VokType const>(own.ptr())), &ro->value());
  for (Vok::VokType const* t : {static_cast<Vok::VokType const*>(foreign.ptr()),
                                static_cast<Vok::VokType const*>(nullptr)}) {
    EXPECT_EQ(keptText<Vok::TypeException>([&] { ro->voidPtrIs(Ptr<Vok::VokType const>(t)); }),
              c.shortName);
  }
  // A clone is a copy with the same flag; valIs ignores the flag and reaches no clone.
  Ptr<GenericIf> clone = ro->clone();
  EXPECT_TRUE(clone->readOnly());
  ro->valIs(c.other);
  EXPECT_TRUE(ro->value() == c.other);
  EXPECT_TRUE(dynamic_cast<If&>(*clone).value() == c.value);
  // Made with no type object, it answers to none.
  auto loose = If::genericIfIs(c.value, false, nullptr);
  // Both the held and the requested type are null here. A bare pointer comparison would match and
  // hand out the value, so null has to be refused in its own right.
  EXPECT_THROW(loose->voidPtrIs(Ptr<Vok::VokType const>()), Vok::TypeException);
}

TEST(BuiltinGenericIf, EachTypeHoldsACopyAndAnswersToItsTypeObject) {
  checkBuiltin(BuiltinCase<bool>{true, false, "true", "bool"});
  // The byte types have to print as numbers: 255 gives the three digits, not one character.
  checkBuiltin(BuiltinCase<unsigned char>{255, 1, "255", "unsigned char"});
  checkBuiltin(BuiltinCase<unsigned short>{32768, 22, "32768", "unsigned short"});
  checkBuiltin(BuiltinCase<unsigned int>{4294967295u, 0, "4294967295", "unsigned int"});
  checkBuiltin(BuiltinCase<double>{120.0, 0.5, "120", "double"});
  // Strings print in single quotes with an inner quote escaped by a backslash: it's becomes
  // 'it\'s'.
  checkBuiltin(BuiltinCase<String8>{String8("it's"), String8(), "'it\\'s'", "String8"});
  checkBuiltin(BuiltinCase<Vok::Name>{Vok::Name("default"), Vok::Name("x"), "'default'", "Name"});
}

// A built-in type object wraps a copy of the value at the address, T() for none.
template <class T>
void checkBuiltinType(Vok::VokType const* type, T const& value, char const* strRep) {
  using If = Vok::BuiltinGenericIf<T>;
  for (bool readOnly : {false, true}) {
    Ptr<GenericIf> i = type->genericIf(static_cast<void const*>(&value), readOnly);
    // Stops the test on a null result, because the lines below dereference it.
    ASSERT_TRUE(i);
    EXPECT_EQ(refs(i), 1u);
    EXPECT_EQ(i->type(), type);
    EXPECT_EQ(i->readOnly(), readOnly);
    EXPECT_EQ(text(i->strRep()), strRep);
    void const* held = i->voidPtrIs(Ptr<Vok::VokType const>(type));
    // The interface must hold its own copy at another address, so it does not depend on the
    // caller's value staying alive.
    EXPECT_NE(held, static_cast<void const*>(&value));
    EXPECT_TRUE(*static_cast<T const*>(held) == value);
  }
  // The cast settles which overload is meant: this one takes the address of a value, while
  // another, used at the end of the file, takes a Vok::PtrInterface*.
  Ptr<GenericIf> none = type->genericIf(static_cast<void const*>(nullptr), false);
  EXPECT_TRUE(dynamic_cast<If&>(*none).value() == T());
}

TEST(BuiltinType, GenericIfWrapsACopyOfTheValue) {
  checkBuiltinType<bool>(Vok::Builtin<bool>::_fwkType(), true, "true");
  checkBuiltinType<unsigned char>(Vok::Builtin<unsigned char>::_fwkType(), 3, "3");
  checkBuiltinType<unsigned short>(Vok::Builtin<unsigned short>::_fwkType(), 22, "22");
  checkBuiltinType<unsigned int>(Vok::Builtin<unsigned int>::_fwkType(), 4294967295u, "4294967295");
  checkBuiltinType<double>(Vok::Builtin<double>::_fwkType(), 0.5, "0.5");
  checkBuiltinType<String8>(Vok::Builtin<String8>::_fwkType(), String8("a'b"), "'a\\'b'");
  checkBuiltinType<Vok::Name>(Vok::Name::_fwkType(), Vok::Name("default"), "'default'");
}

TEST(BuiltinGenericIf, FalseAndZeroPrint) {
  EXPECT_EQ(text(Vok::BuiltinGenericIf<bool>::genericIfIs(false, false, nullptr)->strRep()),
            "false");
  // Negative zero compares equal to zero, so only the printed text can show that the sign was
  // kept.
  EXPECT_EQ(text(Vok::BuiltinGenericIf<double>::genericIfIs(-0.0, false, nullptr)->strRep()), "-0");
}

}  // namespace

// The access-control entity is reached through the framework's own maker of entity
// interfaces, as a child of another library's entity is.
TEST(SiblingEntityInterface, TheAccessListEntityHandsOutAnInterfaceOnItself) {
  Ptr<Acl::ServiceAclTypeVrfMap> acl =
      Vok::adoptCreated(new Acl::ServiceAclTypeVrfMap(Vok::Name("acl1")));
  for (bool readOnly : {false, true}) {
    Ptr<GenericIf> g = Vok::VokType::genericIf(acl.ptr(), readOnly);
    // The maker returns the general interface; obj() needs the entity class, so the cast also
    // checks which kind was made.
    auto* e = dynamic_cast<Vok::GenericIfEntity*>(g.ptr());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->obj(), acl.ptr());
    EXPECT_EQ(e->readOnly(), readOnly);
    EXPECT_EQ(e->type(), Acl::ServiceAclTypeVrfMap::_fwkType());
    // Asked for the general entity type instead of its own, the interface still answers, and with
    // the address of the entity itself.
    EXPECT_EQ(e->voidPtrIs(Vok::Entity::_fwkType()), acl.ptr());
    EXPECT_EQ(
        refusalText<Vok::TypeException>([&] { e->voidPtrIs(Vok::Builtin<bool>::_fwkType()); }),
        "type error: ServiceAclTypeVrfMap");
    EXPECT_EQ(e->clone()->readOnly(), readOnly);
  }
  // With no entity there is no interface at all, unlike the built-in types, where a null address
  // gives an interface on T().
  EXPECT_EQ(Vok::VokType::genericIf(static_cast<Vok::PtrInterface*>(nullptr), false).ptr(),
            nullptr);
}
