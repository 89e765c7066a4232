// The message channel's constrainer.
#include <vok/MsgChannel.h>

namespace Vok::MsgChannel {

namespace {
Ptr<Constrainer>& installed() {
  static Ptr<Constrainer> c;
  return c;
}
}  // namespace

Constrainer::VokEntry::~VokEntry() = default;
Constrainer::~Constrainer() = default;

Ptr<Constrainer> constrainer() { return installed(); }
void constrainerIs(Ptr<Constrainer> const& c) { installed() = c; }

DeserializingEidAnchor::DeserializingEidAnchor(EntityId const& id, Entity* parent) {
  if (Ptr<Constrainer> c = constrainer()) {
    savedEid_ = c->deserializingEid();
    c->deserializingEidIs(id);
  }
  if (Ptr<Constrainer> c = constrainer()) {
    savedParent_ = c->deserializingInParent();
    c->deserializingInParentIs(parent);
  }
}

DeserializingEidAnchor::~DeserializingEidAnchor() {
  if (Ptr<Constrainer> c = constrainer()) {
    c->deserializingEidIs(savedEid_);
    c->deserializingInParentIs(savedParent_);
  }
}

}  // namespace Vok::MsgChannel
