// The framework's text form: printers of numbers, strings and entity references, the token
// readers, needString, and the whole-text and field readers built on them.
#include <vok/TextForm.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Refusal.h"
#include "support/Support.h"

using testsupport::refs;
using testsupport::refusalText;
using testsupport::refused;

namespace {

using Vok::String8;
using It = Vok::String8::IteratorConst;

// Goes by length, so NUL bytes in the test texts reach the reader.
String8 bytes(std::string const& s) { return String8(std::string_view(s)); }
// Copies the whole view, NULs included, so that gtest can compare and print it as a std::string.
std::string text(String8 const& s) { return std::string(s.view()); }

// A reader run on text up to end; the value itself is checked elsewhere.
using Reader = std::function<void(It&, It const&)>;

// The null pointer only selects the overload by its type, here and in the readers below.
Reader const stringReader = [](It& it, It const& end) {
  Vok::sequenceToValue(it, end, static_cast<String8*>(nullptr));
};
Reader const integerReader = [](It& it, It const& end) {
  Vok::sequenceToValue(it, end, static_cast<long long*>(nullptr));
};
Reader const floatReader = [](It& it, It const& end) {
  Vok::sequenceToValue(it, end, static_cast<long double*>(nullptr));
};
Reader const referenceReader = [](It& it, It const& end) {
  Vok::sequenceToValueOfPtr(it, end, nullptr);
};
// The closure keeps just the pointer, so the pattern must outlive the reader; the callers pass
// string literals.
Reader needing(char const* pattern) {
  return [pattern](It& it, It const& end) { Vok::needString(it, end, pattern); };
}

// Where the reader stopped, or nothing when it refused (and then it must not have moved).
std::optional<std::int32_t> stopAt(Reader const& read, String8 const& s, std::int32_t end) {
  // The end may lie before the end of s, which leaves real bytes behind it for a careless reader
  // to run into.
  It it(s, 0);
  It e(s, end);
  try {
    read(it, e);
  } catch (Vok::RangeException const&) {
    // The iterator began at 0, so any other position after a refusal means that the reader moved
    // it before failing.
    EXPECT_EQ(it.position(), 0);
    return std::nullopt;
  }
  return it.position();
}

// Net and Other differ only in type, which is enough to ask for a reference of the wrong one.
class Net : public Vok::Entity {
 public:
  using Entity::Entity;
};
class Other : public Vok::Entity {
 public:
  using Entity::Entity;
};

// Read as a double field is: a long double, rounded.
double readDouble(String8 const& s) {
  // The whole text has to be consumed, so a printed form that is read only in part fails here even
  // if the value happens to match.
  It it(s, 0);
  double d = Vok::deserializeAttr(it, It(s, s.length()), static_cast<double*>(nullptr), "v");
  EXPECT_EQ(it.position(), static_cast<std::int32_t>(s.length()));
  return d;
}

template <class E>
Vok::Ptr<E> make(char const* name) {
  // The returned pointer holds the sole reference, which the tests below rely on when they expect
  // a count of 1.
  return Vok::adoptCreated(new E(Vok::Name(name)));
}

// --- printers ---------------------------------------------------------------------------

TEST(ValueToStrep, UnsignedNumbers) {
  EXPECT_EQ(text(Vok::valueToStrep(0ull)), "0");
  EXPECT_EQ(text(Vok::valueToStrep(2ull)), "2");
  // The largest 64-bit value does not fit a signed long long, so printing through a signed type
  // would show a negative number.
  EXPECT_EQ(text(Vok::valueToStrep(18446744073709551615ull)), "18446744073709551615");
}

// Zero keeps its sign, while a NaN loses it: both NaN rows print "nan".
TEST(ValueToStrep, DoublesInTheirShortestForm) {
  struct Case {
    double value;
    char const* text;
  };
  for (Case c : {Case{0.0, "0"}, Case{-0.0, "-0"}, Case{0.1, "0.1"}, Case{120.0, "120"},
                 Case{1e300, "1e+300"}, Case{-2.5, "-2.5"},
                 Case{std::numeric_limits<double>::infinity(), "inf"},
                 Case{-std::numeric_limits<double>::infinity(), "-inf"}, Case{std::nan(""), "nan"},
                 Case{-std::nan(""), "nan"}}) {
    EXPECT_EQ(text(Vok::valueToStrep(c.value)), c.text) << c.text;
  }
}

// Quote and backslash are escaped by a backslash, newline, tab and return by letter, and other
// control bytes and 0x7f as two hex digits. Bytes from 0x80 up pass unchanged, so UTF-8 text stays
// as it is.
TEST(ValueToStrep, StringsQuotedWithEscapes) {
  struct Case {
    std::string value;
    std::string text;
  };
  for (Case const& c :
       {Case{"", "''"}, Case{"abc", "'abc'"}, Case{"a'b", "'a\\'b'"}, Case{"\\", "'\\\\'"},
        Case{"\n\t\r", "'\\n\\t\\r'"}, Case{std::string(1, '\0'), "'\\x00'"},
        Case{"\x1f\x7f", "'\\x1f\\x7f'"}, Case{"\xff\x80 ", "'\xff\x80 '"}}) {
    EXPECT_EQ(text(Vok::valueToStrep(bytes(c.value))), c.text) << c.text;
  }
}

// --- readers: values and where they stop -----------------------------------------------

// What a reader gives for a text, and where it stops.
template <class T, class V = T>
struct ReadCase {
  // V is separate from T so that a String8 can be read and a std::string expected. The stop is a
  // position in the whole text: "  42" stops at 4, and "42 " at 2 because blanks behind the value
  // are left alone.
  std::string text;
  V value;
  std::int32_t stop;
};

template <class T>
T comparable(T v) {
  return v;
}
// For a String8 both overloads fit equally well, and the plain function then wins over the
// template, so the comparison is made between std::strings.
std::string comparable(String8 const& s) { return text(s); }

// The braced cases fix both T and V, so a test only names its ReadCase type once.
template <class T, class V>
void expectReads(std::initializer_list<ReadCase<T, V>> cases) {
  for (auto const& c : cases) {
    String8 s = bytes(c.text);
    It it(s, 0);
    EXPECT_EQ(comparable(Vok::sequenceToValue(it, It(s, s.length()), static_cast<T*>(nullptr))),
              c.value)
        << c.text;
    EXPECT_EQ(it.position(), c.stop) << c.text;
  }
}

TEST(SequenceToValue, Integers) {
  using C = ReadCase<long long>;
  // The range is judged by value and not by digit count: 22 zeros and a 1 read as 1. Only decimal
  // digits count, so "1e5" gives 1 and "0x10" gives 0, both stopping at column 1. LLONG_MIN needs
  // care because its magnitude is one more than LLONG_MAX.
  expectReads({C{"0", 0, 1}, C{"-0", 0, 2}, C{"+7", 7, 2}, C{"  42", 42, 4}, C{"42 ", 42, 2},
               C{"9223372036854775807", LLONG_MAX, 19}, C{"-9223372036854775808", LLONG_MIN, 20},
               C{"00000000000000000000001", 1, 23}, C{"1e5", 1, 1}, C{"0x10", 0, 1},
               C{"257", 257, 3}, C{"-255", -255, 4}});
}

TEST(SequenceToValue, FloatingPoint) {
  using C = ReadCase<long double>;
  // An exponent without digits is not part of the number, so "1e+" reads as 1 and stops at column
  // 1. In the same way "infinity" is read as "inf" and stops at 3, leaving the rest to the caller.
  expectReads({C{"1.5", 1.5L, 3}, C{".5", 0.5L, 2}, C{"5.", 5.0L, 2}, C{"+2e3", 2000.0L, 4},
               C{"1E-2", 0.01L, 4}, C{"1e", 1.0L, 1}, C{"1e+", 1.0L, 1}, C{"1.2.3", 1.2L, 3},
               C{"1,5", 1.0L, 1}, C{" 120", 120.0L, 4}, C{"-inf", -HUGE_VALL, 4},
               C{"infinity", HUGE_VALL, 3}});
}

// These values cannot go through expectReads: a NaN equals nothing, itself included, and -0 equals
// 0, so a lost sign would go unnoticed.
TEST(SequenceToValue, FloatingPointSpecials) {
  auto read = [](char const* t) {
    String8 s(t);
    It it(s, 0);
    return Vok::sequenceToValue(it, It(s, s.length()), static_cast<long double*>(nullptr));
  };
  EXPECT_TRUE(std::isnan(read("nan")));
  EXPECT_TRUE(std::isnan(read("-nan")));
  long double negativeZero = read("-0");
  EXPECT_EQ(negativeZero, 0.0L);
  EXPECT_TRUE(std::signbit(negativeZero));
  // Beyond every double but within long double: read, and refused later by a double field.
  EXPECT_GT(read("1e999"), static_cast<long double>(DBL_MAX));
}

TEST(SequenceToValue, Strings) {
  using C = ReadCase<String8, std::string>;
  // A doubled quote is no escape: "'it''s'" ends at the second quote, at column 4, with the value
  // "it". Hex digits may be of either case, and a raw NUL between the quotes is taken as a byte of
  // the string.
  expectReads({C{"''", "", 2}, C{"'a'", "a", 3}, C{"  'x'", "x", 5}, C{"'\\''", "'", 4},
               C{"'\\\\'", "\\", 4}, C{"'\\n\\t\\r'", "\n\t\r", 8},
               C{"'\\x00\\x7f\\xFF'", std::string("\0\x7f\xff", 3), 14},
               C{std::string("'a\0b'", 5), std::string("a\0b", 3), 5}, C{"'it''s'", "it", 4},
               C{"'a' 'b'", "a", 3}});
}

// --- readers: malformed texts -------------------------------------------------------------

struct Refusal {
  char const* reader;
  // A std::string rather than a C string, because one refused text starts with a NUL.
  std::string text;
  char const* message;
};

// A name other than the three tested here selects the reference reader.
Reader readerNamed(std::string const& name) {
  if (name == "string") return stringReader;
  if (name == "integer") return integerReader;
  if (name == "float") return floatReader;
  return referenceReader;
}

class Malformed : public ::testing::TestWithParam<Refusal> {};

// The column in the message and the iterator's position are separate: " 'abc" is refused at column
// 1, behind the blank, yet the iterator must be back at 0.
TEST_P(Malformed, IsARangeExceptionAndLeavesThePosition) {
  String8 s = bytes(GetParam().text);
  It it(s, 0);
  EXPECT_EQ(refusalText<Vok::RangeException>(
                [&] { readerNamed(GetParam().reader)(it, It(s, s.length())); }),
            GetParam().message);
  EXPECT_EQ(it.position(), 0);
}

// A missing token is reported behind the skipped blanks, an unterminated string at its opening
// quote, and a bad escape at its backslash. Numbers too small for long double are refused like
// those too large, as "1e-99999" shows. A reference that is not null is read as a quoted string,
// so "nul" gets the string reader's message.
INSTANTIATE_TEST_SUITE_P(
    TokenReaders, Malformed,
    ::testing::Values(
        Refusal{"string", "", "expected a string at column 0"},
        Refusal{"string", "   ", "expected a string at column 3"},
        Refusal{"string", "abc", "expected a string at column 0"},
        Refusal{"string", "\"abc\"", "expected a string at column 0"},
        Refusal{"string", "'", "unterminated string at column 0"},
        Refusal{"string", " 'abc", "unterminated string at column 1"},
        Refusal{"string", "'a\\", "unterminated string at column 0"},
        Refusal{"string", "'a\\'", "unterminated string at column 0"},
        Refusal{"string", "'\\q'", "unknown escape at column 1"},
        Refusal{"string", "'\\x4'", "bad \\x escape at column 1"},
        Refusal{"string", "'\\xZZ'", "bad \\x escape at column 1"},
        Refusal{"string", "'\\x4", "bad \\x escape at column 1"},
        Refusal{"integer", "", "expected an integer at column 0"},
        Refusal{"integer", "-", "expected an integer at column 0"},
        Refusal{"integer", "+", "expected an integer at column 0"},
        Refusal{"integer", "- 1", "expected an integer at column 0"},
        Refusal{"integer", "'1'", "expected an integer at column 0"},
        Refusal{"integer", "nan", "expected an integer at column 0"},
        Refusal{"integer",
                std::string("\0"
                            "1",
                            2),
                "expected an integer at column 0"},
        Refusal{"integer", "12345678901234567890", "integer out of range at column 0"},
        Refusal{"integer", "9223372036854775808", "integer out of range at column 0"},
        Refusal{"integer", " -9223372036854775809", "integer out of range at column 1"},
        Refusal{"float", "", "expected a number at column 0"},
        Refusal{"float", ".", "expected a number at column 0"},
        Refusal{"float", "e5", "expected a number at column 0"},
        Refusal{"float", "-", "expected a number at column 0"},
        Refusal{"float", "'1'", "expected a number at column 0"},
        Refusal{"float", "1e99999", "number out of range at column 0"},
        Refusal{"float", "-1e99999", "number out of range at column 0"},
        Refusal{"float", "1e-99999", "number out of range at column 0"},
        Refusal{"reference", "", "expected a string at column 0"},
        Refusal{"reference", "nul", "expected a string at column 0"},
        Refusal{"reference", "'/no such entity'", "no entity named '/no such entity'"}),
    [](auto const& info) { return std::string(info.param.reader) + std::to_string(info.index); });

// Every printed form, cut at every byte: refused, or read without passing the cut. The cut
// is made both as a shorter end on the whole text and as a text of its own.
TEST(TokenReaders, NeverReadPastTheEnd) {
  // The entity has to stay alive through the loops, since its printed name is looked up again
  // whenever the reference form is read.
  auto e = make<Net>("cut");
  struct Form {
    char const* name;
    Reader read;
    String8 printed;
  };
  // The pattern row has blanks where its text has none, and these must match nothing for the uncut
  // text to be read to its end.
  std::vector<Form> forms = {
      {"string", stringReader, Vok::valueToStrep(bytes(std::string("a'b\\c\n\x01\xff", 9)))},
      {"empty string", stringReader, Vok::valueToStrep(String8())},
      {"integer", integerReader, String8("-9223372036854775808")},
      {"float", floatReader, Vok::valueToStrep(-1.2345678901234567e-300)},
      {"float inf", floatReader, Vok::valueToStrep(-HUGE_VAL)},
      {"reference", referenceReader, Vok::valueToStrep(e)},
      {"null reference", referenceReader, Vok::valueToStrep(Vok::Ptr<Net>())},
      {"pattern", needing(" Value ( 'x' ,"), String8("Value('x',")},
  };
  for (Form const& f : forms) {
    std::int32_t length = static_cast<std::int32_t>(f.printed.length());
    // The uncut form must be read to its last byte; otherwise the cuts below would prove little.
    EXPECT_EQ(stopAt(f.read, f.printed, length), length) << f.name;
    for (std::int32_t cut = 0; cut < length; ++cut) {
      // Here the bytes behind the cut are still in memory, so a reader that ignores the end would
      // go on into them.
      std::optional<std::int32_t> shortEnd = stopAt(f.read, f.printed, cut);
      if (shortEnd) {
        EXPECT_LE(*shortEnd, cut) << f.name << " cut at " << cut;
      }
      String8 prefix = f.printed.substr(0, cut);
      std::optional<std::int32_t> ownText = stopAt(f.read, prefix, cut);
      // Equal results, refusals included, show that the bytes behind the end had no influence. The
      // integer cut at 1 leaves "-" and is refused both ways; cut at 2 it leaves "-9" and stops at
      // 2 both ways.
      EXPECT_EQ(shortEnd, ownText) << f.name << " cut at " << cut;
    }
  }
}

TEST(TokenReaders, AStringIsRefusedAtEveryCut) {
  // The printed form has nine bytes, and the one at index 6 is an escaped quote. Cut at 7 the text
  // ends in that quote, which must not pass for the closing one.
  String8 printed = Vok::valueToStrep(bytes("x\\y'z"));
  for (std::int32_t cut = 0; cut < static_cast<std::int32_t>(printed.length()); ++cut) {
    EXPECT_FALSE(stopAt(stringReader, printed, cut)) << cut;
  }
}

// A refused read leaves the position it was given, even one before the text, instead of setting it
// to 0.
TEST(TokenReaders, ARefusalIsNotAPositionBeforeTheText) {
  String8 s("1");
  It it(s, 0);
  it.positionIs(-1);
  EXPECT_THROW(integerReader(it, It(s, 1)), Vok::RangeException);
  EXPECT_EQ(it.position(), -1);
}

// --- printer and reader agree ------------------------------------------------------------

TEST(RoundTrip, EveryByteOfAString) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // The text \x41 would read back as "A" if the printer left its backslash unescaped; the three
  // quotes would end the string early in the same way.
  for (std::string const& v : {all, std::string(), std::string("'''"), std::string("\\x41")}) {
    String8 printed = Vok::valueToStrep(bytes(v));
    EXPECT_EQ(text(Vok::strepToValue(printed, static_cast<String8*>(nullptr))), v);
  }
}

