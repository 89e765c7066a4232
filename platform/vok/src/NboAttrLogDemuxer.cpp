// The demultiplexer of an attribute-log input.
#include <vok/NboAttrLogDemuxer.h>

#include <vector>

namespace Vok::NboAttrLog {

namespace {
std::uint32_t demuxers = 0;
Name demuxerName(std::uint32_t serial) { return format("nboAttrLog.%08u", serial); }
}  // namespace

Demuxer::Demuxer(Ptr<In> const& in)
    : BaseDemuxer(demuxerName(demuxers + 1)), in_(in.ptr()), serial_(++demuxers) {
  if (in_) in_->demuxerIs(this);
}

Demuxer::~Demuxer() { close(); }

void Demuxer::close() {
  managerLeave();
  while (!adapters_.empty()) {
    StreamAdapter* sa = adapters_.begin()->second;
    adapters_.erase(adapters_.begin());
    tableChanged();
    release(sa);
  }
  flowIns_.clear();
  border_ = flowIns_.data();
  if (in_ && in_->demuxer() == this) in_->demuxerIs(nullptr);
  in_ = nullptr;
}

StreamAdapter* Demuxer::reactorFind(EntityId const& id) const {
  auto it = adapters_.find(id.value());
  if (it == adapters_.end()) return nullptr;
  found_ = it->second;
  foundId_ = id;
  return found_;
}

Ptr<StreamAdapter> Demuxer::reactorDel(EntityId const& id) {
  auto it = adapters_.find(id.value());
  if (it == adapters_.end()) return nullptr;
  StreamAdapter* sa = it->second;
  adapters_.erase(it);
  tableChanged();
  flowInErase(id);
  Ptr<StreamAdapter> held(sa);
  release(sa);
  return held;
}

// What the framework held for the adapter goes first, then the table's reference.
void Demuxer::release(StreamAdapter* sa) {
  Ptr<StreamAdapter> hold(sa);
  sa->demuxerIs(nullptr);
  sa->referencesDec();
  if (Ptr<FlowOut> fo = sa->flowOut()) {
    sa->freeResyncState(fo);
    sa->heldFlowOutIs(nullptr);
  }
}

void Demuxer::reactorIs(StreamAdapter* sa) {
  if (idsRefused_ > 0) {
    --idsRefused_;
    throw EntityIdUnavailableException();
  }
  sa->entityIdFieldIs(entityIdNext());
  sa->demuxerIs(this);
  sa->referencesInc();
  adapters_[sa->entityId().value()] = sa;
  tableChanged();
}

void Demuxer::reactorForget(StreamAdapter* sa) {
  auto it = adapters_.find(sa->entityId().value());
  if (it != adapters_.end() && it->second == sa) {
    adapters_.erase(it);
    tableChanged();
    flowInErase(sa->entityId());
  }
}

bool Demuxer::entityIdHeldByOther(StreamAdapter const* sa, EntityId const& id) const {
  StreamAdapter const* holder = reactor(id);
  return holder && holder != sa;
}

void Demuxer::reactorMoved(StreamAdapter* sa, EntityId from) {
  auto it = adapters_.find(from.value());
  if (it != adapters_.end() && it->second == sa) {
    adapters_.erase(it);
    tableChanged();
    flowInErase(from);
  }
  adapters_[sa->entityId().value()] = sa;
  tableChanged();
}

void Demuxer::createFlowOut(Ptr<StreamAdapter> const& adapter, ConnectDesc const& desc, bool flag,
                            AttributeId start) {
  if (!adapter || adapter->flowOut()) return;
  adapter->heldFlowOutIs(adapter->flowOutIs(adapter->nboAttrLogOut(), desc, flag, start));
}

void Demuxer::flowOutRun() {
  if (owing_ == 0) return;
  // The adapters are held while they run, in table order, by this list: each runs without a
  // hold of its own. Asking each for its FlowOut takes no count. The list is taken from the member
  // for the run, so that a run started inside it starts from an empty one, and given back with its
  // room afterwards.
  std::vector<Ptr<StreamAdapter>> run = std::move(running_);
  run.clear();
  for (auto const& [id, sa] : adapters_) {
    if (sa->flowOut_) run.emplace_back(sa);
  }
  for (Ptr<StreamAdapter> const& sa : run) sa->runHeldFlowOut();
  run.clear();
  running_ = std::move(run);
}

Ptr<FlowIn> Demuxer::flowIn(EntityId const& id) const {
  return Ptr<FlowIn>(const_cast<FlowIn*>(flowInOf(id)));
}

Ptr<FlowIn> Demuxer::flowInIs(EntityId const& id) {
  if (FlowIn const* f = flowInOf(id)) return Ptr<FlowIn>(const_cast<FlowIn*>(f));
  return Ptr<FlowIn>(flowInOpen(id));
}

FlowIn* Demuxer::flowInOpenOther(EntityId const& id) {
  // A resend opens and closes one entity's FlowIn in turn: mostly one kept lately is it.
  auto const open = static_cast<std::size_t>(border_ - flowIns_.data());
  std::size_t at = open;
  while (at < flowIns_.size() && flowIns_[at]->entityId() != id) ++at;
  // A new one may move the list.
  if (at == flowIns_.size()) flowIns_.push_back(adoptCreated(new FlowIn(id)));
  // It comes to the border, trading places with the newest kept one.
  if (at != open) std::swap(flowIns_[at], flowIns_[open]);
  border_ = flowIns_.data() + open + 1;
  return flowIns_[open].ptr();
}

void Demuxer::flowInDel(EntityId const& id) { flowInErase(id); }

void Demuxer::flowInErase(EntityId const& id) {
  for (Ptr<FlowIn>* p = flowIns_.data(); p != border_; ++p) {
    if ((*p)->entityId() == id) return flowInErase(p);
  }
}

void Demuxer::flowInDrop(Ptr<FlowIn>* p) {
  // The FlowIn may end here, once it is out of the list. It stands at the border or after it,
  // so the erase moves no open one.
  Ptr<FlowIn> const gone = std::move(*p);
  flowIns_.erase(flowIns_.begin() + (p - flowIns_.data()));
}

}  // namespace Vok::NboAttrLog

namespace Vok {

Ptr<NboAttrLog::Demuxer> demuxFor(Ptr<NboAttrLog::In const> const& in) {
  return Ptr<NboAttrLog::Demuxer>(in ? in->demuxer() : nullptr);
}

}  // namespace Vok
