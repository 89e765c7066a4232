// The string writer, written once for every logged string: a string goes as piece records, as
// many as the log takes now, and the rest stays in the adapter's FlowOut as its saved piece for
// the flow-out to finish. It opens with the gate of attrlog/Writers.h and answers whether
// nothing of the attribute is owed any more.
//
// Where it starts:
//   inside a flow-out (0x400000) with a FlowOut, outside synchronous mode: from the saved
//     piece, else from the entity; a piece goes while continueFlowOut() allows and
//     maxMessageSize() bytes are free, and the rest is saved again;
//   a change while the adapter has a FlowOut, outside synchronous mode: nowhere: the whole
//     string is left to the flow-out (after prepareImmediateTransmission(id, true));
//   otherwise (no FlowOut, or synchronous mode): from the entity, with one piece at most, and
//     only when more than 0xbfff bytes are free; the rest goes into a FlowOut made for it.
//
// Departures where the plain rules would fail:
// - In synchronous mode a flow-out resumes the saved piece as any flow-out does. Starting from
//   the entity each time would write the string's first piece again on every call, and a
//   string longer than one piece would never arrive whole.
// - A new value disposes of a saved piece of its own attribute (the older value's rest),
//   whether the new one goes whole or is saved: the peer restarts at a first piece, and the
//   old rest would follow the new value. Over another attribute's piece a change saves nothing
//   and marks the string owed, so that the flow-out writes it from its start.
// - Where no FlowOut can be had (no demultiplexer), the string goes whole while the log has
//   room: nothing could owe its rest.
#pragma once

#include "attrlog/Writers.h"

namespace Dovrin::attrlog {

template <class Sa, class Row>
bool stringWriter(Sa& sa) {
  using Vok::String8;
  constexpr Vok::AttributeId id = Row::id;
  constexpr std::uint32_t bit = Sa::Rows::bitOf(id);
  WriterOpening opening(sa, id);
  if (opening.held()) return false;
  Out const& out = opening.out();
  if (!out) return true;

  // Held by the adapter until this writer asks for a new one.
  auto* fo = sa.heldFlowOut();
  bool const synchronous = flagSet(sa, adapterFlag::synchronous);
  bool const inFlowOut = fo && flagSet(sa, adapterFlag::handlingFlowOut);
  bool const ownPiece = fo && fo->valueIter() && ownerOfPiece(*fo) == id;
  // Pieces by the flow-out's rule: always inside one, and in synchronous mode to finish a
  // saved piece.
  bool const flowing = inFlowOut && (!synchronous || ownPiece);
  if (fo && !inFlowOut && !synchronous) {
    sa.prepareImmediateTransmission(id, true);
    if (fo->valueIter() && ownerOfPiece(*fo) == id) {
      fo->pendingAbortIs(id, true);
      takePiece(Vok::Ptr(fo));
    }
    fo->vokDirtyBitSet0().bitIs(bit, true);
    return false;
  }
  // Another attribute's piece holds the slot: the string waits for it.
  if (flowing && fo->valueIter() && !ownPiece) return false;

  String8::IteratorConst it(String8(), 0);
  if (flowing && ownPiece) {
    it = takePiece(Vok::Ptr(fo));
  } else {
    auto const* e = opening.entity();
    if (!e) return true;
    it = String8::IteratorConst((e->*Row::get)(), 0);
  }
  if (it.eot() && it.position() != 0) return true;

  if (flowing) {
    while (sa.continueFlowOut() && out->hasSufficientBuffer()) {
      pieceRecord(out, sa.entityId(), id, it);
      if (it.eot()) return true;
    }
    savePiece(Vok::Ptr(fo), id, it);
    return false;
  }

  // A new value supersedes the old one's saved rest, whether it goes whole now or is saved.
  if (ownPiece) takePiece(Vok::Ptr(fo));
  if (!fo && !sa.streamDemuxer()) {
    // No FlowOut can be had to owe a rest: the string goes whole while the log has room.
    while (out->hasSufficientBuffer()) {
      pieceRecord(out, sa.entityId(), id, it);
      if (it.eot()) return true;
    }
    return false;
  }
  if (out->open() && out->freeBytes() > 0xbfff) {
    writeOrOwe([&] { pieceRecord(out, sa.entityId(), id, it); },
               [&] {
                 createFlowOut(sa);
                 if (auto made = sa.flowOut()) made->vokDirtyBitSet0().bitIs(bit, true);
               });
    if (it.eot()) return true;
  }
  createFlowOut(sa);
  fo = sa.heldFlowOut();
  if (!fo) return false;
  if (fo->valueIter()) {
    // Another attribute's piece: this string is owed from its start.
    fo->vokDirtyBitSet0().bitIs(bit, true);
    return false;
  }
  fo->vokDirtyBitSet0().bitIs(bit, true);
  savePiece(Vok::Ptr(fo), id, it);
  fo->attrIdIs(id);
  return false;
}

}  // namespace Dovrin::attrlog
