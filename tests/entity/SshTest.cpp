// Module Ssh: the attribute tables, every scalar's id, callback and default, the constants
// and the default algorithm lists.
#include <algorithm>
#include <ostream>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "support/ScalarTable.h"
#include "tests/entity/AttributeTable.h"
#include "tests/entity/CollectionTable.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::CallLog;
using testsupport::expectScalarTable;
using testsupport::scalarCase;
using namespace Mgmt::Ssh;
using Mgmt::SessionTimeout::IdleSessionTimeout;
using Mgmt::SessionTimeout::SuccessfulLoginTimeout;
using System::ServerState;

// Each case gives the name, id, reader, setter, expected default and a different value to write.
// The ids have gaps because constants and collections are numbered in the same sequence: 261, for
// example, is cipherDefault and 270 the tunnel collection.
TEST(SshScalars, Config) {
  // The cipher, kex and mac defaults are function calls, while hostkeyDefault is an object and is
  // named without parentheses. For dscpValue the value written is 63, the largest its setter
  // accepts.
  expectScalarTable<recorders::SshConfig>(
      configFactory,
      {scalarCase("idleTimeout", 258, &Config::idleTimeout, &Config::idleTimeoutIs,
                  IdleSessionTimeout(0.0), IdleSessionTimeout(300.0)),
       scalarCase("successfulLoginTimeout", 259, &Config::successfulLoginTimeout,
                  &Config::successfulLoginTimeoutIs, SuccessfulLoginTimeout(120.0),
                  SuccessfulLoginTimeout(60.0)),
       scalarCase("authenticationMode", 260, &Config::authenticationMode,
                  &Config::authenticationModeIs, AuthenticationMode::keyboardInteractive,
                  AuthenticationMode::password),
       scalarCase("cipher", 262, &Config::cipher, &Config::cipherIs, Config::cipherDefault(),
                  "aes256-ctr"),
       scalarCase("kex", 264, &Config::kex, &Config::kexIs, Config::kexDefault(), ""),
       scalarCase("mac", 266, &Config::mac, &Config::macIs, Config::macDefault(), "hmac-sha1"),
       scalarCase("hostkey", 268, &Config::hostkey, &Config::hostkeyIs, Config::hostkeyDefault,
                  "rsa"),
       scalarCase("fipsRestrictions", 269, &Config::fipsRestrictions, &Config::fipsRestrictionsIs,
                  false, true),
       scalarCase("enforceCheckHostKeys", 272, &Config::enforceCheckHostKeys,
                  &Config::enforceCheckHostKeysIs, false, true),
       scalarCase("serverPort", 273, &Config::serverPort, &Config::serverPortIs, ServerPort(22),
                  ServerPort(2222)),
       scalarCase("serverState", 275, &Config::serverState, &Config::serverStateIs,
                  ServerState::enabled, ServerState::disabled),
       scalarCase("logLevel", 277, &Config::logLevel, &Config::logLevelIs, LogLevel::info,
                  LogLevel::debug3),
       scalarCase("permitEmptyPasswords", 280, &Config::permitEmptyPasswords,
                  &Config::permitEmptyPasswordsIs, PermitEmptyPasswords::automatic,
                  PermitEmptyPasswords::deny),
       scalarCase("rekeyDataAmount", 282, &Config::rekeyDataAmount, &Config::rekeyDataAmountIs, 3u,
                  4000000000u),
       scalarCase("rekeyDataUnit", 284, &Config::rekeyDataUnit, &Config::rekeyDataUnitIs,
                  RekeyUnit::gbytes, RekeyUnit::kbytes),
       scalarCase("dscpValue", 286, &Config::dscpValue, &Config::dscpValueIs, 0u, 63u)});
}

// The per-VRF state starts at globalDefault, a value of its own, so an untouched configuration can
// be told from one explicitly enabled or disabled.
TEST(SshScalars, VrfConfig) {
  expectScalarTable<recorders::SshVrfConfig>(
      vrfConfigFactory,
      {scalarCase("serverState", 260, &VrfConfig::serverState, &VrfConfig::serverStateIs,
                  ServerState::globalDefault, ServerState::enabled)});
}

