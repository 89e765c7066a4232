// Golden start-up tables, written by hand: the modules and their types in start-up order, the
// lookup list of each entity type's attribute-descriptor cache slots (165 in all), and the
// type names of the library file's .vok.type section.
//
// The start-up prints, per type, "typeNodeIs <full name>" and, for an entity type, one
// "attr owner=<full name> name=<n>" per name of its lookup list (the line format of
// GoldenTrace.h); startupCalls() gives those lines for a module.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace golden {

enum class TypeKind { entity, value, enumeration };

struct StartupType {
  std::string_view fullName;
  TypeKind kind;
};

struct StartupModule {
  std::string_view module;
  std::span<StartupType const> types;
};

inline constexpr StartupType dovrinSystemStartup[] = {
    {"System::CoredumpControlConfig::CoredumpConfigEnum", TypeKind::enumeration},
    {"System::CoredumpControlStatus::CoredumpStatusEnum", TypeKind::enumeration},
    {"System::ServerState", TypeKind::enumeration},
    {"System::NameServerId", TypeKind::value},
    {"System::HostAddr", TypeKind::entity},
    {"System::NetConfig", TypeKind::entity},
    {"System::EmailConfig", TypeKind::entity},
    {"System::NetStatus", TypeKind::entity},
    {"System::BannerConfig", TypeKind::entity},
    {"System::CoredumpControlConfig", TypeKind::entity},
    {"System::CoredumpControlStatus", TypeKind::entity},
    {"System::TraceControlConfig", TypeKind::entity},
};
inline constexpr StartupType timeStartup[] = {
    {"Time::Zone::Config", TypeKind::entity},
    {"Time::Zone::Status", TypeKind::entity},
};
inline constexpr StartupType sessionTimeoutStartup[] = {
    {"Mgmt::SessionTimeout::IdleSessionTimeout", TypeKind::value},
    {"Mgmt::SessionTimeout::SuccessfulLoginTimeout", TypeKind::value},
};
inline constexpr StartupType telnetStartup[] = {
    {"Mgmt::Telnet::VrfConfig", TypeKind::entity},
    {"Mgmt::Telnet::Config", TypeKind::entity},
};
inline constexpr StartupType sshStartup[] = {
    {"Mgmt::Ssh::AuthenticationMode", TypeKind::enumeration},
    {"Mgmt::Ssh::KeyType", TypeKind::enumeration},
    {"Mgmt::Ssh::RekeyUnit", TypeKind::enumeration},
    {"Mgmt::Ssh::ServerPort", TypeKind::value},
    {"Mgmt::Ssh::KnownHost", TypeKind::value},
    {"Mgmt::Ssh::LogLevel", TypeKind::enumeration},
    {"Mgmt::Ssh::PermitEmptyPasswords", TypeKind::enumeration},
    {"Mgmt::Ssh::TunnelConfig", TypeKind::entity},
    {"Mgmt::Ssh::TunnelStatus", TypeKind::entity},
    {"Mgmt::Ssh::VrfConfig", TypeKind::entity},
    {"Mgmt::Ssh::VrfStatus", TypeKind::entity},
    {"Mgmt::Ssh::Config", TypeKind::entity},
    {"Mgmt::Ssh::ConfigReq", TypeKind::entity},
    {"Mgmt::Ssh::Status", TypeKind::entity},
};
inline constexpr StartupType consoleStartup[] = {
    {"Mgmt::Console::Config", TypeKind::entity},
};
inline constexpr StartupType networkUrlStartup[] = {
    {"Mgmt::NetworkUrl::Protocol", TypeKind::enumeration},
    {"Mgmt::NetworkUrl::Config", TypeKind::entity},
};
inline constexpr StartupType mgmtDefaultsStartup[] = {
    {"Mgmt::Defaults::HashAlgorithm", TypeKind::enumeration},
    {"Mgmt::Defaults::Config", TypeKind::entity},
};

inline constexpr StartupModule startupModules[] = {
    {"DovrinSystem", dovrinSystemStartup},
    {"Time", timeStartup},
    {"SessionTimeout", sessionTimeoutStartup},
    {"Telnet", telnetStartup},
    {"Ssh", sshStartup},
    {"Console", consoleStartup},
    {"NetworkUrl", networkUrlStartup},
    {"MgmtDefaults", mgmtDefaultsStartup},
};

