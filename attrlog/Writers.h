// The road of a change to the log, written once for every writer: the gate on the adapter's
// flag word, and the scalar writer that writes a value's record at once or marks it owed.
//
// The gate, in this order:
//   1. 0x2000 set (the adapter's mode is being changed): held; nothing changes.
//   2. 0x10 clear and the attribute being taken in from the log: held; nothing changes.
//   3. 0x20 or 0x100 set, 0x4000000 clear, or 0x10 set: closed.
//   4. No output log: closed.
//   5. 0x4 set (read-only) and no conversion to a writable write: the framework's refusal,
//      naming the attribute's descriptor; should it return, the write goes on.
// From step 3 on, every way out clears 0x10 (the applying flag), an exception's too, so a set
// 0x10 costs exactly one writer call.
//
// Where the road would lose a change, or leaves it open, the writers here:
// - outside synchronous mode take the FlowOut again after prepareImmediateTransmission, and
//   ask the demultiplexer for one when there still is none, rather than mark nothing;
// - clear a mark only once the record is written, in synchronous mode too, and leave the
//   change owed when the log refuses its record (the refusal still reaches the caller);
// - write a value at once when no FlowOut can be had to owe it (no demultiplexer);
// - leave the holder of a FlowOut's resume state current when they mark something owed;
// - write nothing for an adapter that has no entity (no value to read).
#pragma once

#include <cstdint>

#include <vok/Exception.h>
#include <vok/NboAttrLogDemuxer.h>
#include <vok/StreamAdapter.h>

#include "attrlog/AdapterFlags.h"
#include "attrlog/AttrLogRows.h"
#include "attrlog/FlowOut.h"
#include "attrlog/Records.h"
#include "entity/Notification.h"
#include "registry/Startup.h"

namespace Dovrin::attrlog {

// The start id of a FlowOut that owes nothing yet.
inline constexpr Vok::AttributeId owesNothing = 0x7fffffff;

using Adapter = Vok::Entity::VokNboAttrLogSa;

inline bool flagSet(Adapter const& sa, std::uint32_t mask) {
  return (sa.vok_bitSet().value() & mask) != 0;
}

// Steps 1 and 2 of the gate.
inline bool heldBack(Adapter const& sa, Vok::AttributeId id) {
  if (flagSet(sa, adapterFlag::modeChange)) return true;
  return !flagSet(sa, adapterFlag::applying) && sa.handlingFlowInFor(id);
}

// Clears the applying flag when it goes, however.
class ApplyingFlagClear {
 public:
  explicit ApplyingFlagClear(Adapter& sa) : sa_(sa) {}
  ~ApplyingFlagClear() { sa_.flags().bitIs(adapterFlag::applying, false); }
  ApplyingFlagClear(ApplyingFlagClear const&) = delete;
  ApplyingFlagClear& operator=(ApplyingFlagClear const&) = delete;

 private:
  Adapter& sa_;
};

// The attribute's descriptor in its module's cache (null when the cache has none).
template <class X>
Vok::Ptr<Vok::VokAttr const> descriptorOf(char const* entityFullName, Vok::AttributeId id) {
  std::size_t count = 0;
  Vok::VokAttr const* const* slots = dovrinAttributeSlots(entityFullName, &count);
  for (std::size_t i = 0; i < X::attributeTable.size(); ++i) {
    // The cache holds the two framework attributes first, then the type's in list order.
    if (X::attributeTable[i].id == id && 2 + i < count) {
      return Vok::Ptr<Vok::VokAttr const>(slots[2 + i]);
    }
  }
  return nullptr;
}

// The log of a closed gate.
inline Out const closedLog;

// Steps 3 to 5 of the gate: the adapter's log, or closedLog (null) when the gate is closed.
template <class X>
Out const& openLog(Adapter& sa, char const* entityFullName, Vok::AttributeId id) {
  if (flagSet(sa, adapterFlag::held | adapterFlag::applying) || !flagSet(sa, adapterFlag::live)) {
    return closedLog;
  }
  Out const& out = sa.nboAttrLogOut();
  if (!out) return closedLog;
  if (flagSet(sa, adapterFlag::readOnly) && !sa.convertedToWritable(false)) {
    sa.doThrowReadOnly(descriptorOf<X>(entityFullName, id));
  }
  return out;
}

// What the gate answered when a full-state walk of the adapter began (attrlog/FlowOutDriver.h),
// kept for the walk's writers, with the entity: between two of the walk's records nothing
// changes the log, the entity or the adapter's input, and what changes the flag word the
// word's compare sees. Kept only for a gate open with no test left: not read-only, no FlowIn.
template <class X>
struct WalkGate {
  std::uint32_t flags;
  Out const* out;
  X const* entity;

