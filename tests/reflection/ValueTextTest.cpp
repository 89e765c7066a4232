// The text form of the five value types: printers, parse constructors and whole-text reads.
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reflection/DovrinSystem.h"
#include "reflection/SessionTimeout.h"
#include "reflection/Ssh.h"
#include "support/Refusal.h"
#include "support/TypeLists.h"

using testsupport::refusalText;
using testsupport::refused;

namespace {

using Mgmt::Ssh::KeyType;
using Mgmt::Ssh::KnownHost;

Vok::String8 bytes(std::string const& s) { return Vok::String8(std::string_view(s)); }
std::string text(Vok::String8 const& s) { return std::string(s.view()); }

template <class T>
T whole(std::string const& s) {
  return Vok::strepToValue(bytes(s), static_cast<T*>(nullptr));
}

template <class T>
std::string streamed(T const& v) {
  std::ostringstream os;
  os.width(30);
  os.fill('#');
  os << v;
  return os.str();
}

std::string const nameServerIdRange =
    "NameServerId::value < NameServerId::min or > NameServerId::max not allowed";
std::string const serverPortRange =
    "ServerPort::value < ServerPort::invalid or > ServerPort::max not allowed";

// A number as text, and what it reads as: the value, or the refusal's text.
struct NumberCase {
  std::string text;
  std::optional<int> value;
  std::string refusal;
};

// A refusal of the number reader itself, reported for the field "value".
std::string fieldRefusal(std::string const& s, std::function<void()> const& read) {
  auto e = refused<Vok::DeserializeAttrException>(read);
  if (!e) return "(no field refusal for " + s + ")";
  return text(e->attribute());
}

template <class T>
void checkNumbers(std::vector<NumberCase> const& cases) {
  for (NumberCase const& c : cases) {
    if (c.value) {
      EXPECT_EQ(static_cast<int>(whole<T>(c.text).value()), *c.value) << c.text;
    } else if (c.refusal == "value") {
      EXPECT_EQ(fieldRefusal(c.text, [&] { whole<T>(c.text); }), "value") << c.text;
    } else {
      EXPECT_EQ(refusalText<Vok::RangeException>([&] { whole<T>(c.text); }), c.refusal) << c.text;
    }
  }
}

// The whole number is tested: 257 and -255 are not slot 1.
TEST(NameServerIdText, ReadsOneToThreeAndRefusesEveryOtherNumberWhole) {
  checkNumbers<System::NameServerId>({
      {"1", 1, ""},
      {"3", 3, ""},
      {" +2", 2, ""},
      {"0", std::nullopt, nameServerIdRange},
      {"-0", std::nullopt, nameServerIdRange},
      {"4", std::nullopt, nameServerIdRange},
      {"257", std::nullopt, nameServerIdRange},
      {"258", std::nullopt, nameServerIdRange},
      {"-255", std::nullopt, nameServerIdRange},
      {"-1", std::nullopt, nameServerIdRange},
      {"9223372036854775807", std::nullopt, nameServerIdRange},
      {"", std::nullopt, "value"},
      {"x", std::nullopt, "value"},
      {"'1'", std::nullopt, "value"},
      {"99999999999999999999", std::nullopt, "value"},
  });
}

TEST(ServerPortText, ReadsZeroTo32767) {
  checkNumbers<Mgmt::Ssh::ServerPort>({
      {"0", 0, ""},
      {"22", 22, ""},
      {"32767", 32767, ""},
      {"32768", std::nullopt, serverPortRange},
      {"65536", std::nullopt, serverPortRange},
      {"65558", std::nullopt, serverPortRange},
      {"-1", std::nullopt, serverPortRange},
      {"-65514", std::nullopt, serverPortRange},
      {"1.5", std::nullopt, "junk at column 1 deserializing 1.5"},
      {"-", std::nullopt, "value"},
  });
}

TEST(ValueTypeText, SingleNumbersPrintBareAndStreamWithoutFill) {
  EXPECT_EQ(text(System::valueToStrep(System::NameServerId(2))), "2");
  EXPECT_EQ(streamed(System::NameServerId(3)), "3");
  EXPECT_EQ(text(Mgmt::Ssh::valueToStrep(Mgmt::Ssh::ServerPort(0))), "0");
  EXPECT_EQ(text(Mgmt::Ssh::valueToStrep(Mgmt::Ssh::ServerPort(32767))), "32767");
  EXPECT_EQ(streamed(Mgmt::Ssh::ServerPort(22)), "22");
  EXPECT_EQ(text(Mgmt::SessionTimeout::valueToStrep(Mgmt::SessionTimeout::IdleSessionTimeout())),
            text(Vok::valueToStrep(0.0)));
  EXPECT_EQ(streamed(Mgmt::SessionTimeout::SuccessfulLoginTimeout()),
            text(Vok::valueToStrep(120.0)));
}

TEST(ValueTypeText, TextAfterTheNumberIsJunk) {
  EXPECT_EQ(refusalText<Vok::RangeException>([] { whole<System::NameServerId>("2 3"); }),
            "junk at column 1 deserializing 2 3");
  EXPECT_EQ(refusalText<Vok::RangeException>([] { whole<Mgmt::Ssh::ServerPort>(" 22x"); }),
            "junk at column 3 deserializing  22x");
}

template <class T>
class TimeoutText : public ::testing::Test {};
using Timeouts = DOVRIN_TEST_TYPES(DOVRIN_SESSION_TIMEOUT_TYPES(DOVRIN_TEST_VALUE_ROW));
TYPED_TEST_SUITE(TimeoutText, Timeouts);

// No range check: whatever number the framework reads is the timeout.
TYPED_TEST(TimeoutText, AnyNumberReadsAndPrintsBack) {
  double const inf = std::numeric_limits<double>::infinity();
  for (double d : {0.0, -0.0, -5.0, 0.1, 1.5, 120.0, 1e300, -1e-300, 4.9e-324, inf, -inf}) {
    TypeParam const t(d);
    std::string const printed = text(valueToStrep(t));
    EXPECT_EQ(printed, text(Vok::valueToStrep(d)));
    TypeParam const back = whole<TypeParam>(printed);
    EXPECT_EQ(back.timeout(), d) << printed;
    EXPECT_EQ(std::signbit(back.timeout()), std::signbit(d)) << printed;
  }
  EXPECT_TRUE(std::isnan(whole<TypeParam>("nan").timeout()));
  EXPECT_EQ(whole<TypeParam>(" -7").timeout(), -7.0);
}

TYPED_TEST(TimeoutText, NumbersTheReaderRefusesAreReportedForTheTimeoutField) {
  for (std::string const s : {"", "x", "1e999", "-1e999", "'1'", "."}) {
    auto e = refused<Vok::DeserializeAttrException>([&] { whole<TypeParam>(s); });
    ASSERT_TRUE(e) << s;
    EXPECT_EQ(text(e->attribute()), "timeout") << s;
  }
}

// --- KnownHost -------------------------------------------------------------------------------

std::string const premature = "premature end of value type KnownHost";

std::string form(std::string const& host, std::string const& type, std::string const& key) {
  return "Value('Mgmt::Ssh::KnownHost', ** {'host': " + host + ", 'type': " + type +
         ", 'publicKey': " + key + "})";
}

void expectHost(KnownHost const& h, std::string const& host, KeyType type, std::string const& key) {
  EXPECT_EQ(text(h.host()), host);
  EXPECT_EQ(h.type(), type);
  EXPECT_EQ(text(h.publicKey()), key);
}

TEST(KnownHostText, PrintsTheRecordFormWithTheKeysInFieldOrder) {
  KnownHost const h(Vok::String8("example.net"), KeyType::ed25519, Vok::String8("AAAA C3"));
  std::string const expected = form("'example.net'", "'ed25519'", "'AAAA C3'");
  EXPECT_EQ(text(Mgmt::Ssh::valueToStrep(h)), expected);
  EXPECT_EQ(streamed(h), expected);
  EXPECT_EQ(text(Mgmt::Ssh::valueToStrep(KnownHost())), form("''", "'rsa'", "''"));
  EXPECT_EQ(text(Mgmt::Ssh::valueToStrep(
                KnownHost(Vok::String8("h"), static_cast<KeyType>(9), Vok::String8("k")))),
            form("'h'", "'KeyType(9)'", "'k'"));
}

TEST(KnownHostText, EveryPrintedHostReadsBackEqual) {
  std::string const nul("a\0b", 3);
  for (KnownHost const& h :
       {KnownHost(),
        KnownHost(Vok::String8("10.0.0.1"), KeyType::ecdsa_nistp521, Vok::String8("k")),
        KnownHost(bytes("it's \\ \"q\"\n\t"), KeyType::dsa, bytes(nul)),
        KnownHost(bytes(std::string(300, 'h')), KeyType::ecdsa_nistp256, bytes("\x7f\x01\xff"))}) {
    EXPECT_EQ(whole<KnownHost>(text(Mgmt::Ssh::valueToStrep(h))), h);
  }
}

TEST(KnownHostText, KeysInAnyOrderRepeatedKeysLastWinsAbsentKeysDefault) {
  struct Case {
    std::string text;
    std::string host;
    KeyType type;
    std::string key;
  };
  for (Case const& c : {
           Case{"Value('Mgmt::Ssh::KnownHost', ** {'publicKey': 'K', 'host': 'H', 'type': 'dsa'})",
                "H", KeyType::dsa, "K"},
           Case{"Value('Mgmt::Ssh::KnownHost', ** {'host': 'a', 'host': 'b'})", "b", KeyType::rsa,
                ""},
           Case{"Value('Mgmt::Ssh::KnownHost', ** {'type': 'dsa', 'type': 'ed25519'})", "",
                KeyType::ed25519, ""},
           Case{"Value('Mgmt::Ssh::KnownHost', ** {})", "", KeyType::rsa, ""},
           Case{"Value('Mgmt::Ssh::KnownHost',**{'host':'x','publicKey':'y'})", "x", KeyType::rsa,
                "y"},
           Case{"  Value ( 'Mgmt::Ssh::KnownHost' , **\n{ 'host' : 'x' , 'type' : 'rsa' } )  ", "x",
                KeyType::rsa, ""},
       }) {
    SCOPED_TRACE(c.text);
    expectHost(whole<KnownHost>(c.text), c.host, c.type, c.key);
  }
}

TEST(KnownHostText, RefusalsName) {
  std::string const head = "Value('Mgmt::Ssh::KnownHost', ** {";
  struct Case {
    std::string text;
    std::string refusal;  // the whole text, or the field of a field refusal after "field "
  };
  for (Case const& c : {
           Case{head, premature},
           Case{head + "  ", premature},
           Case{head + "'host': 'h'", premature},
           Case{head + "'host': 'h' ", premature},
           Case{head + "'host': 'h', 'type': 'dsa'", premature},
           Case{head + "'port': 22})", "KnownHost has no such attribute: port"},
           Case{head + "'Host': 'h'})", "KnownHost has no such attribute: Host"},
           Case{head + "'type': 'RSA'})", "field type"},
           Case{head + "'type': 3})", "field type"},
           Case{head + "'host': 7})", "field host"},
           Case{head + "'publicKey': 'k})", "field publicKey"},
       }) {
    SCOPED_TRACE(c.text);
    if (c.refusal.rfind("field ", 0) == 0) {
      auto e = refused<Vok::DeserializeAttrException>([&] { whole<KnownHost>(c.text); });
      ASSERT_TRUE(e);
      EXPECT_EQ("field " + text(e->attribute()), c.refusal);
    } else {
      EXPECT_EQ(refusalText<Vok::RangeException>([&] { whole<KnownHost>(c.text); }), c.refusal);
    }
  }
}

// Where a text stops inside a literal or a key, the framework's reader says so in its own
// words: the record's own refusal is for a text that ends where a key or the brace is due.
TEST(KnownHostText, OtherMalformedTextsAreTheFrameworksRefusals) {
  std::string const head = "Value('Mgmt::Ssh::KnownHost', ** {";
  for (std::string const& s :
       {std::string(), std::string("Value"), std::string("Value('Mgmt::Ssh::KnownHost'"),
        std::string("Value('Other', ** {})"), std::string("Value['Mgmt::Ssh::KnownHost', ** {})"),
        head + "'host': 'h',", head + "'host': 'h', }", head + "'host' 'h'}", head + "'host': 'h'}",
        head + "'host': 'h'} ", head + "'host': 'h' 'type': 'rsa'})", head + "'ho",
        head + "'host':", head + "host: 'h'})"}) {
    auto e = refused<Vok::RangeException>([&] { whole<KnownHost>(s); });
    ASSERT_TRUE(e) << s;
    EXPECT_NE(std::string(e->what()), premature) << s;
  }
}

TEST(KnownHostText, TextAfterTheRecordAndItsWhiteSpaceIsJunk) {
  std::string const s = form("'h'", "'rsa'", "'k'") + "  \t x";
  EXPECT_EQ(refusalText<Vok::RangeException>([&] { whole<KnownHost>(s); }),
            "junk at column " + std::to_string(s.size() - 1) + " deserializing " + s);
}

}  // namespace
