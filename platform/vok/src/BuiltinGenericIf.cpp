// Reflective interfaces of the built-in values.
#include <vok/internal/BuiltinGenericIf.h>

namespace Vok {

#define VOK_VALUEGENERICIF_INSTANCE(T) template class ValueGenericIf<T>;
VOK_BUILTIN_VALUE_TYPES(VOK_VALUEGENERICIF_INSTANCE)
#undef VOK_VALUEGENERICIF_INSTANCE

}  // namespace Vok
