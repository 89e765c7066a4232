// The out-of-line members of the collection fixture.
#include "tests/entity/CollectionFixture.h"

#include <vok/VokType.h>

namespace fixture {

DOVRIN_MODULE_DEFINITIONS(FIXTURE_TYPES);

// No module registers the fixture's types: their type object is the framework's entity one.
Vok::VokType* Part::_fwkType() { return Vok::Entity::_fwkType(); }
Vok::Ptr<Vok::VokType const> Part::fwkType() const { return _fwkType(); }
Vok::VokType* Owner::_fwkType() { return Vok::Entity::_fwkType(); }
Vok::Ptr<Vok::VokType const> Owner::fwkType() const { return _fwkType(); }
// They name no attributes of their own.
Vok::String8 Part::attributeString(Vok::AttributeId id) const {
  return Vok::Entity::attributeString(id);
}
Vok::String8 Owner::attributeString(Vok::AttributeId id) const {
  return Vok::Entity::attributeString(id);
}

}  // namespace fixture
