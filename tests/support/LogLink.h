// Test-only: a connection between two ends of the attribute log, for a process and its peer in
// one program. Each end has an output log, the input that is its reverse direction, and that
// input's demultiplexer. Records written to one end's log reach the other end's input when
// carried. Built as the static library dovrin_test_log_link (platform/CMakeLists.txt), so
// that the tests, the fuzz targets and the benchmarks reach it with the tests off too.
#pragma once

#include <cstdint>

#include <vok/NboAttrLogDemuxer.h>

namespace testsupport {

class LogLink {
 public:
  struct End {
    Vok::Ptr<Vok::NboAttrLog::Out> out;
    Vok::Ptr<Vok::NboAttrLog::In> in;
    Vok::Ptr<Vok::NboAttrLog::Demuxer> demuxer;
  };

  // Both logs open, each paired with its end's input; the default sizes, or each log's
  // capacity and each input's ring room bytes.
  LogLink();
  explicit LogLink(std::uint32_t room);
  // The demultiplexers let their adapters go, and each log forgets its input.
  ~LogLink();
  LogLink(LogLink const&) = delete;
  LogLink& operator=(LogLink const&) = delete;

  End& a() { return a_; }
  End& b() { return b_; }
  End& peerOf(End& e) { return &e == &a_ ? b_ : a_; }

  // Moves the sealed records of an end's log, each whole and in order, into the other end's
  // input while they fit; returns the bytes moved. When all of them fit, they go in one copy
  // (inline: the benchmarks carry through here).
  std::uint32_t carry(End& from) {
    End& to = peerOf(from);
    std::uint32_t const sealed = from.out->sealedLength();
    if (sealed == 0) return 0;
    // Sealed bytes are whole records: taken at once, they are what taking each in turn gives.
    if (!to.in->received(from.out->bytes().data(), sealed)) return carryEach(from, to);
    from.out->sealedBytesDel(sealed);
    return sealed;
  }

 private:
  std::uint32_t carryEach(End& from, End& to);

  End a_;
  End b_;
};

}  // namespace testsupport
