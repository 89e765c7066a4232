// The four collection kinds on a test owner.
#include <gtest/gtest.h>

#include "support/Support.h"
#include "tests/entity/CollectionFixture.h"

namespace {

using fixture::Owner;
using testsupport::CallLog;

TEST(Collections, Compiles) {
  auto e = Dovrin::newEntity<Owner>("e");
  e->addressIs(fixture::SlotId(1), Quelm::IpAddr(5));
  e->peerIs(fixture::Peer("h", "k"));
  e->delayIs(Quelm::Ip6Addr(0, 0, 0, 1), 1.0);
  e->partIs("p");
  e->aclIs("a");
  e->entryEnq("t");
  e->entryMetadataIs(Owner::EntryMetadata(0, 1));
}

}  // namespace
