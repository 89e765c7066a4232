// The generic attribute operation and the collection iterators of a System::NetConfig and a
// Mgmt::Ssh::Config, driven through their interfaces (writable, read-only, and on no entity)
// from arbitrary bytes: any kind and id, indexes and values from a pool of interfaces of the
// right types, of other types, null, lists, other entities' and the answers of earlier steps;
// iterators started, stepped, read, cloned and freed while members come and go through the
// entities' own setters. The framework's exceptions are expected. After every step:
//   - the version never goes back, moves whenever the state changed, and moves only for a
//     write; a refused step changes nothing (state, version, read counter);
//   - a reading kind other than get, and every iterator operation, reads nothing;
//   - answers carry the read-only flag of the interface asked (keys are always read-only);
//   - each entity reads back through attributeOp as its accessors report it: every scalar,
//     the member count and each member (containsKey, get) of each collection, and a walk of
//     the interface's iterator, which finds the members of the entity's own walk in its order.
// Anything else thrown, a failed check, a crash or a sanitizer report is a finding.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <vok/Exception.h>
#include <vok/GenericIf.h>
#include <vok/VokType.h>

#include "entity/DovrinSystem.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "entity/TypeObject.h"
#include "fuzz/FuzzInput.h"
#include "reflection/DovrinSystem.h"
#include "reflection/SessionTimeout.h"
#include "reflection/Ssh.h"

namespace {

using DovrinFuzz::finding;
using DovrinFuzz::require;
using Vok::GenericIf;
using Vok::Ptr;
using Op = GenericIf::AttributeOp;
using Record = GenericIf::AttributeIteratorConst;
using System::NetConfig;
using SshConfig = Mgmt::Ssh::Config;

// The shared input with the picks the operations below draw.
class Input : public DovrinFuzz::Input {
 public:
  using DovrinFuzz::Input::Input;
  std::uint8_t byte() { return u8(); }
  std::uint32_t word() { return u32(); }
  std::size_t pick(std::size_t n) { return byte() % n; }
  // A short text over few letters, so that names, hosts and keys meet again.
  std::string text() {
    std::string s;
    for (std::size_t n = pick(4); n > 0; --n) s += "ab.1"[pick(4)];
    return s;
  }
  double real() {
    static constexpr double table[] = {0.0,
                                       -0.0,
                                       1.0,
                                       20.0,
                                       120.0,
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::infinity()};
    std::size_t const i = pick(8);
    return i < std::size(table) ? table[i] : static_cast<double>(static_cast<std::int32_t>(word()));
  }
};

std::string text(Vok::String8 const& s) { return std::string(s.view()); }
Vok::String8 string8(std::string const& s) { return Vok::String8(std::string_view(s)); }
Vok::Name name(std::string const& s) { return Vok::Name(string8(s)); }

template <class T>
Ptr<GenericIf> wrap(T const& v, bool readOnly = false) {
  return Dovrin::typeObjectOf<T>()->genericIf(&v, readOnly);
}
std::string shown(GenericIf const* r) { return r ? text(r->strRep()) : "null"; }
std::string shown(Ptr<GenericIf> const& r) { return shown(r.ptr()); }
std::string shown(Ptr<GenericIf const> const& r) { return shown(r.ptr()); }
template <class T>
std::string shown(T const& v) {
  return shown(wrap(v, true));
}

// The value an answer holds, as a T: an answer of another type is refused by the answer.
template <class T>
T const& held(GenericIf const& r) {
  Ptr<Vok::VokType const> const type(Dovrin::typeObjectOf<T>());
  return *static_cast<T const*>(r.voidPtrIs(type));
}
// Equal values; a NaN timeout equals nothing, but reads back as the NaN it was.
template <class T>
bool same(T const& a, T const& b) {
  if constexpr (std::is_same_v<T, double>) {
    return a == b || (std::isnan(a) && std::isnan(b));
  } else if constexpr (std::is_base_of_v<Dovrin::TimeoutSeconds<T>, T>) {
    return same(a.timeout(), b.timeout());
  } else {
    return a == b;
  }
}
template <class T>
bool answers(Ptr<GenericIf> const& r, T const& v) {
  return r && same(held<T>(*r), v);
}
// A value's text in an entity's state; a string as it is, which is cheaper.
template <class T>
std::string stateText(T const& v) {
  if constexpr (std::is_same_v<T, Vok::String8>) {
    return text(v);
  } else {
    return shown(v);
  }
}

Vok::Entity const* entityOf(GenericIf const* i) {
  auto const* e = dynamic_cast<Vok::GenericIfEntity const*>(i);
  return e ? e->obj() : nullptr;
}

template <class X>
Ptr<GenericIf> interfaceOf(Vok::PtrInterface* object, bool readOnly) {
  return X::_fwkType()->genericIf_(object, readOnly);
}

Ptr<GenericIf> list(std::vector<Ptr<GenericIf>> const& elements) {
  GenericIf::List l;
  for (auto const& e : elements) l.elementEnq(e);
  return GenericIf::List_::List_Is(l, false);
}

// --- Reading an entity back.

// One member of a collection as the entity's own walk finds it.
struct Member {
  Ptr<GenericIf> key;
  std::string object;          // a value's text
  Vok::Entity const* child{};  // or the child itself
};

template <class Walk, class Make>
std::vector<Member> walked(Walk w, Make make) {
  std::vector<Member> members;
  for (; w.ptr(); w.advance()) members.push_back(make(*w.ptr()));
  return members;
}
template <class Walk>
std::vector<Member> valuesOf(Walk w) {
  return walked(w, [](auto const& m) {
    return Member{wrap(m.vokHashKey(), true), shown(m.value())};
  });
}
template <class Walk>
std::vector<Member> queuedOf(Walk w) {
  return walked(w, [](auto const& m) {
    unsigned int const i = m.vokIndex();
    return Member{wrap(i, true), shown(m.value())};
  });
}
template <class Walk>
std::vector<Member> childrenOf(Walk w) {
  return walked(w, [](auto const& m) { return Member{wrap(Vok::Name(m.name()), true), {}, &m}; });
}

bool answersMember(GenericIf const* r, Member const& m) {
  return m.child ? r && entityOf(r) == m.child : shown(r) == m.object;
}

// Reads an entity back through a writable interface of it.
class ReadBack {
 public:
  explicit ReadBack(GenericIf& i) : i_(i) {}

