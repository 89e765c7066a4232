// Attribute-log adapter bases.
#include <vok/NboAttrLogDemuxer.h>
#include <vok/StreamAdapter.h>
#include <vok/VokType.h>

namespace Vok {

namespace {
// The empty descriptor of the FlowOuts the framework makes for its own needs.
ConnectDesc const& noConnection() {
  // Built on the first call and kept until exit, so the returned reference stays valid for each
  // FlowOut made with it.
  static ConnectDesc const none{EntityUriPath(String8("")), EntityUriPath(String8(""))};
  return none;
}
// The largest positive 32-bit id, given as the start of a FlowOut that has no attribute to send
// yet.
constexpr AttributeId owesNothing = 0x7fffffff;
}  // namespace

StreamAdapter::StreamAdapter(Vok_BitSet const& bits, unsigned mountArgument,
                             Ptr<NboAttrLog::Out> const& out, PtrInterface* entry)
    : out_(out), msgChannelEntry_(entry), mountArgument_(mountArgument) {
  flags() = bits;
  // Without an output log, or without a demultiplexer for its reverse log, the adapter stays
  // outside any demultiplexer and syncMode_ keeps its initial value.
  if (!out_) return;
  Ptr<NboAttrLog::Demuxer> d = demuxFor(Ptr<NboAttrLog::In const>(out_->reverseLog()));
  if (!d) return;
  d->reactorIs(this);
  syncMode_ = d->joiningSyncMode();
}

StreamAdapter::~StreamAdapter() {
  if (!demuxer_) return;
  // The demultiplexer forgets the adapter first; demuxerIs(nullptr) then takes the adapter out of
  // owing_ if it still holds a FlowOut.
  demuxer_->reactorForget(this);
  demuxerIs(nullptr);
}

void StreamAdapter::demuxerIs(NboAttrLog::Demuxer* d) {
  if (d == demuxer_) return;
  // An adapter with a FlowOut counts as one in its demultiplexer's owing_, so the count moves with
  // it: a move between demultiplexers at 3 and 0 leaves 2 and 1.
  if (flowOut_) {
    if (demuxer_) --demuxer_->owing_;
    if (d) ++d->owing_;
  }
  demuxer_ = d;
}

void StreamAdapter::entityIdIs(EntityId const& id) {
  if (id == entityId_) return;
  // Checked before anything changes, so a refused id leaves the adapter under its old one.
  if (demuxer_ && demuxer_->entityIdHeldByOther(this, id)) {
    throwRangeException("entity id in use");
  }
  // By the time the demultiplexer is told, entityId_ holds the new id, so the old one is passed
  // along for it to find the former entry.
  EntityId const from = entityId_;
  entityId_ = id;
  if (demuxer_) demuxer_->reactorMoved(this, from);
}

void StreamAdapter::doEntityIdIs(EntityId const& id, Ptr<NboAttrLog::Demuxer> const& demuxer,
                                 bool) {
  lastEntityIdDemuxer_ = demuxer.ptr();
  entityIdIs(id);
}

void StreamAdapter::doThrowReadOnly(Ptr<VokAttr const> const& attr) const {
  throw ReadOnlyException(attr ? String8(attr->name()) : String8("attribute"));
}

void StreamAdapter::handleAttrDeserialization(AttributeId id, DeserializationOptions options,
                                              unsigned size, Ptr<NboAttrLog::In> const& in) {
  doBaseVokNboAttrLogSaMsg(id, options, size, in);
}

bool StreamAdapter::baseTransactionCallsKept_ = false;
void StreamAdapter::baseTransactionCallsKeptIs(bool kept) { baseTransactionCallsKept_ = kept; }

void StreamAdapter::handleAttrTransaction(AttributeId id, AttrTransactionType type,
                                          unsigned argument) {
  ++baseTransactions_;
  // The latest call is kept each time. The full list grows only while baseTransactionCallsKept_ is
  // on, and that switch is shared by all adapters.
  lastBaseTransaction_ = BaseCall{id, type, argument, false};
  if (baseTransactionCallsKept_) baseTransactionCalls_.push_back(lastBaseTransaction_);
}

void StreamAdapter::doBaseVokNboAttrLogSaMsg(AttributeId id, DeserializationOptions, unsigned size,
                                             Ptr<NboAttrLog::In> const& in) {
  ++baseMessages_;
  lastBaseMessage_ = BaseCall{id, size, 0, static_cast<bool>(in)};
}

StreamAdapter::SyncMode StreamAdapter::SyncModeInstance(unsigned v) {
  // The valid values are 0 to 2; 3 already throws, so the cast below cannot make an unnamed mode
  // from a larger number.
  if (v > 2) throwRangeException("SyncMode");
  return static_cast<SyncMode>(v);
}
void StreamAdapter::freeResyncState(Ptr<NboAttrLog::FlowOut> const&) {}

void StreamAdapter::vokOnInit() {
  if (demuxer_ && !flowOut_)
    demuxer_->createFlowOut(Ptr<StreamAdapter>(this), noConnection(), false, 0);
}

Ptr<NboAttrLog::FlowOut> StreamAdapter::flowOutIs(Ptr<NboAttrLog::Out> const& out,
                                                  ConnectDesc const& desc, bool flag,
                                                  AttributeId start) {
  return adoptCreated(new NboAttrLog::FlowOut(out, Ptr<StreamAdapter>(this), desc, flag, start));
}

void StreamAdapter::runHeldFlowOut() {
  // This reference keeps the FlowOut alive through the run, even if handleAttrFlowOut makes the
  // adapter drop or replace its own.
  Ptr<NboAttrLog::FlowOut> fo = flowOut_;
  if (!fo) return;
  AttributeId const from = fo->resumeId();
  AttributeId const r = handleAttrFlowOut(from);
  fo->resumeIdIs(r);
  // A non-zero result is the id to resume from, so the FlowOut stays held. If the adapter has
  // another FlowOut by now, this one is no longer its to give up.
  if (r != 0 || flowOut_ != fo) return;
  // A run that began part way may have passed over attributes made dirty before its start. From 7
  // with a result of 0 and attribute 3 dirty, the FlowOut stays held and the next run starts at 0.
  if (from != 0 && fo->hasDirtyAttributes()) return;
  freeResyncState(fo);
  // Given up: the run's reference outlives the adapter's, so the adapter may keep it.
  heldFlowOutIs(nullptr);
  flowOutGivenUp(fo);
}

Entity::VokNboAttrLogSa::~VokNboAttrLogSa() = default;

bool Entity::VokNboAttrLogSa::convertedToWritable(bool) { return writableConversion(); }

bool Entity::VokNboAttrLogSa::prepareDelayedTransmission(AttributeId id, bool noRoom) {
  Ptr<NboAttrLog::FlowOut> fo = flowOut();
  // The FlowOut still has a value iterator on this same attribute, so that partial transfer is
  // marked for abort and its resync state is freed.
  if (fo && fo->attrId() == id && fo->valueIter()) {
    fo->pendingAbortIs(id, true);
    freeResyncState(fo);
  }
  // True tells the caller to go on now. False means there is no room, and a FlowOut is made below
  // if none exists and the adapter has a demultiplexer.
  if (!noRoom) return true;
  if (!fo) {
    if (NboAttrLog::Demuxer* d = streamDemuxer()) {
      d->createFlowOut(Ptr<StreamAdapter>(this), noConnection(), false, owesNothing);
    }
  }
  return false;
}

void Entity::VokNboAttrLogSa::markerAfterOpen(AttributeId id, AttrTransactionType type,
                                              unsigned argument) {
  nboAttrLogOut()->markerRecord(markerHeader(id), static_cast<std::uint8_t>(type), argument);
}

}  // namespace Vok
