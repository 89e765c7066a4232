// Construction from a generic argument list, through each type's descriptor: one table of
// (type, list) -> result or refusal over the 21 entity types with a list constructor, System::
// HostAddr (which has none) and the five value types, then what the table cannot show: the new
// entity's state, the list left as it was, and that a refused list reaches no factory.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vok/Builtin.h>
#include <vok/GenericIf.h>

#include "entity/Console.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/Telnet.h"
#include "entity/Time.h"
#include "reflection/DovrinSystem.h"
#include "reflection/ListConstructor.h"
#include "reflection/SessionTimeout.h"
#include "reflection/Ssh.h"
#include "registry/TypeObjects.h"
#include "support/Support.h"

using testsupport::refs;

namespace {

using Vok::GenericIf;
using Vok::Ptr;

// --- Elements.

Ptr<GenericIf> nameOf(char const* n) {
  Vok::Name const v(n);
  return Vok::Name::_fwkType()->genericIf(&v, false);
}
// Separate builders for the two integer widths are needed because a list constructor accepts only
// the exact type: a 16-bit 2 is refused where an 8-bit 2 is taken.
Ptr<GenericIf> u8(unsigned char v) {
  return Vok::Builtin<unsigned char>::_fwkType()->genericIf(&v, false);
}
Ptr<GenericIf> u16(unsigned short v) {
  return Vok::Builtin<unsigned short>::_fwkType()->genericIf(&v, false);
}
Ptr<GenericIf> dbl(double v) { return Vok::Builtin<double>::_fwkType()->genericIf(&v, false); }
Ptr<GenericIf> str(char const* s) {
  Vok::String8 const v(s);
  return Vok::Builtin<Vok::String8>::_fwkType()->genericIf(&v, false);
}
Ptr<GenericIf> keyType(Mgmt::Ssh::KeyType k) {
  return Mgmt::Ssh::_fwkType_KeyType()->genericIf(&k, false);
}
// A null element, which the constructors treat like an argument that was not given.
Ptr<GenericIf> const none;

using Elements = std::vector<Ptr<GenericIf>>;

// Null elements are queued like any others and count towards the length, so a list of one null
// element is not an empty list.
Ptr<GenericIf::List_> listOf(Elements const& elements) {
  GenericIf::List l;
  for (Ptr<GenericIf> const& e : elements) l.elementEnq(e);
  return GenericIf::List_::List_Is(l, false);
}

// --- The table.

enum class Outcome { made, typeRefusal, unknownArg, range, frameworkBase };

struct Case {
  std::string type;
  // A function, not the descriptor itself, so that rows can be written down without asking for a
  // type object until the test runs.
  Vok::VokType* (*descriptor)();
  Elements elements;
  Outcome outcome;
  // made: the result's text form; a reflective refusal: its text; range: its message.
  std::string text;
};

std::string const nameServerIdRange =
    "NameServerId::value < NameServerId::min or > NameServerId::max not allowed";
std::string const serverPortRange =
    "ServerPort::value < ServerPort::invalid or > ServerPort::max not allowed";

// Inserts its arguments as they are, without escaping, so callers must pass text that needs none.
std::string knownHostText(char const* host, char const* type, char const* key) {
  return std::string("Value('Mgmt::Ssh::KnownHost', ** {'host': '") + host + "', 'type': '" + type +
         "', 'publicKey': '" + key + "'})";
}

// The short name is the last component of the type's name and is not unique: several types here
// share Config. Failure traces therefore use the full name.
struct EntityType {
  std::string type;
  Vok::VokType* (*descriptor)();
  std::string shortName;
};

// The entity types with a list constructor and their texts for an element too many.
std::vector<EntityType> const entityTypes = {
    {"System::NetConfig", &System::NetConfig::_fwkType, "NetConfig"},
    {"System::NetStatus", &System::NetStatus::_fwkType, "NetStatus"},
    {"System::EmailConfig", &System::EmailConfig::_fwkType, "EmailConfig"},
    {"System::BannerConfig", &System::BannerConfig::_fwkType, "BannerConfig"},
    {"System::CoredumpControlConfig", &System::CoredumpControlConfig::_fwkType,
     "CoredumpControlConfig"},
    {"System::CoredumpControlStatus", &System::CoredumpControlStatus::_fwkType,
     "CoredumpControlStatus"},
    {"System::TraceControlConfig", &System::TraceControlConfig::_fwkType, "TraceControlConfig"},
    {"Time::Zone::Config", &Time::Zone::Config::_fwkType, "Config"},
    {"Time::Zone::Status", &Time::Zone::Status::_fwkType, "Status"},
    {"Mgmt::Telnet::VrfConfig", &Mgmt::Telnet::VrfConfig::_fwkType, "VrfConfig"},
    {"Mgmt::Telnet::Config", &Mgmt::Telnet::Config::_fwkType, "Config"},
    {"Mgmt::Ssh::Config", &Mgmt::Ssh::Config::_fwkType, "Config"},
    {"Mgmt::Ssh::VrfConfig", &Mgmt::Ssh::VrfConfig::_fwkType, "VrfConfig"},
    {"Mgmt::Ssh::TunnelConfig", &Mgmt::Ssh::TunnelConfig::_fwkType, "TunnelConfig"},
    {"Mgmt::Ssh::Status", &Mgmt::Ssh::Status::_fwkType, "Status"},
    {"Mgmt::Ssh::VrfStatus", &Mgmt::Ssh::VrfStatus::_fwkType, "VrfStatus"},
    {"Mgmt::Ssh::TunnelStatus", &Mgmt::Ssh::TunnelStatus::_fwkType, "TunnelStatus"},
    {"Mgmt::Ssh::ConfigReq", &Mgmt::Ssh::ConfigReq::_fwkType, "ConfigReq"},
    {"Mgmt::Console::Config", &Mgmt::Console::Config::_fwkType, "Config"},
    {"Mgmt::NetworkUrl::Config", &Mgmt::NetworkUrl::Config::_fwkType, "Config"},
    {"Mgmt::Defaults::Config", &Mgmt::Defaults::Config::_fwkType, "Config"},
};

// Builds the table afresh on each call: seven rows for each of the 21 entity types, which makes
// 147, followed by the rows written out by hand. The elements are created here and not during
// static initialization.
std::vector<Case> cases() {
  using Mgmt::Ssh::KeyType;
  using O = Outcome;
  std::vector<Case> r;
  for (EntityType const& t : entityTypes) {
    auto add = [&](Elements e, O o, std::string text) {
      r.push_back({t.type, t.descriptor, std::move(e), o, std::move(text)});
    };
    // An empty list and a null first element are refused alike, with the name of the missing
    // argument.
    add({}, O::typeRefusal, "name");
    add({none}, O::typeRefusal, "name");
    add({nameOf("lc-one")}, O::made, "'/lc-one'");
    add({nameOf("lc-two"), nameOf("lc-three")}, O::unknownArg, t.shortName);
    // A surplus element counts even when it is null.
    add({nameOf("lc-two"), none}, O::unknownArg, t.shortName);
    // The name is read before the surplus test: its element's own refusal comes first.
    add({u8(1)}, O::typeRefusal, "unsigned char");
    // Text is not converted to a name, even where it would make a valid one.
    add({str("lc-text"), nameOf("lc-four")}, O::typeRefusal, "String8");
  }
  // Same purpose as the helper in the loop, which is out of scope here, but with the type and
  // descriptor spelled out.
  auto add = [&](std::string type, Vok::VokType* (*d)(), Elements e, O o, std::string text) {
    r.push_back({std::move(type), d, std::move(e), o, std::move(text)});
  };
  // The one row that expects the framework's general exception and compares its full message.
  add("System::HostAddr", &System::HostAddr::_fwkType, {nameOf("lc-host")}, O::frameworkBase,
      "HostAddr: genericIf of an argument list not supported");

  auto const ns = &System::NameServerId::_fwkType;
  add("System::NameServerId", ns, {}, O::made, "1");
  // The accepted range is 1 to 3. The rows sit on both sides of each end: 0 and 4 are refused, 1
  // and 3 are made.
  add("System::NameServerId", ns, {u8(0)}, O::range, nameServerIdRange);
  add("System::NameServerId", ns, {u8(1)}, O::made, "1");
  add("System::NameServerId", ns, {u8(3)}, O::made, "3");
  add("System::NameServerId", ns, {u8(4)}, O::range, nameServerIdRange);
  add("System::NameServerId", ns, {none}, O::typeRefusal, "value");
  add("System::NameServerId", ns, {u8(2), u8(2)}, O::unknownArg, "NameServerId");
  // The surplus test comes before the range test.
  add("System::NameServerId", ns, {u8(4), none}, O::unknownArg, "NameServerId");
  // The value 2 is in range, so only the element's type can be the cause of this refusal.
  add("System::NameServerId", ns, {u16(2)}, O::typeRefusal, "unsigned short");

  auto const port = &Mgmt::Ssh::ServerPort::_fwkType;
  // Without an argument the port is 22. The highest value accepted is 32767, half of what the
  // element's 16-bit type can hold, so 32768 and 65535 arrive intact and are refused by the range
  // test.
  add("Mgmt::Ssh::ServerPort", port, {}, O::made, "22");
  add("Mgmt::Ssh::ServerPort", port, {u16(0)}, O::made, "0");
  add("Mgmt::Ssh::ServerPort", port, {u16(32767)}, O::made, "32767");
  add("Mgmt::Ssh::ServerPort", port, {u16(32768)}, O::range, serverPortRange);
  add("Mgmt::Ssh::ServerPort", port, {u16(65535)}, O::range, serverPortRange);
  add("Mgmt::Ssh::ServerPort", port, {none}, O::typeRefusal, "value");
  add("Mgmt::Ssh::ServerPort", port, {u16(22), u16(23)}, O::unknownArg, "ServerPort");
  add("Mgmt::Ssh::ServerPort", port, {u16(40000), none}, O::unknownArg, "ServerPort");
  add("Mgmt::Ssh::ServerPort", port, {u8(22)}, O::typeRefusal, "unsigned char");

  auto const kh = &Mgmt::Ssh::KnownHost::_fwkType;
  // The three arguments are all given or all left out. With none, the host and key are empty and
  // the type is rsa, the enumeration's value 0.
  add("Mgmt::Ssh::KnownHost", kh, {}, O::made, knownHostText("", "rsa", ""));
  add("Mgmt::Ssh::KnownHost", kh, {str("h"), keyType(KeyType::dsa), str("k")}, O::made,
      knownHostText("h", "dsa", "k"));
  add("Mgmt::Ssh::KnownHost", kh, {none}, O::typeRefusal, "host");
  // A list that ends early is refused with the name of the first argument it lacks: after the host
  // that is type, after the type it is publicKey. A null element in that place gives the same
  // text.
  add("Mgmt::Ssh::KnownHost", kh, {str("h")}, O::typeRefusal, "type");
  add("Mgmt::Ssh::KnownHost", kh, {str("h"), none}, O::typeRefusal, "type");
  add("Mgmt::Ssh::KnownHost", kh, {str("h"), keyType(KeyType::rsa)}, O::typeRefusal, "publicKey");
  add("Mgmt::Ssh::KnownHost", kh, {str("h"), keyType(KeyType::rsa), none}, O::typeRefusal,
      "publicKey");
  add("Mgmt::Ssh::KnownHost", kh, {str("h"), keyType(KeyType::rsa), str("k"), none}, O::unknownArg,
      "KnownHost");
  // The number 0 would be rsa, but an integer element is not converted to the enumeration; the
  // refusal names the type that was found.
  add("Mgmt::Ssh::KnownHost", kh, {str("h"), u8(0), str("k")}, O::typeRefusal, "unsigned char");
  add("Mgmt::Ssh::KnownHost", kh, {nameOf("h"), keyType(KeyType::rsa), str("k")}, O::typeRefusal,
      "Name");

  auto const idle = &Mgmt::SessionTimeout::IdleSessionTimeout::_fwkType;
  auto const login = &Mgmt::SessionTimeout::SuccessfulLoginTimeout::_fwkType;
  add("Mgmt::SessionTimeout::IdleSessionTimeout", idle, {}, O::made, "0");
  // The two timeouts take no arguments from a list, so any element is surplus, including a null
  // one and one holding a plausible number.
  add("Mgmt::SessionTimeout::IdleSessionTimeout", idle, {dbl(5)}, O::unknownArg,
      "IdleSessionTimeout");
  add("Mgmt::SessionTimeout::IdleSessionTimeout", idle, {none}, O::unknownArg,
      "IdleSessionTimeout");
  add("Mgmt::SessionTimeout::SuccessfulLoginTimeout", login, {}, O::made, "120");
  add("Mgmt::SessionTimeout::SuccessfulLoginTimeout", login, {none}, O::unknownArg,
      "SuccessfulLoginTimeout");
  add("Mgmt::SessionTimeout::SuccessfulLoginTimeout", login, {u8(1), u8(2)}, O::unknownArg,
      "SuccessfulLoginTimeout");
  return r;
}

std::string describe(Case const& c) {
  std::string s = c.type + " [";
  for (std::size_t i = 0; i < c.elements.size(); ++i) {
    if (i) s += ", ";
    // A null handle has no strRep to call, so it is written out as a word.
    s += c.elements[i] ? std::string(c.elements[i]->strRep().view()) : "null";
  }
  return s + "]";
}

// What the descriptor's list path gives: the result's text form, or the class and text of
// its refusal. The descriptor is asked for a read-only result, which it never gives.
std::pair<Outcome, std::string> run(Case const& c, Ptr<GenericIf> const& args) {
  // Handlers are tried in order, so the one for Vok::Exception stands last; further up it would
  // also catch any of the others that derive from it, and the outcome would be reported wrongly.
  // The first two compare text(), the last two what().
  try {
    // The argument's type selects the overload that reads an argument list, as opposed to the one
    // that takes the address of a value, which the element builders above use.
    Ptr<GenericIf> r = c.descriptor()->genericIf(static_cast<GenericIf const*>(args.ptr()), true);
    EXPECT_TRUE(r);
    // The expectation above does not stop the function, so this return guards the calls below. The
    // text it gives matches no row.
    if (!r) return {Outcome::made, "(null)"};
    EXPECT_FALSE(r->readOnly());
    EXPECT_EQ(r->type(), c.descriptor());
    return {Outcome::made, std::string(r->strRep().view())};
  } catch (Vok::TypeException const& e) {
    return {Outcome::typeRefusal, std::string(e.text().view())};
  } catch (Vok::UnknownArgException const& e) {
    return {Outcome::unknownArg, std::string(e.text().view())};
  } catch (Vok::RangeException const& e) {
    return {Outcome::range, e.what()};
  } catch (Vok::Exception const& e) {
    return {Outcome::frameworkBase, e.what()};
  }
}

TEST(ListConstructor, EveryTypeAndListGivesItsResultOrRefusal) {
  for (Case const& c : cases()) {
    SCOPED_TRACE(describe(c));
    Ptr<GenericIf::List_> const args = listOf(c.elements);
    std::vector<std::uint32_t> before;
    // Counted after listOf, because the list takes references of its own; counted earlier, the
    // numbers would differ even if the call kept nothing. The 0 for a null element only keeps the
    // indexes aligned.
    for (Ptr<GenericIf> const& e : c.elements) before.push_back(e ? refs(e) : 0);

    // Only the outcome and its text come back. The result interface is released inside run, so it
    // cannot hold an element by the time the counts are compared.
    auto const [outcome, text] = run(c, args);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(text, c.text);

    // The caller's list is as it was, and nothing of the call holds an element.
    ASSERT_EQ(args->list().count(), c.elements.size());
    // The iterator and the index move together, which is sound only because the lengths were
    // asserted equal just before.
    GenericIf::List::Queue::IteratorConst it(&args->list().elements());
    for (std::size_t i = 0; i < c.elements.size(); ++i, ++it) {
      // Compares identity, not value: the list must still hold the very same elements in the same
      // order, null ones included.
      EXPECT_EQ(it->vokValue().ptr(), c.elements[i].ptr());
      if (c.elements[i]) {
        EXPECT_EQ(refs(c.elements[i]), before[i]);
      }
    }
  }
}

TEST(ListConstructor, AnArgumentThatIsNoListIsRefusedByEveryType) {
  Mgmt::Ssh::ServerPort const port(22);
  // A working, non-null interface of an ordinary value type, so the refusal must come from its not
  // being a list.
  Ptr<GenericIf> const notAList = Mgmt::Ssh::ServerPort::_fwkType()->genericIf(&port, false);
  std::vector<Vok::VokType* (*)()> descriptors = {
      &System::NameServerId::_fwkType, &Mgmt::Ssh::ServerPort::_fwkType,
      &Mgmt::Ssh::KnownHost::_fwkType, &Mgmt::SessionTimeout::IdleSessionTimeout::_fwkType,
      &Mgmt::SessionTimeout::SuccessfulLoginTimeout::_fwkType};
  // Together with the five value types above this covers 26 descriptors.
  for (EntityType const& t : entityTypes) descriptors.push_back(t.descriptor);
  for (auto d : descriptors) {
    SCOPED_TRACE(std::string(d()->name().view()));
    // Both entries are cast to one pointer type because a braced list in a range-based for must
    // have a single element type.
    for (GenericIf const* arg :
         {static_cast<GenericIf const*>(nullptr), static_cast<GenericIf const*>(notAList.ptr())}) {
      try {
        d()->genericIf(arg, false);
        ADD_FAILURE() << "not refused";
      } catch (Vok::TypeException const& e) {
        // The text names the type that was expected, and it is the same for the null pointer and
        // for the wrong interface.
        EXPECT_EQ(std::string(e.text().view()), "Vok::GenericIf::List_");
      }
    }
  }
}

// The new entity: of the type, under the name, without parent, at its defaults, held by the
// interface alone; each call makes another.
TEST(ListConstructor, ANameMakesANewParentlessEntityHeldByItsInterface) {
  for (EntityType const& t : entityTypes) {
    SCOPED_TRACE(t.type);
    Ptr<GenericIf::List_> const args = listOf({nameOf("lc-fresh")});
    Ptr<GenericIf> const a = t.descriptor()->genericIf(args.ptr(), false);
    // The same list is used a second time, which also shows that the first call did not consume
    // it.
    Ptr<GenericIf> const b = t.descriptor()->genericIf(args.ptr(), false);
    auto const* ea = dynamic_cast<Vok::GenericIfEntity const*>(a.ptr());
    auto const* eb = dynamic_cast<Vok::GenericIfEntity const*>(b.ptr());
    ASSERT_TRUE(ea && eb);
    // Kept as a raw pointer on purpose of the last check: a Ptr would add a reference, and the
    // count of 1 would no longer hold.
    Vok::Entity const* x = ea->obj();
    ASSERT_TRUE(x);
    EXPECT_NE(x, eb->obj());
    // The address given out under the type's own descriptor must be that of the entity which obj()
    // returns.
    EXPECT_EQ(a->voidPtrIs(Ptr<Vok::VokType const>(t.descriptor())), x);
    EXPECT_EQ(std::string(x->name().view()), "lc-fresh");
    EXPECT_FALSE(x->parent());
    EXPECT_EQ(x->version(), 0u);
    EXPECT_EQ(refs(x), 1u);
  }
}

TEST(ListConstructor, ValueResultsAreCopiesOfTheirOwn) {
  Ptr<GenericIf> const element = u16(8080);
  // The temporary list lives only until the end of this statement, so the value read at the end of
  // the test cannot depend on it.
  Ptr<GenericIf> const a =
      Mgmt::Ssh::ServerPort::_fwkType()->genericIf(listOf({element}).ptr(), false);
  Ptr<GenericIf> const b =
      Mgmt::Ssh::ServerPort::_fwkType()->genericIf(listOf({element}).ptr(), false);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.ptr(), b.ptr());
  Ptr<Vok::VokType const> const t(Mgmt::Ssh::ServerPort::_fwkType());
  // The result's value must lie at another address than the element's, so the two do not share
  // storage.
  EXPECT_NE(a->voidPtrIs(t),
            element->voidPtrIs(Ptr<Vok::VokType const>(Vok::Builtin<unsigned short>::_fwkType())));
  // The cast from a void pointer is valid only because t is the descriptor of ServerPort itself.
  EXPECT_EQ(static_cast<Mgmt::Ssh::ServerPort const*>(a->voidPtrIs(t))->value(), 8080);
}

