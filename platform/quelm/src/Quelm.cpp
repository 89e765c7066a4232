// Hashing, ordering and interface names of the network values.
#include <quelm/Quelm.h>

#include <vok/Builtin.h>
#include <vok/TextForm.h>
#include <vok/internal/ValueGenericIf.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Quelm {

namespace {
std::uint32_t mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// The probe hash of the name table below: four bytes a step. It is never seen outside the
// table, so it need not be the string hash, which takes a step per byte.
std::uint32_t probeHash(std::string_view text) {
  auto const* p = reinterpret_cast<unsigned char const*>(text.data());
  auto n = static_cast<std::uint32_t>(text.size());
  std::uint32_t h = n * 0x9e3779b9u;
  for (; n >= 4; n -= 4, p += 4) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    h = ((h << 5 | h >> 27) ^ w) * 0x9e3779b1u;
  }
  for (; n; --n) h = ((h << 5 | h >> 27) ^ *p++) * 0x9e3779b1u;
  return mix(h);
}

// The interned names, by index (0 is the empty name), and an open-addressed table of the
// non-empty ones by probe hash. A name is looked up in place, as a view of its bytes: decoding
// an interface id makes no string unless its name is new.
class IntfNames {
 public:
  std::uint32_t indexOf(std::string_view text) {
    if (text.empty()) return 0;
    std::uint32_t const hash = probeHash(text);
    std::uint32_t const mask = static_cast<std::uint32_t>(slots_.size()) - 1;
    for (std::uint32_t at = hash & mask;; at = (at + 1) & mask) {
      Slot const slot = slots_[at];
      if (slot.index == 0) return add(text, hash);
      // The hash held beside the index spares a look at another name's bytes.
      if (slot.hash == hash && holds(slot.index, text)) return slot.index;
    }
  }
  Vok::String8 const* name(std::uint32_t i) const {
    return i < names_.size() ? &names_[i] : nullptr;
  }

 private:
  struct Slot {
    std::uint32_t index;
    std::uint32_t hash;
  };

  bool holds(std::uint32_t i, std::string_view text) const {
    Vok::String8 const& name = names_[i];
    return name.length() == text.size() &&
           sameBytes(name.data()->bytes(), text.data(), text.size());
  }
  // Interface names are short: up to 16 bytes are two overlapping loads a side, no call.
  static bool sameBytes(unsigned char const* a, char const* b, std::size_t n) {
    if (n < 8 || n > 16) return std::memcmp(a, b, n) == 0;
    std::uint64_t x0, y0, x1, y1;
    std::memcpy(&x0, a, 8);
    std::memcpy(&y0, b, 8);
    std::memcpy(&x1, a + n - 8, 8);
    std::memcpy(&y1, b + n - 8, 8);
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
  }
  // Apart from the lookup, which then keeps to a few registers.
  [[gnu::noinline]] std::uint32_t add(std::string_view text, std::uint32_t hash) {
    auto const i = static_cast<std::uint32_t>(names_.size());
    names_.emplace_back(text);
    // At most half full.
    if (2 * names_.size() > slots_.size()) {
      slots_.assign(2 * slots_.size(), Slot{0, 0});
      for (std::uint32_t j = 1; j < names_.size(); ++j) place(j, probeHash(names_[j].view()));
    } else {
      place(i, hash);
    }
    return i;
  }
  void place(std::uint32_t i, std::uint32_t hash) {
    std::uint32_t const mask = static_cast<std::uint32_t>(slots_.size()) - 1;
    std::uint32_t at = hash & mask;
    while (slots_[at].index != 0) at = (at + 1) & mask;
    slots_[at] = Slot{i, hash};
  }

  std::vector<Vok::String8> names_{Vok::String8()};
  std::vector<Slot> slots_ = std::vector<Slot>(16, Slot{0, 0});
};
[[gnu::always_inline]] inline IntfNames& intfNames() {
  static IntfNames t;
  return t;
}

}  // namespace

std::uint32_t IpAddr::hash() const { return mix(value_); }

std::uint32_t Ip6Addr::hash() const {
  std::uint32_t h = 0;
  for (std::uint32_t w : w_) h = mix(h ^ w) + 0x9e3779b9u;
  return h;
}

bool Ip6Addr::operator<(Ip6Addr const& o) const {
  for (int i = 0; i < 4; ++i) {
    if (w_[i] != o.w_[i]) return w_[i] < o.w_[i];
  }
  return false;
}

void IntfId::handleInitialized(Vok::String8 const& name) {
  indexIs(intfNames().indexOf(name.view()));
}

Vok::String8 IntfId::name() const {
  Vok::String8 const* n = intfNames().name(index_);
  return n ? *n : Vok::String8();
}

