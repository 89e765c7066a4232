// The demultiplexer's flow-out run takes the owing adapters in the order of their entity ids,
// however many owe at once.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include "support/LogLink.h"

namespace {

using Vok::AttributeId;
using Link = testsupport::LogLink;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;

// Notes its turn in the run; its FlowOut is given up after it.
class Adapter : public Vok::Entity::VokNboAttrLogSa {
 public:
  Adapter(Link::End& end, std::vector<Vok::EntityId>& order)
      : VokNboAttrLogSa(Bits(0x4000000), 1, end.out, nullptr), order_(order) {}
  AttributeId handleAttrFlowOut(AttributeId) override {
    order_.push_back(entityId());
    return 0;
  }

 private:
  std::vector<Vok::EntityId>& order_;
};

TEST(NboAttrLogFlowOutRunOrder, EveryOwingAdapterRunsOnceInEntityIdOrder) {
  Vok::ConnectDesc const none{Vok::EntityUriPath(Vok::String8("")),
                              Vok::EntityUriPath(Vok::String8(""))};
  for (std::size_t count : {1u, 15u, 16u, 17u, 40u}) {
    SCOPED_TRACE(count);
    Link link;
    std::vector<Vok::EntityId> order;
    std::vector<Vok::Ptr<Adapter>> adapters;
    std::vector<Vok::EntityId> owing;
    // Every third one owes nothing.
    for (std::size_t i = 0; i < count + count / 2; ++i) {
      adapters.push_back(Vok::adoptCreated(new Adapter(link.a(), order)));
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
