// The demultiplexer of an attribute-log input, Vok::NboAttrLog::Demuxer: the state adapters
// mounted on the output log whose reverse input it serves, by entity id; the FlowIn of each
// entity id; its state word; the framework's creation of FlowOuts and its flow-out pass; and
// the delivery of the input's records to the adapters they address.
//
// Choices of the stand-in, where the device's runtime is not known:
// - Entity ids: the high word numbers the demultiplexer in the process (from 1), the low word
//   counts its adapters (3, 5, 7, ...: bit 0 set, as every id the framework gives).
// - A demultiplexer that ends gives up every adapter's FlowOut (freeResyncState first) and
//   releases the adapters, which are then on no demultiplexer; so does reactorDel for one.
// - An adapter that leaves the table (reactorDel, its end, a move to another id) takes the
//   FlowIn of the id it left with it: partial input belongs to the adapter that received it.
// - An entity id that another adapter holds is never taken over: entityIdIs to such an id
//   raises Vok::RangeException "entity id in use", and both adapters keep their ids.
// - An adapter that joins a demultiplexer starts in its joining synchronisation mode (0 until
//   joiningSyncModeIs), before its own constructor runs.
// - flowOutRun() runs the flow-out of every adapter that has a FlowOut, in entity-id order.
// - An input that ends before its demultiplexer leaves it serving none: deliver() then hands
//   nothing on.
// - Each demultiplexer is named "nboAttrLog." and its number in eight decimal digits, in the
//   process's manager (vok/NboAttrLogDemuxerManager.h), which it leaves when it is closed.
// - deliver() hands each whole record of the input to the adapter of its entity id, in order:
//   a transaction marker to handleAttrTransaction, any other record to
//   handleAttrDeserialization with the payload's length and no input stream (a write-update),
//   the read limit at the payload's end. Then the read position moves to the record's end,
//   however much the adapter read. A record for an entity id without an adapter is skipped and
//   counted. A length word that cannot hold a record's header, or a record that the ring could
//   never hold, discards the whole unread input
//   and raises Vok::RangeException "malformed attribute record". An exception from the adapter
//   passes to deliver()'s caller after its record has been skipped; the next call goes on with
//   the next record.
// - entityIdsRefusedIs(n): the next n adapters that join raise
//   Vok::EntityIdUnavailableException from their base constructor, as a framework out of ids
//   would; they join nothing.
// - checkEphemeralEntityDeletion keeps each call's arguments and answers what
//   ephemeralEntityDeletionIs set (false at first); it deletes nothing itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <vok/NboAttrLog.h>
#include <vok/NboAttrLogDemuxerManager.h>
#include <vok/StreamAdapter.h>

namespace Vok::NboAttrLog {

class VOK_EXPORT Demuxer : public BaseDemuxer {
 public:
  // The arguments of the last checkEphemeralEntityDeletion.
  struct EphemeralCheck {
    Entity* existing = nullptr;
    EntityId entityId;
    bool flag = false;
  };

  // Serves in from now on.
  explicit Demuxer(Ptr<In> const& in);
  ~Demuxer() override;
  // border_ points into this demultiplexer's own list.
  Demuxer(Demuxer const&) = delete;
  Demuxer& operator=(Demuxer const&) = delete;
  Demuxer* nboDemuxer() override { return this; }

  Ptr<In> in() const { return Ptr<In>(in_); }
  std::uint32_t stateWord() const { return state_; }
  void stateWordIs(std::uint32_t w) { state_ = w; }
  // The synchronisation mode in which an adapter that joins this demultiplexer starts.
  StreamAdapter::SyncMode joiningSyncMode() const { return joiningSyncMode_; }
  void joiningSyncModeIs(StreamAdapter::SyncMode mode) { joiningSyncMode_ = mode; }

  // The adapter of an entity id, or null; no reference taken. Records come in runs of one
  // entity, so the last id found answers again without a search until the table changes.
  StreamAdapter* reactor(EntityId const& id) const {
    if (found_ && id == foundId_) return found_;
    return reactorFind(id);
  }
  // Removes the adapter of an entity id; the result holds what the table held.
  Ptr<StreamAdapter> reactorDel(EntityId const& id);
  std::size_t reactorCount() const { return adapters_.size(); }
  // Whether an adapter other than sa holds the id.
  bool entityIdHeldByOther(StreamAdapter const* sa, EntityId const& id) const;

  // Gives the adapter a FlowOut of its own kind (flowOutIs on its log) unless it has one,
  // which keeps what it owes.
  void createFlowOut(Ptr<StreamAdapter> const& adapter, ConnectDesc const& desc, bool flag,
                     AttributeId start);
  void flowOutRun();

  Ptr<FlowIn> flowIn(EntityId const& id) const;
  // The FlowIn of an entity id, or null; no reference taken.
  FlowIn const* flowInOf(EntityId const& id) const {
    for (Ptr<FlowIn> const* f = flowIns_.data(); f != border_; ++f) {
      if ((*f)->entityId() == id) return f->ptr();
    }
    return nullptr;
  }
  // Whether any entity id has a FlowIn: most of the time none has.
  bool hasFlowIns() const { return border_ != flowIns_.data(); }
  // The FlowIn of an entity id, made when there is none.
  Ptr<FlowIn> flowInIs(EntityId const& id);
  void flowInDel(EntityId const& id);
  // A transaction's pair, for an entity id that has no FlowIn open: the FlowIn its begin opens,
  // which this demultiplexer holds (no reference taken); then, at its end, closing f, if it is
  // still the id's open one, as flowInDel would.
  // Mostly the id's FlowIn is the one kept last, which then only changes sides.
  FlowIn* flowInOpen(EntityId const& id) {
    Ptr<FlowIn>* const kept = border_;
    if (kept == flowIns_.data() + flowIns_.size() || (*kept)->entityId() != id) {
      return flowInOpenOther(id);
    }
    ++border_;
    return kept->ptr();
  }
  void flowInClose(FlowIn const* f) {
    for (Ptr<FlowIn>* p = border_; p != flowIns_.data();) {
      if ((--p)->ptr() == f) return flowInErase(p);
    }
  }
  // Lets every adapter go and stops serving the input.
  void close();

