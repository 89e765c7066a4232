// The flow-in templates: the partial string and the pending index that a FlowIn
// (vok/NboAttrLog.h) keeps for its entity between records, as heap objects that only these
// templates make and free. A FlowIn holds one of each at most; storing a second raises
// Vok::InternalException with the assertion's text ("!rrc->iter()", "!rrc->idx()").
#pragma once

#include <vok/NboAttrLog.h>

namespace Vok::NboAttrLog {

// The FlowIn's partial string, whatever attribute it serves; without one, null when
// existingOnly, else a new empty one that the FlowIn now holds for id.
template <class I>
I* vokFlowInIterator(FlowIn* rrc, AttributeId id, bool existingOnly) {
  if (I* held = rrc->iter()) return held;
  if (existingOnly) return nullptr;
  I* fresh = new I();
  rrc->aidIs(id);
  rrc->iterIs(fresh);
  return fresh;
}

// A copy of it (sharing its string's data) becomes the FlowIn's partial string, for id.
template <class I>
void vokFlowInIteratorIs(FlowIn* rrc, AttributeId id, I const& it) {
  if (rrc->iter()) throwInternalException("!rrc->iter()");
  I* copy = new I(it);
  rrc->aidIs(id);
  rrc->iterIs(copy);
}

// Frees the partial string, when there is one, and then serves no attribute.
template <class I>
void vokFlowInIteratorDel(FlowIn* rrc, AttributeId) {
  I* held = rrc->iter();
  if (!held) return;
  delete held;
  rrc->iterIs(nullptr);
  rrc->aidIs(0);
}

// Takes the pending index out and frees it; 0 when none is held.
template <class K>
K vokFlowInIdxDeq(Ptr<FlowIn> rrc) {
  K* held = rrc->idx();
  if (!held) return K();
  K const v = *held;
  delete held;
  rrc->idxIs(nullptr);
  return v;
}

template <class K>
void vokFlowInIdxEnq(Ptr<FlowIn> rrc, K const& idx) {
  if (rrc->idx()) throwInternalException("!rrc->idx()");
  rrc->idxIs(new K(idx));
}

}  // namespace Vok::NboAttrLog
