// What each row kind of an entity type's attribute list (entity/Attributes.h) means to the
// attribute log, the row types that the engines walk, and the expansions of a list into the
// named members of a state adapter, its reactor adapter and its FlowOut. What a kind is to the
// log is logKind's, in one place:
//
//   SCALAR, CHECKED, VIRTUAL   a logged value, read through the entity's getter: a string
//                              (Vok::String8) goes in pieces, any other type as one scalar
//   QUEUE_METADATA             a scalar, made from the type's queue's index words
//   KEYED                      a keyed collection
//   CHILDREN                   a collection of child entities
//   CHILD                      a single child entity
//   QUEUE                      the queue
//   CONSTANT, TEXT_CONSTANT,   not logged: no bit, no reactor
//   BUILT_CONSTANT
//
// The expansions go by the rows' forms and families (entity/Attributes.h), each written once for
// the rows that have its member; a row of a form an expansion does not name gets nothing there.
//
// The n-th logged row of a type (from 1, in id order) owns bit 1 << n of its FlowOut's word:
// a dirty bit for a value, a queue or a single child, a has-synced bit for a collection.
//
// The expansions, each inside the class it names, where Observed names the entity type X and
// Adapter its X::VokNboAttrLogSa:
//   DOVRIN_ATTRLOG_ROW_TYPE      the adapter's Rows: one row type per logged row
//   DOVRIN_ATTRLOG_REACTOR_ROW   the adapter's reactors onA() and onA(key), virtual; a string's
//                                writer vokHandleASerialize(), a keyed collection's
//                                vokHandleASerializeSing(key, value, deleted) and
//                                vokHandleASerializeColl(), a child collection's
//                                vokHandleASerializeSing(name, child), vokHandleASerializeColl()
//                                and aNboAttrLogAdapterIs, aNboAttrLogAdapter (null: the
//                                lookup is the child's own) and aNboAttrLogAdapterDel; a
//                                single child's three of them; the queue's
//                                vokHandleASerializeSing(index, value, deleted) and
//                                vokHandleASerializeColl()
//   DOVRIN_ATTRLOG_FORWARD_ROW   the reactor adapter's forwards to them
//   DOVRIN_ATTRLOG_BIT_ROW       VokDirtyBitSet0's vokIsADirtyIs(bool) or vokAHasSyncedIs(bool)
//   DOVRIN_ATTRLOG_KEYS_ROW      the FlowOut's dirty-key node class VokVokIsADirty, its map and
//                                newVokIsADirty, vokIsADirtyIs and the two vokIsADirtyDel, and
//                                dirtyKeyState(IdTag<id>), by which the writers (and keysOwed)
//                                reach the map
//   DOVRIN_ATTRLOG_NODE_ROW      the node classes' names, for their destructors
// For example the row ROW(KEYED, 259, nameServer, NameServer, System::NameServerId,
// Quelm::IpAddr) gives the reactor onNameServer(System::NameServerId), its forward, the setter
// vokNameServerHasSyncedIs(bool), the node class VokVokIsNameServerDirty and its map.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <vok/String.h>

#include "entity/Attributes.h"