  Ptr<GenericIf> ask(Vok::AttributeId id, Op::OpId kind, Ptr<GenericIf> const& index = {}) {
    return i_.attributeOp(Op(id, kind), index, nullptr);
  }

  template <class T>
  void scalar(Vok::AttributeId id, T const& v) {
    require(answers(ask(id, Op::get), v), "a scalar reads back as another value");
  }

  void single(Vok::AttributeId id, Vok::Entity const* child) {
    Ptr<GenericIf> const r = ask(id, Op::get);
    require(child ? r && entityOf(r.ptr()) == child : !r, "the single child reads back otherwise");
  }

  void collection(Vok::AttributeId id, std::vector<Member> const& members) {
    unsigned int const n = static_cast<unsigned int>(members.size());
    require(answers(ask(id, Op::memberCount), n), "memberCount differs from the walk");
    for (Member const& m : members) {
      require(answers(ask(id, Op::containsKey, m.key), true), "a walked key is not contained");
      require(answersMember(ask(id, Op::get, m.key).ptr(), m), "a walked key gets another object");
    }
    // The interface's iterator finds the same members in the same order, and ends.
    Record it = i_.attributeIteratorConst(id);
    for (Member const& m : members) {
      require(it.nonNull(), "the iterator ends before the walk");
      require(shown(it.key()) == shown(m.key), "the iterator finds another key");
      require(answersMember(it.owner()->attributeIterator_iterObj(it).ptr(), m),
              "the iterator finds another object");
      it.advance();
    }
    require(!it.nonNull() && !it.key() && !it.obj(), "the iterator goes on after the walk");
    it.advance();
    require(!it.nonNull(), "a step at the end leaves the end");
    for (Member const& m : members) {
      Record at = i_.attributeIteratorKeyConst(id, m.key);
      require(at.nonNull() && shown(at.key()) == shown(m.key), "a start at a held key misses it");
    }
  }

