// Type objects and descriptors of the library as this program loaded it (no introspection
// reactor, so nothing was declared): one object per accessor, named by its full name, with its
// short name and base; entity descriptors enrolled once each in start-up order; creation by
// name; the attribute-descriptor caches, all null.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vok/Dir.h>
#include <vok/Exception.h>

#include "entity/Console.h"
#include "entity/DovrinSystem.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/SessionTimeout.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "entity/Time.h"
#include "registry/Startup.h"
#include "tests/registry/GoldenStartup.h"

namespace {

using Vok::VokType;

enum class Kind { entity, child, value, enumeration };

struct TypeObject {
  std::string_view fullName;
  std::string_view shortName;
  VokType* (*accessor)();
  Kind kind;
};

// Written from the accessor and descriptor tables of the type registry, in start-up order.
TypeObject const typeObjects[] = {
    {"System::CoredumpControlConfig::CoredumpConfigEnum", "CoredumpConfigEnum",
     &System::CoredumpControlConfig::_fwkType_CoredumpConfigEnum, Kind::enumeration},
    {"System::CoredumpControlStatus::CoredumpStatusEnum", "CoredumpStatusEnum",
     &System::CoredumpControlStatus::_fwkType_CoredumpStatusEnum, Kind::enumeration},
    {"System::ServerState", "ServerState", &System::_fwkType_ServerState, Kind::enumeration},
    {"System::NameServerId", "NameServerId", &System::NameServerId::_fwkType, Kind::value},
    {"System::HostAddr", "HostAddr", &System::HostAddr::_fwkType, Kind::child},
    {"System::NetConfig", "NetConfig", &System::NetConfig::_fwkType, Kind::entity},
    {"System::EmailConfig", "EmailConfig", &System::EmailConfig::_fwkType, Kind::entity},
    {"System::NetStatus", "NetStatus", &System::NetStatus::_fwkType, Kind::entity},
    {"System::BannerConfig", "BannerConfig", &System::BannerConfig::_fwkType, Kind::entity},
    {"System::CoredumpControlConfig", "CoredumpControlConfig",
     &System::CoredumpControlConfig::_fwkType, Kind::entity},
    {"System::CoredumpControlStatus", "CoredumpControlStatus",
     &System::CoredumpControlStatus::_fwkType, Kind::entity},
    {"System::TraceControlConfig", "TraceControlConfig", &System::TraceControlConfig::_fwkType,
     Kind::entity},
    {"Time::Zone::Config", "Config", &Time::Zone::Config::_fwkType, Kind::entity},
    {"Time::Zone::Status", "Status", &Time::Zone::Status::_fwkType, Kind::entity},
    {"Mgmt::SessionTimeout::IdleSessionTimeout", "IdleSessionTimeout",
     &Mgmt::SessionTimeout::IdleSessionTimeout::_fwkType, Kind::value},
    {"Mgmt::SessionTimeout::SuccessfulLoginTimeout", "SuccessfulLoginTimeout",
     &Mgmt::SessionTimeout::SuccessfulLoginTimeout::_fwkType, Kind::value},
    {"Mgmt::Telnet::VrfConfig", "VrfConfig", &Mgmt::Telnet::VrfConfig::_fwkType, Kind::child},
    {"Mgmt::Telnet::Config", "Config", &Mgmt::Telnet::Config::_fwkType, Kind::entity},
    {"Mgmt::Ssh::AuthenticationMode", "AuthenticationMode", &Mgmt::Ssh::_fwkType_AuthenticationMode,
     Kind::enumeration},
    {"Mgmt::Ssh::KeyType", "KeyType", &Mgmt::Ssh::_fwkType_KeyType, Kind::enumeration},
    {"Mgmt::Ssh::RekeyUnit", "RekeyUnit", &Mgmt::Ssh::_fwkType_RekeyUnit, Kind::enumeration},
    {"Mgmt::Ssh::ServerPort", "ServerPort", &Mgmt::Ssh::ServerPort::_fwkType, Kind::value},
    {"Mgmt::Ssh::KnownHost", "KnownHost", &Mgmt::Ssh::KnownHost::_fwkType, Kind::value},
    {"Mgmt::Ssh::LogLevel", "LogLevel", &Mgmt::Ssh::_fwkType_LogLevel, Kind::enumeration},
    {"Mgmt::Ssh::PermitEmptyPasswords", "PermitEmptyPasswords",
     &Mgmt::Ssh::_fwkType_PermitEmptyPasswords, Kind::enumeration},
    {"Mgmt::Ssh::TunnelConfig", "TunnelConfig", &Mgmt::Ssh::TunnelConfig::_fwkType, Kind::child},
    {"Mgmt::Ssh::TunnelStatus", "TunnelStatus", &Mgmt::Ssh::TunnelStatus::_fwkType, Kind::child},
    {"Mgmt::Ssh::VrfConfig", "VrfConfig", &Mgmt::Ssh::VrfConfig::_fwkType, Kind::child},
    {"Mgmt::Ssh::VrfStatus", "VrfStatus", &Mgmt::Ssh::VrfStatus::_fwkType, Kind::child},
    {"Mgmt::Ssh::Config", "Config", &Mgmt::Ssh::Config::_fwkType, Kind::entity},
    {"Mgmt::Ssh::ConfigReq", "ConfigReq", &Mgmt::Ssh::ConfigReq::_fwkType, Kind::entity},
    {"Mgmt::Ssh::Status", "Status", &Mgmt::Ssh::Status::_fwkType, Kind::entity},
    {"Mgmt::Console::Config", "Config", &Mgmt::Console::Config::_fwkType, Kind::entity},
    {"Mgmt::NetworkUrl::Protocol", "Protocol", &Mgmt::NetworkUrl::_fwkType_Protocol,
     Kind::enumeration},
    {"Mgmt::NetworkUrl::Config", "Config", &Mgmt::NetworkUrl::Config::_fwkType, Kind::entity},
    {"Mgmt::Defaults::HashAlgorithm", "HashAlgorithm", &Mgmt::Defaults::_fwkType_HashAlgorithm,
     Kind::enumeration},
    {"Mgmt::Defaults::Config", "Config", &Mgmt::Defaults::Config::_fwkType, Kind::entity},
};

bool isEntity(Kind k) { return k == Kind::entity || k == Kind::child; }

TEST(TypeObjects, OneObjectPerTypeNamedByItsFullNameWithItsShortNameAndBase) {
  ASSERT_EQ(std::size(typeObjects), 37u);
  for (TypeObject const& t : typeObjects) {
    VokType* const d = t.accessor();
    ASSERT_NE(d, nullptr) << t.fullName;
    EXPECT_EQ(t.accessor(), d) << t.fullName;
    EXPECT_EQ(VokType::typeNode(Vok::Name(t.fullName)), d) << t.fullName;
    EXPECT_EQ(d->name().view(), t.shortName) << t.fullName;
    EXPECT_EQ(d->base(), isEntity(t.kind) ? Vok::Entity::_fwkType() : nullptr) << t.fullName;
    EXPECT_EQ(d->scope(), nullptr) << t.fullName;
    // Nothing was declared: no flags, no size, no attributes.
    EXPECT_EQ(d->typeFlags(), 0u) << t.fullName;
    EXPECT_EQ(d->attributeQ().count(), 0u) << t.fullName;
  }
}

TEST(TypeObjects, FwkTypeOfAnEntityOrValueIsItsAccessorsObject) {
  EXPECT_EQ(System::netConfigFactory("n")->fwkType().ptr(), System::NetConfig::_fwkType());
  Vok::Ptr<Vok::PtrInterface const> viaBase = Mgmt::Console::Config::ConfigIs("c");
  EXPECT_EQ(viaBase->fwkType().ptr(), Mgmt::Console::Config::_fwkType());
  EXPECT_EQ(Mgmt::Defaults::configFactory("d")->fwkType().ptr(),
            Mgmt::Defaults::Config::_fwkType());
  EXPECT_EQ(System::NameServerId(2).fwkType(), System::NameServerId::_fwkType());
  EXPECT_EQ(Mgmt::SessionTimeout::IdleSessionTimeout().fwkType(),
            Mgmt::SessionTimeout::IdleSessionTimeout::_fwkType());
  EXPECT_EQ(Mgmt::SessionTimeout::SuccessfulLoginTimeout().fwkType(),
            Mgmt::SessionTimeout::SuccessfulLoginTimeout::_fwkType());
  EXPECT_EQ(Mgmt::Ssh::ServerPort(22).fwkType(), Mgmt::Ssh::ServerPort::_fwkType());
  EXPECT_EQ(Mgmt::Ssh::KnownHost().fwkType(), Mgmt::Ssh::KnownHost::_fwkType());
}

// Without a reactor each accessor made its own descriptor, in start-up order.
TEST(TypeObjects, EntityDescriptorsAreEnrolledOnceEachInCreationOrder) {
  std::vector<VokType const*> ours;
  std::vector<VokType const*> all;
  for (TypeObject const& t : typeObjects) {
    if (isEntity(t.kind)) ours.push_back(t.accessor());
    all.push_back(t.accessor());
  }
  std::vector<VokType const*> enrolled;
  auto const& derived = Vok::Entity::_fwkType()->derivedTypeQ();
  for (VokType::DerivedTypeQueue::IteratorConst it(&derived, nullptr); !it.atEnd(); it.advance()) {
    if (std::find(all.begin(), all.end(), it->ptr()) != all.end()) enrolled.push_back(it->ptr());
  }
  EXPECT_EQ(enrolled, ours);
}

TEST(Descriptors, NewEntityByNameMakesANewParentlessEntityOfTheType) {
  Vok::Ptr<Vok::Dir> dir = Vok::adoptCreated(new Vok::Dir(Vok::Name("dir")));
  int made = 0;
  for (TypeObject const& t : typeObjects) {
    if (t.kind != Kind::entity) continue;
    VokType* const d = t.accessor();
    for (Vok::Dir* in : {static_cast<Vok::Dir*>(nullptr), dir.ptr()}) {
      Vok::Ptr<Vok::Entity> a = d->newEntity(Vok::Name("one"), in);
      Vok::Ptr<Vok::Entity> b = d->newEntity(Vok::Name("one"), in);
      ASSERT_TRUE(a && b) << t.fullName;
      EXPECT_NE(a.ptr(), b.ptr()) << t.fullName;
      EXPECT_EQ(a->name(), "one") << t.fullName;
      EXPECT_EQ(a->parent(), nullptr) << t.fullName;
      EXPECT_EQ(a->fwkType().ptr(), d) << t.fullName;
      EXPECT_EQ(a->version(), 0u) << t.fullName;
      EXPECT_EQ(a->fullName(), "/one") << t.fullName;
    }
    ++made;
  }
  EXPECT_EQ(made, 16);
  // At its defaults: the console's through ConfigIs, as every other.
  Vok::Ptr<Vok::Entity> console =
      Mgmt::Console::Config::_fwkType()->newEntity(Vok::Name("c"), nullptr);
  EXPECT_EQ(static_cast<Mgmt::Console::Config&>(*console).idleTimeout().timeout(), 0.0);
  Vok::Ptr<Vok::Entity> telnet =
      Mgmt::Telnet::Config::_fwkType()->newEntity(Vok::Name("t"), nullptr);
  EXPECT_EQ(static_cast<Mgmt::Telnet::Config&>(*telnet).serverState(),
            System::ServerState::disabled);
}

TEST(Descriptors, KeyedChildTypesLeaveCreationByNameToTheFramework) {
  for (TypeObject const& t : typeObjects) {
    if (t.kind != Kind::child) continue;
    EXPECT_THROW(t.accessor()->newEntity(Vok::Name("one"), nullptr), Vok::Exception) << t.fullName;
  }
}

TEST(AttributeCache, OneHundredSixtyFiveSlotsAllNullWhenNothingWasDeclared) {
  std::size_t total = 0;
  for (golden::EntityLookups const& e : golden::entityLookups) {
    std::size_t n = 0;
    Vok::VokAttr const* const* slots = dovrinAttributeSlots(std::string(e.entity).c_str(), &n);
    EXPECT_EQ(n, golden::slotNames(e).size()) << e.entity;
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(slots[i], nullptr) << e.entity << " " << i;
    total += n;
  }
  EXPECT_EQ(total, 165u);
  std::size_t n = 1;
  EXPECT_EQ(dovrinAttributeSlots("System::NameServerId", &n), nullptr);
  EXPECT_EQ(n, 0u);
}

}  // namespace