// An element that claims a value of every type and gives none, which a tool could hand over.
class Hollow final : public GenericIf {
 public:
  Vok::VokType const* type() const override { return Vok::Name::_fwkType(); }
  // Answers null whatever type is asked for, so the handle is not null but the value behind it is.
  void const* voidPtrIs(Ptr<Vok::VokType const> const&) const override { return nullptr; }
  using GenericIf::clone;
  // The using declaration above keeps the base class's other clone overloads visible, which this
  // override would otherwise hide.
  Ptr<GenericIf> clone() override { return Vok::adoptCreated(new Hollow); }
};

TEST(ListConstructor, AnElementWithoutAValueIsRefusedAsAMissingOne) {
  Ptr<GenericIf> const hollow = Vok::adoptCreated(new Hollow);
  struct Row {
    Vok::VokType* (*descriptor)();
    Elements elements;
    std::string refusal;
  };
  // The refusals name the argument, as for a null element, and not the element's type, as for a
  // value of the wrong type. In the last row the hollow element stands second, so the host is read
  // first and type is the argument reported.
  for (Row const& r : std::vector<Row>{
           {&System::NetConfig::_fwkType, {hollow}, "name"},
           {&System::NameServerId::_fwkType, {hollow}, "value"},
           {&Mgmt::Ssh::ServerPort::_fwkType, {hollow}, "value"},
           {&Mgmt::Ssh::KnownHost::_fwkType, {str("h"), hollow, str("k")}, "type"},
       }) {
    SCOPED_TRACE(r.refusal);
    try {
      r.descriptor()->genericIf(listOf(r.elements).ptr(), false);
      ADD_FAILURE() << "not refused";
    } catch (Vok::TypeException const& e) {
      EXPECT_EQ(std::string(e.text().view()), r.refusal);
    }
  }
}

