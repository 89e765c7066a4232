// Module Ssh: its type objects, its registration and its start-up.
#include "reflection/Ssh.h"
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitSsh, tables::ssh);

DOVRIN_ENUMERATION_TYPE_OBJECT(Mgmt::Ssh, AuthenticationMode__Type, Mgmt::Ssh::AuthenticationMode,
                               Mgmt::Ssh::_fwkType_AuthenticationMode, tables::authenticationMode,
                               vokInitSsh);
DOVRIN_ENUMERATION_TYPE_OBJECT(Mgmt::Ssh, KeyType__Type, Mgmt::Ssh::KeyType,
                               Mgmt::Ssh::_fwkType_KeyType, tables::keyType, vokInitSsh);
DOVRIN_ENUMERATION_TYPE_OBJECT(Mgmt::Ssh, RekeyUnit__Type, Mgmt::Ssh::RekeyUnit,
                               Mgmt::Ssh::_fwkType_RekeyUnit, tables::rekeyUnit, vokInitSsh);
DOVRIN_ENUMERATION_TYPE_OBJECT(Mgmt::Ssh, LogLevel__Type, Mgmt::Ssh::LogLevel,
                               Mgmt::Ssh::_fwkType_LogLevel, tables::logLevel, vokInitSsh);
DOVRIN_ENUMERATION_TYPE_OBJECT(Mgmt::Ssh, PermitEmptyPasswords__Type,
                               Mgmt::Ssh::PermitEmptyPasswords,
                               Mgmt::Ssh::_fwkType_PermitEmptyPasswords,
                               tables::permitEmptyPasswords, vokInitSsh);
DOVRIN_VALUE_TYPE_OBJECT(Mgmt::Ssh::ServerPort, tables::serverPort, vokInitSsh);
DOVRIN_VALUE_TYPE_OBJECT(Mgmt::Ssh::KnownHost, tables::knownHost, vokInitSsh);
DOVRIN_ENTITY_TYPE_OBJECT(Mgmt::Ssh::TunnelConfig, tables::tunnelConfig, vokInitSsh);
DOVRIN_ENTITY_TYPE_OBJECT(Mgmt::Ssh::TunnelStatus, tables::tunnelStatus, vokInitSsh);
DOVRIN_ENTITY_TYPE_OBJECT(Mgmt::Ssh::VrfConfig, tables::sshVrfConfig, vokInitSsh);
DOVRIN_ENTITY_TYPE_OBJECT(Mgmt::Ssh::VrfStatus, tables::sshVrfStatus, vokInitSsh);
DOVRIN_ENTITY_TYPE_OBJECT(Mgmt::Ssh::Config, tables::sshConfig, vokInitSsh);
DOVRIN_ENTITY_TYPE_OBJECT(Mgmt::Ssh::ConfigReq, tables::configReq, vokInitSsh);
DOVRIN_ENTITY_TYPE_OBJECT(Mgmt::Ssh::Status, tables::sshStatus, vokInitSsh);
