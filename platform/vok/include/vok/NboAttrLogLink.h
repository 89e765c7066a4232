// A connection between two ends of the attribute log, for a process and its peer in one
// program: each end has an output log, the input that is its reverse direction, and that
// input's demultiplexer. Records written to one end's log reach the other end's input when
// carried.
#pragma once

#include <cstdint>

#include <vok/NboAttrLogDemuxer.h>

namespace Vok::NboAttrLog {

class VOK_EXPORT Link {
 public:
  struct End {
    Ptr<Out> out;
    Ptr<In> in;
    Ptr<Demuxer> demuxer;
  };

  // Both logs open, each paired with its end's input.
  Link();
  // The demultiplexers let their adapters go, and each log forgets its input.
  ~Link();
  Link(Link const&) = delete;
  Link& operator=(Link const&) = delete;

  End& a() { return a_; }
  End& b() { return b_; }
  End& peerOf(End& e) { return &e == &a_ ? b_ : a_; }

  // Moves the sealed records of an end's log, each whole and in order, into the other end's
  // input while they fit; returns the bytes moved.
  std::uint32_t carry(End& from);

 private:
  End a_;
  End b_;
};

}  // namespace Vok::NboAttrLog
