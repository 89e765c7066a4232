// The recording introspection reactor's log in the line format of the golden registration
// traces (tests/registry/GoldenTrace.h): attributes as owner.name, arguments as key=value
// where the golden lines name them, the seven numbered attribute operations as op1 to op7, a
// type-flag setter only where it changes its bit (that is, where the descriptor's
// typeFlagsDoEmbeddedWriteConstraints() follows it), sizes and short names left out.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

std::vector<std::string> goldenForm(std::vector<std::string> const& log);

}  // namespace testsupport
