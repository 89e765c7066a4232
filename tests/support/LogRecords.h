// An independent reader of the attribute log's bytes, for tests: it takes the sealed bytes
// out of an output log and splits them into records, and reads payload values, all from the
// byte form that vok/NboAttrLog.h and vok/Connection.h document, without the stand-in's own
// readers. A malformed byte string fails the test's expectation with std::runtime_error.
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

}  // namespace testsupport
