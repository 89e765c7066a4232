// The attribute log: entity and type ids, the record header, the output log
// Vok::NboAttrLog::Out with its value writers, the input log Vok::NboAttrLog::In with its
// readers, the pending-output state of one adapter on one log (Vok::NboAttrLog::FlowOut), the
// input state of one entity (Vok::NboAttrLog::FlowIn), and the flow-out templates that keep
// a writer's resume state in a FlowOut.
//
// Byte form of a record (the stand-in's; numbers in network byte order, as vok/Connection.h):
//
//   u32  length of the rest of the record
//   u32  entity id, low word        u32  entity id, high word      i32  attribute id
//   u8   size flag                  u32  fixed size                u32  kind word
//   u8   last byte
//   u8   token 1,  the payload,  u8 token 3
//
// Values in a payload: bool, u8, u16, u32 and int as in vok/Connection.h; a double as the
// eight bytes of its IEEE bits; a whole string as its u32 length and bytes; a piece as in
// vok/Connection.h; an entity id as its low, then its high u32 word; a type id as its name,
// a whole string; a payload section as one byte, its number. A transaction marker is a record
// of its own: the adapter's entity id, the attribute id, size flag 1, fixed size 0, kind word
// markerKind, then token 1, the marker's type as a u8 and its argument as a u32, token 3.
//
// Choices of the stand-in, where the device's runtime is not known:
// - A record begun while another is unfinished (a writer left by an exception) replaces it:
//   the unfinished bytes are dropped. Token 3 seals the record, which may then leave.
// - hasSufficientBuffer(): the log is open and has at least maxMessageSize() bytes free.
// - The slots of a FlowOut (bookmark, value iterator, value iterator key) hold heap copies
//   that only the templates below make and free; saving into a held slot raises
//   Vok::InternalException with the assertion's text ("!rsc->bookmark()" and its like).
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <vok/Connection.h>

namespace Vok {

class StreamAdapter;
class ConnectDesc;

// The id of an entity on a log: two u32 words, low first.
struct EntityId {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  // Both words in one compare.
  bool operator==(EntityId const& o) const {
    std::uint64_t a, b;
    std::memcpy(&a, this, sizeof a);
    std::memcpy(&b, &o, sizeof b);
    return a == b;
  }
  std::uint64_t value() const { return std::uint64_t{high} << 32 | low; }
};

// The tag that selects a value type's constructor from an attribute-log input.
struct StreamBogon {};

// A type named on a log by its qualified name.
class VOK_EXPORT TypeId {
 public:
  explicit TypeId(String8 name) : name_(std::move(name)) {}
  String8 const& name() const { return name_; }

 private:
  String8 name_;
};

namespace NboAttrLog {

class Demuxer;
class In;

struct MsgHeader {
  std::uint32_t entityIdLow = 0;
  std::uint32_t entityIdHigh = 0;
  std::int32_t attributeId = 0;
  std::uint8_t sizeFlag = 0;
  std::uint32_t fixedSize = 0;
  std::uint32_t kind = 0;
  std::uint8_t last = 0;
};

// A record's header as its bytes follow the length word on the log, token 1 after them, and a
// byte more that the payload or token 3 writes over: made where the header's words are known,
// mostly as constants, it goes on the log in a few stores. Every writer of a header writes
// these bytes, so a MsgHeader converts to one where a record begins.
struct RecordHead {
  static constexpr std::uint32_t size = 24;
  std::uint8_t bytes[size];

  RecordHead(MsgHeader const& h) {
    put(0, h.entityIdLow);
    put(4, h.entityIdHigh);
    put(8, static_cast<std::uint32_t>(h.attributeId));
    bytes[12] = h.sizeFlag;
    put(13, h.fixedSize);
    put(17, h.kind);
    bytes[21] = h.last;
    bytes[22] = 1;
    bytes[23] = 0;
  }

 private:
  void put(int at, std::uint32_t v) { Connection::Out::storeU32(bytes + at, v); }
};

class VOK_EXPORT Out : public ByteConnection::Out {
 public:
  // The sections of an orphan announcement's payload.
  enum PayloadSection : std::uint8_t { typeIdSection = 1, nameSection = 3, entityIdSection = 4 };