// Its shortest text, read as a long double, rounds to the neighbouring double.
TEST(RoundTrip, DoublesWhoseShortestTextWouldReadBackWrong) {
  double v = 2.387155225747177e+174;
  String8 printed = Vok::valueToStrep(v);
  // The printer has to give up the shortest form here and choose a text that survives the rounding
  // to long double and then to double.
  EXPECT_NE(text(printed), "2.387155225747177e+174");
  EXPECT_EQ(readDouble(printed), v);
}

TEST(RoundTrip, Doubles) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.1,
                                1.0 / 3,
                                120.0,
                                1e300,
                                -1e-300,
                                5e-324,
                                DBL_MAX,
                                DBL_MIN,
                                -DBL_MAX,
                                0.30000000000000004,
                                9007199254740992.0,
                                HUGE_VAL,
                                -HUGE_VAL};
  // Arbitrary bit patterns find the texts whose long double reading rounds to another double.
  std::mt19937_64 bits(11);
  // The generator's seed is fixed, so a failing value turns up again on the next run.
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t b = bits();
    double d;
    std::memcpy(&d, &b, sizeof d);
    // NaNs are left out because the text keeps neither their sign nor their payload, so the
    // bitwise comparison below would fail.
    if (!std::isnan(d)) values.push_back(d);
  }
  for (double v : values) {
    String8 printed = Vok::valueToStrep(v);
    double back = readDouble(printed);
    // Compares bits, since == would accept 0.0 for -0.0.
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << printed.charPtr();
  }
  EXPECT_TRUE(std::isnan(readDouble(Vok::valueToStrep(std::nan("")))));
}