// The attribute-descriptor cache. Each entity type looks up "vokNboAttrLogSaForMsgChannel",
// then "vokHasAttrLogInterface", then its own attributes in declaration order, then, for a keyed
// child type, "fwkKey": one slot per name.
inline constexpr std::string_view msgChannelSlot = "vokNboAttrLogSaForMsgChannel";
inline constexpr std::string_view logInterfaceSlot = "vokHasAttrLogInterface";
inline constexpr std::string_view fwkKeySlot = "fwkKey";

// A registered attribute that the attribute-log writers read, a constant (registered, read by
// nothing), or an attribute that the registration never declares (domainListMetadata: its slot
// holds whatever the framework put into the scope, as does the msgChannelSlot).
enum class OwnSlot { attribute, constant, undeclared };

struct OwnAttribute {
  std::string_view name;
  OwnSlot slot;
};

struct EntityLookups {
  std::string_view entity;
  std::span<OwnAttribute const> own;
  bool fwkKey;
};

namespace lookups {
using enum OwnSlot;
inline constexpr OwnAttribute hostAddr[] = {{"ipAddr", attribute}, {"ip6Addr", attribute}};
inline constexpr OwnAttribute netConfig[] = {
    {"hostname", attribute},
    {"nameServer", attribute},
    {"v6NameServer", attribute},
    {"maxNameServers", constant},
    {"externalDnsProxy", attribute},
    {"domainName", attribute},
    {"domainListMetadata", undeclared},
    {"domainList", attribute},
    {"maxSearchDomains", constant},
    {"maxSearchChars", constant},
    {"hostAddr", attribute},
    {"vrfName", attribute},
    {"sourceIntf", attribute},
    {"hostnameTimeout", attribute},
    {"defaultHostnameTimeout", constant},
};
inline constexpr OwnAttribute emailConfig[] = {
    {"fromUser", attribute}, {"host", attribute},   {"port", attribute},    {"user", attribute},
    {"password", attribute}, {"useTls", attribute}, {"vrfName", attribute},
};
inline constexpr OwnAttribute netStatus[] = {
    {"hostname", attribute},         {"nameServer", attribute}, {"v6NameServer", attribute},
    {"domainName", attribute},       {"fqdn", attribute},       {"hostAddr", attribute},
    {"externalDnsProxy", attribute}, {"vrfName", attribute},    {"sourceIntf", attribute},
    {"dnsmasqEnabled", attribute},
};
inline constexpr OwnAttribute bannerConfig[] = {{"loginBanner", attribute}, {"motd", attribute}};
inline constexpr OwnAttribute coredumpControlConfig[] = {{"coredumpDefault", constant},
                                                         {"mode", attribute}};
inline constexpr OwnAttribute coredumpControlStatus[] = {{"mode", attribute}};
inline constexpr OwnAttribute traceControlConfig[] = {{"timeout", attribute},
                                                      {"defaultTimeout", constant}};
inline constexpr OwnAttribute zoneConfig[] = {{"zone", attribute}, {"defaultZone", constant}};
inline constexpr OwnAttribute zoneStatus[] = {{"zone", attribute}};
inline constexpr OwnAttribute telnetVrfConfig[] = {{"serverState", attribute}};
inline constexpr OwnAttribute telnetConfig[] = {
    {"serverStateDefault", constant},    {"serverState", attribute},
    {"idleTimeout", attribute},          {"vrfConfig", attribute},
    {"dscpValueDefault", constant},      {"dscpValue", attribute},
    {"serviceAclTypeVrfMap", attribute},
};
inline constexpr OwnAttribute tunnelConfig[] = {
    {"enable", attribute},
    {"localPort", attribute},
    {"remotePort", attribute},
    {"remoteHost", attribute},
    {"sshServerUsername", attribute},
    {"sshServerAddress", attribute},
    {"sshServerPort", attribute},
    {"unlimitedRestarts", attribute},
    {"serverAliveIntervalDefault", constant},
    {"serverAliveInterval", attribute},
    {"serverAliveMaxLostDefault", constant},
    {"serverAliveMaxLost", attribute},
};
inline constexpr OwnAttribute tunnelStatus[] = {
    {"enabled", attribute},          {"fullyConfigured", attribute}, {"active", attribute},
    {"established", attribute},      {"restartCount", attribute},    {"lastRestartTime", attribute},
    {"lastRestartCause", attribute},
};
inline constexpr OwnAttribute sshVrfConfig[] = {
    {"tunnel", attribute}, {"knownHost", attribute}, {"serverState", attribute}};
inline constexpr OwnAttribute sshVrfStatus[] = {{"enabled", attribute}, {"tunnel", attribute}};
inline constexpr OwnAttribute sshConfig[] = {
    {"idleTimeout", attribute},
    {"successfulLoginTimeout", attribute},
    {"authenticationMode", attribute},
    {"cipherDefault", constant},
    {"cipher", attribute},
    {"kexDefault", constant},
    {"kex", attribute},
    {"macDefault", constant},
    {"mac", attribute},
    {"hostkeyDefault", constant},
    {"hostkey", attribute},
    {"fipsRestrictions", attribute},
    {"tunnel", attribute},
    {"knownHost", attribute},
    {"enforceCheckHostKeys", attribute},
    {"serverPort", attribute},
    {"serverStateDefault", constant},
    {"serverState", attribute},
    {"logLevelDefault", constant},
    {"logLevel", attribute},
    {"vrfConfig", attribute},
    {"permitEmptyPasswordsDefault", constant},
    {"permitEmptyPasswords", attribute},
    {"rekeyDataAmountDefault", constant},
    {"rekeyDataAmount", attribute},
    {"rekeyDataUnitDefault", constant},
    {"rekeyDataUnit", attribute},
    {"dscpValueDefault", constant},
    {"dscpValue", attribute},
    {"serviceAclTypeVrfMap", attribute},
};
inline constexpr OwnAttribute sshConfigReq[] = {{"sshKeyResetRequest", attribute}};
inline constexpr OwnAttribute sshStatus[] = {
    {"sshKeyResetProcessed", attribute},
    {"sshKeygenInProgress", attribute},
    {"enabled", attribute},
    {"tunnel", attribute},
    {"vrfStatus", attribute},
};
inline constexpr OwnAttribute consoleConfig[] = {{"idleTimeout", attribute}};
inline constexpr OwnAttribute networkUrlConfig[] = {{"srcIntfName", attribute}};
inline constexpr OwnAttribute defaultsConfig[] = {{"hashAlgorithm", attribute}};
}  // namespace lookups

