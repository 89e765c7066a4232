// The flow-out of a state adapter, written once for every entity type: handleAttrFlowOut sends
// the pending aborts, then walks the type's logged rows upwards from the resume id and calls
// each row's writer for what its FlowOut owes, and vokInstantiateSerialize runs the writers of
// the type's children. Each row kind has one step:
//   scalar, single child   the reactor, through the adapter's virtual table, when dirty
//   string                 the string writer, when dirty or holding its saved piece
//   keyed, children        the whole-collection writer, always
//   queue                  the queue writer, when dirty
//
// Where the framework leaves it open:
// - Without a FlowOut the walk ends after the base step, with 0.
// - A string, collection or queue step that is not done ends the call at its own id even while
//   continueFlowOut() would still answer true: its resume state stays with its attribute.
// - A saved piece and a bookmark belong to the attribute that saved them (the FlowOut keeps
//   their owners, attrlog/FlowOut.h), whatever the steps in between make current. A dirty
//   string or queue of another attribute would meet that piece where it keeps its own, and a
//   resend of another collection that bookmark, so each waits for it to be finished: the walk
//   passes it by, and a call that would end with 0 ends at the first such attribute instead,
//   so that it is written by the next call.
// - A call that begins above the owner of the saved piece or bookmark walks from the owner
//   instead, so that it is finished first: an attribute waiting above it would otherwise be
//   answered by every call and the flow-out would never end. Steps in between write only what
//   they owe. However the call ends, the holder of resume state is current afterwards, as the
//   framework expects of a FlowOut between calls.
#pragma once

#include <cstdint>

#include <vok/StreamAdapter.h>

#include "attrlog/AttrLogRows.h"
#include "attrlog/ChildWriter.h"
#include "attrlog/KeyedWriter.h"
#include "attrlog/QueueWriter.h"
#include "attrlog/StringWriter.h"

