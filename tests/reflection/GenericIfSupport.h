// What the entity-interface tests share: an activity that writes down what an interface tells
// the framework, and each entity type's reactor callbacks as pokes, one per notifying row of
// its list, that a test fires at an interface's adapter.
//
// Log entries: "actsm", "redispatch", "handle <pending>", "default <id>", "exception <id>",
// "zero", "attr <id>" and "attr <id> key" (the key's interface is kept in keys).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <vok/Activity.h>
#include <vok/GenericIf.h>

#include "entity/Console.h"
#include "entity/DovrinSystem.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "entity/Time.h"

namespace testsupport {

// Each override appends one entry, so log holds the calls in the order in which they arrived. The
// reactor that called is not recorded: entries from two reactors sharing one Activity cannot be
// told apart.
class Activity : public Vok::ActivitySm {
 public:
  std::vector<std::string> log;
  // Grows only for attribute calls that bring a key, so the n-th element belongs to the n-th log
  // entry ending in " key", not to the n-th entry of the log.
  std::vector<Vok::Ptr<Vok::GenericIf const>> keys;
  // onAttribute throws, as a generic tool may.
  bool attributeThrows = false;

  void onActsm(Vok::PtrInterface::NotifieeConst const&) override { log.push_back("actsm"); }
  void onRedispatch(Vok::PtrInterface::NotifieeConst const&) override {
    log.push_back("redispatch");
  }
  void onHandleNotification(Vok::PtrInterface::NotifieeConst const&, Vok::ActivityConfig*,
                            Vok::AttributeId pending) override {
    log.push_back("handle " + std::to_string(pending));
  }
  void onDefault(Vok::PtrInterface::NotifieeConst const&, Vok::ActivityConfig*, Vok::AttributeId id,
                 bool) override {
    log.push_back("default " + std::to_string(id));
  }
  void onNotificationException(Vok::PtrInterface::NotifieeConst const&,
                               Vok::AttributeId id) override {
    log.push_back("exception " + std::to_string(id));
  }
  void onZeroReferences(Vok::PtrInterface::NotifieeConst const&) override { log.push_back("zero"); }
  void onAttribute(Vok::GenericIf const&, Vok::AttributeId id, Vok::GenericIf const* key) override {
    log.push_back("attr " + std::to_string(id) + (key ? " key" : ""));
    if (key) keys.emplace_back(key);
    // Throws last, after the entry and the key are stored, so a test can still see that the call
    // was made.
    if (attributeThrows) throw std::runtime_error("tool failure");
  }
};

// One notifying row: its callback on a reactor of the type and, for a collection, its keyless
// callback, its pending count and the address of a default key.
template <class X>
struct Poke {
  using Reactor = typename X::NotifieeConst;
  Vok::AttributeId id;
  // A plain function pointer, filled from a lambda without captures; the reactor to act on is
  // passed in on each call.
  void (*callback)(Reactor&);
  // This and the two members below stay null for a row that is not a collection, so a test must
  // check them before calling.
  void (*keyless)(Reactor&) = nullptr;
  // Returns a reference into the reactor, so a test can set the pending count as well as read it.
  std::uint8_t& (*pending)(Reactor&) = nullptr;
  void const* (*defaultKey)() = nullptr;
};

// Declared without a general definition: a type that has no TEST_POKES line below compiles here
// but fails at link time.
template <class X>
std::vector<Poke<X>> const& pokes();

// Lets the macros build a key from any type name. Written directly, a type of two words such as
// unsigned char could not be followed by braces in an expression.
template <class T>
T defaultValue() {
  return T{};
}

}  // namespace testsupport

