// Module Ssh: the text form of its enumerations and of ServerPort and KnownHost.
#include "reflection/Ssh.h"
#include "reflection/EntityGenericIf.h"

#include <initializer_list>

namespace Mgmt::Ssh {

DOVRIN_REFLECTION_DEFINITIONS(DOVRIN_SSH_TYPES);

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

DOVRIN_ENTITY_GENERIC_IFS(DOVRIN_SSH_TYPES);
