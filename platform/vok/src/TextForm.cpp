// The framework's text form: printers and token readers.
#include <vok/TextForm.h>

#include <cxxabi.h>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "LiveEntities.h"

namespace Vok {

namespace {

// The bytes a reader may look at: from the position up to end, and never past the text.
class Cursor {
 public:
  Cursor(String8::IteratorConst const& it, String8::IteratorConst const& end) {
    Ptr<StringN<unsigned char>::Data> const& d = it.data();
    bytes_ = d ? d->bytes() : nullptr;
    std::int32_t length = d ? static_cast<std::int32_t>(d->length()) : 0;
    // The end counts only if it belongs to the same string data; otherwise the whole text may be
    // read. It is then cut to the text: with 5 bytes and an end at 9, the limit is 5. Without data
    // the limit is 0, so nothing is read through the null bytes_.
    limit_ = end.data() == d ? end.position() : length;
    if (limit_ > length) limit_ = length;
    pos_ = it.position();
    // Only a negative position is refused. One beyond the limit just reads as being at the end.
    if (pos_ < 0) throw RangeException(format("position %d lies before the text", pos_));
  }

  bool atEnd() const { return pos_ >= limit_; }
  // Only when not at the end.
  unsigned char peek() const { return bytes_[pos_]; }
  unsigned char take() { return bytes_[pos_++]; }
  bool takeIf(unsigned char c) {
    if (atEnd() || peek() != c) return false;
    ++pos_;
    return true;
  }
  bool takeWord(char const* w) {
    std::int32_t n = static_cast<std::int32_t>(std::strlen(w));
    // The length test comes first, so memcmp never looks past the limit. A mismatch consumes
    // nothing.
    if (limit_ - pos_ < n || std::memcmp(bytes_ + pos_, w, n) != 0) return false;
    pos_ += n;
    return true;
  }
  // An optional sign: whether it was a minus.
  bool takeSign() {
    // At most one sign is taken: of "+-5" the plus goes and the minus stays, which the number
    // readers then refuse.
    if (takeIf('-')) return true;
    takeIf('+');
    return false;
  }
  bool atDigit() const { return !atEnd() && peek() >= '0' && peek() <= '9'; }
  void skipDigits() {
    while (atDigit()) ++pos_;
  }
  void skipWhite() {
    while (!atEnd() && isWhite(peek())) ++pos_;
  }
  std::int32_t position() const { return pos_; }
  std::string text(std::int32_t from) const {
    return std::string(reinterpret_cast<char const*>(bytes_) + from, pos_ - from);
  }
  // Readers move their own position and write it back only on success, so a reader that throws
  // leaves the caller's iterator where it was.
  void commit(String8::IteratorConst& it) const { it.positionIs(pos_); }

  static bool isWhite(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  }