TEST(RoundTrip, Integers) {
  // Printing takes an unsigned value and reading gives a signed one, so the cases stay between 0
  // and LLONG_MAX, where both agree.
  for (long long v : {0LL, 1LL, 32767LL, LLONG_MAX}) {
    String8 printed = Vok::valueToStrep(static_cast<unsigned long long>(v));
    EXPECT_EQ(Vok::strepToValue(printed, static_cast<long long*>(nullptr)), v);
  }
}

// --- needString -------------------------------------------------------------------------

struct PatternCase {
  char const* text;
  char const* pattern;
  // No value means that the pattern is refused; otherwise this is the position behind the matched
  // text, white space included.
  std::optional<std::int32_t> stop;
};

// A blank in the pattern also matches no white space at all, so "a b" accepts "ab" and " " accepts
// the empty text. The reverse does not hold: white space in the text needs a blank in the pattern,
// and " Value" is refused for "Value".
TEST(NeedString, BlanksMatchAnyRunOfWhiteSpace) {
  for (PatternCase c :
       {PatternCase{"Value", " Value", 5}, PatternCase{" \t\n Value(", " Value", 9},
        PatternCase{"Value", "Value", 5}, PatternCase{"", " ", 0}, PatternCase{"x", " ", 0},
        PatternCase{"} )", "} ", 2}, PatternCase{"ab", "a b", 2}, PatternCase{"a   b", "a b", 5},
        PatternCase{"Valu", " Value", std::nullopt}, PatternCase{"value", " Value", std::nullopt},
        PatternCase{" Value", "Value", std::nullopt}}) {
    EXPECT_EQ(stopAt(needing(c.pattern), String8(c.text), std::strlen(c.text)), c.stop)
        << c.text << " / " << c.pattern;
  }
}

