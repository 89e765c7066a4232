// Module Ssh: the text form of its enumerations and of ServerPort and KnownHost.
#include "reflection/Ssh.h"
#include "reflection/EntityGenericIf.h"

#include <initializer_list>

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

Vok::String8 valueToStrep(ServerPort const& v) {
  return Vok::valueToStrep(static_cast<unsigned long long>(v.value()));
}
std::ostream& operator<<(std::ostream& os, ServerPort const& v) {
  return Dovrin::writeText(os, valueToStrep(v));
}

ServerPort::ServerPort(Vok::String8::IteratorConst& it, Vok::String8::IteratorConst const& end)
    : ServerPort(Dovrin::boundedNumberField<unsigned short>(
          it, end, invalid, max,
          "ServerPort::value < ServerPort::invalid or > ServerPort::max not allowed")) {}

Vok::String8 valueToStrep(KnownHost const& v) {
  return Vok::String8("Value('Mgmt::Ssh::KnownHost', ** {'host': ") + Vok::valueToStrep(v.host()) +
         ", 'type': " + valueToStrep(v.type()) +
         ", 'publicKey': " + Vok::valueToStrep(v.publicKey()) + "})";
}
std::ostream& operator<<(std::ostream& os, KnownHost const& v) {
  return Dovrin::writeText(os, valueToStrep(v));
}

namespace {

// Each literal begins with a blank, so white space may stand before it, or nothing.
KnownHost readKnownHost(Vok::String8::IteratorConst& it, Vok::String8::IteratorConst const& end) {
  for (char const* opening : {" Value", " (", " 'Mgmt::Ssh::KnownHost'", " ,", " **", " {"}) {
    Vok::needString(it, end, opening);
  }
  Vok::String8 host;
  KeyType type = KeyType::rsa;
  Vok::String8 publicKey;
  for (bool first = true;; first = false) {
    Vok::needString(it, end, " ");
    if (it.position() >= end.position() || it.eot()) {
      Vok::throwRangeException("premature end of value type KnownHost");
    }
    if (*it == '}') {
      Vok::needString(it, end, "} ");
      Vok::needString(it, end, ") ");
      return KnownHost(host, type, publicKey);
    }
    if (!first) Vok::needString(it, end, ", ");
    Vok::String8 key = Vok::sequenceToValue(it, end, static_cast<Vok::String8*>(nullptr));
    Vok::needString(it, end, " : ");
    if (key == "host") {
      host = Vok::deserializeAttr(it, end, static_cast<Vok::String8*>(nullptr), key);
    } else if (key == "type") {
      type = Vok::deserializeAttr(it, end, static_cast<KeyType*>(nullptr), key);
    } else if (key == "publicKey") {
      publicKey = Vok::deserializeAttr(it, end, static_cast<Vok::String8*>(nullptr), key);
    } else {
      Vok::throwRangeException("KnownHost has no such attribute: " + key);
    }
  }
}

}  // namespace

KnownHost::KnownHost(Vok::String8::IteratorConst& it, Vok::String8::IteratorConst const& end)
    : KnownHost(readKnownHost(it, end)) {}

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
