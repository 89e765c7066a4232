// The range check behind every enumeration's XInstance(unsigned int).
#pragma once

#include <vok/Exception.h>

namespace Dovrin {

// Enumerators run from 0 to last without gaps; any other number is refused with the
// enumeration's name as the whole text.
template <class E>
E enumInstance(unsigned int v, E last, char const* name) {
  if (v > static_cast<unsigned int>(last)) Vok::throwRangeException(name);
  return static_cast<E>(v);
}

}  // namespace Dovrin
