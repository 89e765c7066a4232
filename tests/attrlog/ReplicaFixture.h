// Two peers of one entity type driven through the flow-out from outside: the near adapter, a
// FlowOut that owes from a given id, a link that settles with room on every round, and what a
// domain list holds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <vok/Exception.h>
#include <vok/StreamAdapter.h>

#include "attrlog/DovrinSystem.h"
#include "support/LogPeers.h"
#include "tests/attrlog/golden/AttrLogGolden.h"

namespace replicatest {

using testsupport::TwoPeers;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;
constexpr std::uint32_t synchronous = golden::attrlog::flag::synchronisedMode;
constexpr std::uint32_t lots = 0x100000;
constexpr Vok::AttributeId owesNothing = 0x7fffffff;

// The log's refusal reaches whoever made the change; that is not what is tested here.
template <class F>
void refusalAside(F&& f) {
  try {
    f();
  } catch (Vok::AttrLogRecordException const&) {
  }
}

// The adapter of the near entity on the near log.
template <class X>
Vok::Ptr<typename X::VokNboAttrLogSa> nearAdapter(TwoPeers<X>& two) {
  return Vok::ptr_cast<typename X::VokNboAttrLogSa>(Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(
      two.mine->vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(two.peers.out().ptr()))));
}

// A FlowOut of the near adapter that owes everything from start on.
template <class X>
auto owingFrom(TwoPeers<X>& two, Vok::AttributeId start) {
  Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
  auto const sa = nearAdapter(two);
  two.peers.demuxer().createFlowOut(sa, none, false, start);
  return sa->flowOut();
}

// Flows out with room, carries and delivers until nothing moves; false when it still moves
// after rounds rounds.
inline bool settles(testsupport::LogPeers& peers, testsupport::LogLink::End& far, int rounds = 20) {
  for (int round = 0; round < rounds; ++round) {
    peers.out()->freeBytesIs(lots);
    peers.demuxer().flowOutRun();
    if (peers.carry() == 0) return true;
    far.demuxer->deliver();
  }
  return false;
}
template <class X>
bool settles(TwoPeers<X>& two, int rounds = 20) {
  return settles(two.peers, two.farEnd(), rounds);
}

// The domain list's entries, index and value, in queue order.
using Entries = std::vector<std::pair<unsigned int, std::string>>;
inline Entries entriesOf(System::NetConfig const& e) {
  Entries out;
  for (auto it = e.domainListIteratorConst(); !it.atEnd(); it.advance()) {
    out.emplace_back(it->vokIndex(), std::string(it->value().view()));
  }
  return out;
}

}  // namespace replicatest
