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

Data* Data::make(unsigned char const* text, std::uint32_t length) {
  void* block = ::operator new(sizeof(Data) + length);
  Data* d = new (block) Data();
  d->length_ = length;
  d->hashKnown_ = length == 0;
  if (length) std::memcpy(d->bytes_, text, length);
  d->bytes_[length] = 0;
  return d;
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
  Data* d = Data::make(reinterpret_cast<unsigned char const*>(text) + start, length);
  data_.ptrAssign(d);
  d->vokRefDec();  // the creation reference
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

bool String8::operator==(String8 const& o) const {
  Data const* a = data_ ? data_.ptr() : nullStringData_;
  Data const* b = o.data_ ? o.data_.ptr() : nullStringData_;
  return *a == *b;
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