 private:
  GenericIf& i_;
};

// One expansion of a type's list reads it back; another takes its state as a text.
#define FUZZ_READ_ROW(KIND, ...) FUZZ_READ_##KIND(__VA_ARGS__)
#define FUZZ_READ_SCALAR(ID, NAME, ...) r.scalar(ID, x.NAME());
#define FUZZ_READ_CHECKED FUZZ_READ_SCALAR
#define FUZZ_READ_VIRTUAL FUZZ_READ_SCALAR
#define FUZZ_READ_KEYED(ID, NAME, ...) r.collection(ID, valuesOf(x.NAME##IteratorConst()));
#define FUZZ_READ_QUEUE(ID, NAME, ...) r.collection(ID, queuedOf(x.NAME##IteratorConst()));
#define FUZZ_READ_CHILDREN(ID, NAME, ...) r.collection(ID, childrenOf(x.NAME##IteratorConst()));
#define FUZZ_READ_CHILD(ID, NAME, ...) r.single(ID, x.NAME().ptr());
#define FUZZ_READ_NONE(...)
#define FUZZ_READ_CONSTANT FUZZ_READ_NONE
#define FUZZ_READ_TEXT_CONSTANT FUZZ_READ_NONE
#define FUZZ_READ_BUILT_CONSTANT FUZZ_READ_NONE
#define FUZZ_READ_QUEUE_METADATA FUZZ_READ_NONE

// The members' keys and objects, children by name (their own state is theirs).
std::string stateOf(std::vector<Member> const& members) {
  std::string s = "{";
  for (Member const& m : members) {
    s += shown(m.key) + (m.child ? "" : "=" + m.object) + ";";
  }
  return s + "}";
}
#define FUZZ_STATE_ROW(KIND, ...) FUZZ_STATE_##KIND(__VA_ARGS__)
#define FUZZ_STATE_SCALAR(ID, NAME, ...) s += stateText(x.NAME()) + "|";
#define FUZZ_STATE_CHECKED FUZZ_STATE_SCALAR
#define FUZZ_STATE_VIRTUAL FUZZ_STATE_SCALAR
#define FUZZ_STATE_KEYED(ID, NAME, ...) s += stateOf(valuesOf(x.NAME##IteratorConst()));
#define FUZZ_STATE_QUEUE(ID, NAME, ...) s += stateOf(queuedOf(x.NAME##IteratorConst()));
#define FUZZ_STATE_CHILDREN(ID, NAME, ...) s += stateOf(childrenOf(x.NAME##IteratorConst()));
#define FUZZ_STATE_CHILD(ID, NAME, ...) s += x.NAME() ? text(x.NAME()->name()) + "|" : "-|";
#define FUZZ_STATE_NONE(...)
#define FUZZ_STATE_CONSTANT FUZZ_STATE_NONE
#define FUZZ_STATE_TEXT_CONSTANT FUZZ_STATE_NONE
#define FUZZ_STATE_BUILT_CONSTANT FUZZ_STATE_NONE
#define FUZZ_STATE_QUEUE_METADATA FUZZ_STATE_NONE

void readBack(NetConfig& x, GenericIf& i) {
  ReadBack r(i);
  DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES(FUZZ_READ_ROW)
}
void readBack(SshConfig& x, GenericIf& i) {
  ReadBack r(i);
  DOVRIN_SSH_CONFIG_ATTRIBUTES(FUZZ_READ_ROW)
}
std::string stateOf(NetConfig& x) {
  std::string s;
  DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES(FUZZ_STATE_ROW)
  return s;
}
std::string stateOf(SshConfig& x) {
  std::string s;
  DOVRIN_SSH_CONFIG_ATTRIBUTES(FUZZ_STATE_ROW)
  return s;
}

// --- What a step works with.

// Arguments that every input shares: values of the right and of other types, lists, and
// interfaces of entities of other types, and on none.
struct Shared {
  Ptr<Mgmt::Telnet::Config> telnet = Mgmt::Telnet::configFactory("telnet");
  Ptr<Mgmt::Ssh::Status> status = Mgmt::Ssh::statusFactory("status");
  std::vector<Ptr<GenericIf>> arguments;

