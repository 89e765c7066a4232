// A model of two peers of the attribute log, shared by the seeded test and the fuzz target: one
// entity of each modelled type on this end's log and its replica on the peer's, a run of steps
// drawn from a source of choices (changes, room, flow budget, refused records, synchronous
// mode, resends from either side, reconnects, read requests, read-only proxies, the peer's
// deletions), then a settled link on which the replica equals its source. Entities are
// compared through their reflective interfaces, attribute by attribute in the text form of
// each value, children nested under their keys; their changes are drawn from each type's own
// attribute list. No GoogleTest here: the fuzz target shares it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <l3/VrfName.h>
#include <quelm/Quelm.h>
#include <vok/Exception.h>
#include <vok/GenericIf.h>
#include <vok/NboAttrLogDemuxer.h>
#include <vok/VokType.h>

#include "attrlog/Console.h"
#include "attrlog/DovrinSystem.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/SessionTimeout.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "entity/Attributes.h"
#include "entity/Factory.h"
#include "entity/Modules.h"
#include "reflection/EntityInterface.h"
#include "support/LogLink.h"
#include "support/LogRecords.h"

// Every entity type of the modules, from their own type lists: ROW(KIND, ...) for each row,
// which takes the entity rows through DOVRIN_ON_ENTITY(MACRO(X, LIST), KIND, ...).
#define REPLICA_MODEL_EVERY_TYPE(ROW) DOVRIN_ALL_TYPES(ROW)

namespace replicamodel {

using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
using Adapter = Vok::Entity::VokNboAttrLogSa;
inline constexpr std::uint32_t writable = 0x4000000;
inline constexpr std::uint32_t synchronous = 0x100000;
inline constexpr std::uint32_t readOnlyProxy = 0x8;
inline constexpr std::uint32_t lots = 0x100000;

// Where a run's choices come from.
class Choices {
 public:
  virtual ~Choices() = default;
  // A number below n (n > 0).
  virtual unsigned below(unsigned n) = 0;
  // Whether the source has nothing more to give.
  virtual bool spent() const { return false; }
  bool chance(unsigned percent) { return below(100) < percent; }
  // Whether a string may be many pieces long.
  bool longStrings = true;
};

// From a seed; the same seed gives the same run on every build.
class SeededChoices final : public Choices {
 public:
  explicit SeededChoices(std::uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 1) {}
  unsigned below(unsigned n) override { return static_cast<unsigned>(next() % n); }

 private:
  // splitmix64
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

// From the bytes of an input: a byte per choice below 256, two above; 0 once they are spent.
class ByteChoices final : public Choices {
 public:
  ByteChoices(std::uint8_t const* data, std::size_t size) : data_(data), size_(size) {}
  unsigned below(unsigned n) override {
    unsigned v = byte();
    if (n > 256) v = v << 8 | byte();
    return v % n;
  }
  bool spent() const override { return at_ >= size_; }

