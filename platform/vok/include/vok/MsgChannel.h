// The message channel's constrainer, as the attribute-log readers meet it: the entry that a
// state adapter has on the channel (Vok::MsgChannel::Constrainer::VokEntry, with its mode),
// the entity id and parent of the entity being made from a record, and the scope object
// Vok::MsgChannel::DeserializingEidAnchor that lends them to the constrainer.
//
// Choices of the stand-in, where the device's runtime is not known:
// - The process has no constrainer until one is installed with constrainerIs; without one an
//   anchor changes nothing.
// - A mode is a plain number; an entry only keeps the last one it was given, and counts how
//   often it was set.
#pragma once

#include <cstdint>

#include <vok/Entity.h>
#include <vok/NboAttrLog.h>

namespace Vok::MsgChannel {

enum Mode : std::uint32_t {};

class VOK_EXPORT Constrainer : public PtrInterface {
 public:
  class VOK_EXPORT VokEntry : public PtrInterface {
   public:
    VokEntry() = default;
    ~VokEntry() override;
    Mode mode() const { return mode_; }
    virtual void modeIs(Mode m) {
      mode_ = m;
      ++modeChanges_;
    }
    std::uint32_t modeChanges() const { return modeChanges_; }

   private:
    Mode mode_{};
    std::uint32_t modeChanges_ = 0;
  };

  Constrainer() = default;
  ~Constrainer() override;

  EntityId deserializingEid() const { return eid_; }
  void deserializingEidIs(EntityId const& id) { eid_ = id; }
  // Uncounted: the parent outlives the creation of its child.
  Entity* deserializingInParent() const { return parent_; }
  void deserializingInParentIs(Entity* parent) { parent_ = parent; }

 private:
  EntityId eid_;
  Entity* parent_ = nullptr;
};

// The process's constrainer, or null.
VOK_EXPORT Ptr<Constrainer> constrainer();
VOK_EXPORT void constrainerIs(Ptr<Constrainer> const& c);

// While it lives, the constrainer holds the given entity id and parent; its end gives back
// the ones it held before. The constrainer is asked for anew at every step.
class VOK_EXPORT DeserializingEidAnchor {
 public:
  DeserializingEidAnchor(EntityId const& id, Entity* parent);
  ~DeserializingEidAnchor();
  DeserializingEidAnchor(DeserializingEidAnchor const&) = delete;
  DeserializingEidAnchor& operator=(DeserializingEidAnchor const&) = delete;

 private:
  EntityId savedEid_;
  Entity* savedParent_ = nullptr;
};

}  // namespace Vok::MsgChannel
