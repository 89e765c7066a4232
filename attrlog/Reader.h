// The input side of the attribute log, written once for every entity type: the engine that
// reads one attribute record (a state adapter's handleAttrDeserialization), walking the rows of
// the type's list (attrlog/InputRows.h) and reading values by their decoders
// (attrlog/Decoders.h). A module binds its types with one line in its input source, over its
// type list (entity/Time.h, attrlog/TypeRows.h):
//
//   DOVRIN_TIME_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
//
// What each row kind of a list (entity/Attributes.h) means to the reader:
//
//   SCALAR, CHECKED, VIRTUAL   a value, through its setter: a Vok::String8 in pieces, an
//   QUEUE_METADATA             enumeration as a u32 (a number it does not define is counted
//                              and kept), any other type by its decoder (Decoder below)
//   KEYED                      one entry per record: key and value (+id), or the key (-id)
//   CHILDREN                   one child per record by name (+id adds, -id deletes; a deleted
//                              child's adapters leave the log)
//   CHILD                      the single child by name (+id), or its removal (-id)
//   QUEUE                      one entry per record: its index and a piece of its value
//   CONSTANT, TEXT_CONSTANT,   not logged: their ids go to the framework like any other
//   BUILT_CONSTANT
//
// A record comes either as a write-update (no input stream: read from the reverse input of
// the adapter's log and applied through the entity's setters while the adapter's applying
// bit is set) or as a read request (the framework's stream: the value is read and the
// adapter's writer answers with the entity's own). Besides the type's ids the reader takes the
// synchronisation-mode record 135 and, in a type with child entities, the nested-entity
// envelope 144 / -144; every other id goes to the framework's doBaseVokNboAttrLogSaMsg.
//
// Where the runtime leaves it open:
// - An adapter without an entity reads a write-update's payload and applies nothing.
// - A string piece is read under a size anchor of the record's size, but never of more than
//   what is left of the record, so that a piece cannot reach into the next record.
// - A skip that would end before what is read already or past the end of the record (an
//   envelope's or a child name's end) raises Vok::RangeException "read past the end of the
//   input" before anything is applied, as every read past the record's end does.
// - A queue entry whose first piece comes while the entity's FlowIn keeps another partial
//   string or index: the older partial entry is dropped for the new one.
// - A string piece continues only the partial string of its own attribute; a continuation of
//   any other raises Vok::RangeException "string piece out of order" and leaves the partial
//   input as it was, while a first piece that does not go whole starts over in the FlowIn.
// - A child's entity id that another adapter of the log holds (not the child's own) raises
//   Vok::RangeException "entity id in use" before anything is made.
// - A read request whose answer is refused changes no child; the refusal passes on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include <vok/Dir.h>
#include <vok/MsgChannel.h>
#include <vok/NboAttrLogDemuxer.h>
#include <vok/NboAttrLogDemuxerManager.h>
#include <vok/NboAttrLogFlowIn.h>
#include <vok/StreamAdapter.h>

#include "attrlog/AdapterFlags.h"
#include "attrlog/Decoders.h"
#include "attrlog/InputDeclarations.h"
#include "attrlog/InputRows.h"
#include "attrlog/OffTheLog.h"
#include "attrlog/Resends.h"
#include "entity/Attributes.h"
#include "entity/ValueFields.h"

namespace Dovrin::attrlog {

namespace input {

using Iter = Vok::String8::Iterator;

inline constexpr Vok::AttributeId syncModeId = 135;
inline constexpr Vok::AttributeId envelopeId = 144;
inline constexpr Vok::MsgChannel::Mode pieceMode{1};
inline constexpr Vok::MsgChannel::Mode syncedMode{3};
inline constexpr unsigned dirEntrySynced = 3;

// The string that a complete piece reader holds (position 0), sharing its data.
inline Vok::String8 completed(Iter const& it) {
  Vok::String8 s;
  s.dataIs(it.data());
  return s;
}

// --- One record.

// The rest of a piece read into it, on a stream the caller holds.
inline void readPiece(In* in, Iter& it) { Vok::Ptr<Vok::Connection::In>(in) >> it; }

// Sets the applying bit for a write-update and clears it on every way out.
class ApplyingScope {
 public:
  ApplyingScope(Vok::StreamAdapter& sa, bool on) : sa_(on ? &sa : nullptr) {
    if (sa_) sa_->flags().bitIs(adapterFlag::applying, true);
  }
  ~ApplyingScope() {
    if (sa_) sa_->flags().bitIs(adapterFlag::applying, false);
  }
  ApplyingScope(ApplyingScope const&) = delete;
  ApplyingScope& operator=(ApplyingScope const&) = delete;