 private:
  unsigned byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint8_t const* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// --- Values: a key from a small pool (so that replaces and deletes meet what is there), or
// any value of the type. A string is mostly short, sometimes many pieces long (up to 100 KB).

inline std::string drawnText(Choices& c) {
  unsigned size = 1 + c.below(12);
  switch (c.below(10)) {
    case 0:
      size = 0;
      break;
    case 1:
      size = c.longStrings ? 30000 + c.below(70001) : 40;
      break;
    case 2:
    case 3:
      size = 100 + c.below(4000);
      break;
    default:
      break;
  }
  std::string s(size, static_cast<char>('a' + c.below(26)));
  for (unsigned i = 0; i < size; i += (i < 8 ? 1 : 997))
    s[i] = static_cast<char>('a' + c.below(26));
  return s;
}

inline std::string pooled(char const* prefix, Choices& c, unsigned n) {
  return prefix + std::to_string(c.below(n));
}

template <class T>
inline constexpr bool unknownValueType = false;

template <class T>
T draw(Choices& c, bool key) {
  using Vok::String8;
  if constexpr (std::is_same_v<T, bool>) {
    return c.below(2) == 1;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(c.below(static_cast<unsigned>(enumeratorNames(T{}).size())));
  } else if constexpr (std::is_same_v<T, double>) {
    return c.below(4000) / 4.0;
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(key ? c.below(8) : c.below(300));
  } else if constexpr (std::is_same_v<T, L3::VrfName>) {
    return L3::VrfName(String8(pooled("vrf", c, 3).c_str()));
  } else if constexpr (std::is_same_v<T, String8>) {
    return key ? String8(pooled("h", c, 4).c_str()) : String8(drawnText(c).c_str());
  } else if constexpr (std::is_same_v<T, Vok::Name>) {
    return Vok::Name(pooled("c", c, 4).c_str());
  } else if constexpr (std::is_same_v<T, Quelm::IpAddr>) {
    return Quelm::IpAddr(key ? 0x0a000001u + c.below(4) : 0x0a000000u + c.below(1u << 16));
  } else if constexpr (std::is_same_v<T, Quelm::Ip6Addr>) {
    return Quelm::Ip6Addr(0x20010db8u, 0, 0, key ? 1 + c.below(4) : c.below(1u << 16));
  } else if constexpr (std::is_same_v<T, Quelm::IntfId>) {
    return Quelm::IntfId(String8(pooled("eth", c, 8).c_str()));
  } else if constexpr (std::is_same_v<T, Quelm::Port>) {
    return Quelm::Port(static_cast<std::uint16_t>(c.below(65536)));
  } else if constexpr (std::is_same_v<T, System::NameServerId>) {
    return System::NameServerId(static_cast<unsigned char>(1 + c.below(3)));
  } else if constexpr (std::is_same_v<T, Mgmt::Ssh::ServerPort>) {
    return Mgmt::Ssh::ServerPort(static_cast<unsigned short>(c.below(65536)));
  } else if constexpr (std::is_same_v<T, Mgmt::Ssh::KnownHost>) {
    return Mgmt::Ssh::KnownHost(draw<String8>(c, true), draw<Mgmt::Ssh::KeyType>(c, false),
                                draw<String8>(c, false));
  } else if constexpr (std::is_constructible_v<T, double>) {
    return T(c.below(4000) / 4.0);  // the session timeouts
  } else {
    static_assert(unknownValueType<T>, "no way to draw a value of this type");
  }
}

// A value as the steps' record shows it.
template <class T>
std::string shown(T const& v) {
  if constexpr (std::is_convertible_v<T const&, Vok::String8 const&>) {
    Vok::String8 const& s = v;
    std::string const text(s.view());
    if (text.size() <= 24) return '"' + text + '"';
    return "<" + std::to_string(text.size()) + " bytes \"" + text.substr(0, 12) + "...\">";
  } else if constexpr (std::is_same_v<T, Vok::Name>) {
    return std::string(v.view());
  } else if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T>) {
    return std::to_string(static_cast<long long>(v));
  } else {
    return "(value)";
  }
}

// --- Changes, one family per row of a type's list.

template <class X>
struct Change {
  char const* what;
  void (*apply)(X& e, Choices& c, std::string& note);
};

template <class X>
std::span<Change<X> const> changesOf();

// One change of e drawn from its type's rows; what it was.
template <class X>
std::string changeOf(X& e, Choices& c) {
  std::span<Change<X> const> const rows = changesOf<X>();
  if (rows.empty()) return "(nothing to change)";
  Change<X> const& row = rows[c.below(static_cast<unsigned>(rows.size()))];
  std::string note;
  row.apply(e, c, note);
  return std::string(row.what) + " " + note;
}

#define REPLICA_MODEL_DECLARE(X, LIST) \
  template <>                          \
  std::span<Change<X> const> changesOf<X>();
#define REPLICA_MODEL_DECLARE_ROW(KIND, ...) \
  DOVRIN_ON_ENTITY(REPLICA_MODEL_DECLARE, KIND, __VA_ARGS__)
REPLICA_MODEL_EVERY_TYPE(REPLICA_MODEL_DECLARE_ROW)
#undef REPLICA_MODEL_DECLARE_ROW
#undef REPLICA_MODEL_DECLARE

#define REPLICA_MODEL_ROW(KIND, ...) REPLICA_MODEL_##KIND(__VA_ARGS__)
#define REPLICA_MODEL_SCALAR(ID, NAME, CALLBACK, TYPE, ...) \
  {#NAME " =", [](auto& e, Choices& c, std::string& note) { \
     auto const v = draw<TYPE>(c, false);                   \
     note = shown(v);                                       \
     e.NAME##Is(v);                                         \
   }},
#define REPLICA_MODEL_CHECKED REPLICA_MODEL_SCALAR
#define REPLICA_MODEL_VIRTUAL REPLICA_MODEL_SCALAR
#define REPLICA_MODEL_CONSTANT(...)
#define REPLICA_MODEL_TEXT_CONSTANT(...)
#define REPLICA_MODEL_BUILT_CONSTANT(...)
#define REPLICA_MODEL_QUEUE_METADATA(...)
// A collection keyed by its value's host is set by the value alone.
#define REPLICA_MODEL_KEYED(ID, NAME, CALLBACK, KEY, VALUE, ...)  \
  {#NAME " set",                                                  \
   [](auto& e, Choices& c, std::string& note) {                   \
     auto const v = draw<VALUE>(c, false);                        \
     if constexpr (requires { e.NAME##Is(v); }) {                 \
       note = shown(v);                                           \
       e.NAME##Is(v);                                             \
     } else {                                                     \
       auto const k = draw<KEY>(c, true);                         \
       note = shown(k) + " " + shown(v);                          \
       e.NAME##Is(k, v);                                          \
     }                                                            \
   }},                                                            \
      {#NAME " del", [](auto& e, Choices& c, std::string& note) { \
         auto const k = draw<KEY>(c, true);                       \
         note = shown(k);                                         \
         e.NAME##Del(k);                                          \
       }},
#define REPLICA_MODEL_CHILDREN(ID, NAME, CALLBACK, KEY, CHILD, ...)          \
  {#NAME " add",                                                             \
   [](auto& e, Choices& c, std::string& note) {                              \
     auto const n = draw<KEY>(c, true);                                      \
     note = shown(n);                                                        \
     e.NAME##Is(n);                                                          \
   }},                                                                       \
      {#NAME " del",                                                         \
       [](auto& e, Choices& c, std::string& note) {                          \
         auto const n = draw<KEY>(c, true);                                  \
         note = shown(n);                                                    \
         e.NAME##Del(n);                                                     \
       }},                                                                   \
      {#NAME " child", [](auto& e, Choices& c, std::string& note) {          \
         auto const n = draw<KEY>(c, true);                                  \
         auto const child = e.NAME(n);                                       \
         note = shown(n) + (child ? ": " + changeOf(*child, c) : " (none)"); \
       }},