// The column is that of the first byte that differs, not of the pattern's start: two blanks and
// "Valu" match, and the x stands at column 6.
TEST(NeedString, RefusalNamesThePatternAndColumn) {
  String8 s("  Valux");
  It it(s, 0);
  EXPECT_EQ(refusalText<Vok::RangeException>([&] { Vok::needString(it, It(s, 7), " Value"); }),
            "expected \" Value\" at column 6");
}

// --- whole texts and fields -------------------------------------------------------------

TEST(StrepToValue, JunkAfterTheValue) {
  struct Case {
    std::string text;
    char const* message;
  };
  // Blanks are skipped before a value but count as junk behind it. In the NUL row the comparison
  // as C strings ends at the NUL, so the expected message ends with the 1.
  for (Case const& c : {Case{"12x", "junk at column 2 deserializing 12x"},
                        Case{"12 ", "junk at column 2 deserializing 12 "},
                        Case{std::string("1\0"
                                         "2",
                                         3),
                             "junk at column 1 deserializing 1"}}) {
    auto e = refused<Vok::RangeException>(
        [&] { Vok::strepToValue(bytes(c.text), static_cast<long long*>(nullptr)); });
    ASSERT_TRUE(e) << c.message;
    EXPECT_STREQ(e->what(), c.message);
    Vok::Exception::IdBitArray range;
    range.add(Vok::Exception::rangeExceptionId);
    // Equality of the sets, not mere membership: junk carries the range id and no other.
    EXPECT_EQ(e->ids(), range);
  }
  EXPECT_EQ(text(Vok::strepToValue(String8(" 'a'"), static_cast<String8*>(nullptr))), "a");
  EXPECT_THROW(Vok::strepToValue(String8("'a' "), static_cast<String8*>(nullptr)),
               Vok::RangeException);
}

