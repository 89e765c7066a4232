// The out-of-line members of the collection fixture.
#include "tests/entity/CollectionFixture.h"

#include <vok/VokType.h>

namespace fixture {

DOVRIN_ENTITY_DEFINITIONS(Part);
DOVRIN_ENTITY_DEFINITIONS(Owner, FIXTURE_OWNER_ATTRIBUTES);

// The fixture's types are no types of the library: they have no type objects of their own
// and name no attributes.
Vok::Ptr<Vok::VokType const> Part::fwkType() const { return Vok::Entity::_fwkType(); }
Vok::Ptr<Vok::VokType const> Owner::fwkType() const { return Vok::Entity::_fwkType(); }
Vok::String8 Part::attributeString(Vok::AttributeId id) const {
  return Vok::Entity::attributeString(id);
}
Vok::String8 Owner::attributeString(Vok::AttributeId id) const {
  return Vok::Entity::attributeString(id);
}

}  // namespace fixture
