#include "bench/observer/PlainObserver.h"

namespace bench {

PlainObserver::~PlainObserver() = default;
// Empty, like a reactor's callback that nobody overrides.
void PlainObserver::onChange() {}

}  // namespace bench
