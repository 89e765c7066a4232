// The golden tables checked against themselves: counts that the registration protocol states and
// agreement between the tables written from different descriptions. Nothing here runs the
// library.
#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/registry/GoldenStartup.h"
#include "tests/registry/GoldenTrace.h"

namespace {

using golden::ModuleTrace;
using golden::TypeKind;

// The value of "key=" in a line, or "" when it has none.
std::string_view field(std::string_view line, std::string_view key) {
  std::size_t at = line.find(" " + std::string(key) + "=");
  if (at == std::string_view::npos) return {};
  at += key.size() + 2;
  return line.substr(at, line.find(' ', at) - at);
}

std::string_view word(std::string_view line, std::size_t n) {
  for (; n > 0; --n) line.remove_prefix(line.find(' ') + 1);
  return line.substr(0, line.find(' '));
}

golden::StartupModule const& startupOf(std::string_view module) {
  for (auto const& m : golden::startupModules) {
    if (m.module == module) return m;
  }
  throw std::out_of_range(std::string(module));
}

TEST(GoldenConsole, TwentyStepsMakeTheWholeTrace) {
  ASSERT_EQ(std::size(golden::consoleSteps), 20u);
  std::size_t lines = 0;
  for (std::size_t i = 0; i < std::size(golden::consoleSteps); ++i) {
    golden::ConsoleStep const& step = golden::consoleSteps[i];
    EXPECT_EQ(step.number, static_cast<int>(i) + 1);
    if (step.number == 14) {
      EXPECT_EQ(golden::consoleCalls[lines], "inherited Mgmt::Console::Config");
    }
    lines += step.lines;
  }
  EXPECT_EQ(lines, std::size(golden::consoleCalls));
}

TEST(GoldenTraces, ThirtySevenTypesEachDeclaredOnceWithItsKind) {
  std::map<std::string_view, int> declared;
  std::map<TypeKind, int> kinds;
  for (ModuleTrace const& m : golden::moduleTraces) {
    std::set<std::string_view> startup;
    for (auto const& t : startupOf(m.module).types) {
      startup.insert(t.fullName);
      ++kinds[t.kind];
    }
    std::set<std::string_view> traced;
    for (std::string_view line : m.calls) {
      if (!line.starts_with("handleType ")) continue;
      traced.insert(word(line, 1));
      ++declared[word(line, 1)];
    }
    EXPECT_EQ(traced, startup) << m.module;
  }
  EXPECT_EQ(declared.size(), 37u);
  for (auto const& [type, n] : declared) EXPECT_EQ(n, 1) << type;
  EXPECT_EQ(kinds[TypeKind::entity], 22);
  EXPECT_EQ(kinds[TypeKind::value], 5);
  EXPECT_EQ(kinds[TypeKind::enumeration], 10);
}

// The head of each type follows from its kind; nested enumerations open inside their entity.
TEST(GoldenTraces, TypeHeadsAndScopesFollowTheKind) {
  for (ModuleTrace const& m : golden::moduleTraces) {
    std::map<std::string_view, TypeKind> kind;
    for (auto const& t : startupOf(m.module).types) kind[t.fullName] = t.kind;
    int depth = 0;
    int namespaces = 0;
    for (std::size_t i = 0; i < m.calls.size(); ++i) {
      std::string_view line = m.calls[i];
      if (line.starts_with("handleNameSpace ")) ++namespaces;
      if (line == "handleScopeExit") --depth;
      ASSERT_GE(depth, 0) << m.module << " line " << i;
      if (!line.starts_with("handleNameSpace ") && !line.starts_with("handleType ")) continue;
      ++depth;
      if (!line.starts_with("handleType ")) continue;
      std::string const t(word(line, 1));
      std::vector<std::string> head{"sizeIs " + t};
      switch (kind[t]) {
        case TypeKind::entity:
          EXPECT_EQ(depth, namespaces + 1) << t;
          EXPECT_EQ(field(line, "base"), "Vok::Entity") << t;
          head.insert(head.end(), {"isEntityIs " + t + " 1", "hasGenericIfSupportIs " + t + " 1",
                                   "constructorArgNameQEnq " + t + " name",
                                   "constructorArgTypeQEnq " + t + " Vok::Name", "inherited " + t});
          break;
        case TypeKind::value:
          EXPECT_EQ(field(line, "base"), "-") << t;
          head.insert(head.end(), {"isValueIs " + t + " 1", "hasGenericIfSupportIs " + t + " 1"});
          break;
        case TypeKind::enumeration:
          EXPECT_EQ(depth, namespaces + (t.starts_with("System::Coredump") ? 2 : 1)) << t;
          EXPECT_EQ(field(line, "base"), "-") << t;
          head.insert(head.end(), {"isValueIs " + t + " 1", "isEnumTypeIs " + t + " 1",
                                   "hasGenericIfSupportIs " + t + " 1"});
          break;
      }
      for (std::size_t j = 0; j < head.size(); ++j) EXPECT_EQ(m.calls[i + 1 + j], head[j]);
    }
    EXPECT_EQ(depth, 0) << m.module;
  }
}

TEST(GoldenTraces, DeclarationOrderIsStartupOrderNestedEnumerationsAside) {
  for (ModuleTrace const& m : golden::moduleTraces) {
    std::vector<std::string_view> declared;
    for (std::string_view line : m.calls) {
      if (line.starts_with("handleType ")) declared.push_back(word(line, 1));
    }
    std::vector<std::string_view> startup;
    for (auto const& t : startupOf(m.module).types) startup.push_back(t.fullName);
    if (m.module == "DovrinSystem") {
      std::erase_if(declared, [](std::string_view t) { return t.ends_with("Enum"); });
      EXPECT_TRUE(startup[0].ends_with("Enum") && startup[1].ends_with("Enum"));
      startup.erase(startup.begin(), startup.begin() + 2);
    }
    EXPECT_EQ(declared, startup) << m.module;
  }
}

TEST(GoldenTraces, CreationIsByteOrderAndEnrolsEachEntityOnce) {
  for (ModuleTrace const& m : golden::moduleTraces) {
    std::vector<std::string_view> own(m.creation.begin(), m.creation.end());
    std::erase(own, "Vok::Entity");
    EXPECT_TRUE(std::is_sorted(own.begin(), own.end())) << m.module;
    std::size_t const entityAt =
        std::find(m.creation.begin(), m.creation.end(), "Vok::Entity") - m.creation.begin();
    bool const hasEntities = m.module != "SessionTimeout";
    EXPECT_EQ(entityAt, !hasEntities         ? m.creation.size()
                        : m.module == "Time" ? 0
                                             : m.creation.size() - 1)
        << m.module;
    std::set<std::string_view> types;
    for (auto const& t : startupOf(m.module).types) types.insert(t.fullName);
    EXPECT_EQ(std::set<std::string_view>(own.begin(), own.end()), types) << m.module;

    std::vector<std::string> enrolled, entities;
    for (std::string_view line : m.calls) {
      if (line.starts_with(golden::creationMark)) enrolled.push_back(std::string(line));
    }
    for (std::string_view t : own) {
      if (golden::lookupsOf(t)) entities.push_back("derivedTypeQEnq Vok::Entity " + std::string(t));
    }
    EXPECT_EQ(enrolled, entities) << m.module;
    EXPECT_TRUE(std::equal(enrolled.begin(), enrolled.end(), m.calls.begin())) << m.module;
  }
}

// Each own attribute's flags and introspection flags are those of one kind; the sequences after
// attrIs follow the kind of child.
TEST(GoldenTraces, EveryRowHasTheFlagsOfAKind) {
  std::set<std::string> const kinds{
      "0x22001/0x400 8",       "0x220143/0x1000400 2",  "0x222143/0x1000400 2",
      "0x220001/0x40000410 0", "0x220001/0x40000400 0", "0x1a20143/0x1000400 2",
      "0x5a20143/0x1000400 2", "0x220107/0x400 2",      "0x220109/0x40000400 2",
      "0x20001/0x40200400 0",  "0x200001/0x400 0"};
  std::map<std::string_view, std::vector<std::string_view>> const sequences{
      {"0x9a20143/0x11000400", {"op2", "op7", "op6", "op5", "op4", "op3"}},
      {"0x1a20143/0x1000400", {"op2", "op5", "op3"}},
      {"0x8220143/0x11000400", {"op7", "op6", "op3"}}};
  std::map<std::string_view, int> children;
  for (ModuleTrace const& m : golden::moduleTraces) {
    for (std::size_t i = 0; i < m.calls.size(); ++i) {
      std::string_view line = m.calls[i];
      if (line.starts_with("defNoninstantiatingAttr ")) {
        EXPECT_TRUE(kinds.contains(std::string(field(line, "flags")) + " " +
                                   std::string(field(line, "intro"))))
            << line;
      }
      if (!line.starts_with("attrIs ")) continue;
      std::string_view const flags = field(line, "flags");
      ASSERT_TRUE(sequences.contains(flags)) << line;
      ++children[flags];
      EXPECT_EQ(field(line, "second"), "-");
      std::string const attr =
          std::string(field(line, "owner")) + "." + std::string(field(line, "name"));
      std::vector<std::string_view> const& ops = sequences.at(flags);
      for (std::size_t j = 0; j < ops.size(); ++j) {
        EXPECT_EQ(word(m.calls[i + 1 + j], 0), ops[j]) << attr;
        EXPECT_EQ(word(m.calls[i + 1 + j], 1), attr);
      }
      std::size_t const k = i + 1 + ops.size();
      EXPECT_EQ(m.calls[k], "attributeQEnq " + std::string(field(line, "owner")) + " " + attr);
      EXPECT_EQ(m.calls[k + 1], "handleAttr " + attr);
      EXPECT_EQ(m.calls[k + 2], "handleAttrContextExit");
    }
  }
  EXPECT_EQ(children["0x9a20143/0x11000400"], 9);  // child collections
  EXPECT_EQ(children["0x1a20143/0x1000400"], 2);   // knownHost
  EXPECT_EQ(children["0x8220143/0x11000400"], 2);  // serviceAclTypeVrfMap
}

struct Declared {
  std::string_view name;
  int id;
};

// The own attributes of each type, in declaration order.
std::map<std::string_view, std::vector<Declared>> ownAttributes() {
  std::map<std::string_view, std::vector<Declared>> own;
  for (ModuleTrace const& m : golden::moduleTraces) {
    for (std::string_view line : m.calls) {
      if (line.starts_with("defNoninstantiatingAttr ") || line.starts_with("attrIs ")) {
        own[field(line, "owner")].push_back(
            {field(line, "name"), std::stoi(std::string(field(line, "id")))});
      }
    }
  }
  return own;
}

TEST(GoldenTraces, EntityIdsRunFrom258AndNetConfigSkips264) {
  auto const own = ownAttributes();
  for (golden::EntityLookups const& e : golden::entityLookups) {
    std::vector<Declared> const& rows = own.at(e.entity);
    ASSERT_GE(rows.size(), 2u) << e.entity;
    EXPECT_EQ(rows.front().name, "vokHasAttrLogInterface");
    EXPECT_EQ(rows.front().id, 154);
    EXPECT_EQ(rows.back().name == "fwkKey", e.fwkKey) << e.entity;
    if (e.fwkKey) {
      EXPECT_EQ(rows.back().id, 0);
    }
    std::vector<std::string_view> names, listed;
    int id = 258;
    for (std::size_t i = 1; i < rows.size() - (e.fwkKey ? 1 : 0); ++i) {
      if (e.entity == "System::NetConfig" && id == 264) ++id;
      EXPECT_EQ(rows[i].id, id++) << e.entity << "." << rows[i].name;
      names.push_back(rows[i].name);
    }
    for (golden::OwnAttribute const& a : e.own) {
      if (a.slot != golden::OwnSlot::undeclared) listed.push_back(a.name);
    }
    EXPECT_EQ(names, listed) << e.entity;  // the trace agrees with the cache's lookup list
  }
}

TEST(GoldenTraces, ValueFieldsFrom2AndEnumeratorsByValue) {
  auto const own = ownAttributes();
  for (auto const& m : golden::startupModules) {
    for (auto const& t : m.types) {
      if (t.kind == TypeKind::entity) continue;
      std::vector<Declared> const& rows = own.at(t.fullName);
      int const first = t.kind == TypeKind::value ? 2 : 0;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id, first + static_cast<int>(i)) << t.fullName << "." << rows[i].name;
      }
    }
  }
}

