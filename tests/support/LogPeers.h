// Two peers of the attribute log in one program: this process's end (a) and the peer's end (b)
// of a link. A test mounts entities on this end's log, reads what the log holds with the tests'
// own reader (support/LogRecords.h), and carries it to the peer's input.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include <vok/StreamAdapter.h>
#include "support/LogLink.h"

#include "support/LogRecords.h"

namespace testsupport {

class LogPeers {
 public:
  // The flag word with which a mount lets the writers write.
  static constexpr std::uint32_t writable = 0x4000000;

  LogLink link;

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
  // A FlowOut owing from start (0x7fffffff: nothing), and nothing on the log yet.
  auto owe(Vok::AttributeId start) {
    Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
    peers.demuxer().createFlowOut(sa, none, false, start);
    peers.records();
    return sa->flowOut();
  }
  std::uint32_t word() { return sa->flowOut()->vokDirtyBitSet0().word(); }
  Vok::Ptr<Vok::NboAttrLog::Out const> log() {
    return Vok::Ptr<Vok::NboAttrLog::Out const>(peers.out().ptr());
  }
};
template <class X>
MountedEntity(Vok::Ptr<X>) -> MountedEntity<X>;

// Two entities of one type, mine on the near end's log (mounted with nearBits) and theirs on
// the far end's, under the near adapter's entity id.
template <class X>
struct TwoPeers {
  LogPeers peers;
  Vok::Ptr<X> mine;
  Vok::Ptr<X> theirs;

  explicit TwoPeers(Vok::Ptr<X> (*factory)(Vok::Name), std::uint32_t nearBits = LogPeers::writable)
      : mine(factory(Vok::Name("e"))), theirs(factory(Vok::Name("e"))) {
    auto const near = peers.mount(mine, nearBits);
    auto far = Vok::ptr_cast<typename X::VokNboAttrLogSa>(Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(
        theirs->vokNboAttrLogSaIs(Vok::PtrInterface::NotifieeConst::Vok_BitSet(LogPeers::writable),
                                  1, farEnd().out, nullptr)));
    far->entityIdIs(near->entityId());
  }
  LogLink::End& farEnd() { return peers.link.b(); }
  // Flows out what is owed, carries it and delivers it, until nothing moves.
  void settle() {
    for (int round = 0; round < 100; ++round) {
      peers.demuxer().flowOutRun();
      if (peers.carry() == 0) return;
      farEnd().demuxer->deliver();
    }
    ADD_FAILURE() << "the log never settled";
  }
};

}  // namespace testsupport
