// Two ends of an attribute-log connection in one program, for the benchmarks: each end has an
// output log, the input of its reverse direction and that input's demultiplexer. Both are
// sized to hold the largest content's full state at once, so that one flow-out writes it and
// one delivery applies it.
#pragma once

#include <cstdint>

#include <vok/NboAttrLogDemuxer.h>
#include <vok/StreamAdapter.h>

namespace bench {

class Peers {
 public:
  static constexpr std::uint32_t writable = 0x4000000;
  static constexpr std::uint32_t room = 64u << 20;

  struct End {
    Vok::Ptr<Vok::NboAttrLog::Out> out;
    Vok::Ptr<Vok::NboAttrLog::In> in;
    Vok::Ptr<Vok::NboAttrLog::Demuxer> demuxer;
  };

  Peers() {
    make(near_);
    make(far_);
  }
  ~Peers() {
    end(near_);
    end(far_);
  }
  Peers(Peers const&) = delete;
  Peers& operator=(Peers const&) = delete;

  End& near() { return near_; }
  End& far() { return far_; }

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
    near_.demuxer->flowOutRun();
    auto& out = *near_.out;
    std::uint32_t const n = out.sealedLength();
    if (n == 0 || !far_.in->received(out.bytes().data(), n)) return 0;
    out.sealedBytesDel(n);
    far_.demuxer->deliver();
    return n;
  }
  // Carries until nothing moves.
  void settle() {
    while (carry() != 0) {
    }
  }

 private:
  static void make(End& e) {
    e.out = Vok::adoptCreated(new Vok::NboAttrLog::Out());
    e.out->capacityIs(room);
    e.in = Vok::adoptCreated(new Vok::NboAttrLog::In(room));
    e.demuxer = Vok::adoptCreated(new Vok::NboAttrLog::Demuxer(e.in));
    e.out->reverseLogIs(e.in.ptr());
    e.in->pairedInputFlagIs(true);
    e.out->openIs(true);
  }
  static void end(End& e) {
    e.demuxer->close();
    e.out->reverseLogIs(nullptr);
    e.out->openIs(false);
  }

  End near_;
  End far_;
};

}  // namespace bench