TEST(GoldenTraces, SshCountsOfItsFirstSevenTypes) {
  std::span<std::string_view const> const calls = golden::sshCalls;
  auto const first =
      std::find(calls.begin(), calls.end(), "handleType Mgmt::Ssh::TunnelConfig base=Vok::Entity");
  auto count = [&](std::string_view prefix) {
    return std::count_if(calls.begin(), first,
                         [&](std::string_view l) { return l.starts_with(prefix); });
  };
  EXPECT_EQ(count("handleType "), 7);
  EXPECT_EQ(count("defNoninstantiatingAttr "), 30);
  EXPECT_EQ(count("handleScopeExit"), 7);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "handleScopeExit"), 16);
}

TEST(GoldenStartup, OneHundredSixtyFiveSlots) {
  std::size_t slots = 0, keyed = 0;
  std::map<golden::OwnSlot, int> own;
  for (golden::EntityLookups const& e : golden::entityLookups) {
    slots += golden::slotNames(e).size();
    keyed += e.fwkKey;
    for (golden::OwnAttribute const& a : e.own) ++own[a.slot];
  }
  EXPECT_EQ(std::size(golden::entityLookups), 22u);
  EXPECT_EQ(slots, 165u);
  EXPECT_EQ(keyed, 6u);
  EXPECT_EQ(own[golden::OwnSlot::attribute] + own[golden::OwnSlot::undeclared], 94);
  EXPECT_EQ(own[golden::OwnSlot::constant], 21);
  EXPECT_EQ(own[golden::OwnSlot::undeclared], 1);

  std::vector<std::string_view> entities;
  for (auto const& m : golden::startupModules) {
    for (auto const& t : m.types) {
      if (t.kind == TypeKind::entity) entities.push_back(t.fullName);
    }
  }
  std::vector<std::string_view> listed;
  for (golden::EntityLookups const& e : golden::entityLookups) listed.push_back(e.entity);
  EXPECT_EQ(listed, entities);
  EXPECT_EQ(golden::startupCalls(startupOf("Console")),
            (std::vector<std::string>{
                "typeNodeIs Mgmt::Console::Config",
                "attr owner=Mgmt::Console::Config name=" + std::string(golden::msgChannelSlot),
                "attr owner=Mgmt::Console::Config name=" + std::string(golden::logInterfaceSlot),
                "attr owner=Mgmt::Console::Config name=idleTimeout"}));
}

