// Module Ssh: range checks, the default algorithm lists, out-of-line members and factories.
#include "entity/Ssh.h"

namespace Mgmt::Ssh {

DOVRIN_ENUMERATION_INSTANCE(AuthenticationMode)
DOVRIN_ENUMERATION_INSTANCE(PermitEmptyPasswords)
DOVRIN_ENUMERATION_INSTANCE(RekeyUnit)
DOVRIN_ENUMERATION_INSTANCE(KeyType)
DOVRIN_ENUMERATION_INSTANCE(LogLevel)

ServerPort::ServerPort(unsigned short value) : BoundedNumber(value) {}

// Each list is joined from pieces that end in a space, all but the last.
Vok::String8 Config::cipherDefault() {
  return Vok::String8("aes256-gcm@openssh.com ") + "aes128-gcm@openssh.com " +
         "aes256-ctr aes192-ctr aes128-ctr";
}

Vok::String8 Config::kexDefault() {
  return Vok::String8("curve25519-sha256@libssh.org ") + "ecdh-sha2-nistp521 " +
         "ecdh-sha2-nistp256 " + "ecdh-sha2-nistp384 " + "diffie-hellman-group14-sha1";
}

Vok::String8 Config::macDefault() {
  return Vok::String8("hmac-sha2-512-etm@openssh.com ") + "hmac-sha2-256-etm@openssh.com " +
         "hmac-sha1-etm@openssh.com " + "hmac-sha2-512 hmac-sha2-256 " + "hmac-sha1";
}

DOVRIN_ENTITY_DEFINITIONS(TunnelConfig);
DOVRIN_ENTITY_DEFINITIONS(VrfConfig, DOVRIN_SSH_VRF_CONFIG_ATTRIBUTES);
DOVRIN_ENTITY_DEFINITIONS(Config, DOVRIN_SSH_CONFIG_ATTRIBUTES);
DOVRIN_ENTITY_DEFINITIONS(ConfigReq, DOVRIN_SSH_CONFIG_REQ_ATTRIBUTES);
DOVRIN_ENTITY_DEFINITIONS(TunnelStatus);
DOVRIN_ENTITY_DEFINITIONS(VrfStatus);
DOVRIN_ENTITY_DEFINITIONS(Status, DOVRIN_SSH_STATUS_ATTRIBUTES);

DOVRIN_FACTORY(Config, configFactory);
DOVRIN_FACTORY(VrfConfig, vrfConfigFactory);
DOVRIN_FACTORY(TunnelConfig, tunnelConfigFactory);
DOVRIN_FACTORY(ConfigReq, configReqFactory);
DOVRIN_FACTORY(Status, statusFactory);
DOVRIN_FACTORY(VrfStatus, vrfStatusFactory);
DOVRIN_FACTORY(TunnelStatus, tunnelStatusFactory);

}  // namespace Mgmt::Ssh
