// The one-line bindings of a module's types to their reflective interfaces and text form, on
// a probe module of the test's own: an enumeration in a namespace, one nested in a class, and
// a value type, each with its accessor. A new enumeration is its list and these lines.
#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>

#include "reflection/AttributeOp.h"
#include "reflection/TextForm.h"
#include "reflection/ValueGenericIf.h"
#include "support/Refusal.h"

namespace probe {

// Returns a raw pointer that no Ptr owns. The tests wrap it in temporary Ptr handles, so
// referencesLeak is called before the pointer is handed out, and the accessors can keep it in a
// static for the rest of the run.
Vok::VokType* leakedType(char const* name) {
  auto* t = new Vok::VokType(Vok::Name(name));
  t->referencesLeak();
  return t;
}

// The list takes a macro and applies it to each name. Its order fixes the values: red is 0, green
// 1 and blue 2, so 3 is the first value that prints in the fallback form.
#define PROBE_COLOUR_ENUMERATORS(ENUMERATOR) ENUMERATOR(red) ENUMERATOR(green) ENUMERATOR(blue)

DOVRIN_ENUMERATION(Colour, PROBE_COLOUR_ENUMERATORS);
// The static is built on the first call and each later call returns the same pointer. That matters
// because the tests compare descriptors by address.
Vok::VokType* _fwkType_Colour() {
  static Vok::VokType* const t = leakedType("Colour");
  return t;
}

// What DOVRIN_NESTED_ENUMERATION declares and the registry defines, by hand.
class Lamp {
 public:
  // The values 0 and 1 serve as indexes into the array that enumeratorNames returns, so the two
  // lists must keep the same order.
  enum class Shade : int { light, dark };
  class Shade_GenericIf_;
  static Shade ShadeInstance(Vok::String8 name);
  // A friend defined inside the class is visible only to argument-dependent lookup. Shade is a
  // member of Lamp, which makes Lamp an associated class, so a call with a Shade argument finds
  // this function. The argument's value is not used.
  friend constexpr auto enumeratorNames(Shade) {
    return std::array{std::string_view("light"), std::string_view("dark")};
  }
  static Vok::VokType* _fwkType_Shade() {
    static Vok::VokType* const t = leakedType("Shade");
    return t;
  }
};

class Watts {
 public:
  class GenericIf_;
  static Vok::VokType* _fwkType() {
    static Vok::VokType* const t = leakedType("Watts");
    return t;
  }
  explicit Watts(unsigned v = 0) : v_(v) {}
  unsigned value() const { return v_; }
  bool operator==(Watts const&) const = default;

 private:
  unsigned v_;
};
// Supplies the text that strRep gives for a Watts interface: 60 becomes 60W, without quotes.
Vok::String8 valueToStrep(Watts const& w) { return Vok::format("%uW", w.value()); }

DOVRIN_ENUMERATION_TEXT(Colour);
// Names a member of Lamp, so it has to stand after the class is complete.
DOVRIN_NESTED_ENUMERATION_TEXT(Lamp, Shade);
DOVRIN_ENUMERATION_TEXT_DEFINITIONS(Colour)
DOVRIN_NESTED_ENUMERATION_TEXT_DEFINITIONS(Lamp, Shade)

DOVRIN_ENUMERATION_GENERIC_IF(Colour);
DOVRIN_NESTED_ENUMERATION_GENERIC_IF(Lamp, Shade);
// The row names the public accessor value(), not the private member v_.
#define TEST_WATTS_FIELDS(ROW) ROW(FIELD, 2, value, unsigned)
DOVRIN_VALUE_GENERIC_IF(Watts, TEST_WATTS_FIELDS);
DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(Colour)
DOVRIN_NESTED_ENUMERATION_GENERIC_IF_DEFINITIONS(Lamp, Shade)
DOVRIN_VALUE_GENERIC_IF_DEFINITIONS(Watts)

}  // namespace probe

