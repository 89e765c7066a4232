// A string's hash is kept in its shared data: every lookup answers the key's own hash, whatever
// became of other strings of the same bytes, and a block made in a freed one's memory is hashed
// for what it holds. The values themselves are golden: they fix the walk order of every map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <vok/String.h>

#include "entity/KeyHash.h"

namespace {

using Dovrin::keyHash;
using Vok::String8;

String8 longKey(char c) { return String8(std::string(300, c)); }

std::string printable(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('!' + i % 90);
  return s;
}

// Lengths around the hash's steps of eight bytes.
TEST(StringHash, GoldenValues) {
  struct Case {
    std::string text;
    std::uint32_t hash;
  };
  Case const cases[] = {
      {"", 0xab3e7c0bu},
      {"a", 0x1a80b1b3u},
      {"ab", 0x98cc640du},
      {"abc", 0x1cc93dbcu},
      {"abcd", 0xe89ff54eu},
      {"abcdefg", 0xa2ff9645u},
      {"abcdefgh", 0xdd301ff0u},
      {"abcdefghi", 0x4824bbf2u},
      {"hostname-0001.example", 0x67518a93u},
      {std::string(300, 'a'), 0x2e45c28fu},
      {printable(2000), 0xf3bf39fau},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 24));
    String8 const s(c.text);
    EXPECT_EQ(s.hash(), c.hash);  // taken
    EXPECT_EQ(s.hash(), c.hash);  // kept
    EXPECT_EQ(keyHash(s), c.hash);
    EXPECT_EQ(keyHash(Vok::Name(s)), c.hash);
    EXPECT_EQ(Vok::stringHash(reinterpret_cast<unsigned char const*>(c.text.data()),
                              static_cast<std::uint32_t>(c.text.size())),
              c.hash);
  }
  EXPECT_EQ(String8().hash(), 0xab3e7c0bu);  // no data at all
}

TEST(StringHash, AnswersEachKeysOwnHash) {
  String8 const a = longKey('a');
  std::uint32_t const first = keyHash(a);
  String8 const copy = a;              // the same data
  String8 const equal = longKey('a');  // the same bytes in other data
  String8 const other = longKey('b');
  String8 const empty;
  EXPECT_EQ(copy.data().ptr(), a.data().ptr());
  EXPECT_NE(equal.data().ptr(), a.data().ptr());
  for (String8 const* k : {&a, &copy, &equal, &other, &empty, &a}) {
    EXPECT_EQ(keyHash(*k), k->hash());
  }
  EXPECT_EQ(keyHash(equal), first);
  EXPECT_NE(keyHash(other), first);
}

// A string may change or go after its hash was taken; a new string (even in the freed one's
// memory) is hashed for what it holds.
TEST(StringHash, KeyChangedOrGone) {
  String8 k = longKey('a');
  auto gone = std::make_unique<String8>(longKey('c'));
  EXPECT_EQ(keyHash(k), longKey('a').hash());
  EXPECT_EQ(keyHash(*gone), longKey('c').hash());
  k = longKey('b');
  EXPECT_EQ(keyHash(k), longKey('b').hash());
  gone.reset();
  for (char c : {'d', 'e', 'f'}) {
    String8 const fresh = longKey(c);
    EXPECT_EQ(keyHash(fresh), fresh.hash());
    EXPECT_NE(keyHash(fresh), keyHash(longKey('c')));
  }
  // Substrings and sums are data of their own.
  String8 const sum = String8("ab") + String8("cd");
  EXPECT_EQ(sum.hash(), String8("abcd").hash());
  EXPECT_EQ(sum.substr(1, 2).hash(), String8("bc").hash());
}

// Threads that take the first hash of one data at once all answer the same value.
TEST(StringHash, FirstHashTakenOnManyThreads) {
  for (int round = 0; round < 20; ++round) {
    String8 const s(printable(500 + round));
    std::uint32_t const expected = String8(printable(500 + round)).hash();
    std::vector<std::uint32_t> seen(4);
    std::vector<std::thread> threads;
    for (std::uint32_t& h : seen) threads.emplace_back([&s, &h] { h = s.hash(); });
    for (std::thread& t : threads) t.join();
    for (std::uint32_t h : seen) EXPECT_EQ(h, expected);
  }
}

}  // namespace
