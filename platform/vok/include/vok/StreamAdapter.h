// Attribute-log adapter bases: Vok::StreamAdapter, Vok::Entity::VokNboAttrLogSa with its
// flow-out scope guard, and the connection descriptor Vok::ConnectDesc.
//
// A state adapter connects one entity to one output log. The framework's side of it: the flag
// word (the reactor's), the log, the demultiplexer of the log's reverse input, the entity id
// on that log, the synchronisation mode, the message-channel entry, and the FlowOut that the
// framework holds for it.
//
// Choices of the stand-in, where the device's runtime is not known:
// - The base constructor joins the adapter to the demultiplexer of its log's reverse input,
//   which takes a reference on it and gives it the next entity id of its own; an adapter whose
//   log has no reverse input, or whose input has no demultiplexer, joins none and has entity id
//   0. A constructor that fails after the base's leaves nothing behind in the demultiplexer.
// - prepareImmediateTransmission(id, noRoom) answers !noRoom. When it answers false the adapter
//   has a FlowOut afterwards (one created with start 0x7fffffff when it had none). When the
//   FlowOut's current attribute is id and holds a saved piece of it, that piece is given up
//   first (an abort for id is held, and freeResyncState drops the piece), so that the changed
//   value is written whole.
// - continueFlowOut(): the log is open, has at least maxMessageSize() bytes free, and its flow
//   budget (vok/NboAttrLog.h) is not spent; each true answer spends one unit.
// - convertedToWritable answers what writableConversionIs set (false at first); doThrowReadOnly
//   raises Vok::ReadOnlyException with the attribute's name.
// - handlingFlowInFor(id): the demultiplexer holds a FlowIn of the adapter's entity id whose
//   attribute id is id.
// - The framework's own flow-out step (handleAttrFlowOut below the types' ids) writes nothing
//   and answers 0; its instantiation step does nothing.
// - runFlowOut() is the framework's flow-out of one adapter: it calls handleAttrFlowOut at the
//   FlowOut's resume id and keeps the answer as the next resume id; an answer 0 gives the
//   FlowOut up (freeResyncState first, then flowOutGivenUp with the run's reference) unless the
//   call began above 0 and the FlowOut still owes something, which a call from 0 then writes.
// - vokOnInit(), the framework's start of a newly mounted adapter, gives it a FlowOut with start
//   0 when it has a demultiplexer and none yet: a new adapter owes its entity's whole state.
// - doThis(), the framework's step after an orphan announcement, only counts its calls.
// - A transaction marker is a record of its own (vok/NboAttrLog.h).
// - The framework's own handling of a record (doBaseVokNboAttrLogSaMsg, also the base of
//   handleAttrDeserialization) and of a transaction marker (the base handleAttrTransaction)
//   read nothing; each counts its calls and keeps the last one's arguments.
// - The synchronisation modes are 0 to 2; SyncModeInstance refuses any other number with
//   Vok::RangeException "SyncMode".
// - readOnlyRemoteOk(id) answers what readOnlyRemoteOkIs set (false at first), for every id.
// - doRemountSelf(out), the framework's remount of an adapter, only counts its calls and keeps
//   the last log it was given (null for a child's remount onto no log).
// - doFixChildFlags(child) gives the child the adapter's live bit (0x4000000), which the bits
//   a child is mounted with never carry, counts its calls and keeps the last child.
// - doEntityIdIs(id, demuxer, flag): the stand-in keeps one demultiplexer per log, so the
//   adapter stays on its own and takes the id there (entityIdIs); the demultiplexer and the
//   flag are kept for tests.
#pragma once

#include <cstdint>
#include <vector>

#include <vok/Entity.h>
#include <vok/NboAttrLog.h>
#include <vok/VokType.h>

namespace Vok {

namespace NboAttrLog {
class Demuxer;
}  // namespace NboAttrLog

// The two paths of a connection.
class VOK_EXPORT ConnectDesc {
 public:
  ConnectDesc(EntityUriPath first, EntityUriPath second)
      : first_(std::move(first)), second_(std::move(second)) {}
  // The second path is released before the first.
  ~ConnectDesc() { second_ = EntityUriPath(); }
  EntityUriPath const& first() const { return first_; }
  EntityUriPath const& second() const { return second_; }

