/*
 * Checks the platform's string from construction and comparison to the sharing, release and reuse
 * of its blocks, then the printf-style formatter and the length-limited VRF name built on it.
 * Copies share one counted block, so several tests look at block pointers and reference counts
 * rather than only at text. Two parameterized suites cover iterator positions outside the text and
 * the name's length limit. The last test passes strings between threads that are joined in turn,
 * so the shared vector needs no lock.
 */
#include <vok/String.h>

#include <l3/VrfName.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ThrowAcross.h"

namespace {

using Vok::String8;

// A null text pointer counts as empty, and a default string still hands out a readable empty C
// string rather than null.
TEST(String8, FromText) {
  EXPECT_EQ(String8(static_cast<char const*>(nullptr)).length(), 0u);
  EXPECT_TRUE(String8("") == String8());
  EXPECT_EQ(String8("abc").length(), 3u);
  EXPECT_STREQ(String8().charPtr(), "");
}

TEST(String8, Concatenation) {
  EXPECT_TRUE(("x" + String8("y")) == "xy");
  EXPECT_TRUE((String8("y") + "x") == "yx");
  EXPECT_TRUE((String8() + "") == "");
}

// "ab" and "abcd" share a prefix with the string, so a comparison that stops at the shorter length
// would wrongly accept them.
TEST(String8, ComparisonWithText) {
  String8 s("abc");
  EXPECT_TRUE(s == "abc");
  EXPECT_FALSE(s == "abd");
  EXPECT_FALSE(s == "ab");
  EXPECT_FALSE(s == "abcd");
}

// The pointer check proves that the two strings have separate blocks; without it the equality
// could be met by the pointers alone.
TEST(String8, EqualContentInDistinctData) {
  String8 a("same"), b("same");
  EXPECT_NE(a.data().ptr(), b.data().ptr());
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.hash(), b.hash());
}

TEST(String8, CopiesShareData) {
  String8 a("shared");
  // The count is taken as a baseline, so the test depends on the change of one and not on how many
  // holders there are at the start.
  std::uint32_t before = a.data()->references();
  {
    String8 b = a;
    EXPECT_EQ(b.data().ptr(), a.data().ptr());
    EXPECT_EQ(a.data()->references(), before + 1);
  }
  EXPECT_EQ(a.data()->references(), before);
}

TEST(String8, EmbeddedNulCounts) {
  String8 a(std::string_view("a\0b", 3)), b(std::string_view("a\0c", 3));
  EXPECT_EQ(a.length(), 3u);
  EXPECT_FALSE(a == b);
}

// A position may lie past the end or before the start: 7 in "abcd" gives the empty rest at the
// end, and -1 gives the whole text.
struct IterCase {
  char const* text;
  int pos;
  char const* rest;
  bool atEnd;
  friend void PrintTo(IterCase const& c, std::ostream* os) { *os << c.text << "@" << c.pos; }
};

class FromIterator : public ::testing::TestWithParam<IterCase> {};

