// The demultiplexer's flow-out run reaches exactly the adapters that hold a FlowOut, however
// each came by it or gave it up, and however the others joined or left the table meanwhile.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "support/LogLink.h"

namespace {

using Vok::AttributeId;
using Link = testsupport::LogLink;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;

// Counts its flow-outs; each answers 0, so that one run from 0 gives its FlowOut up.
class Adapter : public Vok::Entity::VokNboAttrLogSa {
 public:
  explicit Adapter(Link::End& end) : VokNboAttrLogSa(Bits(0x4000000), 1, end.out, nullptr) {}
  AttributeId handleAttrFlowOut(AttributeId start) override {
    ++runs;
    return start == 0 ? 0 : keepAt;
  }
  int runs = 0;
  // The answer of a call that does not begin at 0 (a nonzero one keeps the FlowOut).
  AttributeId keepAt = 258;
};

Vok::ConnectDesc const none{Vok::EntityUriPath(Vok::String8("")),
                            Vok::EntityUriPath(Vok::String8(""))};

struct Step {
  char const* what;
  std::function<void(Link&, std::vector<Vok::Ptr<Adapter>>&)> act;
  // Which of the three adapters the run after the step reaches.
  std::vector<bool> ran;
};

TEST(NboAttrLogFlowOutRun, ReachesEveryAdapterThatHoldsAFlowOutAndNoOther) {
  auto owe = [](Link& l, Vok::Ptr<Adapter> const& a, AttributeId start) {
    l.a().demuxer->createFlowOut(a, none, false, start);
    a->flowOut()->resumeIdIs(start);
  };
  Step const steps[] = {
      {"none owes", [](Link&, auto&) {}, {false, false, false}},
      {"two are given one that lasts",
       [&](Link& l, auto& a) {
         owe(l, a[0], 300);
         owe(l, a[2], 300);
       },
       {true, false, true}},
      {"a new adapter starts owing its whole state",
       [](Link&, auto& a) { a[1]->vokOnInit(); },
       {true, true, true}},
      {"its run from 0 was its last", [](Link&, auto&) {}, {true, false, true}},
      {"one without room is given one to owe it",
       [](Link&, auto& a) {
         EXPECT_FALSE(a[1]->prepareImmediateTransmission(258, true));
         a[1]->flowOut()->resumeIdIs(300);
       },
       {true, true, true}},
      {"an adapter holding one moves to another id",
       [](Link&, auto& a) {
         a[2]->entityIdIs({a[2]->entityId().low + 0x100, 0});
       },
       {true, true, true}},
      {"an adapter holding one leaves the table",
       [](Link& l, auto& a) { l.a().demuxer->reactorDel(a[2]->entityId()); },
       {true, true, false}},
      {"one gives it up by a run of its own",
       [](Link&, auto& a) {
         a[0]->keepAt = 0;
         a[0]->flowOut()->resumeIdIs(0);
         a[0]->runFlowOut();
       },
       {false, true, false}},
      {"and owes again", [&](Link& l, auto& a) { owe(l, a[0], 300); }, {true, true, false}},
  };

  Link link;
  std::vector<Vok::Ptr<Adapter>> a;
  for (int i = 0; i < 3; ++i) a.push_back(Vok::makeCounted<Adapter>(link.a()));
  for (Step const& s : steps) {
    s.act(link, a);
    std::vector<int> before;
    for (auto const& x : a) before.push_back(x->runs);
    link.a().demuxer->flowOutRun();
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i]->runs != before[i], s.ran[i]) << s.what << ": adapter " << i;
    }
  }
}

// An adapter that leaves with its FlowOut, by its log's end or its own, takes nothing of the
// others' turn with it.
TEST(NboAttrLogFlowOutRun, AnAdapterLeavingWithItsFlowOutLeavesTheOthersTheirTurn) {
  Link link;
  Vok::Ptr<Adapter> stays = Vok::makeCounted<Adapter>(link.a());
  stays->keepAt = 258;
  link.a().demuxer->createFlowOut(stays, none, false, 300);
  stays->flowOut()->resumeIdIs(300);
  for (int round = 0; round < 3; ++round) {
    Vok::Ptr<Adapter> leaves = Vok::makeCounted<Adapter>(link.a());
    link.a().demuxer->createFlowOut(leaves, none, false, 300);
    leaves->flowOut()->resumeIdIs(300);
    link.a().demuxer->reactorDel(leaves->entityId());
    EXPECT_EQ(leaves->flowOut(), nullptr);
    int const before = stays->runs;
    link.a().demuxer->flowOutRun();
    EXPECT_EQ(stays->runs, before + 1) << "round " << round;
    EXPECT_EQ(leaves->runs, 0);
  }
}

}  // namespace
