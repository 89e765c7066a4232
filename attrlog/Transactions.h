// The transactions of the attribute log's input, written once for every entity type: a state
// adapter's handleAttrTransaction over the rows of attrlog/Reader.h, its syncModeIs, and the
// resynchronisation of its collections that both syncModeIs and the adapter's construction
// open (mode 2) or close (any other mode).
//
// A marker (0 begin, 1 abort, 2 end) names one attribute:
//   a string in pieces  begin keeps the piece gathered so far; end and abort throw it away;
//                       a marker for a string that the FlowIn does not serve ends here,
//                       without the framework's own step
//   a keyed collection  begin marks every entry for deletion, end deletes the marked ones,
//                       abort takes the marks back
//   a queue             the same, by index; an abort also drops a partly received entry
//   child entities      begin marks each child and its adapter on this log stale; end deletes
//                       the marked children whose adapter is stale or missing; end and abort
//                       leave every child they keep unmarked
//   the single child    begin marks its adapter stale, end and abort take the mark back; it
//                       is never deleted
// So only the end of the transaction that marked deletes: a lone end, or one after an abort,
// deletes nothing. A begin opens the entity's FlowIn for the marker's id when there is none;
// the end or abort of the id it was opened for closes it again, whatever the kind. Every delete
// runs with the adapter's applying bit set, so that its own writer echoes nothing; a deleted
// child's adapters leave the log. A read-only proxy's markers are refused as its write-updates
// are. A type that has neither strings nor collections hands every marker to the framework and
// nothing else.
//
// Where the runtime leaves it open: an adapter without a demultiplexer opens and closes no
// FlowIn, and one without an entity walks no collection; both still hand the marker on.
#pragma once

#include <type_traits>

#include "attrlog/ExactCast.h"
#include "attrlog/Reader.h"
#include "attrlog/Resends.h"
#include "attrlog/StateAdapter.h"
#include "entity/Notification.h"

