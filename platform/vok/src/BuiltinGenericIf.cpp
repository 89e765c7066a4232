// Reflective interfaces of the built-in values.
#include <vok/BuiltinGenericIf.h>

namespace Vok {

template class ValueGenericIf<bool>;
template class ValueGenericIf<unsigned char>;
template class ValueGenericIf<unsigned short>;
template class ValueGenericIf<unsigned int>;
template class ValueGenericIf<double>;
template class ValueGenericIf<String8>;
template class ValueGenericIf<Name>;

}  // namespace Vok
