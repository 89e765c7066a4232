// The writers of child entities, written once for every child collection and single child: the
// parent adapter's mount of a child's own adapter on the parent's log (which announces the
// child), the reactor of a child's name, the single-entry writer that mounts a present child
// or writes an absent one's delete record at once or marks it owed, the whole-collection
// writer (the keyed collections' pass over the children), and the single child's reactor.
// While the parent applies a write-update the child is mounted through its own hook, under the
// entity id that the peer's record carries, and nothing is written.
//
// Where the framework leaves it open, the writers here:
// - give up a mount after maxMountAttempts refusals with Vok::AttrLogRecordException in a row,
//   letting the last one pass to the caller, so that a log that keeps refusing cannot hang it;
//   the child stays owed and is mounted again once the log takes records;
// - outside synchronous mode mark a child owed in a FlowOut asked for when the adapter has none;
// - on the applying path, mount nothing when the log has no reverse input to read the id from;
// - refuse a null child in the mount operation with Vok::RangeException "null ValidPtr";
// - take a deleted child's adapters off the log (its own children's too) once its delete
//   record has gone, a new child of its name has been announced after an owed deletion, or
//   another single child has been announced in its place, as the peer does on its end: exactly
//   that child's, which its collection names while the deletion is announced and the FlowOut
//   keeps while the record is owed, never a same-named child's of another parent.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include <vok/Exception.h>
#include <vok/NboAttrLogDemuxer.h>
#include <vok/StreamAdapter.h>

#include "attrlog/ExactCast.h"
#include "attrlog/KeyedWriter.h"
#include "attrlog/OffTheLog.h"
#include "attrlog/Records.h"
#include "attrlog/Writers.h"
#include "entity/Attributes.h"

namespace Dovrin::attrlog {

using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;

namespace childFlag {
// The parent's bits that never pass to a child's adapter, beyond the notification mask's.
inline constexpr std::uint32_t kept = 0xffffc3cf;
// A reused adapter whose word holds it is mounted without an announcement.
inline constexpr std::uint32_t quiet = 0x2000000;
// The deletion mark of a resynchronisation.
inline constexpr std::uint32_t deletionMark = 0x20;
}  // namespace childFlag

inline constexpr unsigned maxMountAttempts = 16;

template <class X, class Self>
class StateAdapter;
template <class X>
Vok::Entity::VokNboAttrLogSa* adapterOnLog(X& e, Vok::NboAttrLog::Out const* out);
template <class X>
Vok::Ptr<Vok::Entity::VokNboAttrLogSa> mountOn(X& e, Bits bits, unsigned flags,
                                               Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                               Vok::PtrInterface* entry);

// Whether C's adapter class is one of ours, whose lookup and mount can be called directly.
template <class C>
inline constexpr bool ownAdapterClass =
    std::is_base_of_v<StateAdapter<C, typename C::VokNboAttrLogSa>, typename C::VokNboAttrLogSa>;

// The child's adapter on the log, when it is of the child type's own class; uncounted: what
// holds it is the child's reactor list or the log's demultiplexer.
template <class C>
Vok::Entity::VokNboAttrLogSa* childAdapterOn(C& child, Vok::Ptr<Vok::NboAttrLog::Out> const& out) {
  if constexpr (requires { typename C::VokNboAttrLogSa; }) {
    using Sa = typename C::VokNboAttrLogSa;
    if constexpr (ownAdapterClass<C>) {
      // The child's own lookup (vokNboAttrLogSa), without its counted hand-over.
      return exactCast<Sa>(adapterOnLog(child, out.ptr()));
    } else {
      return exactCast<Sa>(
          child.vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(out.ptr())).ptr());
    }
  } else {
    return child.vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(out.ptr())).ptr();
  }
}

// The parent's flag word as a child's adapter takes it.
inline Bits childBits(Adapter const& sa) {
  return Bits(sa.vok_bitSet().value() & Bits::notificationBitMask().value() & childFlag::kept);
}

