// Module DovrinSystem: the logged attributes of its eight entity types, written by hand.
// AttrLogGolden.h gives the row shapes.
#pragma once

#include "tests/attrlog/golden/AttrLogGolden.h"

namespace golden::attrlog {

// clang-format off
inline constexpr LoggedAttribute hostAddrLogged[] = {
    {258, "ipAddr",  1, LogKind::keyed, "bool", "Quelm::IpAddr",  1, 0, "VokVokIsIpAddrDirty",  "onIpAddr(Quelm::IpAddr)",          0},
    {259, "ip6Addr", 2, LogKind::keyed, "bool", "Quelm::Ip6Addr", 1, 0, "VokVokIsIp6AddrDirty", "onIp6Addr(Quelm::Ip6Addr const&)", 0},
};

// The ids leave out 261, 266, 267 and 272, which belong to the constants below, but the bits run
// on without a gap: v6NameServer is 260 with bit 3 and externalDnsProxy is 262 with bit 4. A bit
// can therefore not be worked out from the id here. A new row in the middle moves the bits of the
// rows after it, and with them the dirty mask.
inline constexpr LoggedAttribute netConfigLogged[] = {
    {258, "hostname",           1,  LogKind::piecedString, "Vok::String8",                          "",                     1, 0, "",                          "onHostname()",                         0},
    {259, "nameServer",         2,  LogKind::keyed,         "Quelm::IpAddr",                         "System::NameServerId", 1, 0, "VokVokIsNameServerDirty",   "onNameServer(System::NameServerId)",   0},
    {260, "v6NameServer",       3,  LogKind::keyed,         "Quelm::Ip6Addr",                        "System::NameServerId", 1, 0, "VokVokIsV6NameServerDirty", "onV6NameServer(System::NameServerId)", 0},
    {262, "externalDnsProxy",   4,  LogKind::boolean,       "bool",                                  "",                     0, 1, "",                          "onExternalDnsProxy()",                 0},
    {263, "domainName",         5,  LogKind::piecedString, "Vok::String8",                          "",                     1, 0, "",                          "onDomainName()",                       0},
    {264, "domainListMetadata", 6,  LogKind::value,         "System::NetConfig::DomainListMetadata", "",                     1, 0, "",                          "onDomainListMetadata()",               0},
    {265, "domainList",         7,  LogKind::queue,         "Vok::String8",                          "unsigned int",         1, 0, "",                          "onDomainList(unsigned int)",           0},
    {268, "hostAddr",           8,  LogKind::children,      "System::HostAddr",                      "Vok::Name",            1, 0, "VokVokIsHostAddrDirty",     "onHostAddr(Vok::Name)",                268},
    {269, "vrfName",            9,  LogKind::value,         "L3::VrfName",                           "",                     1, 0, "",                          "onVrfName()",                          0},
    {270, "sourceIntf",         10, LogKind::keyed,         "Quelm::IntfId",                         "L3::VrfName",          1, 0, "VokVokIsSourceIntfDirty",   "onSourceIntf(L3::VrfName)",            0},
    {271, "hostnameTimeout",    11, LogKind::seconds,       "double",                                "",                     1, 0, "",                          "onHostnameTimeout()",                  0},
};

// These ids lie between and after the logged ones. They must ascend and must not turn up among the
// logged rows, which the self-check tests.
inline constexpr UnloggedConstant netConfigConstants[] = {
    {261, "maxNameServers"},
    {266, "maxSearchDomains"},
    {267, "maxSearchChars"},
    {272, "defaultHostnameTimeout"},
};

// Many names are shared with NetConfig but their ids and bits are not: hostAddr is 263 with bit 6
// here and 268 with bit 8 there. A row has to be looked up by type and name together. Without
// constants the ids have no gap, so each bit is the id less 257, as in 267 and bit 10.
inline constexpr LoggedAttribute netStatusLogged[] = {
    {258, "hostname",         1,  LogKind::piecedString, "Vok::String8",     "",                     1, 0, "",                          "onHostname()",                         0},
    {259, "nameServer",       2,  LogKind::keyed,         "Quelm::IpAddr",    "System::NameServerId", 1, 0, "VokVokIsNameServerDirty",   "onNameServer(System::NameServerId)",   0},
    {260, "v6NameServer",     3,  LogKind::keyed,         "Quelm::Ip6Addr",   "System::NameServerId", 1, 0, "VokVokIsV6NameServerDirty", "onV6NameServer(System::NameServerId)", 0},
    {261, "domainName",       4,  LogKind::piecedString, "Vok::String8",     "",                     1, 0, "",                          "onDomainName()",                       0},
    {262, "fqdn",             5,  LogKind::piecedString, "Vok::String8",     "",                     1, 0, "",                          "onFqdn()",                             0},
    {263, "hostAddr",         6,  LogKind::children,      "System::HostAddr", "Vok::Name",            1, 0, "VokVokIsHostAddrDirty",     "onHostAddr(Vok::Name)",                263},
    {264, "externalDnsProxy", 7,  LogKind::boolean,       "bool",             "",                     0, 1, "",                          "onExternalDnsProxy()",                 0},
    {265, "vrfName",          8,  LogKind::value,         "L3::VrfName",      "",                     1, 0, "",                          "onVrfName()",                          0},
    {266, "sourceIntf",       9,  LogKind::keyed,         "Quelm::IntfId",    "L3::VrfName",          1, 0, "VokVokIsSourceIntfDirty",   "onSourceIntf(L3::VrfName)",            0},
    {267, "dnsmasqEnabled",   10, LogKind::boolean,       "bool",             "",                     0, 1, "",                          "onDnsmasqEnabled()",                   0},
};

// None of these rows is a collection, so all seven bits go into the dirty mask: bits 1 to 7 give
// 0xfe. The port is a value type with its own encoder, hence header 1 and 0 and not the 0 and 2 of
// a plain 16-bit number.
inline constexpr LoggedAttribute emailConfigLogged[] = {
    {258, "fromUser", 1, LogKind::piecedString, "Vok::String8", "", 1, 0, "", "onFromUser()", 0},
    {259, "host",     2, LogKind::piecedString, "Vok::String8", "", 1, 0, "", "onHost()",     0},
    {260, "port",     3, LogKind::value,         "Quelm::Port",  "", 1, 0, "", "onPort()",     0},
    {261, "user",     4, LogKind::piecedString, "Vok::String8", "", 1, 0, "", "onUser()",     0},
    {262, "password", 5, LogKind::piecedString, "Vok::String8", "", 1, 0, "", "onPassword()", 0},
    {263, "useTls",   6, LogKind::boolean,       "bool",         "", 0, 1, "", "onUseTls()",   0},
    {264, "vrfName",  7, LogKind::value,         "L3::VrfName",  "", 1, 0, "", "onVrfName()",  0},
};

// Both texts travel in pieces, so their records have the header of a string piece, 1 and 0.
inline constexpr LoggedAttribute bannerConfigLogged[] = {
    {258, "loginBanner", 1, LogKind::piecedString, "Vok::String8", "", 1, 0, "", "onLoginBanner()", 0},
    {259, "motd",        2, LogKind::piecedString, "Vok::String8", "", 1, 0, "", "onMotd()",        0},
};

// The first id, 258, is taken by the constant below, so the only logged attribute starts at 259.
// Its bit is still 1, because bits count logged rows and not ids. An enumeration has width word 0
// although it is written as a 32-bit int.
inline constexpr LoggedAttribute coredumpControlConfigLogged[] = {
    {259, "mode", 1, LogKind::enumeration, "System::CoredumpControlConfig::CoredumpConfigEnum", "", 1, 0, "", "onMode()", 0},
};

// The constant comes before the logged attribute here, so a reader cannot take 258 to be logged in
// every type.
inline constexpr UnloggedConstant coredumpControlConfigConstants[] = {
    {258, "coredumpDefault"},
};

// The same name and bit as in the configuration, but id 258, since no constant comes first; the
// enumeration type differs as well.
inline constexpr LoggedAttribute coredumpControlStatusLogged[] = {
    {258, "mode", 1, LogKind::enumeration, "System::CoredumpControlStatus::CoredumpStatusEnum", "", 1, 0, "", "onMode()", 0},
};

// A double has flag byte 1 and width word 0, unlike the integers and bool, whose width word is
// their size in bytes.
inline constexpr LoggedAttribute traceControlConfigLogged[] = {
    {258, "timeout", 1, LogKind::seconds, "double", "", 1, 0, "", "onTimeout()", 0},
};

// The default follows the logged attribute, so the timeout keeps the first id.
inline constexpr UnloggedConstant traceControlConfigConstants[] = {
    {259, "defaultTimeout"},
};

// The rows hold spans over the arrays above, so those must be defined first and keep static
// storage; {} is an empty span. The last column sets 1 << bit for each row without a dirty-key
// map. NetConfig leaves out bits 2, 3, 8 and 10 and keeps 1, 4, 5, 6, 7, 9 and 11: 0x2 + 0xf0 +
// 0x200 + 0x800 = 0xaf2. NetStatus keeps 1, 4, 5, 7, 8 and 10, which gives 0x5b2. HostAddr has
// only keyed collections, so its mask is 0.
inline constexpr LoggedEntity dovrinSystemLogged[] = {
    {"System::HostAddr",              hostAddrLogged,              {},                             0x0},
    {"System::NetConfig",             netConfigLogged,             netConfigConstants,             0xaf2},
    {"System::NetStatus",             netStatusLogged,             {},                             0x5b2},
    {"System::EmailConfig",           emailConfigLogged,           {},                             0xfe},
    {"System::BannerConfig",          bannerConfigLogged,          {},                             0x6},
    {"System::CoredumpControlConfig", coredumpControlConfigLogged, coredumpControlConfigConstants, 0x2},
    {"System::CoredumpControlStatus", coredumpControlStatusLogged, {},                             0x2},
    {"System::TraceControlConfig",    traceControlConfigLogged,    traceControlConfigConstants,    0x2},
};
// clang-format on

}  // namespace golden::attrlog
