// Attribute-log adapter bases.
#include <vok/StreamAdapter.h>

namespace Vok {

StreamAdapter::~StreamAdapter() = default;

Entity::VokNboAttrLogSa::~VokNboAttrLogSa() = default;

Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor::HandlingScheduledFlowOutAnchor(
    Ptr<VokNboAttrLogSa> sa, bool handling)
    : sa_(std::move(sa)), saved_(sa_->handlingScheduledFlowOut()) {
  sa_->handlingScheduledFlowOutIs(handling);
}

}  // namespace Vok
