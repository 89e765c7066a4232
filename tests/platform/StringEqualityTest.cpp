// String equality compares the bytes, whatever block holds them: shared data, two blocks of
// the same bytes, the empty string with or without data, and bytes past a NUL.
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <vok/String.h>

namespace {

using Vok::String8;

// The string_view carries the length, so a case such as "a\0b" keeps its three bytes instead of
// ending at the NUL.
String8 bytes(std::string const& s) { return String8(std::string_view(s)); }

struct EqualityCase {
  char const* what;
  std::string a;
  std::string b;
  bool equal;
};

// The NUL rows give the length 3 explicitly, since a plain literal would end at the NUL and leave
// both sides as "a", making the unequal row pass as equal.
EqualityCase const equalityCases[] = {
    {"the same bytes", "red", "red", true},
    {"a prefix", "red", "re", false},
    {"one byte more", "red", "redd", false},
    {"the last byte another", "red", "rec", false},
    {"the first byte another", "red", "bed", false},
    {"the empty string and one byte", "", "r", false},
    {"two empty strings", "", "", true},
    {"the same bytes past a NUL", std::string("a\0b", 3), std::string("a\0b", 3), true},
    {"another byte past a NUL", std::string("a\0b", 3), std::string("a\0c", 3), false},
    {"a long string, its last byte another", std::string(40, 'k') + "x", std::string(40, 'k') + "y",
     false},
};

class StringEquality : public testing::TestWithParam<EqualityCase> {};

// Both operand orders are asked, so a comparison that looks at the length or bytes of one side
// alone shows up, as with "red" and "re".
TEST_P(StringEquality, ComparesTheBytesOfTwoBlocksBothWays) {
  EqualityCase const& c = GetParam();
  String8 const a = bytes(c.a);
  String8 const b = bytes(c.b);
  EXPECT_EQ(a == b, c.equal);
  EXPECT_EQ(b == a, c.equal);
  EXPECT_TRUE(a == a);
  String8 const shared = a;
  EXPECT_TRUE(shared == a) << "one block shared";
}

// Tests are named by index because the case descriptions contain blanks, which gtest does not
// accept in a test name.
INSTANTIATE_TEST_SUITE_P(Pairs, StringEquality, testing::ValuesIn(equalityCases),
                         [](auto const& info) { return std::to_string(info.index); });

// A default-constructed string stands on either side, so the comparison has to cope with it as
// left and as right operand.
TEST(StringEquality, AStringWithoutDataIsTheEmptyString) {
  String8 const none;
  EXPECT_TRUE(none == String8(""));
  EXPECT_TRUE(String8("") == none);
  EXPECT_TRUE(none == String8());
  EXPECT_FALSE(none == String8("r"));
  EXPECT_FALSE(String8("r") == none);
}

}  // namespace
