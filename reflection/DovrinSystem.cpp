// Module DovrinSystem: the text form of its enumerations and of System::NameServerId.
#include "reflection/DovrinSystem.h"
#include "reflection/EntityGenericIf.h"
#include "reflection/ValueText.h"

namespace System {

// NameServerId's text is range-tested whole: keeping only its low byte first would turn 257
// into slot 1.
DOVRIN_REFLECTION_DEFINITIONS(DOVRIN_SYSTEM_TYPES);

}  // namespace System

DOVRIN_ENTITY_GENERIC_IFS(DOVRIN_SYSTEM_TYPES);
