// How the library's code and its tests reach the reflective interface of an entity, whose
// class (X::GenericIf_) is internal: through the framework's virtual operations on what this
// returns.
#pragma once

#include <vok/GenericIf.h>

#include "entity/Export.h"

namespace Dovrin {

// A new interface of the entity (none for null), notification switched on, the caller its
// only holder. Instantiated for every entity type by its module's reflection source.
template <class X>
DOVRIN_EXPORT Vok::Ptr<Vok::GenericIfEntity> entityGenericIf(Vok::Ptr<X> const& entity,
                                                             bool readOnly);

}  // namespace Dovrin
