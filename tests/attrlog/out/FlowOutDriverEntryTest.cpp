// The flow-out driver on the SSH and console adapters: where a call enters (the framework's
// part, a logged id, or nowhere), where it stops and what it answers, the constants' ids
// skipped, an unfinished string or collection answered by its own id.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/Ssh.h"
#include "support/LogPeers.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

namespace g = golden::attrlog;
using Vok::String8;
// In a record of this kind the first payload byte is 0, 1 or 2 and selects begin, abort or end.
constexpr std::uint32_t markerKind = 0x98;
constexpr Vok::AttributeId owesNothing = 0x7fffffff;

template <class X>
using Mounted = testsupport::MountedEntity<X>;

// The record ids, a marker as "begin 258" and the like.
std::vector<std::string> ids(testsupport::LogPeers& peers) {
  // Reading the records also takes them away, so each call returns only what was written since the
  // last one. Some tests call this just to discard earlier output.
  std::vector<std::string> out;
  for (auto const& r : peers.records()) {
    if (r.kind == markerKind) {
      char const* names[] = {"begin ", "abort ", "end "};
      out.push_back(names[r.payload.at(0)] + std::to_string(r.attributeId));
    } else {
      out.push_back(std::to_string(r.attributeId));
    }
  }
  return out;
}

using Console = Mounted<Mgmt::Console::Config>;
using SshConfig = Mounted<Mgmt::Ssh::Config>;

// idleTimeout, id 258, is the console's one logged attribute. Starts of -5, 0 and 258 all reach
// it, while 259 lies past it and writes only the abort. The abort goes out in every case, whatever
// the start.
TEST(FlowOutDriverEntry, TheConsoleEntersThroughTheFrameworkOrItsOneIdAndEndsPastIt) {
  struct Case {
    Vok::AttributeId start;
    bool owed;
    Vok::AttributeId answer;
    std::vector<std::string> written;
  } const cases[] = {
      {0, true, 0, {"abort 300", "258"}},   {0, false, 0, {"abort 300"}},
      {258, true, 0, {"abort 300", "258"}}, {259, true, 0, {"abort 300"}},
      {-5, true, 0, {"abort 300", "258"}},
  };
  for (auto const& c : cases) {
    Console m(Mgmt::Console::configFactory(Vok::Name("console")));
    auto fo = m.owe(owesNothing);
    fo->vokDirtyBitSet0().vokIsIdleTimeoutDirtyIs(c.owed);
    fo->pendingAbortIs(300, true);
    EXPECT_EQ(m.sa->handleAttrFlowOut(c.start), c.answer) << c.start;
    EXPECT_EQ(ids(m.peers), c.written) << c.start;
    EXPECT_TRUE(fo->pendingAborts().empty());
    // One record written means the abort alone. With the bit owed that is the case of start 259,
    // where the attribute was not visited and its bit must survive.
    bool const stillOwed = c.owed && c.written.size() == 1;
    EXPECT_EQ(fo->vokDirtyBitSet0().word(),
              stillOwed ? g::dirtyBit("Mgmt::Console::Config", "idleTimeout") : 0u)
        << c.start;
  }
}

TEST(FlowOutDriverEntry, NoFlowAfterTheFrameworksPartAnswersTheFirstIdAndWritesNothing) {
  Console m(Mgmt::Console::configFactory(Vok::Name("console")));
  m.owe(0);
  // A budget of 0 refuses the first ask, so the call stops before idleTimeout and answers 258,
  // where the next call has to begin.
  m.peers.out()->flowBudgetIs(0);
  EXPECT_EQ(m.sa->handleAttrFlowOut(0), 258);
  EXPECT_TRUE(ids(m.peers).empty());
}

// The flow is asked for after a step. With budget 2 the asks after 258 and 259 pass and the one
// after 260 fails; 261 is a constant, so the answer is 262. In the same way the stop after 273
// skips 274 and answers 275. A start on a constant's id, or past the last attribute, ends the call
// with 0.
TEST(FlowOutDriverEntry, AStopAnswersTheNextLoggedIdPastTheConstants) {
  struct Case {
    Vok::AttributeId start;
    std::int32_t budget;  // the true answers of continueFlowOut before the stop
    Vok::AttributeId answer;
    std::vector<std::string> written;
  } const cases[] = {
      {258, 2, 262, {"258", "259", "260"}},
      {273, 0, 275, {"273"}},
      {261, -1, 0, {}},  // cipherDefault: no logged attribute
      {288, -1, 0, {}},
  };
  for (auto const& c : cases) {
    SshConfig m(Mgmt::Ssh::configFactory(Vok::Name("ssh")));
    m.owe(0);
    m.peers.out()->flowBudgetIs(c.budget);
    EXPECT_EQ(m.sa->handleAttrFlowOut(c.start), c.answer) << c.start;
    EXPECT_EQ(ids(m.peers), c.written) << c.start;
  }
}