// The child's adapter on the parent's log: the one it has there, its notification bits
// replaced, or a new one; announced unless a reused one's word is quiet.
template <class Sa, class Row, class C>
Vok::Ptr<typename C::VokNboAttrLogSa> mountChild(Sa& sa, Bits bits, Vok::Ptr<C> const& child,
                                                 unsigned flags, Vok::PtrInterface* entry) {
  using ChildSa = typename C::VokNboAttrLogSa;
  if (!child) Vok::throwRangeException("null ValidPtr");
  Out const& log = sa.nboAttrLogOut();
  if (!log) Vok::throwRangeException("no output log to mount the child on");
  Vok::Ptr<ChildSa> csa(static_cast<ChildSa*>(childAdapterOn(*child, log)));
  if (csa) {
    csa->flags().notificationFlagsIs(bits);
    if (csa->vok_bitSet().bit(childFlag::quiet)) return csa;
  } else {
    csa = Vok::adoptCreated(new ChildSa(bits, child, flags, log, entry));
    csa->hasNotificationActiveIs(true);
    csa->vokOnInit();
  }
  childAnnounceRecord(log, sa.entityId(), Row::id, child->name(), csa->entityId());
  return csa;
}

// The child's adapter on the parent's log remounted onto no log; null when it has none there.
template <class Sa, class C>
Vok::Ptr<typename C::VokNboAttrLogSa> unmountChild(Sa& sa, Vok::Ptr<C> const& child) {
  using ChildSa = typename C::VokNboAttrLogSa;
  if (!child) return nullptr;
  Vok::Ptr<ChildSa> const csa = Vok::ptr_cast<ChildSa>(
      child->vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(sa.nboAttrLogOut().ptr())));
  if (csa) csa->doRemountSelf(Vok::Ptr<Vok::NboAttrLog::Out>());
  return csa;
}

// The child that a row holds under a name (the single child under none); the read counts.
template <class R, class X>
auto childOfRow(X const& e, Vok::Name const& name = Vok::Name()) {
  if constexpr (R::kind == LogKind::single) {
    return collectionOf<R>(e).get(e);
  } else {
    return collectionOf<R>(e).get(e, name);
  }
}

// The framework's remount of the parent first, then each child's adapter onto no log, in id
// order and each collection's order, each child read through its accessor.
template <class Sa>
void remountWithChildren(Sa& sa) {
  auto e = sa.notifier();
  if (!e) return;
  Sa::Rows::forEach([&](auto row) {
    using R = decltype(row);
    if constexpr (R::kind == LogKind::children) {
      auto const& c = collectionOf<R>(*e);
      using C = std::remove_cvref_t<decltype(c)>;
      for (typename C::IteratorConst it = c.iteratorConst(); !it.atEnd(); it.advance()) {
        unmountChild(sa, childOfRow<R>(*e, it->name()));
      }
    } else if constexpr (R::kind == LogKind::single) {
      unmountChild(sa, childOfRow<R>(*e));
    }
  });
}

// How the writers of one child attribute mark it owed: a name in the collection's dirty-key
// map, or the single child's dirty bit.
template <class Sa, class Row>
struct OwedName {
  Vok::Name const& name;
  template <class F>
  void is(F& fo, bool on) const {
    if (on) {
      fo.dirtyKeyState(IdTag<Row::id>()).is(name, true);
    } else {
      fo.dirtyKeyState(IdTag<Row::id>()).del(name);
    }
  }
  template <class F>
  bool in(F& fo) const {
    return fo.dirtyKeyState(IdTag<Row::id>()).has(name);
  }
  // What the children that left under the name are kept by.
  Vok::Name const& leavingName() const { return name; }
};
template <class Sa, class Row>
struct OwedBit {
  template <class F>
  void is(F& fo, bool on) const {
    fo.vokDirtyBitSet0().bitIs(Sa::Rows::bitOf(Row::id), on);
  }
  template <class F>
  bool in(F& fo) const {
    return fo.vokDirtyBitSet0().bit(Sa::Rows::bitOf(Row::id));
  }
  Vok::Name const& leavingName() const {
    static Vok::Name const none;
    return none;
  }
};

