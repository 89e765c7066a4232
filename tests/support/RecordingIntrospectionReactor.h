// Introspection reactors for tests: RecordingIntrospectionReactor, which logs every call made to
// it and, through the stand-in's type-call listener, every call made on a type descriptor or an
// attribute scope; and DiscardingIntrospectionReactor, which is active and keeps nothing.
//
// The recording reactor logs only while it is active; its hook hears of every call either way,
// before the call takes effect, and may switch the activity or throw. One entry per call, the
// operation and its arguments separated by spaces. A descriptor is written by its full name (the
// one typeNodeIs gave it, else the scope path it was declared under, else "?" and its short
// name), resolved when the log is read; an attribute by its owner, "::" and its name; an
// attribute scope by its owner; a missing one as "null"; flag words in hex, low word first:
//
//   handleNameSpace Mgmt
//   handleType Mgmt::Console::Config base Vok::Entity     (the path of the scopes open then)
//   defNoninstantiatingAttr Mgmt::Console::Config idleTimeout value
//       Mgmt::SessionTimeout::IdleSessionTimeout key null flags 0x220143/0x1000400
//       introspection 2 id 258                             (on one line)
//   handleAttr Mgmt::Console::Config::name
//   handleAttrContextExit
//   handleScopeExit
//   typeNodeIs Config Mgmt::Console::Config               (short name, then the full name given)
//   isEntityIs Mgmt::Console::Config true                 (isValueIs, isEnumTypeIs and
//                                                          hasGenericIfSupportIs alike)
//   typeFlagsDoEmbeddedWriteConstraints Mgmt::Console::Config
//   sizeIs Mgmt::Console::Config 24
//   constructorArgNameQEnq Mgmt::Console::Config name     (constructorArgTypeQEnq alike)
//   attributeQEnq Mgmt::Console::Config Mgmt::Console::Config::name
//   valAttrIs Mgmt::NetworkUrl::Protocol Mgmt::NetworkUrl::Protocol::value
//   derivedTypeQEnq Vok::Entity Mgmt::Console::Config
//   attr Mgmt::Console::Config idleTimeout                (attrDel alike)
//   attrIs Mgmt::Telnet::Config vrfConfig element Mgmt::Telnet::VrfConfig
//       key Mgmt::Telnet::Config::name peer null flags 0x9a20143/0x11000400 id 261
//   inheritedAttrFor Vok::Entity::name Mgmt::Console::Config
//   keyTypeIs Mgmt::Telnet::Config::vrfConfig Vok::Name
//   collectionFlagsIs Mgmt::Telnet::Config::vrfConfig 0x22
//   keyPositionIs Mgmt::Telnet::Config::vrfConfig 0
//   keyNameIs Mgmt::Telnet::Config::vrfConfig name        (childArgTypeIs, childArgNameIs alike)
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <vok/IntrospectionReactor.h>

namespace testsupport {

class RecordingIntrospectionReactor : public Vok::IntrospectionReactor,
                                      public Vok::TypeCallListener {
 public:
  explicit RecordingIntrospectionReactor(bool active = true);
  ~RecordingIntrospectionReactor() override;

  // Makes this the process-wide reactor and type-call listener; the destructor undoes it.
  void install();
  void uninstall();

  void activeIs(bool active) { activity_.active = active; }

  // The log, with every descriptor's name as known now.
  std::vector<std::string> log() const;
  std::size_t logSize() const { return entries_.size(); }
  // A call's entry as it reads at the time of the call (what the hook is given).
  using Hook = std::function<void(RecordingIntrospectionReactor&, std::string const& entry)>;
  Hook beforeCall;
  // The logged call of that index (from 0) throws a Vok::Exception in place of taking effect;
  // its entry stays in the log.
  long throwAt = -1;

  void handleNameSpace(char const* name) override;
  void handleType(Vok::Ptr<Vok::VokType const> const& type,
                  Vok::Ptr<Vok::VokType const> const& base) override;
  Vok::Ptr<Vok::VokAttr> defNoninstantiatingAttr(
      Vok::Ptr<Vok::VokType> const& owner, Vok::Name name, Vok::Ptr<Vok::VokType> const& valueType,
      Vok::Ptr<Vok::VokType> const& keyType, Vok::VokAttr::AttrFlags const& flags,
      Vok::VokAttr::VokAttrIntrospectionFlags introspectionFlags, Vok::AttributeId id) override;
  void handleAttr(Vok::Ptr<Vok::VokAttr> const& attr) override;
  void handleAttrContextExit() override;
  void handleScopeExit() override;

  void onTypeCall(Vok::TypeCall const& call) override;

 private:
  // The pieces of an entry: a descriptor's name (when one is given) followed by text.
  using Entry = std::vector<std::pair<Vok::VokType const*, std::string>>;
  void record(Entry entry);
  std::string render(Entry const& entry) const;
  std::string typeName(Vok::VokType const* type) const;

  Activity activity_;
  bool installed_ = false;
  std::vector<Entry> entries_;
  // Where handleType found each descriptor: the path of the scopes open then.
  std::map<Vok::VokType const*, std::string> declaredAt_;
};

// Active; accepts every call and keeps nothing (defNoninstantiatingAttr answers null).
class DiscardingIntrospectionReactor : public Vok::IntrospectionReactor {
 public:
  DiscardingIntrospectionReactor();
  ~DiscardingIntrospectionReactor() override;

  void handleNameSpace(char const*) override {}
  void handleType(Vok::Ptr<Vok::VokType const> const&,
                  Vok::Ptr<Vok::VokType const> const&) override {}
  Vok::Ptr<Vok::VokAttr> defNoninstantiatingAttr(Vok::Ptr<Vok::VokType> const&, Vok::Name,
                                                 Vok::Ptr<Vok::VokType> const&,
                                                 Vok::Ptr<Vok::VokType> const&,
                                                 Vok::VokAttr::AttrFlags const&,
                                                 Vok::VokAttr::VokAttrIntrospectionFlags,
                                                 Vok::AttributeId) override {
    return nullptr;
  }
  void handleAttr(Vok::Ptr<Vok::VokAttr> const&) override {}
  void handleAttrContextExit() override {}
  void handleScopeExit() override {}

 private:
  Activity activity_{1};
};

}  // namespace testsupport
