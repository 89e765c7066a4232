// The framework's text form: the printers of numbers, strings and entity references, the
// token readers that read them back, and the templates that build a type's readers on them
// (Vok::strepToValue, Vok::deserializeAttr, the reader of entity references).
//
// Grammar. Every reader first skips white space (blank, tab, newline, CR, FF, VT) and never
// looks at a byte at or past end; it moves the position past what it read, and only when it
// succeeds. Every refusal is a Vok::RangeException.
// - String: bytes between single quotes. A backslash escapes \\ \' \n \t \r and \xHH (two hex
//   digits); any other byte stands for itself, NUL included. The printer escapes the quote,
//   the backslash, 0x7f and every byte below 0x20 (\n \t \r by name, the others as \xHH), so
//   whatever it writes reads back to the same bytes.
// - Integer: an optional sign and decimal digits, within signed 64 bits ("-0" is 0).
// - Floating-point: an optional sign, then digits with an optional fraction and exponent, or
//   inf or nan. A number beyond the range of long double, too large or too small, is refused.
//   The printer of a double writes the shortest text that reads back to the same double
//   ("0.1", "120", "1e+300", "-0", "inf", "-inf", "nan"); where reading that text as a long
//   double and rounding would give another double, it writes 17 digits.
// - Entity reference: the string form of the entity's full name ('/parent/child'), or the bare
//   word null. The reader finds the live entity of that full name; a name that no live entity
//   has, or that several share, is refused rather than guessed.
#pragma once

#include <cfloat>
#include <cmath>
#include <concepts>
#include <type_traits>
#include <typeinfo>

#include <vok/GenericIf.h>

namespace Vok {

// Numbers print by the widest type of their kind: callers widen.
VOK_EXPORT String8 valueToStrep(unsigned long long v);
VOK_EXPORT String8 valueToStrep(double v);
VOK_EXPORT String8 valueToStrep(String8 const& v);
template <class X>
requires std::derived_from<X, Entity> String8 valueToStrep(Ptr<X> const& p) {
  return valueToStrepOfRawPtr(p.ptr(), typeid(X));
}

// The token readers. The pointer argument only selects the overload and is never used.
VOK_EXPORT String8 sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end,
                                   String8* tag);
VOK_EXPORT long long sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end,
                                     long long* tag);
VOK_EXPORT long double sequenceToValue(String8::IteratorConst& it,
                                       String8::IteratorConst const& end, long double* tag);
// A strong reference to the entity that the text names, null for the null reference.
VOK_EXPORT Ptr<Entity> sequenceToValueOfPtr(String8::IteratorConst& it,
                                            String8::IteratorConst const& end, Entity* tag);

// Consumes pattern at the position: a blank in it matches any run of white space, the empty
// one included; every other byte matches itself.
VOK_EXPORT void needString(String8::IteratorConst& it, String8::IteratorConst const& end,
                           char const* pattern);

// A Vok::ConversionException: the text at the position names no value of that type.
[[noreturn]] VOK_EXPORT void cannotConvert(String8::IteratorConst const& it,
                                           String8::IteratorConst const& end,
                                           std::type_info const& type);
// A Vok::DeserializeAttrException naming the field whose reader refused its text.
[[noreturn]] VOK_EXPORT void rethrowFromDeserializeAttr(RangeException const& e,
                                                        String8& attribute);

// The reader of a reference to an entity of type X (or derived from it): null reads as null
// without a type check; an entity of another type is a conversion error, with the position
// behind its text.
template <class X>
requires std::derived_from<X, Entity> Ptr<X> sequenceToValue(String8::IteratorConst& it,
                                                             String8::IteratorConst const& end,
                                                             Ptr<X>*) {
  Ptr<Entity> r = sequenceToValueOfPtr(it, end, nullptr);
  if (!r) return Ptr<X>();
  X* x = dynamic_cast<X*>(r.ptr());
  if (!x) cannotConvert(it, end, typeid(X));
  return Ptr<X>(x);
}

namespace detail {
// A value type reads itself in its constructor (it, end); every other type has a reader
// sequenceToValue(it, end, T*), found in T's namespace or here.
template <class T>
T readToken(String8::IteratorConst& it, String8::IteratorConst const& end, T* tag) {
  if constexpr (std::is_constructible_v<T, String8::IteratorConst&,
                                        String8::IteratorConst const&>) {
    return T(it, end);
  } else {
    return sequenceToValue(it, end, tag);
  }
}

// A finite number that no double holds is refused, not turned into an infinity.
inline double narrowToDouble(long double v) {
  if (std::isfinite(v) && std::fabs(v) > static_cast<long double>(DBL_MAX)) {
    throwRangeException("number out of range of double");
  }
  return static_cast<double>(v);
}
}  // namespace detail

// Reads one value of type T that must fill the whole text.
template <class T>
T strepToValue(String8 const& text, T*) {
  String8::IteratorConst it(text, 0);
  String8::IteratorConst end(text, static_cast<std::int32_t>(text.length()));
  T value = detail::readToken(it, end, static_cast<T*>(nullptr));
  if (it.position() != end.position()) {
    throw RangeException(format("junk at column %lld deserializing %s",
                                static_cast<long long>(it.position()), text.charPtr()),
                         Exception::IdBitArray());
  }
  return value;
}

// Reads the value of one field; a refusal of its text is reported with the field's name. A
// double is read as a long double and rounded.
template <class T>
T deserializeAttr(String8::IteratorConst& it, String8::IteratorConst const& end, T* tag,
                  String8 attribute) {
  try {
    if constexpr (std::is_same_v<T, double>) {
      return detail::narrowToDouble(sequenceToValue(it, end, static_cast<long double*>(nullptr)));
    } else {
      return detail::readToken(it, end, tag);
    }
  } catch (RangeException const& e) {
    rethrowFromDeserializeAttr(e, attribute);
  }
}

}  // namespace Vok
