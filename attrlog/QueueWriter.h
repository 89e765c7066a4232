// The writers of a QUEUE row, named after the kind (the domain list of System::NetConfig is
// the one queue): the reactor of one index, the single-entry writer and the whole-queue writer
// that the flow-out calls while the queue's dirty bit is set. An entry goes as queue entry records,
// one piece each, like a string in pieces (attrlog/StringWriter.h); what cannot go now is either
// the rest of one entry (its piece and its index saved in the FlowOut) or the whole queue, resent
// inside a transaction that resumes at its bookmark.
//
// Room: an add counts 37 bytes besides its value, a delete 33; outside a flow-out an entry goes
// at once only when 49152 bytes stay free besides that, and an add counted above 32768 bytes is
// left to the flow-out whenever the adapter has a FlowOut. Without a FlowOut (synchronous mode)
// at most the first piece goes at once, when 49152 bytes are free.
//
// Where the rules would lose or corrupt an entry, the writers here:
// - start the queue over (an abort of the partial entry, then the whole queue in a new
//   transaction) when an entry is removed while its rest is saved, when another entry changes
//   outside the flow-out while one is part-written, and when a rest cannot be saved because
//   the FlowOut holds another attribute's piece: the peer ends with the queue as it is, never
//   with an empty or a stale entry;
// - finish a saved entry from its saved piece in synchronous mode too;
// - owe the queue when a rest is saved outside a flow-out, so that the flow-out writes it;
// - stop a resend after an entry whose rest is saved, whatever continueFlowOut() answers;
// - keep the count of outstanding keys at 1 only while the one saved entry is all that is
//   owed (no resend owed, under way or waiting at its bookmark), so that an entry saved during
//   a resend never ends the resend early; no other writer sets the count;
// - let a resend wait while another collection holds the bookmark;
// - keep an entry whose record the log refuses owed as one without room (its rest saved from
//   the refused piece), and the whole queue when a removal is refused; the refusal passes on.
// The saved index marks the FlowOut's saved piece as the queue's: only these writers save one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>

#include <vok/StreamAdapter.h>

#include "attrlog/KeyedWriter.h"
#include "attrlog/Writers.h"