template <class Sa, class Row, class Owed>
auto oweChild(Sa& sa, Owed const& owed, bool fresh) {
  return oweIn<Sa, Row>(
      sa, [&](auto& fo) { owed.is(fo, true); }, fresh);
}

// Mounts a present child through the row's mount operation; whether it went. A child that
// cannot have an entity id now stays owed and blocks the flow-out at the attribute; one whose
// last mount the log refused stays owed too.
template <class Sa, class Row, class C, class Owed>
bool mountOwed(Sa& sa, Vok::Ptr<C> const& child, Owed const& owed) {
  Vok::Ptr<Vok::NboAttrLog::Demuxer> const hold(sa.streamDemuxer());
  Vok::Ptr<typename C::VokNboAttrLogSa> csa;
  for (unsigned attempt = 1;; ++attempt) {
    try {
      Vok::Expect expected(Vok::EntityIdUnavailableException::entityIdUnavailableExceptionId);
      csa = mountChild<Sa, Row>(sa, childBits(sa), child, 1, sa.msgChannelEntry());
      break;
    } catch (Vok::AttrLogRecordException const&) {
      if (attempt == maxMountAttempts) {
        oweChild<Sa, Row>(sa, owed, flagSet(sa, adapterFlag::synchronous));
        throw;
      }
    } catch (Vok::EntityIdUnavailableException const&) {
      auto fo = sa.flowOut();
      if (fo) {
        owed.is(*fo, true);
      } else {
        fo = oweChild<Sa, Row>(sa, owed, true);
        if (!fo) return false;
      }
      fo->vokDataBitsIs(
          static_cast<std::uint8_t>(fo->vokDataBits() | Vok::NboAttrLog::FlowOut::blockedBit));
      return false;
    }
  }
  sa.doFixChildFlags(Vok::Ptr<Vok::StreamAdapter>(csa.ptr()));
  if (static_cast<std::uint32_t>(sa.syncMode()) == 2 || flagSet(sa, adapterFlag::handlingFlowOut)) {
    csa->doThis();
  }
  return true;
}

// The applying path: the peer made the child, so its adapter is mounted through the child's own
// hook and takes the entity id that follows in the reverse input; the parent's id goes over
// those bytes when its bit 0 is clear.
template <class Sa, class C>
void mountApplied(Sa& sa, C& child, Out const& out) {
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> const csa =
      [&]() -> Vok::Ptr<Vok::Entity::VokNboAttrLogSa> {
    // The child's own mount (vokNboAttrLogSaIs), without its virtual call and counted hand-over.
    if constexpr (ownAdapterClass<C>) {
      return mountOn(child, childBits(sa), 1, out, sa.msgChannelEntry());
    } else {
      return child.vokNboAttrLogSaIs(childBits(sa), 1, out, sa.msgChannelEntry());
    }
  }();
  // The input whose record is being read: its reader holds it.
  Vok::NboAttrLog::In* const in = out->pairedInput();
  if (!in) return;
  Vok::Ptr<Vok::NboAttrLog::Demuxer> const demux(in->demuxer());
  std::uint32_t const at = in->readPosition();
  Vok::EntityId const id = in->nextEntityId();
  csa->doEntityIdIs(id, demux, true);
  Vok::EntityId const parent = sa.entityId();
  if ((parent.low & 1) == 0) {
    std::uint8_t bytes[8];
    std::uint32_t const words[2] = {parent.low, parent.high};
    for (int w = 0; w < 2; ++w) {
      for (int b = 0; b < 4; ++b)
        bytes[4 * w + b] = static_cast<std::uint8_t>(words[w] >> (24 - 8 * b));
    }
    in->bytesAtIs(at, bytes, 8);
  }
  csa->flags().bitIs(childFlag::deletionMark, false);
}

