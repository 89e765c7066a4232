// The records of the attribute log, composed on an output log: every record is a header, token
// 1, its payload and token 3, with nothing else between them on the log. One function per
// record kind, and one encoding per value kind:
//
//   record               attribute id   size flag, fixed size   payload
//   scalar               +id            by the value's kind     the value
//   string piece         +id            1, 0                    one piece of the string
//   keyed add            +id            1, 0                    the key, then the value
//   keyed delete         -id            1, 0                    the key
//   queue entry          +id            1, 0                    the u32 index, one piece
//   queue delete         -id            1, 0                    the u32 index
//   child delete         -id            1, 0                    the child's name, whole
//   single-child delete  -id            0, 0                    nothing
//   orphan announcement  136            1, 0                    sections 1, 3, 4: type id,
//                                                               name, entity id
//   child announcement   +id            1, 0                    the child's name, its entity id
//
// The header carries the adapter's entity id (words 1 and 0 in the orphan announcement), kind
// word 0 (0x97 in the child announcement) and last byte 0. A scalar of a bool or u8 has size
// flag 0 and fixed size 1, of a u16 0 and 2, of a u32 0 and 4; every other value kind 1 and 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include <l3/VrfName.h>
#include <quelm/Quelm.h>
#include <vok/Connection.h>
#include <vok/NboAttrLog.h>

#include "entity/ValueFields.h"