TEST(GoldenStartup, SectionListsEachModuleBackwards) {
  ASSERT_EQ(std::size(golden::vokTypeSection), std::size(golden::startupModules));
  std::size_t names = 0;
  for (std::size_t i = 0; i < std::size(golden::vokTypeSection); ++i) {
    auto const& s = golden::vokTypeSection[i];
    auto const& m = golden::startupModules[i];
    EXPECT_EQ(s.module, m.module);
    ASSERT_EQ(s.names.size(), m.types.size()) << s.module;
    for (std::size_t j = 0; j < s.names.size(); ++j) {
      EXPECT_EQ(s.names[j], m.types[m.types.size() - 1 - j].fullName);
    }
    names += s.names.size();
  }
  EXPECT_EQ(names, 37u);

  std::string const image = golden::vokTypeSectionImage();
  EXPECT_TRUE(image.starts_with(std::string_view(
      "System::TraceControlConfig\0System::CoredumpControlStatus\0System::CoredumpControlConfig\0",
      86)));
  EXPECT_TRUE(image.ends_with(
      std::string_view("Mgmt::Defaults::Config\0Mgmt::Defaults::HashAlgorithm\0", 53)));
  // Long names sit at multiples of 32; splitting at NUL runs gives the names back.
  std::vector<std::string> split, expected;
  for (std::size_t at = 0; at < image.size();) {
    std::size_t const end = image.find('\0', at);
    std::string const name = image.substr(at, end - at);
    if (name.size() + 1 >= golden::sectionAlignment) {
      EXPECT_EQ(at % 32, 0u) << name;
    }
    split.push_back(name);
    at = image.find_first_not_of('\0', end);
    if (at == std::string::npos) at = image.size();
  }
  for (auto const& s : golden::vokTypeSection) {
    for (std::string_view n : s.names) expected.emplace_back(n);
  }
  EXPECT_EQ(split, expected);
  EXPECT_EQ(image.back(), '\0');
}