namespace Dovrin::attrlog {

enum class LogKind : std::uint8_t { none, scalar, string, keyed, children, single, queue };

// What a row of the kind, of the type T (its value's, for a value), is to the log.
constexpr LogKind logKind(AttributeKind kind, bool isString) {
  switch (kind) {
    case AttributeKind::scalar:
    case AttributeKind::checked:
    case AttributeKind::virtualScalar:
      return isString ? LogKind::string : LogKind::scalar;
    case AttributeKind::queueMetadata:
      return LogKind::scalar;
    case AttributeKind::keyed:
      return LogKind::keyed;
    case AttributeKind::children:
      return LogKind::children;
    case AttributeKind::child:
      return LogKind::single;
    case AttributeKind::queue:
      return LogKind::queue;
    case AttributeKind::constant:
    case AttributeKind::textConstant:
    case AttributeKind::builtConstant:
      return LogKind::none;
  }
  return LogKind::none;
}
template <AttributeKind Kind, class T = void>
inline constexpr LogKind logKindOf = logKind(Kind, std::is_same_v<T, Vok::String8>);

constexpr bool ownsDirtyBit(LogKind k) {
  return k == LogKind::scalar || k == LogKind::string || k == LogKind::single ||
         k == LogKind::queue;
}
constexpr bool isCollection(LogKind k) { return k == LogKind::keyed || k == LogKind::children; }

// The index words of the type's queue, as a value of type T; React is the adapter's reactor
// of it.
template <Vok::AttributeId Id, AttributeKind Kind, class T, auto React>
struct MetadataRow {
  static constexpr Vok::AttributeId id = Id;
  static constexpr LogKind kind = logKindOf<Kind, T>;
  using Type = T;
  static constexpr auto react = React;
};

// A value read through the getter Get.
template <Vok::AttributeId Id, AttributeKind Kind, class T, auto Get, auto React>
struct ValueRow : MetadataRow<Id, Kind, T, React> {
  static constexpr auto get = Get;
};

// A collection field of the entity, keyed by K (a queue by its unsigned index).
template <Vok::AttributeId Id, AttributeKind Kind, class K, auto Field, auto React>
struct CollectionRow {
  static constexpr Vok::AttributeId id = Id;
  static constexpr LogKind kind = logKindOf<Kind>;
  using Key = K;
  static constexpr auto field = Field;
  static constexpr auto react = React;
};

template <Vok::AttributeId Id, AttributeKind Kind, auto Field, auto React>
struct SingleRow {
  static constexpr Vok::AttributeId id = Id;
  static constexpr LogKind kind = logKindOf<Kind>;
  static constexpr auto field = Field;
  static constexpr auto react = React;
};

// Closes a list; no attribute.
struct EndRow {
  static constexpr Vok::AttributeId id = 0;
  static constexpr LogKind kind = LogKind::none;
};

template <class... R>
struct Rows {
  static constexpr std::size_t count = sizeof...(R) - 1;
  static constexpr std::array<Vok::AttributeId, sizeof...(R)> ids{R::id...};
  static constexpr std::array<LogKind, sizeof...(R)> kinds{R::kind...};

  static constexpr std::size_t indexOf(Vok::AttributeId id) {
    for (std::size_t i = 0; i < count; ++i) {
      if (ids[i] == id) return i;
    }
    return count;
  }
  static constexpr bool logs(Vok::AttributeId id) { return indexOf(id) < count; }
  // The bit of a logged attribute; 0 for any other id.
  static constexpr std::uint32_t bitOf(Vok::AttributeId id) {
    return logs(id) ? std::uint32_t{1} << (indexOf(id) + 1) : 0;
  }
  static constexpr std::uint32_t maskOf(bool (*test)(LogKind)) {
    std::uint32_t m = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (test(kinds[i])) m |= std::uint32_t{1} << (i + 1);
    }
    return m;
  }
  static constexpr std::uint32_t dirtyMask = maskOf(ownsDirtyBit);
  static constexpr std::uint32_t syncedMask = maskOf(isCollection);
  // The word of a new FlowOut whose start is above the first k rows: those rows' collections
  // synced, every other row from row k on owed.
  static constexpr std::array<std::uint32_t, sizeof...(R)> startWords = [] {
    std::array<std::uint32_t, sizeof...(R)> w{};
    for (std::size_t k = 0; k <= count; ++k) {
      for (std::size_t i = 0; i < count; ++i) {
        bool const on = isCollection(kinds[i]) ? i < k : i >= k;
        if (on) w[k] |= std::uint32_t{1} << (i + 1);
      }
    }
    return w;
  }();
  static constexpr bool ascending = [] {
    for (std::size_t i = 1; i < count; ++i) {
      if (ids[i - 1] >= ids[i]) return false;
    }
    return true;
  }();
  static_assert(ascending, "a type's rows go in ascending id order");
  // The word of a new FlowOut: attributes from start on owed, collections below it synced.
  static constexpr std::uint32_t initialWord(Vok::AttributeId start) {
    auto const s = static_cast<std::uint32_t>(start);
    std::size_t k = 0;
    while (k < count && s > static_cast<std::uint32_t>(ids[k])) ++k;
    return startWords[k];
  }
  // Calls f with each row type but the end, in list order.
  template <class F>
  static void forEach(F&& f) {
    (f(R{}), ...);
  }
};

// The row of a logged attribute id.
template <class L, Vok::AttributeId Id>
struct RowOf;
template <Vok::AttributeId Id, class R, class... More>
struct RowOf<Rows<R, More...>, Id>
    : std::conditional_t<R::id == Id, std::type_identity<R>, RowOf<Rows<More...>, Id>> {};
