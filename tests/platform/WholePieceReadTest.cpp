// An input's read of a piece that holds a whole string: taken only when the piece starts at
// offset 0, holds every byte and fits the bound; any other piece stays unread for the piece
// reader, which then reads it as it would have.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <vok/Connection.h>
#include <vok/String.h>

#include "support/LogRecords.h"

namespace {

using In = Vok::ByteConnection::In;
using testsupport::PayloadBuilder;

struct PieceCase {
  char const* what;
  std::uint32_t total;
  std::uint32_t offset;
  std::string bytes;
  // The bound given, past the piece's own 12 + n bytes (negative: short of them).
  int slack;
  bool whole;
};

PieceCase const cases[] = {
    {"a whole string", 5, 0, "hello", 0, true},
    {"a whole string, room to spare", 5, 0, "hello", 7, true},
    {"the empty string", 0, 0, "", 0, true},
    {"the first piece of a longer string", 9, 0, "hello", 4, false},
    {"a later piece", 9, 4, "hello", 0, false},
    {"a bound one byte short", 5, 0, "hello", -1, false},
    {"a bound short of the piece's words", 5, 0, "hello", -6, false},
};

class WholePieceRead : public testing::TestWithParam<PieceCase> {};

TEST_P(WholePieceRead, TakesOnlyAWholeStringWithinTheBound) {
  PieceCase const& c = GetParam();
  // The ring wraps inside the piece's words and inside its bytes alike: each start is tried.
  for (std::uint32_t start = 0; start < 24; ++start) {
    SCOPED_TRACE(start);
    Vok::Ptr<In> in = Vok::makeCounted<In>(24);
    std::vector<std::uint8_t> const filler(start, 0xee);
    ASSERT_TRUE(in->received(filler.data(), start));
    in->nextBytes(start);
    std::vector<std::uint8_t> const bytes =
        PayloadBuilder().piece(c.total, c.offset, c.bytes).u8(0x77).payload();
    ASSERT_TRUE(in->received(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    auto const n = static_cast<std::uint32_t>(12 + c.bytes.size());
    std::uint32_t const bound = std::min(n + c.slack, static_cast<std::uint32_t>(bytes.size()));

    Vok::String8 s("untouched");
    std::uint32_t const before = in->readPosition();
    ASSERT_EQ(in->wholePieceRead(s, bound), c.whole);
    if (c.whole) {
      EXPECT_EQ(s, Vok::String8(std::string_view(c.bytes)));
      EXPECT_EQ(in->readPosition(), (before + n) % in->bufferSize());
      EXPECT_EQ(in->nextU8(), 0x77u) << "the next value follows the piece";
    } else {
      EXPECT_EQ(s, Vok::String8("untouched"));
      EXPECT_EQ(in->readPosition(), before) << "nothing read";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pieces, WholePieceRead, testing::ValuesIn(cases), [](auto const& info) {
  std::string name;
  for (char const* p = info.param.what; *p; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  }
  return name;
});

TEST(WholePieceReadLimits, ABoundPastWhatIsReadableOrReceivedTakesNothing) {
  Vok::Ptr<In> in = Vok::makeCounted<In>(64);
  std::vector<std::uint8_t> const bytes = PayloadBuilder().piece("hello").payload();
  ASSERT_TRUE(in->received(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
  auto const n = static_cast<std::uint32_t>(bytes.size());
  Vok::String8 s;
  EXPECT_FALSE(in->wholePieceRead(s, n + 1)) << "past what was received";
  in->readLimitIs(n - 1);
  EXPECT_FALSE(in->wholePieceRead(s, n)) << "past the read limit";
  EXPECT_EQ(in->readPosition(), 0u);
  in->readLimitIs(n);
  EXPECT_TRUE(in->wholePieceRead(s, n));
  EXPECT_EQ(s, Vok::String8("hello"));
}

}  // namespace