 private:
  Vok::StreamAdapter* sa_;
};

// What the kinds share of one call. Nothing in it is counted: the caller holds the adapter
// and the stream, and the adapter its entity; a kind whose apply can reach the entity again
// after a reactor ran holds the entity itself (EntityHold).
template <class Sa>
struct Record {
  using X = typename Sa::Observed;

  Record(Sa& a, In* stream, bool isUpdate, unsigned bytes)
      : sa(a), in(stream), update(isUpdate), size(bytes), entity(a.notifierPtr()) {}

  Sa& sa;
  In* in;
  bool update;
  unsigned size;
  X* entity;
  Vok::NboAttrLog::Demuxer* demuxer = nullptr;
  // The entity's FlowIn, when one is open, for a string or a queue entry (no other kind asks);
  // a kind that goes on with it after reactors ran holds it.
  Vok::NboAttrLog::FlowIn* flowIn = nullptr;
  // The payload bytes left before anything of it was read, and the envelope's name end.
  std::uint32_t start = 0;
  std::uint32_t nameEnd = 0;

  bool applying() const { return sa.vok_bitSet().bit(adapterFlag::applying); }
  void applyingIs(bool on) { sa.flags().bitIs(adapterFlag::applying, on); }
  void modeIs(Vok::MsgChannel::Mode m) const {
    if (auto* entry = dynamic_cast<Vok::MsgChannel::Constrainer::VokEntry*>(sa.msgChannelEntry())) {
      entry->modeIs(m);
    }
  }
  std::uint32_t consumed() const { return start - in->readable(); }
  // Moves the read position n bytes on, within the record.
  void skip(std::uint32_t n) const {
    if (n > in->readable()) Vok::throwRangeException("read past the end of the input");
    if (n) in->nextBytes(n);
  }
  // To the envelope's name end, counted from the start of the payload.
  void skipToNameEnd() const {
    if (nameEnd == 0) return;
    std::uint32_t const at = consumed();
    if (nameEnd < at) Vok::throwRangeException("read past the end of the input");
    skip(nameEnd - at);
  }
  // The entity id that follows, left in the stream for the writer that mounts the child.
  Vok::EntityId peekEntityId() const {
    std::uint32_t const at = in->readPosition();
    Vok::EntityId const id = in->nextEntityId();
    in->readPositionIs(at);
    return id;
  }
};

// Keeps the record's entity for a collection's apply, which goes on with the entity's members
// after the reactors it notified ran; one of them may let the entity go meanwhile.
template <class Sa>
using EntityHold = Vok::Ptr<typename Record<Sa>::X>;

// What a key's read learnt of its member: whether it looked the key up, and the member found.
// A store that follows before the map changes needs no lookup of its own.
template <class M>
struct KeyLookup {
  bool done = false;
  M* member = nullptr;
};

// A collection's string key, read where the input holds it: a key the collection holds is
// its member's, sharing its data, so no string is made of it, and the hash is taken once.
// A key that wraps at the ring's end or goes past the record is read as any other. With the
// collection's read cursor (Cursor not void), the member after the one found last is tried
// first: a peer's full state comes in the map's order, and its keys need no hash then.
template <class K, class Map, class M, class Cursor = void>
K readKey(In& in, Map const& map, KeyLookup<M>& lookup, Cursor* cursor = nullptr) {
  if constexpr (travelsAsString<K>) {
    std::uint32_t const at = in.readPosition();
    std::uint32_t const left = std::min(in.readable(), in.unread());
    std::uint8_t const* p = left >= 4 && !map.empty() ? in.spanAt(at, 4) : nullptr;
    std::uint32_t const n = p ? In::loadU32(p) : 0;
    if (p && n <= left - 4 && in.spanAt(at, 4 + n)) {
      unsigned char const* const text = p + 4;
      if constexpr (!std::is_void_v<Cursor>) {
        std::int32_t bucket = cursor->bucket;
        if (M* const g = map.memberAfter(cursor->member, &bucket)) {
          auto const& k = Map::Strategy::MemberKey::key(*g);
          if (k.length() == n && (n == 0 || std::memcmp(k.data()->bytes(), text, n) == 0)) {
            in.nextBytes(4 + n);
            lookup = {true, g};
            *cursor = {g, bucket};
            return K(k);
          }
        }
      }
      std::uint32_t const h = Vok::stringHash(text, n);
      in.nextBytes(4 + n);
      M* const m = map.findText(text, n, h);
      lookup = {true, m};
      if constexpr (!std::is_void_v<Cursor>) {
        *cursor = {m, m ? static_cast<std::int32_t>(map.bucketOfOwnHash(h)) : -1};
      }
      if (m) return K(Map::Strategy::MemberKey::key(*m));
      return K(Vok::String8(std::string_view(reinterpret_cast<char const*>(text), n), h));
    }
  }
  return decode<K>(in);
}
template <class K, class Map>
K readKey(In& in, Map const& map) {
  KeyLookup<std::remove_pointer_t<decltype(map[std::declval<K const&>()])>> unused;
  return readKey<K>(in, map, unused);
}

// Whether field I of V is the one a self-keyed row's key is.
template <class Row, class V, std::size_t I>
constexpr bool isKeyField() {
  return std::string_view(std::get<I>(fieldsOf<V>).name) == Row::keyField;
}

// A value keyed by one of its fields, read field by field as its decoder reads them, the
// key field looked up as it is read.
template <class Row, class V, class Map, class M, class Cursor, std::size_t... I>
V readSelfKeyed(In& in, Map const& map, KeyLookup<M>& lookup, Cursor* cursor,
                std::index_sequence<I...>) {
  static_assert((isKeyField<Row, V, I>() || ...), "the key is one of the value's fields");
  auto const field = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
    using T = FieldType<V, std::tuple_element_t<J, std::remove_cvref_t<decltype(fieldsOf<V>)>>>;
    if constexpr (isKeyField<Row, V, J>()) {
      return readKey<T>(in, map, lookup, cursor);
    } else {
      return decode<T>(in);
    }
  };
  return V{field(std::integral_constant<std::size_t, I>{})...};
}
template <class Row, class V, class Map, class M, class Cursor>
V readSelfKeyed(In& in, Map const& map, KeyLookup<M>& lookup, Cursor* cursor) {
  constexpr std::size_t n = std::tuple_size_v<std::remove_cvref_t<decltype(fieldsOf<V>)>>;
  return readSelfKeyed<Row, V>(in, map, lookup, cursor, std::make_index_sequence<n>{});
}

// The collection of a row.
template <class Row, class Sa>
auto& collectionOf(Record<Sa>& r) {
  return (*r.entity).*RowOfT<typename Sa::Rows, Row::id>::field;
}

template <class E, class Sa>
E readEnumeration(Record<Sa>& r) {
  std::uint32_t const raw = r.in->nextU32();
  Vok::Expect expected(Vok::Exception::rangeExceptionId);
  try {
    return enumerationInstance(E{}, raw);
  } catch (Vok::RangeException const&) {
    if (r.demuxer) r.demuxer->unknownEnumsInc(1);
    return static_cast<E>(raw);
  }
}

template <class Row, class Sa>
void readString(Record<Sa>& r) {
  r.modeIs(pieceMode);
  if (!r.update) {
    if (auto const& reactor = r.sa.reactorAdapter()) Row::forward(*reactor);
    return;
  }
  using namespace Vok::NboAttrLog;
  // Only this attribute's own partial string is continued; a piece that does not start a string
  // or continue that one at its offset is refused, and leaves the partial input as it was.
  bool const serves = r.flowIn && r.flowIn->aid() == Row::id;
  Iter* const held = serves ? r.flowIn->iter() : nullptr;
  Vok::Ptr<FlowIn> const keep(serves ? r.flowIn : nullptr);
  auto complete = [&](Vok::String8 const& whole) {
    if (r.entity) Row::apply(*r.entity, whole);
    if (serves) {
      vokFlowInIteratorDel<Iter>(r.flowIn, Row::id);
      r.demuxer->flowInDel(r.sa.entityId());
    }
  };
  // A string that comes whole in one piece, as most do, is read without an iterator.
  if (!held && r.size != 0) {
    Vok::String8 whole;
    if (r.in->wholePieceRead(whole, std::min<std::uint32_t>(r.size, r.in->readable()))) {
      return complete(whole);
    }
  }
  Iter local;
  Iter* it = held ? held : &local;
  if (r.size != 0) {
    Vok::ConnectionInSizeAnchor const bound(*r.in,
                                            std::min<std::uint32_t>(r.size, r.in->readable()));
    readPiece(r.in, *it);
  }
  if (it->position() == 0) {
    complete(completed(*it));
  } else if (it == &local && r.demuxer) {
    // The FlowIn holds one partial input: another string's or a queue entry's starts over.
    Vok::Ptr<FlowIn> const f = r.demuxer->flowInIs(r.sa.entityId());
    vokFlowInIteratorDel<Iter>(f.ptr(), Row::id);
    vokFlowInIdxDeq<unsigned int>(f);
    vokFlowInIteratorIs(f.ptr(), Row::id, local);
  }
}

template <class Row, class Sa>
void readValue(Record<Sa>& r) {
  using T = typename Row::Type;
  if constexpr (std::is_same_v<T, Vok::String8>) {
    readString<Row>(r);
  } else {
    T const v = [&] {
      if constexpr (std::is_enum_v<T>) {
        return readEnumeration<T>(r);
      } else {
        return decode<T>(*r.in);
      }
    }();
    if (!r.update) return Row::answer(r.sa);
    if (r.entity) Row::apply(*r.entity, v);
  }
}

template <class Row, class Sa>
void readKeyed(Record<Sa>& r, bool add) {
  using K = typename Row::Key;
  using V = typename Row::Value;
  using M = std::remove_pointer_t<decltype(collectionOf<Row>(r).member(std::declval<K>()))>;
  // A write-update's key is looked up as it is read; the store of an added entry that follows
  // uses what the lookup found, nothing having run in between.
  KeyLookup<M> lookup;
  auto const key = [&] {
    if (!r.update || !r.entity) return decode<K>(*r.in);
    auto& c = collectionOf<Row>(r);
    return readKey<K>(*r.in, c.map(), lookup, &c.readCursor());
  };
  if (!add) {
    K const k = key();
    if (!r.update) return Row::answer(r.sa, k);
    if (r.entity) Row::del(*r.entity, k);
    return;
  }
  auto const entry = [&](K const& k, V const& v) {
    if (!r.update) return Row::answer(r.sa, k);
    if (!r.entity) return;
    EntityHold<Sa> const hold(r.entity);
    auto& c = collectionOf<Row>(r);
    // A resent entry survives an open resynchronisation: the store hands back its member.
    M* const* const held = lookup.done ? &lookup.member : nullptr;
    if (auto* m = c.stored(*r.entity, k, v, held)) unmarkResent<Row>(r.sa, *m);
  };
  // Key, then value, each made in place once; a value keyed by one of its fields carries its
  // key, which is read where the value holds it: the value outlives the store.
  if constexpr (Row::selfKeyed) {
    V const value = r.update && r.entity
                        ? readSelfKeyed<Row, V>(*r.in, collectionOf<Row>(r).map(), lookup,
                                                &collectionOf<Row>(r).readCursor())
                        : decode<V>(*r.in);
    entry(Row::keyOf(value), value);
  } else {
    K const k = key();
    V const value = decode<V>(*r.in);
    entry(k, value);
  }
}

// The child of a row deleted by name.
template <class Row, class Sa, class X>
void childDel(Sa& sa, X& e, Vok::Name const& name) {
  Vok::Ptr<typename Row::Child> const child = Row::get(e, name);
  Row::del(e, name);
  if (child) offTheLog(*child, sa.nboAttrLogOut());
}

// The single child deleted.
template <class Row, class Sa, class X>
void singleDel(Sa& sa, X& e) {
  auto const child = Row::get(e);
  Row::del(e);
  if (child) offTheLog(*child, sa.nboAttrLogOut());
}

// A child's entity id from the peer may name no adapter of this log but the child's own: taking
// over another's id would hand that adapter's records to the child.
template <class Sa>
void checkChildEntityId(Record<Sa> const& r, Vok::EntityId const& eid,
                        Vok::Entity const* existing) {
  if (!r.demuxer) return;
  Vok::StreamAdapter* const holder = r.demuxer->reactor(eid);
  if (holder && (!existing || holder->vokNotifierEntity() != existing)) {
    Vok::throwRangeException("entity id in use");
  }
}

template <class Row, class Sa>
void readChildren(Record<Sa>& r, bool add) {
  EntityHold<Sa> const hold(r.entity);
  Vok::Name const name = r.update && r.entity
                             ? readKey<Vok::Name>(*r.in, collectionOf<Row>(r).map())
                             : Vok::Name(r.in->nextString());
  if (!add) {
    if (!r.update) return Row::answer(r.sa, name);
    if (r.entity) childDel<Row>(r.sa, *r.entity, name);
    return;
  }
  r.skipToNameEnd();
  Vok::Ptr<typename Row::Child> child;
  {
    Vok::Expect expected(Vok::NameInUseException::nameInUseExceptionId);
    try {
      if (!r.update) return Row::answer(r.sa, name);
      if (!r.entity) return;
      Vok::EntityId const eid = r.peekEntityId();
      Vok::Ptr<typename Row::Child> const existing = Row::get(*r.entity, name);
      checkChildEntityId(r, eid, existing.ptr());
      if (r.demuxer) r.demuxer->checkEphemeralEntityDeletion(existing.ptr(), eid, true);
      {
        Vok::MsgChannel::DeserializingEidAnchor anchor(eid, r.entity);
        child = Row::create(*r.entity, name);
      }
      // A child that was in place notified nobody: its adapter is mounted here.
      if (r.applying()) Row::answer(r.sa, name);
    } catch (Vok::NameInUseException const&) {
      // A read request changes no child: the refusal goes to the asker.
      if (!r.entity || !r.update) throw;
      childDel<Row>(r.sa, *r.entity, name);
      r.applyingIs(true);
      child = Row::create(*r.entity, name);
    }
  }
  child->vokMarkedForDeletionIs(false);
  r.modeIs(pieceMode);
}

template <class Row, class Sa>
void readSingle(Record<Sa>& r, bool add) {
  EntityHold<Sa> const hold(r.entity);
  if (!add) {
    if (!r.update) return Row::answer(r.sa);
    if (r.entity) singleDel<Row>(r.sa, *r.entity);
    return;
  }
  Vok::Name const name(r.in->nextString());
  r.skipToNameEnd();
  if (!r.update) return Row::answer(r.sa);
  if (!r.entity) return;
  checkChildEntityId(r, r.peekEntityId(), Row::get(*r.entity).ptr());
  {
    Vok::MsgChannel::DeserializingEidAnchor anchor(r.peekEntityId(), r.entity);
    Row::create(*r.entity, name);
  }
  if (r.applying()) {
    Vok::EntityId const eid = r.peekEntityId();
    auto const current = Row::get(*r.entity);
    if (r.demuxer && r.demuxer->checkEphemeralEntityDeletion(current.ptr(), eid, false)) {
      singleDel<Row>(r.sa, *r.entity);
      r.applyingIs(true);
      Row::create(*r.entity, name);
    } else {
      Row::answer(r.sa);
    }
  }
  r.modeIs(pieceMode);
}

// A resent entry survives an open resynchronisation: the store hands back its member.
template <class Row, class Sa>
void queueEntryIs(Record<Sa>& r, unsigned int index, Vok::String8 const& value) {
  if (!r.entity) return;
  if (auto* m = collectionOf<Row>(r).stored(*r.entity, index, value)) unmarkResent<Row>(r.sa, *m);
}

// One entry of the queue: its index and a piece of its value, the entry's pieces joined in
// the entity's FlowIn under the index they belong to.
template <class Row, class Sa>
void readQueue(Record<Sa>& r, bool add) {
  using namespace Vok::NboAttrLog;
  if (!add) {
    unsigned int const index = r.in->nextU32();
    if (!r.update) return Row::answer(r.sa, index);
    if (r.entity) Row::del(*r.entity, index);
    return;
  }
  EntityHold<Sa> const hold(r.entity);
  Vok::ConnectionInSizeAnchor const bound(*r.in, std::min<std::uint32_t>(r.size, r.in->readable()));
  unsigned int const index = r.in->nextU32();
  r.modeIs(pieceMode);
  if (!r.update) {
    if (auto const& reactor = r.sa.reactorAdapter()) Row::forward(*reactor, index);
    return;
  }
  if (r.flowIn && r.flowIn->idx() && *r.flowIn->idx() == index) {
    Vok::Ptr<FlowIn> const keep(r.flowIn);
    Iter* it = vokFlowInIterator<Iter>(r.flowIn, Row::id, false);
    if (r.size != 0) readPiece(r.in, *it);
    if (it->position() != 0) return;
    Vok::String8 const whole = completed(*it);
    queueEntryIs<Row>(r, index, whole);
    vokFlowInIteratorDel<Iter>(r.flowIn, Row::id);
    vokFlowInIdxDeq<unsigned int>(keep);
    r.demuxer->flowInDel(r.sa.entityId());
    return;
  }
  // An entry that comes whole in one piece, as most do, is read without an iterator.
  if (r.size != 0) {
    Vok::String8 whole;
    if (r.in->wholePieceRead(whole, r.in->readable())) return queueEntryIs<Row>(r, index, whole);
  }
  Iter local;
  if (r.size != 0) readPiece(r.in, local);
  if (local.position() == 0) return queueEntryIs<Row>(r, index, completed(local));
  if (!r.demuxer) return;
  Vok::Ptr<FlowIn> const f = r.demuxer->flowInIs(r.sa.entityId());
  vokFlowInIteratorDel<Iter>(f.ptr(), Row::id);
  vokFlowInIdxDeq<unsigned int>(f);
  vokFlowInIdxEnq<unsigned int>(f, index);
  vokFlowInIteratorIs(f.ptr(), Row::id, local);
}

// Record 135: every adapter of the entity under this adapter's id, in every attribute-log
// demultiplexer of the process, takes the mode.
template <class Sa>
void readSyncMode(Record<Sa>& r) {
  auto const mode = Vok::StreamAdapter::SyncModeInstance(r.in->nextU32());
  Vok::Entity const* const mine = r.sa.vokNotifierEntity();
  Vok::EntityId const id = r.sa.entityId();
  if (mine && (id.low & 1) != 0) {
    for (auto it = Vok::globalNboAttrLogDemuxerManager()->nboDemuxerIterator(); it; ++it) {
      Vok::Ptr<Vok::StreamAdapter> const other(it->reactor(id));
      if (!other || other->vokNotifierEntity() != mine) continue;
      struct ChangeScope {
        Vok::StreamAdapter& sa;
        explicit ChangeScope(Vok::StreamAdapter& a) : sa(a) {
          sa.flags().bitIs(adapterFlag::modeChange, true);
        }
        ~ChangeScope() { sa.flags().bitIs(adapterFlag::modeChange, false); }
      } const change(*other);
      other->syncModeIs(mode);
    }
  }
  r.modeIs(syncedMode);
  if (static_cast<std::uint32_t>(mode) != 1) return;
  Vok::Ptr<typename Record<Sa>::X> const e = r.sa.notifier();
  if (!e) return;
  auto* dir = dynamic_cast<Vok::Dir*>(e->parent().ptr());
  if (!dir) return;
  r.applyingIs(false);
  Vok::Ptr<Vok::Dir::Entry> const entry = dir->entry(e->name());
  if (entry && entry->entity().ptr() == e.ptr()) entry->stateIs(dirEntrySynced);
}

// Envelope 144 / -144: the first id it lists that names one of the type's children becomes
// the record's; the name end stays for the child's case.
template <class Rows, class Sa>
Vok::AttributeId readEnvelope(Record<Sa>& r, Vok::AttributeId id) {
  r.start = r.in->readable();
  std::uint32_t const length = r.in->nextU16();
  r.nameEnd = r.in->nextU16();
  while (r.consumed() < length) {
    Vok::AttributeId const v = r.in->nextint();
    if (!Rows::childId(v)) continue;
    std::uint32_t const at = r.consumed();
    if (length > at) r.skip(length - at);
    id = v;
    break;
  }
  if (id > 0) r.in->nextU32();
  return id;
}

template <class Sa>
[[noreturn]] void refuseReadOnlyProxy(Sa& sa) {
  auto const e = sa.notifier();
  Vok::String8 const name = e ? e->fullName() : Vok::String8();
  Vok::Ptr<Vok::NboAttrLog::Out> const out = sa.nboAttrLogOut();
  Vok::throwInternalException(Vok::String8("write-update from readonly proxy: ") + name +
                              " peerName: " + (out ? out->peerName() : Vok::String8()));
}

// The record's row reads it; one that no row takes goes to the framework.
template <class Rows, class Sa>
[[gnu::always_inline]] inline void dispatchRecord(
    Record<Sa>& r, Vok::AttributeId id, Vok::StreamAdapter::DeserializationOptions options,
    Vok::Ptr<In> const& given) {
  Sa& sa = r.sa;
  bool const handled = Rows::dispatch(id, [&](auto row, bool add) {
    using Row = decltype(row);
    // Only a string or a queue entry goes on with partial input: the FlowIn is looked up for
    // them alone, before anything of the record is read.
    if constexpr (isString<Row>() || Row::kind == Kind::queue) {
      if (auto const* d = r.demuxer) {
        r.flowIn = const_cast<Vok::NboAttrLog::FlowIn*>(d->flowInOf(sa.entityId()));
      }
    }
    if constexpr (Row::kind == Kind::value) {
      readValue<Row>(r);
    } else if constexpr (Row::kind == Kind::keyed) {
      readKeyed<Row>(r, add);
    } else if constexpr (Row::kind == Kind::children) {
      readChildren<Row>(r, add);
    } else if constexpr (Row::kind == Kind::single) {
      readSingle<Row>(r, add);
    } else if constexpr (Row::kind == Kind::queue) {
      readQueue<Row>(r, add);
    }
  });
  if (!handled) sa.doBaseVokNboAttrLogSaMsg(id, options, r.size, given);
}

// Any record, handed over for reading (given) or as a write-update.
template <class Rows, class Sa>
[[gnu::noinline]] void readAnyRecord(Sa& sa, Vok::AttributeId id,
                                     Vok::StreamAdapter::DeserializationOptions options,
                                     unsigned size, Vok::Ptr<In> const& given) {
  bool const update = !given;
  In* in = given.ptr();
  if (update) {
    Vok::Ptr<Vok::NboAttrLog::Out> const& out = sa.nboAttrLogOut();
    if (out) in = out->pairedInput();
    if (!in) return;
    if (sa.vok_bitSet().bit(adapterFlag::applying)) {
      Vok::throwInternalException("entity reactor is already active");
    }
  }
  ApplyingScope const applying(sa, update);
  Record<Sa> r(sa, in, update, size);
  if (update && sa.vok_bitSet().bit(adapterFlag::readOnlyProxy) && !sa.readOnlyRemoteOk(id) &&
      !sa.convertedToWritable(false)) {
    refuseReadOnlyProxy(sa);
  }
  if constexpr (Rows::hasChildren) {
    if (id == envelopeId || id == -envelopeId) id = readEnvelope<Rows>(r, id);
  }
  // The one it joined, read without a virtual call on every record.
  r.demuxer = sa.joinedDemuxer();
  if (id == syncModeId) return readSyncMode(r);
  dispatchRecord<Rows>(r, id, options, given);
}

// Nearly every record is a write-update of the adapter's own input, to an adapter neither
// applying nor a read-only proxy, and neither an envelope nor a mode: that one is read here,
// with the fewest tests; any other by readAnyRecord, which tests again what it needs.
template <class Rows, class Sa>
void readRecord(Sa& sa, Vok::AttributeId id, Vok::StreamAdapter::DeserializationOptions options,
                unsigned size, Vok::Ptr<In> const& given) {
  Vok::NboAttrLog::Out const* const out = sa.nboAttrLogOut().ptr();
  In* const in = out ? out->pairedInput() : nullptr;
  bool const envelope = Rows::hasChildren && (id == envelopeId || id == -envelopeId);
  if (given || !in ||
      (sa.vok_bitSet().value() & (adapterFlag::applying | adapterFlag::readOnlyProxy)) ||
      envelope || id == syncModeId) {
    return readAnyRecord<Rows>(sa, id, options, size, given);
  }
  ApplyingScope const applying(sa, true);
  Record<Sa> r(sa, in, true, size);
  r.demuxer = sa.joinedDemuxer();
  dispatchRecord<Rows>(r, id, options, given);
}

}  // namespace input

}  // namespace Dovrin::attrlog