template <Vok::AttributeId Id>
struct RowOf<Rows<EndRow>, Id> {
  using type = EndRow;
};
template <class L, Vok::AttributeId Id>
using RowOfT = typename RowOf<L, Id>::type;

// The row of the type's queue.
template <class L>
struct QueueRowOf;
template <class R, class... More>
struct QueueRowOf<Rows<R, More...>>
    : std::conditional_t<R::kind == LogKind::queue, std::type_identity<R>,
                         QueueRowOf<Rows<More...>>> {};

// The dirty-key map of a collection is found by its id.
template <Vok::AttributeId Id>
struct IdTag {};

// Whether a FlowOut holds an owed key of the collection of row R. A template of its own, so
// that a type without collections never names the dirty-key maps it lacks.
template <class R, class F>
bool keyOwed(F const& fo) {
  return !fo.dirtyKeyState(IdTag<R::id>{}).empty();
}

// Whether a FlowOut holds an owed key of any of its collections.
template <class L, class F>
bool keysOwed(F const& fo) {
  bool owed = false;
  L::forEach([&](auto row) {
    using R = decltype(row);
    if constexpr (isCollection(R::kind)) owed = owed || keyOwed<R>(fo);
  });
  return owed;
}

}  // namespace Dovrin::attrlog

// --- The adapter's Rows.
#define DOVRIN_ATTRLOG_ROW_TYPE(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_ATTRLOG_ROW_TYPE_, KIND, __VA_ARGS__)
#define DOVRIN_ATTRLOG_ROW_TYPE_VALUE DOVRIN_DOES(DOVRIN_ATTRLOG_VALUE_ROW)
#define DOVRIN_ATTRLOG_ROW_TYPE_METADATA DOVRIN_DOES(DOVRIN_ATTRLOG_METADATA_ROW)
#define DOVRIN_ATTRLOG_ROW_TYPE_BY_KEY DOVRIN_DOES(DOVRIN_ATTRLOG_COLLECTION_ROW)
#define DOVRIN_ATTRLOG_ROW_TYPE_CHILD DOVRIN_DOES(DOVRIN_ATTRLOG_SINGLE_ROW)
#define DOVRIN_ATTRLOG_VALUE_ROW(KIND, ID, NAME, CALLBACK, TYPE, ...)               \
  Dovrin::attrlog::ValueRow<ID, DOVRIN_ATTRIBUTE_KIND(KIND), TYPE, &Observed::NAME, \
                            &Adapter::on##CALLBACK>,
#define DOVRIN_ATTRLOG_METADATA_ROW(KIND, ID, NAME, CALLBACK, RECORD, ...) \
  Dovrin::attrlog::MetadataRow<ID, DOVRIN_ATTRIBUTE_KIND(KIND), RECORD, &Adapter::on##CALLBACK>,
// KEY is a KEYED row's key, a CHILDREN row's name, a QUEUE row's index.
#define DOVRIN_ATTRLOG_COLLECTION_ROW(KIND, ID, NAME, CALLBACK, KEY, ...)                  \
  Dovrin::attrlog::CollectionRow<ID, DOVRIN_ATTRIBUTE_KIND(KIND), KEY, &Observed::NAME##_, \
                                 &Adapter::on##CALLBACK>,
#define DOVRIN_ATTRLOG_SINGLE_ROW(KIND, ID, NAME, CALLBACK, ...)                  \
  Dovrin::attrlog::SingleRow<ID, DOVRIN_ATTRIBUTE_KIND(KIND), &Observed::NAME##_, \
                             &Adapter::on##CALLBACK>,

