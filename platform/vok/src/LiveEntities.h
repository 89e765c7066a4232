// The runtime's index of live entities, where the entity-reference reader looks names up.
#pragma once

#include <vok/Entity.h>

namespace Vok::liveEntities {

void entityIs(Entity const* e);
void entityDel(Entity const* e);
// How many live entities have the full name name, and a strong reference to the entity
// when there is exactly one.
struct Found {
  unsigned count = 0;
  Ptr<Entity> entity;
};
Found named(String8 const& name);

}  // namespace Vok::liveEntities
