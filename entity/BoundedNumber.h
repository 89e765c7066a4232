// The base of a value type that is one number within a range (System::NameServerId,
// Mgmt::Ssh::ServerPort): the range and the refusal's text are given once, here, and both the
// checking constructor and the text reader (reflection/TextForm.h) refuse with them.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>

#include <vok/Ptr.h>

#include "entity/StreamDecoding.h"

namespace Dovrin {

// A string literal as a template argument.
template <std::size_t K>
struct RangeText {
  constexpr RangeText(char const (&s)[K]) { std::copy_n(s, K, text); }
  char text[K];
};

template <class N, N Lo, N Hi, RangeText Message>
class BoundedNumber {
 public:
  using Number = N;
  static constexpr N lowest = Lo;
  static constexpr N highest = Hi;
  static constexpr char const* rangeText = Message.text;

  // The number as read, never narrowed before the test (257 is no slot 1).
  static N checked(long long n) {
    if (n < Lo || n > Hi) Vok::throwRangeException(rangeText);
    return static_cast<N>(n);
  }

  BoundedNumber() = default;
  explicit BoundedNumber(N value) : value_(checked(value)) {}
  // The number as the attribute log gave it, unchecked: the log's readers check it themselves
  // (attrlog/ValueCodec.h).
  BoundedNumber(Vok::NboAttrLog::In* in, Vok::StreamBogon);

  N value() const { return value_; }
  bool operator==(BoundedNumber const&) const = default;

 private:
  N value_ = Lo;
};

// A type of this base; its one field, "value", is its value attribute.
template <class X>
concept BoundedNumberType = requires(X const& x) {
  typename X::Number;
  X::rangeText;
  { x.value() } -> std::same_as<typename X::Number>;
};

}  // namespace Dovrin
