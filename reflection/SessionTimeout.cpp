// Module SessionTimeout: the text form of the two session timeouts. Any number reads,
// negative, zero, infinite and NaN included, as any is a valid timeout.
#include "reflection/SessionTimeout.h"

namespace Mgmt::SessionTimeout {

DOVRIN_REFLECTION_DEFINITIONS(DOVRIN_SESSION_TIMEOUT_TYPES);

namespace {
double timeoutField(Vok::String8::IteratorConst& it, Vok::String8::IteratorConst const& end) {
  return Vok::deserializeAttr(it, end, static_cast<double*>(nullptr), Vok::String8("timeout"));
}
}  // namespace

Vok::String8 valueToStrep(IdleSessionTimeout const& v) { return Vok::valueToStrep(v.timeout()); }
std::ostream& operator<<(std::ostream& os, IdleSessionTimeout const& v) {
  return Dovrin::writeText(os, valueToStrep(v));
}
IdleSessionTimeout::IdleSessionTimeout(Vok::String8::IteratorConst& it,
                                       Vok::String8::IteratorConst const& end)
    : TimeoutSeconds(timeoutField(it, end)) {}

Vok::String8 valueToStrep(SuccessfulLoginTimeout const& v) {
  return Vok::valueToStrep(v.timeout());
}
std::ostream& operator<<(std::ostream& os, SuccessfulLoginTimeout const& v) {
  return Dovrin::writeText(os, valueToStrep(v));
}
SuccessfulLoginTimeout::SuccessfulLoginTimeout(Vok::String8::IteratorConst& it,
                                               Vok::String8::IteratorConst const& end)
    : TimeoutSeconds(timeoutField(it, end)) {}

}  // namespace Mgmt::SessionTimeout
