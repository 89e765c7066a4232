// The index of live entities.
#include "LiveEntities.h"

#include <mutex>
#include <unordered_set>

namespace Vok::liveEntities {

namespace {
struct Index {
  std::mutex lock;
  std::unordered_set<Entity const*> entities;
};
// Never destroyed: entities of other libraries may end during exit.
Index& index() {
  static Index* const i = new Index;
  return *i;
}
}  // namespace

void entityIs(Entity const* e) {
  Index& i = index();
  std::lock_guard g(i.lock);
  i.entities.insert(e);
}

void entityDel(Entity const* e) {
  Index& i = index();
  std::lock_guard g(i.lock);
  i.entities.erase(e);
}

Found named(String8 const& name) {
  Index& i = index();
  std::lock_guard g(i.lock);
  Found f;
  Entity const* last = nullptr;
  for (Entity const* e : i.entities) {
    // An entity whose last reference is gone is ending: its derived parts may be gone too.
    if (e->references() == 0) continue;
    if (!(e->fullName() == name)) continue;
    ++f.count;
    last = e;
  }
  // Only taken, never dropped, under the lock: a drop could end an entity, which would come
  // back here to leave the index.
  if (f.count == 1) f.entity = const_cast<Entity*>(last);
  return f;
}

}  // namespace Vok::liveEntities