// In start-up order.
inline constexpr EntityLookups entityLookups[] = {
    {"System::HostAddr", lookups::hostAddr, true},
    {"System::NetConfig", lookups::netConfig, false},
    {"System::EmailConfig", lookups::emailConfig, false},
    {"System::NetStatus", lookups::netStatus, false},
    {"System::BannerConfig", lookups::bannerConfig, false},
    {"System::CoredumpControlConfig", lookups::coredumpControlConfig, false},
    {"System::CoredumpControlStatus", lookups::coredumpControlStatus, false},
    {"System::TraceControlConfig", lookups::traceControlConfig, false},
    {"Time::Zone::Config", lookups::zoneConfig, false},
    {"Time::Zone::Status", lookups::zoneStatus, false},
    {"Mgmt::Telnet::VrfConfig", lookups::telnetVrfConfig, true},
    {"Mgmt::Telnet::Config", lookups::telnetConfig, false},
    {"Mgmt::Ssh::TunnelConfig", lookups::tunnelConfig, true},
    {"Mgmt::Ssh::TunnelStatus", lookups::tunnelStatus, true},
    {"Mgmt::Ssh::VrfConfig", lookups::sshVrfConfig, true},
    {"Mgmt::Ssh::VrfStatus", lookups::sshVrfStatus, true},
    {"Mgmt::Ssh::Config", lookups::sshConfig, false},
    {"Mgmt::Ssh::ConfigReq", lookups::sshConfigReq, false},
    {"Mgmt::Ssh::Status", lookups::sshStatus, false},
    {"Mgmt::Console::Config", lookups::consoleConfig, false},
    {"Mgmt::NetworkUrl::Config", lookups::networkUrlConfig, false},
    {"Mgmt::Defaults::Config", lookups::defaultsConfig, false},
};

inline EntityLookups const* lookupsOf(std::string_view entity) {
  for (EntityLookups const& e : entityLookups) {
    if (e.entity == entity) return &e;
  }
  return nullptr;
}

// The names of an entity type's slots, in lookup order.
inline std::vector<std::string_view> slotNames(EntityLookups const& e) {
  std::vector<std::string_view> names{msgChannelSlot, logInterfaceSlot};
  for (OwnAttribute const& a : e.own) names.push_back(a.name);
  if (e.fwkKey) names.push_back(fwkKeySlot);
  return names;
}