namespace Dovrin::attrlog::input {

using Marker = Vok::StreamAdapter::AttrTransactionType;

// The stamp of the entity's collection of Row, read where the collection keeps it: what a walk
// started now would record, without starting one.
template <class Row, class Sa, class X>
std::uint32_t stampOf(X const& e) {
  auto const& c = e.*RowOfT<typename Sa::Rows, Row::id>::field;
  if constexpr (requires { c.map(); }) {
    return c.map().stamp();
  } else {
    return c.queue().stamp();
  }
}

// Walks a collection, action(iterator) at each member, again while a walk changes it; each
// reading of its stamp counts as a read of the entity.
template <class Row, class Sa, class X, class Action>
void passes(X& e, Action&& action) {
  for (;;) {
    EntityAccess::readCountInc(e);
    std::uint32_t const stamp = stampOf<Row, Sa>(e);
    for (auto it = Row::walk(e); !it.atEnd(); it.advance()) action(it);
    EntityAccess::readCountInc(e);
    if (stampOf<Row, Sa>(e) == stamp) return;
  }
}

// The entity's reads that one pass of passes() counts, for a pass made without walking.
template <class X>
void readsOfOnePass(X& e) {
  EntityAccess::readCountInc(e);
  EntityAccess::readCountInc(e);
}

// visit(member) at every member of a keyed collection or a queue, for a pass that runs no code
// of theirs: the collection is visited as it stands, no member held, and its stamp read as a
// walk's would be. False, with nothing visited, where the collection must be walked (a map
// whose new members wait to be ordered).
template <class Row, class Sa, class X, class Visit>
bool visitedUnheld(X& e, Visit&& visit) {
  auto const& c = e.*RowOfT<typename Sa::Rows, Row::id>::field;
  if constexpr (requires { c.map().visitUnheld([](Vok::PtrInterface const*) {}); }) {
    if (!c.map().visitUnheld(visit)) return false;
  } else if constexpr (requires { c.queue().head()->vokQueueLink(); }) {
    // A queue's members are all on its one chain from the head.
    for (auto* m = c.queue().head(); m; m = m->vokQueueLink().ptr()) visit(m);
  } else {
    return false;
  }
  readsOfOnePass(e);
  return true;
}

// Sets or clears the deletion mark of every member without walking, counting them in
// `visited`; false, with nothing done, where the collection must be walked.
template <class Row, class Sa, class X>
bool marksUnheld(X& e, bool on, std::uint32_t& visited) {
  return visitedUnheld<Row, Sa>(e, [&](auto const* m) {
    m->vokMarkedForDeletionIs(on);
    ++visited;
  });
}

// An abort takes the marks back, so that no later end sweeps what the broken-off resend marked.
// An end whose begin's marks were all taken off by resends has nothing to sweep
// (attrlog/Resends.h); its stamp is read as a walk's would be.
template <class Row, class Sa, class X>
void markOrSweep(Sa& sa, X& e, Marker type) {
  constexpr bool counted = requires { sa.resends(); };
  if (type == Marker::transactionBegin) {
    std::uint32_t marked = 0;
    if (!marksUnheld<Row, Sa>(e, true, marked)) {
      passes<Row, Sa>(e, [&](auto& it) {
        it->vokMarkedForDeletionIs(true);
        ++marked;
      });
    }
    if constexpr (counted) sa.resends().opened(Row::id, marked, ++rowBegins<Row>);
  } else if (type == Marker::transactionAbort) {
    if constexpr (counted) sa.resends().closed(Row::id);
    std::uint32_t unmarked = 0;
    if (!marksUnheld<Row, Sa>(e, false, unmarked)) {
      passes<Row, Sa>(e, [](auto& it) { it->vokMarkedForDeletionIs(false); });
    }
  } else if (type == Marker::transactionEnd) {
    if constexpr (counted) {
      if (sa.resends().closedSettled(Row::id, rowBegins<Row>)) return readsOfOnePass(e);
    }
    passes<Row, Sa>(e, [&](auto& it) {
      if (!it->vokMarkedForDeletion()) return;
      ApplyingScope const applying(sa, true);
      Row::del(e, Row::keyAt(it));
    });
  }
}

// A begin marks each child itself as well as its adapter on the log, so that an end deletes
// only children its own transaction marked: one without an adapter here goes only then. An end
// or abort leaves every child it keeps unmarked, with its adapter writing again.
template <class Row, class Sa, class X>
void markOrSweepChildren(Sa& sa, X& e, Marker type) {
  if (type != Marker::transactionBegin && type != Marker::transactionEnd &&
      type != Marker::transactionAbort) {
    return;
  }
  bool const begin = type == Marker::transactionBegin;
  // Marks and flag bits run no code of the children's: unless an end finds a child marked, which
  // it may delete, the collection is visited as it stands, nothing held, and its stamp read as a
  // walk's would be. A map whose new members wait to be ordered is walked.
  auto const& map = (e.*RowOfT<typename Sa::Rows, Row::id>::field).map();
  bool walks = false;
  if (type == Marker::transactionEnd) {
    walks = !map.visitUnheld([&](Vok::PtrInterface const* m) {
      if (m->vokMarkedForDeletion()) walks = true;
    }) || walks;
  }
  if (!walks && visitedUnheld<Row, Sa>(e, [&](Vok::PtrInterface const* m) {
        auto& child = *static_cast<typename Row::Child*>(const_cast<Vok::PtrInterface*>(m));
        auto const csa = childAdapterOn(child, sa.nboAttrLogOut());
        child.vokMarkedForDeletionIs(begin);
        if (csa) csa->flags().bitIs(adapterFlag::stale, begin);
      })) {
    return;
  }
  Vok::Ptr<Vok::NboAttrLog::Out> const out = sa.nboAttrLogOut();
  passes<Row, Sa>(e, [&](auto& it) {
    auto const child = childAdapterOn(*it, out);
    if (type == Marker::transactionEnd && it->vokMarkedForDeletion() &&
        (!child || child->vok_bitSet().bit(adapterFlag::stale))) {
      Vok::Name const name = it->name();
      ApplyingScope const applying(sa, true);
      childDel<Row>(sa, e, name);
      return;
    }
    it->vokMarkedForDeletionIs(begin);
    if (child) child->flags().bitIs(adapterFlag::stale, begin);
  });
}

// What the FlowIn holds of a partial input goes, and the FlowIn with it, if it is still the
// entity's open one. The demultiplexer holds it; the caller's reference goes before the
// demultiplexer lets it go, so that it can keep the empty FlowIn for the entity's next
// transaction.
template <class Sa>
void closeFlowIn(Sa& sa, Vok::NboAttrLog::Demuxer& d, Vok::Ptr<Vok::NboAttrLog::FlowIn>& f) {
  using namespace Vok::NboAttrLog;
  if (d.flowInOf(sa.entityId()) != f.ptr()) return;
  // Mostly neither is held: the frees are asked only for what there is.
  if (f->iter()) vokFlowInIteratorDel<Iter>(f.ptr(), f->aid());
  if (f->idx()) vokFlowInIdxDeq<unsigned int>(f);
  FlowIn const* const open = f.ptr();
  f = nullptr;
  d.flowInClose(open);
}

// A read-only proxy's markers are refused as its write-updates are: they would delete what
// its write-updates may not.
template <class Sa>
void checkWritable(Sa& sa, Vok::AttributeId id) {
  if (sa.vok_bitSet().bit(adapterFlag::readOnlyProxy) && !sa.readOnlyRemoteOk(id) &&
      !sa.convertedToWritable(false)) {
    refuseReadOnlyProxy(sa);
  }
}

template <class Rows, class Sa>
void readTransaction(Sa& sa, Vok::AttributeId id, Marker type, unsigned argument) {
  using namespace Vok::NboAttrLog;
  Vok::Ptr<Sa> const hold(&sa);
  auto base = [&] { sa.Vok::Entity::VokNboAttrLogSa::handleAttrTransaction(id, type, argument); };
  if constexpr (!Rows::hasTransactions) {
    return base();
  } else {
    Demuxer* const d = sa.joinedDemuxer();
    FlowIn* open = d ? const_cast<FlowIn*>(d->flowInOf(sa.entityId())) : nullptr;
    // The end or abort of the id the FlowIn was opened for closes it, whatever the kind: a
    // FlowIn left open would keep the adapter's own writers of that attribute silent.
    bool const closes = open && open->aid() == id && type != Marker::transactionBegin;
    if (open) {
      if (type == Marker::transactionEnd && open->aid() == id) open->handlingTransactionIs(true);
    } else if (d && !sa.vok_bitSet().bit(adapterFlag::modeChange) &&
               type == Marker::transactionBegin) {
      open = d->flowInOpen(sa.entityId());
      open->aidIs(id);
    }
    // Held while the rows run, which may close it: the end closes only the one it saw.
    Vok::Ptr<FlowIn> f(open);
    // The entity, held to the end as well.
    auto const e = sa.notifier();
    bool handOn = true;
    Rows::dispatch(id, [&](auto row, bool add) {
      using Row = decltype(row);
      if (!add) return;
      if constexpr (Row::kind == Kind::value) {
        if constexpr (std::is_same_v<typename Row::Type, Vok::String8>) {
          if (!f || f->aid() != id) handOn = false;
        }
      } else {
        if (!e) return;
        if constexpr (Row::kind == Kind::single) {
          // Never deleted by a transaction, so never left muted by one either.
          if (auto child = Row::get(*e)) {
            if (auto csa = childAdapterOn(*child, sa.nboAttrLogOut())) {
              csa->flags().bitIs(adapterFlag::stale, type == Marker::transactionBegin);
            }
          }
        } else if constexpr (Row::kind == Kind::children) {
          markOrSweepChildren<Row>(sa, *e, type);
        } else if constexpr (Row::kind == Kind::queue) {
          if (type == Marker::transactionAbort && f) {
            vokFlowInIteratorDel<Iter>(f.ptr(), id);
            vokFlowInIdxDeq<unsigned int>(f);
          }
          markOrSweep<Row>(sa, *e, type);
        } else {
          markOrSweep<Row>(sa, *e, type);
        }
      }
    });
    if (closes) closeFlowIn(sa, *d, f);
    if (handOn) base();
  }
}

// A marker from the peer.
template <class Rows, class Sa>
void readMarker(Sa& sa, Vok::AttributeId id, Marker type, unsigned argument) {
  checkWritable(sa, id);
  readTransaction<Rows>(sa, id, type, argument);
}

// Mode 2 opens a transaction on each collection, any other mode closes them, while the
// adapter applies a record and its demultiplexer's state word is at most 1.
template <class Rows, class Sa>
void resynchronise(Sa& sa) {
  if constexpr (Rows::hasCollections) {
    Vok::NboAttrLog::Demuxer* const d = sa.streamDemuxer();
    if (!d || d->stateWord() > 1 || !sa.vok_bitSet().bit(adapterFlag::applying)) return;
    Marker const type = static_cast<std::uint32_t>(sa.syncMode()) == 2 ? Marker::transactionBegin
                                                                       : Marker::transactionEnd;
    Rows::forEachCollection(
        [&](auto row) { readTransaction<Rows>(sa, decltype(row)::id, type, 0); });
  }
}

template <class Rows, class Sa>
void syncModeChange(Sa& sa, Vok::StreamAdapter::SyncMode mode) {
  sa.Vok::StreamAdapter::syncModeIs(mode);
  resynchronise<Rows>(sa);
}

}  // namespace Dovrin::attrlog::input