TEST(SshScalars, TunnelConfig) {
  using T = TunnelConfig;
  // The forwarding ports start at 0 but the server port at 22. The intervals and limits have ids
  // 267 and 269 because the constant holding each default takes the id just before.
  expectScalarTable<recorders::SshTunnelConfig>(
      tunnelConfigFactory,
      {scalarCase("enable", 258, &T::enable, &T::enableIs, false, true),
       scalarCase("localPort", 259, &T::localPort, &T::localPortIs, ServerPort(0),
                  ServerPort(8022)),
       scalarCase("remotePort", 260, &T::remotePort, &T::remotePortIs, ServerPort(0),
                  ServerPort(80)),
       scalarCase("remoteHost", 261, &T::remoteHost, &T::remoteHostIs, "", "10.0.0.1"),
       scalarCase("sshServerUsername", 262, &T::sshServerUsername, &T::sshServerUsernameIs, "",
                  "tunnel"),
       scalarCase("sshServerAddress", 263, &T::sshServerAddress, &T::sshServerAddressIs, "",
                  "192.0.2.7"),
       scalarCase("sshServerPort", 264, &T::sshServerPort, &T::sshServerPortIs, ServerPort(22),
                  ServerPort(32767)),
       scalarCase("unlimitedRestarts", 265, &T::unlimitedRestarts, &T::unlimitedRestartsIs, false,
                  true),
       scalarCase("serverAliveInterval", 267, &T::serverAliveInterval, &T::serverAliveIntervalIs,
                  10, 30),
       scalarCase("serverAliveMaxLost", 269, &T::serverAliveMaxLost, &T::serverAliveMaxLostIs, 3,
                  255)});
}

// Both status types have an enabled flag but at different ids, 260 and 258, since ids are counted
// separately in each type's own list.
TEST(SshScalars, Status) {
  expectScalarTable<recorders::SshStatus>(
      statusFactory,
      {scalarCase("enabled", 260, &Status::enabled, &Status::enabledIs, false, true)});
  expectScalarTable<recorders::SshVrfStatus>(
      vrfStatusFactory,
      {scalarCase("enabled", 258, &VrfStatus::enabled, &VrfStatus::enabledIs, false, true)});
}

// Everything starts false, zero or empty, so a tunnel status nobody has written yet reads as not
// enabled, not established and never restarted.
TEST(SshScalars, TunnelStatus) {
  using T = TunnelStatus;
  expectScalarTable<recorders::SshTunnelStatus>(
      tunnelStatusFactory,
      {scalarCase("enabled", 258, &T::enabled, &T::enabledIs, false, true),
       scalarCase("fullyConfigured", 259, &T::fullyConfigured, &T::fullyConfiguredIs, false, true),
       scalarCase("active", 260, &T::active, &T::activeIs, false, true),
       scalarCase("established", 261, &T::established, &T::establishedIs, false, true),
       scalarCase("restartCount", 262, &T::restartCount, &T::restartCountIs, 0, 65535),
       scalarCase("lastRestartTime", 263, &T::lastRestartTime, &T::lastRestartTimeIs, 0.0, 1.7e9),
       scalarCase("lastRestartCause", 264, &T::lastRestartCause, &T::lastRestartCauseIs, "",
                  "peer closed")});
}

// Each default's id is one below that of the attribute it belongs to, as with serverStateDefault
// at 274 and serverState at 275. Inserting a row into the list would shift the ids behind it and
// fail here.
TEST(SshConstants, ValuesAndIds) {
  EXPECT_EQ(Config::cipherDefaultId, 261);
  EXPECT_EQ(Config::kexDefaultId, 263);
  EXPECT_EQ(Config::macDefaultId, 265);
  EXPECT_EQ(Config::hostkeyDefaultId, 267);
  EXPECT_EQ(Config::serverStateDefault, ServerState::enabled);
  EXPECT_EQ(Config::serverStateDefaultId, 274);
  EXPECT_EQ(Config::logLevelDefault, LogLevel::info);
  EXPECT_EQ(Config::logLevelDefaultId, 276);
  EXPECT_EQ(Config::permitEmptyPasswordsDefault, PermitEmptyPasswords::automatic);
  EXPECT_EQ(Config::permitEmptyPasswordsDefaultId, 279);
  EXPECT_EQ(Config::rekeyDataAmountDefault, 3u);
  EXPECT_EQ(Config::rekeyDataAmountDefaultId, 281);
  EXPECT_EQ(Config::rekeyDataUnitDefault, RekeyUnit::gbytes);
  EXPECT_EQ(Config::rekeyDataUnitDefaultId, 283);
  EXPECT_EQ(Config::dscpValueDefault, 0u);
  EXPECT_EQ(Config::dscpValueDefaultId, 285);
  EXPECT_EQ(TunnelConfig::serverAliveIntervalDefault, 10);
  EXPECT_EQ(TunnelConfig::serverAliveIntervalDefaultId, 266);
  EXPECT_EQ(TunnelConfig::serverAliveMaxLostDefault, 3);
  EXPECT_EQ(TunnelConfig::serverAliveMaxLostDefaultId, 268);
}

