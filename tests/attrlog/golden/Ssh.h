// Module Ssh: the logged attributes of its seven entity types, written by hand.
// AttrLogGolden.h gives the row shapes.
#pragma once

#include "tests/attrlog/golden/AttrLogGolden.h"

namespace golden::attrlog {

// clang-format off
inline constexpr LoggedAttribute sshConfigLogged[] = {
    {258, "idleTimeout",            1,  LogKind::value,         "Mgmt::SessionTimeout::IdleSessionTimeout",     "",             1, 0, "",                       "onIdleTimeout()",            0},
    {259, "successfulLoginTimeout", 2,  LogKind::value,         "Mgmt::SessionTimeout::SuccessfulLoginTimeout", "",             1, 0, "",                       "onSuccessfulLoginTimeout()", 0},
    {260, "authenticationMode",     3,  LogKind::enumeration,   "Mgmt::Ssh::AuthenticationMode",                "",             1, 0, "",                       "onAuthenticationMode()",     0},
    {262, "cipher",                 4,  LogKind::piecedString, "Vok::String8",                                 "",             1, 0, "",                       "onCipher()",                 0},
    {264, "kex",                    5,  LogKind::piecedString, "Vok::String8",                                 "",             1, 0, "",                       "onKex()",                    0},
    {266, "mac",                    6,  LogKind::piecedString, "Vok::String8",                                 "",             1, 0, "",                       "onMac()",                    0},
    {268, "hostkey",                7,  LogKind::piecedString, "Vok::String8",                                 "",             1, 0, "",                       "onHostkey()",                0},
    {269, "fipsRestrictions",       8,  LogKind::boolean,       "bool",                                         "",             0, 1, "",                       "onFipsRestrictions()",       0},
    {270, "tunnel",                 9,  LogKind::children,      "Mgmt::Ssh::TunnelConfig",                      "Vok::Name",    1, 0, "VokVokIsTunnelDirty",    "onTunnel(Vok::Name)",        270},
    {271, "knownHost",              10, LogKind::keyedByHost,   "Mgmt::Ssh::KnownHost",                         "Vok::String8", 1, 0, "VokVokIsKnownHostDirty", "onKnownHost(Vok::String8)",  0},
    {272, "enforceCheckHostKeys",   11, LogKind::boolean,       "bool",                                         "",             0, 1, "",                       "onEnforceCheckHostKeys()",   0},
    {273, "serverPort",             12, LogKind::value,         "Mgmt::Ssh::ServerPort",                        "",             1, 0, "",                       "onServerPort()",             0},
    {275, "serverState",            13, LogKind::enumeration,   "System::ServerState",                          "",             1, 0, "",                       "onServerState()",            0},
    {277, "logLevel",               14, LogKind::enumeration,   "Mgmt::Ssh::LogLevel",                          "",             1, 0, "",                       "onLogLevel()",               0},
    {278, "vrfConfig",              15, LogKind::children,      "Mgmt::Ssh::VrfConfig",                         "Vok::Name",    1, 0, "VokVokIsVrfConfigDirty", "onVrfConfig(Vok::Name)",     278},
    {280, "permitEmptyPasswords",   16, LogKind::enumeration,   "Mgmt::Ssh::PermitEmptyPasswords",              "",             1, 0, "",                       "onPermitEmptyPasswords()",   0},
    {282, "rekeyDataAmount",        17, LogKind::u32,           "unsigned int",                                 "",             0, 4, "",                       "onRekeyDataAmount()",        0},
    {284, "rekeyDataUnit",          18, LogKind::enumeration,   "Mgmt::Ssh::RekeyUnit",                         "",             1, 0, "",                       "onRekeyDataUnit()",          0},
    {286, "dscpValue",              19, LogKind::u32,           "unsigned int",                                 "",             0, 4, "",                       "onDscpValue()",              0},
    {287, "serviceAclTypeVrfMap",   20, LogKind::singleChild,   "Acl::ServiceAclTypeVrfMap",                    "",             1, 0, "",                       "onServiceAclTypeVrfMap()",   287},
};

// These ids go to constants, which share one run of numbers with the logged attributes but have no
// row above. The two tables together cover 258 to 287 without a gap, 20 logged and 10 here. A
// constant uses up an id but no bit, which is why mac is id 266 with bit 6 and hostkey is id 268
// with bit 7. attributeGolden() searches the logged rows alone, so asking it for cipherDefault
// ends in std::out_of_range.
inline constexpr UnloggedConstant sshConfigConstants[] = {
    {261, "cipherDefault"},
    {263, "kexDefault"},
    {265, "macDefault"},
    {267, "hostkeyDefault"},
    {274, "serverStateDefault"},
    {276, "logLevelDefault"},
    {279, "permitEmptyPasswordsDefault"},
    {281, "rekeyDataAmountDefault"},
    {283, "rekeyDataUnitDefault"},
    {285, "dscpValueDefault"},
};

// Ids start over at 258 and bits at 1 for this type, so an equal name does not mean an equal
// place: tunnel is bit 9 in Mgmt::Ssh::Config and bit 1 here, serverState is bit 13 there and bit
// 3 here. The look-ups therefore take the type name along with the attribute name; dirtyBit() of
// this type's serverState is 1u << 3, or 0x8.
inline constexpr LoggedAttribute sshVrfConfigLogged[] = {
    {258, "tunnel",      1, LogKind::children,    "Mgmt::Ssh::TunnelConfig", "Vok::Name",    1, 0, "VokVokIsTunnelDirty",    "onTunnel(Vok::Name)",       258},
    {259, "knownHost",   2, LogKind::keyedByHost, "Mgmt::Ssh::KnownHost",    "Vok::String8", 1, 0, "VokVokIsKnownHostDirty", "onKnownHost(Vok::String8)", 0},
    {260, "serverState", 3, LogKind::enumeration, "System::ServerState",     "",             1, 0, "",                       "onServerState()",           0},
};

// No row here is a collection, so syncedBits() of this type is 0. The id less 257 equals the bit
// only as far as unlimitedRestarts (265, bit 8). After it the constants take 266 and 268, so
// serverAliveInterval is 267 with bit 9 and serverAliveMaxLost is 269 with bit 10; read the bit
// from its own column and do not work it out from the id.
inline constexpr LoggedAttribute tunnelConfigLogged[] = {
    {258, "enable",              1,  LogKind::boolean,       "bool",                  "", 0, 1, "", "onEnable()",              0},
    {259, "localPort",           2,  LogKind::value,         "Mgmt::Ssh::ServerPort", "", 1, 0, "", "onLocalPort()",           0},
    {260, "remotePort",          3,  LogKind::value,         "Mgmt::Ssh::ServerPort", "", 1, 0, "", "onRemotePort()",          0},
    {261, "remoteHost",          4,  LogKind::piecedString, "Vok::String8",          "", 1, 0, "", "onRemoteHost()",          0},
    {262, "sshServerUsername",   5,  LogKind::piecedString, "Vok::String8",          "", 1, 0, "", "onSshServerUsername()",   0},
    {263, "sshServerAddress",    6,  LogKind::piecedString, "Vok::String8",          "", 1, 0, "", "onSshServerAddress()",    0},
    {264, "sshServerPort",       7,  LogKind::value,         "Mgmt::Ssh::ServerPort", "", 1, 0, "", "onSshServerPort()",       0},
    {265, "unlimitedRestarts",   8,  LogKind::boolean,       "bool",                  "", 0, 1, "", "onUnlimitedRestarts()",   0},
    {267, "serverAliveInterval", 9,  LogKind::u8,            "unsigned char",         "", 0, 1, "", "onServerAliveInterval()", 0},
    {269, "serverAliveMaxLost",  10, LogKind::u8,            "unsigned char",         "", 0, 1, "", "onServerAliveMaxLost()",  0},
};

// Each constant stands one id ahead of the attribute whose name it extends, 266 before 267 and 268
// before 269. With the ten logged rows they fill 258 to 269.
inline constexpr UnloggedConstant tunnelConfigConstants[] = {
    {266, "serverAliveIntervalDefault"},
    {268, "serverAliveMaxLostDefault"},
};

// The value type alone does not tell how an attribute is held. sshKeygenInProgress and enabled
// both give bool, but the first is keyed by Mgmt::Ssh::KeyType, so it has the pair 1, 0, a named
// dirty test and a callback that takes the key; the second has 0, 1 and a callback without an
// argument. Four of the five rows are collections, so syncedBits() gives bits 1, 2, 4 and 5, or
// 0x36.
inline constexpr LoggedAttribute sshStatusLogged[] = {
    {258, "sshKeyResetProcessed", 1, LogKind::keyed,    "double",                  "Mgmt::Ssh::KeyType", 1, 0, "VokVokIsSshKeyResetProcessedDirty", "onSshKeyResetProcessed(Mgmt::Ssh::KeyType)", 0},
    {259, "sshKeygenInProgress",  2, LogKind::keyed,    "bool",                    "Mgmt::Ssh::KeyType", 1, 0, "VokVokIsSshKeygenInProgressDirty",  "onSshKeygenInProgress(Mgmt::Ssh::KeyType)",  0},
    {260, "enabled",              3, LogKind::boolean,  "bool",                    "",                   0, 1, "",                                  "onEnabled()",                                0},
    {261, "tunnel",               4, LogKind::children, "Mgmt::Ssh::TunnelStatus", "Vok::Name",          1, 0, "VokVokIsTunnelDirty",               "onTunnel(Vok::Name)",                        261},
    {262, "vrfStatus",            5, LogKind::children, "Mgmt::Ssh::VrfStatus",    "Vok::Name",          1, 0, "VokVokIsVrfStatusDirty",            "onVrfStatus(Vok::Name)",                     262},
};

// Here enabled is bit 1 and tunnel is bit 2, against bits 3 and 4 in Mgmt::Ssh::Status, so a mask
// taken for one of the two types must not be used on the other. The last column of a children row
// repeats the row's own id, 259 here, and is 0 for the boolean.
inline constexpr LoggedAttribute sshVrfStatusLogged[] = {
    {258, "enabled", 1, LogKind::boolean,  "bool",                    "",          0, 1, "",                    "onEnabled()",         0},
    {259, "tunnel",  2, LogKind::children, "Mgmt::Ssh::TunnelStatus", "Vok::Name", 1, 0, "VokVokIsTunnelDirty", "onTunnel(Vok::Name)", 259},
};

// Every row is a single value, so none has a key type or a named dirty test. In the number pair,
// the second figure follows the width of a plain type: 1 for bool, 2 for unsigned short. The
// double of kind seconds has 1, 0 instead, like the string.
inline constexpr LoggedAttribute tunnelStatusLogged[] = {
    {258, "enabled",          1, LogKind::boolean,       "bool",           "", 0, 1, "", "onEnabled()",          0},
    {259, "fullyConfigured",  2, LogKind::boolean,       "bool",           "", 0, 1, "", "onFullyConfigured()",  0},
    {260, "active",           3, LogKind::boolean,       "bool",           "", 0, 1, "", "onActive()",           0},
    {261, "established",      4, LogKind::boolean,       "bool",           "", 0, 1, "", "onEstablished()",      0},
    {262, "restartCount",     5, LogKind::u16,           "unsigned short", "", 0, 2, "", "onRestartCount()",     0},
    {263, "lastRestartTime",  6, LogKind::seconds,       "double",         "", 1, 0, "", "onLastRestartTime()",  0},
    {264, "lastRestartCause", 7, LogKind::piecedString, "Vok::String8",   "", 1, 0, "", "onLastRestartCause()", 0},
};

// The only row is keyed, so its bit 1 is a has-synced bit: dirtyBit() and syncedBits() both give
// 0x2 for it, while the entity's own mask below stays 0x0.
inline constexpr LoggedAttribute sshConfigReqLogged[] = {
    {258, "sshKeyResetRequest", 1, LogKind::keyed, "double", "Mgmt::Ssh::KeyType", 1, 0, "VokVokIsSshKeyResetRequestDirty", "onSshKeyResetRequest(Mgmt::Ssh::KeyType)", 0},
};

// The last column joins the bits of the rows that are not keyed, keyedByHost or children; a
// singleChild does count. For Mgmt::Ssh::Config, bits 1 to 20 make 0x1ffffe, and taking out bits
// 9, 10 and 15 (0x8600, what syncedBits() returns) leaves 0x1f79fe, with bit 20 of
// serviceAclTypeVrfMap still in it. Adding or moving a row means working this number out again by
// hand. entityGolden() returns the first entry with a matching name across the modules, so a full
// type name must stand only once.
inline constexpr LoggedEntity sshLogged[] = {
    {"Mgmt::Ssh::Config",       sshConfigLogged,    sshConfigConstants,    0x1f79fe},
    {"Mgmt::Ssh::VrfConfig",    sshVrfConfigLogged, {},                    0x8},
    {"Mgmt::Ssh::TunnelConfig", tunnelConfigLogged, tunnelConfigConstants, 0x7fe},
    {"Mgmt::Ssh::Status",       sshStatusLogged,    {},                    0x8},
    {"Mgmt::Ssh::VrfStatus",    sshVrfStatusLogged, {},                    0x2},
    {"Mgmt::Ssh::TunnelStatus", tunnelStatusLogged, {},                    0xfe},
    {"Mgmt::Ssh::ConfigReq",    sshConfigReqLogged, {},                    0x0},
};
// clang-format on

}  // namespace golden::attrlog
