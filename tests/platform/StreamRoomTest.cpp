// The answers the byte streams keep ready instead of working out at each call: whether an
// output log has room for a message stays what its free space says while the buffer grows and
// moves, sheds sealed bytes, changes capacity and opens or closes; an input's reads in place
// stay what its positions say while the read position, the read limit and received bytes move
// across the ring's end.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <vok/Exception.h>
#include <vok/NboAttrLog.h>

namespace {

using Vok::NboAttrLog::In;
using Vok::NboAttrLog::MsgHeader;
using Vok::NboAttrLog::Out;

bool roomByFreeSpace(Out const& out) {
  return out.open() && out.freeBytes() >= out.maxMessageSize();
}

void record(Out& out, std::uint32_t payload) {
  MsgHeader h;
  h.attributeId = 258;
  out.recordBegin(h);
  std::vector<std::uint8_t> const bytes(payload, 0x5a);
  out.writeBytes(bytes.data(), bytes.size());
  out.recordEnd();
}

// n bytes counting up from first.
std::vector<std::uint8_t> counting(std::uint32_t n, std::uint8_t first) {
  std::vector<std::uint8_t> bytes(n);
  for (std::uint32_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
  return bytes;
}

// An empty ring whose read and write positions stand at start.
Vok::Ptr<In> ringAt(std::uint32_t ring, std::uint32_t start) {
  Vok::Ptr<In> in = Vok::makeCounted<In>(ring);
  std::vector<std::uint8_t> const pad(start, 0);
  EXPECT_TRUE(in->received(pad.data(), start));
  in->readPositionIs(start);
  return in;
}

TEST(OutRoom, TheReadyAnswerFollowsFreeSpaceThroughEveryChange) {
  struct Step {
    char const* what;
    std::function<void(Out&)> apply;
  };
  std::uint32_t const m = Out::defaultMaxMessageSize;
  std::vector<Step> const steps = {
      {"opened", [](Out& o) { o.openIs(true); }},
      {"first record", [](Out& o) { record(o, 10); }},
      // Each of these makes the buffer move to a larger block.
      {"grown past the first block", [](Out& o) { record(o, 3000); }},
      {"grown again", [&](Out& o) { record(o, 2 * m); }},
      {"capacity at exactly a message more", [&](Out& o) { o.freeBytesIs(m); }},
      {"one byte more written", [](Out& o) { o.writeU8(1); }},
      {"sealed bytes gone", [](Out& o) { o.sealedBytesDel(o.sealedLength()); }},
      {"capacity below a message", [&](Out& o) { o.capacityIs(m - 1); }},
      {"capacity of exactly a message, buffer empty but one byte",
       [&](Out& o) {
         o.capacityIs(m + 1);
         o.freeBytesIs(m);
       }},
      {"closed", [](Out& o) { o.openIs(false); }},
      {"written while closed", [](Out& o) { record(o, 100); }},
      {"reopened", [](Out& o) { o.openIs(true); }},
      {"capacity far past what is held", [](Out& o) { o.capacityIs(0xffff0000u); }},
      {"capacity below what is held", [](Out& o) { o.capacityIs(4); }},
      {"grown while over capacity", [&](Out& o) { record(o, 4 * m); }},
      {"everything gone", [](Out& o) { o.sealedBytesDel(o.sealedLength()); }},
      {"capacity back", [](Out& o) { o.capacityIs(Out::defaultCapacity); }},
  };
  Vok::Ptr<Out> out = Vok::makeCounted<Out>();
  EXPECT_EQ(out->hasSufficientBuffer(), roomByFreeSpace(*out)) << "new";
  for (Step const& s : steps) {
    s.apply(*out);
    EXPECT_EQ(out->hasSufficientBuffer(), roomByFreeSpace(*out))
        << s.what << ": free " << out->freeBytes();
  }
}

// Every read of one byte, word or span, from every start in a small ring, against what the
// positions say is readable.
TEST(InReads, InPlaceReadsHonourLimitAndReceivedBytesAtEveryStart) {
  constexpr std::uint32_t ring = 16;
  for (std::uint32_t start = 0; start < ring; ++start) {
    for (std::uint32_t held = 0; held < ring; ++held) {
      for (std::uint32_t bound = 0; bound <= held; ++bound) {
        // Received bytes start at start.
        Vok::Ptr<In> in = ringAt(ring, start);
        std::vector<std::uint8_t> const bytes = counting(held, 1);
        ASSERT_TRUE(in->received(bytes.data(), held));
        in->readLimitIs((start + bound) % ring);
        std::string const at = "start " + std::to_string(start) + " held " + std::to_string(held) +
                               " bound " + std::to_string(bound);
        ASSERT_EQ(in->readable(), bound) << at;
        ASSERT_EQ(in->unread(), held) << at;
        std::uint32_t got = 0;
        while (got + 4 <= bound) {
          std::uint32_t const want = std::uint32_t{bytes[got]} << 24 |
                                     std::uint32_t{bytes[got + 1]} << 16 |
                                     std::uint32_t{bytes[got + 2]} << 8 | bytes[got + 3];
          ASSERT_EQ(in->nextU32(), want) << at;
          got += 4;
        }
        while (got < bound) {
          ASSERT_EQ(in->nextU8(), bytes[got]) << at;
          ++got;
        }
        // At the limit every read is refused and moves nothing.
        std::uint32_t const position = in->readPosition();
        EXPECT_THROW(in->nextU8(), Vok::RangeException) << at;
        EXPECT_THROW(in->nextU32(), Vok::RangeException) << at;
        EXPECT_EQ(in->readPosition(), position) << at;
        EXPECT_EQ(position, (start + bound) % ring) << at;
      }
    }
  }
}

// Bytes received while the read limit stands at their end move it; a limit elsewhere stays,
// and reads stop there.
TEST(InReads, ReceivedBytesMoveOnlyALimitAtTheirEnd) {
  struct Case {
    std::uint32_t start;
    std::uint32_t first;
    bool limitAtEnd;
  };
  constexpr std::uint32_t ring = 12;
  for (Case c : {Case{0, 4, true}, Case{0, 4, false}, Case{9, 2, true}, Case{9, 2, false},
                 Case{10, 5, true}, Case{10, 5, false}}) {
    Vok::Ptr<In> in = ringAt(ring, c.start);
    std::uint8_t const first[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(in->received(first, c.first));
    if (!c.limitAtEnd) in->readLimitIs((c.start + 1) % ring);
    std::uint8_t const second[] = {6, 7, 8};
    ASSERT_TRUE(in->received(second, 3));
    std::uint32_t const expected = c.limitAtEnd ? c.first + 3 : 1;
    EXPECT_EQ(in->readable(), expected) << c.start << " " << c.first;
    std::vector<std::uint8_t> read;
    for (std::uint32_t i = 0; i < expected; ++i) read.push_back(in->nextU8());
    std::vector<std::uint8_t> const all = {1, 2, 3, 4, 5};
    std::vector<std::uint8_t> want(all.begin(), all.begin() + c.first);
    want.insert(want.end(), {6, 7, 8});
    want.resize(expected);
    EXPECT_EQ(read, want) << c.start << " " << c.first;
    EXPECT_THROW(in->nextU8(), Vok::RangeException);
    // A ring that is full but one byte takes nothing more.
    EXPECT_EQ(in->room(), ring - 1 - in->unread());
    std::vector<std::uint8_t> const over(in->room() + 1, 9);
    EXPECT_FALSE(in->received(over.data(), static_cast<std::uint32_t>(over.size())));
    EXPECT_EQ(in->unread(), c.first + 3 - expected);
  }
}

// Bytes come in whole or not at all, as the ring's free room says, wherever the read and write
// positions stand: before or after one another, at the ring's end, or with nothing between.
TEST(InReads, ReceivedBytesAreTakenWholeOrRefusedAsTheRoomSaysAtEveryPosition) {
  constexpr std::uint32_t ring = 12;
  for (std::uint32_t read = 0; read < ring; ++read) {
    for (std::uint32_t held = 0; held < ring; ++held) {
      for (std::uint32_t n = 0; n <= ring; ++n) {
        Vok::Ptr<In> in = ringAt(ring, read);
        std::vector<std::uint8_t> const before = counting(held, 0x40);
        ASSERT_TRUE(in->received(before.data(), held));
        std::string const at = "read " + std::to_string(read) + " held " + std::to_string(held) +
                               " n " + std::to_string(n);
        std::vector<std::uint8_t> const bytes = counting(n, 0x80);
        bool const fits = n <= ring - 1 - held;
        ASSERT_EQ(in->received(bytes.data(), n), fits) << at;
        std::uint32_t const now = fits ? held + n : held;
        EXPECT_EQ(in->unread(), now) << at;
        EXPECT_EQ(in->writePosition(), (read + now) % ring) << at;
        EXPECT_EQ(in->readable(), now) << at << ": a limit at the end moves with it";
        std::vector<std::uint8_t> want = before;
        if (fits) want.insert(want.end(), bytes.begin(), bytes.end());
        std::vector<std::uint8_t> got(now);
        in->readBytes(got.data(), now);
        EXPECT_EQ(got, want) << at;
      }
    }
  }
}

}  // namespace
