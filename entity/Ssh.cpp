// Module Ssh: range checks, the default algorithm lists, out-of-line members and factories.
#include "entity/Ssh.h"

namespace Mgmt::Ssh {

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

DOVRIN_MODULE_DEFINITIONS(DOVRIN_SSH_TYPES);

}  // namespace Mgmt::Ssh
