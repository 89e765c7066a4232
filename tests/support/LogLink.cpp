// Test-only: a connection between two ends of the attribute log.
#include "support/LogLink.h"

namespace testsupport {

namespace {
void makeEnd(LogLink::End& e, std::uint32_t capacity, std::uint32_t ring) {
  e.out = Vok::adoptCreated(new Vok::NboAttrLog::Out());
  e.out->capacityIs(capacity);
  e.in = Vok::adoptCreated(new Vok::NboAttrLog::In(ring));
  e.demuxer = Vok::adoptCreated(new Vok::NboAttrLog::Demuxer(e.in));
  e.out->reverseLogIs(e.in.ptr());
  e.in->pairedInputFlagIs(true);
  e.out->openIs(true);
}
void endEnd(LogLink::End& e) {
  e.demuxer->close();
  e.out->reverseLogIs(nullptr);
  e.out->openIs(false);
}
std::uint32_t wordAt(std::uint8_t const* b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
         std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}
}  // namespace

LogLink::LogLink() {
  makeEnd(a_, Vok::NboAttrLog::Out::defaultCapacity, Vok::NboAttrLog::In::defaultBufferSize);
  makeEnd(b_, Vok::NboAttrLog::Out::defaultCapacity, Vok::NboAttrLog::In::defaultBufferSize);
}

LogLink::LogLink(std::uint32_t room) {
  makeEnd(a_, room, room);
  makeEnd(b_, room, room);
}

LogLink::~LogLink() {
  endEnd(a_);
  endEnd(b_);
}

// One record at a time, while they fit.
std::uint32_t LogLink::carryEach(End& from, End& to) {
  // A view: the bytes stay where the log holds them.
  Vok::Connection::Bytes const bytes = from.out->bytes();
  std::uint32_t const sealed = from.out->sealedLength();
  std::uint32_t moved = 0;
  while (moved + 4 <= sealed) {
    std::uint32_t const n = 4 + wordAt(bytes.data(), moved);
    if (!to.in->received(bytes.data() + moved, n)) break;
    moved += n;
  }
  from.out->sealedBytesDel(moved);
  return moved;
}

}  // namespace testsupport