  static constexpr std::uint32_t defaultMaxMessageSize = 0x8000;
  // The bytes of a record before its payload: the length word, the header and token 1.
  static constexpr std::uint32_t headerLength = 27;
  // The kind word of a transaction marker.
  static constexpr std::uint32_t markerKind = 0x98;

  Out();
  ~Out() override;

  std::uint32_t maxMessageSize() const { return defaultMaxMessageSize; }
  bool hasSufficientBuffer() const { return enoughFree(); }

  // Starts a record (dropping an unfinished one).
  void nextHeaderIs(MsgHeader const& header);
  // The next n records are refused, each with Vok::AttrLogRecordException from nextHeaderIs
  // before anything of it is written, as a log that cannot take a record now would.
  void recordsRefusedIs(unsigned n) { recordsRefused_ = n; }
  void tokenIs(Connection::Out::TransactToken token);
  // A record's header with token 1 after it, and its token 3: what nextHeaderIs and tokenIs
  // write, in one step each.
  // Inline into every record writer, so that the header's constant words fold into its stores.
  [[gnu::always_inline]] void recordBegin(RecordHead const& head) {
    if (!recordGoesAtOnce()) recordWayCleared();
    std::uint8_t* p = room(headerLength);
    recordStart_ = static_cast<std::int64_t>(p - begin());
    storeHead(p, head, 0);
  }
  [[gnu::always_inline]] void recordEnd() {
    if (!recordOpen()) throwInternalException("transact token outside a record");
    // The record's last write (at the least its header) took a room, which left a byte.
    std::uint8_t* p = lastByte();
    auto const sealed = static_cast<std::uint32_t>(p + 1 - begin());
    auto const start = static_cast<std::uint32_t>(recordStart_);
    recordStart_ = -1;
    *p = 3;
    patchU32(start, sealed - start - 4);
    sealedIs(sealed);
  }
  // A record whose payload is n bytes, stored by fill(p) at p: the whole record in one room,
  // its length word written with the header, so that neither the payload's stores nor token 3
  // take a room of their own and nothing is patched.
  template <class Fill>
  [[gnu::always_inline]] void fixedRecord(RecordHead const& head, std::uint32_t n, Fill&& fill) {
    if (!recordGoesAtOnce()) recordWayCleared();
    oneRoomRecord(head, n, fill);
  }
  // Whether the next record goes in one room: none is refused and none left unfinished. A
  // writer that must read a value to know its record's length asks first, so that a refused
  // record reads nothing.
  bool recordGoesAtOnce() const { return recordsRefused_ == 0 && !recordOpen(); }
  // fixedRecord where recordGoesAtOnce() answered true.
  template <class Fill>
  [[gnu::always_inline]] void oneRoomRecord(RecordHead const& head, std::uint32_t n, Fill&& fill) {
    // A fill that may raise runs inside the record begun, and one that raises leaves it
    // unfinished, as any writer would; one that cannot needs no mark of it.
    constexpr bool mayRaise = !noexcept(fill(static_cast<std::uint8_t*>(nullptr)));
    std::uint32_t const length = headerLength + n + 1;
    std::uint8_t* p = room(length);
    auto const start = static_cast<std::uint32_t>(p - begin());
    if constexpr (mayRaise) recordStart_ = start;
    storeHead(p, head, length - 4);
    fill(p + headerLength);
    p[length - 1] = 3;
    if constexpr (mayRaise) recordStart_ = -1;
    sealedIs(start + length);
  }
  // A transaction marker's record: its type's u8 and its argument's u32.
  [[gnu::always_inline]] void markerRecord(MsgHeader const& header, std::uint8_t type,
                                           std::uint32_t argument) {
    fixedRecord(header, 5, [&](std::uint8_t* p) noexcept {
      p[0] = type;
      storeU32(p + 1, argument);
    });
  }
  void currentPayloadSectionIs(PayloadSection section) { writeU8(section); }
  // A double's eight bytes at p, as its writer writes them.
  static void storeDouble(std::uint8_t* p, double v) {
    auto const bits = std::bit_cast<std::uint64_t>(v);
    storeU32(p, static_cast<std::uint32_t>(bits >> 32));
    storeU32(p + 4, static_cast<std::uint32_t>(bits));
  }
  // Whether a record has been begun and not yet ended by token 3.
  bool recordOpen() const { return recordStart_ >= 0; }

