// The hash a key's map lookups take. A string key's hash is kept in its shared data, so the
// store, its reactors and the record that made it look a key up without walking its bytes again.
#pragma once

#include <cstdint>

#include <vok/HashMap.h>

namespace Dovrin {

// The key's own hash (HashKeyKind<K>::hash, what Vok::HashMap::find takes).
template <class K>
std::uint32_t keyHash(K const& key) {
  return Vok::HashKeyKind<K>::hash(key);
}

}  // namespace Dovrin