 private:
  EntityUriPath first_;
  EntityUriPath second_;
};

class VOK_EXPORT StreamAdapter : public PtrInterface::Notifiee {
 public:
  // The flag bit under which an adapter writes to its log.
  static constexpr std::uint32_t liveBit = 0x4000000;
  // Numbered as on the log; 2: a resynchronisation of every collection is open.
  enum SyncMode : std::uint32_t {};
  enum AttrTransactionType : std::uint32_t {
    transactionBegin = 0,
    transactionAbort = 1,
    transactionEnd = 2,
  };
  // Passed on to the framework's own handling of a record, and read nowhere else.
  struct DeserializationOptions {
    std::uint32_t bits = 0;
  };
  // What the framework's own handling of a record (value: its size) or of a marker (value: its
  // type) was last given.
  struct BaseCall {
    AttributeId id = 0;
    std::uint32_t value = 0;
    std::uint32_t argument = 0;
    bool withInput = false;
  };

  // On no log: no demultiplexer, entity id 0.
  StreamAdapter() = default;
  // bits becomes the flag word; entry is the message-channel entry.
  StreamAdapter(Vok_BitSet const& bits, unsigned mountArgument, Ptr<NboAttrLog::Out> const& out,
                PtrInterface* entry);
  ~StreamAdapter() override;

  // Read on every record: the held pointers themselves, no count taken.
  Ptr<NboAttrLog::Out> const& nboAttrLogOut() const { return out_; }
  virtual NboAttrLog::Demuxer* streamDemuxer() const { return demuxer_; }
  virtual NboAttrLog::Demuxer* streamDemuxer() { return demuxer_; }
  // The one the adapter joined, for the gates asked on every write: no virtual call.
  NboAttrLog::Demuxer* joinedDemuxer() const { return demuxer_; }
  Ptr<NboAttrLog::FlowOut> const& flowOut() const { return flowOut_; }
  [[gnu::always_inline]] bool continueFlowOut() const {
    NboAttrLog::Out* const out = out_.ptr();
    return out && out->flowGoesOn();
  }
  unsigned mountArgument() const { return mountArgument_; }

  EntityId entityId() const { return entityId_; }
  // Moves the adapter to the id in its demultiplexer's table; an id another adapter holds
  // there is refused (vok/NboAttrLogDemuxer.h).
  virtual void entityIdIs(EntityId const& id);
  SyncMode syncMode() const { return syncMode_; }
  virtual void syncModeIs(SyncMode mode) { syncMode_ = mode; }
  PtrInterface* msgChannelEntry() const { return msgChannelEntry_; }
  virtual void msgChannelIs(PtrInterface* entry) { msgChannelEntry_ = entry; }
  bool hasUnifiedEntityId() const { return unifiedEntityId_; }
  void hasUnifiedEntityIdIs(bool on) { unifiedEntityId_ = on; }

  bool readOnlyRemoteOk(AttributeId) const { return readOnlyRemoteOk_; }
  void readOnlyRemoteOkIs(bool ok) { readOnlyRemoteOk_ = ok; }
  bool writableConversion() const { return writableConversion_; }
  void writableConversionIs(bool on) { writableConversion_ = on; }
  [[noreturn]] void doThrowReadOnly(Ptr<VokAttr const> const& attr) const;

  // The operations the framework calls and the state adapters override.
  // Inline: every state adapter's walk calls the framework's own step first.
  virtual AttributeId handleAttrFlowOut(AttributeId) { return 0; }
  virtual void freeResyncState(Ptr<NboAttrLog::FlowOut> const& fo);
  virtual void vokOnInit();
  virtual void vokInstantiateSerialize() {}
  virtual Entity const* vokNotifierEntity() const { return nullptr; }
  virtual Entity* vokNotifierEntity() { return nullptr; }
  // Announces the adapter's entity on its log as an orphan; the state adapters write it.
  virtual void doSerializeOrphan() {}
  // A new FlowOut of the adapter's own kind; the framework holds it.
  virtual Ptr<NboAttrLog::FlowOut> flowOutIs(Ptr<NboAttrLog::Out> const& out,
                                             ConnectDesc const& desc, bool flag, AttributeId start);
  // The FlowOut that runFlowOut gave up, with the run's reference, which the adapter may keep
  // instead of letting it go; what is left in fo is let go by the caller. Inline, so that no
  // table slot of it needs a symbol lookup at load.
  virtual void flowOutGivenUp(Ptr<NboAttrLog::FlowOut>&) {}
  virtual void doNotification(AttributeId, void*) {}
  // Marks the adapter for deletion (or clears the mark); the state adapters pass it on first.
  virtual void vokDoZombieReactors(bool marked) { vokMarkedForDeletionIs(marked); }

