// The out-of-line members of the collection fixture.
#include "tests/entity/CollectionFixture.h"

namespace fixture {

Part::NotifieeConst::~NotifieeConst() { leaveOnDestruction(); }
Part::Notifiee::~Notifiee() = default;
Part::Part(Vok::Name name) : Vok::Entity(std::move(name)) {}
Part::~Part() = default;

Owner::NotifieeConst::~NotifieeConst() { leaveOnDestruction(); }
Owner::Notifiee::~Notifiee() = default;
Owner::Owner(Vok::Name name) : Vok::Entity(std::move(name)) {}
// Every collection is named, the silent ones too: only the child collections and the single
// child act, and in that order.
Owner::~Owner() { Dovrin::ownerEnds(*this, address_, peer_, delay_, acl_, part_, spare_, entry_); }

DOVRIN_COLLECTION_MEMBER_DEFINITIONS(Owner, Address);
DOVRIN_COLLECTION_MEMBER_DEFINITIONS(Owner, Peer);
DOVRIN_COLLECTION_MEMBER_DEFINITIONS(Owner, Delay);
DOVRIN_COLLECTION_MEMBER_DEFINITIONS(Owner, Entry);

}  // namespace fixture