  // The input side of this log's connection, or null.
  Ptr<In> reverseLog() const;
  In* pairedInput() const { return reverse_; }
  void reverseLogIs(In* in) { reverse_ = in; }
  // The name of the peer at the log's other end ("" until it is named).
  String8 peerName() const { return peerName_; }
  void peerNameIs(String8 name) { peerName_ = std::move(name); }

  // How many more times the framework lets a flow-out go on (Vok::StreamAdapter::
  // continueFlowOut); negative: without limit.
  std::int32_t flowBudget() const { return flowBudget_; }
  void flowBudgetIs(std::int32_t n) {
    flowBudget_ = n;
    // A budget without limit leaves the flow-out's question to the room mark alone.
    enoughHeldIs(n >= 0);
  }
  bool flowBudgetSpent() {
    if (flowBudget_ < 0) return false;
    if (flowBudget_ == 0) return true;
    --flowBudget_;
    return false;
  }
  // Whether a flow-out may go on: room for a record and, under a budget, a unit spent. Asked
  // before every step of a walk: one compare while the budget has no limit.
  [[gnu::always_inline]] bool flowGoesOn() { return enoughFreeUnheld() || flowGoesOnBudgeted(); }

 private:
  // Room for a record's first n bytes, the record begun (or refused) as nextHeaderIs says.
  std::uint8_t* headerRoom(std::uint32_t n);
  // Where recordGoesAtOnce() answers false: the record refused (raised), or the unfinished
  // one dropped, so that the record goes as any other.
  void recordWayCleared();
  // flowGoesOn past the mark: out of room, or under a budget.
  bool flowGoesOnBudgeted();
  // The length word and the head, token 1 and the byte after it: room(headerLength) holds
  // that byte too. The entity id's words go apart from the wide rest, which is mostly
  // constant, so that the head needs no copy of its own on the stack.
  static void storeHead(std::uint8_t* p, RecordHead const& head, std::uint32_t length) {
    storeU32(p, length);
    std::uint32_t id[2];
    std::uint64_t rest[2];
    std::memcpy(id, head.bytes, 8);
    std::memcpy(rest, head.bytes + 8, 16);
    std::memcpy(p + 4, &id[0], 4);
    std::memcpy(p + 8, &id[1], 4);
    std::memcpy(p + 12, &rest[0], 8);
    std::memcpy(p + 20, &rest[1], 8);
  }

  unsigned recordsRefused_ = 0;
  In* reverse_ = nullptr;
  String8 peerName_;
  std::int32_t flowBudget_ = -1;
};

class VOK_EXPORT In : public ByteConnection::In {
 public:
  using ByteConnection::In::In;
  ~In() override;

  // Inline, as the other readers of a payload's values.
  double nextSeconds() { return std::bit_cast<double>(nextTwoWords()); }
  EntityId nextEntityId() {
    std::uint64_t const v = nextTwoWords();
    return EntityId{static_cast<std::uint32_t>(v >> 32), static_cast<std::uint32_t>(v)};
  }

  // The flag by which an output log's paired input counts as the other direction of its
  // connection.
  bool pairedInputFlag() const { return pairedInputFlag_; }
  void pairedInputFlagIs(bool on) { pairedInputFlag_ = on; }
  Demuxer* demuxer() const { return demuxer_; }
  void demuxerIs(Demuxer* d) { demuxer_ = d; }