std::string_view IntfId::nameText() const {
  Vok::String8 const* n = intfNames().name(index_);
  return n ? n->view() : std::string_view();
}

}  // namespace Quelm

namespace Vok {

template <>
struct ValueText<Quelm::IpAddr> {
  static char const* shortName() { return "IpAddr"; }
  static String8 strRep(Quelm::IpAddr a) {
    std::uint32_t const v = a.value();
    return String8(std::to_string(v >> 24) + '.' + std::to_string(v >> 16 & 0xff) + '.' +
                   std::to_string(v >> 8 & 0xff) + '.' + std::to_string(v & 0xff));
  }
};

template <>
struct ValueText<Quelm::Ip6Addr> {
  static char const* shortName() { return "Ip6Addr"; }
  // Lower-case hex groups without leading zeros; the first longest run of two or more zero
  // groups becomes "::".
  static String8 strRep(Quelm::Ip6Addr const& a) {
    unsigned group[8];
    for (int i = 0; i < 8; ++i) group[i] = a.word(i / 2) >> (i % 2 ? 0 : 16) & 0xffff;
    int runAt = -1, runLength = 1;
    for (int i = 0; i < 8;) {
      int j = i;
      while (j < 8 && group[j] == 0) ++j;
      if (j - i > runLength) runAt = i, runLength = j - i;
      i = j == i ? i + 1 : j;
    }
    std::string r;
    char hex[8];
    for (int i = 0; i < 8; ++i) {
      if (i == runAt) {
        r += "::";
        i += runLength - 1;
        continue;
      }
      if (!r.empty() && r.back() != ':') r += ':';
      std::snprintf(hex, sizeof hex, "%x", group[i]);
      r += hex;
    }
    return String8(r);
  }
};

template <>
struct ValueText<Quelm::IntfId> {
  static char const* shortName() { return "IntfId"; }
  static String8 strRep(Quelm::IntfId i) { return i.name(); }
};

template <>
struct ValueText<Quelm::Port> {
  static char const* shortName() { return "Port"; }
  static String8 strRep(Quelm::Port p) {
    return valueToStrep(static_cast<unsigned long long>(p.value()));
  }
};

template class ValueGenericIf<Quelm::IpAddr>;
template class ValueGenericIf<Quelm::Ip6Addr>;
template class ValueGenericIf<Quelm::IntfId>;
template class ValueGenericIf<Quelm::Port>;
template class ValueType<Quelm::IpAddr>;
template class ValueType<Quelm::Ip6Addr>;
template class ValueType<Quelm::IntfId>;
template class ValueType<Quelm::Port>;

}  // namespace Vok

namespace Quelm {

namespace {
// The type object of T, made on first use.
template <class T>
Vok::VokType* valueType(char const* fullName) {
  static Vok::VokType* type =
      Vok::platformType(new Vok::ValueType<T>(Vok::Name(Vok::ValueText<T>::shortName())), fullName,
                        Vok::VokType::isValueBit | Vok::VokType::hasGenericIfSupportBit, sizeof(T));
  return type;
}
}  // namespace

Vok::VokType* IpAddr::_fwkType() { return valueType<IpAddr>("Quelm::IpAddr"); }
Vok::VokType* Ip6Addr::_fwkType() { return valueType<Ip6Addr>("Quelm::Ip6Addr"); }
Vok::VokType* IntfId::_fwkType() { return valueType<IntfId>("Quelm::IntfId"); }
Vok::VokType* Port::_fwkType() { return valueType<Port>("Quelm::Port"); }

Ip6Addr::Ip6Addr(Vok::NboAttrLog::In* in, Vok::StreamBogon) {
  for (std::uint32_t& w : w_) w = in->nextU32();
}

IntfId::IntfId(Vok::NboAttrLog::In* in, Vok::StreamBogon) {
  // The name is looked up where the input holds it; one that wraps at the ring's end, as a
  // string.
  std::uint32_t const n = in->nextU32();
  std::uint8_t const* const text = in->nextSpan(n);
  if (!text) {
    handleInitialized(in->readString(n));
    return;
  }
  std::string_view const name(reinterpret_cast<char const*>(text), n);
  indexIs(intfNames().indexOf(name));
}

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 IpAddr a) {
  std::uint32_t const v = a.value();
  return out << (v >> 24 | (v >> 8 & 0xff00u) | (v << 8 & 0xff0000u) | v << 24);
}

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 Ip6Addr const& a) {
  for (int i = 0; i < 4; ++i) out << a.word(i);
  return out;
}

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 IntfId i) {
  out->writeString(i.nameText());
  return out;
}

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 Port p) {
  return out << p.value();
}

}  // namespace Quelm