// The list is reached through a plain function pointer, so the static functions of Config and the
// wrapper hostkeyList fit the same field. The last member has a default, which lets most cases
// leave it out.
struct ListCase {
  std::string name;
  Vok::String8 (*list)();
  std::string text;
  int entries;
  // The three longer lists are built by each call; the host-key list is one text.
  bool builtByEachCall = true;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
  // instead of a dump of the object's bytes.
  friend void PrintTo(ListCase const& c, std::ostream* os) { *os << c.name; }
};

class SshDefaultLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(SshDefaultLists, OneSpaceBetweenEntriesAndNoneAtTheEnds) {
  ListCase const& c = GetParam();
  // list returns a temporary string, so its text is copied here before the temporary ends with the
  // statement.
  std::string text(c.list().view());
  EXPECT_EQ(text, c.text);
  // Entries joined by single spaces have one space fewer than entries: the five ciphers give 4.
  // Together with the checks below for doubled and outer spaces, this fixes the number of entries.
  EXPECT_EQ(std::count(text.begin(), text.end(), ' '), c.entries - 1);
  EXPECT_EQ(text.find("  "), std::string::npos);
  EXPECT_NE(text.front(), ' ');
  EXPECT_NE(text.back(), ' ');
  // Both temporaries live until the end of the full expression, so their buffers exist side by
  // side and equal addresses can only mean a shared text, never a buffer freed and used again.
  EXPECT_EQ(c.list().data() != c.list().data(), c.builtByEachCall);
}

// Pins down that this default is a constant object and not a function like the other three; the
// wrapper below and the uses without parentheses depend on it.
static_assert(std::is_same_v<decltype(Config::hostkeyDefault), Vok::String8 const>);
// Returns a copy of the constant. The copy shares its text, so two calls yield the same data
// address, which the hostkey case expects with its false.
Vok::String8 hostkeyList() { return Config::hostkeyDefault; }

// Adjacent literals are joined without a separator, so every piece but the last must end in a
// space. A new algorithm needs both its text and the entry count changed.
INSTANTIATE_TEST_SUITE_P(
    Lists, SshDefaultLists,
    ::testing::Values(
        ListCase{"cipher", &Config::cipherDefault,
                 "aes256-gcm@openssh.com aes128-gcm@openssh.com aes256-ctr aes192-ctr aes128-ctr",
                 5},
        ListCase{"kex", &Config::kexDefault,
                 "curve25519-sha256@libssh.org ecdh-sha2-nistp521 ecdh-sha2-nistp256 "
                 "ecdh-sha2-nistp384 diffie-hellman-group14-sha1",
                 5},
        ListCase{"mac", &Config::macDefault,
                 "hmac-sha2-512-etm@openssh.com hmac-sha2-256-etm@openssh.com "
                 "hmac-sha1-etm@openssh.com hmac-sha2-512 hmac-sha2-256 hmac-sha1",
                 6},
        ListCase{"hostkey", &hostkeyList, "ed25519 rsa ecdsa-nistp521", 3, false}),
    [](auto const& info) { return info.param.name; });

TEST(SshDefaults, ANewConfigHoldsTheListsAndWritingThemAgainIsNoChange) {
  testsupport::CallLog log;
  Vok::Ptr<Config> c = configFactory("s");
  auto r = Vok::adoptCreated(new recorders::SshConfig(&log, "r"));
  r->attach(c, true);
  // The function builds a new text on each call, so this write is recognised as equal by content
  // and not by address. The version stays 0 through all four writes.
  c->cipherIs(Config::cipherDefault());
  c->kexIs(Config::kexDefault());
  c->macIs(Config::macDefault());
  c->hostkeyIs(Config::hostkeyDefault);
  EXPECT_EQ(c->version(), 0u);
  c->fipsRestrictionsIs(true);
  // The one entry also confirms that the recorder was listening, so the silence during the four
  // earlier writes was real.
  EXPECT_EQ(log, (CallLog{"r:onFipsRestrictions"}));
  // Switching the restrictions on leaves the stored cipher list as it was; the setter does not
  // narrow it.
  EXPECT_EQ(c->cipher(), Config::cipherDefault());
}