  // The input side. A record with no input stream is a write-update from the log's reverse
  // input; the base hands every record to doBaseVokNboAttrLogSaMsg.
  virtual void handleAttrDeserialization(AttributeId id, DeserializationOptions options,
                                         unsigned size, Ptr<NboAttrLog::In> const& in);
  virtual void handleAttrTransaction(AttributeId id, AttrTransactionType type, unsigned argument);
  void doBaseVokNboAttrLogSaMsg(AttributeId id, DeserializationOptions options, unsigned size,
                                Ptr<NboAttrLog::In> const& in);
  static SyncMode SyncModeInstance(unsigned v);
  std::uint32_t baseMessages() const { return baseMessages_; }
  BaseCall lastBaseMessage() const { return lastBaseMessage_; }
  std::uint32_t baseTransactions() const { return baseTransactions_; }
  BaseCall lastBaseTransaction() const { return lastBaseTransaction_; }
  // Every marker the base was given, in order (value: the marker's type), while the process
  // keeps them: off by default, so that a long-lived adapter's list does not grow without end.
  std::vector<BaseCall> const& baseTransactionCalls() const { return baseTransactionCalls_; }
  static void baseTransactionCallsKeptIs(bool kept);

  // The framework's flow-out of this adapter (see above).
  void runFlowOut() {
    Ptr<StreamAdapter> const hold(this);
    runHeldFlowOut();
  }
  bool doThis() {
    ++doThisCalls_;
    return true;
  }
  unsigned doThisCalls() const { return doThisCalls_; }
  void doFixChildFlags(Ptr<StreamAdapter> const& child) {
    ++fixChildFlagsCalls_;
    lastFixedChild_ = child.ptr();
    if (child) child->flags().bitIs(liveBit, vok_bitSet().bit(liveBit));
  }
  unsigned fixChildFlagsCalls() const { return fixChildFlagsCalls_; }
  StreamAdapter const* lastFixedChild() const { return lastFixedChild_; }
  void doEntityIdIs(EntityId const& id, Ptr<NboAttrLog::Demuxer> const& demuxer, bool flag);
  NboAttrLog::Demuxer const* lastEntityIdDemuxer() const { return lastEntityIdDemuxer_; }

 private:
  friend class NboAttrLog::Demuxer;
  // runFlowOut for a caller that holds the adapter (flowOutRun's list).
  void runHeldFlowOut();
  // Both keep the demultiplexer's count of adapters that hold a FlowOut. Inline in
  // vok/NboAttrLogDemuxer.h, where the count is known.
  inline void heldFlowOutIs(Ptr<NboAttrLog::FlowOut>&& fo);
  void demuxerIs(NboAttrLog::Demuxer* d);
  void entityIdFieldIs(EntityId id) { entityId_ = id; }

