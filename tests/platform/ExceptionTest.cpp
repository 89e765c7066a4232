/*
 * Pins what a thrown Vok exception carries, an id set and a message text, how it is caught when
 * another library throws it, and how nested expectation scopes mark ids as expected only while
 * they live.
 */
#include <vok/Exception.h>

#include <gtest/gtest.h>

#include "ThrowAcross.h"

namespace {

TEST(RangeException, CarriesIdTwelveAndText) {
  Vok::RangeException e(Vok::String8("out of range"));
  EXPECT_TRUE(e.ids().has(12));
  Vok::Exception::IdBitArray only12;
  only12.add(12);
  EXPECT_EQ(e.ids(), only12);
  EXPECT_STREQ(e.what(), "out of range");
}

TEST(RangeException, KeepsTheCallersIds) {
  // The caller's set is extended, not replaced: {3} goes in and the exception ends up with both 3
  // and 12.
  Vok::Exception::IdBitArray ids;
  ids.add(3);
  Vok::RangeException e(Vok::String8("x"), ids);
  EXPECT_TRUE(e.ids().has(3));
  EXPECT_TRUE(e.ids().has(12));
}

TEST(Exception, CopySharesMessage) {
  Vok::RangeException e(Vok::String8("shared text"));
  Vok::Exception copy(e);
  EXPECT_EQ(copy.message().data().ptr(), e.message().data().ptr());
  EXPECT_EQ(copy.ids(), e.ids());
}

TEST(Exception, CaughtByTypeAcrossLibraries) {
  EXPECT_THROW(throwRangeAcross("from another library"), Vok::RangeException);
  try {
    makeLongVrfNameAcross();
    FAIL();
  } catch (Vok::Exception const& e) {
    EXPECT_STREQ(e.what(), "VrfName::bytes > 100 not allowed");
    // Caught through the base class, the object must still be recognised as a RangeException, so
    // its type information has to match on both sides of the library boundary.
    EXPECT_NE(dynamic_cast<Vok::RangeException const*>(&e), nullptr);
  }
}

TEST(Expect, ScopesNest) {
  EXPECT_FALSE(Vok::Expect::expects(12));
  {
    Vok::Expect outer(12);
    {
      Vok::Expect inner(0);
      EXPECT_TRUE(Vok::Expect::expects(0));
      EXPECT_TRUE(Vok::Expect::expects(12));
      // True through outer: the exception carries id 12, and inner, which names only 0, does not
      // hide it.
      EXPECT_TRUE(Vok::RangeException(Vok::String8("x")).isExpected());
    }
    EXPECT_FALSE(Vok::Expect::expects(0));
  }
  EXPECT_FALSE(Vok::Expect::expects(12));
  EXPECT_FALSE(Vok::RangeException(Vok::String8("x")).isExpected());
}

TEST(ThrowRangeException, NeverReturns) {
  EXPECT_THROW(Vok::throwRangeException("t"), Vok::RangeException);
}

}  // namespace