// Pastes the row's kind onto a prefix and hands the other arguments to the macro of that name. A
// SCALAR row thus goes to TEST_POKE_SCALAR, which is an alias of TEST_POKE_UNKEYED. A kind without
// a macro here leaves an undeclared name and stops the build.
#define TEST_POKE_ROW(KIND, ...) TEST_POKE_##KIND(__VA_ARGS__)
// The trailing comma is part of the expansion, so the rows of a list join up into one initializer.
#define TEST_POKE_UNKEYED(ID, NAME, CALLBACK, ...) {ID, [](Reactor& r) { r.on##CALLBACK(); }},
// Expands to nothing, so constant rows add no poke.
#define TEST_POKE_NONE(...)
#define TEST_POKE_SCALAR TEST_POKE_UNKEYED
#define TEST_POKE_CHECKED TEST_POKE_UNKEYED
#define TEST_POKE_VIRTUAL TEST_POKE_UNKEYED
#define TEST_POKE_CHILD TEST_POKE_UNKEYED
#define TEST_POKE_QUEUE_METADATA TEST_POKE_UNKEYED
#define TEST_POKE_CONSTANT TEST_POKE_NONE
#define TEST_POKE_TEXT_CONSTANT TEST_POKE_NONE
#define TEST_POKE_BUILT_CONSTANT TEST_POKE_NONE
// ByKey is reached through a pointer to member that the reactor class holds as a static. For
// CALLBACK Foo and NAME bar the row calls the function behind Reactor::onFooByKey with a default
// key, calls onFoo() as the keyless form, and exposes barSlot.pending. The default key is a
// function-local static, so its address stays valid after the call.
#define TEST_POKE_KEYED(ID, NAME, CALLBACK, KEY, ...)                                           \
  {ID, [](Reactor& r) { (r.*Reactor::on##CALLBACK##ByKey)(testsupport::defaultValue<KEY>()); }, \
   [](Reactor& r) { r.on##CALLBACK(); },                                                        \
   [](Reactor& r) -> std::uint8_t& { return r.NAME##Slot.pending; },                            \
   []() -> void const* {                                                                        \
     static KEY const k{};                                                                      \
     return &k;                                                                                 \
   }},
#define TEST_POKE_CHILDREN TEST_POKE_KEYED
#define TEST_POKE_QUEUE TEST_POKE_KEYED

// Without inline, this full specialization would be defined once in each source file that includes
// the header, and the link would fail. The body is looked up inside testsupport, which is why Poke
// needs no qualifier there. The vector is built on the first call.
#define TEST_POKES(X, LIST)                                                 \
  template <>                                                               \
  inline std::vector<testsupport::Poke<X>> const& testsupport::pokes<X>() { \
    using Reactor = X::NotifieeConst;                                       \
    static std::vector<Poke<X>> const all{LIST(TEST_POKE_ROW)};             \
    return all;                                                             \
  }

// Each line expands the entity's own attribute list, so a row added to a list gains its poke
// without a change here, as long as its kind is handled above.
TEST_POKES(System::HostAddr, DOVRIN_SYSTEM_HOST_ADDR_ATTRIBUTES)
TEST_POKES(System::NetConfig, DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES)
TEST_POKES(System::NetStatus, DOVRIN_SYSTEM_NET_STATUS_ATTRIBUTES)
TEST_POKES(System::EmailConfig, DOVRIN_SYSTEM_EMAIL_CONFIG_ATTRIBUTES)
TEST_POKES(System::BannerConfig, DOVRIN_SYSTEM_BANNER_CONFIG_ATTRIBUTES)
TEST_POKES(System::CoredumpControlConfig, DOVRIN_SYSTEM_COREDUMP_CONTROL_CONFIG_ATTRIBUTES)
TEST_POKES(System::CoredumpControlStatus, DOVRIN_SYSTEM_COREDUMP_CONTROL_STATUS_ATTRIBUTES)
TEST_POKES(System::TraceControlConfig, DOVRIN_SYSTEM_TRACE_CONTROL_CONFIG_ATTRIBUTES)
TEST_POKES(Time::Zone::Config, DOVRIN_TIME_ZONE_CONFIG_ATTRIBUTES)
TEST_POKES(Time::Zone::Status, DOVRIN_TIME_ZONE_STATUS_ATTRIBUTES)
TEST_POKES(Mgmt::Telnet::VrfConfig, DOVRIN_TELNET_VRF_CONFIG_ATTRIBUTES)
TEST_POKES(Mgmt::Telnet::Config, DOVRIN_TELNET_CONFIG_ATTRIBUTES)
TEST_POKES(Mgmt::Ssh::TunnelConfig, DOVRIN_SSH_TUNNEL_CONFIG_ATTRIBUTES)
TEST_POKES(Mgmt::Ssh::VrfConfig, DOVRIN_SSH_VRF_CONFIG_ATTRIBUTES)
TEST_POKES(Mgmt::Ssh::Config, DOVRIN_SSH_CONFIG_ATTRIBUTES)
TEST_POKES(Mgmt::Ssh::ConfigReq, DOVRIN_SSH_CONFIG_REQ_ATTRIBUTES)
TEST_POKES(Mgmt::Ssh::TunnelStatus, DOVRIN_SSH_TUNNEL_STATUS_ATTRIBUTES)
TEST_POKES(Mgmt::Ssh::VrfStatus, DOVRIN_SSH_VRF_STATUS_ATTRIBUTES)
TEST_POKES(Mgmt::Ssh::Status, DOVRIN_SSH_STATUS_ATTRIBUTES)
TEST_POKES(Mgmt::Console::Config, DOVRIN_CONSOLE_CONFIG_ATTRIBUTES)
TEST_POKES(Mgmt::NetworkUrl::Config, DOVRIN_NETWORK_URL_CONFIG_ATTRIBUTES)
TEST_POKES(Mgmt::Defaults::Config, DOVRIN_MGMT_DEFAULTS_CONFIG_ATTRIBUTES)