  std::uint32_t unknownEnums() const { return unknownEnums_; }
  void unknownEnumsInc(unsigned n) { unknownEnums_ += n; }

  bool checkEphemeralEntityDeletion(Entity* existing, EntityId const& id, bool flag);
  void ephemeralEntityDeletionIs(bool answer) { ephemeralAnswer_ = answer; }
  std::uint32_t ephemeralChecks() const { return ephemeralChecks_; }
  EphemeralCheck lastEphemeralCheck() const { return lastEphemeralCheck_; }

  void entityIdsRefusedIs(unsigned n) { idsRefused_ = n; }

  // Hands the input's whole records on (see above); returns how many reached an adapter.
  std::uint32_t deliver();
  std::uint32_t unaddressedRecords() const { return unaddressed_; }

 private:
  friend class Vok::StreamAdapter;
  friend class In;
  // The input ends before this demultiplexer: it serves none from then on.
  void inputGone(In const* in) {
    if (in_ == in) in_ = nullptr;
  }
  EntityId entityIdNext() { return EntityId{next_ += 2, serial_}; }
  void reactorIs(StreamAdapter* sa);
  // An adapter that ends while the table still names it (its constructor failed): its entry
  // goes, and no count is touched.
  void reactorForget(StreamAdapter* sa);
  void reactorMoved(StreamAdapter* sa, EntityId from);
  static void release(StreamAdapter* sa);

  StreamAdapter* reactorFind(EntityId const& id) const;
  // Every change of adapters_ comes through here, and forgets the last id found.
  void tableChanged() { found_ = nullptr; }

  std::map<std::uint64_t, StreamAdapter*> adapters_;
  // The last id that reactor() found, and its adapter, which the table holds.
  mutable StreamAdapter* found_ = nullptr;
  mutable EntityId foundId_;
  // How many of them hold a FlowOut (kept by the adapters), so that a run with none is free.
  std::uint32_t owing_ = 0;
  // The room flowOutRun() lists the owing adapters in, kept from run to run.
  std::vector<Ptr<StreamAdapter>> running_;
  // A few at a time at most (partial input is rare), so a list: no node per FlowIn. Those
  // before border_ are open; from it on, newest first, FlowIns that closed with nothing in them and
  // nobody else holding them, kept by entity id for the next transaction of the same entity (a
  // resend opens and closes one per collection), closedKept at most. None of the kept ones is
  // reachable: flowIn() finds only open ones. A FlowIn opens and closes by trading places at
  // the border, so the kept ones' order is only roughly that of their closing.
  std::vector<Ptr<FlowIn>> flowIns_;
  Ptr<FlowIn>* border_ = flowIns_.data();
  static constexpr std::size_t closedKept = 8;
  FlowIn* flowInOpenOther(EntityId const& id);
  void flowInErase(EntityId const& id);
  // Closes the open FlowIn at p: it becomes the newest kept one when it may be.
  void flowInErase(Ptr<FlowIn>* p) {
    Ptr<FlowIn>* const last = --border_;
    if (p != last) std::swap(*p, *last);
    FlowIn& f = **last;
    // One that holds nothing and that nobody else holds is as good as a new one.
    if (f.references() != 1 || f.iter() || f.idx()) return flowInDrop(last);
    f.aidIs(0);
    f.handlingTransactionIs(false);
    if (static_cast<std::size_t>(flowIns_.data() + flowIns_.size() - border_) > closedKept) {
      flowInDrop(&flowIns_.back());
    }
  }
  // Lets a kept or just closed FlowIn go from the list, keeping the others' order; the open
  // ones stay where they are.
  void flowInDrop(Ptr<FlowIn>* p);
  In* in_ = nullptr;
  std::uint32_t state_ = 0;
  StreamAdapter::SyncMode joiningSyncMode_{};
  std::uint32_t serial_;
  std::uint32_t next_ = 1;
  std::uint32_t unknownEnums_ = 0;
  std::uint32_t unaddressed_ = 0;
  std::uint32_t ephemeralChecks_ = 0;
  EphemeralCheck lastEphemeralCheck_;
  bool ephemeralAnswer_ = false;
  unsigned idsRefused_ = 0;
};

}  // namespace Vok::NboAttrLog

namespace Vok {

void StreamAdapter::heldFlowOutIs(Ptr<NboAttrLog::FlowOut>&& fo) {
  if (demuxer_ && !flowOut_ != !fo) {
    if (fo) {
      ++demuxer_->owing_;
    } else {
      --demuxer_->owing_;
    }
  }
  flowOut_ = std::move(fo);
}

bool Entity::VokNboAttrLogSa::handlingFlowInFor(AttributeId id) const {
  NboAttrLog::Demuxer const* const d = joinedDemuxer();
  if (!d) return false;
  NboAttrLog::FlowIn const* const in = d->flowInOf(entityId());
  return in && in->aid() == id;
}

// The demultiplexer that serves an input, or null.
VOK_EXPORT Ptr<NboAttrLog::Demuxer> demuxFor(Ptr<NboAttrLog::In const> const& in);

}  // namespace Vok