 private:
  Demuxer* demuxer_ = nullptr;
  bool pairedInputFlag_ = false;
};

// The value writers of the numbers and strings are inline: each is one room and its stores.
VOK_EXPORT Ptr<Out> const& operator<<(Ptr<Out> const& out, Connection::Out::TransactToken t);
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, bool v) {
  out->writeBool(v);
  return out;
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, int v) {
  out->writeInt(v);
  return out;
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, unsigned char v) {
  out->writeU8(v);
  return out;
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, unsigned short v) {
  out->writeU16(v);
  return out;
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, unsigned int v) {
  out->writeU32(v);
  return out;
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, double const& v) {
  Out::storeDouble(out->room(8), v);
  return out;
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, String8 const& v) {
  out->writeString(v);
  return out;
}
VOK_EXPORT Ptr<Out> const& operator<<(Ptr<Out> const& out, EntityId const& v);
VOK_EXPORT Ptr<Out> const& operator<<(Ptr<Out> const& out, TypeId v);

// What one adapter owes one log, as the framework keeps it. Its own owed state is the set of
// pending aborts; the state adapters' FlowOut classes add what their attributes owe.
class VOK_EXPORT FlowOut : public PtrInterface {
 public:
  // Data bit: a writer stopped, and the flow must not go on past the current attribute.
  static constexpr std::uint8_t blockedBit = 0x10;

  // The adapter is held for the constructor only: the adapter holds its FlowOut.
  FlowOut(Ptr<Out> const& out, Ptr<StreamAdapter> const& sa, ConnectDesc const& desc, bool flag,
          AttributeId start);
  ~FlowOut() override;

  virtual bool hasDirtyAttributes() const { return !pendingAborts_.empty(); }

  Ptr<Out> const& out() const { return out_; }
  StreamAdapter* streamAdapter() const { return streamAdapter_; }
  virtual void streamAdapterIs(Ptr<StreamAdapter> const& sa) { streamAdapter_ = sa.ptr(); }
  bool flag() const { return flag_; }
  AttributeId start() const { return start_; }

  AttributeId attrId() const { return attrId_; }
  virtual void attrIdIs(AttributeId id) { attrId_ = id; }
  void* bookmark() const { return bookmark_; }
  virtual void bookmarkIs(void* p) { bookmark_ = p; }
  void* valueIter() const { return valueIter_; }
  virtual void valueIterIs(void* p) { valueIter_ = p; }
  void* valueIterKey() const { return valueIterKey_; }
  virtual void valueIterKeyIs(void* p) { valueIterKey_ = p; }
  std::uint32_t outstandingKeys() const { return outstandingKeys_; }
  virtual void outstandingKeysIs(std::uint32_t n) { outstandingKeys_ = n; }
  virtual void outstandingKeysInc(std::uint32_t n) { outstandingKeys_ += n; }
  std::uint8_t vokDataBits() const { return dataBits_; }
  virtual void vokDataBitsIs(std::uint8_t bits) { dataBits_ = bits; }

  // Attributes whose open transaction is to be closed with an abort marker, in id order.
  std::vector<AttributeId> pendingAborts() const;
  bool hasPendingAborts() const { return !pendingAborts_.empty(); }
  // Inline, so that the state adapters' virtual tables need no symbol lookup for them at load.
  virtual void pendingAbortIs(AttributeId id, bool v) {
    auto it = pendingAbortAt(id);
    if (it != pendingAborts_.end() && it->first == id) {
      it->second = v;
    } else {
      pendingAborts_.emplace(it, id, v);
    }
  }
  virtual bool pendingAbortDel(AttributeId id) {
    auto it = pendingAbortAt(id);
    if (it == pendingAborts_.end() || it->first != id) return false;
    pendingAborts_.erase(it);
    return true;
  }

  // Where the framework's next handleAttrFlowOut of this FlowOut begins.
  AttributeId resumeId() const { return resumeId_; }
  void resumeIdIs(AttributeId id) { resumeId_ = id; }
  // Lets the log go as the end would, for a FlowOut kept to be renewed before its next use.
  void outDel() { out_ = nullptr; }

 protected:
  // What the constructor leaves, for an adapter that reuses a FlowOut that holds nothing;
  // a null log lets the old one go. Inline: every full-state walk renews one per adapter.
  void renew(Ptr<Out> const& out, StreamAdapter* sa, bool flag, AttributeId start) {
    out_ = out;
    streamAdapter_ = sa;
    flag_ = flag;
    start_ = start;
    attrId_ = 0;
    outstandingKeys_ = 0;
    dataBits_ = 0;
    resumeId_ = 0;
  }