namespace Dovrin::attrlog {

using Out = Vok::Ptr<Vok::NboAttrLog::Out>;

inline constexpr Vok::AttributeId orphanAttributeId = 136;
inline constexpr std::uint32_t childAnnounceKind = 0x97;
// The message limit of a queue entry's piece.
inline constexpr std::uint32_t queuePieceLimit = 32735;

// A scalar record's size flag and fixed size, by its value's type.
template <class T>
struct ScalarSize {
  static constexpr std::uint8_t flag = 1;
  static constexpr std::uint32_t fixed = 0;
};
template <class T>
requires(std::is_same_v<T, bool> || std::is_same_v<T, unsigned char> ||
         std::is_same_v<T, unsigned short> ||
         std::is_same_v<T, unsigned int>) struct ScalarSize<T> {
  static constexpr std::uint8_t flag = 0;
  static constexpr std::uint32_t fixed = sizeof(T);
};

// A value kind whose encoding is always as long: its bytes and the store of the stream's
// writer of that kind (an enumeration's the int of its enumerator); 0 for any other kind.
template <class T>
struct FixedSize {
  static constexpr std::uint32_t bytes = 0;
};
template <class T>
requires(std::is_same_v<T, bool>) struct FixedSize<T> {
  static constexpr std::uint32_t bytes = 1;
  static void store(std::uint8_t* p, bool v) { Vok::NboAttrLog::Out::storeBool(p, v); }
};
template <class T>
requires(std::is_same_v<T, unsigned char>) struct FixedSize<T> {
  static constexpr std::uint32_t bytes = 1;
  static void store(std::uint8_t* p, unsigned char v) { *p = v; }
};
template <class T>
requires(std::is_same_v<T, unsigned short>) struct FixedSize<T> {
  static constexpr std::uint32_t bytes = 2;
  static void store(std::uint8_t* p, unsigned short v) { Vok::NboAttrLog::Out::storeU16(p, v); }
};
template <class T>
requires(std::is_same_v<T, unsigned int>) struct FixedSize<T> {
  static constexpr std::uint32_t bytes = 4;
  static void store(std::uint8_t* p, unsigned int v) { Vok::NboAttrLog::Out::storeU32(p, v); }
};
template <class T>
requires(std::is_same_v<T, int> || std::is_enum_v<T>) struct FixedSize<T> {
  static constexpr std::uint32_t bytes = 4;
  static void store(std::uint8_t* p, T v) {
    Vok::NboAttrLog::Out::storeInt(p, static_cast<int>(v));
  }
};
template <class T>
requires(std::is_same_v<T, double>) struct FixedSize<T> {
  static constexpr std::uint32_t bytes = 8;
  static void store(std::uint8_t* p, double v) { Vok::NboAttrLog::Out::storeDouble(p, v); }
};
// The network values as their writers write them (quelm/Quelm.h): an IPv4 address as the u32
// of its bytes reversed, an IPv6 address as its four words, a port as its u16.
template <class T>
requires(std::is_same_v<T, Quelm::IpAddr>) struct FixedSize<T> {
  static constexpr std::uint32_t bytes = 4;
  static void store(std::uint8_t* p, Quelm::IpAddr a) {
    Vok::NboAttrLog::Out::storeU32(p, __builtin_bswap32(a.value()));
  }
};
template <class T>
requires(std::is_same_v<T, Quelm::Ip6Addr>) struct FixedSize<T> {
  static constexpr std::uint32_t bytes = 16;
  static void store(std::uint8_t* p, Quelm::Ip6Addr const& a) {
    for (int i = 0; i < 4; ++i) Vok::NboAttrLog::Out::storeU32(p + 4 * i, a.word(i));
  }
};
template <class T>
requires(std::is_same_v<T, Quelm::Port>) struct FixedSize<T> {
  static constexpr std::uint32_t bytes = 2;
  static void store(std::uint8_t* p, Quelm::Port v) {
    Vok::NboAttrLog::Out::storeU16(p, v.value());
  }
};

// A value type's fields, as its encoder writes them: each in list order (attrlog/ValueCodec.h).
template <class X>
concept HasValueFields = requires {
  valueFields(static_cast<X const*>(nullptr));
};

template <template <class> class Trait, class X, std::size_t... I>
constexpr bool fieldsAll(std::index_sequence<I...>) {
  return (Trait<FieldTypeAt<X, I>>::known && ...);
}

// A value whose encoding's length follows from the value, so that its record can be written in
// one room: length(v) bytes, which store(p, v) writes at p as encode writes them, answering
// where they end. A kind of one length, a whole string (a name too), an entity id, an interface
// id, and a value type whose fields all are; any other kind is not known.
template <class T>
struct KnownLength {
  static constexpr bool known = false;
};
template <class T>
requires(FixedSize<T>::bytes != 0) struct KnownLength<T> {
  static constexpr bool known = true;
  static std::uint32_t length(T const&) { return FixedSize<T>::bytes; }
  static std::uint8_t* store(std::uint8_t* p, T const& v) {
    FixedSize<T>::store(p, v);
    return p + FixedSize<T>::bytes;
  }
};
template <class T>
requires(std::is_same_v<T, Vok::String8> || std::is_same_v<T, Vok::Name> ||
         std::is_same_v<T, L3::VrfName>) struct KnownLength<T> {
  static constexpr bool known = true;
  static std::uint32_t length(Vok::String8 const& s) { return 4 + s.length(); }
  static std::uint8_t* store(std::uint8_t* p, Vok::String8 const& s) {
    Vok::NboAttrLog::Out::storeString(p, s);
    return p + 4 + s.length();
  }
};
template <>
struct KnownLength<Vok::EntityId> {
  static constexpr bool known = true;
  static std::uint32_t length(Vok::EntityId const&) { return 8; }
  static std::uint8_t* store(std::uint8_t* p, Vok::EntityId const& v) {
    Vok::NboAttrLog::Out::storeU32(p, v.low);
    Vok::NboAttrLog::Out::storeU32(p + 4, v.high);
    return p + 8;
  }
};
// A value of known length measured once for its record: what length() measured is what
// store(p) writes at p, answering where it ends.
template <class T>
class Measured {
 public:
  explicit Measured(T const& v) : v_(v) {}
  std::uint32_t length() const { return KnownLength<T>::length(v_); }
  std::uint8_t* store(std::uint8_t* p) const { return KnownLength<T>::store(p, v_); }

 private:
  T const& v_;
};
// An interface id as its name from the interface table, a whole string: the table is asked
// once per record.
template <>
class Measured<Quelm::IntfId> {
 public:
  explicit Measured(Quelm::IntfId i) : name_(i.nameText()) {}
  std::uint32_t length() const { return 4 + static_cast<std::uint32_t>(name_.size()); }
  std::uint8_t* store(std::uint8_t* p) const {
    auto const n = static_cast<std::uint32_t>(name_.size());
    Vok::NboAttrLog::Out::storeText(p, name_.data(), n);
    return p + 4 + n;
  }

