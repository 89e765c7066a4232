// Collection roots.
#include <vok/Collection.h>

namespace Vok {

BaseCollection::~BaseCollection() = default;
void BaseCollection::iteratorDelete(StrepIterator&) const {}
void* BaseCollection::iteratorSpaceCopy(StrepIterator const& it) const { return it.element; }

}  // namespace Vok
