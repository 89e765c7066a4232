// Type descriptors.
#include <vok/VokType.h>

namespace Vok {

VokType::VokType(Name name) : name_(std::move(name)) {}
VokType::~VokType() = default;
void VokType::typeFlagsDoEmbeddedWriteConstraints() {}

}  // namespace Vok
