// A string key's hash taken once, at its first lookup, while one key is handled: a store, its
// reactors and the record that made it all look the key up, and a long key's hash walks every byte.
//
// A scope holds its own reference to the key's data, so the data is shared while the scope lasts
// and, being immutable once shared, a key with the same data has the same bytes and hash. Scopes
// nest per thread; keys of other data, and keys outside every scope, are hashed as usual.
#pragma once

#include <cstdint>
#include <type_traits>

#include <vok/HashMap.h>
#include <vok/String.h>

namespace Dovrin {

// Whether K's hash walks string data (the runtime's string key kinds).
template <class K>
constexpr bool hashWalksString = std::is_base_of_v<Vok::StringKeyKind, Vok::HashKeyKind<K>>;

class StringKeyHashScope {
 public:
  // A key that an open scope holds already is left to that scope, which outlives this one.
  explicit StringKeyHashScope(Vok::String8 const& key)
      : key_(key), outer_(innermost), open_(!scopeOf(key)) {
    // The scope's end takes itself off again, so the pointer never outlives it; gcc's
    // optimised builds cannot see that through the destructor.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    if (open_) innermost = this;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  }
  ~StringKeyHashScope() {
    if (open_) innermost = outer_;
  }
  StringKeyHashScope(StringKeyHashScope const&) = delete;
  StringKeyHashScope& operator=(StringKeyHashScope const&) = delete;

  // The hash of key (Vok::String8::hash), from the innermost scope of the same data.
  static std::uint32_t hashOf(Vok::String8 const& key) {
    StringKeyHashScope* const s = scopeOf(key);
    if (!s) return key.hash();
    if (!s->known_) {
      s->hash_ = key.hash();
      s->known_ = true;
    }
    return s->hash_;
  }

 private:
  static StringKeyHashScope* scopeOf(Vok::String8 const& key) {
    for (StringKeyHashScope* s = innermost; s; s = s->outer_) {
      if (s->key_.data().ptr() == key.data().ptr()) return s;
    }
    return nullptr;
  }

  static inline thread_local StringKeyHashScope* innermost = nullptr;

  Vok::String8 const key_;
  StringKeyHashScope* const outer_;
  bool const open_;
  // Taken at the first lookup, so a scope whose key meets only empty maps never hashes.
  std::uint32_t hash_ = 0;
  bool known_ = false;
};

// A scope for a string key; nothing for other keys, whose hash is cheap.
template <class K>
class KeyHashScope {
 public:
  explicit KeyHashScope(K const&) {}
};
template <class K>
requires hashWalksString<K>
class KeyHashScope<K> : StringKeyHashScope {
 public:
  explicit KeyHashScope(K const& key) : StringKeyHashScope(key) {}
};

// The key's own hash (HashKeyKind<K>::hash, what Vok::HashMap::find takes).
template <class K>
std::uint32_t keyHash(K const& key) {
  if constexpr (hashWalksString<K>) {
    return StringKeyHashScope::hashOf(key);
  } else {
    return Vok::HashKeyKind<K>::hash(key);
  }
}

}  // namespace Dovrin