  Shared() {
    telnet->vrfConfigIs(Vok::Name("red"));
    using Mgmt::SessionTimeout::IdleSessionTimeout;
    using Mgmt::SessionTimeout::SuccessfulLoginTimeout;
    Mgmt::Ssh::KnownHost const peer(Vok::String8("a"), Mgmt::Ssh::KeyType::rsa, Vok::String8("k"));
    arguments = {
        nullptr,
        wrap(Vok::String8("")),
        wrap(Vok::String8("a")),
        wrap(Vok::Name("a")),
        wrap(Vok::Name("b")),
        wrap(true),
        wrap(static_cast<unsigned char>(1)),
        wrap(static_cast<unsigned short>(22)),
        wrap(0u),
        wrap(1u),
        wrap(20.0),
        wrap(System::NameServerId(1)),
        wrap(System::NameServerId(3)),
        wrap(Quelm::IpAddr(0x0a000001)),
        wrap(Quelm::Ip6Addr(1, 0, 0, 1)),
        wrap(L3::VrfName("red")),
        wrap(Quelm::IntfId(Vok::String8("eth0"))),
        wrap(peer),
        wrap(peer, true),
        wrap(Mgmt::Ssh::ServerPort(2222)),
        wrap(IdleSessionTimeout(30.0)),
        wrap(SuccessfulLoginTimeout(std::numeric_limits<double>::quiet_NaN())),
        wrap(System::ServerState::enabled),
        wrap(Mgmt::Ssh::LogLevel::info),
        wrap(Mgmt::Ssh::KeyType::ed25519),
        list({}),
        list({nullptr}),
        list({wrap(Vok::Name("a"))}),
        list({wrap(Vok::Name("h1"))}),
        list({wrap(Vok::Name("a")), wrap(Vok::Name("b"))}),
        list({wrap(Vok::String8("a"))}),
        list({wrap(1u), nullptr}),
        interfaceOf<Mgmt::Telnet::Config>(telnet.ptr(), false),
        interfaceOf<Mgmt::Ssh::Status>(status.ptr(), true),
        interfaceOf<Mgmt::Telnet::Config>(status.ptr(), false),  // on no entity
    };
  }
};

// A value of T made from the input, or null where T refuses what the input gives.
template <class T>
T valueFrom(Input& in) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(in.pick(10));
  } else if constexpr (std::is_same_v<T, bool>) {
    return in.pick(2) != 0;
  } else if constexpr (std::is_integral_v<T>) {
    std::size_t const range[] = {8, 70, 256};  // indexes, DSCP values, anything
    std::size_t const r = in.pick(4);
    return static_cast<T>(r < std::size(range) ? in.pick(range[r]) : in.word());
  } else if constexpr (std::is_same_v<T, double>) {
    return in.real();
  } else if constexpr (std::is_same_v<T, Vok::String8>) {
    return string8(in.text());
  } else if constexpr (std::is_same_v<T, Vok::Name>) {
    return name(in.text());
  } else if constexpr (std::is_same_v<T, L3::VrfName>) {
    return L3::VrfName(string8(in.text()));
  } else if constexpr (std::is_same_v<T, System::NameServerId>) {
    return System::NameServerId(static_cast<unsigned char>(in.pick(6)));
  } else if constexpr (std::is_same_v<T, Quelm::IpAddr>) {
    return Quelm::IpAddr(static_cast<std::uint32_t>(in.pick(4)));
  } else if constexpr (std::is_same_v<T, Quelm::Ip6Addr>) {
    return Quelm::Ip6Addr(0, 0, 0, static_cast<std::uint32_t>(in.pick(4)));
  } else if constexpr (std::is_same_v<T, Quelm::IntfId>) {
    return Quelm::IntfId(string8("eth" + std::to_string(in.pick(3))));
  } else if constexpr (std::is_same_v<T, Mgmt::Ssh::ServerPort>) {
    static constexpr unsigned short ports[] = {0, 1, 22, 32767, 32768};
    std::size_t const i = in.pick(std::size(ports) + 1);
    return T(i < std::size(ports) ? ports[i] : static_cast<unsigned short>(in.word()));
  } else if constexpr (std::is_same_v<T, Mgmt::Ssh::KnownHost>) {
    return T(string8(in.text()), valueFrom<Mgmt::Ssh::KeyType>(in), string8(in.text()));
  } else {
    return T(in.real());  // the session timeouts
  }
}
using Maker = Ptr<GenericIf> (*)(Input&);
template <class T>
Ptr<GenericIf> madeOf(Input& in) {
  try {
    return wrap(valueFrom<T>(in));
  } catch (Vok::Exception const&) {
    return nullptr;
  }
}
// What a child's set takes: a list of one name.
Ptr<GenericIf> listedName(Input& in) { return list({wrap(name(in.text()))}); }