// --- The adapter's reactors: each hands its attribute's id to the adapter's engines; a string
// also has its writer, a keyed collection its single-entry and whole-collection writers.
#define DOVRIN_ATTRLOG_REACTOR_ROW(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_ATTRLOG_REACTOR_, KIND, __VA_ARGS__)
#define DOVRIN_ATTRLOG_REACTOR_PLAIN DOVRIN_DOES(DOVRIN_ATTRLOG_UNKEYED_REACTOR)
#define DOVRIN_ATTRLOG_REACTOR_VALUE DOVRIN_DOES(DOVRIN_ATTRLOG_VALUE_REACTOR)
#define DOVRIN_ATTRLOG_REACTOR_CHILD DOVRIN_DOES(DOVRIN_ATTRLOG_CHILD_REACTOR)
#define DOVRIN_ATTRLOG_REACTOR_KEYED DOVRIN_DOES(DOVRIN_ATTRLOG_KEYED_REACTOR)
#define DOVRIN_ATTRLOG_REACTOR_CHILDREN DOVRIN_DOES(DOVRIN_ATTRLOG_CHILDREN_REACTOR)
#define DOVRIN_ATTRLOG_REACTOR_QUEUE DOVRIN_DOES(DOVRIN_ATTRLOG_QUEUE_REACTOR)
#define DOVRIN_ATTRLOG_UNKEYED_REACTOR(KIND, ID, NAME, CALLBACK, ...) \
  virtual void on##CALLBACK() { this->template react<ID>(); }
#define DOVRIN_ATTRLOG_VALUE_REACTOR(KIND, ID, NAME, CALLBACK, TYPE, ...)                    \
  DOVRIN_ATTRLOG_UNKEYED_REACTOR(KIND, ID, NAME, CALLBACK)                                   \
  template <class T = TYPE>                                                                  \
  requires std::is_same_v<T, Vok::String8>                                                   \
  bool vokHandle##CALLBACK##Serialize() {                                                    \
    return Dovrin::attrlog::stringWriter<Adapter, Dovrin::attrlog::RowOfT<Rows, ID>>(*this); \
  }
#define DOVRIN_ATTRLOG_CHILD_REACTOR(KIND, ID, NAME, CALLBACK, CHILD, ...) \
  DOVRIN_ATTRLOG_UNKEYED_REACTOR(KIND, ID, NAME, CALLBACK)                 \
  DOVRIN_ATTRLOG_CHILD_MOUNT(ID, NAME, CHILD)
// The reactor of a collection's key; KEY and the flags as the row's (its FLAGS_AFTER columns).
#define DOVRIN_ATTRLOG_REACTOR_OF_KEY(ID, CALLBACK, KEY, FLAGS)    \
  virtual void on##CALLBACK(Dovrin::CallbackKey<KEY, FLAGS> key) { \
    this->template reactKey<ID>(key);                              \
  }
#define DOVRIN_ATTRLOG_KEYED_REACTOR(KIND, ID, NAME, CALLBACK, KEY, VALUE, ...)                 \
  DOVRIN_ATTRLOG_REACTOR_OF_KEY(ID, CALLBACK, KEY, DOVRIN_FLAGS(__VA_ARGS__))                   \
  void vokHandle##CALLBACK##SerializeSing(Dovrin::Param<KEY> key, Dovrin::Param<VALUE> value,   \
                                          bool deleted) {                                       \
    Dovrin::attrlog::keyedSingle<Adapter, Dovrin::attrlog::RowOfT<Rows, ID>>(*this, key, value, \
                                                                             deleted);          \
  }                                                                                             \
  bool vokHandle##CALLBACK##SerializeColl() {                                                   \
    return Dovrin::attrlog::keyedCollection<Adapter, Dovrin::attrlog::RowOfT<Rows, ID>>(*this); \
  }
// A child collection's writers and its mount operation; a single child's mount operation.
#define DOVRIN_ATTRLOG_CHILD_MOUNT(ID, NAME, CHILD)                                              \
  Vok::Ptr<CHILD::VokNboAttrLogSa> NAME##NboAttrLogAdapterIs(                                    \
      Dovrin::attrlog::Bits bits, Vok::Ptr<CHILD> const& child, unsigned flags,                  \
      Vok::Ptr<Vok::NboAttrLog::Out> const&, Vok::PtrInterface* entry) {                         \
    return Dovrin::attrlog::mountChild<Adapter, Dovrin::attrlog::RowOfT<Rows, ID>>(              \
        *this, bits, child, flags, entry);                                                       \
  }                                                                                              \
  Vok::Ptr<CHILD::VokNboAttrLogSa> NAME##NboAttrLogAdapter(Vok::Ptr<CHILD const> const&) {       \
    return nullptr;                                                                              \
  }                                                                                              \
  Vok::Ptr<CHILD::VokNboAttrLogSa const> NAME##NboAttrLogAdapter(Vok::Ptr<CHILD const> const& c) \
      const {                                                                                    \
    return Vok::Ptr<CHILD::VokNboAttrLogSa const>(                                               \
        const_cast<Adapter*>(this)->NAME##NboAttrLogAdapter(c).ptr());                           \
  }                                                                                              \
  Vok::Ptr<CHILD::VokNboAttrLogSa> NAME##NboAttrLogAdapterDel(Vok::Ptr<CHILD> const& child) {    \
    return Dovrin::attrlog::unmountChild(*this, child);                                          \
  }
