// Arbitrary bytes as attribute-log records for the state adapters of a System::NetConfig, a
// System::EmailConfig (mounted on both ends of a link under one entity id), a
// System::CoredumpControlConfig, a Time::Zone::Config, a Mgmt::Telnet::Config, the SSH
// configuration, status and a tunnel's configuration, and the network-URL (one of them a
// read-only proxy) and defaults configurations: each step picks an adapter and a way:
//   - a write-update of any payload through the log's reverse input and its demultiplexer, a
//     read request in a stream of the framework's own, or a transaction marker of any payload;
//   - a child add whose entity id is one another adapter holds (a parent's, a sibling's, a
//     child's), one a deleted child had, or any number;
//   - a transaction marker of any type, alone or nested in others;
//   - a string piece at any offset, of one attribute or of another one's partial string;
//   - the adapter unmounted from the log, or mounted again.
// A record goes to the adapter's own entity id, or now and then to another known one. The
// framework's exceptions are expected. After every step:
//   - a refused record changes nothing of its entity (the version stays);
//   - no adapter keeps its applying or sync-mode-change bit;
//   - every mounted adapter still holds its own entity id in the demultiplexer;
//   - no FlowIn stands under an id that no adapter holds;
//   - no adapter on the log stands for a child that has left its parent;
//   - the log's input stands at its next record, with its read limit at the end of what it
//     holds.
// Anything else thrown, a failed check, a crash, a hang or a sanitizer report is a finding.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <vok/Exception.h>
#include "support/LogLink.h"

#include "attrlog/DovrinSystem.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "fuzz/FuzzInput.h"

