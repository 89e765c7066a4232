// The input half of what each row kind of a list (entity/Attributes.h) means, beside
// attrlog/AttrLogRows.h: the row types the reader walks (attrlog/Reader.h), the bindings of a
// list's rows to an entity's members and its adapter's writers, and the one line by which a
// module binds a type and its adapter's reader (through its type list, attrlog/TypeRows.h):
//
//   DOVRIN_ATTRLOG_INPUT_DEFINITIONS(Time::Zone::Config, DOVRIN_TIME_ZONE_CONFIG_ATTRIBUTES)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include <vok/String.h>

#include "attrlog/AttrLogRows.h"
#include "entity/Attributes.h"

namespace Dovrin::attrlog {

// The input rows of an entity type, bound to its members; DOVRIN_ATTRLOG_INPUT_DEFINITIONS
// specialises it.
template <class X>
struct InputOf;

namespace input {

enum class Kind : std::uint8_t { none, value, keyed, children, single, queue };

// What a row of the kind is to the reader: what it is to the log (attrlog/AttrLogRows.h), a
// value in pieces or whole alike.
constexpr Kind inputKind(AttributeKind kind) {
  switch (logKind(kind, false)) {
    case LogKind::scalar:
    case LogKind::string:
      return Kind::value;
    case LogKind::keyed:
      return Kind::keyed;
    case LogKind::children:
      return Kind::children;
    case LogKind::single:
      return Kind::single;
    case LogKind::queue:
      return Kind::queue;
    case LogKind::none:
      return Kind::none;
  }
  return Kind::none;
}

// The row of the binding B, of a row of the kind K.
template <AttributeKind K, class B>
struct Row : B {
  static constexpr Kind kind = inputKind(K);
};
// Closes a list; no attribute.
struct EndRow {
  static constexpr Vok::AttributeId id = 0;
  static constexpr Kind kind = Kind::none;
};

constexpr bool takesNegativeId(Kind k) { return k != Kind::value && k != Kind::none; }
constexpr bool isChildKind(Kind k) { return k == Kind::children || k == Kind::single; }

template <class R>
constexpr bool isString() {
  if constexpr (R::kind == Kind::value) {
    return std::is_same_v<typename R::Type, Vok::String8>;
  } else {
    return false;
  }
}
constexpr bool isCollectionKind(Kind k) { return takesNegativeId(k); }

template <class... R>
struct Rows {
  static constexpr bool hasChildren = (isChildKind(R::kind) || ...);
  static constexpr bool hasCollections = (isCollectionKind(R::kind) || ...);
  // What a transaction marker can concern: a string in pieces or a collection.
  static constexpr bool hasTransactions = hasCollections || (isString<R>() || ...);

  // Calls f(row) for each collection (keyed, child entities, single child, queue), in order.
  template <class F>
  static void forEachCollection(F&& f) {
    auto one = [&](auto row) {
      if constexpr (isCollectionKind(decltype(row)::kind)) f(row);
    };
    (one(R{}), ...);
  }

  // Whether an id listed in an envelope names one of the type's children, added or deleted.
  static constexpr bool childId(Vok::AttributeId v) {
    return ((isChildKind(R::kind) && (v == R::id || v == -R::id)) || ...);
  }

  // Calls f(row, add) for the row of a record's id; false when no row takes it. The first row
  // that takes an id has it. A short list is walked in order; a long one looks the id up in a
  // table made from its rows, so that a row late in it costs what the first does.
  template <class F>
  static bool dispatch(Vok::AttributeId id, F&& f) {
    if constexpr (sizeof...(R) <= walkedRows) {
      return (take(R{}, id, f) || ...);
    } else {
      using G = std::remove_reference_t<F>;
      using Call = void (*)(G&);
      // Each row's delete, then its add.
      static constexpr Call calls[] = {callOf<R, G, false>()..., callOf<R, G, true>()...};
      bool const add = id > 0;
      // The magnitude, wide: the negation of the least id does not wrap.
      std::uint64_t const m = add ? std::uint64_t(id) : std::uint64_t(-std::int64_t{id});
      std::uint64_t const at = m - keys.low;
      if (at >= keys.span) return false;
      std::uint8_t const slot = add ? table[at].positive : table[at].negative;
      if (slot == 0) return false;
      calls[slot - 1](f);
      return true;
    }
  }

