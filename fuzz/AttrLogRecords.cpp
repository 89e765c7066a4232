// Arbitrary bytes as attribute-log records for the state adapters of a System::NetConfig, a
// System::EmailConfig (mounted on both ends of a link under one entity id), a
// System::CoredumpControlConfig, a Time::Zone::Config, a Mgmt::Telnet::Config, the SSH
// configuration, status and a tunnel's configuration, and the network-URL and defaults
// configurations: each step
// picks an adapter, a way (a write-update through the log's reverse input and its
// demultiplexer, a read request in a stream of the framework's own, or a transaction marker),
// an attribute id (one of the types' or the framework's, negated or not, or any number) and a
// payload. The framework's exceptions are expected. After every step:
//   - a refused record changes nothing of its entity (the version stays);
//   - no adapter keeps its applying or sync-mode-change bit;
//   - the log's input stands at its next record, with its read limit at the end of what it
//     holds.
// Anything else thrown, a failed check, a crash, a hang or a sanitizer report is a finding.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

struct Adapter {
  Ptr<Vok::Entity> entity;
  Ptr<Vok::Entity::VokNboAttrLogSa> sa;
};

struct World {
  LogLink link;
  std::vector<Adapter> adapters;
  Ptr<Vok::Entity::VokNboAttrLogSa> twin;

  template <class X>
  void mount(Ptr<X> const& e) {
    adapters.push_back(
        Adapter{Ptr<Vok::Entity>(e.ptr()), Ptr<Vok::Entity::VokNboAttrLogSa>(e->vokNboAttrLogSaIs(
                                               Bits(writable), 1, link.a().out, nullptr))});
  }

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
    mount(Mgmt::Defaults::configFactory(Vok::Name("defaults")));
  }

  void checkBits() const {
    for (auto const& a : adapters) {
      require((a.sa->vok_bitSet().value() & applyingOrModeChange) == 0, "a bit left set");
    }
    require((twin->vok_bitSet().value() & applyingOrModeChange) == 0, "a bit left set on the twin");
  }
};

void step(World& w, Input& in) {
  Adapter& a = w.adapters[in.u8() % w.adapters.size()];
  std::uint8_t const way = in.u8() % 4;
  std::uint8_t const pick = in.u8();
  std::int32_t const id = pick < 200 ? ids[pick % ids.size()] : static_cast<std::int32_t>(in.u32());
  std::size_t const length = (pick & 1) ? in.u16() % 600 : in.u8();
  Bytes payload;
  for (std::size_t i = 0; i < length && in.more(); ++i) payload.push_back(in.u8());

  Vok::NboAttrLog::In& reverse = *w.link.a().in;
  std::uint32_t const version = a.entity->version();
  bool refused = false;
  try {
    if (way == 2) {
      auto stream = Vok::makeCounted<Vok::NboAttrLog::In>(0x1000);
      stream->received(payload.data(), static_cast<std::uint32_t>(payload.size()));
      a.sa->handleAttrDeserialization(id, {}, static_cast<unsigned>(payload.size()), stream);
    } else {
      Bytes const bytes =
          record(a.sa->entityId(), id, way == 3 ? Vok::NboAttrLog::Out::markerKind : 0, payload);
      if (reverse.received(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) {
        w.link.a().demuxer->deliver();
      }
    }
  } catch (Vok::Exception const&) {
    refused = true;
  } catch (...) {
    finding("an exception not of the framework");
  }
  if (refused) require(a.entity->version() == version, "a refused record changed its entity");
  w.checkBits();
  require(reverse.unread() == 0, "the input does not stand at its next record");
  require(reverse.readLimit() == reverse.writePosition(), "the input's limit was not put back");
  Vok::NboAttrLog::Out& out = *w.link.a().out;
  out.sealedBytesDel(out.sealedLength());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  World w;
  Input in(data, size);
  for (int n = 0; in.more() && n < 64; ++n) step(w, in);
  return 0;
}