TEST(SshDefaults, PerVrfServerStateDefersToTheGlobalOne) {
  // The per-VRF default names no state of its own, while the global configuration starts enabled.
  // Each factory result is a temporary that lives until its statement ends.
  EXPECT_EQ(vrfConfigFactory("v")->serverState(), ServerState::globalDefault);
  EXPECT_EQ(configFactory("s")->serverState(), ServerState::enabled);
}

TEST(SshReactor, KeySlotsStartAtTheKeyDefaultsAndAreWritable) {
  CallLog log;
  // The recorder gets no notifier, so its slots show their values from construction and no
  // notification can overwrite what the test writes.
  auto r = Vok::adoptCreated(new recorders::SshStatus(&log, "r"));
  EXPECT_EQ(r->sshKeyResetProcessedSlot.key, KeyType::rsa);
  EXPECT_EQ(r->sshKeygenInProgressSlot.key, KeyType::rsa);
  EXPECT_TRUE(r->tunnelSlot.key.empty());
  EXPECT_TRUE(r->vrfStatusSlot.key.empty());
  // The slot is plain data that a caller may set, both the key and the pending count beside it.
  r->tunnelSlot.key = "t1";
  r->tunnelSlot.pending = 2;
  EXPECT_EQ(r->tunnelSlot.key, "t1");
  auto s = Vok::adoptCreated(new recorders::SshConfig(&log, "s"));
  EXPECT_TRUE(s->knownHostSlot.key.empty());
  EXPECT_EQ(s->knownHostSlot.pending, 0u);
}

TEST(SshAttributes, ConfigTables) {
  using namespace golden;
  // Each row gives id, name, kind and, where there is one, a flag. The ids run without a gap from
  // 258 to 287, thirty rows. dscpValue is listed as checked because its setter can refuse a value,
  // and knownHost carries keyedByHost because the value supplies its own key.
  expectAttributes<Config>({{258, "idleTimeout", scalar},
                            {259, "successfulLoginTimeout", scalar},
                            {260, "authenticationMode", scalar},
                            {261, "cipherDefault", builtConstant},
                            {262, "cipher", scalar},
                            {263, "kexDefault", builtConstant},
                            {264, "kex", scalar},
                            {265, "macDefault", builtConstant},
                            {266, "mac", scalar},
                            {267, "hostkeyDefault", textConstant},
                            {268, "hostkey", scalar},
                            {269, "fipsRestrictions", scalar},
                            {270, "tunnel", children},
                            {271, "knownHost", keyed, keyedByHost},
                            {272, "enforceCheckHostKeys", scalar},
                            {273, "serverPort", scalar},
                            {274, "serverStateDefault", constant},
                            {275, "serverState", scalar},
                            {276, "logLevelDefault", constant},
                            {277, "logLevel", scalar},
                            {278, "vrfConfig", children},
                            {279, "permitEmptyPasswordsDefault", constant},
                            {280, "permitEmptyPasswords", scalar},
                            {281, "rekeyDataAmountDefault", constant},
                            {282, "rekeyDataAmount", scalar},
                            {283, "rekeyDataUnitDefault", constant},
                            {284, "rekeyDataUnit", scalar},
                            {285, "dscpValueDefault", constant},
                            {286, "dscpValue", checked},
                            {287, "serviceAclTypeVrfMap", child}});
  // tunnel and knownHost exist here too, but at 258 and 259 instead of the 270 and 271 of Config,
  // so an id has meaning only together with its entity type.
  expectAttributes<VrfConfig>({{258, "tunnel", children},
                               {259, "knownHost", keyed, keyedByHost},
                               {260, "serverState", scalar}});
  expectAttributes<TunnelConfig>({{258, "enable", scalar},
                                  {259, "localPort", scalar},
                                  {260, "remotePort", scalar},
                                  {261, "remoteHost", scalar},
                                  {262, "sshServerUsername", scalar},
                                  {263, "sshServerAddress", scalar},
                                  {264, "sshServerPort", scalar},
                                  {265, "unlimitedRestarts", scalar},
                                  {266, "serverAliveIntervalDefault", constant},
                                  {267, "serverAliveInterval", scalar},
                                  {268, "serverAliveMaxLostDefault", constant},
                                  {269, "serverAliveMaxLost", scalar}});
  // The request type has a single row, keyed by key type. Its counterpart in Status is
  // sshKeyResetProcessed, which also has id 258.
  expectAttributes<ConfigReq>({{258, "sshKeyResetRequest", keyed}});
}

