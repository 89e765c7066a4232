// An independent reader and writer of the attribute log's bytes, for tests: it takes the sealed
// bytes out of an output log and splits them into records, and reads payload values; and it
// builds payloads and records for an input. All from the byte form that vok/NboAttrLog.h and
// vok/Connection.h document, without the stand-in's own readers and writers. A malformed byte
// string fails the test's expectation with std::runtime_error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <vok/NboAttrLog.h>

namespace testsupport {

struct LogRecord {
  std::uint32_t entityLow = 0;
  std::uint32_t entityHigh = 0;
  std::int32_t attributeId = 0;
  std::uint8_t sizeFlag = 0;
  std::uint32_t fixedSize = 0;
  std::uint32_t kind = 0;
  std::uint8_t last = 0;
  std::uint8_t openToken = 0;
  std::uint8_t closeToken = 0;
  std::vector<std::uint8_t> payload;
};

// Splits bytes into whole records; a short or inconsistent one throws.
std::vector<LogRecord> decodeRecords(std::vector<std::uint8_t> const& bytes);
// Takes the sealed bytes out of a log and decodes them.
std::vector<LogRecord> takeRecords(Vok::NboAttrLog::Out& out);

// A piece of a string, as it travels.
struct Piece {
  std::uint32_t total;
  std::uint32_t offset;
  std::string bytes;
};

// Reads the values of one payload in order; a read past its end throws.
class Payload {
 public:
  explicit Payload(std::vector<std::uint8_t> const& bytes) : bytes_(bytes) {}
  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  bool boolean() { return u8() != 0; }
  double f64();
  std::string string();
  Piece piece();
  std::uint64_t entityId();
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::vector<std::uint8_t> const& bytes_;
  std::size_t at_ = 0;
};

// Builds one payload, value by value, in the log's byte form.
class PayloadBuilder {
 public:
  PayloadBuilder& u8(std::uint8_t v);
  PayloadBuilder& u16(std::uint16_t v);
  PayloadBuilder& u32(std::uint32_t v);
  PayloadBuilder& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
  PayloadBuilder& boolean(bool v) { return u8(v ? 1 : 0); }
  PayloadBuilder& f64(double v);
  PayloadBuilder& string(std::string const& s);
  // A piece at offset of a string of total bytes.
  PayloadBuilder& piece(std::uint32_t total, std::uint32_t offset, std::string const& bytes);
  // A whole string as one piece.
  PayloadBuilder& piece(std::string const& s) {
    return piece(static_cast<std::uint32_t>(s.size()), 0, s);
  }
  PayloadBuilder& entityId(std::uint32_t low, std::uint32_t high);
  PayloadBuilder& bytes(std::vector<std::uint8_t> const& b);
  std::vector<std::uint8_t> const& payload() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// One record's bytes: length word, header, token 1, the payload, token 3.
std::vector<std::uint8_t> encodeRecord(Vok::EntityId const& entity, std::int32_t attributeId,
                                       std::vector<std::uint8_t> const& payload,
                                       std::uint32_t kind = 0, std::uint8_t sizeFlag = 1,
                                       std::uint32_t fixedSize = 0);
// A transaction marker's record.
std::vector<std::uint8_t> encodeMarker(Vok::EntityId const& entity, std::int32_t attributeId,
                                       std::uint8_t type, std::uint32_t argument = 0);

}  // namespace testsupport
