// Two peers of the attribute log in one program: this process's end (a) and the peer's end (b)
// of a link. A test mounts entities on this end's log, reads what the log holds with the tests'
// own reader (support/LogRecords.h), and carries it to the peer's input.
#pragma once

#include <cstdint>
#include <vector>

#include <vok/NboAttrLogLink.h>
#include <vok/StreamAdapter.h>

#include "support/LogRecords.h"

namespace testsupport {

class LogPeers {
 public:
  // The flag word with which a mount lets the writers write.
  static constexpr std::uint32_t writable = 0x4000000;

  Vok::NboAttrLog::Link link;

  Vok::Ptr<Vok::NboAttrLog::Out> const& out() { return link.a().out; }
  Vok::NboAttrLog::Demuxer& demuxer() { return *link.a().demuxer; }

  // Mounts the entity on this end's log through its hook.
  template <class X>
  Vok::Ptr<typename X::VokNboAttrLogSa> mount(Vok::Ptr<X> const& e, std::uint32_t bits = writable) {
    return Vok::ptr_cast<typename X::VokNboAttrLogSa>(
        Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(e->vokNboAttrLogSaIs(
            Vok::PtrInterface::NotifieeConst::Vok_BitSet(bits), 1, out(), nullptr)));
  }

  // The records this end's log holds, taken out of it.
  std::vector<LogRecord> records() { return takeRecords(*out()); }
  // Moves what this end's log holds to the peer's input; the bytes moved.
  std::uint32_t carry() { return link.carry(link.a()); }
};

// An entity of type X mounted on this end's log of its own peers.
template <class X>
struct MountedEntity {
  LogPeers peers;
  Vok::Ptr<X> e;
  Vok::Ptr<typename X::VokNboAttrLogSa> sa;
  explicit MountedEntity(Vok::Ptr<X> entity, std::uint32_t bits = LogPeers::writable)
      : e(std::move(entity)) {
    sa = peers.mount(e, bits);
  }
  Vok::Ptr<Vok::NboAttrLog::Out const> log() {
    return Vok::Ptr<Vok::NboAttrLog::Out const>(peers.out().ptr());
  }
};
template <class X>
MountedEntity(Vok::Ptr<X>) -> MountedEntity<X>;

}  // namespace testsupport