// A value of any of the types the subjects take, or a list of one name.
Ptr<GenericIf> made(Input& in) {
  static constexpr Maker makers[] = {
      &madeOf<Vok::String8>,
      &madeOf<Vok::Name>,
      &madeOf<unsigned int>,
      &madeOf<double>,
      &madeOf<System::NameServerId>,
      &madeOf<Quelm::IpAddr>,
      &madeOf<L3::VrfName>,
      &madeOf<Quelm::IntfId>,
      &madeOf<Mgmt::Ssh::ServerPort>,
      &madeOf<Mgmt::Ssh::KnownHost>,
      &madeOf<Mgmt::Ssh::KeyType>,
      &madeOf<Mgmt::SessionTimeout::IdleSessionTimeout>,
      &listedName,
  };
  return makers[in.pick(std::size(makers))](in);
}

// What an attribute of the subjects' types takes as its index and as its value, from its
// row, so that a step hands over the right types often.
struct Typed {
  Vok::AttributeId id;
  Maker index;
  Maker value;
};
#define FUZZ_TYPED_ROW(KIND, ...) FUZZ_TYPED_##KIND(__VA_ARGS__)
#define FUZZ_TYPED_SCALAR(ID, NAME, CALLBACK, TYPE, ...) {ID, nullptr, &madeOf<TYPE>},
#define FUZZ_TYPED_CHECKED FUZZ_TYPED_SCALAR
#define FUZZ_TYPED_VIRTUAL FUZZ_TYPED_SCALAR
#define FUZZ_TYPED_KEYED(ID, NAME, CALLBACK, KEY, VALUE, ...) {ID, &madeOf<KEY>, &madeOf<VALUE>},
#define FUZZ_TYPED_QUEUE FUZZ_TYPED_KEYED
#define FUZZ_TYPED_CHILDREN(ID, ...) {ID, &madeOf<Vok::Name>, &listedName},
#define FUZZ_TYPED_CHILD(ID, ...) {ID, nullptr, &listedName},
#define FUZZ_TYPED_NONE(ID, ...) {ID, nullptr, nullptr},
#define FUZZ_TYPED_CONSTANT FUZZ_TYPED_NONE
#define FUZZ_TYPED_TEXT_CONSTANT FUZZ_TYPED_NONE
#define FUZZ_TYPED_BUILT_CONSTANT FUZZ_TYPED_NONE
#define FUZZ_TYPED_QUEUE_METADATA FUZZ_TYPED_NONE
constexpr Typed netTyped[] = {DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES(FUZZ_TYPED_ROW)};
constexpr Typed sshTyped[] = {DOVRIN_SSH_CONFIG_ATTRIBUTES(FUZZ_TYPED_ROW)};

template <std::size_t N>
Typed const* typedRow(Typed const (&rows)[N], Vok::AttributeId id) {
  for (Typed const& r : rows) {
    if (r.id == id) return &r;
  }
  return nullptr;
}
// The row of id in the table of the interface's type, if it is a subject's type.
Typed const* typedRow(GenericIf const& i, Vok::AttributeId id) {
  if (i.type() == NetConfig::_fwkType()) return typedRow(netTyped, id);
  if (i.type() == SshConfig::_fwkType()) return typedRow(sshTyped, id);
  return nullptr;
}

