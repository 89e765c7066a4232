// Vok::Dir: a directory of the framework's entity tree, where the framework places entities
// that a type descriptor makes by name. The stand-in keeps an entry per name that a caller
// places there, holding its entity and the framework's state of the entry (a number that the
// attribute log's synchronisation sets, 0 at first).
#pragma once

#include <map>
#include <string>

#include <vok/Entity.h>

namespace Vok {

class VOK_EXPORT Dir : public Entity {
 public:
  class VOK_EXPORT Entry : public PtrInterface {
   public:
    explicit Entry(Ptr<Entity> entity) : entity_(std::move(entity)) {}
    ~Entry() override;
    Ptr<Entity> entity() const { return entity_; }
    unsigned state() const { return state_; }
    virtual void stateIs(unsigned s) { state_ = s; }

   private:
    Ptr<Entity> entity_;
    unsigned state_ = 0;
  };

  explicit Dir(Name name);
  ~Dir() override;

  // The entry of a name, or null.
  Ptr<Entry> entry(Name const& name) const;
  // Places the entity under the name (replacing what was there).
  Ptr<Entry> entryIs(Name const& name, Ptr<Entity> const& entity);
  void entryDel(Name const& name);

 private:
  std::map<std::string, Ptr<Entry>> entries_;
};

}  // namespace Vok