// The reader runs before the check for junk, so its own message comes through.
TEST(StrepToValue, AnEmptyTextIsTheReadersRefusal) {
  EXPECT_EQ(refusalText<Vok::RangeException>(
                [] { Vok::strepToValue(String8(), static_cast<long long*>(nullptr)); }),
            "expected an integer at column 0");
}

// A type that reads itself from (it, end).
struct Pair {
  Pair(It& it, It const& end)
      : a(Vok::deserializeAttr(it, end, static_cast<double*>(nullptr), "a")),
        b(Vok::deserializeAttr(it, end, static_cast<String8*>(nullptr), "b")) {}
  // Must stay declared before b: members are initialised in declaration order, and the number
  // comes first in the text.
  double a;
  String8 b;
};

TEST(StrepToValue, AValueTypeReadsItself) {
  // The number stops at column 3, the string reader skips the blank, and the closing quote is the
  // last byte, so no junk is left.
  Pair p = Vok::strepToValue(String8("2.5 'x'"), static_cast<Pair*>(nullptr));
  EXPECT_EQ(p.a, 2.5);
  EXPECT_EQ(text(p.b), "x");
}

TEST(DeserializeAttr, NamesTheFieldOfARefusal) {
  struct Case {
    char const* text;
    char const* attribute;
    char const* cause;
  };
  // The range rows read well as long double and fail only when narrowed to the double field, which
  // is why their cause has no column. In "1 y" the first field succeeds, so the refusal names b,
  // at column 2 of the whole text.
  for (Case c : {Case{"x 'y'", "a", "expected a number at column 0"},
                 Case{"1e999 'y'", "a", "number out of range of double"},
                 Case{"-1e999 'y'", "a", "number out of range of double"},
                 Case{"1 y", "b", "expected a string at column 2"}}) {
    auto e = refused<Vok::DeserializeAttrException>(
        [&] { Vok::strepToValue(String8(c.text), static_cast<Pair*>(nullptr)); });
    ASSERT_TRUE(e) << c.text;
    EXPECT_EQ(text(e->attribute()), c.attribute) << c.text;
    EXPECT_EQ(text(e->cause()), c.cause) << c.text;
    // The message is the attribute and the cause joined, so the field is named even where only the
    // text is shown.
    EXPECT_EQ(text(e->message()), std::string(c.attribute) + ": " + c.cause);
    EXPECT_TRUE(e->ids().has(Vok::Exception::rangeExceptionId));
  }
  // Written as an infinity, it is one.
  EXPECT_EQ(Vok::strepToValue(String8("inf ''"), static_cast<Pair*>(nullptr)).a, HUGE_VAL);
}

