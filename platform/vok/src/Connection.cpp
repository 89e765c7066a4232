// The byte streams of a connection.
#include <vok/Connection.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace Vok {

namespace Connection {

Out::Out() = default;
Out::~Out() { std::free(begin_); }

void Out::grow(std::size_t n) {
  std::size_t const used = size();
  std::size_t const held = static_cast<std::size_t>(limit_ - begin_);
  std::size_t const want = std::max({used + n, 2 * held, std::size_t{256}});
  auto* b = static_cast<std::uint8_t*>(std::realloc(begin_, want));
  if (!b) throw std::bad_alloc();
  begin_ = b;
  end_ = b + used;
  limit_ = b + want;
  enoughMark();
}

void Out::sealedFrontDel(std::uint32_t n) {
  n = std::min(n, sealed_);
  if (n == 0) return;
  std::size_t const rest = size() - n;
  if (rest) std::memmove(begin_, begin_ + n, rest);
  end_ = begin_ + rest;
  sealed_ -= n;
  // A record left unfinished moves with the rest, so that it is ended or dropped where it is.
  if (recordStart_ >= 0) recordStart_ -= n;
}

void Out::truncate(std::uint32_t n) {
  n = std::max(n, sealed_);
  if (n < size()) end_ = begin_ + n;
}

In::In(std::uint32_t bufferSize)
    : ring_(std::max<std::uint32_t>(bufferSize, 2)),
      size_(static_cast<std::uint32_t>(ring_.size())) {}
In::~In() = default;

void In::readBytes(void* to, std::uint32_t n) { take(to, n); }

bool In::receivedAround(std::uint8_t const* bytes, std::uint32_t n) {
  if (n > room()) return false;
  if (limit_ == write_) {
    write_ = put(write_, bytes, n);
    limit_ = write_;
  } else {
    write_ = put(write_, bytes, n);
  }
  return true;
}

std::uint8_t const* In::takeSpanAround(std::uint32_t n) {
  checkReadable(n);
  if (n > size_ - read_) return nullptr;
  std::uint8_t const* const p = ring_.data() + read_;
  read_ += n;
  if (read_ >= size_) read_ -= size_;
  return p;
}

void In::takeAround(void* to, std::uint32_t n) {
  checkReadable(n);
  if (n == 0) return;
  if (n <= size_ - read_) {
    std::memcpy(to, ring_.data() + read_, n);
  } else {
    bytesAt(read_, to, n);
  }
  read_ += n;
  if (read_ >= size_) read_ -= size_;
}

void In::bytesAt(std::uint32_t position, void* to, std::uint32_t n) const {
  auto* b = static_cast<std::uint8_t*>(to);
  std::uint32_t at = position % bufferSize();
  while (n) {
    std::uint32_t const span = std::min(n, bufferSize() - at);
    std::memcpy(b, ring_.data() + at, span);
    b += span;
    n -= span;
    at = 0;
  }
}

void In::bytesAtIs(std::uint32_t position, void const* bytes, std::uint32_t n) {
  auto const* b = static_cast<std::uint8_t const*>(bytes);
  std::uint32_t at = position % bufferSize();
  while (n) {
    std::uint32_t const span = std::min(n, bufferSize() - at);
    std::memcpy(ring_.data() + at, b, span);
    b += span;
    n -= span;
    at = 0;
  }
}

String8 In::readStringAround(std::uint32_t n) {
  checkReadable(n);
  std::uint32_t const size = bufferSize();
  if (n <= size - read_) {
    String8 s(std::string_view(reinterpret_cast<char const*>(ring_.data()) + read_, n));
    read_ += n;
    if (read_ >= size) read_ -= size;
    return s;
  }
  std::vector<char> text(n);
  readBytes(text.data(), n);
  return String8(std::string_view(text.data(), n));
}

bool In::wholePieceReadAround(String8& s, std::uint32_t bound) {
  constexpr std::uint32_t words = pieceWords;
  if (bound < words || bound > readable() || bound > unread()) return false;
  std::uint8_t copy[words];
  std::uint8_t const* w = spanAt(read_, words);
  if (!w) {
    bytesAt(read_, copy, words);
    w = copy;
  }
  std::uint32_t const total = loadU32(w), n = loadU32(w + 8);
  if (loadU32(w + 4) != 0 || n != total || n > bound - words) return false;
  nextBytes(words);
  s = readString(n);
  return true;
}

}  // namespace Connection

namespace ByteConnection {

Out::~Out() = default;

In::~In() = default;

std::uint8_t const* In::nextAround(std::uint8_t* b, std::uint32_t n) {
  if (std::uint8_t const* p = takeSpan(n)) return p;
  take(b, n);
  return b;
}

}  // namespace ByteConnection

Ptr<Connection::Out> const& operator<<(Ptr<Connection::Out> const& out,
                                       String8::IteratorConst& it) {
  out->writePiece(it);
  return out;
}

Ptr<Connection::In> const& operator>>(Ptr<Connection::In> const& in, String8::Iterator& it) {
  std::uint8_t words[12];
  in->readBytes(words, sizeof words);
  auto word = [&words](int i) {
    return std::uint32_t{words[i]} << 24 | std::uint32_t{words[i + 1]} << 16 |
           std::uint32_t{words[i + 2]} << 8 | words[i + 3];
  };
  std::uint32_t const total = word(0), offset = word(4), n = word(8);
  // The string so far matters only to a piece that continues it.
  String8 soFar;
  if (offset != 0 && it.position() != 0) soFar.dataIs(it.data());
  bool const continues = offset == 0 || (it.position() != 0 && offset == soFar.length());
  if (!continues || offset > total || n > total - offset || n > in->readable() ||
      n > in->unread()) {
    throwRangeException("string piece out of order");
  }
  String8 const piece = in->readString(n);
  String8 const whole = offset == 0 ? piece : soFar + piece;
  std::int32_t const position =
      whole.length() == total ? 0 : static_cast<std::int32_t>(whole.length());
  it = String8::Iterator(whole, position);
  return in;
}

}  // namespace Vok
