// Module Ssh: the text form of its enumerations and of ServerPort and KnownHost.
#include "reflection/Ssh.h"
#include "reflection/EntityGenericIf.h"
#include "reflection/ValueText.h"

namespace Mgmt::Ssh {

DOVRIN_ENUMERATION_TEXT_DEFINITIONS(AuthenticationMode)
DOVRIN_ENUMERATION_TEXT_DEFINITIONS(PermitEmptyPasswords)
DOVRIN_ENUMERATION_TEXT_DEFINITIONS(RekeyUnit)
DOVRIN_ENUMERATION_TEXT_DEFINITIONS(KeyType)
DOVRIN_ENUMERATION_TEXT_DEFINITIONS(LogLevel)

DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(AuthenticationMode)
DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(PermitEmptyPasswords)
DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(RekeyUnit)
DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(KeyType)
DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(LogLevel)
DOVRIN_VALUE_GENERIC_IF_DEFINITIONS(ServerPort)
DOVRIN_VALUE_GENERIC_IF_DEFINITIONS(KnownHost)

DOVRIN_VALUE_TEXT_DEFINITIONS(Mgmt::Ssh, ServerPort)
DOVRIN_VALUE_TEXT_DEFINITIONS(Mgmt::Ssh, KnownHost)

}  // namespace Mgmt::Ssh

// The reflective interfaces of the module's entity types.
DOVRIN_ENTITY_GENERIC_IF(Mgmt::Ssh::TunnelConfig, DOVRIN_SSH_TUNNEL_CONFIG_ATTRIBUTES,
                         Mgmt::Ssh::tunnelConfigFactory);
DOVRIN_ENTITY_GENERIC_IF(Mgmt::Ssh::VrfConfig, DOVRIN_SSH_VRF_CONFIG_ATTRIBUTES,
                         Mgmt::Ssh::vrfConfigFactory);
DOVRIN_ENTITY_GENERIC_IF(Mgmt::Ssh::Config, DOVRIN_SSH_CONFIG_ATTRIBUTES, Mgmt::Ssh::configFactory);
DOVRIN_ENTITY_GENERIC_IF(Mgmt::Ssh::ConfigReq, DOVRIN_SSH_CONFIG_REQ_ATTRIBUTES,
                         Mgmt::Ssh::configReqFactory);
DOVRIN_ENTITY_GENERIC_IF(Mgmt::Ssh::TunnelStatus, DOVRIN_SSH_TUNNEL_STATUS_ATTRIBUTES,
                         Mgmt::Ssh::tunnelStatusFactory);
DOVRIN_ENTITY_GENERIC_IF(Mgmt::Ssh::VrfStatus, DOVRIN_SSH_VRF_STATUS_ATTRIBUTES,
                         Mgmt::Ssh::vrfStatusFactory);
DOVRIN_ENTITY_GENERIC_IF(Mgmt::Ssh::Status, DOVRIN_SSH_STATUS_ATTRIBUTES, Mgmt::Ssh::statusFactory);
