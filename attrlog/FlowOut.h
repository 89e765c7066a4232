// What a state adapter owes its log, written once for every entity type: the word of dirty
// and has-synced bits, the dirty-key node and map of a collection, and what the type's FlowOut
// owes. A type's X::VokNboAttrLogSa::FlowOut (attrlog/StateAdapter.h) holds one word and one
// map per collection, in attribute order, and names them by its rows (attrlog/AttrLogRows.h).
#pragma once

#include <cstdint>

#include <vok/HashMap.h>
#include <vok/NboAttrLog.h>

#include "collections/KeyKinds.h"
#include "entity/ScalarSetter.h"

namespace Dovrin::attrlog {

// One u32 word; bit n belongs to the n-th logged attribute of the type (bit 0 to none).
class DirtyBits {
 public:
  std::uint32_t word() const { return word_; }
  void wordIs(std::uint32_t w) { word_ = w; }
  bool bit(std::uint32_t mask) const { return (word_ & mask) != 0; }
  void bitIs(std::uint32_t mask, bool on) { word_ = on ? (word_ | mask) : (word_ & ~mask); }

 private:
  std::uint32_t word_ = 0;
};

// One owed key of a collection. Fields in the order link, key, value, so that the key's data
// goes before the link when the node ends.
template <class Self, class K>
class DirtyKeyNode : public Vok::PtrInterface {
 public:
  using Key = K;

  DirtyKeyNode(K const& key, bool value) : key_(key), value_(value) {}

  K const& vokHashKey() const { return key_; }
  bool value() const { return value_; }
  void valueIs(bool v) { value_ = v; }
  Vok::HashLink<Self>& vokHashLink() { return link_; }

 private:
  Vok::HashLink<Self> link_;
  K key_;
  bool value_;
};

// The map of a collection's owed keys: a key is owed while it has a node, whatever its value.
template <class Node>
class DirtyKeys {
 public:
  using K = typename Node::Key;
  using Map = Vok::HashMap<Node, K, bool>;

  // A new node, with no search for one of the same key.
  Vok::Ptr<Node> insert(K const& key, bool value) {
    Vok::Ptr<Node> n = Vok::adoptCreated(new Node(key, value));
    map_.newMemberG(n.ptr(), &key);
    return n;
  }
  void is(K const& key, bool value) {
    if (Node* n = map_[key]) {
      n->valueIs(value);
    } else {
      insert(key, value);
    }
  }
  // The node's value; false when the key has no node.
  bool del(K const& key) { return remove(map_[key]); }
  // The iterator keeps the removed node and moves on from it.
  bool del(typename Map::Iterator& it) { return remove(it.ptr()); }

  Map& map() { return map_; }
  Map const& map() const { return map_; }

 private:
  bool remove(Node* n) {
    if (!n) return false;
    bool const v = n->value();
    map_.deleteMember(n);
    return v;
  }

  Map map_;
};

// What a FlowOut owes beyond the framework's own: a dirty bit set, a collection not synced, or
// an owed key (keysOwed).
template <class Rows>
bool owes(std::uint32_t word, bool keysOwed) {
  return (word & Rows::dirtyMask) != 0 || keysOwed || (word & Rows::syncedMask) != Rows::syncedMask;
}

}  // namespace Dovrin::attrlog