enum class ChildBranch { none, applying, output };

// The gate of a child writer; from a branch on, the caller clears the applying flag on its way
// out.
inline ChildBranch childGate(Adapter& sa, Vok::AttributeId id) {
  if (flagSet(sa, adapterFlag::modeChange)) return ChildBranch::none;
  if (flagSet(sa, adapterFlag::applying)) return ChildBranch::applying;
  if (sa.handlingFlowInFor(id)) return ChildBranch::none;
  if (flagSet(sa, adapterFlag::applying)) return ChildBranch::applying;
  if (flagSet(sa, adapterFlag::held) || !flagSet(sa, adapterFlag::live)) {
    sa.flags().bitIs(adapterFlag::applying, false);
    return ChildBranch::none;
  }
  return ChildBranch::output;
}

// What both child writers do past the gate; whether nothing of the child is owed. immediate(fo,
// room) asks the framework whether to write now; write() writes and answers whether it went.
template <class Sa, class Row, class Owed, class Child, class Immediate, class Write>
bool childWrite(Sa& sa, Owed const& owed, Child&& childNow, Immediate&& immediate, Write&& write) {
  constexpr Vok::AttributeId id = Row::id;
  // Inside a walk whose gate still opens: the output branch.
  auto const* const walk = sa.walkGate();
  ChildBranch const branch = walk && walk->opens(sa) ? ChildBranch::output : childGate(sa, id);
  if (branch == ChildBranch::none) return false;
  ApplyingFlagClear clear(sa);
  Out const& out = sa.nboAttrLogOut();
  if (!out) return true;
  if (branch == ChildBranch::output && flagSet(sa, adapterFlag::readOnly) &&
      !sa.convertedToWritable(false)) {
    sa.doThrowReadOnly(descriptorOf<typename Sa::Observed>(Sa::fullName, id));
  }
  bool const room = out->hasSufficientBuffer();
  if (branch == ChildBranch::applying) {
    if (auto const child = childNow()) mountApplied(sa, *child, out);
    return true;
  }
  // Gone: owed no more, unless the write itself left it owed.
  auto const written = [&] {
    if (auto* fo = sa.heldFlowOut()) owed.is(*fo, false);
    return write(childNow());
  };
  if (flagSet(sa, adapterFlag::synchronous)) {
    if (flagSet(sa, adapterFlag::handlingFlowOut) ||
        (room && !flagSet(sa, adapterFlag::holdBack))) {
      return written();
    }
    oweChild<Sa, Row>(sa, owed, true);
    return false;
  }
  if (immediate(room)) return written();
  oweChild<Sa, Row>(sa, owed, false);
  return false;
}

// A child that left its parent here (deleted, or replaced as the single child) takes exactly its
// own adapter on sa's log off the log, and its children's, once the record that tells the peer
// has gone: its delete record, or the announcement of a child in its place. The writer knows
// it from its collection while the deletion is announced; while that record is owed, the
// FlowOut that owes it keeps the adapter.
// leaving, the child leaving now if any, is done with (null) afterwards.
template <class Sa, class Row, class C>
void leftOffTheLog(Sa& sa, Vok::Name const& name, C*& leaving) {
  C* const now = std::exchange(leaving, nullptr);
  Out const& out = sa.nboAttrLogOut();
  if (!out) return;
  // Nothing leaving now and nothing kept: the usual case, with nothing to take off.
  if (auto const* held = sa.heldFlowOut(); !now && (!held || held->leavingNone())) return;
  Vok::Ptr<Vok::NboAttrLog::Out const> const log(out.ptr());
  if (now && now->vokNboAttrLogSa(log)) offTheLog(*now, out);
  auto const fo = sa.flowOut();
  if (!fo) return;
  for (auto const& kept : fo->leavingDel(Row::id, name)) {
    auto* const csa = dynamic_cast<typename C::VokNboAttrLogSa*>(kept.ptr());
    Vok::Ptr<C> const c = csa ? csa->notifier() : nullptr;
    // Still the child's adapter there: nothing since has taken its place.
    if (c && c->vokNboAttrLogSa(log).ptr() == csa) offTheLog(*c, out);
  }
}