TEST_P(FromIterator, RestOfString) {
  String8 s(GetParam().text);
  String8::IteratorConst it(s, GetParam().pos);
  EXPECT_TRUE(String8(it) == GetParam().rest);
  EXPECT_EQ(it.eot(), GetParam().atEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, FromIterator,
    ::testing::Values(IterCase{"abcd", 0, "abcd", false}, IterCase{"abcd", 2, "cd", false},
                      IterCase{"abcd", 4, "", true}, IterCase{"abcd", 7, "", true},
                      IterCase{"abcd", -1, "abcd", false}, IterCase{"", 0, "", true}),
    [](auto const& info) {
      // A minus sign is not allowed in a gtest name, so position -1 of "abcd" becomes
      // "len4atminus1".
      std::string pos = info.param.pos < 0 ? "minus" + std::to_string(-info.param.pos)
                                           : std::to_string(info.param.pos);
      return "len" + std::to_string(std::strlen(info.param.text)) + "at" + pos;
    });

TEST(String8, DefaultIteratorIsAtEndOfEmptyString) {
  String8::Iterator it;
  EXPECT_EQ(it.position(), 0);
  EXPECT_TRUE(it.eot());
  EXPECT_EQ(it.data().ptr(), Vok::StringN<unsigned char>::nullStringData_);
}

// Releasing the last reference frees the block itself; valgrind/asan see a leak otherwise.
TEST(String8, LastReleaseFrees) {
  String8 a("only");
  auto* d = a.data().ptr();
  EXPECT_EQ(d->references(), 1u);
  // The assignment drops the only reference, so d must not be read from here on.
  a = String8();
  EXPECT_EQ(a.length(), 0u);
}

TEST(Format, PrintfStyle) {
  EXPECT_TRUE(Vok::format("junk at column %lld deserializing %s", 3LL, "x1") ==
              "junk at column 3 deserializing x1");
}

TEST(Format, SignedFallbacksLongAndEmptyTexts) {
  // The casts wrap to negative values: 4294967295 becomes -1 and 2147483648 becomes the smallest
  // int.
  EXPECT_TRUE(Vok::format("KeyType(%d)", static_cast<int>(4294967295u)) == "KeyType(-1)");
  EXPECT_TRUE(Vok::format("RekeyUnit(%d)", static_cast<int>(2147483648u)) ==
              "RekeyUnit(-2147483648)");
  // A text of 5000 bytes plus the two brackets must come out as 5002, with no cut at some fixed
  // buffer size.
  std::string longText(5000, 'x');
  String8 s = Vok::format("<%s>", longText.c_str());
  EXPECT_EQ(s.length(), 5002u);
  EXPECT_EQ(std::string(s.view()), "<" + longText + ">");
  EXPECT_EQ(Vok::format("%s", "").length(), 0u);
}

struct VrfCase {
  std::size_t bytes;
  bool accepted;
};

class VrfNameLength : public ::testing::TestWithParam<VrfCase> {};

// The limit holds for both ways of making a name, from a C string and from an existing string.
TEST_P(VrfNameLength, HundredBytesAtMost) {
  std::string text(GetParam().bytes, 'v');
  auto make = [&] { return L3::VrfName(text.c_str()); };
  auto share = [&] { return L3::VrfName(String8(text.c_str())); };
  if (GetParam().accepted) {
    EXPECT_EQ(make().length(), GetParam().bytes);
    EXPECT_EQ(share().length(), GetParam().bytes);
  } else {
    // The two lambdas have different types, so std::function gives the list one element type.
    for (auto const& f :
         {std::function<L3::VrfName()>(make), std::function<L3::VrfName()>(share)}) {
      try {
        f();
        FAIL() << "accepted " << GetParam().bytes << " bytes";
      } catch (Vok::RangeException const& e) {
        EXPECT_TRUE(e.message() == "VrfName::bytes > 100 not allowed");
      }
    }
  }
}

// 100 is the last accepted length and 101 the first refused one.
INSTANTIATE_TEST_SUITE_P(Bytes, VrfNameLength,
                         ::testing::Values(VrfCase{0, true}, VrfCase{100, true},
                                           VrfCase{101, false}, VrfCase{1000, false}),
                         [](auto const& info) { return "len" + std::to_string(info.param.bytes); });

TEST(VrfName, StrcmpOrder) {
  L3::VrfName a("a"), b("b"), ab("ab");
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(a < ab);
  EXPECT_FALSE(b < a);
  EXPECT_FALSE(a < a);
}

// The order stops at the NUL while equality counts the bytes behind it, so these names are neither
// less nor equal. A container ordered by < would take them for one key.
TEST(VrfName, BytesAfterEmbeddedNulTakeNoPart) {
  L3::VrfName x(String8(std::string_view("a\0x", 3))), y(String8(std::string_view("a\0y", 3)));
  EXPECT_FALSE(x < y);
  EXPECT_FALSE(y < x);
  EXPECT_FALSE(x == y);
}

}  // namespace

namespace {

// A step of 7 letters makes neighbouring bytes differ, and another seed shifts the text: seed 0
// begins "ahovc", seed 5 begins "fmtah".
std::string patterned(std::size_t n, int seed) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + seed) % 26);
  return s;
}

// The length is settled first, since ASSERT_EQ leaves the helper before the NUL is read at a wrong
// offset. The expected hash is computed from the source text, so a stale stored hash would differ.
void expectHolds(Vok::String8 const& s, std::string const& text) {
  ASSERT_EQ(s.view(), text);
  EXPECT_EQ(s.charPtr()[text.size()], '\0');
  EXPECT_EQ(s.hash(), Vok::stringHash(reinterpret_cast<unsigned char const*>(text.data()),
                                      static_cast<std::uint32_t>(text.size())));
}

// Blocks of released strings are made again into strings of other sizes and texts, on the
// thread that released them and on others: each holds its own bytes, NUL and hash.
TEST(String8, BlocksMadeAgainHoldTheirOwnText) {
  for (int round = 0; round < 3; ++round) {
    std::vector<Vok::String8> kept;
    for (std::size_t n = 0; n <= 160; ++n) {
      std::string const text = patterned(n, round);
      Vok::String8 s(text);
      (void)s.hash();  // taken, so that a block made again must not keep it
      // The copy keeps the block in use past the loop body, so the blocks are released together by
      // the clear below.
      kept.push_back(s);
    }
    kept.clear();
    for (std::size_t k = 0; k <= 160; ++k) {  // the largest first
      std::string const text = patterned(160 - k, round + 5);
      expectHolds(Vok::String8(text), text);
    }
  }
  // Made on one thread, released on a second that then makes its own; the first ends meanwhile.
  std::vector<Vok::String8> handed;
  std::thread([&handed] {
    for (int i = 0; i < 600; ++i)
      handed.emplace_back(patterned(static_cast<std::size_t>(i % 130), i));
  }).join();
  std::thread([&handed] {
    handed.clear();
    for (int i = 0; i < 600; ++i) {
      std::string const text = patterned(static_cast<std::size_t>(i % 97), i + 1);
      expectHolds(Vok::String8(text), text);
    }
  }).join();
  for (int i = 0; i < 50; ++i) {
    std::string const text = patterned(static_cast<std::size_t>(i), i + 2);
    expectHolds(Vok::String8(text), text);
  }
}

}  // namespace
