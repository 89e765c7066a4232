// Every token reader of the library on every printed text cut at every byte, and on
// malformed texts: it reads a value or refuses with a Vok::RangeException, and it never looks
// at a byte at or past its end. Each cut is read twice, once in the whole text with the end
// at the cut and once as a text of its own: a reader that looked past the end would see the
// rest of the whole text and disagree.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "entity/Time.h"
#include "reflection/DovrinSystem.h"
#include "reflection/MgmtDefaults.h"
#include "reflection/NetworkUrl.h"
#include "reflection/SessionTimeout.h"
#include "reflection/Ssh.h"

namespace {

using It = Vok::String8::IteratorConst;

std::string text(Vok::String8 const& s) { return std::string(s.view()); }

// A reader's outcome: the value it read in its printed form and where it stopped, or the
// refusal and the position it left.
using Reader = std::function<std::string(It&, It const&)>;

std::string outcome(Reader const& read, Vok::String8 const& s, std::int32_t end) {
  It it(s, 0);
  try {
    std::string v = read(it, It(s, end));
    return "read " + v + " up to " + std::to_string(it.position());
  } catch (Vok::RangeException const& e) {
    return std::string("refused: ") + e.what();
  }
}

template <class T>
Reader tokenReader() {
  return [](It& it, It const& end) {
    if constexpr (std::is_enum_v<T>) {
      return text(valueToStrep(sequenceToValue(it, end, static_cast<T*>(nullptr))));
    } else {
      return text(valueToStrep(T(it, end)));
    }
  };
}

struct ReaderCase {
  std::string test;
  Reader read;
  std::vector<std::string> printed;  // what the type's printer writes
  friend void PrintTo(ReaderCase const& c, std::ostream* os) { *os << c.test; }
};

template <class E>
ReaderCase enumeration(std::string name) {
  std::vector<std::string> printed;
  for (std::size_t v = 0; v <= Dovrin::enumerators<E>.size(); ++v) {
    printed.push_back(text(valueToStrep(static_cast<E>(v))));
  }
  return {std::move(name), tokenReader<E>(), printed};
}

template <class T, class... V>
ReaderCase valueType(std::string name, V... values) {
  return {std::move(name), tokenReader<T>(), {text(valueToStrep(T(values)))...}};
}

Vok::Ptr<Time::Zone::Config> const zone = Time::Zone::configFactory("truncated-zone");

std::vector<ReaderCase> readers() {
  using Mgmt::Ssh::KeyType;
  using Mgmt::Ssh::KnownHost;
  double const inf = std::numeric_limits<double>::infinity();
  return {
      enumeration<System::ServerState>("ServerState"),
      enumeration<System::CoredumpControlConfig::CoredumpConfigEnum>("CoredumpConfigEnum"),
      enumeration<System::CoredumpControlStatus::CoredumpStatusEnum>("CoredumpStatusEnum"),
      enumeration<Mgmt::Ssh::AuthenticationMode>("AuthenticationMode"),
      enumeration<Mgmt::Ssh::KeyType>("KeyType"),
      enumeration<Mgmt::Ssh::RekeyUnit>("RekeyUnit"),
      enumeration<Mgmt::Ssh::LogLevel>("LogLevel"),
      enumeration<Mgmt::Ssh::PermitEmptyPasswords>("PermitEmptyPasswords"),
      enumeration<Mgmt::NetworkUrl::Protocol>("Protocol"),
      enumeration<Mgmt::Defaults::HashAlgorithm>("HashAlgorithm"),
      valueType<System::NameServerId>("NameServerId", 1, 3),
      valueType<Mgmt::Ssh::ServerPort>("ServerPort", 0, 22, 32767),
      valueType<Mgmt::SessionTimeout::IdleSessionTimeout>("IdleSessionTimeout", 0.0, -1.25, 1e300,
                                                          5e-324, -inf),
      valueType<Mgmt::SessionTimeout::SuccessfulLoginTimeout>("SuccessfulLoginTimeout", 120.0, 0.1,
                                                              inf),
      valueType<KnownHost>("KnownHost", KnownHost(),
                           KnownHost(Vok::String8("host.example"), KeyType::ecdsa_nistp521,
                                     Vok::String8(std::string_view("ke\0y'\\", 6)))),
      {"Reference",
       [](It& it, It const& end) {
         return text(Vok::valueToStrep(
             Vok::sequenceToValue(it, end, static_cast<Vok::Ptr<Time::Zone::Config>*>(nullptr))));
       },
       {text(Vok::valueToStrep(zone)), "null"}},
  };
}

// Texts that no printer writes, tried on every reader, and cut at every byte like the rest.
std::vector<std::string> const malformed = {
    "",
    " ",
    "'",
    "''",
    "'''",
    "'\\",
    "'\\'",
    "'\\x4",
    "'\\x4g'",
    std::string("'rsa\0'", 6),
    std::string("\0", 1),
    "99999999999999999999",
    "-99999999999999999999",
    "9223372036854775808",
    "-9223372036854775808",
    "-0",
    "+",
    "1e999",
    "-1e999",
    "1e-99999",
    "nan",
    "-nan",
    "infinity",
    ".e5",
    "1e",
    "Value('Mgmt::Ssh::KnownHost', ** {'host': 'h', 'host': ''''})",
    "Value('Mgmt::Ssh::KnownHost', ** {'type': 'rsa',})",
    "Value('Mgmt::Ssh::KnownHost', ** {'publicKey': 'k'}) )",
    "Value('Mgmt::Ssh::KnownHost', ** {'x\\x00y': 1})",
    "'/truncated-zone",
    "'/truncated-zone/'",
    "nul",
};

class TruncatedText : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(TruncatedText, EveryCutReadsAsTheSameTextOnItsOwn) {
  ReaderCase const& c = GetParam();
  std::vector<std::string> texts = c.printed;
  texts.insert(texts.end(), malformed.begin(), malformed.end());
  for (std::string const& whole : texts) {
    Vok::String8 const all(std::string_view{whole});
    for (std::size_t n = 0; n <= whole.size(); ++n) {
      Vok::String8 const cut(std::string_view(whole).substr(0, n));
      auto const end = static_cast<std::int32_t>(n);
      EXPECT_EQ(outcome(c.read, all, end), outcome(c.read, cut, end))
          << c.test << " on the first " << n << " bytes of " << whole;
    }
    // An end past the text is the text's own end.
    auto const length = static_cast<std::int32_t>(whole.size());
    EXPECT_EQ(outcome(c.read, all, length + 9), outcome(c.read, all, length)) << whole;
  }
}

TEST_P(TruncatedText, WhatThePrinterWritesReadsWhole) {
  ReaderCase const& c = GetParam();
  for (std::string const& p : c.printed) {
    Vok::String8 const s(std::string_view{p});
    std::string const out = outcome(c.read, s, static_cast<std::int32_t>(p.size()));
    if (out.rfind("refused", 0) == 0) {
      // Only the enumerations' fallback forms do not read back.
      EXPECT_NE(p.find('('), std::string::npos) << p;
      EXPECT_EQ(p.find("Value"), std::string::npos) << p;
    } else {
      EXPECT_EQ(out, "read " + p + " up to " + std::to_string(p.size()));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, TruncatedText, ::testing::ValuesIn(readers()),
                         [](auto const& info) { return info.param.test; });

}  // namespace
