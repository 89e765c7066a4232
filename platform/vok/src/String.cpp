// String storage, hashing, comparison and concatenation.
#include <vok/String.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <ostream>
#include <vector>

namespace Vok {

using Data = StringN<unsigned char>::Data;

namespace {

// Short strings come and go by the thousand when records are read: each thread keeps a few spare
// blocks of each small size and takes from them before the allocator. A block is always one that
// ::operator new made, so whichever thread ends up with it may hand it back there. Under the
// address sanitizer every block goes to the allocator, so that a use after the end is caught.
#if defined(__SANITIZE_ADDRESS__)
#define VOK_STRING_SPARES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOK_STRING_SPARES 0
#endif
#endif
#ifndef VOK_STRING_SPARES
#define VOK_STRING_SPARES 1
#endif

constexpr std::size_t spareUnit = 16;
constexpr std::size_t spareClasses = 8;  // blocks of up to 128 bytes

// The size class of a block of size bytes: 1 for up to 16 bytes, and so on.
std::size_t spareClass(std::size_t size) { return (size + spareUnit - 1) / spareUnit; }

#if VOK_STRING_SPARES
constexpr std::uint32_t sparesPerClass = 64;
struct Spare {
  Spare* next;
};
enum class SparesState : std::uint8_t { unused, kept, ended };
// Plain data, so that the hot paths reach it without a guard; the lists are handed back by
// SparesEnd when the thread ends, and the thread's later releases go to the allocator. Each
// class counts the room it has left rather than what it holds: no room is also how a thread
// that keeps none yet (or any more) looks, so a release asks one question.
struct Spares {
  Spare* head[spareClasses];
  std::uint32_t room[spareClasses];
  SparesState state;
};
[[gnu::tls_model("initial-exec")]] constinit thread_local Spares spares{};

struct SparesEnd {
  ~SparesEnd() {
    spares.state = SparesState::ended;
    for (std::size_t c = 0; c < spareClasses; ++c) {
      spares.room[c] = 0;
      while (Spare* s = spares.head[c]) {
        spares.head[c] = s->next;
        ::operator delete(s);
      }
    }
  }
};
thread_local SparesEnd sparesEnd;

// The release of a block when its class has no room: the thread's first keeps its lists (and
// gives every class its room), else the block goes to the allocator.
[[gnu::noinline]] void releaseWithoutRoom(void* block, std::size_t c) {
  if (spares.state == SparesState::unused) {
    spares.state = SparesState::kept;
    (void)&sparesEnd;  // its end hands the lists back
    for (std::uint32_t& r : spares.room) r = sparesPerClass;
  }
  if (spares.room[c - 1] != 0) {
    auto* s = static_cast<Spare*>(block);
    s->next = spares.head[c - 1];
    spares.head[c - 1] = s;
    --spares.room[c - 1];
    return;
  }
  ::operator delete(block);
}
#endif

[[gnu::always_inline]] inline void* takeBlock(std::size_t size) {
  std::size_t const c = spareClass(size);
  if (c > spareClasses) return ::operator new(size);
#if VOK_STRING_SPARES
  if (Spare* s = spares.head[c - 1]) [[likely]] {
    spares.head[c - 1] = s->next;
    ++spares.room[c - 1];
    return s;
  }
#endif
  return ::operator new(c* spareUnit);
}

// n bytes from src to dst without a call for the short ones: two copies that may overlap.
[[gnu::always_inline]] inline void copyBytes(unsigned char* dst, unsigned char const* src,
                                             std::uint32_t n) {
  if (n >= 8 && n <= 16) {
    std::uint64_t a, b;
    std::memcpy(&a, src, 8);
    std::memcpy(&b, src + n - 8, 8);
    std::memcpy(dst, &a, 8);
    std::memcpy(dst + n - 8, &b, 8);
  } else if (n > 16 && n <= 32) {
    unsigned char a[16], b[16];
    std::memcpy(a, src, 16);
    std::memcpy(b, src + n - 16, 16);
    std::memcpy(dst, a, 16);
    std::memcpy(dst + n - 16, b, 16);
  } else if (n >= 4 && n < 8) {
    std::uint32_t a, b;
    std::memcpy(&a, src, 4);
    std::memcpy(&b, src + n - 4, 4);
    std::memcpy(dst, &a, 4);
    std::memcpy(dst + n - 4, &b, 4);
  } else if (n > 32) {
    std::memcpy(dst, src, n);
  } else {
    for (std::uint32_t i = 0; i < n; ++i) dst[i] = src[i];
  }
}

}  // namespace

void Data::release() const {
  void* const block = const_cast<Data*>(this);
#if VOK_STRING_SPARES
  std::size_t const c = spareClass(sizeof(Data) + length_);
  if (c <= spareClasses) {
    if (spares.room[c - 1] != 0) [[likely]] {
      auto* s = static_cast<Spare*>(block);
      s->next = spares.head[c - 1];
      spares.head[c - 1] = s;
      --spares.room[c - 1];
      return;
    }
    return releaseWithoutRoom(block, c);
  }
#endif
  ::operator delete(block);
}

// The block of make, built in place: what init and make share.
[[gnu::always_inline]] inline Data* Data::build(unsigned char const* text, std::uint32_t length) {
  void* block = takeBlock(sizeof(Data) + length);
  Data* d = new (block) Data();
  d->length_ = length;
  d->hashKnown_ = 0;
  copyBytes(d->bytes_, text, length);
  d->bytes_[length] = 0;
  return d;
}

Data* Data::make(unsigned char const* text, std::uint32_t length) {
  if (length == 0) {
    Data* d = new (takeBlock(sizeof(Data))) Data();
    return d;
  }
  return build(text, length);
}

bool Data::operator==(Data const& o) const {
  return this == &o || (length_ == o.length_ && std::memcmp(bytes_, o.bytes_, length_) == 0);
}

bool Data::operator<(Data const& o) const {
  int c = std::memcmp(bytes_, o.bytes_, std::min(length_, o.length_));
  return c < 0 || (c == 0 && length_ < o.length_);
}

namespace {
// Owned by the runtime: born with one reference that is never dropped. Constant-initialised,
// so that strings made by other libraries' start-up find it ready.
constinit Data emptyData;
}  // namespace
Data* StringN<unsigned char>::nullStringData_ = &emptyData;

std::uint32_t Data::hashTaken() const {
  std::uint32_t const h = stringHash(bytes_, length_);
  std::atomic_ref<std::uint32_t>(hash_).store(h, std::memory_order_relaxed);
  std::atomic_ref<std::uint8_t>(hashKnown_).store(1, std::memory_order_release);
  return h;
}

void String8::init(char const* text, unsigned start, unsigned length) {
  if (length == 0 || !text) {
    data_.ptrAssign(nullStringData_);
    return;
  }
  data_ =
      Ptr<Data>::adopted(Data::build(reinterpret_cast<unsigned char const*>(text) + start, length));
}

String8::String8(std::string_view text, std::uint32_t hash) : String8(text) {
  // A block of its own, shared with nobody yet; the empty string's is shared and knows its hash.
  if (!text.empty()) {
    data_->hash_ = hash;
    data_->hashKnown_ = 1;
  }
}

String8 String8::substr(long long start, unsigned length) const {
  long long n = this->length();
  if (start < 0) start = 0;
  if (start >= n) return String8("");
  long long count = std::min<long long>(length, n - start);
  String8 r;
  r.init(charPtr(), static_cast<unsigned>(start), static_cast<unsigned>(count));
  return r;
}

String8 String8::operator+(String8 const& o) const {
  if (o.empty()) return *this;
  if (empty()) return o;
  std::uint32_t a = length(), b = o.length();
  std::vector<char> buf(a + b);
  std::memcpy(buf.data(), charPtr(), a);
  std::memcpy(buf.data() + a, o.charPtr(), b);
  String8 r;
  r.init(buf.data(), 0, a + b);
  return r;
}

char const* String8::charPtr() const {
  return data_ ? reinterpret_cast<char const*>(data_->bytes()) : "";
}

bool String8::operator<(String8 const& o) const {
  Data const* a = data_ ? data_.ptr() : nullStringData_;
  Data const* b = o.data_ ? o.data_.ptr() : nullStringData_;
  return *a < *b;
}

std::ostream& operator<<(std::ostream& os, String8 const& s) { return os << s.view(); }

String8 format(char const* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  std::vector<char> buf(n > 0 ? n + 1 : 1);
  std::vsnprintf(buf.data(), buf.size(), fmt, ap2);
  va_end(ap2);
  String8 r;
  r.init(buf.data(), 0, n > 0 ? static_cast<unsigned>(n) : 0);
  return r;
}

}  // namespace Vok