// The state of one entity around a step.
struct Seen {
  std::uint32_t version;
  std::uint32_t reads;
  std::string state;
};

template <class X>
struct Subject {
  Ptr<X> entity;
  Ptr<GenericIf> checker;  // reads back; never handed to a step
  std::string state;

  explicit Subject(Ptr<X> e) : entity(std::move(e)), checker(interfaceOf<X>(entity.ptr(), false)) {
    state = stateOf(*entity);
  }
  Seen before() const { return {entity->version(), entity->readCount(), state}; }
  // Counters first: taking the state reads the entity.
  Seen after() {
    Seen s{entity->version(), entity->readCount(), {}};
    s.state = state = stateOf(*entity);
    return s;
  }
  void check() { readBack(*entity, *checker); }
};

// What a step was, for the checks after it.
struct Step {
  bool writes = false;  // may change the entity it acts on
  bool reads = false;   // may advance the read counter of the entity it acts on
  Vok::Entity const* on = nullptr;
  bool refused = false;
};

template <class X>
void judge(Subject<X>& s, Seen const& before, Step const& step) {
  Seen const after = s.after();
  std::uint32_t const moved = after.version - before.version;
  bool const mine = step.on == s.entity.ptr();
  require(moved < 0x80000000u, "the version went back");
  require(after.state == before.state || moved != 0, "the state changed, the version did not");
  if (step.refused || !step.writes || !mine) {
    require(moved == 0 && after.state == before.state, "a step changed what it may not");
  }
  if (step.refused || !step.reads || !mine) {
    require(after.reads == before.reads, "a step read what it may not");
  }
}

class Session {
 public:
  Session(Shared const& shared, Input& in)
      : in_(in),
        net_(System::netConfigFactory("net")),
        ssh_(Mgmt::Ssh::configFactory("ssh")),
        arguments_(shared.arguments) {
    net_.entity->hostAddrIs(Vok::Name("h1"));
    net_.state = stateOf(*net_.entity);
    for (bool readOnly : {false, true}) {
      actors_.push_back(interfaceOf<NetConfig>(net_.entity.ptr(), readOnly));
      actors_.push_back(interfaceOf<SshConfig>(ssh_.entity.ptr(), readOnly));
      actors_.push_back(interfaceOf<NetConfig>(ssh_.entity.ptr(), readOnly));  // on no entity
      actors_.push_back(interfaceOf<SshConfig>(nullptr, readOnly));
    }
    arguments_.insert(arguments_.end(), actors_.begin(), actors_.end());
    arguments_.push_back(interfaceOf<System::HostAddr>(net_.entity->hostAddr("h1").ptr(), false));
  }

  void step() {
    Seen const net = net_.before();
    Seen const ssh = ssh_.before();
    Step s;
    try {
      act(s);
    } catch (Vok::Exception const&) {
      s.refused = true;
    }
    judge(net_, net, s);
    judge(ssh_, ssh, s);
    net_.check();
    ssh_.check();
  }

 private:
  // An interface to ask: one of the subjects' or an earlier answer, never null.
  Ptr<GenericIf> const& actor() {
    std::size_t const i = in_.pick(actors_.size() + std::size(answers_));
    if (i < actors_.size() || !answers_[i - actors_.size()]) return actors_[i % actors_.size()];
    return answers_[i - actors_.size()];
  }
  // Half the time of the type that the attribute takes, when the interface's row says.
  Ptr<GenericIf> argument(Maker typed = nullptr) {
    if (typed && in_.pick(2) == 0) return typed(in_);
    std::size_t const fixed = arguments_.size() + std::size(answers_);
    std::size_t const i = in_.pick(fixed + 4);
    if (i < arguments_.size()) return arguments_[i];
    if (i < fixed) return answers_[i - arguments_.size()];
    return made(in_);
  }
  Record& slot() { return iterators_[in_.pick(std::size(iterators_))]; }