// --- entity references ------------------------------------------------------------------

TEST(EntityReference, PrintsTheFullNameAndReadsBackTheEntity) {
  auto parent = make<Net>("refParent");
  // The name holds a quote, a backslash and a newline, so the full name has to pass through the
  // same escapes as any string.
  auto child = make<Net>("we'ird \\ name\n");
  child->parentIs(parent);
  String8 printed = Vok::valueToStrep(child);
  EXPECT_EQ(text(printed), "'/refParent/we\\'ird \\\\ name\\n'");
  std::uint32_t before = refs(child);
  Vok::Ptr<Net> back = Vok::strepToValue(printed, static_cast<Vok::Ptr<Net>*>(nullptr));
  EXPECT_EQ(back.ptr(), child.ptr());
  // The pointer read back is a holder of its own, hence one reference more.
  EXPECT_EQ(refs(child), before + 1);
  // The base type reads it too.
  EXPECT_EQ(Vok::strepToValue(printed, static_cast<Vok::Ptr<Vok::Entity>*>(nullptr)).ptr(),
            child.ptr());
}

TEST(EntityReference, NullForEveryType) {
  // Printed without quotes, so it cannot be confused with an entity's name, which is printed
  // within them.
  EXPECT_EQ(text(Vok::valueToStrep(Vok::Ptr<Net>())), "null");
  EXPECT_FALSE(Vok::strepToValue(String8("null"), static_cast<Vok::Ptr<Net>*>(nullptr)));
  EXPECT_FALSE(Vok::strepToValue(String8(" null"), static_cast<Vok::Ptr<Other>*>(nullptr)));
}

