// Reference-counted 8-bit strings: string data, Vok::String8, Vok::Name, Vok::EntityUriPath.
//
// String data is one block: the reference word, the length in bytes, the string hash once
// taken, the bytes and a terminating NUL (so charPtr() needs no copy). The block is freed by
// whoever drops its last reference. Data is immutable once shared, so its
// hash is taken at most once per block: every key lookup of the same data reads it back.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string_view>

#include <vok/Ptr.h>

namespace Vok {

template <class C>
class StringN;

// The string hash of n bytes: FNV-1a with a final avalanche, so that every bit of the result
// depends on every byte (maps take their buckets from the low bits).
constexpr std::uint32_t stringHash(unsigned char const* b, std::uint32_t n) {
  constexpr std::uint32_t prime = 16777619u;
  std::uint32_t h = 2166136261u;
  // Eight bytes a step: the steps are serial anyway, this saves the loop's own work.
  for (; n >= 8; n -= 8, b += 8) {
    h = (h ^ b[0]) * prime;
    h = (h ^ b[1]) * prime;
    h = (h ^ b[2]) * prime;
    h = (h ^ b[3]) * prime;
    h = (h ^ b[4]) * prime;
    h = (h ^ b[5]) * prime;
    h = (h ^ b[6]) * prime;
    h = (h ^ b[7]) * prime;
  }
  for (; n; --n) h = (h ^ *b++) * prime;
  h = (h ^ h >> 16) * 0x85ebca6bu;
  h = (h ^ h >> 13) * 0xc2b2ae35u;
  return h ^ h >> 16;
}

template <>
class VOK_EXPORT StringN<unsigned char> {
 public:
  class VOK_EXPORT Data : public VFPtrInterface {
   public:
    std::uint32_t length() const { return length_; }
    unsigned char const* bytes() const { return bytes_; }
    bool operator==(Data const& o) const;
    bool operator<(Data const& o) const;
    // stringHash of the bytes. Threads that ask at once each take the same value; the flag is
    // published after the value, so a reader that sees it set reads the value stored.
    std::uint32_t hash() const {
      if (std::atomic_ref<std::uint8_t>(hashKnown_).load(std::memory_order_acquire)) {
        return std::atomic_ref<std::uint32_t>(hash_).load(std::memory_order_relaxed);
      }
      return hashTaken();
    }

    [[gnu::always_inline]] void vokRefInc() const { referencesInc(); }
    [[gnu::always_inline]] void vokRefDec() const {
      if ((referencesDecWord() & countMask) == 0) release();
    }

    // A block with one reference, holding length bytes copied from text.
    static Data* make(unsigned char const* text, std::uint32_t length);

    // The empty string's data, its hash known.
    constexpr Data() = default;

   private:
    friend class String8;
    // make's block, built inline where the runtime makes strings itself.
    static Data* build(unsigned char const* text, std::uint32_t length);
    // Frees the block (to the thread's spare blocks when it is small).
    void release() const;
    // Takes the hash and keeps it.
    std::uint32_t hashTaken() const;

    std::uint32_t length_ = 0;
    mutable std::uint32_t hash_ = stringHash(nullptr, 0);
    mutable std::uint8_t hashKnown_ = 1;
    unsigned char bytes_[1] = {0};
  };

  class VOK_EXPORT IteratorBase {
   public:
    // At the end when the position is not negative and not below the length.
    bool eot() const {
      if (pos_ < 0) return false;
      std::uint32_t len = data_ ? data_->length() : 0;
      return static_cast<long long>(pos_) >= static_cast<long long>(len);
    }
    std::int32_t position() const { return pos_; }
    Ptr<Data> const& data() const { return data_; }

   protected:
    IteratorBase() = default;
    IteratorBase(Ptr<Data> d, std::int32_t pos) : data_(std::move(d)), pos_(pos) {}
    Ptr<Data> data_;
    std::int32_t pos_ = 0;
  };

  // The runtime's shared empty string.
  static Data* nullStringData_;