  template <class Sa>
  bool opens(Sa const& sa) const {
    return sa.vok_bitSet().value() == flags;
  }
};

// A flag word that neither holds back nor closes the gate at any step but for an attribute
// being taken in: live, with no mode change, applying, hold or read-only.
inline constexpr bool opensAtEveryStep(std::uint32_t f) {
  using namespace adapterFlag;
  return (f & (modeChange | applying | held | readOnly | live)) == live;
}

// The walk's gate when it would open now for every attribute, else false (the writers ask
// the gate themselves).
template <class Sa>
bool walkGateOf(Sa& sa, WalkGate<typename Sa::Observed>& g) {
  std::uint32_t const f = sa.vok_bitSet().value();
  if (!opensAtEveryStep(f)) return false;
  Out const& out = sa.nboAttrLogOut();
  if (!out) return false;
  if (Vok::NboAttrLog::Demuxer const* d = sa.streamDemuxer(); d && d->flowInOf(sa.entityId())) {
    return false;
  }
  g = {f, &out, sa.notifierPtr()};
  return true;
}

// The whole-collection writers' gate, with the applying flag left as it is: null when held
// back, else the log (null when closed). Inside a walk whose gate still opens, the walk's
// answer.
template <class Sa>
Out const* passGate(Sa& sa, Vok::AttributeId id) {
  if (auto const* g = sa.walkGate(); g && g->opens(sa)) return g->out;
  if (heldBack(sa, id)) return nullptr;
  return &openLog<typename Sa::Observed>(sa, Sa::fullName, id);
}

// The replica applying a record of the adapter's own: a set applying flag skips step 2 and
// closes the gate at step 3, so only a mode change (step 1) comes first.
inline bool applyingNow(Adapter const& sa) {
  using namespace adapterFlag;
  return (sa.vok_bitSet().value() & (applying | modeChange)) == applying;
}
// Asked before any lookup: whether the gate closed so, clearing the flag.
inline bool closedWhileApplying(Adapter& sa) {
  if (!applyingNow(sa)) return false;
  sa.flags().bitIs(adapterFlag::applying, false);
  return true;
}

// The writers' common opening as one scope: the gate's held-back test (steps 1 and 2), then,
// for a writer that goes on, the applying flag cleared on every way out and the log opened
// (steps 3 to 5). Inside a walk whose gate still opens, the walk's answer.
template <class Sa>
class WriterOpening {
 public:
  using X = typename Sa::Observed;

  // Inline, as every writer of a full-state walk opens here; the gate itself is out of line.
  [[gnu::always_inline]] WriterOpening(Sa& sa, Vok::AttributeId id) : sa_(sa) {
    if (WalkGate<X> const* g = sa.walkGate(); g && g->opens(sa)) {
      // The word has the applying flag clear: nothing to clear on the way out.
      walk_ = g;
      out_ = g->out;
      return;
    }
    // The usual word, while nothing at all is being taken in: the log, inline.
    Vok::NboAttrLog::Demuxer const* const d = sa.joinedDemuxer();
    if (opensAtEveryStep(sa.vok_bitSet().value()) && (!d || !d->hasFlowIns())) {
      clears_ = true;
      out_ = &sa.nboAttrLogOut();
      return;
    }
    openGate(id);
  }
  [[gnu::always_inline]] ~WriterOpening() {
    if (clears_) clearApplying();
  }
  WriterOpening(WriterOpening const&) = delete;
  WriterOpening& operator=(WriterOpening const&) = delete;

  bool held() const { return held_; }
  // The log, or null when the gate is closed.
  Out const& out() const { return *out_; }
  // The entity, as notifierPtr() answers.
  X const* entity() const { return walk_ ? walk_->entity : sa_.notifierPtr(); }

