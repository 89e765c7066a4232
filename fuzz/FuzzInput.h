// What every fuzz target shares: how a finding is reported and how the input is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace DovrinFuzz {

[[noreturn]] inline void finding(char const* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}
inline void require(bool holds, char const* what) {
  if (!holds) finding(what);
}

// The input, read from the front in network byte order; past its end every read answers 0.
class Input {
 public:
  Input(std::uint8_t const* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  std::uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
  // Each read a statement of its own: the operands of | are not sequenced.
  std::uint16_t u16() {
    std::uint16_t const high = u8();
    return static_cast<std::uint16_t>(high << 8 | u8());
  }
  std::uint32_t u32() {
    std::uint32_t const high = u16();
    return high << 16 | u16();
  }

 private:
  std::uint8_t const* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace DovrinFuzz