namespace Dovrin::attrlog {

// Whether a FlowOut holds a resume slot or names the row that owns one.
template <class F>
bool holdsResumeState(F const& fo) {
  return fo.valueIter() || fo.valueIterKey() || fo.bookmark() || fo.pieceOwner() ||
         fo.bookmarkOwner();
}

// Frees the FlowOut's saved piece (when piece) and bookmark (when bookmark) as the types their
// owners' rows saved.
template <class Rows, class F>
void dropResumeState(F& fo, bool piece, bool bookmark) {
  // Most FlowOuts end holding nothing: then there is nothing to free or clear.
  if (!holdsResumeState(fo)) return;
  Rows::forEach([&](auto row) {
    using R = decltype(row);
    if constexpr (R::kind == LogKind::string || R::kind == LogKind::queue) {
      if (piece && ownerOfPiece(fo) == R::id) {
        delete static_cast<Vok::String8::IteratorConst*>(fo.valueIter());
        fo.valueIterIs(nullptr);
        delete static_cast<unsigned int*>(fo.valueIterKey());
        fo.valueIterKeyIs(nullptr);
        fo.pieceOwnerIs(0);
      }
    }
    if constexpr (isCollection(R::kind) || R::kind == LogKind::queue) {
      if (bookmark && ownerOfBookmark(fo) == R::id) {
        if constexpr (R::kind == LogKind::queue) {
          delete static_cast<unsigned int*>(fo.bookmark());
        } else {
          delete static_cast<typename R::Key*>(fo.bookmark());
        }
        fo.bookmarkIs(nullptr);
        fo.bookmarkOwnerIs(0);
      }
    }
  });
}

// Calls f with each row in list order until f answers true; the end row closes the list.
template <class L>
struct RowWalk;
// f is taken by value: what it captures by value stays in registers across the rows' calls.
template <class... R>
struct RowWalk<Rows<R...>> {
  template <class F>
  static void until(F f) {
    (f(R{}) || ...);
  }
};

// One row's step of the walk; whether nothing of the row is owed afterwards.
template <class Sa, class R, class F>
bool flowOutStep(Sa& sa, F& fo) {
  constexpr std::uint32_t bit = Sa::Rows::bitOf(R::id);
  auto& bits = fo.vokDirtyBitSet0();
  if constexpr (R::kind == LogKind::scalar || R::kind == LogKind::single) {
    if (bits.bit(bit)) (sa.*R::react)();
    return true;
  } else if constexpr (R::kind == LogKind::string) {
    bool const ownPiece = fo.valueIter() && ownerOfPiece(fo) == R::id;
    if (!ownPiece && !bits.bit(bit)) return true;
    bool const done = stringWriter<Sa, R>(sa);
    bits.bitIs(bit, !done);
    return done;
  } else if constexpr (R::kind == LogKind::keyed) {
    return keyedCollection<Sa, R>(sa);
  } else if constexpr (R::kind == LogKind::children) {
    return childCollection<Sa, R>(sa);
  } else if constexpr (R::kind == LogKind::queue) {
    if (!bits.bit(bit)) return true;
    bool const done = queueWriter<Sa, R>(sa);
    bits.bitIs(bit, !done);
    return done;
  }
}

// Whether the row's step would meet resume state that another attribute holds: a dirty string
// or queue while another's piece is saved, a resend owed while another's bookmark is held.
template <class R, class F>
bool waitsForAnother(F const& fo) {
  constexpr std::uint32_t bit = F::Rows::bitOf(R::id);
  bool const dirty = fo.vokDirtyBitSet0().bit(bit);
  if constexpr (R::kind == LogKind::string || R::kind == LogKind::queue) {
    if (dirty && fo.valueIter() && ownerOfPiece(fo) != R::id) return true;
  }
  if constexpr (R::kind == LogKind::queue) {
    return dirty && bookmarkOfAnother(fo, R::id) && !(fo.valueIter() && ownerOfPiece(fo) == R::id);
  } else if constexpr (isCollection(R::kind)) {
    return !dirty && !skipsResend(fo) && bookmarkOfAnother(fo, R::id);
  }
  return false;
}

template <class Sa>
Vok::AttributeId handleFlowOut(Sa& sa, Vok::AttributeId start) {
  using Rows = typename Sa::Rows;
  using Vok::NboAttrLog::FlowOut;
  constexpr Vok::AttributeId first = Rows::ids[0];
  constexpr Vok::AttributeId last = Rows::ids[Rows::count - 1];

  auto fo = sa.flowOut();
  Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor anchor(
      Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(&sa), static_cast<bool>(fo));
  if (fo) {
    fo->vokDataBitsIs(static_cast<std::uint8_t>(fo->vokDataBits() & ~FlowOut::blockedBit));
    if (fo->hasPendingAborts()) {
      for (Vok::AttributeId id : fo->pendingAborts()) {
        sa.sendTransactionMarker(id, Vok::StreamAdapter::transactionAbort, 0);
        fo->pendingAbortDel(id);
      }
    }
  }

  if (start < first) {
    if (Vok::AttributeId r = sa.Vok::Entity::VokNboAttrLogSa::handleAttrFlowOut(start)) return r;
    if (!fo) return 0;
    if (!sa.continueFlowOut()) return first;
    start = first;
  } else if (!Rows::logs(start) || !fo) {
    return 0;
  }

  for (Vok::AttributeId owner :
       {fo->valueIter() ? ownerOfPiece(*fo) : 0, fo->bookmark() ? ownerOfBookmark(*fo) : 0}) {
    if (owner != 0 && owner < start && Rows::logs(owner)) start = owner;
  }
  // Whatever stops the walk, the holder of resume state is current afterwards.
  struct HolderCurrent {
    typename Sa::FlowOut& fo;
    ~HolderCurrent() {
      if (Vok::AttributeId const holder = resumeHolder(fo)) fo.attrIdIs(holder);
    }
  } const holderCurrent{*fo};
  // The gate is asked once for the walk's writers; they ask it again once the word changes.
  struct KeptGate {
    Sa& sa;
    WalkGate<typename Sa::Observed> const* const before = sa.walkGate();
    WalkGate<typename Sa::Observed> gate{};
    explicit KeptGate(Sa& s) : sa(s) {
      if (walkGateOf(sa, gate)) sa.walkGateIs(&gate);
    }
    ~KeptGate() { sa.walkGateIs(before); }
  } const keptGate{sa};
  Vok::AttributeId waiting = 0;
  Vok::AttributeId result = 0;
  // fo holds the FlowOut and the adapter its log (set once, at its construction) for the
  // whole walk: the rows read both through pointers captured by value.
  typename Sa::FlowOut* const f = fo.ptr();
  Vok::NboAttrLog::Out* const log = sa.nboAttrLogOut().ptr();
  RowWalk<Rows>::until([&sa, f, log, start, &waiting, &result](auto row) {
    using R = decltype(row);
    if constexpr (R::kind == LogKind::none) {
      return true;
    } else {
      if (R::id < start) return false;
      if (waitsForAnother<R>(*f)) {
        if (!waiting) waiting = R::id;
        if constexpr (R::id == last) return true;
        return false;
      }
      f->attrIdIs(R::id);
      bool const done = flowOutStep<Sa, R>(sa, *f);
      bool const blocked = (f->vokDataBits() & FlowOut::blockedBit) != 0;
      if constexpr (R::id == last) {
        if (blocked || !done) result = R::id;
        return true;
      } else {
        constexpr Vok::AttributeId next = Rows::ids[Rows::indexOf(R::id) + 1];
        if (blocked || !done) {
          result = R::id;
          return true;
        }
        // sa.continueFlowOut(), with the log known.
        if (log && log->flowGoesOn()) return false;
        if constexpr (R::kind == LogKind::scalar || R::kind == LogKind::single) {
          result = next;
        } else {
          result = f->hasDirtyAttributes() ? next : 0;
        }
        return true;
      }
    }
  });
  return result == 0 ? waiting : result;
}

// After the framework's own step: the whole-collection writer of each child collection, then
// each single child's reactor, whatever its dirty bit says.
// A child collection's writer runs with its attribute current, so that a resend it stops is
// resumed as its own.
template <class Sa>
void instantiateSerialize(Sa& sa) {
  sa.Vok::Entity::VokNboAttrLogSa::vokInstantiateSerialize();
  Sa::Rows::forEach([&](auto row) {
    using R = decltype(row);
    if constexpr (R::kind == LogKind::children) {
      auto const fo = sa.flowOut();
      if (fo) fo->attrIdIs(R::id);
      childCollection<Sa, R>(sa);
      if (fo) currentUnlessHeld(*fo, R::id);
    }
  });
  Sa::Rows::forEach([&](auto row) {
    using R = decltype(row);
    if constexpr (R::kind == LogKind::single) (sa.*R::react)();
  });
}

}  // namespace Dovrin::attrlog
