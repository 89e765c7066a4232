// The whole-collection writer of a collection of child entities, which mounts the children's
// own state adapters or writes their delete records. Not written yet: it finds nothing owed,
// writes nothing and leaves the collection's has-synced bit as it is.
#pragma once

namespace Dovrin::attrlog {

template <class Sa, class Row>
bool childCollection(Sa&) {
  return true;
}

}  // namespace Dovrin::attrlog
