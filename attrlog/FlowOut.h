// What a state adapter owes its log, written once for every entity type: the word of dirty
// and has-synced bits, the dirty-key node and map of a collection, and what the type's FlowOut
// owes. A type's X::VokNboAttrLogSa::FlowOut (attrlog/StateAdapter.h) holds one word and one
// map per collection, in attribute order, and names them by its rows (attrlog/AttrLogRows.h).
#pragma once

#include <cstdint>
#include <memory>

#include <vok/HashMap.h>
#include <vok/NboAttrLog.h>

#include "collections/KeyKinds.h"
#include "entity/KeyHash.h"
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
// The map is made when it is first asked for: most FlowOuts of a resend never owe a key.
template <class Node>
class DirtyKeys {
 public:
  using K = typename Node::Key;
  using Map = Vok::HashMap<Node, K, bool>;

  // A new node, with no search for one of the same key.
  Vok::Ptr<Node> insert(K const& key, bool value) {
    Vok::Ptr<Node> n = Vok::adoptCreated(new Node(key, value));
    map().newMemberG(n.ptr(), &key);
    return n;
  }
  void is(K const& key, bool value) {
    if (Node* n = lookup(key)) {
      n->valueIs(value);
    } else {
      insert(key, value);
    }
  }
  // The node's value; false when the key has no node.
  bool del(K const& key) { return remove(lookup(key)); }
  // The iterator keeps the removed node and moves on from it.
  bool del(typename Map::Iterator& it) { return remove(it.ptr()); }
  bool has(K const& key) const { return lookup(key) != nullptr; }
  bool empty() const { return !map_ || map_->empty(); }

  Map& map() const {
    if (!map_) map_ = std::make_unique<Map>();
    return *map_;
  }

 private:
  // A string key's hash is kept in its data: a key looked up before is not hashed again.
  // Mostly nothing is owed: the test for it stays inline, the search does not.
  Node* lookup(K const& key) const { return empty() ? nullptr : search(key); }
  [[gnu::noinline]] Node* search(K const& key) const { return map_->find(key, keyHash(key)); }
  bool remove(Node* n) {
    if (!n) return false;
    bool const v = n->value();
    map_->deleteMember(n);
    return v;
  }

  mutable std::unique_ptr<Map> map_;
};

// Which attributes hold a FlowOut's resume state: the saved piece (with a queue entry's index)
// and the bookmark belong to the attribute that saved them, whatever attribute the flow-out
// has made current since; 0 while none is held.
class ResumeOwners {
 public:
  Vok::AttributeId pieceOwner() const { return pieceOwner_; }
  void pieceOwnerIs(Vok::AttributeId id) { pieceOwner_ = id; }
  Vok::AttributeId bookmarkOwner() const { return bookmarkOwner_; }
  void bookmarkOwnerIs(Vok::AttributeId id) { bookmarkOwner_ = id; }

 private:
  Vok::AttributeId pieceOwner_ = 0;
  Vok::AttributeId bookmarkOwner_ = 0;
};

// The owners of the slots; a slot filled by the framework's own templates belongs to the
// current attribute.
template <class F>
Vok::AttributeId ownerOfPiece(F const& fo) {
  return fo.pieceOwner() ? fo.pieceOwner() : fo.attrId();
}
template <class F>
Vok::AttributeId ownerOfBookmark(F const& fo) {
  return fo.bookmarkOwner() ? fo.bookmarkOwner() : fo.attrId();
}

// The holder of the resume state, piece first: the attribute a writer outside the flow-out
// leaves current; 0 when none is held.
template <class F>
Vok::AttributeId resumeHolder(F const& fo) {
  if (fo.valueIter()) return ownerOfPiece(fo);
  if (fo.bookmark()) return ownerOfBookmark(fo);
  return 0;
}

// Makes id current unless another attribute holds resume state, which stays current.
template <class F>
void currentUnlessHeld(F& fo, Vok::AttributeId id) {
  Vok::AttributeId const holder = resumeHolder(fo);
  fo.attrIdIs(holder != 0 ? holder : id);
}