 private:
  unsigned char const* bytes_ = nullptr;
  std::int32_t limit_ = 0;
  std::int32_t pos_ = 0;
};

// The bytes escaped by a letter: the letter, then the byte.
constexpr char const* namedEscapes[] = {"\\\\", "''", "n\n", "t\t", "r\r"};

// The byte that the letter after a backslash stands for, or null.
char const* escapeNamed(unsigned char letter) {
  for (char const* e : namedEscapes) {
    if (static_cast<unsigned char>(e[0]) == letter) return e + 1;
  }
  return nullptr;
}

// The letter that escapes the byte, or 0.
char escapeLetter(unsigned char b) {
  for (char const* e : namedEscapes) {
    if (static_cast<unsigned char>(e[1]) == b) return e[0];
  }
  return 0;
}

int hexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string readString(Cursor& c) {
  c.skipWhite();
  std::int32_t start = c.position();
  if (!c.takeIf('\'')) throw RangeException(format("expected a string at column %d", start));
  std::string out;
  for (;;) {
    if (c.atEnd()) throw RangeException(format("unterminated string at column %d", start));
    unsigned char b = c.take();
    if (b == '\'') return out;
    if (b != '\\') {
      out.push_back(static_cast<char>(b));
      continue;
    }
    if (c.atEnd()) throw RangeException(format("unterminated string at column %d", start));
    // The column of the backslash itself, for the messages about a bad escape.
    std::int32_t at = c.position() - 1;
    unsigned char e = c.take();
    if (e == 'x') {
      // Exactly two hex digits are needed, and the end is tested before each take. For \x4a, hi is
      // 4 and lo is 10, which gives byte 74.
      int hi = c.atEnd() ? -1 : hexDigit(c.take());
      int lo = hi < 0 || c.atEnd() ? -1 : hexDigit(c.take());
      if (lo < 0) throw RangeException(format("bad \\x escape at column %d", at));
      out.push_back(static_cast<char>(hi * 16 + lo));
    } else if (char const* n = escapeNamed(e)) {
      out.push_back(n[0]);
    } else {
      throw RangeException(format("unknown escape at column %d", at));
    }
  }
}

// The shortest text, unless reading it as a long double and rounding could give another
// double; then enough digits that it cannot.
std::string doubleText(double v) {
  // For 0.1 the shortest text "0.1" reads back as the same double and is kept. Otherwise 17
  // significant digits are written, enough to tell any two doubles apart.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  long double back = 0;
  auto [p, ec] = std::from_chars(buf, r.ptr, back);
  if (ec == std::errc() && p == r.ptr && static_cast<double>(back) == v) {
    return std::string(buf, r.ptr);
  }
  r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
  return std::string(buf, r.ptr);
}

}  // namespace

String8 valueToStrep(unsigned long long v) { return format("%llu", v); }

String8 valueToStrep(double v) {
  // Infinity and nan are written as the words that the long double reader takes; "-inf" is read
  // there as a sign and then "inf".
  if (std::isnan(v)) return String8("nan");
  if (std::isinf(v)) return String8(v < 0 ? "-inf" : "inf");
  return String8(std::string_view(doubleText(v)));
}

String8 valueToStrep(String8 const& v) {
  static char const hex[] = "0123456789abcdef";
  std::string out("'");
  // The bytes are taken as unsigned, so both hex indexes stay within 0 to 15: byte 0x1b becomes
  // \x1b. Bytes from 0x80 up are copied as they are, which leaves UTF-8 text readable.
  for (unsigned char b : v.view()) {
    if (char letter = escapeLetter(b)) {
      out.push_back('\\');
      out.push_back(letter);
    } else if (b < 0x20 || b == 0x7f) {
      out += "\\x";
      out.push_back(hex[b >> 4]);
      out.push_back(hex[b & 15]);
    } else {
      out.push_back(static_cast<char>(b));
    }
  }
  out.push_back('\'');
  return String8(std::string_view(out));
}

String8 sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end, String8*) {
  Cursor c(it, end);
  std::string s = readString(c);
  c.commit(it);
  return String8(std::string_view(s));
}

long long sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end,
                          long long*) {
  Cursor c(it, end);
  c.skipWhite();
  std::int32_t start = c.position();
  bool negative = c.takeSign();
  if (!c.atDigit()) throw RangeException(format("expected an integer at column %d", start));
  // The negative range reaches one further than the positive one, so the limit on the magnitude
  // depends on the sign.
  unsigned long long limit =
      negative ? 0x8000000000000000ull : static_cast<unsigned long long>(LLONG_MAX);
  unsigned long long v = 0;
  while (c.atDigit()) {
    unsigned d = c.take() - '0';
    // Tested before multiplying, so v cannot wrap. For a positive number with v at
    // 922337203685477580, a next digit of 7 gives exactly the limit and passes, while 8 lowers the
    // right side to 922337203685477579 and throws.
    if (v > (limit - d) / 10) {
      throw RangeException(format("integer out of range at column %d", start));
    }
    v = v * 10 + d;
  }
  c.commit(it);
  // Negated as unsigned, because the magnitude of LLONG_MIN does not fit a long long. For
  // 9223372036854775808 the result has the same bits, and the cast gives LLONG_MIN.
  if (negative) return v == 0 ? 0 : static_cast<long long>(~v + 1);
  return static_cast<long long>(v);
}

