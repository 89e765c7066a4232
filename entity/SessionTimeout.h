// Module SessionTimeout: the idle and the successful-login session timeouts.
#pragma once

#include <type_traits>

#include <vok/String.h>

#include "entity/Export.h"
#include "entity/ScalarSetter.h"
#include "entity/StreamDecoding.h"
#include "entity/TypeObject.h"
#include "entity/TypeRows.h"
#include "entity/ValueFields.h"

// Both timeouts' fields.
// clang-format off
//      KIND      ID NAME            TYPE
#define DOVRIN_SESSION_TIMEOUT_FIELDS(ROW) \
  ROW(EQUALITY, 0, -,              -) \
  ROW(SETTABLE, 2, timeout,        double) \
  ROW(CONSTANT, 3, defaultTimeout, double)
// clang-format on

namespace Dovrin {

// What both timeouts are: one double of seconds, any value valid (NaN and negative ones
// included), compared by IEEE equality, so a NaN equals no timeout, not even itself.
template <class Self>
class TimeoutSeconds {
 public:
  TimeoutSeconds() : timeout_(Self::defaultTimeout) {}
  explicit TimeoutSeconds(double timeout) : timeout_(timeout) {}

  double timeout() const { return timeout_; }
  bool operator==(TimeoutSeconds const&) const = default;

 private:
  double timeout_;
};

// Setters take a timeout by constant reference.
template <class T>
requires std::is_base_of_v<TimeoutSeconds<T>, T>
struct SetterParam<T> {
  using type = T const&;
};

}  // namespace Dovrin

// The module's types in registration order (entity/TypeRows.h).
// clang-format off
#define DOVRIN_SESSION_TIMEOUT_TYPES(TYPE) \
  TYPE(VALUE, Mgmt::SessionTimeout, IdleSessionTimeout,     DOVRIN_SESSION_TIMEOUT_FIELDS) \
  TYPE(VALUE, Mgmt::SessionTimeout, SuccessfulLoginTimeout, DOVRIN_SESSION_TIMEOUT_FIELDS)
// clang-format on

DOVRIN_MODULE_TYPE_DECLARATIONS(DOVRIN_SESSION_TIMEOUT_TYPES)

namespace Mgmt::SessionTimeout {

class DOVRIN_EXPORT IdleSessionTimeout : public Dovrin::TimeoutSeconds<IdleSessionTimeout> {
 public:
  static constexpr double defaultTimeout = 0.0;
  class __attribute__((visibility("hidden"))) GenericIf_;
  IdleSessionTimeout() = default;
  // Reads the text form (reflection/SessionTimeout.cpp).
  IdleSessionTimeout(Vok::String8::IteratorConst& it, Vok::String8::IteratorConst const& end);
  // Reads one value from the attribute log (attrlog/SessionTimeoutIn.cpp).
  IdleSessionTimeout(Vok::NboAttrLog::In* in, Vok::StreamBogon);
  using TimeoutSeconds::TimeoutSeconds;
  DOVRIN_VALUE_TYPE_OBJECT_DECLARATIONS;
};
DOVRIN_VALUE_FIELDS(IdleSessionTimeout, DOVRIN_SESSION_TIMEOUT_FIELDS);

class DOVRIN_EXPORT SuccessfulLoginTimeout : public Dovrin::TimeoutSeconds<SuccessfulLoginTimeout> {
 public:
  static constexpr double defaultTimeout = 120.0;
  class __attribute__((visibility("hidden"))) GenericIf_;
  SuccessfulLoginTimeout() = default;
  // Reads the text form (reflection/SessionTimeout.cpp).
  SuccessfulLoginTimeout(Vok::String8::IteratorConst& it, Vok::String8::IteratorConst const& end);
  // Reads one value from the attribute log (attrlog/SessionTimeoutIn.cpp).
  SuccessfulLoginTimeout(Vok::NboAttrLog::In* in, Vok::StreamBogon);
  using TimeoutSeconds::TimeoutSeconds;
  DOVRIN_VALUE_TYPE_OBJECT_DECLARATIONS;
};
DOVRIN_VALUE_FIELDS(SuccessfulLoginTimeout, DOVRIN_SESSION_TIMEOUT_FIELDS);

}  // namespace Mgmt::SessionTimeout