// The text itself is well formed, so the error is raised behind it: the quoted name takes 11
// bytes, and both the column and the iterator stand at 11. A malformed text would leave the
// iterator at its start.
TEST(EntityReference, AnotherTypeIsAConversionErrorBehindTheText) {
  auto other = make<Other>("refOther");
  std::uint32_t before = refs(other);
  String8 s("'/refOther' rest");
  It it(s, 0);
  auto e = refused<Vok::ConversionException>(
      [&] { Vok::sequenceToValue(it, It(s, s.length()), static_cast<Vok::Ptr<Net>*>(nullptr)); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->column(), 11);
  // The exact spelling of the type name is left open; it only has to contain the class name.
  EXPECT_NE(text(e->typeName()).find("Net"), std::string::npos);
  EXPECT_EQ(text(e->message()), "cannot convert to " + text(e->typeName()) + " at column 11");
  EXPECT_TRUE(e->ids().has(Vok::Exception::rangeExceptionId));
  EXPECT_EQ(it.position(), 11);
  // The entity was found before its type was refused, and no reference to it may be left behind.
  EXPECT_EQ(refs(other), before);
}

TEST(EntityReference, TrailingTextIsJunk) {
  auto e = make<Net>("refJunk");
  EXPECT_EQ(refusalText<Vok::RangeException>([] {
              Vok::strepToValue(String8("'/refJunk' x"), static_cast<Vok::Ptr<Net>*>(nullptr));
            }),
            "junk at column 10 deserializing '/refJunk' x");
  // The reference was read before the junk was noticed, so the refusal has to let go of it again.
  EXPECT_EQ(refs(e), 1u);
}

TEST(EntityReference, ANameNoLiveEntityHasOrThatSeveralShare) {
  String8 gone;
  {
    auto e = make<Net>("refGone");
    // The text is taken while the entity lives and holds only its name, so it does not keep the
    // entity alive past this block.
    gone = Vok::valueToStrep(e);
  }
  EXPECT_EQ(refusalText<Vok::RangeException>(
                [&] { Vok::strepToValue(gone, static_cast<Vok::Ptr<Net>*>(nullptr)); }),
            "no entity named '/refGone'");

  auto a = make<Net>("refTwice");
  // Only one of the two is a Net, yet the name is still refused as ambiguous: the requested type
  // does not settle the choice.
  auto b = make<Other>("refTwice");
  EXPECT_EQ(refusalText<Vok::RangeException>([] {
              Vok::strepToValue(String8("'/refTwice'"), static_cast<Vok::Ptr<Net>*>(nullptr));
            }),
            "more than one entity named '/refTwice'");
  EXPECT_EQ(refs(a), 1u);
  EXPECT_EQ(refs(b), 1u);
}

// The column comes from the iterator's position, 2, and the type is shown by its readable name.
TEST(CannotConvert, NeverReturns) {
  String8 s("abc");
  It it(s, 2);
  EXPECT_EQ(
      refusalText<Vok::ConversionException>([&] { Vok::cannotConvert(it, It(s, 3), typeid(int)); }),
      "cannot convert to int at column 2");
}

}  // namespace
