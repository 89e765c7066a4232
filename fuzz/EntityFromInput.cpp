// Arbitrary bytes as the attribute-log input from which an entity descriptor makes an entity:
// the first byte picks one of the entity types, the rest is what the input holds (the ring
// as large as the second byte says, at least the bytes given). The framework's exceptions are
// expected, and then the input has given no more than it held. A made entity has no parent,
// and is named by exactly the string the input held next, which has then been read whole.
// Anything else thrown, a failed check, a crash, a hang or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <vok/Exception.h>
#include <vok/NboAttrLog.h>

#include "attrlog/Console.h"
#include "attrlog/DovrinSystem.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "entity/Modules.h"
#include "fuzz/FuzzInput.h"

namespace {

using DovrinFuzz::require;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;

using Accessor = Vok::VokType* (*)();

// Every entity type of the modules' type lists.
std::vector<Accessor> const& accessors() {
  static std::vector<Accessor> const all = [] {
    std::vector<Accessor> a;
#define DOVRIN_FUZZ_ACCESSOR(X, LIST) a.push_back(&X::_fwkType);
#define DOVRIN_FUZZ_TYPE(KIND, ...) DOVRIN_ON_ENTITY(DOVRIN_FUZZ_ACCESSOR, KIND, __VA_ARGS__)
    DOVRIN_ALL_TYPES(DOVRIN_FUZZ_TYPE)
#undef DOVRIN_FUZZ_TYPE
#undef DOVRIN_FUZZ_ACCESSOR
    return a;
  }();
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 2 || size > 0x10000) return 0;
  Vok::VokType* const type = accessors()[data[0] % accessors().size()]();
  std::uint32_t const held = static_cast<std::uint32_t>(size - 2);
  std::uint32_t const ring = held + 1 + data[1];
  auto in = Vok::makeCounted<Vok::NboAttrLog::In>(ring);
  if (held != 0) require(in->received(data + 2, held), "the input took fewer bytes than given");

  Vok::Ptr<Vok::Entity> e;
  try {
    e = type->newEntity(in, Bits(0), 0, nullptr);
  } catch (Vok::Exception const&) {
    require(in->unread() <= held, "a refusal gave more than the input held");
    return 0;
  }
  require(e != nullptr, "no entity and no refusal");
  require(e->parent() == nullptr, "a made entity has a parent");
  require(held >= 4, "a name from fewer bytes than a length");
  std::uint8_t const* const bytes = data + 2;
  std::uint32_t const length = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                               std::uint32_t{bytes[2]} << 8 | bytes[3];
  require(length <= held - 4, "a name longer than the input");
  require(in->unread() == held - 4 - length, "not exactly one string was read");
  Vok::String8 const& name = e->name();
  require(name.length() == length, "the name is not the string's length");
  require(length == 0 || std::memcmp(name.data()->bytes(), bytes + 4, length) == 0,
          "the name is not the string");
  return 0;
}