 private:
  static constexpr std::size_t walkedRows = 8;

  template <class Row, class F>
  static bool take(Row row, Vok::AttributeId id, F& f) {
    if constexpr (Row::kind == Kind::none) {
      return false;
    } else {
      if (id == Row::id) {
        f(row, true);
        return true;
      }
      if constexpr (takesNegativeId(Row::kind)) {
        if (id == -Row::id) {
          f(row, false);
          return true;
        }
      }
      return false;
    }
  }

  // The ids that name a row (add) and those that name a collection's row negated (delete).
  static constexpr std::array<Vok::AttributeId, sizeof...(R)> ids{R::id...};
  static constexpr std::array<bool, sizeof...(R)> takes{(R::kind != Kind::none)...};
  static constexpr std::array<bool, sizeof...(R)> deletes{takesNegativeId(R::kind)...};

  struct KeyRange {
    std::int64_t low;
    std::uint64_t span;
  };
  static constexpr KeyRange keys = [] {
    std::int64_t low = 0, high = -1;
    auto see = [&](std::int64_t key) {
      std::int64_t const m = key < 0 ? -key : key;
      if (high < low) {
        low = high = m;
      } else {
        low = m < low ? m : low;
        high = m > high ? m : high;
      }
    };
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (!takes[i]) continue;
      see(ids[i]);
      if (deletes[i]) see(-std::int64_t{ids[i]});
    }
    return KeyRange{low, static_cast<std::uint64_t>(high + 1 - low)};
  }();

  // By an id's magnitude, where the call of the positive id and of the negative one stands in
  // dispatch's calls, plus one; 0 for none.
  struct Slot {
    std::uint8_t positive = 0;
    std::uint8_t negative = 0;
  };
  static_assert(2 * sizeof...(R) < 256, "a row's place fits a slot");
  static constexpr auto table = [] {
    std::array<Slot, keys.span> t{};
    auto put = [&](std::int64_t key, std::size_t row, bool add) {
      std::int64_t const m = key < 0 ? -key : key;
      std::uint8_t& s = key > 0 ? t[m - keys.low].positive : t[m - keys.low].negative;
      if (s == 0) s = static_cast<std::uint8_t>((add ? ids.size() : 0) + row + 1);
    };
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (!takes[i]) continue;
      put(ids[i], i, true);
      if (deletes[i]) put(-std::int64_t{ids[i]}, i, false);
    }
    return t;
  }();

  template <class Row, class G, bool Add>
  static constexpr void (*callOf())(G&) {
    if constexpr (Row::kind == Kind::none || (!Add && !takesNegativeId(Row::kind))) {
      return nullptr;
    } else {
      return [](G& f) { f(Row{}, Add); };
    }
  }
};

}  // namespace input

}  // namespace Dovrin::attrlog

// --- The bindings of a list's rows: each a struct named after the row's callback, inside
// Dovrin::attrlog::InputOf<X>, whose members reach the entity's setter and collection
// operations and the adapter's writers. Members are templates, so that only what a kind
// uses is ever named.
#define DOVRIN_ATTRLOG_BINDING_ROW(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_ATTRLOG_BINDING_, KIND, __VA_ARGS__)
#define DOVRIN_ATTRLOG_BINDING_PLAIN DOVRIN_DOES(DOVRIN_ATTRLOG_VALUE_BINDING)
#define DOVRIN_ATTRLOG_BINDING_KEYED DOVRIN_DOES(DOVRIN_ATTRLOG_KEYED_BINDING)
#define DOVRIN_ATTRLOG_BINDING_CHILDREN DOVRIN_DOES(DOVRIN_ATTRLOG_CHILDREN_BINDING)
#define DOVRIN_ATTRLOG_BINDING_CHILD DOVRIN_DOES(DOVRIN_ATTRLOG_CHILD_BINDING)
#define DOVRIN_ATTRLOG_BINDING_QUEUE DOVRIN_DOES(DOVRIN_ATTRLOG_QUEUE_BINDING)
// The walk of a collection, for the transactions.
#define DOVRIN_ATTRLOG_BINDING_WALK(NAME) \
  template <class E>                      \
  static auto walk(E& e) {                \
    return e.NAME##Iterator();            \
  }
