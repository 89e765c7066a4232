// A key's hash taken once within a scope: every lookup answers the key's own hash, whatever
// became of the string the scope was opened on and whatever other strings are looked up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <vok/String.h>

#include "entity/KeyHash.h"

namespace {

using Dovrin::keyHash;
using Dovrin::KeyHashScope;
using Vok::String8;

String8 longKey(char c) { return String8(std::string(300, c)); }

TEST(KeyHashScope, AnswersEachKeysOwnHash) {
  String8 const a = longKey('a');
  KeyHashScope<String8> const scope(a);
  String8 const copy = a;              // the same data
  String8 const equal = longKey('a');  // the same bytes in other data
  String8 const other = longKey('b');
  String8 const empty;
  for (String8 const* k : {&a, &copy, &equal, &other, &empty, &a}) {
    EXPECT_EQ(keyHash(*k), k->hash());
  }
}

TEST(KeyHashScope, NestedScopesAndTheirEnds) {
  String8 const a = longKey('a');
  String8 const b = longKey('b');
  KeyHashScope<String8> const outer(a);
  {
    KeyHashScope<String8> const inner(b);
    KeyHashScope<String8> const again(a);  // a's own scope stays the one that answers
    EXPECT_EQ(keyHash(a), a.hash());
    EXPECT_EQ(keyHash(b), b.hash());
  }
  EXPECT_EQ(keyHash(b), b.hash());
  EXPECT_EQ(keyHash(a), a.hash());
  EXPECT_EQ(keyHash(Vok::Name(a)), a.hash());
}

// The scope holds the key's data: a string it was opened on may change or go, and a new string
// (even in the freed one's memory) is hashed for what it holds.
TEST(KeyHashScope, KeyChangedOrGoneWhileOpen) {
  String8 k = longKey('a');
  auto gone = std::make_unique<String8>(longKey('c'));
  KeyHashScope<String8> const first(k);
  KeyHashScope<String8> const second(*gone);
  EXPECT_EQ(keyHash(k), longKey('a').hash());
  k = longKey('b');
  EXPECT_EQ(keyHash(k), longKey('b').hash());
  gone.reset();
  for (char c : {'d', 'e', 'f'}) {
    String8 const fresh = longKey(c);
    EXPECT_EQ(keyHash(fresh), fresh.hash());
  }
}

}  // namespace
