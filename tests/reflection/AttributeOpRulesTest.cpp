// Rules of the generic attribute operation that its per-module tables leave out: an argument
// that claims every type and answers with no value is refused as a missing one, by every shape
// that reads an argument, and changes nothing.
#include <vector>

#include <gtest/gtest.h>

#include "entity/DovrinSystem.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "reflection/DovrinSystem.h"
#include "reflection/SessionTimeout.h"
#include "reflection/Ssh.h"
#include "tests/reflection/AttributeOpSupport.h"

namespace {

using namespace aop;

// What a generic tool could hand over: any type is claimed, no value is given.
class Valueless final : public GenericIf {
 public:
  // Claims unsigned int, so a reader that took the argument for one of a wrong type would refuse
  // with that type's name; the rows expect the name of the missing argument instead. For a queue
  // index the claimed type is even the right one, and only the null pointer below shows that no
  // value is there.
  Vok::VokType const* type() const override { return Vok::Builtin<unsigned int>::_fwkType(); }
  // Neither looks at the type asked for nor throws, so a reader has to test the pointer before it
  // uses it.
  void const* voidPtrIs(Ptr<Vok::VokType const> const&) const override { return nullptr; }
  using GenericIf::clone;
  // The class holds no state, so a fresh object is a full copy. The using-declaration keeps the
  // base's clone overloads visible, which this override alone would hide.
  Ptr<GenericIf> clone() override { return Vok::adoptCreated(new Valueless); }
};

TEST(AttributeOpArguments, AnArgumentWithoutAValueIsRefusedAsAMissingOne) {
  using R = Refused;
  Ptr<GenericIf> const hollow = Vok::adoptCreated(new Valueless);
  auto const net = entity<System::NetConfig>();
  auto const host = entity<System::HostAddr>();
  auto const ssh = entity<Mgmt::Ssh::Config>();
  // Index 0 is held here, so the row that writes at u32(0) can fail only over its value, not over
  // an absent position.
  auto const withDomain =
      with<System::NetConfig>([](System::NetConfig& n) { n.domainListEnq("a.example"); });
  // A good key: the keyed value row gets past the key check, and its refusal names ipAddr rather
  // than vok_index.
  Ptr<GenericIf> const addr = of(Quelm::IpAddr(0x0a000001));
  // The expected text tells which argument was found missing. In list({hollow}) the list itself is
  // sound and its one element is hollow, so the refusal names the child's name and not the list
  // type.
  std::vector<Case> const cases{
      // clang-format off
      {"a scalar's value", net, 258, set, {}, hollow, refuses(R::type, "hostname")},
      {"a key to get", host, 258, get, hollow, {}, refuses(R::type, "vok_index")},
      {"a key to test", host, 258, contains, hollow, {}, refuses(R::type, "vok_index")},
      {"a key to delete", host, 259, del, hollow, {}, refuses(R::type, "vok_index")},
      {"a keyed value", host, 258, set, addr, hollow, refuses(R::type, "ipAddr")},
      {"a known host's host", ssh, 271, get, hollow, {}, refuses(R::type, "host")},
      {"a known host to store", ssh, 271, set, {}, hollow, refuses(R::type, "knownHost")},
      {"a child's name to get", net, 268, get, hollow, {}, refuses(R::type, "name")},
      {"a child's name to delete", net, 268, del, hollow, {}, refuses(R::type, "name")},
      {"a child's name in the list", net, 268, set, {}, list({hollow}), refuses(R::type, "name")},
      {"the single child's name", entity<Mgmt::Telnet::Config>(), 264, set, {}, list({hollow}),
       refuses(R::type, "name")},
      {"a queue index", withDomain, 265, get, hollow, {}, refuses(R::type, "vok_index")},
      {"a queue index to write", withDomain, 265, set, hollow, str("b"), refuses(R::type, "vok_index")},
      {"a queue value to write", withDomain, 265, set, u32(0), hollow, refuses(R::type, "domainList")},
      {"a queue value to append", net, 265, enq, {}, hollow, refuses(R::type, "domainList")},
      {"a timeout to store", value(Mgmt::SessionTimeout::IdleSessionTimeout(5.0)), 2, set, {}, hollow,
       refuses(R::type, "timeout")},
      {"a timeout operand", value(Mgmt::SessionTimeout::SuccessfulLoginTimeout()), 0, equals, hollow, {},
       refuses(R::type, "vokOpArg")},
      {"a port operand", value(Mgmt::Ssh::ServerPort(22)), 0, equals, hollow, {},
       refuses(R::type, "vokOpArg")},
      // clang-format on
  };
  // Each row expects a refusal, so run returns once it has compared the text and the state; the
  // reads and then fields stay unused.
  for (Case const& c : cases) run(c);
}

}  // namespace
