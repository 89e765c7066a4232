// The attribute log's streams, value writers and readers, and flow state.
#include <vok/NboAttrLog.h>
#include <vok/NboAttrLogDemuxer.h>

namespace Vok::NboAttrLog {

Out::Out() { enoughIs(maxMessageSize()); }
Out::~Out() = default;

void Out::recordWayCleared() {
  if (recordsRefused_ > 0) {
    --recordsRefused_;
    throw AttrLogRecordException();
  }
  if (recordOpen()) truncate(static_cast<std::uint32_t>(recordStart_));
  recordStart_ = -1;
}

std::uint8_t* Out::headerRoom(std::uint32_t n) {
  recordWayCleared();
  recordStart_ = static_cast<std::int64_t>(bytes().size());
  return room(n);
}

void Out::nextHeaderIs(MsgHeader const& h) {
  // The length word stays 0 until token 3 seals the record; tokenIs writes token 1.
  std::uint8_t* const p = headerRoom(headerLength - 1);
  storeU32(p, 0);
  std::memcpy(p + 4, RecordHead(h).bytes, headerLength - 5);
}

void Out::tokenIs(Connection::Out::TransactToken token) {
  if (token.value == 3) return recordEnd();
  if (!recordOpen()) throwInternalException("transact token outside a record");
  writeU8(token.value);
}

bool Out::flowGoesOnBudgeted() { return hasSufficientBuffer() && !flowBudgetSpent(); }

Ptr<In> Out::reverseLog() const { return Ptr<In>(reverse_); }

Ptr<Out> const& operator<<(Ptr<Out> const& out, Connection::Out::TransactToken t) {
  out->tokenIs(t);
  return out;
}
Ptr<Out> const& operator<<(Ptr<Out> const& out, EntityId const& v) {
  std::uint8_t* p = out->room(8);
  Out::storeU32(p, v.low);
  Out::storeU32(p + 4, v.high);
  return out;
}
Ptr<Out> const& operator<<(Ptr<Out> const& out, TypeId v) {
  out->writeString(v.name());
  return out;
}

// A demultiplexer that outlives its input serves none from then on.
In::~In() {
  if (demuxer_) demuxer_->inputGone(this);
}

FlowOut::FlowOut(Ptr<Out> const& out, Ptr<StreamAdapter> const& sa, ConnectDesc const&, bool flag,
                 AttributeId start)
    : out_(out), streamAdapter_(sa.ptr()), flag_(flag), start_(start) {}
FlowOut::~FlowOut() = default;

std::vector<AttributeId> FlowOut::pendingAborts() const {
  std::vector<AttributeId> ids;
  ids.reserve(pendingAborts_.size());
  for (auto const& [id, v] : pendingAborts_) ids.push_back(id);
  return ids;
}

FlowIn::~FlowIn() {
  delete iter_;
  delete idx_;
}

}  // namespace Vok::NboAttrLog
