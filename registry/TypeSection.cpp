// The .vok.type section of the library file: the full names of the 37 types, NUL-terminated,
// module by module in start-up order and within a module in the reverse of its start-up order.
// A name that takes 32 bytes or more with its NUL starts at a multiple of 32, and so does the
// first name of a module that has such a name (the bytes skipped are NUL); every other name
// follows the previous NUL. Nothing in the library reads it.
#include <array>
#include <cstddef>

#include "registry/Startup.h"

namespace Dovrin::registry {
namespace {

constexpr std::size_t alignment = 32;

// Lays the section out, handing each byte to put; returns its size.
template <class Put>
constexpr std::size_t layOut(Put put) {
  std::size_t at = 0;
  for (ModuleRegistration const& m : modules) {
    std::array<std::string_view, 32> names{};
    std::size_t n = 0;
    bool hasLong = false;
    forEachInStartupOrder(m, [&](TypeRegistration const& t) {
      names[n++] = t.fullName;
      hasLong = hasLong || t.fullName.size() + 1 >= alignment;
    });
    for (std::size_t i = n; i-- > 0;) {
      if (names[i].size() + 1 >= alignment || (i == n - 1 && hasLong)) {
        for (; at % alignment != 0; ++at) put(at, '\0');
      }
      for (char c : names[i]) put(at++, c);
      put(at++, '\0');
    }
  }
  return at;
}

constexpr std::size_t sectionSize = layOut([](std::size_t, char) {});

struct Image {
  char bytes[sectionSize];
};

constexpr Image image() {
  Image i{};
  layOut([&](std::size_t at, char c) { i.bytes[at] = c; });
  return i;
}

// Writable, like the framework's own type sections. The section holds the names and nothing
// else: clang's address sanitizer would pad the variable with a red zone (GCC's leaves a
// variable in a section of its own alone).
#if defined(__clang__)
#define DOVRIN_UNPADDED no_sanitize("address"),
#else
#define DOVRIN_UNPADDED
#endif
__attribute__((DOVRIN_UNPADDED section(".vok.type"), used, aligned(32))) Image vokTypeSection =
    image();

}  // namespace
}  // namespace Dovrin::registry
