// The .vok.type section of the built library file, read from the file itself (32-bit or 64-bit
// ELF alike) and compared with the golden image.
#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/registry/GoldenStartup.h"

namespace {

struct Section {
  std::string bytes;
  std::uint64_t flags = 0;
  std::uint64_t alignment = 0;
};

// The two header types fix the field widths, so one body serves both ELF classes. Section names
// are offsets into the string table that e_shstrndx selects, so that header is read before the
// search; the first match wins.
template <class Ehdr, class Shdr>
std::optional<Section> findSection(std::string const& file, std::string const& wanted) {
  // Headers are copied out because bytes at an arbitrary file offset need not be aligned for the
  // struct.
  Ehdr eh;
  std::memcpy(&eh, file.data(), sizeof eh);
  auto header = [&](std::size_t i) {
    Shdr sh;
    std::memcpy(&sh, file.data() + eh.e_shoff + i * eh.e_shentsize, sizeof sh);
    return sh;
  };
  Shdr const names = header(eh.e_shstrndx);
  for (std::size_t i = 0; i < eh.e_shnum; ++i) {
    Shdr const sh = header(i);
    // The table's names end in a null byte, so whole names are compared: ".vok.type" does not
    // match ".vok.types".
    if (wanted != file.data() + names.sh_offset + sh.sh_name) continue;
    return Section{file.substr(sh.sh_offset, sh.sh_size), sh.sh_flags, sh.sh_addralign};
  }
  return std::nullopt;
}

std::optional<Section> vokTypeSection() {
  std::ifstream in(LOADED_LIBRARY, std::ios::binary);
  std::string const file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened reads as empty and ends here; the size check also makes the
  // EI_CLASS byte readable below.
  if (file.size() < EI_NIDENT || file.compare(0, SELFMAG, ELFMAG) != 0) return std::nullopt;
  if (file[EI_CLASS] == ELFCLASS32) return findSection<Elf32_Ehdr, Elf32_Shdr>(file, ".vok.type");
  return findSection<Elf64_Ehdr, Elf64_Shdr>(file, ".vok.type");
}

TEST(VokTypeSection, HoldsTheThirtySevenNamesModuleByModuleBackwards) {
  std::optional<Section> s = vokTypeSection();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->bytes, golden::vokTypeSectionImage());
  // Masking lets the section carry further flags, but both of these must be set.
  EXPECT_EQ(s->flags & (SHF_ALLOC | SHF_WRITE), std::uint64_t{SHF_ALLOC | SHF_WRITE});
  EXPECT_EQ(s->alignment, golden::sectionAlignment);
}

}  // namespace