  Vok::AttributeId id() {
    static constexpr Vok::AttributeId others[] = {0, 1, 2, 5, 154, 264, 9999, -1, INT_MIN};
    static constexpr Vok::AttributeId collections[] = {259, 260, 265, 268, 270, 271, 278};
    switch (in_.pick(6)) {
      case 0:
        return others[in_.pick(std::size(others))];
      case 1:
      case 2:
        return collections[in_.pick(std::size(collections))];
      case 3:
        return static_cast<Vok::AttributeId>(in_.word());
      default:
        return 256 + static_cast<Vok::AttributeId>(in_.pick(34));
    }
  }
  Op::OpId kind() {
    static constexpr std::int32_t kinds[] = {0,   1,  2,   3,   100, 128,     129,    130,
                                             131, -1, 127, 132, 99,  INT_MIN, INT_MAX};
    std::size_t const i = in_.pick(std::size(kinds) + 1);
    return static_cast<Op::OpId>(i < std::size(kinds) ? kinds[i]
                                                      : static_cast<std::int32_t>(in_.word()));
  }
  void answer(Ptr<GenericIf> r) {
    if (!r) return;
    answers_[next_++ % std::size(answers_)] = std::move(r);
  }

  void act(Step& s) {
    std::size_t const what = in_.pick(24);
    if (what < 8) return attributeOp(s);
    if (what < 17) return iterate(s, what - 8);
    if (what < 20) return change(s, net_.entity.ptr(), [&] { changeNet(); });
    if (what < 23) return change(s, ssh_.entity.ptr(), [&] { changeSsh(); });
    answer(actor()->clone());
  }

  void attributeOp(Step& s) {
    Ptr<GenericIf> const a = actor();
    Op const op(id(), kind());
    Typed const* const row = typedRow(*a, op.attributeId());
    Ptr<GenericIf> const index = argument(row ? row->index : nullptr);
    Ptr<GenericIf> const value = argument(row ? row->value : nullptr);
    s.on = entityOf(a.ptr());
    s.writes = op.modifies();
    s.reads = op.opId() == Op::get || op.modifies();
    Ptr<GenericIf> r = a->attributeOp(op, index, value);
    // Only an enumeration answers with a value of its own type: a writable copy of itself.
    bool const itself = r && r->type() == a->type();
    require(!r || r->readOnly() == (a->readOnly() && !itself), "an answer lost the read-only flag");
    answer(std::move(r));
  }

  void iterate(Step&, std::size_t what) {
    Ptr<GenericIf> const via = actor();
    Record& it = slot();
    switch (what) {
      case 0:
        it = via->attributeIteratorConst(id());
        return;
      case 1: {
        Vok::AttributeId const i = id();
        Typed const* const row = typedRow(*via, i);
        it = via->attributeIteratorKeyConst(i, argument(row ? row->index : nullptr));
        return;
      }
      case 2:
        via->attributeIterator_iterInc(it);
        return;
      case 3: {
        Ptr<GenericIf const> const k = via->attributeIterator_iterKey(it);
        require(!k || k->readOnly(), "a key is writable");
        require(bool(k) == via->attributeIterator_nonNull(it), "a key without a member");
        return;
      }
      case 4: {
        Ptr<GenericIf> o = via->attributeIterator_iterObj(it);
        require(!o || (it.owner() && o->readOnly() == it.owner()->readOnly()),
                "an object lost its owner's read-only flag");
        answer(std::move(o));
        return;
      }
      case 5: {
        GenericIf const* const c = via.ptr();
        Ptr<GenericIf const> const o = c->attributeIterator_iterObj(it);
        require(!o || (it.owner() && o->readOnly() == it.owner()->readOnly()),
                "a const object lost its owner's read-only flag");
        return;
      }
      case 6: {
        Record& copy = slot();
        copy = it;
        require(shown(copy.key()) == shown(it.key()), "a clone stands elsewhere");
        return;
      }
      case 7:
        via->attributeIterator_iterDel(it);
        return;
      default:
        it = Record();
        return;
    }
  }

  // A child of the name the input gives, added or removed.
  template <class Add, class Remove>
  void addOrRemove(Add add, Remove remove) {
    Vok::Name const n = name(in_.text());
    if (in_.pick(2) == 0) return add(n);
    remove(n);
  }