namespace {

using testsupport::refusalText;
using Vok::Ptr;

std::string text(Vok::String8 const& s) { return std::string(s.view()); }

TEST(GenericIfBinding, AnEnumerationsTextComesFromItsListAndItsNames) {
  EXPECT_EQ(text(probe::stringValue(probe::Colour::blue)), "blue");
  EXPECT_EQ(text(probe::valueToStrep(static_cast<probe::Colour>(3))), "'Colour(3)'");
  EXPECT_EQ(probe::ColourInstance(Vok::String8("green")), probe::Colour::green);
  // Matching is case-sensitive: Red is refused although red is in the list.
  EXPECT_EQ(refusalText<Vok::RangeException>([] { probe::ColourInstance(Vok::String8("Red")); }),
            "Colour");
  // The fallback form carries the enclosing class and a signed number, while the refusal below
  // uses the short name Shade alone.
  EXPECT_EQ(text(probe::stringValue(static_cast<probe::Lamp::Shade>(-4))), "Lamp::Shade(-4)");
  EXPECT_EQ(Vok::strepToValue(Vok::String8("'dark'"), static_cast<probe::Lamp::Shade*>(nullptr)),
            probe::Lamp::Shade::dark);
  EXPECT_EQ(refusalText<Vok::RangeException>([] { probe::Lamp::ShadeInstance(Vok::String8("")); }),
            "Shade");
}

TEST(GenericIfBinding, EachInterfaceAnswersToItsAccessorWithItsShortName) {
  Ptr<probe::Colour_GenericIf_> c =
      probe::Colour_GenericIf_::Colour_GenericIf_Is(probe::Colour::green, true);
  EXPECT_EQ(c->type(), probe::_fwkType_Colour());
  EXPECT_EQ(text(c->strRep()), "'green'");
  // Asking for the value under another type's descriptor throws, and the text names the
  // interface's own type, not the one asked for.
  EXPECT_EQ(refusalText<Vok::TypeException>(
                [&] { c->voidPtrIs(Ptr<Vok::VokType const>(probe::Lamp::_fwkType_Shade())); }),
            "type error: Colour");

  Ptr<probe::Lamp::Shade_GenericIf_> s =
      probe::Lamp::Shade_GenericIf_::Shade_GenericIf_Is(probe::Lamp::Shade::light, false);
  EXPECT_EQ(s->type(), probe::Lamp::_fwkType_Shade());
  // With the matching descriptor the result is the address of the value held inside the interface,
  // the same object that value() refers to.
  EXPECT_EQ(s->voidPtrIs(Ptr<Vok::VokType const>(probe::Lamp::_fwkType_Shade())), &s->value());
  EXPECT_EQ(refusalText<Vok::UnknownAttrException>(
                [&] { s->attributeOp(Vok::GenericIf::AttributeOp(0, {}), nullptr, nullptr); }),
            "no such attribute: Shade");

  Ptr<probe::Watts::GenericIf_> w = probe::Watts::GenericIf_::GenericIf_Is(probe::Watts(60), true);
  EXPECT_EQ(w->type(), probe::Watts::_fwkType());
  EXPECT_EQ(text(w->strRep()), "60W");
  EXPECT_EQ(refusalText<Vok::TypeException>(
                [&] { w->voidPtrIs(Ptr<Vok::VokType const>(probe::_fwkType_Colour())); }),
            "type error: Watts");
}

TEST(GenericIfBinding, TheDescriptorEntryPointsMakeTheBoundInterface) {
  probe::Colour const blue = probe::Colour::blue;
  static_assert(
      std::is_same_v<Dovrin::ReflectiveInterface<probe::Colour>, probe::Colour_GenericIf_>);
  static_assert(std::is_same_v<Dovrin::ReflectiveInterface<probe::Lamp::Shade>,
                               probe::Lamp::Shade_GenericIf_>);
  // This entry point takes the address of a value; the one below takes its text, and a blank
  // before the quote is accepted there.
  Ptr<Vok::GenericIf> a =
      Dovrin::enumerationGenericIf<Dovrin::ReflectiveInterface<probe::Colour>>(&blue, true);
  // The cast is to a reference, so an interface of the wrong class throws std::bad_cast and fails
  // the test instead of yielding a null pointer.
  EXPECT_EQ(dynamic_cast<probe::Colour_GenericIf_&>(*a).value(), blue);
  Ptr<Vok::GenericIf> t =
      Dovrin::enumerationGenericIf<probe::Lamp::Shade_GenericIf_>(Vok::String8(" 'dark'"), false);
  EXPECT_EQ(dynamic_cast<probe::Lamp::Shade_GenericIf_&>(*t).value(), probe::Lamp::Shade::dark);
}

}  // namespace