template <class F>
void savePiece(Vok::Ptr<F> const& fo, Vok::AttributeId owner,
               Vok::String8::IteratorConst const& it) {
  Vok::NboAttrLog::vokFlowOutValueEnq(fo, it);
  fo->pieceOwnerIs(owner);
}
template <class F>
Vok::String8::IteratorConst takePiece(Vok::Ptr<F> const& fo) {
  fo->pieceOwnerIs(0);
  return Vok::NboAttrLog::vokFlowOutValueDeq<Vok::String8::IteratorConst>(fo);
}
template <class F, class K>
void saveBookmark(Vok::Ptr<F> const& fo, Vok::AttributeId owner, K const& key) {
  Vok::NboAttrLog::vokFlowOutBookmarkEnq(fo, key);
  fo->bookmarkOwnerIs(owner);
}
template <class K, class F>
K takeBookmark(Vok::Ptr<F> const& fo) {
  fo->bookmarkOwnerIs(0);
  return Vok::NboAttrLog::vokFlowOutBookmarkDeq<K>(fo);
}
// Whether a bookmark of another attribute than id is held.
template <class F>
bool bookmarkOfAnother(F const& fo, Vok::AttributeId id) {
  return fo.bookmark() && ownerOfBookmark(fo) != id;
}

// Whether data bit 0x4 asks a collection to skip its resend. The queue sets the same bit, while
// its saved entry is held, for the end marker it owes; that one never skips another's resend.
template <class F>
bool skipsResend(F const& fo) {
  return (fo.vokDataBits() & 0x4) != 0 && !fo.valueIterKey();
}

class FlowOutKeeper;

// In the type's FlowOut: its keeper while it is the last one its adapter made.
class KeptFlowOut {
 public:
  FlowOutKeeper* keeper() const { return keeper_; }
  void keeperIs(FlowOutKeeper* k) { keeper_ = k; }

 private:
  FlowOutKeeper* keeper_ = nullptr;
};

// The last FlowOut an adapter made, kept at its last reference when it holds nothing that its
// end would free but its log, and renewed as the adapter's next one: a full-state walk makes
// and gives up one per call. The FlowOut knows its keeper only while it is the last one made
// and the keeper lives, so one that another holder lets go after a newer one was made, or after
// the adapter ended, simply ends. F is the type's FlowOut: it answers reusable(word) and
// renewed().
class FlowOutKeeper {
 public:
  FlowOutKeeper() = default;
  FlowOutKeeper(FlowOutKeeper const&) = delete;
  FlowOutKeeper& operator=(FlowOutKeeper const&) = delete;
  // The kept one, no longer knowing its keeper, then ends as any other.
  ~FlowOutKeeper() { forget(); }

  // A FlowOut as F(out, sa, desc, flag, start) makes it.
  // The adapter is counted only for a new one's constructor, which asks for a counted one.
  template <class F>
  Vok::Ptr<Vok::NboAttrLog::FlowOut> made(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                          Vok::StreamAdapter* sa, Vok::ConnectDesc const& desc,
                                          bool flag, Vok::AttributeId start) {
    Vok::Ptr<Vok::NboAttrLog::FlowOut> f = std::move(spare_);
    if (f) {
      static_cast<F&>(*f).renewed(out, sa, flag, start);
    } else {
      forget();
      f = Vok::adoptCreated<Vok::NboAttrLog::FlowOut>(
          new F(out, Vok::Ptr<Vok::StreamAdapter>(sa), desc, flag, start));
    }
    F& made = static_cast<F&>(*f);
    made.keeperIs(this);
    last_ = &made;
    return f;
  }
  // At the last reference of the last FlowOut made: kept (referenced here again, its log let
  // go as its end would) when it may be, else left to end. Nothing sees the kept one before
  // made() renews it whole.
  template <class F>
  void atEnd(F& f) {
    if (last_ != &f) return;
    if (!spare_ && f.reusable(0)) {
      f.outDel();
      spare_ = Vok::Ptr<Vok::NboAttrLog::FlowOut>(&f);
      return;
    }
    forget();
  }
  // Given up by its adapter, p holding what may be its last reference: kept as atEnd keeps it
  // at that reference's drop, without the drop and its end; else p is left for the drop.
  template <class F>
  void givenUp(Vok::Ptr<Vok::NboAttrLog::FlowOut>& p) {
    F& f = static_cast<F&>(*p);
    if (last_ != &f || spare_ || !f.reusable(1)) return;
    f.outDel();
    spare_ = std::move(p);
  }
  // The last one made ends.
  void gone(KeptFlowOut const& f) {
    if (last_ == &f) last_ = nullptr;
  }

 private:
  void forget() {
    if (last_) last_->keeperIs(nullptr);
    last_ = nullptr;
  }

  Vok::Ptr<Vok::NboAttrLog::FlowOut> spare_;
  KeptFlowOut* last_ = nullptr;
};

// What a FlowOut owes beyond the framework's own: a dirty bit set, a collection not synced, or
// an owed key (keysOwed).
template <class Rows>
bool owes(std::uint32_t word, bool keysOwed) {
  return (word & Rows::dirtyMask) != 0 || keysOwed || (word & Rows::syncedMask) != Rows::syncedMask;
}

}  // namespace Dovrin::attrlog