// The engine with a factory that counts: every refusal comes before the factory is asked.
int made = 0;
Vok::Ptr<System::NetConfig> countingFactory(Vok::Name name) {
  ++made;
  return System::netConfigFactory(std::move(name));
}

TEST(ListConstructor, ARefusedListReachesNoFactory) {
  // Calls the engine directly, not through the descriptor, so that the counting factory can take
  // the place of the usual one.
  auto construct = [](Ptr<GenericIf> const& args) {
    return Dovrin::reflection::entityFromList<System::NetConfig, &countingFactory>(
        Ptr<GenericIf const>(args), "NetConfig");
  };
  // The counter outlives a single run of the test, so it starts from zero here in case the test is
  // repeated.
  made = 0;
  for (Elements const& refused : {Elements{}, Elements{none}, Elements{nameOf("a"), none},
                                  Elements{nameOf("a"), nameOf("b")}, Elements{u8(1)}}) {
    // These lists fail with different exceptions, some for a type and some for a surplus argument,
    // so the check uses the class that covers both.
    EXPECT_THROW(construct(listOf(refused)), Vok::GenericIfException);
  }
  EXPECT_THROW(construct(Ptr<GenericIf>()), Vok::TypeException);
  EXPECT_EQ(made, 0);
  // One accepted list must move the counter to 1. Without this, a factory that was never connected
  // would also pass the check for zero.
  EXPECT_TRUE(construct(listOf({nameOf("a")})));
  EXPECT_EQ(made, 1);
}

}  // namespace