// A leaving child whose record did not go now: its adapter stays with the FlowOut that owes the
// record. Where nothing owes it (a writer held back), it stays on the log, as before.
template <class Sa, class Row, class C, class Owed>
void keepLeaving(Sa& sa, Owed const& owed, C& leaving) {
  auto const fo = sa.flowOut();
  Out const out = sa.nboAttrLogOut();
  if (!fo || !out || !owed.in(*fo)) return;
  auto csa = leaving.vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(out.ptr()));
  if (csa) fo->leavingIs(Row::id, owed.leavingName(), std::move(csa));
}

// Runs a child writer, which lets the leaving child go once its record has gone; one whose
// record did not go, refused or not, is kept.
template <class Sa, class Row, class C, class Owed, class Write>
bool leavingWrite(Sa& sa, Owed const& owed, C*& leaving, Write&& write) {
  try {
    bool const r = write();
    if (leaving) keepLeaving<Sa, Row>(sa, owed, *leaving);
    return r;
  } catch (...) {
    if (leaving) keepLeaving<Sa, Row>(sa, owed, *leaving);
    throw;
  }
}

// vokHandleXSerializeSing(name, child); whether it went. leaving is the child of the name that
// is leaving the collection now, when a deletion's notification runs.
template <class Sa, class Row, class C>
bool childSingle(Sa& sa, Vok::Name const& name, Vok::Ptr<C> const& child, C* leaving = nullptr) {
  constexpr Vok::AttributeId id = Row::id;
  OwedName<Sa, Row> const owed{name};
  // A name owed may be a deletion whose child a new one of the name replaces.
  bool const wasOwed = [&] {
    auto const* fo = sa.heldFlowOut();
    return fo && owed.in(*fo);
  }();
  return leavingWrite<Sa, Row>(sa, owed, leaving, [&] {
    return childWrite<Sa, Row>(
        sa, owed, [&]() -> Vok::Ptr<C> const& { return child; },
        [&](bool room) { return sa.prepareImmediateTransmission(id, false) && room; },
        [&](Vok::Ptr<C> const& c) {
          if (c) {
            bool const went = mountOwed<Sa, Row>(sa, c, owed);
            if (went && (wasOwed || leaving)) leftOffTheLog<Sa, Row>(sa, name, leaving);
            return went;
          }
          writeOrOwe([&] { childDeleteRecord(sa.nboAttrLogOut(), sa.entityId(), id, name); },
                     [&] { oweChild<Sa, Row>(sa, owed, flagSet(sa, adapterFlag::synchronous)); });
          leftOffTheLog<Sa, Row>(sa, name, leaving);
          return true;
        });
  });
}

// onX(name): the child of that name as the entity holds it now.
template <class Sa, class Row>
void childReactor(Sa& sa, Vok::Name const& name) {
  auto const* e = sa.notifierPtr();
  if (!e) return;
  auto* leaving = collectionOf<Row>(*e).leaving();
  if (leaving && leaving->name() != name) leaving = nullptr;
  auto const child = childOfRow<Row>(*e, name);
  if (!applyingNow(sa)) {
    childSingle<Sa, Row>(sa, name, child, leaving);
    return;
  }
  // The replica made the child: the applying branch of childWrite, without the writer's tests.
  leavingWrite<Sa, Row>(sa, OwedName<Sa, Row>{name}, leaving, [&] {
    ApplyingFlagClear const clear(sa);
    Out const& out = sa.nboAttrLogOut();
    if (out && child) mountApplied(sa, *child, out);
    return true;
  });
}