// The start-up's own lines for a module, after its registration.
inline std::vector<std::string> startupCalls(StartupModule const& m) {
  std::vector<std::string> out;
  for (StartupType const& t : m.types) {
    std::string const name(t.fullName);
    out.push_back("typeNodeIs " + name);
    if (t.kind != TypeKind::entity) continue;
    for (std::string_view slot : slotNames(*lookupsOf(t.fullName))) {
      out.push_back("attr owner=" + name + " name=" + std::string(slot));
    }
  }
  return out;
}

// The .vok.type section: modules in start-up order, each module's names in the reverse of its
// start-up order.
struct SectionModule {
  std::string_view module;
  std::span<std::string_view const> names;
};

namespace section {
inline constexpr std::string_view dovrinSystem[] = {
    "System::TraceControlConfig",
    "System::CoredumpControlStatus",
    "System::CoredumpControlConfig",
    "System::BannerConfig",
    "System::NetStatus",
    "System::EmailConfig",
    "System::NetConfig",
    "System::HostAddr",
    "System::NameServerId",
    "System::ServerState",
    "System::CoredumpControlStatus::CoredumpStatusEnum",
    "System::CoredumpControlConfig::CoredumpConfigEnum",
};
inline constexpr std::string_view time[] = {"Time::Zone::Status", "Time::Zone::Config"};
inline constexpr std::string_view sessionTimeout[] = {
    "Mgmt::SessionTimeout::SuccessfulLoginTimeout", "Mgmt::SessionTimeout::IdleSessionTimeout"};
inline constexpr std::string_view telnet[] = {"Mgmt::Telnet::Config", "Mgmt::Telnet::VrfConfig"};
inline constexpr std::string_view ssh[] = {
    "Mgmt::Ssh::Status",       "Mgmt::Ssh::ConfigReq",
    "Mgmt::Ssh::Config",       "Mgmt::Ssh::VrfStatus",
    "Mgmt::Ssh::VrfConfig",    "Mgmt::Ssh::TunnelStatus",
    "Mgmt::Ssh::TunnelConfig", "Mgmt::Ssh::PermitEmptyPasswords",
    "Mgmt::Ssh::LogLevel",     "Mgmt::Ssh::KnownHost",
    "Mgmt::Ssh::ServerPort",   "Mgmt::Ssh::RekeyUnit",
    "Mgmt::Ssh::KeyType",      "Mgmt::Ssh::AuthenticationMode",
};
inline constexpr std::string_view console[] = {"Mgmt::Console::Config"};
inline constexpr std::string_view networkUrl[] = {"Mgmt::NetworkUrl::Config",
                                                  "Mgmt::NetworkUrl::Protocol"};
inline constexpr std::string_view mgmtDefaults[] = {"Mgmt::Defaults::Config",
                                                    "Mgmt::Defaults::HashAlgorithm"};
}  // namespace section

inline constexpr SectionModule vokTypeSection[] = {
    {"DovrinSystem", section::dovrinSystem},
    {"Time", section::time},
    {"SessionTimeout", section::sessionTimeout},
    {"Telnet", section::telnet},
    {"Ssh", section::ssh},
    {"Console", section::console},
    {"NetworkUrl", section::networkUrl},
    {"MgmtDefaults", section::mgmtDefaults},
};

// The section's bytes. A name that takes 32 bytes or more with its NUL starts at a multiple of
// 32, and so does the first name of a module that has such a name; the bytes skipped are NUL.
// Every other name follows the previous NUL directly.
inline constexpr std::size_t sectionAlignment = 32;

inline std::string vokTypeSectionImage() {
  std::string image;
  for (SectionModule const& m : vokTypeSection) {
    bool hasLong = false;
    for (std::string_view n : m.names) hasLong = hasLong || n.size() + 1 >= sectionAlignment;
    bool first = true;
    for (std::string_view n : m.names) {
      if (n.size() + 1 >= sectionAlignment || (first && hasLong)) {
        std::size_t const gap =
            (sectionAlignment - image.size() % sectionAlignment) % sectionAlignment;
        image.append(gap, '\0');
      }
      image.append(n);
      image.push_back('\0');
      first = false;
    }
  }
  return image;
}

}  // namespace golden
