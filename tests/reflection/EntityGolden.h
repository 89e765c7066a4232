// The 22 entity types as their reflective interfaces see them, transcribed from the attribute
// tables of the reflection Parts: every id with its name and how it notifies, the type object
// of each collection's key, and the short name of the type refusal.
//
// How an id notifies: scalar (a scalar or single child: onAttribute(id)), silent (asks for the
// activity, never notifies), collection (onAttribute(id, key)), constant (nothing). An
// unnamed id is named by the framework alone.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include <l3/VrfName.h>
#include <quelm/Quelm.h>
#include <vok/Builtin.h>

#include "entity/Console.h"
#include "entity/DovrinSystem.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "entity/Time.h"

namespace golden {

// Silent is not the same as constant: a silent attribute has a poke and leaves "actsm" in the log,
// while a constant has no poke and its id, used as a pending word, reaches the base only.
enum class Notifies { scalar, silent, collection, constant };

// An aggregate, so a row may stop after three values: {258, "hostname", S} leaves keyType null.
struct Attribute {
  // Ids run upwards without gaps from 258 in each table. The tests compare pokes and sweeps in
  // this order.
  Vok::AttributeId id;
  std::string_view name;  // empty: unnamed
  // Selects the log the tests expect, and whether the row needs a poke at all.
  Notifies notifies;
  // Set in the collection rows and null in the rest, so check notifies before calling it. Being a
  // function, it asks for the type object when a test needs it, not while the table is built.
  Vok::VokType* (*keyType)() = nullptr;
};

// One type's expectations, built once by its of<X>() and then shared read-only by all tests of
// that type.
struct EntityType {
  // The unqualified name, so it does not identify a type: six entity types answer "Config", and
  // two answer "VrfConfig".
  std::string_view refusal;
  // Must not be empty, and the highest id must come last: the tests take back().id + 1 as the
  // first id beyond the table.
  std::vector<Attribute> attributes;
};

// Every entity type of the modules' lists has its golden here: one without fails to compile.
template <class X>
EntityType const& of() = delete;

// Short forms that keep the rows narrow. The silent kind has none and is written out in the one
// row that uses it. Unlike the macro below, these names stay visible in the namespace after the
// tables.
constexpr Notifies S = Notifies::scalar;
constexpr Notifies C = Notifies::constant;
constexpr Notifies K = Notifies::collection;

// Wrappers for key types. A function pointer does not convert on its return type, so a row can
// name a _fwkType directly only if that returns exactly Vok::VokType*; a wrapper converts the
// returned pointer instead. They are inline because they are defined in a header.
inline Vok::VokType* nameKey() { return Vok::Name::_fwkType(); }
inline Vok::VokType* stringKey() { return Vok::Builtin<Vok::String8>::_fwkType(); }
// Key of NetConfig's domainList, the one collection here that is keyed by a plain number.
inline Vok::VokType* indexKey() { return Vok::Builtin<unsigned int>::_fwkType(); }
// Shared by nameServer and v6NameServer, in both NetConfig and NetStatus.
inline Vok::VokType* slotKey() { return System::NameServerId::_fwkType(); }
// The key type here is an enumeration, whose type object comes from a named accessor of its
// enclosing scope.
inline Vok::VokType* keyTypeKey() { return Mgmt::Ssh::_fwkType_KeyType(); }

// Specializes the deleted of() for one type. The table is variadic because the preprocessor splits
// a braced list at its commas; __VA_ARGS__ puts {"HostAddr", {...}} back together as one
// initializer. The specialization needs its own inline, since a full specialization in a header is
// not inline by itself. The static is built on the first call and stays in place, so the test
// fixture can keep a reference to it.
#define GOLDEN_ENTITY(X, ...)              \
  template <>                              \
  inline EntityType const& of<X>() {       \
    static EntityType const t __VA_ARGS__; \
    return t;                              \
  }

// clang-format off
GOLDEN_ENTITY(System::HostAddr, {"HostAddr", {
  {258, "ipAddr", K, &Quelm::IpAddr::_fwkType},
  {259, "ip6Addr", K, &Quelm::Ip6Addr::_fwkType}}})

GOLDEN_ENTITY(System::NetConfig, {"NetConfig", {
  {258, "hostname", S},
  {259, "nameServer", K, slotKey},
  {260, "v6NameServer", K, slotKey},
  {261, "maxNameServers", C},
  {262, "externalDnsProxy", S},
  {263, "domainName", S},
  {264, "", Notifies::silent},
  {265, "domainList", K, indexKey},
  {266, "maxSearchDomains", C},
  {267, "maxSearchChars", C},
  {268, "hostAddr", K, nameKey},
  {269, "vrfName", S},
  {270, "sourceIntf", K, &L3::VrfName::_fwkType},
  {271, "hostnameTimeout", S},
  {272, "defaultHostnameTimeout", C}}})

GOLDEN_ENTITY(System::NetStatus, {"NetStatus", {
  {258, "hostname", S},
  {259, "nameServer", K, slotKey},
  {260, "v6NameServer", K, slotKey},
  {261, "domainName", S},
  {262, "fqdn", S},
  {263, "hostAddr", K, nameKey},
  {264, "externalDnsProxy", S},
  {265, "vrfName", S},
  {266, "sourceIntf", K, &L3::VrfName::_fwkType},
  {267, "dnsmasqEnabled", S}}})

GOLDEN_ENTITY(System::EmailConfig, {"EmailConfig", {
  {258, "fromUser", S}, {259, "host", S}, {260, "port", S}, {261, "user", S},
  {262, "password", S}, {263, "useTls", S}, {264, "vrfName", S}}})

GOLDEN_ENTITY(System::BannerConfig, {"BannerConfig", {{258, "loginBanner", S}, {259, "motd", S}}})
GOLDEN_ENTITY(System::CoredumpControlConfig, {"CoredumpControlConfig", {
  {258, "coredumpDefault", C}, {259, "mode", S}}})
GOLDEN_ENTITY(System::CoredumpControlStatus, {"CoredumpControlStatus", {{258, "mode", S}}})
GOLDEN_ENTITY(System::TraceControlConfig, {"TraceControlConfig", {
  {258, "timeout", S}, {259, "defaultTimeout", C}}})
GOLDEN_ENTITY(Time::Zone::Config, {"Config", {{258, "zone", S}, {259, "defaultZone", C}}})
GOLDEN_ENTITY(Time::Zone::Status, {"Status", {{258, "zone", S}}})
GOLDEN_ENTITY(Mgmt::Telnet::VrfConfig, {"VrfConfig", {{258, "serverState", S}}})

GOLDEN_ENTITY(Mgmt::Telnet::Config, {"Config", {
  {258, "serverStateDefault", C},
  {259, "serverState", S},
  {260, "idleTimeout", S},
  {261, "vrfConfig", K, nameKey},
  {262, "dscpValueDefault", C},
  {263, "dscpValue", S},
  {264, "serviceAclTypeVrfMap", S}}})

GOLDEN_ENTITY(Mgmt::Ssh::Config, {"Config", {
  {258, "idleTimeout", S},
  {259, "successfulLoginTimeout", S},
  {260, "authenticationMode", S},
  {261, "cipherDefault", C},
  {262, "cipher", S},
  {263, "kexDefault", C},
  {264, "kex", S},
  {265, "macDefault", C},
  {266, "mac", S},
  {267, "hostkeyDefault", C},
  {268, "hostkey", S},
  {269, "fipsRestrictions", S},
  {270, "tunnel", K, nameKey},
  {271, "knownHost", K, stringKey},
  {272, "enforceCheckHostKeys", S},
  {273, "serverPort", S},
  {274, "serverStateDefault", C},
  {275, "serverState", S},
  {276, "logLevelDefault", C},
  {277, "logLevel", S},
  {278, "vrfConfig", K, nameKey},
  {279, "permitEmptyPasswordsDefault", C},
  {280, "permitEmptyPasswords", S},
  {281, "rekeyDataAmountDefault", C},
  {282, "rekeyDataAmount", S},
  {283, "rekeyDataUnitDefault", C},
  {284, "rekeyDataUnit", S},
  {285, "dscpValueDefault", C},
  {286, "dscpValue", S},
  {287, "serviceAclTypeVrfMap", S}}})

GOLDEN_ENTITY(Mgmt::Ssh::ConfigReq, {"ConfigReq", {{258, "sshKeyResetRequest", K, keyTypeKey}}})

GOLDEN_ENTITY(Mgmt::Ssh::Status, {"Status", {
  {258, "sshKeyResetProcessed", K, keyTypeKey},
  {259, "sshKeygenInProgress", K, keyTypeKey},
  {260, "enabled", S},
  {261, "tunnel", K, nameKey},
  {262, "vrfStatus", K, nameKey}}})

GOLDEN_ENTITY(Mgmt::Ssh::VrfConfig, {"VrfConfig", {
  {258, "tunnel", K, nameKey}, {259, "knownHost", K, stringKey}, {260, "serverState", S}}})
GOLDEN_ENTITY(Mgmt::Ssh::VrfStatus, {"VrfStatus", {{258, "enabled", S}, {259, "tunnel", K, nameKey}}})

GOLDEN_ENTITY(Mgmt::Ssh::TunnelConfig, {"TunnelConfig", {
  {258, "enable", S},
  {259, "localPort", S},
  {260, "remotePort", S},
  {261, "remoteHost", S},
  {262, "sshServerUsername", S},
  {263, "sshServerAddress", S},
  {264, "sshServerPort", S},
  {265, "unlimitedRestarts", S},
  {266, "serverAliveIntervalDefault", C},
  {267, "serverAliveInterval", S},
  {268, "serverAliveMaxLostDefault", C},
  {269, "serverAliveMaxLost", S}}})

GOLDEN_ENTITY(Mgmt::Ssh::TunnelStatus, {"TunnelStatus", {
  {258, "enabled", S}, {259, "fullyConfigured", S}, {260, "active", S}, {261, "established", S},
  {262, "restartCount", S}, {263, "lastRestartTime", S}, {264, "lastRestartCause", S}}})

GOLDEN_ENTITY(Mgmt::Console::Config, {"Config", {{258, "idleTimeout", S}}})
GOLDEN_ENTITY(Mgmt::NetworkUrl::Config, {"Config", {
  {258, "srcIntfName", K, &Mgmt::NetworkUrl::_fwkType_Protocol}}})
GOLDEN_ENTITY(Mgmt::Defaults::Config, {"Config", {{258, "hashAlgorithm", S}}})
// clang-format on

#undef GOLDEN_ENTITY

}  // namespace golden
