// Vok::Dir: a directory of the framework's entity tree, where the framework places entities
// that a type descriptor makes by name. The stand-in keeps no members: a descriptor only
// receives the directory it is asked to create for.
#pragma once

#include <vok/Entity.h>

namespace Vok {

class VOK_EXPORT Dir : public Entity {
 public:
  explicit Dir(Name name);
  ~Dir() override;
};

}  // namespace Vok
