// What every entity class declares for reflection: its reflective interface X::GenericIf_
// (defined by reflection/, internal to the library) and the entity's own naming of its
// attribute ids, attributeString, which leaves every id it does not name to Vok::Entity.
#pragma once

#include <vok/Entity.h>

// In a public section of an entity class; leaves it public.
#define DOVRIN_ENTITY_REFLECTION_DECLARATIONS             \
  class __attribute__((visibility("hidden"))) GenericIf_; \
  Vok::String8 attributeString(Vok::AttributeId id) const override