  template <class Change>
  void change(Step& s, Vok::Entity const* on, Change&& c) {
    s.on = on;
    s.writes = true;
    s.reads = true;
    c();
  }

  void changeNet() {
    NetConfig& n = *net_.entity;
    System::NameServerId const slotId(static_cast<unsigned char>(1 + in_.pick(3)));
    switch (in_.pick(13)) {
      case 0:
        return n.nameServerIs(slotId, Quelm::IpAddr(in_.pick(3)));
      case 1:
        n.nameServerDel(slotId);
        return;
      case 2:
        return n.v6NameServerIs(slotId, Quelm::Ip6Addr(0, 0, 0, in_.pick(3)));
      case 3:
        return n.domainListEnq(string8(in_.text()));
      case 4:
        n.domainListDeq();
        return;
      case 5:
        n.domainListDel(in_.pick(8));
        return;
      case 6:
        return n.domainListIs(in_.pick(8), string8(in_.text()));
      case 7: {
        unsigned int const first = in_.pick(8);
        return n.domainListMetadataIs(NetConfig::DomainListMetadata(first, first + in_.pick(4)));
      }
      case 8:
        return addOrRemove([&](Vok::Name k) { n.hostAddrIs(k); },
                           [&](Vok::Name k) { n.hostAddrDel(k); });
      case 9:  // enough to grow the map while iterators run
        for (int i = 0; i < 12; ++i) n.hostAddrIs(name("g" + std::to_string(i)));
        return;
      case 10:
        return n.sourceIntfIs(L3::VrfName(string8(in_.text())),
                              Quelm::IntfId(string8("eth" + std::to_string(in_.pick(3)))));
      case 11:
        n.sourceIntfDel(L3::VrfName(string8(in_.text())));
        return;
      default:
        return n.hostnameTimeoutIs(in_.real());
    }
  }

  void changeSsh() {
    SshConfig& c = *ssh_.entity;
    switch (in_.pick(8)) {
      case 0:
        return addOrRemove([&](Vok::Name n) { c.tunnelIs(n); },
                           [&](Vok::Name n) { c.tunnelDel(n); });
      case 1:
        return addOrRemove([&](Vok::Name n) { c.vrfConfigIs(n); },
                           [&](Vok::Name n) { c.vrfConfigDel(n); });
      case 2:
        return c.knownHostIs(Mgmt::Ssh::KnownHost(string8(in_.text()),
                                                  static_cast<Mgmt::Ssh::KeyType>(in_.pick(4)),
                                                  string8(in_.text())));
      case 3:
        c.knownHostDel(string8(in_.text()));
        return;
      case 4:
        return addOrRemove([&](Vok::Name n) { c.serviceAclTypeVrfMapIs(n); },
                           [&](Vok::Name) { c.serviceAclTypeVrfMapDel(); });
      case 5:
        return c.dscpValueIs(in_.pick(70));
      case 6:  // enough to grow the map while iterators run
        for (int i = 0; i < 12; ++i) {
          c.knownHostIs(Mgmt::Ssh::KnownHost(string8("g" + std::to_string(i)),
                                             Mgmt::Ssh::KeyType::rsa, Vok::String8("")));
        }
        return;
      default:
        return c.idleTimeoutIs(Mgmt::SessionTimeout::IdleSessionTimeout(in_.real()));
    }
  }

  Input& in_;
  Subject<NetConfig> net_;
  Subject<SshConfig> ssh_;
  std::vector<Ptr<GenericIf>> actors_;
  std::vector<Ptr<GenericIf>> arguments_;
  Ptr<GenericIf> answers_[4];
  std::size_t next_ = 0;
  Record iterators_[4];  // last: freed before the interfaces and entities they walk
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static Shared const shared;
  Input in(data, size);
  Session session(shared, in);
  for (int steps = 0; steps < 48 && in.more(); ++steps) {
    try {
      session.step();
    } catch (Vok::Exception const&) {
      finding("a check's own reading was refused");
    }
  }
  return 0;
}
