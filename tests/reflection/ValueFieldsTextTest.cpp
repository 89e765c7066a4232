// The text form that a value type's field list gives, on a probe type of several fields: the
// record in list order, read back in any key order with the last of a key winning.
#include <string>

#include <gtest/gtest.h>
#include <vok/Exception.h>

#include "reflection/Ssh.h"
#include "reflection/ValueText.h"
#include "support/ProbeValue.h"
#include "support/Refusal.h"

namespace {

using probe::Reading;
using testsupport::refusalText;

char const* const name = "probe::Reading";

std::string text(Reading const& r) {
  return Dovrin::valueText(r, name, Dovrin::fieldsOf<Reading>).charPtr();
}

Reading read(char const* s) {
  Vok::String8 const t(s);
  Dovrin::TextIt it(t, 0);
  Dovrin::TextIt end(t, static_cast<std::int32_t>(t.length()));
  return Dovrin::readValue<Reading>(it, end, name, "Reading", Dovrin::fieldsOf<Reading>);
}

TEST(ValueFieldsText, PrintsEveryFieldOfTheListInListOrder) {
  EXPECT_EQ(text(Reading(2.5, Vok::String8("a b"), Mgmt::Ssh::KeyType::ed25519)),
            "Value('probe::Reading', ** {'weight': 2.5, 'label': 'a b', 'key': 'ed25519'})");
}

TEST(ValueFieldsText, ReadsBackWhatItPrints) {
  Reading const r(-0.125, Vok::String8("x'y"), Mgmt::Ssh::KeyType::ecdsa_nistp256);
  EXPECT_EQ(read(text(r).c_str()), r);
}

TEST(ValueFieldsText, KeysInAnyOrderTheLastWinsAndAbsentOnesKeepTheDefault) {
  struct Case {
    char const* text;
    Reading expected;
  };
  Case const cases[] = {
      {"Value('probe::Reading', ** {'key': 'rsa', 'weight': 3})",
       Reading(3.0, Vok::String8("none"), Mgmt::Ssh::KeyType::rsa)},
      {"Value('probe::Reading', ** {'weight': 3, 'weight': 4, 'label': 'l'})",
       Reading(4.0, Vok::String8("l"), Mgmt::Ssh::KeyType::dsa)},
      {"Value('probe::Reading', ** {})", Reading()},
  };
  for (Case const& c : cases) EXPECT_EQ(read(c.text), c.expected) << c.text;
}

TEST(ValueFieldsText, AConstantOrUnknownKeyIsRefusedWithTheTypesName) {
  EXPECT_EQ(
      refusalText<Vok::RangeException>([] { read("Value('probe::Reading', ** {'limit': 9})"); }),
      "Reading has no such attribute: limit");
  EXPECT_EQ(
      refusalText<Vok::RangeException>([] { read("Value('probe::Reading', ** {'weight': 1"); }),
      "premature end of value type Reading");
}

}  // namespace
