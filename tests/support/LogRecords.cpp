// An independent reader of the attribute log's bytes.
#include "support/LogRecords.h"

#include <bit>
#include <stdexcept>

namespace testsupport {

namespace {

// Joins four bytes, highest first: 00 00 01 02 gives 0x102. The bound is checked before a byte is
// read, so a truncated input throws instead of reading past the vector.
std::uint32_t word(std::vector<std::uint8_t> const& b, std::size_t at) {
  if (at + 4 > b.size()) throw std::runtime_error("short word");
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
         std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

}  // namespace

std::vector<LogRecord> decodeRecords(std::vector<std::uint8_t> const& bytes) {
  std::vector<LogRecord> records;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t const length = word(bytes, at);
    // The length word does not count itself, so end is one past the close token: a length of 24 at
    // offset 0 gives 28. As shorter lengths are refused below, each round moves at on by 28 bytes
    // or more and the loop must end.
    std::size_t const end = at + 4 + length;
    // The header's 22 bytes and the two tokens.
    if (length < 24 || end > bytes.size()) throw std::runtime_error("short record");
    LogRecord r;
    // The offsets from p follow the packed header, which has no padding: words at 0, 4 and 8, a
    // byte at 12, words at 13 and 17, a byte at 21. That makes 22 bytes, with the open token right
    // after them.
    std::size_t p = at + 4;
    r.entityLow = word(bytes, p);
    r.entityHigh = word(bytes, p + 4);
    r.attributeId = static_cast<std::int32_t>(word(bytes, p + 8));
    r.sizeFlag = bytes[p + 12];
    r.fixedSize = word(bytes, p + 13);
    r.kind = word(bytes, p + 17);
    r.last = bytes[p + 21];
    r.openToken = bytes[p + 22];
    // With the least length, 24, both iterators stand at p + 23 and the payload is empty; a
    // smaller length would put the end before the beginning.
    r.payload.assign(bytes.begin() + static_cast<std::ptrdiff_t>(p + 23),
                     bytes.begin() + static_cast<std::ptrdiff_t>(end - 1));
    // The tokens are kept as found and not checked here; a test compares them with 1 and 3 itself.
    r.closeToken = bytes[end - 1];
    records.push_back(std::move(r));
    at = end;
  }
  return records;
}

std::vector<LogRecord> takeRecords(Vok::NboAttrLog::Out& out) {
  // The copy must come before the deletion, since bytes() is only a view of the log. Bytes past
  // the sealed length stay in the log. When decoding throws, the sealed bytes have already been
  // taken out.
  std::vector<std::uint8_t> sealed(out.bytes().begin(), out.bytes().begin() + out.sealedLength());
  out.sealedBytesDel(out.sealedLength());
  return decodeRecords(sealed);
}

std::uint8_t Payload::u8() {
  if (at_ + 1 > bytes_.size()) throw std::runtime_error("payload ends");
  return bytes_[at_++];
}

// The high byte is read in a statement of its own because the operands of | have no fixed order of
// evaluation; f64 and entityId take their first word apart for the same reason.
std::uint16_t Payload::u16() {
  std::uint16_t hi = u8();
  return static_cast<std::uint16_t>(hi << 8 | u8());
}

std::uint32_t Payload::u32() {
  // word checks the bound before at_ moves, so a failed read leaves the position where it was.
  std::uint32_t v = word(bytes_, at_);
  at_ += 4;
  return v;
}

double Payload::f64() {
  std::uint64_t hi = u32();
  return std::bit_cast<double>(hi << 32 | u32());
}

std::string Payload::string() {
  std::uint32_t n = u32();
  if (at_ + n > bytes_.size()) throw std::runtime_error("string runs past the payload");
  std::string s(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
  at_ += n;
  return s;
}

Piece Payload::piece() {
  Piece p;
  p.total = u32();
  p.offset = u32();
  std::uint32_t n = u32();
  if (at_ + n > bytes_.size()) throw std::runtime_error("piece runs past the payload");
  p.bytes.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
  at_ += n;
  return p;
}

// The low word travels first, unlike the halves of f64: words 7 then 1 give 0x100000007.
std::uint64_t Payload::entityId() {
  std::uint64_t low = u32();
  return std::uint64_t{u32()} << 32 | low;
}

PayloadBuilder& PayloadBuilder::u8(std::uint8_t v) {
  bytes_.push_back(v);
  return *this;
}

PayloadBuilder& PayloadBuilder::u16(std::uint16_t v) {
  u8(static_cast<std::uint8_t>(v >> 8));
  return u8(static_cast<std::uint8_t>(v));
}

PayloadBuilder& PayloadBuilder::u32(std::uint32_t v) {
  u16(static_cast<std::uint16_t>(v >> 16));
  return u16(static_cast<std::uint16_t>(v));
}

PayloadBuilder& PayloadBuilder::f64(double v) {
  auto const bits = std::bit_cast<std::uint64_t>(v);
  u32(static_cast<std::uint32_t>(bits >> 32));
  return u32(static_cast<std::uint32_t>(bits));
}

PayloadBuilder& PayloadBuilder::string(std::string const& s) {
  u32(static_cast<std::uint32_t>(s.size()));
  bytes_.insert(bytes_.end(), s.begin(), s.end());
  return *this;
}

// string adds the piece's own length before its bytes, which completes the order Payload::piece
// reads: total, offset, length, bytes.
PayloadBuilder& PayloadBuilder::piece(std::uint32_t total, std::uint32_t offset,
                                      std::string const& bytes) {
  u32(total);
  u32(offset);
  return string(bytes);
}

PayloadBuilder& PayloadBuilder::entityId(std::uint32_t low, std::uint32_t high) {
  u32(low);
  return u32(high);
}

PayloadBuilder& PayloadBuilder::bytes(std::vector<std::uint8_t> const& b) {
  bytes_.insert(bytes_.end(), b.begin(), b.end());
  return *this;
}

std::vector<std::uint8_t> encodeRecord(Vok::EntityId const& entity, std::int32_t attributeId,
                                       std::vector<std::uint8_t> const& payload, std::uint32_t kind,
                                       std::uint8_t sizeFlag, std::uint32_t fixedSize) {
  PayloadBuilder r;
  // The header's 22 bytes and the two tokens.
  r.u32(static_cast<std::uint32_t>(payload.size() + 24));
  // The order must match the offsets in decodeRecords; the closing zero is the byte read back as
  // last.
  r.entityId(entity.low, entity.high).i32(attributeId).u8(sizeFlag).u32(fixedSize).u32(kind).u8(0);
  r.u8(1).bytes(payload).u8(3);
  return r.payload();
}

std::vector<std::uint8_t> encodeMarker(Vok::EntityId const& entity, std::int32_t attributeId,
                                       std::uint8_t type, std::uint32_t argument) {
  // The payload is 5 bytes, a type and a word, so the length word reads 29. The temporary builder
  // lives until encodeRecord returns, which keeps the reference from payload() valid.
  return encodeRecord(entity, attributeId, PayloadBuilder().u8(type).u32(argument).payload(), 0x98);
}

}  // namespace testsupport