TEST(SshAttributes, StatusTables) {
  using namespace golden;
  // The two keyed rows come first, so enabled has id 260 here, while in VrfStatus below it opens
  // the list at 258.
  expectAttributes<Status>({{258, "sshKeyResetProcessed", keyed},
                            {259, "sshKeygenInProgress", keyed},
                            {260, "enabled", scalar},
                            {261, "tunnel", children},
                            {262, "vrfStatus", children}});
  expectAttributes<VrfStatus>({{258, "enabled", scalar}, {259, "tunnel", children}});
  // The tunnel status has neither constants nor collections, so its seven ids follow one another
  // as scalars from 258 to 264.
  expectAttributes<TunnelStatus>({{258, "enabled", scalar},
                                  {259, "fullyConfigured", scalar},
                                  {260, "active", scalar},
                                  {261, "established", scalar},
                                  {262, "restartCount", scalar},
                                  {263, "lastRestartTime", scalar},
                                  {264, "lastRestartCause", scalar}});
}

// Defaults of absent keys, callbacks and ids of the collections, as the golden lists them.
KnownHost const host("h1", KeyType::ed25519, "AAAAC3Nza");
// This is what reading an absent host returns: empty texts and rsa, the value that key slots of
// this type start with too.
KnownHost const emptyHost("", KeyType::rsa, "");

TEST(SshCollections, Config) {
  using X = Config;
  // The table receives a factory and not an entity, so fresh ones can be made as needed. A case
  // keyed by host lists a value and the absent value but no separate key, because the key is the
  // host inside the value: "h1" here.
  testsupport::expectCollectionTable<recorders::SshConfig, X>(
      [] { return configFactory("s"); },
      {CHILDREN_CASE(X, tunnel, 270, "onTunnel(key)"),
       KEYED_BY_HOST_CASE(X, knownHost, 271, "onKnownHost(key)", host, emptyHost),
       CHILDREN_CASE(X, vrfConfig, 278, "onVrfConfig(key)"),
       CHILD_CASE(X, serviceAclTypeVrfMap, 287, "onServiceAclTypeVrfMap")});
}

TEST(SshCollections, VrfConfigAndConfigReq) {
  testsupport::expectCollectionTable<recorders::SshVrfConfig, VrfConfig>(
      [] { return vrfConfigFactory("v"); },
      {CHILDREN_CASE(VrfConfig, tunnel, 258, "onTunnel(key)"),
       KEYED_BY_HOST_CASE(VrfConfig, knownHost, 259, "onKnownHost(key)", host, emptyHost)});
  // The keyed case gives key, value and absent value in that order: dsa, 1.7e9 and 0.0. A request
  // never made therefore reads as zero.
  testsupport::expectCollectionTable<recorders::SshConfigReq, ConfigReq>(
      [] { return configReqFactory("q"); },
      {KEYED_CASE(ConfigReq, sshKeyResetRequest, 258, "onSshKeyResetRequest(key)", KeyType::dsa,
                  1.7e9, 0.0)});
}

TEST(SshCollections, Status) {
  using X = Status;
  // Both keyed rows use a key type as key but hold different values, a number with 0.0 when absent
  // and a flag with false when absent.
  testsupport::expectCollectionTable<recorders::SshStatus, X>(
      [] { return statusFactory("s"); },
      {KEYED_CASE(X, sshKeyResetProcessed, 258, "onSshKeyResetProcessed(key)",
                  KeyType::ecdsa_nistp256, 1.7e9, 0.0),
       KEYED_CASE(X, sshKeygenInProgress, 259, "onSshKeygenInProgress(key)", KeyType::ed25519, true,
                  false),
       CHILDREN_CASE(X, tunnel, 261, "onTunnel(key)"),
       CHILDREN_CASE(X, vrfStatus, 262, "onVrfStatus(key)")});
  // The per-VRF status has one collection; its enabled flag is a scalar and is covered by the
  // scalar table.
  testsupport::expectCollectionTable<recorders::SshVrfStatus, VrfStatus>(
      [] { return vrfStatusFactory("v"); },
      {CHILDREN_CASE(VrfStatus, tunnel, 259, "onTunnel(key)")});
}