 private:
  [[gnu::noinline]] void openGate(Vok::AttributeId id) {
    held_ = heldBack(sa_, id);
    if (held_) return;
    clears_ = true;
    // A refusal comes past openLog's applying test: the flag is clear then.
    out_ = &openLog<X>(sa_, Sa::fullName, id);
  }
  void clearApplying() { sa_.flags().bitIs(adapterFlag::applying, false); }

  Sa& sa_;
  WalkGate<X> const* walk_ = nullptr;
  bool held_ = false;
  bool clears_ = false;
  Out const* out_ = &closedLog;
};

// The FlowOut that the framework makes for an adapter that owes something it did not owe.
inline void createFlowOut(Adapter& sa) {
  static Vok::ConnectDesc const none{Vok::EntityUriPath(Vok::String8("")),
                                     Vok::EntityUriPath(Vok::String8(""))};
  if (Vok::NboAttrLog::Demuxer* d = sa.streamDemuxer()) {
    d->createFlowOut(Vok::Ptr<Vok::StreamAdapter>(&sa), none, false, owesNothing);
  }
}

// Marks the attribute owed in a FlowOut asked for now, as the synchronous road does; the
// holder of resume state stays current.
template <class Sa, class Row>
void oweInNewFlowOut(Sa& sa) {
  createFlowOut(sa);
  if (auto fo = sa.flowOut()) {
    currentUnlessHeld(*fo, Row::id);
    fo->vokDirtyBitSet0().bitIs(Sa::Rows::bitOf(Row::id), true);
  }
}

// Runs write; a record that the log refuses leaves the change owed through owe, and the
// refusal goes on to the caller.
template <class Write, class Owe>
void writeOrOwe(Write&& write, Owe&& owe) {
  try {
    write();
  } catch (Vok::AttrLogRecordException const&) {
    owe();
    throw;
  }
}

// The value of a row, read from the entity: through its getter, or for the queue's metadata
// from the queue's index words (the next word raised past the last entry's index).
template <class Sa, class Row, class X>
typename Row::Type valueOf(X const& e) {
  if constexpr (requires { Row::get; }) {
    return (e.*Row::get)();
  } else {
    EntityAccess::readCountInc(e);
    auto const& q = (e.*QueueRowOf<typename Sa::Rows>::type::field).queue();
    unsigned int next = q.next();
    if (auto const* last = q.tail(); last && last->vokIndex() >= next) next = last->vokIndex() + 1;
    return typename Row::Type(q.first(), next);
  }
}

template <class Sa, class Row>
void writeScalar(Sa& sa, Out const& out, typename Sa::Observed const* e) {
  if (!e) return;
  scalarRecord<typename Row::Type>(out, sa.entityId(), Row::id,
                                   [&] { return valueOf<Sa, Row>(*e); });
}

// The reactor of a scalar: at once when the log takes it, else owed.
template <class Sa, class Row>
void scalarReactor(Sa& sa) {
  if (closedWhileApplying(sa)) return;
  WriterOpening opening(sa, Row::id);
  if (opening.held()) return;
  Out const& out = opening.out();
  if (!out) return;
  constexpr std::uint32_t bit = Sa::Rows::bitOf(Row::id);
  bool const room = out->hasSufficientBuffer();
  // Written: owed no more; refused: owed still.
  auto const write = [&] {
    writeOrOwe([&] { writeScalar<Sa, Row>(sa, out, opening.entity()); },
               [&] { oweInNewFlowOut<Sa, Row>(sa); });
    if (auto* fo = sa.heldFlowOut()) fo->vokDirtyBitSet0().bitIs(bit, false);
  };
  if (flagSet(sa, adapterFlag::synchronous)) {
    if (flagSet(sa, adapterFlag::handlingFlowOut) ||
        (room && !flagSet(sa, adapterFlag::holdBack))) {
      write();
    } else {
      oweInNewFlowOut<Sa, Row>(sa);
    }
    return;
  }
  auto* fo = sa.heldFlowOut();
  // Without a FlowOut to be had the change can only go now.
  if (sa.prepareImmediateTransmission(Row::id, !room) || (!fo && !sa.streamDemuxer())) {
    write();
    return;
  }
  if (!fo) fo = sa.heldFlowOut();
  if (fo) {
    fo->vokDirtyBitSet0().bitIs(bit, true);
  } else {
    oweInNewFlowOut<Sa, Row>(sa);
  }
}

}  // namespace Dovrin::attrlog