// vokHandleXSerializeColl().
template <class Sa, class Row>
bool childCollection(Sa& sa) {
  return collectionPass<Sa, Row>(
      sa,
      [&](Out const&, auto const& child, Vok::Name const&) {
        using C = std::remove_cvref_t<decltype(child)>;
        return childSingle<Sa, Row>(sa, child.name(), Vok::Ptr<C>(const_cast<C*>(&child)));
      },
      [&](auto const& e, Vok::Name const& name) {
        return childSingle<Sa, Row>(sa, name, childOfRow<Row>(e, name));
      });
}

// onX() of a single child: the child is read when it is written or mounted.
template <class Sa, class Row>
void singleChildReactor(Sa& sa) {
  constexpr Vok::AttributeId id = Row::id;
  auto const childNow = [&] {
    auto e = sa.notifier();
    using P = decltype(childOfRow<Row>(*e));
    return e ? childOfRow<Row>(*e) : P();
  };
  // The child deleted or replaced now, when its notification runs.
  auto* leaving = [&] {
    auto e = sa.notifier();
    return e ? collectionOf<Row>(*e).leaving() : nullptr;
  }();
  OwedBit<Sa, Row> const owed;
  leavingWrite<Sa, Row>(sa, owed, leaving, [&] {
    return childWrite<Sa, Row>(
        sa, owed, childNow, [&](bool room) { return sa.prepareImmediateTransmission(id, !room); },
        [&](auto const& c) {
          // A child replaced or deleted: the one before it leaves the log.
          if (c) {
            bool const went = mountOwed<Sa, Row>(sa, c, owed);
            if (went) leftOffTheLog<Sa, Row>(sa, owed.leavingName(), leaving);
            return went;
          }
          writeOrOwe([&] { singleChildDeleteRecord(sa.nboAttrLogOut(), sa.entityId(), id); },
                     [&] { oweChild<Sa, Row>(sa, owed, flagSet(sa, adapterFlag::synchronous)); });
          leftOffTheLog<Sa, Row>(sa, owed.leavingName(), leaving);
          return true;
        });
  });
}

// The framework's mount of a child that it names by the owner's attribute (the descriptors'
// childAttrLogIs): the owner's adapter on the log mounts the child of the row so named, with
// the adapter's notification flags less 0x400. False when no child row of X has the name.
// The child must be an entity whose parent is an X mounted on the log, of the row's child
// type; anything else is refused with Vok::RangeException.
template <class X>
bool mountNamedChild(Vok::Ptr<Vok::VokAttr const> const& attr,
                     Vok::Ptr<Vok::PtrInterface> const& child,
                     Vok::Ptr<Vok::NboAttrLog::Out> const& out) {
  using Sa = typename X::VokNboAttrLogSa;
  std::string_view const name =
      attr ? std::string_view(attr->name().charPtr(), attr->name().length()) : std::string_view();
  bool matched = false;
  Sa::Rows::forEach([&](auto row) {
    using R = decltype(row);
    if constexpr (R::kind == LogKind::children || R::kind == LogKind::single) {
      if (matched || name != rowOf<X>(R::id).name) return;
      matched = true;
      auto* c = dynamic_cast<Vok::Entity*>(child.ptr());
      if (!c) Vok::throwRangeException("childAttrLogIs: no child entity");
      Vok::Ptr<X> const parent(dynamic_cast<X*>(c->parent().ptr()));
      if (!parent) Vok::throwRangeException("childAttrLogIs: the child's parent is no owner");
      Vok::Ptr<Sa> const sa = Vok::ptr_cast<Sa>(
          parent->vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(out.ptr())));
      if (!sa) Vok::throwRangeException("childAttrLogIs: the owner is not on the log");
      using Child = std::remove_pointer_t<decltype(childOfRow<R>(*parent).ptr())>;
      Bits const bits(sa->vok_bitSet().value() & Bits::notificationBitMask().value() & ~0x400u);
      mountChild<Sa, R>(*sa, bits, Vok::ptr_cast<Child>(child), 1, sa->msgChannelEntry());
    }
  });
  return matched;
}

}  // namespace Dovrin::attrlog