#define REPLICA_MODEL_CHILD(ID, NAME, CALLBACK, CHILD, ...)                              \
  {#NAME " add", [](auto& e, Choices&, std::string&) { e.NAME##Is(Vok::Name(#NAME)); }}, \
      {#NAME " del", [](auto& e, Choices&, std::string&) { e.NAME##Del(); }},
#define REPLICA_MODEL_QUEUE(ID, NAME, CALLBACK, INDEX, VALUE, ...)            \
  {#NAME " enq",                                                              \
   [](auto& e, Choices& c, std::string& note) {                               \
     auto const v = draw<VALUE>(c, c.chance(70));                             \
     note = shown(v);                                                         \
     e.NAME##Enq(v);                                                          \
   }},                                                                        \
      {#NAME " deq", [](auto& e, Choices&, std::string&) { e.NAME##Deq(); }}, \
      {#NAME " set", [](auto& e, Choices& c, std::string& note) {             \
         auto const i = draw<INDEX>(c, true);                                 \
         auto const v = draw<VALUE>(c, c.chance(70));                         \
         note = shown(i) + " " + shown(v);                                    \
         e.NAME##Is(i, v);                                                    \
       }},

#define REPLICA_MODEL_CHANGES(X, LIST)                                           \
  template <>                                                                    \
  inline std::span<Change<X> const> changesOf<X>() {                             \
    static Change<X> const rows[] = {LIST(REPLICA_MODEL_ROW){nullptr, nullptr}}; \
    return std::span<Change<X> const>(rows, std::size(rows) - 1);                \
  }
#define REPLICA_MODEL_CHANGES_ROW(KIND, ...) \
  DOVRIN_ON_ENTITY(REPLICA_MODEL_CHANGES, KIND, __VA_ARGS__)
REPLICA_MODEL_EVERY_TYPE(REPLICA_MODEL_CHANGES_ROW)
#undef REPLICA_MODEL_CHANGES_ROW
#undef REPLICA_MODEL_CHANGES

// --- The text form of an entity tree, through the reflective interfaces.

// The rows of a type object's entity type; empty for a type outside the modules.
inline std::span<Dovrin::AttributeDescriptor const> rowsOf(Vok::VokType const* type) {
  struct TypeRows {
    Vok::VokType const* type;
    std::span<Dovrin::AttributeDescriptor const> rows;
  };
  static std::vector<TypeRows> const all = [] {
    std::vector<TypeRows> v;
#define REPLICA_MODEL_TYPE_ROWS(X, LIST) v.push_back({X::_fwkType(), X::attributeTable});
#define REPLICA_MODEL_TYPE_ROWS_ROW(KIND, ...) \
  DOVRIN_ON_ENTITY(REPLICA_MODEL_TYPE_ROWS, KIND, __VA_ARGS__)
    REPLICA_MODEL_EVERY_TYPE(REPLICA_MODEL_TYPE_ROWS_ROW)
#undef REPLICA_MODEL_TYPE_ROWS_ROW
#undef REPLICA_MODEL_TYPE_ROWS
    return v;
  }();
  for (TypeRows const& t : all) {
    if (t.type == type) return t.rows;
  }
  return {};
}

// What a walk of a tree finds: a line per value, and the entities in it.
struct Tree {
  std::vector<std::string> lines;
  std::vector<Vok::Entity const*> entities;
};

inline std::string textOf(Vok::Ptr<Vok::GenericIf const> const& v) {
  return v ? std::string(v->strRep().view()) : std::string("null");
}

inline void walk(Vok::Ptr<Vok::GenericIf> const& e, std::string const& path, Tree& tree) {
  using Kind = Dovrin::AttributeKind;
  using Op = Vok::GenericIf::AttributeOp;
  auto const* entity = dynamic_cast<Vok::GenericIfEntity const*>(e.ptr());
  if (entity) tree.entities.push_back(entity->obj());
  std::span<Dovrin::AttributeDescriptor const> const rows = rowsOf(e->type());
  if (rows.empty()) {
    tree.lines.push_back(path + " " + textOf(e));
    return;
  }
  for (Dovrin::AttributeDescriptor const& row : rows) {
    std::string const at = path + "." + std::string(row.name);
    switch (row.kind) {
      case Kind::scalar:
      case Kind::checked:
      case Kind::virtualScalar:
        tree.lines.push_back(at + " = " + textOf(e->attributeOp(Op(row.id, Op::get), {}, {})));
        break;
      case Kind::keyed:
      case Kind::queue:
        for (auto it = e->attributeIteratorConst(row.id); it.nonNull(); it.advance()) {
          tree.lines.push_back(at + "[" + textOf(it.key()) + "] = " + textOf(it.obj()));
        }
        break;
      case Kind::children:
        for (auto it = e->attributeIteratorConst(row.id); it.nonNull(); it.advance()) {
          walk(e->attributeIterator_iterObj(it), at + "[" + textOf(it.key()) + "]", tree);
        }
        break;
      case Kind::child:
        if (auto child = e->attributeOp(Op(row.id, Op::get), {}, {})) {
          walk(child, at, tree);
        } else {
          tree.lines.push_back(at + " none");
        }
        break;
      case Kind::constant:
      case Kind::textConstant:
      case Kind::builtConstant:
      case Kind::queueMetadata:
        break;
    }
  }
}

template <class X>
Tree treeOf(Vok::Ptr<X> const& e, std::string const& name) {
  Tree t;
  walk(Dovrin::entityGenericIf(e, true), name, t);
  return t;
}

// The first line in which two walks differ, or "".
inline std::string firstDifference(Tree const& source, Tree const& replica) {
  auto cut = [](std::string const& s) {
    return s.size() <= 160 ? s : s.substr(0, 120) + "... (" + std::to_string(s.size()) + " bytes)";
  };
  std::size_t const n = std::min(source.lines.size(), replica.lines.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (source.lines[i] != replica.lines[i]) {
      return "source " + cut(source.lines[i]) + "\n  replica " + cut(replica.lines[i]);
    }
  }
  if (source.lines.size() > n) return "the replica lacks " + cut(source.lines[n]);
  if (replica.lines.size() > n) return "the replica has more: " + cut(replica.lines[n]);
  return {};
}

// --- The peers.

// One modelled entity and its replica, each mounted on its end of the link.
class Pair {
 public:
  virtual ~Pair() = default;
  virtual char const* typeName() const = 0;
  virtual void mount(testsupport::LogLink& link) = 0;
  virtual void unmount(testsupport::LogLink& link) = 0;
  virtual std::string change(Choices& c) = 0;
  virtual Tree source() const = 0;
  virtual Tree replica() const = 0;
  virtual Vok::Ptr<Vok::GenericIf> replicaInterface() const = 0;
  // The entity on a log of its own, mounted with bits, and what it is.
  virtual Vok::Ptr<Adapter> mountSource(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                        std::uint32_t bits) = 0;
  virtual void unmountSource(Vok::Ptr<Vok::NboAttrLog::Out> const& out) = 0;
  virtual Vok::Ptr<Adapter> near(testsupport::LogLink& link) const = 0;
  virtual Vok::Ptr<Adapter> far(testsupport::LogLink& link) const = 0;
  // The flag word of this end's mount.
  std::uint32_t bits = writable;
};

template <class X>
class PairOf final : public Pair {
 public:
  explicit PairOf(char const* name)
      : name_(name),
        mine_(Dovrin::newEntity<X>(Vok::Name(name))),
        theirs_(Dovrin::newEntity<X>(Vok::Name(name))) {}
  char const* typeName() const override { return name_; }
  void mount(testsupport::LogLink& link) override {
    Vok::Ptr<Adapter> const n(mine_->vokNboAttrLogSaIs(Bits(bits), 1, link.a().out, nullptr));
    Vok::Ptr<Adapter> const f(theirs_->vokNboAttrLogSaIs(Bits(writable), 1, link.b().out, nullptr));
    f->entityIdIs(n->entityId());
  }
  void unmount(testsupport::LogLink& link) override {
    theirs_->vokNboAttrLogSaDel(constOut(link.b().out));
    mine_->vokNboAttrLogSaDel(constOut(link.a().out));
  }
  std::string change(Choices& c) override { return changeOf(*mine_, c); }
  Tree source() const override { return treeOf(mine_, name_); }
  Tree replica() const override { return treeOf(theirs_, name_); }
  Vok::Ptr<Vok::GenericIf> replicaInterface() const override {
    return Dovrin::entityGenericIf(theirs_, false);
  }
  Vok::Ptr<Adapter> mountSource(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                std::uint32_t b) override {
    return Vok::Ptr<Adapter>(mine_->vokNboAttrLogSaIs(Bits(b), 1, out, nullptr));
  }
  void unmountSource(Vok::Ptr<Vok::NboAttrLog::Out> const& out) override {
    mine_->vokNboAttrLogSaDel(constOut(out));
  }
  Vok::Ptr<Adapter> near(testsupport::LogLink& link) const override {
    return mine_->vokNboAttrLogSa(constOut(link.a().out));
  }
  Vok::Ptr<Adapter> far(testsupport::LogLink& link) const override {
    return theirs_->vokNboAttrLogSa(constOut(link.b().out));
  }

 private:
  static Vok::Ptr<Vok::NboAttrLog::Out const> constOut(Vok::Ptr<Vok::NboAttrLog::Out> const& o) {
    return Vok::Ptr<Vok::NboAttrLog::Out const>(o.ptr());
  }
  char const* name_;
  Vok::Ptr<X> mine_;
  Vok::Ptr<X> theirs_;
};

// The modelled types: the system's network configuration (strings, keyed, children, the
// queue), the SSH configuration (children with children, the single child, known hosts) and
// one type of every other module (the session timeouts are values of the telnet, SSH and
// console types).
inline std::vector<std::unique_ptr<Pair>> modelledPairs() {
  std::vector<std::unique_ptr<Pair>> v;
  v.push_back(std::make_unique<PairOf<System::NetConfig>>("net"));
  v.push_back(std::make_unique<PairOf<Mgmt::Ssh::Config>>("ssh"));
  v.push_back(std::make_unique<PairOf<Time::Zone::Config>>("zone"));
  v.push_back(std::make_unique<PairOf<Mgmt::Telnet::Config>>("telnet"));
  v.push_back(std::make_unique<PairOf<Mgmt::Console::Config>>("console"));
  v.push_back(std::make_unique<PairOf<Mgmt::NetworkUrl::Config>>("url"));
  v.push_back(std::make_unique<PairOf<Mgmt::Defaults::Config>>("defaults"));
  return v;
}

// Steps left out of a run by name (a comma-separated list: "room,proxy"), so that a run can
// keep clear of a fault that is not mended yet; "long" leaves out strings of many pieces,
// "flowin" and "adapters" the checks of FlowIns left and of adapters on the logs.
struct Gates {
  std::string off;
  bool on(char const* step) const {
    std::string const s = "," + off + ",";
    return s.find("," + std::string(step) + ",") == std::string::npos;
  }
};

class Model {
 public:
  explicit Model(Choices& c, Gates gates = {})
      : c_(c),
        gates_(gates),
        link_(std::make_unique<testsupport::LogLink>()),
        pairs_(modelledPairs()) {
    c_.longStrings = gates_.on("long");
    for (auto& p : pairs_) p->mount(*link_);
  }
  ~Model() {
    for (auto& p : pairs_) p->unmount(*link_);
  }
  Model(Model const&) = delete;
  Model& operator=(Model const&) = delete;

  std::vector<std::string> const& steps() const { return steps_; }
  // What went wrong, or "".
  std::string const& finding() const { return finding_; }

  // One step drawn from the choices.
  void step() {
    struct Kind {
      char const* name;
      unsigned weight;
      void (Model::*run)();
    };
    static constexpr Kind kinds[] = {
        {"change", 40, &Model::change},
        {"room", 8, &Model::room},
        {"budget", 5, &Model::budget},
        {"refuse", 5, &Model::refuse},
        {"flow", 8, &Model::flow},
        {"carry", 6, &Model::carry},
        {"synchronous", 4, &Model::toggleSynchronous},
        {"resend", 4, &Model::resend},
        {"peer-resend", 3, &Model::peerResend},
        {"peer-delete", 4, &Model::peerDeletesChild},
        {"reconnect", 2, &Model::reconnect},
        {"read", 5, &Model::readRequest},
        {"proxy", 2, &Model::proxy},
        {"settle", 4, &Model::settleStep},
    };
    unsigned what = c_.below(100);
    for (Kind const& k : kinds) {
      if (what < k.weight) return (this->*(gates_.on(k.name) ? k.run : &Model::change))();
      what -= k.weight;
    }
  }

  // Settles the link and compares every replica with its source; what differs, or "".
  std::string const& settleAndCompare() {
    if (!settle()) return finding_;
    for (auto& p : pairs_) {
      std::string const d = firstDifference(p->source(), p->replica());
      if (!d.empty()) return found(std::string(p->typeName()) + ": " + d);
    }
    owesNothing();
    return finding_;
  }

 private:
  Pair& pair() { return *pairs_[c_.below(static_cast<unsigned>(pairs_.size()))]; }
  testsupport::LogLink::End& near() { return link_->a(); }
  testsupport::LogLink::End& far() { return link_->b(); }

  std::string const& found(std::string what) {
    if (finding_.empty()) finding_ = std::move(what);
    return finding_;
  }
  void note(std::string s) { steps_.push_back(std::move(s)); }

  // Runs f; the framework's refusals reach whoever made the change, and are noted.
  template <class F>
  void refusalAside(F&& f) {
    try {
      f();
    } catch (Vok::Exception const& e) {
      steps_.back() += std::string(" (refused: ") + e.what() + ")";
    }
  }

  void change() {
    Pair& p = pair();
    note(std::string("change ") + p.typeName());
    refusalAside([&] { steps_.back() += " " + p.change(c_); });
  }
  void room() {
    static constexpr std::uint32_t sizes[] = {0,    1,     27,    60,    200, 1000,
                                              4096, 32768, 32800, 40000, lots};
    std::uint32_t const n = sizes[c_.below(std::size(sizes))];
    note("room " + std::to_string(n));
    near().out->freeBytesIs(n);
  }
  void budget() {
    int const n = static_cast<int>(c_.below(5)) - 1;
    note("flow budget " + std::to_string(n));
    near().out->flowBudgetIs(n);
  }
  void refuse() {
    static constexpr unsigned counts[] = {1, 2, 3, 16};
    unsigned const n = counts[c_.below(std::size(counts))];
    note("refuse " + std::to_string(n) + " records");
    near().out->recordsRefusedIs(n);
  }
  void flow() {
    note("flow out");
    refusalAside([&] { near().demuxer->flowOutRun(); });
  }
  // What this end's log holds goes to the peer, and the peer's to this end.
  void carry() {
    note("carry");
    link_->carry(near());
    deliver(far(), "the peer");
    link_->carry(far());
    deliver(near(), "this end");
  }
  void toggleSynchronous() {
    Pair& p = pair();
    p.bits ^= synchronous;
    note(std::string("synchronous ") + p.typeName() + ((p.bits & synchronous) ? " on" : " off"));
    Vok::Ptr<Adapter> const sa = p.near(*link_);
    sa->vok_bitSetIs(Bits(sa->vok_bitSet().value() ^ synchronous));
  }
  // This end resends an attribute of an entity, or all of it.
  void resend() {
    Pair& p = pair();
    std::span<Dovrin::AttributeDescriptor const> const rows = rowsOf(p.replicaInterface()->type());
    Vok::AttributeId const start =
        c_.chance(50) ? 0 : rows[c_.below(static_cast<unsigned>(rows.size()))].id;
    note(std::string("resend ") + p.typeName() + " from " + std::to_string(start));
    Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
    near().demuxer->createFlowOut(p.near(*link_), none, false, start);
  }
  // The peer resends the whole entity once the link has settled.
  void peerResend() {
    if (!settle()) return;
    Pair& p = pair();
    note(std::string("peer resends ") + p.typeName());
    Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
    far().demuxer->createFlowOut(p.far(*link_), none, false, 0);
    settle();
  }
  // The peer deletes one of a replica's children (at any depth) once the link has settled.
  void peerDeletesChild() {
    if (!settle()) return;
    Pair& p = pair();
    struct Found {
      Vok::Ptr<Vok::GenericIf> owner;
      Vok::AttributeId id;
      Vok::Ptr<Vok::GenericIf const> key;
    };
    std::vector<Found> children;
    collectChildren(p.replicaInterface(), children);
    if (children.empty()) return;
    Found const& f = children[c_.below(static_cast<unsigned>(children.size()))];
    note(std::string("peer deletes a child of ") + p.typeName() + ": " + textOf(f.key));
    using Op = Vok::GenericIf::AttributeOp;
    refusalAside([&] { f.owner->attributeOp(Op(f.id, Op::del), f.key, {}); });
    settle();
  }
  template <class Found>
  static void collectChildren(Vok::Ptr<Vok::GenericIf> const& e, std::vector<Found>& out) {
    for (Dovrin::AttributeDescriptor const& row : rowsOf(e->type())) {
      if (row.kind != Dovrin::AttributeKind::children) continue;
      for (auto it = e->attributeIteratorConst(row.id); it.nonNull(); it.advance()) {
        out.push_back({e, row.id, it.key()});
        collectChildren(e->attributeIterator_iterObj(it), out);
      }
    }
  }
  // The link goes, whatever it carries (a string in pieces, a resend), and a new one comes;
  // this end owes the peer everything.
  void reconnect() {
    note("reconnect");
    for (auto& p : pairs_) {
      std::vector<Vok::EntityId> ids;
      for (Vok::Entity const* e : p->replica().entities) {
        if (auto sa = const_cast<Vok::Entity*>(e)->vokNboAttrLogSa(
                Vok::Ptr<Vok::NboAttrLog::Out const>(far().out.ptr()))) {
          ids.push_back(sa->entityId());
        }
      }
      p->unmount(*link_);
      for (Vok::EntityId const& id : ids) {
        if (gates_.on("flowin") && far().demuxer->flowIn(id)) {
          found(std::string(p->typeName()) + ": a FlowIn outlives its unmounted adapter");
        }
      }
    }
    link_ = std::make_unique<testsupport::LogLink>();
    Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
    for (auto& p : pairs_) {
      p->mount(*link_);
      near().demuxer->createFlowOut(p->near(*link_), none, false, 0);
    }
  }
  // The peer asks for what a record it was sent holds: the request changes nothing here.
  void readRequest() {
    if (sent_.empty()) return;
    testsupport::LogRecord const& r = sent_[c_.below(static_cast<unsigned>(sent_.size()))];
    Vok::StreamAdapter* const sa =
        near().demuxer->reactor(Vok::EntityId{r.entityLow, r.entityHigh});
    if (!sa) return;
    note("read request " + std::to_string(r.attributeId) + " of " + std::to_string(r.entityLow));
    std::vector<Tree> before;
    for (auto& p : pairs_) before.push_back(p->source());
    auto in =
        Vok::makeCounted<Vok::NboAttrLog::In>(static_cast<std::uint32_t>(r.payload.size()) + 16);
    in->received(r.payload.data(), static_cast<std::uint32_t>(r.payload.size()));
    refusalAside([&] {
      sa->handleAttrDeserialization(r.attributeId, {}, static_cast<unsigned>(r.payload.size()), in);
    });
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      std::string const d = firstDifference(before[i], pairs_[i]->source());
      if (!d.empty()) found(std::string(pairs_[i]->typeName()) + ": a read request changed " + d);
    }
  }
  // A read-only proxy of an entity on a log of its own is sent a resend of every collection
  // with nothing in it: its markers delete nothing.
  void proxy() {
    Pair& p = pair();
    note(std::string("read-only proxy of ") + p.typeName());
    Tree const before = p.source();
    {
      testsupport::LogLink other;
      Vok::Ptr<Adapter> const sa = p.mountSource(other.a().out, writable | readOnlyProxy);
      for (Dovrin::AttributeDescriptor const& row : rowsOf(p.replicaInterface()->type())) {
        using Kind = Dovrin::AttributeKind;
        if (row.kind != Kind::keyed && row.kind != Kind::children && row.kind != Kind::queue) {
          continue;
        }
        for (std::uint8_t type : {std::uint8_t{Vok::StreamAdapter::transactionBegin},
                                  std::uint8_t{Vok::StreamAdapter::transactionEnd}}) {
          auto const bytes = testsupport::encodeMarker(sa->entityId(), row.id, type);
          other.a().in->received(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
          try {
            other.a().demuxer->deliver();
          } catch (Vok::Exception const&) {
            // refusing the markers is as good as ignoring them
          }
        }
      }
      p.unmountSource(other.a().out);
    }
    std::string const d = firstDifference(before, p.source());
    if (!d.empty()) found(std::string(p.typeName()) + ": a read-only proxy's markers changed " + d);
  }
  void settleStep() {
    note("settle");
    settle();
  }

  // Hands an end's input to its adapters; the library never refuses what its peer wrote.
  void deliver(testsupport::LogLink::End& end, char const* who) {
    for (int i = 0; i < 1000; ++i) {
      try {
        end.demuxer->deliver();
        return;
      } catch (Vok::Exception const& e) {
        found(std::string(who) + " refused a record: " + e.what());
      }
    }
  }
  // Keeps what this end's log holds, for the peer's read requests.
  void tap() {
    Vok::NboAttrLog::Out const& out = *near().out;
    std::vector<std::uint8_t> const sealed(out.bytes().begin(),
                                           out.bytes().begin() + out.sealedLength());
    for (testsupport::LogRecord& r : testsupport::decodeRecords(sealed)) {
      if (r.kind == Vok::NboAttrLog::Out::markerKind || r.payload.size() > 512) continue;
      if (sent_.size() == 64) sent_.erase(sent_.begin());
      sent_.push_back(std::move(r));
    }
  }
  // Flows out with room and carries both ways until nothing moves; false (and a finding) when
  // it never ends.
  bool settle() {
    for (auto* end : {&near(), &far()}) {
      end->out->recordsRefusedIs(0);
      end->out->flowBudgetIs(-1);
    }
    for (int round = 0; round < 200; ++round) {
      std::uint32_t moved = 0;
      for (auto* end : {&near(), &far()}) {
        end->out->freeBytesIs(lots);
        try {
          end->demuxer->flowOutRun();
        } catch (Vok::Exception const& e) {
          found(std::string("a flow-out with room and no refusal threw: ") + e.what());
          return false;
        }
      }
      tap();
      moved += link_->carry(near());
      deliver(far(), "the peer");
      moved += link_->carry(far());
      deliver(near(), "this end");
      if (moved == 0 && !owes()) return finding_.empty();
    }
    found("the link never settled: " + owing());
    return false;
  }
  // Whether an adapter of either end still has a FlowOut.
  bool owes() {
    for (auto& p : pairs_) {
      for (Tree const& t : {p->source(), p->replica()}) {
        for (Vok::Entity const* e : t.entities) {
          for (auto* end : {&near(), &far()}) {
            auto sa = const_cast<Vok::Entity*>(e)->vokNboAttrLogSa(
                Vok::Ptr<Vok::NboAttrLog::Out const>(end->out.ptr()));
            if (sa && sa->flowOut()) return true;
          }
        }
      }
    }
    return false;
  }
  // Who owes, and where its FlowOut stands.
  std::string owing() {
    std::string who;
    for (auto& p : pairs_) {
      for (bool const source : {true, false}) {
        for (Vok::Entity const* e : (source ? p->source() : p->replica()).entities) {
          auto sa = const_cast<Vok::Entity*>(e)->vokNboAttrLogSa(
              Vok::Ptr<Vok::NboAttrLog::Out const>((source ? near() : far()).out.ptr()));
          if (!sa || !sa->flowOut()) continue;
          auto const fo = sa->flowOut();
          who += std::string(source ? "" : "the peer's ") + p->typeName() + " entity " +
                 std::string(e->name().view()) + " at " + std::to_string(fo->attrId()) +
                 (fo->valueIter() ? " with a piece" : "") +
                 (fo->bookmark() ? " with a bookmark" : "") +
                 (fo->hasDirtyAttributes() ? " owing" : "") + "; ";
        }
      }
    }
    return who.empty() ? "records move forever" : who;
  }
  // Nothing is owed, no FlowIn is left, and each end's demultiplexer holds the adapters of
  // its entities and no more.
  void owesNothing() {
    struct EndOf {
      testsupport::LogLink::End* end;
      char const* who;
      bool source;
    };
    for (EndOf const e : {EndOf{&near(), "this end", true}, EndOf{&far(), "the peer", false}}) {
      std::size_t adapters = 0;
      for (auto& p : pairs_) {
        for (Vok::Entity const* x : (e.source ? p->source() : p->replica()).entities) {
          auto sa = const_cast<Vok::Entity*>(x)->vokNboAttrLogSa(
              Vok::Ptr<Vok::NboAttrLog::Out const>(e.end->out.ptr()));
          if (!sa) continue;
          ++adapters;
          std::string const where = std::string(e.who) + ", " + p->typeName() + " entity " +
                                    std::string(x->name().view());
          if (sa->flowOut()) found(where + ": still owes");
          if (auto fi = gates_.on("flowin") ? e.end->demuxer->flowIn(sa->entityId()) : nullptr) {
            found(where + ": a FlowIn is left at " + std::to_string(fi->aid()) +
                  (fi->iter() ? " with a partial string" : "") +
                  (fi->handlingTransaction() ? " in a transaction" : ""));
          }
        }
      }
      if (gates_.on("adapters") && e.end->demuxer->reactorCount() != adapters) {
        found(std::string(e.who) + ": " + std::to_string(e.end->demuxer->reactorCount()) +
              " adapters on the log for " + std::to_string(adapters) + " entities");
      }
    }
  }

  Choices& c_;
  Gates gates_;
  std::unique_ptr<testsupport::LogLink> link_;
  std::vector<std::unique_ptr<Pair>> pairs_;
  std::vector<std::string> steps_;
  std::vector<testsupport::LogRecord> sent_;
  std::string finding_;
};

}  // namespace replicamodel