namespace {

using DovrinFuzz::finding;
using DovrinFuzz::Input;
using DovrinFuzz::require;
using testsupport::LogLink;
using Vok::Ptr;
using Bytes = std::vector<std::uint8_t>;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;

constexpr std::uint32_t writable = 0x4000000;
constexpr std::uint32_t applyingOrModeChange = 0x10 | 0x2000;
constexpr std::uint32_t readOnlyProxy = 0x8;

void put32(Bytes& b, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A whole record in the log's byte form (vok/NboAttrLog.h).
Bytes record(Vok::EntityId const& id, std::int32_t attribute, std::uint32_t kind,
             Bytes const& payload) {
  Bytes b;
  put32(b, static_cast<std::uint32_t>(payload.size() + 24));
  put32(b, id.low);
  put32(b, id.high);
  put32(b, static_cast<std::uint32_t>(attribute));
  b.push_back(1);
  put32(b, 0);
  put32(b, kind);
  b.push_back(0);
  b.push_back(1);
  b.insert(b.end(), payload.begin(), payload.end());
  b.push_back(3);
  return b;
}

// The ids the readers tell apart, and a few around them.
constexpr std::array<std::int32_t, 52> ids = {
    258,  259,  260,  261,  262,  263,  264,  265,  266,  267,  268,  269,  270,
    271,  272,  135,  144,  136,  257,  0,    -258, -259, -260, -261, -262, -263,
    -264, -265, -266, -268, -270, -144, -135, 273,  287,  154,  1,    2,    5,
    -1,   275,  277,  278,  280,  282,  284,  286,  -271, -278, -287, 274,  288};

void putString(Bytes& b, Bytes const& text) {
  put32(b, static_cast<std::uint32_t>(text.size()));
  b.insert(b.end(), text.begin(), text.end());
}

// The ids of the types' children, single children included, and of their strings in pieces.
constexpr std::array<std::int32_t, 10> childIds = {268, 270, 278, 287, 261,
                                                   264, 258, 259, 262, 263};
constexpr std::array<std::int32_t, 10> stringIds = {258, 259, 261, 262, 263,
                                                    264, 266, 268, 260, 265};

struct Adapter {
  Ptr<Vok::Entity> entity;
  Ptr<Vok::Entity::VokNboAttrLogSa> sa;
  std::uint32_t bits = writable;
  bool mounted = true;
};

struct World {
  LogLink link;
  std::vector<Adapter> adapters;
  Ptr<Vok::Entity::VokNboAttrLogSa> twin;
  // Every entity id the log's adapters held and the peer gave its children.
  std::vector<Vok::EntityId> known;

  template <class X>
  void mount(Ptr<X> const& e, std::uint32_t bits = writable) {
    adapters.push_back(Adapter{Ptr<Vok::Entity>(e.ptr()), nullptr, bits});
    remount(adapters.back());
  }
  void remount(Adapter& a) {
    a.sa = a.entity->vokNboAttrLogSaIs(Bits(a.bits), 1, link.a().out, nullptr);
    a.mounted = true;
    known.push_back(a.sa->entityId());
  }
  // The adapter that leaves stays held here until the entity is mounted again, as a framework
  // may hold it.
  void unmount(Adapter& a) {
    a.entity->vokNboAttrLogSaDel(Ptr<Vok::NboAttrLog::Out const>(link.a().out.ptr()));
    a.mounted = false;
  }
  Vok::NboAttrLog::Demuxer& demuxer() { return *link.a().demuxer; }

  World() {
    mount(System::netConfigFactory(Vok::Name("net")));
    auto mail = System::emailConfigFactory(Vok::Name("mail"));
    mount(mail);
    twin = mail->vokNboAttrLogSaIs(Bits(writable), 1, link.b().out, nullptr);
    twin->entityIdIs(adapters.back().sa->entityId());
    mount(System::coredumpControlConfigFactory(Vok::Name("core")));
    mount(Time::Zone::configFactory(Vok::Name("tz")));
    mount(Mgmt::Telnet::configFactory(Vok::Name("telnet")));
    mount(Mgmt::Ssh::configFactory(Vok::Name("ssh")));
    mount(Mgmt::Ssh::statusFactory(Vok::Name("sshStatus")));
    mount(Mgmt::Ssh::tunnelConfigFactory(Vok::Name("tunnel")));
    mount(Mgmt::NetworkUrl::configFactory(Vok::Name("url")));
    mount(Mgmt::NetworkUrl::configFactory(Vok::Name("proxied")), writable | readOnlyProxy);
    mount(Mgmt::Defaults::configFactory(Vok::Name("defaults")));
  }

  bool isRoot(Vok::Entity const* e) const {
    for (auto const& a : adapters) {
      if (a.entity.ptr() == e) return true;
    }
    return false;
  }

  void check() {
    for (auto const& a : adapters) {
      if (!a.mounted) continue;
      require((a.sa->vok_bitSet().value() & applyingOrModeChange) == 0, "a bit left set");
      require(demuxer().reactor(a.sa->entityId()) == a.sa.ptr(), "an adapter lost its id");
    }
    require((twin->vok_bitSet().value() & applyingOrModeChange) == 0, "a bit left set on the twin");
    for (Vok::EntityId const& id : known) {
      Vok::StreamAdapter* const holder = demuxer().reactor(id);
      if (!holder) {
        require(!demuxer().flowIn(id), "a FlowIn outlived its adapter");
        continue;
      }
      Vok::Entity const* const e = holder->vokNotifierEntity();
      require(!e || isRoot(e) || e->parent(), "a deleted child's adapter stayed on the log");
    }
  }

  // An entity id a hostile peer would name: one known here, or any number.
  Vok::EntityId anyId(Input& in) {
    std::uint8_t const which = in.u8();
    if (which < 200 && !known.empty()) return known[which % known.size()];
    std::uint32_t const low = in.u32();
    return Vok::EntityId{low, in.u32()};
  }
};

// The payload of one structured step, or none for a raw one.
Bytes structured(World& w, Input& in, std::uint8_t way, std::int32_t& id, std::uint32_t& kind) {
  Bytes b;
  if (way == 4) {
    // A child add carrying an id another may hold.
    id = childIds[in.u8() % childIds.size()];
    static char const* const names[] = {"a", "b", "t", "v", "acl"};
    char const* const name = names[in.u8() % 5];
    putString(b, Bytes(name, name + std::char_traits<char>::length(name)));
    Vok::EntityId const child = w.anyId(in);
    put32(b, child.low);
    put32(b, child.high);
    w.known.push_back(child);
  } else if (way == 5) {
    // A marker of any type, for a collection, a string or anything.
    std::uint8_t const pick = in.u8();
    id = pick < 128 ? childIds[pick % childIds.size()] : ids[pick % ids.size()];
    kind = Vok::NboAttrLog::Out::markerKind;
    b.push_back(static_cast<std::uint8_t>(in.u8() % 4));
    put32(b, in.u8());
  } else {
    // A piece at any offset of a short string.
    id = stringIds[in.u8() % stringIds.size()];
    std::uint32_t const total = in.u8() % 48;
    std::uint32_t const offset = total == 0 ? 0 : in.u8() % (total + 1);
    std::uint32_t const n = std::min<std::uint32_t>(in.u8() % 24, total - offset);
    put32(b, total);
    put32(b, offset);
    put32(b, n);
    for (std::uint32_t i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>('a' + i % 26));
  }
  return b;
}

void step(World& w, Input& in) {
  Adapter& a = w.adapters[in.u8() % w.adapters.size()];
  std::uint8_t const way = in.u8() % 8;
  if (way == 7 || !a.mounted) {
    if (a.mounted) {
      w.unmount(a);
    } else {
      w.remount(a);
    }
    w.check();
    return;
  }
  std::int32_t id = 0;
  std::uint32_t kind = way == 3 ? Vok::NboAttrLog::Out::markerKind : 0;
  Bytes payload;
  if (way >= 4) {
    payload = structured(w, in, way, id, kind);
  } else {
    std::uint8_t const pick = in.u8();
    id = pick < 200 ? ids[pick % ids.size()] : static_cast<std::int32_t>(in.u32());
    std::size_t const length = (pick & 1) ? in.u16() % 600 : in.u8();
    for (std::size_t i = 0; i < length && in.more(); ++i) payload.push_back(in.u8());
  }
  Vok::EntityId const to = (in.u8() & 7) == 0 ? w.anyId(in) : a.sa->entityId();

  Vok::NboAttrLog::In& reverse = *w.link.a().in;
  std::uint32_t const version = a.entity->version();
  bool refused = false;
  try {
    if (way == 2) {
      auto stream = Vok::makeCounted<Vok::NboAttrLog::In>(0x1000);
      stream->received(payload.data(), static_cast<std::uint32_t>(payload.size()));
      a.sa->handleAttrDeserialization(id, {}, static_cast<unsigned>(payload.size()), stream);
    } else {
      Bytes const bytes = record(to, id, kind, payload);
      if (reverse.received(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) {
        w.demuxer().deliver();
      }
    }
  } catch (Vok::Exception const&) {
    refused = true;
  } catch (...) {
    finding("an exception not of the framework");
  }
  if (refused && to == a.sa->entityId()) {
    require(a.entity->version() == version, "a refused record changed its entity");
  }
  w.check();
  require(reverse.unread() == 0, "the input does not stand at its next record");
  require(reverse.readLimit() == reverse.writePosition(), "the input's limit was not put back");
  Vok::NboAttrLog::Out& out = *w.link.a().out;
  out.sealedBytesDel(out.sealedLength());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  World w;
  Input in(data, size);
  for (int n = 0; in.more() && n < 96; ++n) step(w, in);
  return 0;
}
