// The out-of-line members of the collection fixture.
#include "tests/entity/CollectionFixture.h"

namespace fixture {

DOVRIN_ENTITY_DEFINITIONS(Part);
DOVRIN_ENTITY_DEFINITIONS(Owner, FIXTURE_OWNER_ATTRIBUTES);

}  // namespace fixture