 private:
  std::vector<std::pair<AttributeId, bool>>::iterator pendingAbortAt(AttributeId id) {
    return std::lower_bound(pendingAborts_.begin(), pendingAborts_.end(), id,
                            [](auto const& a, AttributeId i) { return a.first < i; });
  }

  Ptr<Out> out_;
  StreamAdapter* streamAdapter_;
  bool flag_;
  AttributeId start_;
  AttributeId attrId_ = 0;
  void* bookmark_ = nullptr;
  void* valueIter_ = nullptr;
  void* valueIterKey_ = nullptr;
  std::uint32_t outstandingKeys_ = 0;
  std::uint8_t dataBits_ = 0;
  // Sorted by id; a FlowOut rarely holds more than one, and most hold none, which costs no
  // allocation.
  std::vector<std::pair<AttributeId, bool>> pendingAborts_;
  AttributeId resumeId_ = 0;
};

// The input state of one entity id in a demultiplexer.
class VOK_EXPORT FlowIn : public PtrInterface {
 public:
  explicit FlowIn(EntityId id) : entityId_(id) {}
  ~FlowIn() override;

  EntityId entityId() const { return entityId_; }
  AttributeId aid() const { return aid_; }
  void aidIs(AttributeId id) { aid_ = id; }
  String8::Iterator* iter() const { return iter_; }
  void iterIs(String8::Iterator* it) { iter_ = it; }
  unsigned* idx() const { return idx_; }
  void idxIs(unsigned* idx) { idx_ = idx; }
  bool handlingTransaction() const { return handlingTransaction_; }
  void handlingTransactionIs(bool on) { handlingTransaction_ = on; }

 private:
  EntityId entityId_;
  AttributeId aid_ = 0;
  String8::Iterator* iter_ = nullptr;
  unsigned* idx_ = nullptr;
  bool handlingTransaction_ = false;
};

// --- The flow-out templates: a writer's resume state, as heap copies in a FlowOut's slots.

namespace detail {
using SlotGet = void* (FlowOut::*)() const;
using SlotSet = void (FlowOut::*)(void*);

template <class T>
void slotEnq(FlowOut& fo, SlotGet get, SlotSet set, T const& v, char const* violated) {
  if ((fo.*get)()) throwInternalException(violated);
  (fo.*set)(new T(v));
}

template <class T>
T slotDeq(FlowOut& fo, SlotGet get, SlotSet set, T empty) {
  T* held = static_cast<T*>((fo.*get)());
  if (!held) return empty;
  T v = *held;
  delete held;
  (fo.*set)(nullptr);
  return v;
}
}  // namespace detail

// Saves a collection's resume key.
template <class K>
void vokFlowOutBookmarkEnq(Ptr<FlowOut> const& fo, K const& key) {
  detail::slotEnq(*fo, &FlowOut::bookmark, &FlowOut::bookmarkIs, key, "!rsc->bookmark()");
}

// Takes the resume key out; the key type's default when none is held.
template <class K>
K vokFlowOutBookmarkDeq(Ptr<FlowOut> const& fo) {
  return detail::slotDeq(*fo, &FlowOut::bookmark, &FlowOut::bookmarkIs, K());
}

// Saves a string's position: the copy shares the string's data.
template <class I>
void vokFlowOutValueEnq(Ptr<FlowOut> fo, I const& it) {
  detail::slotEnq(*fo, &FlowOut::valueIter, &FlowOut::valueIterIs, it, "!rsc->valueIter()");
}

// Takes the saved position out; the start of the empty string when none is held.
template <class I>
I vokFlowOutValueDeq(Ptr<FlowOut> fo) {
  return detail::slotDeq(*fo, &FlowOut::valueIter, &FlowOut::valueIterIs, I(String8(), 0));
}

// Saves the index of a partly written queue entry; its users read and free it in place.
template <class K>
void vokFlowOutValueKeyEnq(Ptr<FlowOut> fo, K const& key) {
  detail::slotEnq(*fo, &FlowOut::valueIterKey, &FlowOut::valueIterKeyIs, key,
                  "!rsc->valueIterKey()");
}

}  // namespace NboAttrLog

}  // namespace Vok