// A value's binding, of a VALUE or METADATA row.
#define DOVRIN_ATTRLOG_VALUE_BINDING(KIND, ID, NAME, CALLBACK, TYPE, ...) \
  struct In##CALLBACK {                                                   \
    static constexpr Vok::AttributeId id = ID;                            \
    using Type = TYPE;                                                    \
    template <class E>                                                    \
    static void apply(E& e, Type const& v) {                              \
      e.NAME##Is(v);                                                      \
    }                                                                     \
    template <class A>                                                    \
    static void answer(A& sa) {                                           \
      sa.on##CALLBACK();                                                  \
    }                                                                     \
    template <class R>                                                    \
    static void forward(R& reactor) {                                     \
      reactor.on##CALLBACK();                                             \
    }                                                                     \
  };
#define DOVRIN_ATTRLOG_KEYED_BINDING(KIND, ID, NAME, CALLBACK, KEY, VALUE, ...) \
  struct In##CALLBACK {                                                         \
    static constexpr Vok::AttributeId id = ID;                                  \
    using Key = KEY;                                                            \
    using Value = VALUE;                                                        \
    static constexpr bool selfKeyed =                                           \
        (DOVRIN_FLAGS(__VA_ARGS__) & Dovrin::attributeFlag::keyedByHost) != 0;  \
    template <class V>                                                          \
    static decltype(auto) keyOf(V const& v) {                                   \
      return v.host();                                                          \
    }                                                                           \
    /* The field keyOf reads, by name: a reader looks it up as it reads. */     \
    static constexpr std::string_view keyField = "host";                        \
    template <class E>                                                          \
    static void del(E& e, Key const& k) {                                       \
      e.NAME##Del(k);                                                           \
    }                                                                           \
    DOVRIN_ATTRLOG_BINDING_WALK(NAME)                                           \
    template <class M>                                                          \
    static Key keyAt(M const& at) {                                             \
      return at->vokHashKey();                                                  \
    }                                                                           \
    template <class A>                                                          \
    static void answer(A& sa, Key const& k) {                                   \
      sa.on##CALLBACK(k);                                                       \
    }                                                                           \
  };
#define DOVRIN_ATTRLOG_CHILDREN_BINDING(KIND, ID, NAME, CALLBACK, KEY, CHILD, ...) \
  struct In##CALLBACK {                                                            \
    static constexpr Vok::AttributeId id = ID;                                     \
    using Child = CHILD;                                                           \
    template <class E>                                                             \
    static Vok::Ptr<Child> get(E& e, Vok::Name const& n) {                         \
      return e.NAME(n);                                                            \
    }                                                                              \
    template <class E>                                                             \
    static Vok::Ptr<Child> create(E& e, Vok::Name const& n) {                      \
      return e.NAME##Is(n);                                                        \
    }                                                                              \
    template <class E>                                                             \
    static void del(E& e, Vok::Name const& n) {                                    \
      e.NAME##Del(n);                                                              \
    }                                                                              \
    DOVRIN_ATTRLOG_BINDING_WALK(NAME)                                              \
    template <class A>                                                             \
    static void answer(A& sa, Vok::Name const& n) {                                \
      sa.on##CALLBACK(n);                                                          \
    }                                                                              \
  };
#define DOVRIN_ATTRLOG_CHILD_BINDING(KIND, ID, NAME, CALLBACK, CHILD, ...) \
  struct In##CALLBACK {                                                    \
    static constexpr Vok::AttributeId id = ID;                             \
    template <class E>                                                     \
    static auto get(E& e) {                                                \
      return e.NAME();                                                     \
    }                                                                      \
    template <class E>                                                     \
    static void create(E& e, Vok::Name const& n) {                         \
      e.NAME##Is(n);                                                       \
    }                                                                      \
    template <class E>                                                     \
    static void del(E& e) {                                                \
      e.NAME##Del();                                                       \
    }                                                                      \
    template <class A>                                                     \
    static void answer(A& sa) {                                            \
      sa.on##CALLBACK();                                                   \
    }                                                                      \
  };