TEST(GoldenExpand, InheritedAttributesAndTheKeyOfAChildCollection) {
  std::vector<std::string> const withName = golden::expand(golden::telnetCalls, {"name"});
  std::vector<std::string> const none = golden::expand(golden::telnetCalls, {});
  EXPECT_EQ(withName.size(), none.size() + 2 * 4);
  auto const op1 =
      std::find(withName.begin(), withName.end(), "op1 Vok::Entity.name Mgmt::Telnet::Config");
  ASSERT_NE(op1, withName.end());
  EXPECT_EQ(*(op1 + 1), "attributeQEnq Mgmt::Telnet::Config Mgmt::Telnet::Config.name");
  EXPECT_EQ(*(op1 + 2), "handleAttr Mgmt::Telnet::Config.name");
  EXPECT_EQ(*(op1 + 3), "handleAttrContextExit");
  auto const keyOf = [](std::vector<std::string> const& calls) {
    return std::string(field(*std::find_if(calls.begin(), calls.end(),
                                           [](std::string const& s) {
                                             return s.starts_with("attrIs ") &&
                                                    field(s, "name") == "vrfConfig";
                                           }),
                             "key"));
  };
  EXPECT_EQ(keyOf(withName), "Mgmt::Telnet::Config.name");
  EXPECT_EQ(keyOf(none), "-");
  EXPECT_EQ(golden::withoutCreation(withName).size(), withName.size() - 2);
  EXPECT_EQ(golden::openScopes(std::span(withName).first(4)), 2);
}

}  // namespace
