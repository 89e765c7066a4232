// The delivery of an attribute-log input's records to the adapters they address.
#include <vok/NboAttrLogDemuxer.h>

namespace Vok::NboAttrLog {

namespace {

// The bytes after a record's length word up to its payload (the header and token 1), and
// token 3 after it.
constexpr std::uint32_t headerBytes = 23;
constexpr std::uint32_t tailBytes = 1;

std::uint32_t wordAt(In const& in, std::uint32_t at) {
  std::uint8_t b[4];
  in.bytesAt(at, b, 4);
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// Whatever way the adapter leaves, the input stands at the next record with its limit back.
class RecordScope {
 public:
  RecordScope(In& in, std::uint32_t end, std::uint32_t limit) : in_(in), end_(end), limit_(limit) {}
  ~RecordScope() {
    in_.readLimitIs(limit_);
    in_.readPositionIs(end_);
  }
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
  while (Ptr<In> in = Ptr<In>(in_)) {
    std::uint32_t const unread = in->unread();
    if (unread < 4) break;
    std::uint32_t const start = in->readPosition();
    std::uint32_t const length = wordAt(*in, start);
    if (length < headerBytes + tailBytes || length > in->bufferSize() - 5) {
      in->readPositionIs(in->writePosition());
      in->readLimitIs(in->writePosition());
      throwRangeException("malformed attribute record");
    }
    if (length > unread - 4) break;
    std::uint32_t const limit = in->readLimit();
    std::uint32_t const end = (start + 4 + length) % in->bufferSize();
    RecordScope scope(*in, end, limit);
    in->readLimitIs(end);
    in->nextBytes(4);
    // The header and token 1 at once: entity id, attribute id, size flag, fixed size, kind
    // word, last byte.
    std::uint8_t h[headerBytes];
    in->readBytes(h, headerBytes);
    auto const word = [&h](int at) {
      return std::uint32_t{h[at]} << 24 | std::uint32_t{h[at + 1]} << 16 |
             std::uint32_t{h[at + 2]} << 8 | h[at + 3];
    };
    EntityId const id{word(0), word(4)};
    auto const attribute = static_cast<AttributeId>(word(8));
    std::uint32_t const kind = word(17);
    std::uint32_t const payload = length - headerBytes - tailBytes;
    in->readLimitIs((in->readPosition() + payload) % in->bufferSize());
    Ptr<StreamAdapter> sa(reactor(id));
    if (!sa) {
      ++unaddressed_;
      continue;
    }
    ++handed;
    if (kind == Out::markerKind) {
      auto const type = static_cast<StreamAdapter::AttrTransactionType>(in->nextU8());
      std::uint32_t const argument = in->nextU32();
      sa->handleAttrTransaction(attribute, type, argument);
    } else {
      sa->handleAttrDeserialization(attribute, StreamAdapter::DeserializationOptions{}, payload,
                                    Ptr<In>());
    }
  }
  return handed;
}

}  // namespace Vok::NboAttrLog