#define DOVRIN_ATTRLOG_CHILDREN_REACTOR(KIND, ID, NAME, CALLBACK, KEY, CHILD, ...)                \
  DOVRIN_ATTRLOG_REACTOR_OF_KEY(ID, CALLBACK, KEY, DOVRIN_FLAGS(__VA_ARGS__))                     \
  void vokHandle##CALLBACK##SerializeSing(Vok::Name name, Vok::Ptr<CHILD> const& child) {         \
    Dovrin::attrlog::childSingle<Adapter, Dovrin::attrlog::RowOfT<Rows, ID>>(*this, name, child); \
  }                                                                                               \
  bool vokHandle##CALLBACK##SerializeColl() {                                                     \
    return Dovrin::attrlog::childCollection<Adapter, Dovrin::attrlog::RowOfT<Rows, ID>>(*this);   \
  }                                                                                               \
  DOVRIN_ATTRLOG_CHILD_MOUNT(ID, NAME, CHILD)
#define DOVRIN_ATTRLOG_QUEUE_REACTOR(KIND, ID, NAME, CALLBACK, INDEX, VALUE, ...)           \
  DOVRIN_ATTRLOG_REACTOR_OF_KEY(ID, CALLBACK, INDEX, DOVRIN_FLAGS(__VA_ARGS__))             \
  static_assert(std::is_same_v<VALUE, Vok::String8>,                                        \
                "the log writes a queue's entries as strings: ROW(QUEUE, " #ID ", " #NAME   \
                ", ...)");                                                                  \
  bool vokHandle##CALLBACK##SerializeSing(INDEX index, Vok::String8 value, bool deleted) {  \
    return Dovrin::attrlog::queueSingle<Adapter, Dovrin::attrlog::RowOfT<Rows, ID>>(        \
        *this, index, value, deleted);                                                      \
  }                                                                                         \
  bool vokHandle##CALLBACK##SerializeColl() {                                               \
    return Dovrin::attrlog::queueWriter<Adapter, Dovrin::attrlog::RowOfT<Rows, ID>>(*this); \
  }

// --- The reactor adapter's forwards: to the adapter's own reactor, bound statically.
#define DOVRIN_ATTRLOG_FORWARD_ROW(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_ATTRLOG_FORWARD_, KIND, __VA_ARGS__)
#define DOVRIN_ATTRLOG_FORWARD_PLAIN DOVRIN_DOES(DOVRIN_ATTRLOG_UNKEYED_FORWARD)
#define DOVRIN_ATTRLOG_FORWARD_BY_KEY DOVRIN_DOES(DOVRIN_ATTRLOG_KEYED_FORWARD)
#define DOVRIN_ATTRLOG_UNKEYED_FORWARD(KIND, ID, NAME, CALLBACK, ...) \
  void on##CALLBACK() override {                                      \
    if (Adapter* sa = this->adapter()) sa->Adapter::on##CALLBACK();   \
  }
#define DOVRIN_ATTRLOG_KEYED_FORWARD(KIND, ID, NAME, CALLBACK, KEY, ...)                        \
  void on##CALLBACK(Dovrin::CallbackKey<KEY, DOVRIN_FLAGS_AFTER_1(__VA_ARGS__)> key) override { \
    if (Adapter* sa = this->adapter()) sa->Adapter::on##CALLBACK(key);                          \
  }

// --- VokDirtyBitSet0's setters: a has-synced bit for a keyed or child collection, a dirty bit
// for any other logged row.
#define DOVRIN_ATTRLOG_BIT_ROW(KIND, ...) DOVRIN_ROW_EXPAND(DOVRIN_ATTRLOG_BIT_, KIND, __VA_ARGS__)
#define DOVRIN_ATTRLOG_BIT_PLAIN DOVRIN_DOES(DOVRIN_ATTRLOG_DIRTY_BIT)
#define DOVRIN_ATTRLOG_BIT_QUEUE DOVRIN_DOES(DOVRIN_ATTRLOG_DIRTY_BIT)
#define DOVRIN_ATTRLOG_BIT_BY_KEY DOVRIN_DOES(DOVRIN_ATTRLOG_SYNCED_BIT)
#define DOVRIN_ATTRLOG_DIRTY_BIT(KIND, ID, NAME, CALLBACK, ...) \
  void vokIs##CALLBACK##DirtyIs(bool on) { bitIs(Rows::bitOf(ID), on); }