  StringN() = default;
  StringN(StringN const&) = default;
  StringN(StringN&&) noexcept = default;
  StringN& operator=(StringN const&) = default;
  StringN& operator=(StringN&&) noexcept = default;
  ~StringN() = default;

  std::uint32_t length() const { return data_ ? data_->length() : 0; }
  bool empty() const { return length() == 0; }
  // stringHash of the bytes, kept in the data.
  std::uint32_t hash() const { return data_ ? data_->hash() : stringHash(nullptr, 0); }
  Ptr<Data> const& data() const { return data_; }
  void dataIs(Ptr<Data> d) { data_.ptrAssign(d.ptr()); }

 protected:
  explicit StringN(Ptr<Data> d) : data_(std::move(d)) {}
  Ptr<Data> data_;
};

class VOK_EXPORT String8 : public StringN<unsigned char> {
 public:
  class IteratorConst : public IteratorBase {
   public:
    IteratorConst(String8 const& s, std::int32_t pos = 0) : IteratorBase(s.data(), pos) {}
    IteratorConst& operator++() {
      ++pos_;
      return *this;
    }
    unsigned char operator*() const { return data_->bytes()[pos_]; }
    std::int32_t positionIs(std::int32_t p) { return pos_ = p; }

   protected:
    IteratorConst() = default;
  };
  class Iterator : public IteratorConst {
   public:
    // On the shared empty string, position 0.
    Iterator() { data_ = Ptr<Data>(nullStringData_); }
    Iterator(String8 const& s, std::int32_t pos = 0) : IteratorConst(s, pos) {}
  };

  String8() = default;
  String8(char const* text) { init(text, 0, text ? static_cast<unsigned>(std::strlen(text)) : 0); }
  String8(std::string_view text) { init(text.data(), 0, static_cast<unsigned>(text.size())); }
  // The same for text whose stringHash the caller took already: the new data keeps it.
  String8(std::string_view text, std::uint32_t hash);
  // The rest of the iterated string from the iterator's position on.
  String8(IteratorConst const& it) {
    String8 s;
    s.data_ = it.data();
    *this = s.substr(static_cast<long long>(it.position()), 0xffffffffu);
  }

  // Becomes length bytes of text from start on (the shared empty string when length is 0).
  void init(char const* text, unsigned start, unsigned length);
  String8 substr(long long start, unsigned length) const;
  String8 operator+(String8 const& o) const;
  String8 operator+(char const* text) const { return *this + String8(text); }
  // NUL-terminated text of the string ("" without data).
  char const* charPtr() const;
  std::string_view view() const { return {charPtr(), length()}; }

  // Inline: most compares meet the same data or another length, and a call costs as much as
  // the compare.
  bool operator==(String8 const& o) const {
    Data const* const a = data_ ? data_.ptr() : nullStringData_;
    Data const* const b = o.data_ ? o.data_.ptr() : nullStringData_;
    if (a == b) return true;
    std::uint32_t const n = a->length();
    return n == b->length() && std::memcmp(a->bytes(), b->bytes(), n) == 0;
  }
  bool operator<(String8 const& o) const;

 protected:
  explicit String8(Ptr<Data> d) : StringN(std::move(d)) {}
  friend class StringN<unsigned char>;
};

inline String8 operator+(char const* text, String8 const& s) { return String8(text) + s; }
inline bool operator==(String8 const& s, char const* text) { return s == String8(text); }

VOK_EXPORT std::ostream& operator<<(std::ostream& os, String8 const& s);

// The name of an entity within its parent: the key of every child collection.
class VOK_EXPORT Name : public String8 {
 public:
  using String8::String8;
  Name() = default;
  Name(String8 const& s) : String8(s) {}

  static VokType* _fwkType();
};

// A path inside a connection descriptor; shared, neither validated nor normalised.
class VOK_EXPORT EntityUriPath : public String8 {
 public:
  EntityUriPath() = default;
  explicit EntityUriPath(String8 path) : String8(std::move(path)) {}
};

// printf-style formatting into a string.
VOK_EXPORT String8 format(char const* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Vok
