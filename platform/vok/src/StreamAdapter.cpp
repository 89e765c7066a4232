// Attribute-log adapter bases.
#include <vok/StreamAdapter.h>

namespace Vok {

StreamAdapter::~StreamAdapter() = default;

Entity::VokNboAttrLogSa::~VokNboAttrLogSa() = default;
bool Entity::VokNboAttrLogSa::isStreamAdapter() const { return true; }

Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor::HandlingScheduledFlowOutAnchor(
    Ptr<VokNboAttrLogSa> sa, bool handling)
    : sa_(std::move(sa)), saved_(sa_->handlingScheduledFlowOut()) {
  sa_->handlingScheduledFlowOutIs(handling);
}

Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor::~HandlingScheduledFlowOutAnchor() {
  sa_->handlingScheduledFlowOutIs(saved_);
}

}  // namespace Vok