#define DOVRIN_ATTRLOG_SYNCED_BIT(KIND, ID, NAME, CALLBACK, ...) \
  void vok##CALLBACK##HasSyncedIs(bool on) { bitIs(Rows::bitOf(ID), on); }

// --- The FlowOut's dirty-key maps, of the keyed and child collections: a key of 128 bits goes
// by constant reference.
#define DOVRIN_ATTRLOG_KEYS_ROW(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_ATTRLOG_KEYS_, KIND, __VA_ARGS__)
#define DOVRIN_ATTRLOG_KEYS_KEYED DOVRIN_DOES(DOVRIN_ATTRLOG_KEYS_OF)
#define DOVRIN_ATTRLOG_KEYS_CHILDREN DOVRIN_DOES(DOVRIN_ATTRLOG_KEYS_OF)
#define DOVRIN_ATTRLOG_KEYS_OF(KIND, ID, NAME, CALLBACK, KEY, ...)                      \
  class DOVRIN_EXPORT VokVokIs##CALLBACK##Dirty                                         \
      : public Dovrin::attrlog::DirtyKeyNode<VokVokIs##CALLBACK##Dirty, KEY> {          \
   public:                                                                              \
    using DirtyKeyNode::DirtyKeyNode;                                                   \
    ~VokVokIs##CALLBACK##Dirty() override;                                              \
  };                                                                                    \
                                                                                        \
 private:                                                                               \
  Dovrin::attrlog::DirtyKeys<VokVokIs##CALLBACK##Dirty> vokIs##CALLBACK##Dirty_;        \
                                                                                        \
 public:                                                                                \
  using CALLBACK##DirtyMap = Vok::HashMap<VokVokIs##CALLBACK##Dirty, KEY, bool>;        \
  Vok::Ptr<VokVokIs##CALLBACK##Dirty> newVokIs##CALLBACK##Dirty(Dovrin::Param<KEY> key, \
                                                                bool value) {           \
    return vokIs##CALLBACK##Dirty_.insert(key, value);                                  \
  }                                                                                     \
  void vokIs##CALLBACK##DirtyIs(Dovrin::Param<KEY> key, bool value) {                   \
    vokIs##CALLBACK##Dirty_.is(key, value);                                             \
  }                                                                                     \
  bool vokIs##CALLBACK##DirtyDel(Dovrin::Param<KEY> key) {                              \
    return vokIs##CALLBACK##Dirty_.del(key);                                            \
  }                                                                                     \
  bool vokIs##CALLBACK##DirtyDel(CALLBACK##DirtyMap::Iterator& it) {                    \
    return vokIs##CALLBACK##Dirty_.del(it);                                             \
  }                                                                                     \
  auto& dirtyKeyState(Dovrin::attrlog::IdTag<ID>) { return vokIs##CALLBACK##Dirty_; }   \
  auto const& dirtyKeyState(Dovrin::attrlog::IdTag<ID>) const { return vokIs##CALLBACK##Dirty_; }

// The dirty-key node classes by the CALLBACK column that names them, for their destructors.
#define DOVRIN_ATTRLOG_NODE_ROW(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_ATTRLOG_NODE_, KIND, __VA_ARGS__)
#define DOVRIN_ATTRLOG_NODE_KEYED DOVRIN_DOES(DOVRIN_ATTRLOG_NODE_NAME)
#define DOVRIN_ATTRLOG_NODE_CHILDREN DOVRIN_DOES(DOVRIN_ATTRLOG_NODE_NAME)
#define DOVRIN_ATTRLOG_NODE_NAME(KIND, ID, NAME, CALLBACK, ...) , CALLBACK
#define DOVRIN_ATTRLOG_NODE_DESTRUCTOR(F, NAME_CAP) \
  F::VokVokIs##NAME_CAP##Dirty::~VokVokIs##NAME_CAP##Dirty() = default;
