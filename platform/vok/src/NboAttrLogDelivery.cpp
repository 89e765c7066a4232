// The delivery of an attribute-log input's records to the adapters they address.
#include <vok/NboAttrLogDemuxer.h>

namespace Vok::NboAttrLog {

namespace {

// The bytes after a record's length word up to its payload (the header and token 1), and
// token 3 after it.
constexpr std::uint32_t headerBytes = 23;
constexpr std::uint32_t tailBytes = 1;
// A transaction marker's payload: its type as a u8 and its argument as a u32.
constexpr std::uint32_t markerBytes = 5;

// The n bytes from a position, in place where the ring holds them in one span, else copied to
// the buffer given.
std::uint8_t const* bytesFrom(In const& in, std::uint32_t at, std::uint8_t* buffer,
                              std::uint32_t n) {
  if (std::uint8_t const* p = in.spanAt(at, n)) return p;
  in.bytesAt(at, buffer, n);
  return buffer;
}

std::uint32_t wordAt(In const& in, std::uint32_t at) {
  std::uint8_t b[4];
  return In::loadU32(bytesFrom(in, at, b, 4));
}

// Whatever way the adapter leaves, the input stands at the next record with its limit back.
class RecordScope {
 public:
  RecordScope(In& in, std::uint32_t end, std::uint32_t limit) : in_(in), end_(end), limit_(limit) {}
  ~RecordScope() { in_.readBoundsIs(end_, limit_); }
  RecordScope(RecordScope const&) = delete;
  RecordScope& operator=(RecordScope const&) = delete;

 private:
  In& in_;
  std::uint32_t end_;
  std::uint32_t limit_;
};

}  // namespace

bool Demuxer::checkEphemeralEntityDeletion(Entity* existing, EntityId const& id, bool flag) {
  ++ephemeralChecks_;
  lastEphemeralCheck_ = EphemeralCheck{existing, id, flag};
  return ephemeralAnswer_;
}

std::uint32_t Demuxer::deliver() {
  Ptr<Demuxer> hold(this);
  std::uint32_t handed = 0;
  // Held once for the whole delivery; a demultiplexer closed by an adapter stops it.
  Ptr<In> const in(in_);
  if (!in) return 0;
  Ptr<In> const none;
  std::uint32_t const size = in->bufferSize();
  // Each record's end puts back the limit it found, and nothing else sets it between records:
  // every record finds the one the delivery began with.
  std::uint32_t const limit = in->readLimit();
  // A position less than a ring's length past the ring's end, brought back into it.
  auto const wrap = [size](std::uint32_t p) { return p >= size ? p - size : p; };
  // The adapter of the run of records that address one entity: the run holds it. A run ends
  // before the next record's adapter is looked up, so that an adapter the table let go ends
  // where it did when each record held its own.
  Ptr<StreamAdapter> sa;
  while (in_ == in.ptr()) {
    std::uint32_t const unread = in->unread();
    if (unread < 4) break;
    std::uint32_t const start = in->readPosition();
    // The length word and the header in one span where the ring holds them so; the header's
    // bytes are read only once the length shows the whole record is received.
    std::uint8_t const* const whole = in->spanAt(start, 4 + headerBytes);
    std::uint32_t const length = whole ? In::loadU32(whole) : wordAt(*in, start);
    if (length < headerBytes + tailBytes || length > size - 5) {
      in->readPositionIs(in->writePosition());
      in->readLimitIs(in->writePosition());
      sa = nullptr;
      throwRangeException("malformed attribute record");
    }
    if (length > unread - 4) break;
    // The header and token 1 at once, in place: entity id, attribute id, size flag, fixed
    // size, kind word, last byte. The record holds them, so they are readable and received.
    std::uint32_t const payload = length - headerBytes - tailBytes;
    std::uint32_t headerAt = start + 4;
    std::uint32_t payloadAt = headerAt + headerBytes;
    std::uint32_t payloadEnd = payloadAt + payload;
    std::uint32_t end = headerAt + length;
    // Each comes before the record's end, less than a ring's length past the ring's end, as
    // the length is: unless the record wraps, none does.
    if (end >= size) {
      headerAt = wrap(headerAt);
      payloadAt = wrap(payloadAt);
      payloadEnd = wrap(payloadEnd);
      end = wrap(end);
    }
    RecordScope scope(*in, end, limit);
    std::uint8_t copy[headerBytes];
    std::uint8_t const* const h = whole ? whole + 4 : bytesFrom(*in, headerAt, copy, headerBytes);
    EntityId const id{In::loadU32(h), In::loadU32(h + 4)};
    auto const attribute = static_cast<AttributeId>(In::loadU32(h + 8));
    std::uint32_t const kind = In::loadU32(h + 17);
    in->readBoundsIs(payloadAt, payloadEnd);
    if (reactor(id) != sa.ptr()) {
      sa = nullptr;
      sa = Ptr<StreamAdapter>(reactor(id));
    }
    if (!sa) {
      ++unaddressed_;
      continue;
    }
    ++handed;
    if (kind == Out::markerKind) {
      // Its type and argument, read in place as the header is; a payload too short for them
      // is refused as their read would be.
      if (payload < markerBytes) throwRangeException("read past the end of the input");
      std::uint8_t b[markerBytes];
      std::uint8_t const* const m = bytesFrom(*in, payloadAt, b, markerBytes);
      in->nextBytes(markerBytes);
      sa->handleAttrTransaction(attribute, static_cast<StreamAdapter::AttrTransactionType>(m[0]),
                                In::loadU32(m + 1));
    } else {
      sa->handleAttrDeserialization(attribute, StreamAdapter::DeserializationOptions{}, payload,
                                    none);
    }
  }
  return handed;
}

}  // namespace Vok::NboAttrLog