#define DOVRIN_ATTRLOG_QUEUE_BINDING(KIND, ID, NAME, CALLBACK, INDEX, VALUE, ...) \
  struct In##CALLBACK {                                                           \
    static constexpr Vok::AttributeId id = ID;                                    \
    template <class E>                                                            \
    static void del(E& e, unsigned int index) {                                   \
      e.NAME##Del(index);                                                         \
    }                                                                             \
    DOVRIN_ATTRLOG_BINDING_WALK(NAME)                                             \
    template <class M>                                                            \
    static unsigned int keyAt(M const& at) {                                      \
      return at->vokIndex();                                                      \
    }                                                                             \
    template <class A>                                                            \
    static void answer(A& sa, unsigned int index) {                               \
      sa.on##CALLBACK(index);                                                     \
    }                                                                             \
    template <class R>                                                            \
    static void forward(R& reactor, unsigned int index) {                         \
      reactor.on##CALLBACK(index);                                                \
    }                                                                             \
  };

// --- The row types of the bindings: every logged row's, by its kind.
#define DOVRIN_ATTRLOG_INPUT_ROW(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_ATTRLOG_INPUT_, KIND, __VA_ARGS__)
#define DOVRIN_ATTRLOG_INPUT_PLAIN DOVRIN_DOES(DOVRIN_ATTRLOG_INPUT_OF)
#define DOVRIN_ATTRLOG_INPUT_BY_KEY DOVRIN_DOES(DOVRIN_ATTRLOG_INPUT_OF)
#define DOVRIN_ATTRLOG_INPUT_OF(KIND, ID, NAME, CALLBACK, ...) \
  Dovrin::attrlog::input::Row<DOVRIN_ATTRIBUTE_KIND(KIND), In##CALLBACK>,

// X's bindings and its adapter's reader, in the module's input source, at namespace scope.
#define DOVRIN_ATTRLOG_INPUT_DEFINITIONS(X, X_LIST)                                             \
  template <>                                                                                   \
  struct Dovrin::attrlog::InputOf<X> {                                                          \
    X_LIST(DOVRIN_ATTRLOG_BINDING_ROW)                                                          \
    using Rows = Dovrin::attrlog::input::Rows<X_LIST(DOVRIN_ATTRLOG_INPUT_ROW)                  \
                                                  Dovrin::attrlog::input::EndRow>;              \
  };                                                                                            \
  void X::VokNboAttrLogSa::handleAttrTransaction(Vok::AttributeId id, AttrTransactionType type, \
                                                 unsigned argument) {                           \
    Dovrin::attrlog::input::readMarker<Dovrin::attrlog::InputOf<X>::Rows>(*this, id, type,      \
                                                                          argument);            \
  }                                                                                             \
  void X::VokNboAttrLogSa::syncModeIs(SyncMode mode) {                                          \
    Dovrin::attrlog::input::syncModeChange<Dovrin::attrlog::InputOf<X>::Rows>(*this, mode);     \
  }                                                                                             \
  void X::VokNboAttrLogSa::resynchroniseCollections() {                                         \
    Dovrin::attrlog::input::resynchronise<Dovrin::attrlog::InputOf<X>::Rows>(*this);            \
  }                                                                                             \
  void X::VokNboAttrLogSa::handleAttrDeserialization(                                           \
      Vok::AttributeId id, DeserializationOptions options, unsigned size,                       \
      Vok::Ptr<Vok::NboAttrLog::In> const& in) {                                                \
    Dovrin::attrlog::input::readRecord<Dovrin::attrlog::InputOf<X>::Rows>(*this, id, options,   \
                                                                          size, in);            \
  }                                                                                             \
  static_assert(true)
