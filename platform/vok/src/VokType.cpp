// Type descriptors.
#include <vok/VokType.h>

namespace Vok {

VokType::VokType(Name name) : name_(std::move(name)) {}
VokType::~VokType() = default;
void VokType::typeFlagsDoEmbeddedWriteConstraints() {}

VokConstraint::VokConstraint(Name name) : Entity(std::move(name)) {}
VokConstraint::~VokConstraint() = default;

VokAttr::VokAttr(Name name) : VokConstraint(std::move(name)) {}
VokAttr::~VokAttr() = default;

}  // namespace Vok