long double sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end,
                            long double*) {
  Cursor c(it, end);
  c.skipWhite();
  std::int32_t start = c.position();
  bool negative = c.takeSign();
  // The number's text starts after the sign, as from_chars does not accept a plus; the sign is
  // applied to the result at the end.
  std::int32_t digits = c.position();
  // Only these three letters are taken, so "infinity" gives infinity and leaves "inity" for the
  // next reader.
  if (c.takeWord("inf")) {
    c.commit(it);
    long double inf = std::numeric_limits<long double>::infinity();
    return negative ? -inf : inf;
  }
  if (c.takeWord("nan")) {
    c.commit(it);
    return std::numeric_limits<long double>::quiet_NaN();
  }
  bool mantissa = c.atDigit();
  c.skipDigits();
  if (c.takeIf('.')) {
    // A digit on either side of the point is enough: "5." and ".5" are numbers, "." alone is not.
    mantissa = mantissa || c.atDigit();
    c.skipDigits();
  }
  if (!mantissa) throw RangeException(format("expected a number at column %d", start));
  // An exponent is taken only when digits follow the letter.
  Cursor beforeExponent = c;
  if (c.takeIf('e') || c.takeIf('E')) {
    c.takeSign();
    if (c.atDigit()) {
      c.skipDigits();
    } else {
      // Back to before the letter, which also returns a sign taken after it: "3e+" reads as 3 and
      // leaves "e+" unread.
      c = beforeExponent;
    }
  }
  std::string text = c.text(digits);
  long double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The scan above has already settled the form, so what fails here is a value that a long double
  // cannot hold, such as 1e99999.
  if (ec != std::errc() || p != text.data() + text.size()) {
    throw RangeException(format("number out of range at column %d", start));
  }
  c.commit(it);
  return negative ? -v : v;
}

Ptr<Entity> sequenceToValueOfPtr(String8::IteratorConst& it, String8::IteratorConst const& end,
                                 Entity*) {
  Cursor c(it, end);
  c.skipWhite();
  // The bare word means no entity. An entity called null can still be read, since names are in
  // quotes.
  if (c.takeWord("null")) {
    c.commit(it);
    return Ptr<Entity>();
  }
  String8 name(std::string_view(readString(c)));
  liveEntities::Found f = liveEntities::named(name);
  // The name must match exactly one live entity; none or several throw, and the iterator stays
  // before the name.
  if (f.count == 0) throw RangeException("no entity named " + valueToStrep(name));
  if (f.count > 1) throw RangeException("more than one entity named " + valueToStrep(name));
  c.commit(it);
  return f.entity;
}

void needString(String8::IteratorConst& it, String8::IteratorConst const& end,
                char const* pattern) {
  Cursor c(it, end);
  for (char const* p = pattern; *p; ++p) {
    // A space in the pattern matches any run of white space, even an empty one; other characters
    // must match exactly. The pattern " , " accepts both "," and "  ,  ".
    if (*p == ' ') {
      c.skipWhite();
    } else if (!c.takeIf(static_cast<unsigned char>(*p))) {
      throw RangeException(format("expected \"%s\" at column %d", pattern, c.position()));
    }
  }
  c.commit(it);
}

void cannotConvert(String8::IteratorConst const& it, String8::IteratorConst const&,
                   std::type_info const& type) {
  int status = 0;
  // The demangled text comes from malloc, hence std::free, and the holder frees it even when the
  // exception is thrown. If demangling fails, the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  throw ConversionException(String8(status == 0 && name ? name.get() : type.name()), it.position());
}

void rethrowFromDeserializeAttr(RangeException const& e, String8& attribute) {
  throw DeserializeAttrException(attribute, e);
}

}  // namespace Vok
