// Hashing, ordering and interface names of the network values.
#include <quelm/Quelm.h>

#include <vok/Builtin.h>

#include <string>
#include <unordered_map>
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

struct IntfNames {
  std::vector<std::string> names{""};
  std::unordered_map<std::string, std::uint32_t> index{{"", 0}};
};
IntfNames& intfNames() {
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
  IntfNames& t = intfNames();
  std::string n(name.view());
  auto [it, added] = t.index.emplace(n, static_cast<std::uint32_t>(t.names.size()));
  if (added) t.names.push_back(n);
  index_ = it->second;
  kind_ = index_ ? 1 : 0;
}

Vok::String8 IntfId::name() const {
  IntfNames& t = intfNames();
  return index_ < t.names.size() ? Vok::String8(t.names[index_]) : Vok::String8();
}

namespace {
// The type object of T, made on first use.
template <class T>
Vok::VokType* valueType(char const* shortName, char const* fullName) {
  static Vok::VokType* type =
      Vok::platformType(new Vok::VokType(Vok::Name(shortName)), fullName,
                        Vok::VokType::isValueBit | Vok::VokType::hasGenericIfSupportBit, sizeof(T));
  return type;
}
}  // namespace

Vok::VokType* IpAddr::_fwkType() { return valueType<IpAddr>("IpAddr", "Quelm::IpAddr"); }
Vok::VokType* Ip6Addr::_fwkType() { return valueType<Ip6Addr>("Ip6Addr", "Quelm::Ip6Addr"); }
Vok::VokType* IntfId::_fwkType() { return valueType<IntfId>("IntfId", "Quelm::IntfId"); }
Vok::VokType* Port::_fwkType() { return valueType<Port>("Port", "Quelm::Port"); }

}  // namespace Quelm