TEST(FlowOutDriverEntry, AStringStepAnswersItsIdWhileUnfinishedAndTheEndWhenNothingElseIsOwed) {
  auto e = Mgmt::Ssh::configFactory(Vok::Name("ssh"));
  e->cipherIs(String8(std::string(100000, 'c')));
  e->macIs(String8("hmac"));
  SshConfig m(e);
  auto fo = m.owe(owesNothing);
  fo->vokDirtyBitSet0().vokIsCipherDirtyIs(true);
  m.peers.out()->flowBudgetIs(1);  // one piece
  EXPECT_EQ(m.sa->handleAttrFlowOut(262), 262);
  EXPECT_EQ(ids(m.peers), std::vector<std::string>{"262"});
  std::uint32_t const cipherBit = g::dirtyBit("Mgmt::Ssh::Config", "cipher");
  // The bit stays set until the last piece is out; clearing it sooner would lose the rest of the
  // string. The saved iterator marks where to go on.
  EXPECT_EQ(fo->vokDirtyBitSet0().word() & cipherBit, cipherBit);
  ASSERT_NE(fo->valueIter(), nullptr);

  // Done with no flow left and nothing else owed: 0, though later attributes exist.
  m.peers.out()->capacityIs(0x100000);
  // Three more pieces finish the string and use up the budget exactly.
  m.peers.out()->flowBudgetIs(3);
  EXPECT_EQ(m.sa->handleAttrFlowOut(262), 0);
  EXPECT_EQ(ids(m.peers), (std::vector<std::string>{"262", "262", "262"}));
  EXPECT_EQ(fo->vokDirtyBitSet0().word() & cipherBit, 0u);

  // The same with mac still owed: the next logged id.
  fo->vokDirtyBitSet0().vokIsCipherDirtyIs(true);
  fo->vokDirtyBitSet0().vokIsMacDirtyIs(true);
  m.e->cipherIs(String8("aes"));
  // Drops whatever the change of cipher wrote by itself. The bit is then set again, so that the
  // string is owed whether or not the change already went out.
  ids(m.peers);
  fo->vokDirtyBitSet0().vokIsCipherDirtyIs(true);
  m.peers.out()->flowBudgetIs(1);
  EXPECT_EQ(m.sa->handleAttrFlowOut(262), 264);
  EXPECT_EQ(ids(m.peers), std::vector<std::string>{"262"});
}

// Two entries and a budget of 0 let the begin marker and one entry out. The answer is the
// collection's own id, so the next call resumes inside it, sending the other entry and the end
// marker without a second begin.
TEST(FlowOutDriverEntry, TheLastAttributeACollectionUnfinishedAnswersItsOwnId) {
  Mounted<Mgmt::Ssh::ConfigReq> m(Mgmt::Ssh::configReqFactory(Vok::Name("req")));
  m.e->sshKeyResetRequestIs(Mgmt::Ssh::KeyType::rsa, 1.0);
  m.e->sshKeyResetRequestIs(Mgmt::Ssh::KeyType::dsa, 2.0);
  m.owe(0);  // owed whole
  m.peers.out()->flowBudgetIs(0);
  EXPECT_EQ(m.sa->handleAttrFlowOut(258), 258);
  EXPECT_EQ(ids(m.peers), (std::vector<std::string>{"begin 258", "258"}));
  m.peers.out()->flowBudgetIs(-1);
  EXPECT_EQ(m.sa->handleAttrFlowOut(258), 0);
  EXPECT_EQ(ids(m.peers), (std::vector<std::string>{"258", "end 258"}));
}

// The children are made in the order vrf, tunnel, acl but announced as 270, 278, 287, so the order
// follows the attribute id and not creation.
TEST(FlowOutDriverEntry, InstantiateSerializeBringsOutTheTunnelsThenTheVrfsThenTheSingleChild) {
  auto e = Mgmt::Ssh::configFactory(Vok::Name("ssh"));
  e->vrfConfigIs("v1");
  e->tunnelIs("t1");
  e->serviceAclTypeVrfMapIs("acl");
  SshConfig m(e);
  m.peers.records();
  m.sa->vokInstantiateSerialize();
  std::vector<Vok::AttributeId> announced;
  for (auto const& r : m.peers.records()) {
    // Records of the children's own entities are left out by comparing the entity id, which keeps
    // only what the parent announces.
    if (r.kind == 0x97 && r.entityLow == m.sa->entityId().low) announced.push_back(r.attributeId);
  }
  EXPECT_EQ(announced, (std::vector<Vok::AttributeId>{270, 278, 287}));

  Mounted<Mgmt::Ssh::ConfigReq> req(Mgmt::Ssh::configReqFactory(Vok::Name("req")));
  req.e->sshKeyResetRequestIs(Mgmt::Ssh::KeyType::rsa, 1.0);
  req.peers.records();
  req.sa->vokInstantiateSerialize();
  EXPECT_TRUE(ids(req.peers).empty()) << "a keyed collection takes no part";
}

}  // namespace
