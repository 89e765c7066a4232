// The text form of the ten enumerations: one golden table of names, fallback forms and refusal
// texts, run through every printer and reader of each.
#include <climits>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reflection/DovrinSystem.h"
#include "reflection/MgmtDefaults.h"
#include "reflection/NetworkUrl.h"
#include "reflection/Ssh.h"
#include "support/Refusal.h"

using testsupport::refusalText;

namespace {

using It = Vok::String8::IteratorConst;

// Copies the characters into an owning string, so the result does not depend on how long the
// framework string lives.
std::string text(Vok::String8 const& s) { return std::string(s.view()); }
// Goes through a string_view, which carries its length, so an embedded NUL byte reaches the
// framework string. The refusal test relies on this when it appends '\0' to a name.
Vok::String8 bytes(std::string const& s) { return Vok::String8(std::string_view(s)); }

// Every function of one enumeration's text form, on the value as a 32-bit number.
struct EnumText {
  // The argument is unsigned so that a test can pass any 32-bit pattern; 0x80000000 and UINT_MAX
  // are expected to print as negative numbers.
  std::function<std::string(unsigned int)> stringValue;
  std::function<std::string(unsigned int)> valueToStrep;
  std::function<std::string(unsigned int)> streamed;
  // Takes the bare name, ftp, where whole and token take the quoted form, 'ftp'.
  std::function<int(std::string const&)> instance;  // XInstance(Vok::String8)
  std::function<int(std::string const&)> whole;     // Vok::strepToValue<E>
  // sequenceToValue on the text; the value and where it stopped.
  std::function<std::pair<int, std::int32_t>(std::string const&)> token;
};

// E is deduced from the accessor's signature, so one function pointer is enough to select the
// overloads of stringValue, valueToStrep, operator<< and sequenceToValue for that enumeration. The
// returned struct no longer mentions E, which is what lets ten different enumerations share one
// parameter type.
template <class E>
EnumText textOf(E (*instance)(Vok::String8)) {
  auto e = [](unsigned int v) { return static_cast<E>(v); };
  return EnumText{[e](unsigned int v) { return text(stringValue(e(v))); },
                  [e](unsigned int v) { return text(valueToStrep(e(v))); },
                  [e](unsigned int v) {
                    std::ostringstream os;
                    // A width of 40 is longer than any name or fallback form in the table, so a
                    // printer that honoured it would show up as a run of asterisks.
                    os.width(40);
                    os.fill('*');
                    os << e(v);
                    return os.str();
                  },
                  [instance](std::string const& s) { return static_cast<int>(instance(bytes(s))); },
                  [](std::string const& s) {
                    // The null pointer carries no data; its static type tells the overload which
                    // enumeration to read.
                    return static_cast<int>(Vok::strepToValue(bytes(s), static_cast<E*>(nullptr)));
                  },
                  [](std::string const& s) {
                    // The text needs a named local because both iterators are built on it and are
                    // used across several statements.
                    Vok::String8 t = bytes(s);
                    It it(t, 0);
                    E v = sequenceToValue(it, It(t, static_cast<std::int32_t>(t.length())),
                                          static_cast<E*>(nullptr));
                    // The reader advances the iterator it was given, so its position afterwards is
                    // the offset of the first character it did not take.
                    return std::make_pair(static_cast<int>(v), it.position());
                  }};
}

// One row of the table. The index of an entry in names is the enumerator's number, so the list
// must be complete, start at value 0, have no gaps and stand in value order; n = names.size() is
// then the first value without a name.
struct EnumCase {
  std::string test;
  EnumText f;
  std::vector<std::string> names;
  // May be qualified where the refusal text is not: value 3 of CoredumpConfigEnum prints as
  // CoredumpControlConfig::CoredumpConfigEnum(3), but an unknown name is refused with plain
  // CoredumpConfigEnum.
  std::string fallback;  // the prefix of "...(%d)"
  std::string refusal;
  // GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
  // messages instead of a dump of the object's bytes.
  friend void PrintTo(EnumCase const& c, std::ostream* os) { *os << c.test; }
};

class EnumerationText : public ::testing::TestWithParam<EnumCase> {};

TEST_P(EnumerationText, EveryEnumeratorPrintsItsNameAndReadsBack) {
  EnumCase const& c = GetParam();
  for (unsigned int v = 0; v < c.names.size(); ++v) {
    std::string const& name = c.names[v];
    std::string const quoted = "'" + name + "'";
    EXPECT_EQ(c.f.stringValue(v), name);
    EXPECT_EQ(c.f.valueToStrep(v), quoted);
    EXPECT_EQ(c.f.streamed(v), name) << "width and fill must not apply";
    EXPECT_EQ(c.f.instance(name), static_cast<int>(v));
    EXPECT_EQ(c.f.whole(c.f.valueToStrep(v)), static_cast<int>(v));
    // Leading blanks are skipped and trailing ones are left unread. For ftp the quoted form has 5
    // characters, so the iterator must stop at 2 + 5 = 7, right behind the closing quote.
    std::string const spaced = "  " + quoted + "  tail";
    EXPECT_EQ(c.f.token(spaced),
              std::make_pair(static_cast<int>(v), static_cast<std::int32_t>(2 + quoted.size())));
  }
}

TEST_P(EnumerationText, ValuesWithoutANamePrintTheSignedFallbackForm) {
  EnumCase const& c = GetParam();
  struct Unnamed {
    unsigned int value;
    std::string number;
  };
  auto const n = static_cast<unsigned int>(c.names.size());
  // The values probe just past the list, a little further, and both ends of the negative range.
  // With three names they are 3, 10, -2147483648 and -1.
  for (Unnamed const& u : {Unnamed{n, std::to_string(n)}, Unnamed{n + 7, std::to_string(n + 7)},
                           Unnamed{0x80000000u, "-2147483648"}, Unnamed{UINT_MAX, "-1"}}) {
    std::string const form = c.fallback + "(" + u.number + ")";
    EXPECT_EQ(c.f.stringValue(u.value), form);
    EXPECT_EQ(c.f.valueToStrep(u.value), "'" + form + "'");
    EXPECT_EQ(c.f.streamed(u.value), form);
    // The fallback form is no name: it does not read back.
    EXPECT_EQ(refusalText<Vok::RangeException>([&] { c.f.whole("'" + form + "'"); }), c.refusal);
  }
}

TEST_P(EnumerationText, NamesTheListLacksAreRefusedWithTheShortName) {
  EnumCase const& c = GetParam();
  std::string const first = c.names.front();
  std::string upper = first;
  // Plain ASCII arithmetic, which holds only while the first name of every row starts with a
  // lower-case letter: disabled becomes Disabled.
  upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
  // Near misses: wrong case, a blank on either side, a missing last letter, nothing at all, a
  // trailing NUL, and the two type names. Only the first name is shortened, and the result must
  // not be a name itself; cutting debug1 would give debug, a valid LogLevel.
  for (std::string const& name :
       {upper, first + " ", " " + first, first.substr(0, first.size() - 1), std::string(),
        first + std::string(1, '\0'), c.fallback, c.refusal}) {
    EXPECT_EQ(refusalText<Vok::RangeException>([&] { c.f.instance(name); }), c.refusal) << name;
    EXPECT_EQ(refusalText<Vok::RangeException>([&] { c.f.whole("'" + name + "'"); }), c.refusal)
        << name;
  }
}

TEST_P(EnumerationText, TextAfterTheNameIsJunkAtItsColumn) {
  EnumCase const& c = GetParam();
  // Value 1 needs at least two names in every row, which the shortest lists, such as md5 and
  // sha512, just meet.
  std::string const quoted = c.f.valueToStrep(1);
  for (std::string const& tail : {std::string("x"), std::string(" x"), std::string(" 'a'")}) {
    std::string const whole = quoted + tail;
    // The column counts from zero and equals the length of the quoted name. For 'sha512' followed
    // by x that is column 8; with a blank before the x it is still 8, because the blank itself is
    // already junk.
    EXPECT_EQ(refusalText<Vok::RangeException>([&] { c.f.whole(whole); }),
              "junk at column " + std::to_string(quoted.size()) + " deserializing " + whole);
  }
  // The reader takes nothing after the name, white space neither.
  EXPECT_EQ(refusalText<Vok::RangeException>([&] { c.f.whole(quoted + "  "); }),
            "junk at column " + std::to_string(quoted.size()) + " deserializing " + quoted + "  ");
}

TEST_P(EnumerationText, ANameMustBeQuoted) {
  EnumCase const& c = GetParam();
  // No quotes, no text, and an opening quote that is never closed.
  for (std::string const& s : {c.names.front(), std::string(), std::string("'") + c.names[0]}) {
    auto e = testsupport::refused<Vok::RangeException>([&] { c.f.whole(s); });
    // The assertion must stop the test here, since the next line dereferences the result.
    ASSERT_TRUE(e) << s;
    EXPECT_NE(std::string(e->what()), c.refusal) << "the string reader refuses first";
  }
}

// Each row gives the test name, the accessor, the names in value order, the fallback prefix and
// the refusal text. The test name becomes part of the GoogleTest name, so it must be unique and
// free of colons, which is why it is never qualified.
INSTANTIATE_TEST_SUITE_P(
    All, EnumerationText,
    ::testing::Values(EnumCase{"ServerState",
                               textOf(&System::ServerStateInstance),
                               {"disabled", "enabled", "globalDefault"},
                               "ServerState",
                               "ServerState"},
                      EnumCase{"CoredumpConfigEnum",
                               textOf(&System::CoredumpControlConfig::CoredumpConfigEnumInstance),
                               {"defercompress", "compressed", "disabled"},
                               "CoredumpControlConfig::CoredumpConfigEnum",
                               "CoredumpConfigEnum"},
                      EnumCase{"CoredumpStatusEnum",
                               textOf(&System::CoredumpControlStatus::CoredumpStatusEnumInstance),
                               {"compressedDeferred", "compressed", "disabled"},
                               "CoredumpControlStatus::CoredumpStatusEnum",
                               "CoredumpStatusEnum"},
                      EnumCase{"AuthenticationMode",
                               textOf(&Mgmt::Ssh::AuthenticationModeInstance),
                               {"password", "keyboardInteractive"},
                               "AuthenticationMode",
                               "AuthenticationMode"},
                      EnumCase{"KeyType",
                               textOf(&Mgmt::Ssh::KeyTypeInstance),
                               {"rsa", "dsa", "ed25519", "ecdsa_nistp256", "ecdsa_nistp521"},
                               "KeyType",
                               "KeyType"},
                      EnumCase{"RekeyUnit",
                               textOf(&Mgmt::Ssh::RekeyUnitInstance),
                               {"kbytes", "mbytes", "gbytes"},
                               "RekeyUnit",
                               "RekeyUnit"},
                      EnumCase{"LogLevel",
                               textOf(&Mgmt::Ssh::LogLevelInstance),
                               {"quiet", "fatal", "error", "info", "verbose", "debug", "debug1",
                                "debug2", "debug3"},
                               "LogLevel",
                               "LogLevel"},
                      EnumCase{"PermitEmptyPasswords",
                               textOf(&Mgmt::Ssh::PermitEmptyPasswordsInstance),
                               {"automatic", "permit", "deny"},
                               "PermitEmptyPasswords",
                               "PermitEmptyPasswords"},
                      EnumCase{"Protocol",
                               textOf(&Mgmt::NetworkUrl::ProtocolInstance),
                               {"ftp", "http", "ssh", "tftp", "telnet"},
                               "Protocol",
                               "Protocol"},
                      EnumCase{"HashAlgorithm",
                               textOf(&Mgmt::Defaults::HashAlgorithmInstance),
                               {"md5", "sha512"},
                               "HashAlgorithm",
                               "HashAlgorithm"}),
    [](auto const& info) { return info.param.test; });

// One name, three enumerations: each list decides its own value.
TEST(EnumerationText, DisabledIsZeroForTheServerAndTwoForCoreDumps) {
  Vok::String8 const disabled("'disabled'");
  EXPECT_EQ(Vok::strepToValue(disabled, static_cast<System::ServerState*>(nullptr)),
            System::ServerState::disabled);
  // Compared with the number 2, not with the enumerator, because a comparison with disabled itself
  // would hold whatever its position in the list.
  EXPECT_EQ(
      static_cast<int>(Vok::strepToValue(
          disabled, static_cast<System::CoredumpControlConfig::CoredumpConfigEnum*>(nullptr))),
      2);
  EXPECT_EQ(
      static_cast<int>(Vok::strepToValue(
          disabled, static_cast<System::CoredumpControlStatus::CoredumpStatusEnum*>(nullptr))),
      2);
}

// The string reader's escapes apply to the token: an escaped name is the same name.
TEST(EnumerationText, TheTokenIsReadAsAFrameworkString) {
  // The doubled backslash keeps the escape out of the compiler's hands, so the framework's reader
  // sees \x66, the code of the letter f, and has to resolve it to tftp.
  EXPECT_EQ(Vok::strepToValue(Vok::String8("'t\\x66tp'"),
                              static_cast<Mgmt::NetworkUrl::Protocol*>(nullptr)),
            Mgmt::NetworkUrl::Protocol::tftp);
}

}  // namespace