namespace Dovrin::attrlog {

namespace queueRoom {
inline constexpr std::uint32_t addBase = 37;
inline constexpr std::uint32_t del = 33;
inline constexpr std::uint32_t reserve = 0xc000;
inline constexpr std::uint32_t singlePiece = 0x8000;
}  // namespace queueRoom

// Data bit: the end marker of a resend is owed once the saved entry is finished.
inline constexpr std::uint8_t queueEndOwed = 0x4;

template <class F>
unsigned int const* savedIndexOf(F const& fo) {
  return static_cast<unsigned int const*>(fo->valueIterKey());
}

template <class F>
void dropSavedEntry(F const& fo) {
  takePiece(fo);
  delete static_cast<unsigned int*>(fo->valueIterKey());
  fo->valueIterKeyIs(nullptr);
}

// The queue becomes the FlowOut's current attribute, unless another attribute's piece is held:
// that piece keeps its owner, and the queue waits for it.
template <class F>
void queueIsCurrent(F const& fo, Vok::AttributeId id) {
  currentUnlessHeld(*fo, id);
}

// The queue is owed whole from its start: the partial entry is aborted on the log and every
// resume state of the queue goes.
template <class Sa, class Row, class F>
void queueOwedAgain(F const& fo) {
  constexpr Vok::AttributeId id = Row::id;
  fo->pendingAbortIs(id, true);
  if (savedIndexOf(fo)) dropSavedEntry(fo);
  if (fo->bookmark() && ownerOfBookmark(*fo) == id) takeBookmark<unsigned int>(fo);
  fo->vokDataBitsIs(static_cast<std::uint8_t>(fo->vokDataBits() & ~queueEndOwed));
  fo->outstandingKeysIs(0);
  queueIsCurrent(fo, id);
  fo->vokDirtyBitSet0().bitIs(Sa::Rows::bitOf(id), true);
}

// The whole queue owed, in a FlowOut asked for when the adapter has none.
template <class Sa, class Row>
void queueOwedWhole(Sa& sa) {
  createFlowOut(sa);
  if (auto fo = sa.flowOut()) {
    queueIsCurrent(fo, Row::id);
    fo->vokDirtyBitSet0().bitIs(Sa::Rows::bitOf(Row::id), true);
  }
}

template <class F>
bool queueRestarting(F const& fo, Vok::AttributeId id) {
  // Asked after every entry of a resend, which rarely holds an abort: no copy of none.
  if (!fo->hasPendingAborts()) return false;
  auto const aborts = fo->pendingAborts();
  return std::find(aborts.begin(), aborts.end(), id) != aborts.end();
}

// Saves the rest of the entry at index; false when the FlowOut holds another attribute's piece
// and the queue had to be owed again instead.
template <class Sa, class Row, class F>
bool saveEntryRest(F const& fo, unsigned int index, Vok::String8::IteratorConst const& it,
                   bool owe) {
  if (fo->valueIter() || fo->valueIterKey()) {
    queueOwedAgain<Sa, Row>(fo);
    return false;
  }
  if (owe) {
    constexpr std::uint32_t bit = Sa::Rows::bitOf(Row::id);
    // The entry alone is owed only when the queue owed nothing before: a resend owed or
    // under way goes on once the entry is finished.
    bool const resending = fo->vokDirtyBitSet0().bit(bit) ||
                           (fo->bookmark() && ownerOfBookmark(*fo) == Row::id) ||
                           (fo->vokDataBits() & queueEndOwed) != 0;
    fo->vokDirtyBitSet0().bitIs(bit, true);
    fo->outstandingKeysIs(resending ? 0 : 1);
  }
  savePiece(fo, Row::id, it);
  Vok::NboAttrLog::vokFlowOutValueKeyEnq(fo, index);
  fo->attrIdIs(Row::id);
  return true;
}

// One entry: written, or owed. resume: the entry's rest is saved in the FlowOut and its index
// has been taken out by the whole-queue writer; the value passed is then not used.
template <class Sa, class Row>
bool queueEntry(Sa& sa, unsigned int index, Vok::String8 const& value, bool deleted, bool resume) {
  using Vok::String8;
  constexpr Vok::AttributeId id = Row::id;
  constexpr std::uint32_t bit = Sa::Rows::bitOf(id);
  WriterOpening opening(sa, id);
  if (opening.held()) return false;
  Out const& out = opening.out();
  if (!out) return true;

  bool const synchronous = flagSet(sa, adapterFlag::synchronous);
  bool const inFlowOut = flagSet(sa, adapterFlag::handlingFlowOut);
  // Uncounted: the adapter holds its FlowOut, and nothing called here runs code that could
  // make it let go (the log's writes, the FlowOut's setters, the framework's answer to writing
  // now); the few steps that keep resume state take a count of their own.
  auto* fo = sa.heldFlowOut();
  auto const counted = [&] { return Vok::Ptr<typename Sa::FlowOut>(fo); };
  // Synchronous mode goes without the FlowOut, but not past an entry whose rest it holds.
  if (synchronous && !resume && !(fo && savedIndexOf(fo))) fo = nullptr;
  std::uint32_t const estimate =
      deleted ? queueRoom::del : queueRoom::addBase + static_cast<std::uint32_t>(value.length());
  // Asked outside a flow-out and for a removal only: an add in a flow-out goes by the piece rule.
  bool const room = (!inFlowOut || deleted) && out->freeBytes() >= queueRoom::reserve + estimate;
  bool const big = !deleted && estimate > queueRoom::singlePiece;

  if (fo && !inFlowOut) {
    unsigned int const* saved = savedIndexOf(fo);
    if (saved && *saved == index) {
      if (deleted) {
        queueOwedAgain<Sa, Row>(counted());
        return false;
      }
      // The entry whose rest is saved changed: its new value goes from the start.
      fo->pendingAbortIs(id, true);
      takePiece(counted());
      savePiece(counted(), id, String8::IteratorConst(value, 0));
      return false;
    }
    bool const partWritten = savedIndexOf(fo) != nullptr;
    bool const go = sa.prepareImmediateTransmission(id, fo->valueIter() != nullptr);
    if (partWritten) {
      // Another entry part-written: the one that changed may already have been resent.
      queueOwedAgain<Sa, Row>(counted());
      return false;
    }
    if (!go || !room || big) {
      fo->vokDirtyBitSet0().bitIs(bit, true);
      return false;
    }
  }

  if (deleted) {
    if (room || inFlowOut) {
      // A refused removal leaves the whole queue owed: its resend's end removes the entry.
      writeOrOwe([&] { queueDeleteRecord(out, sa.entityId(), id, index); },
                 [&] { queueOwedWhole<Sa, Row>(sa); });
      return true;
    }
    createFlowOut(sa);
    if (auto made = sa.flowOut()) {
      queueIsCurrent(made, id);
      made->vokDirtyBitSet0().bitIs(bit, true);
    }
    return false;
  }

  String8::IteratorConst it(value, 0);
  if (resume) {
    if (!fo || !fo->valueIter()) {
      if (fo) queueOwedAgain<Sa, Row>(counted());
      return false;
    }
    it = takePiece(counted());
  }
  bool start = it.position() == 0;
  // A piece the log refuses is saved as a piece without room is, and the refusal goes on.
  std::exception_ptr refused;
  for (;;) {
    if (!start && (it.eot() || it.position() < 0)) return true;
    bool next;
    if (fo) {
      std::uint32_t const limit = std::min<std::uint32_t>(out->maxMessageSize(), estimate);
      next = !(inFlowOut && !sa.continueFlowOut()) && out->freeBytes() >= limit;
    } else {
      next = start && out->open() && out->freeBytes() >= queueRoom::reserve;
    }
    if (!next) break;
    // A piece moves the iterator's position only.
    std::int32_t const before = it.position();
    try {
      queueEntryRecord(out, sa.entityId(), id, index, it);
    } catch (Vok::AttrLogRecordException const&) {
      it.positionIs(before);
      refused = std::current_exception();
      break;
    }
    start = false;
  }
  // Owed outside a flow-out, or within one when refused: the pass ends without its bookmark.
  bool const owe = !inFlowOut || refused;
  if (fo) {
    saveEntryRest<Sa, Row>(counted(), index, it, owe);
  } else {
    createFlowOut(sa);
    if (auto made = sa.flowOut()) saveEntryRest<Sa, Row>(made, index, it, owe);
  }
  if (refused) std::rethrow_exception(refused);
  return false;
}

template <class Sa, class Row>
bool queueSingle(Sa& sa, unsigned int index, Vok::String8 const& value, bool deleted) {
  return queueEntry<Sa, Row>(sa, index, value, deleted, false);
}

// The entry of index as the queue holds it now, or its removal.
template <class Sa, class Row>
void queueReactor(Sa& sa, unsigned int index) {
  if (closedWhileApplying(sa)) return;
  auto e = sa.notifier();
  if (!e) return;
  auto const& q = collectionOf<Row>(*e);
  auto at = q.iteratorConst(index);
  if (!at.atEnd() && at->vokIndex() == index) {
    Vok::String8 const value = at->value();
    queueSingle<Sa, Row>(sa, index, value, false);
  } else {
    queueSingle<Sa, Row>(sa, index, Vok::String8(), true);
  }
}

// The whole-queue writer: finishes a saved entry, then resends the queue from its bookmark or,
// with a begin marker, from its head; whether nothing more of the queue is owed in this pass.
template <class Sa, class Row>
bool queueWriter(Sa& sa) {
  using Vok::StreamAdapter;
  constexpr Vok::AttributeId id = Row::id;
  Out const* const gate = passGate(sa, id);
  if (!gate) return false;
  Out const& out = *gate;
  if (!out) return true;
  auto e = sa.notifier();
  if (!e) return true;
  auto fo = sa.flowOut();

  if (fo && savedIndexOf(fo)) {
    unsigned int const index = *savedIndexOf(fo);
    delete static_cast<unsigned int*>(fo->valueIterKey());
    fo->valueIterKeyIs(nullptr);
    if (!queueEntry<Sa, Row>(sa, index, Vok::String8(), false, true)) return false;
    bool const alone = fo->outstandingKeys() == 1;
    fo->outstandingKeysIs(0);
    if (fo->vokDataBits() & queueEndOwed) {
      fo->vokDataBitsIs(static_cast<std::uint8_t>(fo->vokDataBits() & ~queueEndOwed));
      sa.sendTransactionMarker(id, StreamAdapter::transactionEnd, 0);
      return true;
    }
    if (alone && !(fo->bookmark() && ownerOfBookmark(*fo) == id)) return true;
  }
  // A resend needs the bookmark's slot: it waits while another collection holds it.
  if (fo && bookmarkOfAnother(*fo, id)) return false;

  auto const& q = collectionOf<Row>(*e);
  using It = typename std::remove_cvref_t<decltype(q)>::IteratorConst;
  It it = q.iteratorConst();
  if (fo && fo->bookmark()) {
    it = q.iteratorConst(takeBookmark<unsigned int>(fo));
  } else if (fo) {
    sa.sendTransactionMarker(id, StreamAdapter::transactionBegin, 0);
  }
  for (; !it.atEnd(); it.advance()) {
    bool const r = queueSingle<Sa, Row>(sa, it->vokIndex(), it->value(), false);
    if (!r && !fo) fo = sa.flowOut();
    if (!fo) continue;
    if (queueRestarting(fo, id)) return false;
    bool const blocked = (fo->vokDataBits() & Vok::NboAttrLog::FlowOut::blockedBit) != 0;
    bool const saved = savedIndexOf(fo) != nullptr;
    if (!blocked && !saved && sa.continueFlowOut()) continue;
    if (!blocked) it.advance();
    if (!it.atEnd()) {
      saveBookmark(fo, id, it->vokIndex());
      return false;
    }
    if (saved) {
      fo->vokDataBitsIs(static_cast<std::uint8_t>(fo->vokDataBits() | queueEndOwed));
      return false;
    }
    sa.sendTransactionMarker(id, StreamAdapter::transactionEnd, 0);
    return true;
  }
  if (fo) sa.sendTransactionMarker(id, StreamAdapter::transactionEnd, 0);
  return true;
}

}  // namespace Dovrin::attrlog
