// The demultiplexer's flow-out run takes the owing adapters in the order of their entity ids,
// however many owe at once.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include "support/LogLink.h"

namespace {

// Notes its turn in the run; its FlowOut is given up after it.
class TurnTaker : public Vok::Entity::VokNboAttrLogSa {
 public:
  TurnTaker(Vok::Ptr<Vok::NboAttrLog::Out> const& out, std::vector<Vok::EntityId>& turns)
      : VokNboAttrLogSa(Vok::PtrInterface::NotifieeConst::Vok_BitSet(0x4000000), 1, out, nullptr),
        turns_(turns) {}
  Vok::AttributeId handleAttrFlowOut(Vok::AttributeId) override {
    turns_.push_back(entityId());
    return 0;
  }

 private:
  std::vector<Vok::EntityId>& turns_;
};

TEST(NboAttrLogFlowOutRunOrder, EveryOwingAdapterRunsOnceInEntityIdOrder) {
  Vok::ConnectDesc const none{Vok::EntityUriPath(Vok::String8("")),
                              Vok::EntityUriPath(Vok::String8(""))};
  for (std::size_t count : {1u, 15u, 16u, 17u, 40u}) {
    SCOPED_TRACE(count);
    testsupport::LogLink link;
    std::vector<Vok::EntityId> order;
    std::vector<Vok::Ptr<TurnTaker>> adapters;
    std::vector<Vok::EntityId> owing;
    // Every third one owes nothing.
    for (std::size_t i = 0; i < count + count / 2; ++i) {
      adapters.push_back(Vok::adoptCreated(new TurnTaker(link.a().out, order)));
      if (i % 3 == 2) continue;
      link.a().demuxer->createFlowOut(adapters.back(), none, false, 0);
      owing.push_back(adapters.back()->entityId());
    }
    std::sort(owing.begin(), owing.end(),
              [](Vok::EntityId a, Vok::EntityId b) { return a.value() < b.value(); });
    link.a().demuxer->flowOutRun();
    EXPECT_EQ(order, owing);
    for (auto const& a : adapters) EXPECT_EQ(a->flowOut(), nullptr);
    order.clear();
    link.a().demuxer->flowOutRun();
    EXPECT_TRUE(order.empty()) << "none owes any more";
  }
}

}  // namespace
