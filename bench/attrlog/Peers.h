// Two ends of an attribute-log connection in one program, for the benchmarks: the tests' log
// link, both ends sized to hold the largest content's full state at once, so that one flow-out
// writes it and one delivery applies it.
#pragma once

#include <cstdint>

#include <vok/NboAttrLogDemuxer.h>
#include <vok/StreamAdapter.h>
#include "support/LogLink.h"

namespace bench {

class Peers {
 public:
  static constexpr std::uint32_t writable = 0x4000000;
  static constexpr std::uint32_t room = 64u << 20;

  using End = testsupport::LogLink::End;

  End& near() { return link_.a(); }
  End& far() { return link_.b(); }

  // Mounts the entity on an end's log through its hook.
  template <class X>
  Vok::Ptr<typename X::VokNboAttrLogSa> mount(Vok::Ptr<X> const& e, End& on) {
    return Vok::ptr_cast<typename X::VokNboAttrLogSa>(
        Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(e->vokNboAttrLogSaIs(
            Vok::PtrInterface::NotifieeConst::Vok_BitSet(writable), 1, on.out, nullptr)));
  }

  // Flows out what the near end owes, moves its sealed records to the far end's input and
  // delivers them; the bytes moved.
  std::uint32_t carry() {
    near().demuxer->flowOutRun();
    std::uint32_t const n = link_.carry(near());
    if (n != 0) far().demuxer->deliver();
    return n;
  }
  // Carries until nothing moves.
  void settle() {
    while (carry() != 0) {
    }
  }

 private:
  testsupport::LogLink link_{room};
};

}  // namespace bench
