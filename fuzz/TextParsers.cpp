// Every text parser of the library on arbitrary bytes: the whole-text reader of each
// enumeration, value type and entity reference, and the token readers with their end inside
// the input. Each must read a value or refuse with a Vok::RangeException; a value it reads
// must print to a text that reads back to the same value. Any other exception, a crash or a
// sanitizer report is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <type_traits>

#include "entity/Console.h"
#include "entity/DovrinSystem.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "entity/Time.h"
#include "reflection/DovrinSystem.h"
#include "reflection/MgmtDefaults.h"
#include "reflection/NetworkUrl.h"
#include "reflection/SessionTimeout.h"
#include "reflection/Ssh.h"

namespace {

using It = Vok::String8::IteratorConst;

[[noreturn]] void finding() { std::abort(); }

template <class T>
bool same(T const& a, T const& b) {
  if constexpr (std::is_base_of_v<Dovrin::TimeoutSeconds<T>, T>) {
    return a == b || (std::isnan(a.timeout()) && std::isnan(b.timeout()));
  } else {
    return a == b;
  }
}

template <class T>
Vok::String8 printed(T const& v) {
  if constexpr (requires { Vok::valueToStrep(v); }) {
    return Vok::valueToStrep(v);
  } else {
    return valueToStrep(v);
  }
}

// An enumeration's descriptor reads the text too: its interface must print what it read.
template <class T>
void throughTheDescriptor(Vok::String8 const& text, T const& v) {
  if constexpr (std::is_enum_v<T>) {
    Vok::VokType const* type = Dovrin::ReflectiveInterface<T>::typeObject();
    if (!(type->genericIf(text, true)->strRep() == valueToStrep(v))) finding();
  }
}

// The whole text, then the same bytes with the end one byte short.
template <class T>
void parse(Vok::String8 const& text) {
  T* const tag = nullptr;
  try {
    T const v = Vok::strepToValue(text, tag);
    if (!same(Vok::strepToValue(printed(v), tag), v)) finding();
    throughTheDescriptor(text, v);
  } catch (Vok::RangeException const&) {
  }
  if (text.length() == 0) return;
  It it(text, 0);
  It const end(text, static_cast<std::int32_t>(text.length() - 1));
  try {
    Vok::deserializeAttr(it, end, tag, Vok::String8("fuzz"));
    if (it.position() > end.position()) finding();
  } catch (Vok::RangeException const&) {
  }
}

// Entities for the references to name, one of each module.
struct Live {
  Vok::Ptr<System::NetConfig> net = System::netConfigFactory("net");
  Vok::Ptr<Time::Zone::Config> zone = Time::Zone::configFactory("zone");
  Vok::Ptr<Mgmt::Telnet::Config> telnet = Mgmt::Telnet::configFactory("telnet");
  Vok::Ptr<Mgmt::Ssh::Status> ssh = Mgmt::Ssh::statusFactory("ssh");
  Vok::Ptr<Mgmt::Console::Config> console = Mgmt::Console::configFactory("console");
  Vok::Ptr<Mgmt::NetworkUrl::Config> url = Mgmt::NetworkUrl::configFactory("url");
  Vok::Ptr<Mgmt::Defaults::Config> defaults = Mgmt::Defaults::configFactory("defaults");
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static Live const live;
  Vok::String8 const text(std::string_view(reinterpret_cast<char const*>(data), size));
  parse<System::ServerState>(text);
  parse<System::CoredumpControlConfig::CoredumpConfigEnum>(text);
  parse<System::CoredumpControlStatus::CoredumpStatusEnum>(text);
  parse<Mgmt::Ssh::AuthenticationMode>(text);
  parse<Mgmt::Ssh::PermitEmptyPasswords>(text);
  parse<Mgmt::Ssh::RekeyUnit>(text);
  parse<Mgmt::Ssh::KeyType>(text);
  parse<Mgmt::Ssh::LogLevel>(text);
  parse<Mgmt::NetworkUrl::Protocol>(text);
  parse<Mgmt::Defaults::HashAlgorithm>(text);
  parse<System::NameServerId>(text);
  parse<Mgmt::SessionTimeout::IdleSessionTimeout>(text);
  parse<Mgmt::SessionTimeout::SuccessfulLoginTimeout>(text);
  parse<Mgmt::Ssh::ServerPort>(text);
  parse<Mgmt::Ssh::KnownHost>(text);
  parse<Vok::Ptr<System::NetConfig>>(text);
  parse<Vok::Ptr<System::NetStatus>>(text);
  parse<Vok::Ptr<Time::Zone::Config>>(text);
  parse<Vok::Ptr<Mgmt::Telnet::Config>>(text);
  parse<Vok::Ptr<Mgmt::Ssh::Status>>(text);
  parse<Vok::Ptr<Mgmt::Ssh::Config>>(text);
  parse<Vok::Ptr<Mgmt::Console::Config>>(text);
  parse<Vok::Ptr<Mgmt::NetworkUrl::Config>>(text);
  parse<Vok::Ptr<Mgmt::Defaults::Config>>(text);
  return 0;
}