  Ptr<NboAttrLog::Out> out_;
  NboAttrLog::Demuxer* demuxer_ = nullptr;
  Ptr<NboAttrLog::FlowOut> flowOut_;
  EntityId entityId_;
  SyncMode syncMode_{};
  PtrInterface* msgChannelEntry_ = nullptr;
  unsigned mountArgument_ = 0;
  bool unifiedEntityId_ = false;
  bool writableConversion_ = false;
  bool readOnlyRemoteOk_ = false;
  std::uint32_t baseMessages_ = 0;
  std::uint32_t baseTransactions_ = 0;
  BaseCall lastBaseMessage_;
  BaseCall lastBaseTransaction_;
  std::vector<BaseCall> baseTransactionCalls_;
  static bool baseTransactionCallsKept_;
  unsigned doThisCalls_ = 0;
  unsigned fixChildFlagsCalls_ = 0;
  StreamAdapter const* lastFixedChild_ = nullptr;
  NboAttrLog::Demuxer const* lastEntityIdDemuxer_ = nullptr;
};

class VOK_EXPORT Entity::VokNboAttrLogSa : public StreamAdapter {
 public:
  // Restores the handling-scheduled-flow-out bit of its adapter on every way out.
  class VOK_EXPORT HandlingScheduledFlowOutAnchor {
   public:
    // Inline: every walk of a FlowOut begins with one.
    HandlingScheduledFlowOutAnchor(Ptr<VokNboAttrLogSa> sa, bool handling)
        : sa_(std::move(sa)), saved_(sa_->handlingScheduledFlowOut()) {
      sa_->handlingScheduledFlowOutIs(handling);
    }
    ~HandlingScheduledFlowOutAnchor() { sa_->handlingScheduledFlowOutIs(saved_); }
    HandlingScheduledFlowOutAnchor(HandlingScheduledFlowOutAnchor const&) = delete;
    HandlingScheduledFlowOutAnchor& operator=(HandlingScheduledFlowOutAnchor const&) = delete;

   private:
    Ptr<VokNboAttrLogSa> sa_;
    bool saved_;
  };

  VokNboAttrLogSa() = default;
  VokNboAttrLogSa(Vok_BitSet const& bits, unsigned mountArgument, Ptr<NboAttrLog::Out> const& out,
                  PtrInterface* entry)
      : StreamAdapter(bits, mountArgument, out, entry) {}
  ~VokNboAttrLogSa() override;
  bool isStreamAdapter() const override { return true; }
  bool handlingScheduledFlowOut() const {
    return vok_bitSet().bit(Vok_BitSet::handlingScheduledFlowOutBit);
  }
  void handlingScheduledFlowOutIs(bool on) {
    flags().bitIs(Vok_BitSet::handlingScheduledFlowOutBit, on);
  }

  virtual void doRemountSelf(Ptr<NboAttrLog::Out> const& out) {
    ++remountCalls_;
    lastRemountLog_ = out.ptr();
  }
  unsigned remountCalls() const { return remountCalls_; }
  NboAttrLog::Out const* lastRemountLog() const { return lastRemountLog_; }

  // Inline in vok/NboAttrLogDemuxer.h, which its callers include.
  inline bool handlingFlowInFor(AttributeId id) const;
  bool convertedToWritable(bool);
  // Asked before every immediate write: what needs no work is answered here.
  [[gnu::always_inline]] bool prepareImmediateTransmission(AttributeId id, bool noRoom) {
    NboAttrLog::FlowOut const* const fo = flowOut().ptr();
    if (!noRoom && !(fo && fo->attrId() == id && fo->valueIter())) return true;
    return prepareDelayedTransmission(id, noRoom);
  }
  // Inline while the log takes the record at once, so that the caller's constant id and type
  // fold into the record's stores; a refused or unfinished record goes out of line.
  [[gnu::always_inline]] void sendTransactionMarker(AttributeId id, AttrTransactionType type,
                                                    unsigned argument) {
    NboAttrLog::Out* const out = nboAttrLogOut().ptr();
    if (!out) return;
    if (!out->recordGoesAtOnce()) return markerAfterOpen(id, type, argument);
    out->markerRecord(markerHeader(id), static_cast<std::uint8_t>(type), argument);
  }

 protected:
  Ptr<PtrInterface> fwkRef1_;
  Ptr<PtrInterface> fwkRef2_;

 private:
  bool prepareDelayedTransmission(AttributeId id, bool noRoom);
  NboAttrLog::MsgHeader markerHeader(AttributeId id) const {
    NboAttrLog::MsgHeader h;
    h.entityIdLow = entityId().low;
    h.entityIdHigh = entityId().high;
    h.attributeId = id;
    h.sizeFlag = 1;
    h.kind = NboAttrLog::Out::markerKind;
    return h;
  }
  void markerAfterOpen(AttributeId id, AttrTransactionType type, unsigned argument);

  unsigned remountCalls_ = 0;
  NboAttrLog::Out const* lastRemountLog_ = nullptr;
};

}  // namespace Vok
