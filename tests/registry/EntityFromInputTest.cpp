// Creation of an entity from an attribute-log input by each of the 22 entity descriptors: the
// name is the input's next string, exactly one string is read, the other arguments make no
// difference, and an input without a whole string is refused with the framework's exception.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <vok/Exception.h>
#include <vok/NboAttrLog.h>

#include "entity/Console.h"
#include "entity/DovrinSystem.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "entity/Time.h"
#include "support/LogRecords.h"

namespace {

using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
using Bytes = std::vector<std::uint8_t>;

struct EntityType {
  std::string_view fullName;
  Vok::VokType* (*accessor)();
  bool (*isOne)(Vok::Entity const*);
};

template <class X>
bool isA(Vok::Entity const* e) {
  return dynamic_cast<X const*>(e) != nullptr;
}

#define ENTITY_TYPE(X) \
  EntityType { #X, &X::_fwkType, &isA < X> }

// The 22 entity types, children included.
EntityType const entityTypes[] = {
    ENTITY_TYPE(System::HostAddr),
    ENTITY_TYPE(System::NetConfig),
    ENTITY_TYPE(System::EmailConfig),
    ENTITY_TYPE(System::NetStatus),
    ENTITY_TYPE(System::BannerConfig),
    ENTITY_TYPE(System::CoredumpControlConfig),
    ENTITY_TYPE(System::CoredumpControlStatus),
    ENTITY_TYPE(System::TraceControlConfig),
    ENTITY_TYPE(Time::Zone::Config),
    ENTITY_TYPE(Time::Zone::Status),
    ENTITY_TYPE(Mgmt::Telnet::VrfConfig),
    ENTITY_TYPE(Mgmt::Telnet::Config),
    ENTITY_TYPE(Mgmt::Ssh::TunnelConfig),
    ENTITY_TYPE(Mgmt::Ssh::TunnelStatus),
    ENTITY_TYPE(Mgmt::Ssh::VrfConfig),
    ENTITY_TYPE(Mgmt::Ssh::VrfStatus),
    ENTITY_TYPE(Mgmt::Ssh::Config),
    ENTITY_TYPE(Mgmt::Ssh::ConfigReq),
    ENTITY_TYPE(Mgmt::Ssh::Status),
    ENTITY_TYPE(Mgmt::Console::Config),
    ENTITY_TYPE(Mgmt::NetworkUrl::Config),
    ENTITY_TYPE(Mgmt::Defaults::Config),
};
#undef ENTITY_TYPE

Vok::Ptr<Vok::NboAttrLog::In> input(Bytes const& bytes) {
  auto in = Vok::makeCounted<Vok::NboAttrLog::In>(0x1000);
  if (!bytes.empty()) in->received(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return in;
}

TEST(EntityFromInput, EachDescriptorNamesItsNewEntityByTheNextStringAndReadsOnlyThat) {
  ASSERT_EQ(std::size(entityTypes), 22u);
  int entry = 0;
  struct Call {
    std::uint32_t bits;
    unsigned number;
    Vok::PtrInterface* pointer;
  };
  for (EntityType const& t : entityTypes) {
    Vok::VokType* const d = t.accessor();
    Bytes const bytes =
        testsupport::PayloadBuilder().string("one").string("one").string("").u32(7).payload();
    auto in = input(bytes);
    std::vector<Vok::Ptr<Vok::Entity>> made;
    std::vector<std::uint32_t> unread;
    for (Call c :
         {Call{0, 0, nullptr}, Call{0xffffffff, 5, reinterpret_cast<Vok::PtrInterface*>(&entry)},
          Call{0x10, 1, nullptr}}) {
      made.push_back(d->newEntity(in, Bits(c.bits), c.number, c.pointer));
      unread.push_back(in->unread());
    }
    EXPECT_EQ(unread, (std::vector<std::uint32_t>{4 + 3 + 4 + 4, 4 + 4, 4})) << t.fullName;
    EXPECT_EQ(in->nextU32(), 7u) << t.fullName;
    for (std::size_t i = 0; i < made.size(); ++i) {
      Vok::Ptr<Vok::Entity> const& e = made[i];
      ASSERT_TRUE(e) << t.fullName;
      EXPECT_TRUE(t.isOne(e.ptr())) << t.fullName;
      EXPECT_EQ(e->name(), i < 2 ? "one" : "") << t.fullName << " " << i;
      EXPECT_EQ(e->parent(), nullptr) << t.fullName;
      EXPECT_EQ(e->fwkType().ptr(), d) << t.fullName;
      EXPECT_EQ(e->version(), 0u) << t.fullName;
      EXPECT_EQ(e->references(), 1u) << "the result holds the only reference, " << t.fullName;
    }
    EXPECT_NE(made[0].ptr(), made[1].ptr()) << "one name, two entities, " << t.fullName;
  }
}

TEST(EntityFromInput, TheEntityIsAtItsDefaults) {
  auto in = input(testsupport::PayloadBuilder().string("c").string("t").string("d").payload());
  auto console = Mgmt::Console::Config::_fwkType()->newEntity(in, Bits(0), 0, nullptr);
  EXPECT_EQ(static_cast<Mgmt::Console::Config&>(*console).idleTimeout().timeout(), 0.0);
  auto telnet = Mgmt::Telnet::Config::_fwkType()->newEntity(in, Bits(0), 0, nullptr);
  EXPECT_EQ(static_cast<Mgmt::Telnet::Config&>(*telnet).serverState(),
            System::ServerState::disabled);
  auto defaults = Mgmt::Defaults::Config::_fwkType()->newEntity(in, Bits(0), 0, nullptr);
  EXPECT_EQ(static_cast<Mgmt::Defaults::Config&>(*defaults).hashAlgorithm(),
            Mgmt::Defaults::HashAlgorithm::sha512);
}

TEST(EntityFromInput, AnInputWithoutAWholeStringIsRefusedAndMakesNothing) {
  struct Case {
    char const* what;
    Bytes bytes;
    std::string message;
  };
  std::vector<Case> const cases = {
      {"nothing", {}, "read past the end of the input"},
      {"half a length", {0, 0, 0}, "read past the end of the input"},
      {"fewer bytes than the length",
       testsupport::PayloadBuilder().u32(5).u8('a').u8('b').payload(),
       "read past the end of the input"},
      {"a length past any buffer", testsupport::PayloadBuilder().u32(0xffffffff).u8('a').payload(),
       "read past the end of the input"},
  };
  for (EntityType const& t : entityTypes) {
    for (Case const& c : cases) {
      auto in = input(c.bytes);
      try {
        t.accessor()->newEntity(in, Bits(0), 0, nullptr);
        ADD_FAILURE() << t.fullName << " made an entity from " << c.what;
      } catch (Vok::RangeException const& x) {
        EXPECT_EQ(x.message(), Vok::String8(c.message)) << t.fullName << ", " << c.what;
      }
    }
    try {
      t.accessor()->newEntity(Vok::Ptr<Vok::NboAttrLog::In>(), Bits(0), 0, nullptr);
      ADD_FAILURE() << t.fullName << " made an entity from no input";
    } catch (Vok::RangeException const& x) {
      EXPECT_EQ(x.message(), Vok::String8("null ValidPtr")) << t.fullName;
    }
  }
}

}  // namespace
