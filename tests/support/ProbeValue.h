// A value type of the tests' own, bound to the library's field-list machinery only by its
// list and one line: the text form and the attribute-log codec follow from the list, so a
// field added to the probe is one row here (plus its member) and both suites see it.
#pragma once

#include <vok/String.h>

#include "entity/Ssh.h"
#include "entity/ValueFields.h"

namespace probe {

// clang-format off
#define PROBE_READING_FIELDS(ROW) \
  ROW(EQUALITY, 0, -,     -) \
  ROW(FIELD,    2, weight, double,            "double") \
  ROW(FIELD,    3, label, Vok::String8,      "Vok::String") \
  ROW(CONSTANT, 4, limit, unsigned short) \
  ROW(FIELD,    5, key,   Mgmt::Ssh::KeyType, "Mgmt::Ssh::KeyType")
// clang-format on

class Reading {
 public:
  static constexpr unsigned short limit = 9;

  Reading() = default;
  Reading(double weight, Vok::String8 label, Mgmt::Ssh::KeyType key)
      : weight_(weight), label_(std::move(label)), key_(key) {}

  double weight() const { return weight_; }
  Vok::String8 label() const { return label_; }
  Mgmt::Ssh::KeyType key() const { return key_; }
  bool operator==(Reading const&) const = default;

 private:
  double weight_ = 7.0;
  Vok::String8 label_ = "none";
  Mgmt::Ssh::KeyType key_ = Mgmt::Ssh::KeyType::dsa;
};
DOVRIN_VALUE_FIELDS(Reading, PROBE_READING_FIELDS);

}  // namespace probe
