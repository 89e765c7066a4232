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

// Where the next record's header, payload and end lie, found by frameAround.
struct Framed {
  std::uint8_t copy[headerBytes];
  std::uint8_t const* header;
  std::uint32_t length;
  std::uint32_t payloadAt;
  std::uint32_t payloadEnd;
  std::uint32_t end;
};
enum class Framing { whole, notYet, malformed };

// Any next record, also where the ring's end splits it or it is not whole yet; deliver()
// takes the common one, lying whole in order, without it.
[[gnu::noinline]] Framing frameAround(In const& in, Framed& r) {
  std::uint32_t const unread = in.unread();
  if (unread < 4) return Framing::notYet;
  std::uint32_t const size = in.bufferSize();
  std::uint32_t const start = in.readPosition();
  // The length word and the header in one span where the ring holds them so; the header's
  // bytes are read only once the length shows the whole record is received.
  std::uint8_t const* const whole = in.spanAt(start, 4 + headerBytes);
  std::uint32_t const length = whole ? In::loadU32(whole) : wordAt(in, start);
  if (length < headerBytes + tailBytes || length > size - 5) return Framing::malformed;
  if (length > unread - 4) return Framing::notYet;
  // Each comes before the record's end, less than a ring's length past the ring's end, as
  // the length is: unless the record wraps, none does.
  auto const wrap = [size](std::uint32_t p) { return p >= size ? p - size : p; };
  std::uint32_t const headerAt = wrap(start + 4);
  r.length = length;
  r.payloadAt = wrap(start + 4 + headerBytes);
  r.payloadEnd = wrap(start + 4 + length - tailBytes);
  r.end = wrap(start + 4 + length);
  r.header = whole ? whole + 4 : bytesFrom(in, headerAt, r.copy, headerBytes);
  return Framing::whole;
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
  // Each record's end puts back the limit it found, and nothing else sets it between records:
  // every record finds the one the delivery began with.
  std::uint32_t const limit = in->readLimit();
  // The adapter of the run of records that address one entity: the run holds it. A run ends
  // before the next record's adapter is looked up, so that an adapter the table let go ends
  // where it did when each record held its own.
  Ptr<StreamAdapter> sa;
  while (in_ == in.ptr()) {
    // Nearly every record lies whole in order from the read position, before the ring's end:
    // its length word, the header (entity id, attribute id, size flag, fixed size, kind word,
    // token 1) and its end are then in place, with no wrap to count. A length that holds a
    // header and is received is also one the ring can hold.
    constexpr std::uint32_t least = headerBytes + tailBytes;
    std::uint32_t const start = in->readPosition();
    std::uint32_t const unread = in->writePosition() - start;
    std::uint8_t const* h;
    std::uint32_t length;
    std::uint32_t payloadAt;
    std::uint32_t payloadEnd;
    std::uint32_t end;
    // Holds the header's copy, where it wraps, until its words are read.
    Framed r;
    if (in->unreadInOrder() && unread >= 4 + least &&
        (length = In::loadU32(in->unreadInPlace())) - least <= unread - 4 - least) {
      h = in->unreadInPlace() + 4;
      payloadAt = start + 4 + headerBytes;
      payloadEnd = start + 4 + length - tailBytes;
      end = start + 4 + length;
    } else {
      Framing const f = frameAround(*in, r);
      if (f == Framing::notYet) break;
      if (f == Framing::malformed) {
        in->readPositionIs(in->writePosition());
        in->readLimitIs(in->writePosition());
        sa = nullptr;
        throwRangeException("malformed attribute record");
      }
      h = r.header;
      length = r.length;
      payloadAt = r.payloadAt;
      payloadEnd = r.payloadEnd;
      end = r.end;
    }
    std::uint32_t const payload = length - headerBytes - tailBytes;
    RecordScope scope(*in, end, limit);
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