// Two known hosts of one host name cannot be held together: the later replaces the earlier,
// in place.
TEST(SshCollections, AKnownHostIsHeldUnderItsHostName) {
  auto c = configFactory("s");
  c->knownHostIs(host);
  // Same host, but another key type and key text, so this is a change and not an equal write: the
  // version goes from 1 to 2.
  c->knownHostIs(KnownHost("h1", KeyType::rsa, "AAAAB3"));
  EXPECT_EQ(c->knownHost("h1"), KnownHost("h1", KeyType::rsa, "AAAAB3"));
  EXPECT_EQ(c->version(), 2u);
  unsigned n = 0;
  // Counting by iteration shows that no second entry is left beside the replaced one, which the
  // lookup above could not reveal.
  for (auto it = c->knownHostIteratorConst(); !it.atEnd(); it.advance()) ++n;
  EXPECT_EQ(n, 1u);
  // A host unknown to a new per-VRF configuration reads as the empty value, not as a failure.
  EXPECT_TRUE(vrfConfigFactory("v")->knownHost("h1") == emptyHost);
}

// Names what it hears of the children, in order.
struct ChildNames : recorders::SshConfig {
  using Recorder::Recorder;
  // These overrides replace the recording ones, so children go into heard while the remaining
  // callbacks still go to the log. The test can then check the two separately.
  void onTunnel(Vok::Name n) override { heard.push_back("onTunnel(" + text(n) + ")"); }
  void onVrfConfig(Vok::Name n) override { heard.push_back("onVrfConfig(" + text(n) + ")"); }
  void onServiceAclTypeVrfMap() override { heard.push_back("onServiceAclTypeVrfMap"); }
  // Copies the characters, so the entry stays valid after the name and the child it belonged to
  // are gone.
  static std::string text(Vok::Name const& n) { return std::string(n.view()); }
  std::vector<std::string> heard;
};

// Every tunnel in the collection's order, then every per-VRF configuration, then the access
// list; the tunnels of a per-VRF configuration leave with it, unheard by the global reactor.
TEST(SshEnd, ConfigTellsTunnelsThenVrfConfigsThenTheAccessList) {
  CallLog log;
  // Declared outside the block so that it outlives the configuration; it can be read after the end
  // it has listened to.
  Vok::Ptr<ChildNames> r = Vok::adoptCreated(new ChildNames(&log, "r"));
  std::vector<std::string> expected;
  // Holds a reference to a tunnel inside a per-VRF configuration, so the tunnel survives its
  // owners and its parent can still be asked for at the end.
  Vok::Ptr<TunnelConfig> inVrf;
  {
    // The only lasting reference to the configuration is this local one, so the closing brace of
    // the block is what ends it.
    Vok::Ptr<Config> c = configFactory("s");
    for (char const* n : {"t1", "t2", "t3"}) c->tunnelIs(n);
    for (char const* n : {"blue", "red"}) c->vrfConfigIs(n);
    // The name t1 is used by a global tunnel as well. If the inner tunnel were announced to this
    // reactor, a second onTunnel(t1) would appear in heard.
    inVrf = c->vrfConfig("blue")->tunnelIs("t1");
    c->serviceAclTypeVrfMapIs("acl");
    // A keyed entry is no child and leaves silently, so nothing is added to expected for it.
    c->knownHostIs(host);
    // The expected names are read from the iterator, not from the order of creation, because the
    // collection is free to keep its children in another order.
    for (auto it = c->tunnelIteratorConst(); !it.atEnd(); it.advance()) {
      expected.push_back("onTunnel(" + ChildNames::text(it->name()) + ")");
    }
    for (auto it = c->vrfConfigIteratorConst(); !it.atEnd(); it.advance()) {
      expected.push_back("onVrfConfig(" + ChildNames::text(it->name()) + ")");
    }
    expected.push_back("onServiceAclTypeVrfMap");
    // Attached last, so creating the children is not heard, and attached weakly, since a strong
    // reactor would hold a reference and the block's end would not end the configuration.
    r->attach(c, true);
  }
  EXPECT_EQ(r->heard, expected);
  // The end of life is announced once, and the tunnels, per-VRF configurations and access list
  // went to heard instead of the log.
  EXPECT_EQ(log, (CallLog{"r:onZeroReferences"}));
  // The configuration "blue" ended along with its owner and released its own tunnel, which now has
  // no parent although the test still holds it.
  EXPECT_FALSE(inVrf->parent());
}
}  // namespace