 private:
  std::string_view name_;
};
template <>
struct KnownLength<Quelm::IntfId> {
  static constexpr bool known = true;
  static std::uint32_t length(Quelm::IntfId i) { return Measured<Quelm::IntfId>(i).length(); }
  static std::uint8_t* store(std::uint8_t* p, Quelm::IntfId i) {
    return Measured<Quelm::IntfId>(i).store(p);
  }
};
template <HasValueFields X>
requires(fieldsAll<KnownLength, X>(FieldIndices<X>())) struct KnownLength<X> {
  static constexpr bool known = true;
  static std::uint32_t length(X const& v) {
    std::uint32_t n = 0;
    forEachField(v, [&n](auto const& field) {
      n += KnownLength<std::remove_cvref_t<decltype(field)>>::length(field);
    });
    return n;
  }
  static std::uint8_t* store(std::uint8_t* p, X const& v) {
    forEachField(v, [&p](auto const& field) {
      p = KnownLength<std::remove_cvref_t<decltype(field)>>::store(p, field);
    });
    return p;
  }
};

// One value with its kind's writer: an enumeration as the int of its enumerator, a name as a
// whole string, any other value with the writer of its type.
template <class T>
void encode(Out const& out, T const& v) {
  if constexpr (std::is_enum_v<T>) {
    out << static_cast<int>(v);
  } else if constexpr (std::is_same_v<T, Vok::Name>) {
    out << static_cast<Vok::String8 const&>(v);
  } else {
    out << v;
  }
}

inline Vok::NboAttrLog::MsgHeader header(Vok::EntityId const& entity, Vok::AttributeId id,
                                         std::uint8_t sizeFlag = 1, std::uint32_t fixed = 0,
                                         std::uint32_t kind = 0) {
  Vok::NboAttrLog::MsgHeader h;
  h.entityIdLow = entity.low;
  h.entityIdHigh = entity.high;
  h.attributeId = id;
  h.sizeFlag = sizeFlag;
  h.fixedSize = fixed;
  h.kind = kind;
  return h;
}

using Head = Vok::NboAttrLog::RecordHead;

// Header, token 1, what payload(out) writes, token 3.
template <class Payload>
void record(Out const& out, Head const& h, Payload&& payload) {
  out->recordBegin(h);
  payload(out);
  out->recordEnd();
}

// The record of the measured values, in order, in one room.
template <class... M>
[[gnu::always_inline]] inline void measuredRecord(Out const& out, Head const& h, M const&... m) {
  out->oneRoomRecord(h, (m.length() + ...),
                     [&](std::uint8_t* p) noexcept { ((p = m.store(p)), ...); });
}

// A record whose payload is the values given, in order: in one room where each is of known
// length and the log takes the record at once.
template <class... T>
void valuesRecord(Out const& out, Head const& h, T const&... v) {
  if constexpr ((KnownLength<T>::known && ...)) {
    if (out->recordGoesAtOnce()) return measuredRecord(out, h, Measured<T>(v)...);
  }
  record(out, h, [&](Out const& o) { (encode<T>(o, v), ...); });
}

// A record whose payload is one value, as value() makes it: one of known length goes with its
// record in one room, made just before the record where the log takes it at once (a refused
// record reads nothing), else after token 1.
template <class T, class Value>
void valueRecord(Out const& out, Head const& h, Value&& value) {
  if constexpr (FixedSize<T>::bytes != 0) {
    if (out->recordGoesAtOnce()) {
      T const v = value();
      return out->oneRoomRecord(h, FixedSize<T>::bytes,
                                [&](std::uint8_t* p) noexcept { FixedSize<T>::store(p, v); });
    }
    out->fixedRecord(h, FixedSize<T>::bytes,
                     [&](std::uint8_t* p) { FixedSize<T>::store(p, value()); });
  } else {
    if constexpr (KnownLength<T>::known) {
      if (out->recordGoesAtOnce()) {
        T const& v = value();
        return out->oneRoomRecord(h, KnownLength<T>::length(v),
                                  [&](std::uint8_t* p) noexcept { KnownLength<T>::store(p, v); });
      }
    }
    record(out, h, [&](Out const& o) { encode<T>(o, value()); });
  }
}

// The value is made only for a record the log takes, so that a read of the entity counts with
// the record.
template <class T, class Read>
void scalarRecord(Out const& out, Vok::EntityId const& entity, Vok::AttributeId id, Read&& read) {
  valueRecord<T>(out, header(entity, id, ScalarSize<T>::flag, ScalarSize<T>::fixed), read);
}

// The next piece of the iterator's string; the iterator moves past it once it is written. The
// piece is as long as the piece writer makes it in a record of its own, so its record goes in one
// room.
inline void pieceRecord(Out const& out, Vok::EntityId const& entity, Vok::AttributeId id,
                        Vok::String8::IteratorConst& it) {
  using Stream = Vok::NboAttrLog::Out;
  Stream::Piece const piece = Stream::pieceOf(it, out->pieceAloneLimit());
  out->fixedRecord(header(entity, id), piece.bytes(),
                   [&](std::uint8_t* p) noexcept { Stream::storePiece(p, piece); });
  Stream::pieceWritten(it, piece);
}

// A value that carries its own key (a known host its host) goes without the key before it.
template <class V>
struct ValueCarriesKey : std::false_type {};

template <class K, class V>
void keyedAddRecord(Out const& out, Vok::EntityId const& entity, Vok::AttributeId id, K const& key,
                    V const& value) {
  if constexpr (ValueCarriesKey<V>::value) {
    valuesRecord(out, header(entity, id), value);
  } else {
    valuesRecord(out, header(entity, id), key, value);
  }
}

template <class K>
void keyedDeleteRecord(Out const& out, Vok::EntityId const& entity, Vok::AttributeId id,
                       K const& key) {
  valueRecord<K>(out, header(entity, -id), [&]() -> K const& { return key; });
}

// A queue entry's piece goes under the lowered limit, its token 3 included.
inline void queueEntryRecord(Out const& out, Vok::EntityId const& entity, Vok::AttributeId id,
                             unsigned int index, Vok::String8::IteratorConst& it) {
  using Stream = Vok::NboAttrLog::Out;
  if (out->recordGoesAtOnce()) {
    // The piece as the lowered limit makes it after the index.
    Stream::Piece const piece =
        Stream::pieceOf(it, Stream::pieceLimitIn(queuePieceLimit, Stream::pieceOverhead + 4));
    out->oneRoomRecord(header(entity, id), 4 + piece.bytes(), [&](std::uint8_t* p) noexcept {
      Stream::storeU32(p, index);
      Stream::storePiece(p + 4, piece);
    });
    return Stream::pieceWritten(it, piece);
  }
  Vok::ConnectionOutSizeAnchor anchor(*out, queuePieceLimit);
  record(out, header(entity, id), [&](Out const& o) {
    o << index;
    o->writePiece(it);
  });
}

inline void queueDeleteRecord(Out const& out, Vok::EntityId const& entity, Vok::AttributeId id,
                              unsigned int index) {
  valueRecord<unsigned int>(out, header(entity, -id), [&] { return index; });
}

inline void childDeleteRecord(Out const& out, Vok::EntityId const& entity, Vok::AttributeId id,
                              Vok::Name const& name) {
  keyedDeleteRecord(out, entity, id, name);
}

inline void singleChildDeleteRecord(Out const& out, Vok::EntityId const& entity,
                                    Vok::AttributeId id) {
  out->fixedRecord(header(entity, -id, 0, 0), 0, [](std::uint8_t*) noexcept {});
}

inline void orphanAnnouncement(Out const& out, Vok::String8 const& typeName, Vok::Name const& name,
                               Vok::EntityId const& entity) {
  using Section = Vok::NboAttrLog::Out::PayloadSection;
  record(out, header(Vok::EntityId{1, 0}, orphanAttributeId), [&](Out const& o) {
    o->currentPayloadSectionIs(Section(1));
    o << Vok::TypeId(typeName);
    o->currentPayloadSectionIs(Section(3));
    encode<Vok::Name>(o, name);
    o->currentPayloadSectionIs(Section(4));
    o << entity;
  });
}

inline void childAnnounceRecord(Out const& out, Vok::EntityId const& parent, Vok::AttributeId id,
                                Vok::Name const& name, Vok::EntityId const& child) {
  valuesRecord(out, header(parent, id, 1, 0, childAnnounceKind), name, child);
}

}  // namespace Dovrin::attrlog
