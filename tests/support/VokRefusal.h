// The text of the framework's range and internal refusals of a call, or "(no refusal)".
#pragma once

#include <string>

#include <vok/Exception.h>

#include "support/Refusal.h"

namespace testsupport {

template <class F>
std::string rangeText(F&& f) {
  return refusalText<Vok::RangeException>(f);
}

template <class F>
std::string internalText(F&& f) {
  return refusalText<Vok::InternalException>(f);
}

}  // namespace testsupport
