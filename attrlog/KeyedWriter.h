// The writers of a keyed collection, written once for every one: the reactor of one key, the
// single-entry writer that writes the key's add or delete record at once or marks the key owed,
// and the whole-collection writer that the flow-out calls at the collection's id, which resends
// the whole collection inside a transaction when the FlowOut owes that, resumes a resend where
// it stopped, and then writes the owed keys.
//
// Row is the collection's row (attrlog/AttrLogRows.h): its field is the entity's collection.
// Where the rules would lose an entry, or leave it open, the writers here: mark a key owed in a
// FlowOut asked for when the adapter has none outside synchronous mode; drop a key's mark only
// once its record is written, and keep it when the log refuses the record; stop a resend at a
// member that did not go, so that it goes within the resend before the end marker; begin a
// resend only when the log has room for its first member; let a resend wait while another
// collection holds the bookmark; skip a resend for data bit 0x4 only when the bit is not the
// queue's end-owed mark; and write nothing for an adapter without entity.
#pragma once

#include <optional>

#include <vok/StreamAdapter.h>

#include "attrlog/FlowOut.h"
#include "attrlog/Writers.h"
#include "entity/KeyedCollection.h"

namespace Dovrin::attrlog {

// The collection of a row in an entity.
template <class Row, class X>
auto const& collectionOf(X const& e) {
  return e.*Row::field;
}

// Marks the row owed in the adapter's FlowOut through mark(fo), in one asked for when there is
// none or when fresh is asked for (then current at the row); the FlowOut, or null.
template <class Sa, class Row, class Mark>
auto oweIn(Sa& sa, Mark&& mark, bool fresh) {
  auto fo = sa.flowOut();
  if (fresh || !fo) {
    createFlowOut(sa);
    fo = sa.flowOut();
    if (fo && fresh) currentUnlessHeld(*fo, Row::id);
  }
  if (fo) mark(*fo);
  return fo;
}

// Marks a key owed in the adapter's FlowOut (one asked for when there is none).
template <class Sa, class Row, class K>
void oweKey(Sa& sa, K const& key, bool newFlowOut) {
  oweIn<Sa, Row>(
      sa, [&](auto& fo) { fo.dirtyKeyState(IdTag<Row::id>()).is(key, true); }, newFlowOut);
}

// Past the gate, with the log it opened: whether the key's record went; a key not written is
// owed, a refused one too. immediate() is the framework's answer to writing it now; dropMark
// says whether a written key's mark goes here (else the caller drops it). Inline, as the
// whole-collection pass calls it for every member.
template <class Sa, class Row, class K, class V, class Immediate>
[[gnu::always_inline]] inline bool keyedPastGate(Sa& sa, Out const& out, K const& key,
                                                 V const& value, bool deleted,
                                                 Immediate&& immediate, bool dropMark) {
  constexpr Vok::AttributeId id = Row::id;
  bool const room = out->hasSufficientBuffer();
  bool const synchronous = flagSet(sa, adapterFlag::synchronous);
  // One place that writes, so that the record is written inline; a key not written now is owed
  // in a FlowOut asked for in synchronous mode.
  bool const now = synchronous ? flagSet(sa, adapterFlag::handlingFlowOut) ||
                                     (room && !flagSet(sa, adapterFlag::holdBack))
                               : immediate() && room;
  if (!now) {
    oweKey<Sa, Row>(sa, key, synchronous);
    return false;
  }
  writeOrOwe(
      [&] {
        if (deleted) {
          keyedDeleteRecord(out, sa.entityId(), id, key);
        } else {
          keyedAddRecord(out, sa.entityId(), id, key, value);
        }
      },
      [&] { oweKey<Sa, Row>(sa, key, synchronous); });
  if (dropMark) {
    if (auto fo = sa.flowOut()) fo->dirtyKeyState(IdTag<id>()).del(key);
  }
  return true;
}

// Whether the key's record went; a key not written is owed, a refused one too. Past the gate,
// entry(write) calls write(value, deleted) with the key's entry and answers what it answers.
template <class Sa, class Row, class K, class Entry>
bool keyedSingleOf(Sa& sa, K const& key, Entry&& entry) {
  constexpr Vok::AttributeId id = Row::id;
  WriterOpening opening(sa, id);
  if (opening.held()) return false;
  Out const& out = opening.out();
  if (!out) return true;
  return entry([&](auto const& value, bool deleted) {
    return keyedPastGate<Sa, Row>(
        sa, out, key, value, deleted, [&] { return sa.prepareImmediateTransmission(id, false); },
        true);
  });
}

template <class Sa, class Row, class K, class V>
bool keyedSingle(Sa& sa, K const& key, V const& value, bool deleted) {
  return keyedSingleOf<Sa, Row>(sa, key, [&](auto&& write) { return write(value, deleted); });
}

// The key's entry as the collection holds it now: present with its value, or absent with the
// collection's value for an absent key. The lookup counts no read, so it waits for the gate: a
// replica applying the key's record closes it.
template <class Sa, class Row, class K>
void keyedReactor(Sa& sa, K const& key) {
  if (closedWhileApplying(sa)) return;
  auto const* e = sa.notifierPtr();
  if (!e) return;
  keyedSingleOf<Sa, Row>(sa, key, [&](auto&& write) {
    auto const& c = collectionOf<Row>(*e);
    using V = typename std::remove_cvref_t<decltype(c)>::V;
    if (auto const* m = c.member(key)) return write(m->value(), false);
    return write(KeyedDefault<V>::value(), true);
  });
}

// The key of a collection's member: its own key, or an entity's name.
template <class M>
decltype(auto) memberKey(M const& m) {
  if constexpr (requires { m.vokHashKey(); }) {
    return m.vokHashKey();
  } else {
    return m.name();
  }
}

// The whole-collection pass that keyed and child collections share. entry(out, member, key)
// writes one member of the resend, past the gate that the pass has passed and with the log it
// opened, and answers whether it went; the pass drops a written member's mark. owed(entity,
// key) writes an owed key with what the collection holds for it now. A member that did not go
// stays owed and the resend stops at it, so that the end marker never removes it on the peer.
template <class Sa, class Row, class Entry, class Owed>
bool collectionPass(Sa& sa, Entry&& entry, Owed&& owed) {
  using Vok::StreamAdapter;
  constexpr Vok::AttributeId id = Row::id;
  constexpr std::uint32_t bit = Sa::Rows::bitOf(id);
  Out const* const gate = passGate(sa, id);
  if (!gate) return false;
  Out const& out = *gate;
  if (!out) return true;
  auto e = sa.notifier();
  if (!e) return true;
  auto const& c = collectionOf<Row>(*e);
  using C = std::remove_cvref_t<decltype(c)>;
  using K = typename Row::Key;

  auto fo = sa.flowOut();
  if (!fo) {
    for (typename C::IteratorConst it = c.iteratorConst(); !it.atEnd(); it.advance())
      entry(out, *it.ptr(), K(memberKey(*it.ptr())));
    return true;
  }
  auto& keys = fo->dirtyKeyState(IdTag<id>());
  auto blocked = [&] { return (fo->vokDataBits() & Vok::NboAttrLog::FlowOut::blockedBit) != 0; };

  bool const skipResend = skipsResend(*fo);
  if (!skipResend && !fo->vokDirtyBitSet0().bit(bit)) {
    // The bookmark's slot is another collection's until its resend is done.
    if (bookmarkOfAnother(*fo, id)) return false;
    typename C::IteratorConst it = c.iteratorConst();
    if (fo->bookmark()) {
      it = c.iteratorConst(takeBookmark<K>(fo));
    } else {
      // A resend begins only where its first member has room.
      if (!out->hasSufficientBuffer() && !flagSet(sa, adapterFlag::synchronous)) return false;
      sa.sendTransactionMarker(id, StreamAdapter::transactionBegin, 0);
    }
    for (; !it.atEnd(); it.advance()) {
      // The member's own key, not a copy: the member stays while its record is written.
      auto const& key = memberKey(*it.ptr());
      bool const went = entry(out, *it.ptr(), key);
      bool const stopped = blocked() || !went;
      if (went) keys.del(key);
      if (!stopped && sa.continueFlowOut()) continue;
      if (!stopped) it.advance();
      if (!it.atEnd()) {
        saveBookmark(fo, id, K(memberKey(*it.ptr())));
        return false;
      }
      sa.sendTransactionMarker(id, StreamAdapter::transactionEnd, 0);
      fo->vokDirtyBitSet0().bitIs(bit, true);
      return keys.empty();
    }
  }

  if (fo->attrId() != id) return true;
  if (!fo->vokDirtyBitSet0().bit(bit)) {
    fo->vokDirtyBitSet0().bitIs(bit, true);
    sa.sendTransactionMarker(id, StreamAdapter::transactionEnd, 0);
  }
  if (keys.empty()) return true;
  using Map = std::remove_cvref_t<decltype(keys.map())>;
  for (typename Map::Iterator it(&keys.map()); !it.atEnd(); it.advance()) {
    if (!sa.continueFlowOut()) return false;
    K const key = it->vokHashKey();
    if (!owed(*e, key) || blocked()) return false;
    keys.del(it);
  }
  return true;
}

template <class Sa, class Row>
bool keyedCollection(Sa& sa) {
  using K = typename Row::Key;
  // Nothing that a resend's records change can change the framework's answer to writing now,
  // so it is asked at the first member only.
  std::optional<bool> immediate;
  auto const now = [&] {
    if (!immediate) immediate = sa.prepareImmediateTransmission(Row::id, false);
    return *immediate;
  };
  return collectionPass<Sa, Row>(
      sa,
      [&](Out const& out, auto const& m, K const& key) {
        return keyedPastGate<Sa, Row>(sa, out, key, m.value(), false, now, false);
      },
      [&](auto const& e, K const& key) {
        auto const& c = collectionOf<Row>(e);
        bool const deleted = c.member(key) == nullptr;
        return keyedSingle<Sa, Row>(sa, key, c.get(e, key), deleted);
      });
}

}  // namespace Dovrin::attrlog
