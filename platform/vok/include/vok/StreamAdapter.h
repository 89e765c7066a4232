// Attribute-log adapter bases: Vok::StreamAdapter, Vok::Entity::VokNboAttrLogSa with its
// flow-out scope guard, and the connection descriptor Vok::ConnectDesc.
#pragma once

#include <vok/Entity.h>

namespace Vok {

class VOK_EXPORT StreamAdapter : public PtrInterface::Notifiee {
 public:
  ~StreamAdapter() override;
};

class VOK_EXPORT Entity::VokNboAttrLogSa : public StreamAdapter {
 public:
  // Restores the handling-scheduled-flow-out bit of its adapter on every way out.
  class VOK_EXPORT HandlingScheduledFlowOutAnchor {
   public:
    HandlingScheduledFlowOutAnchor(Ptr<VokNboAttrLogSa> sa, bool handling);
    ~HandlingScheduledFlowOutAnchor() { sa_->handlingScheduledFlowOutIs(saved_); }
    HandlingScheduledFlowOutAnchor(HandlingScheduledFlowOutAnchor const&) = delete;
    HandlingScheduledFlowOutAnchor& operator=(HandlingScheduledFlowOutAnchor const&) = delete;

   private:
    Ptr<VokNboAttrLogSa> sa_;
    bool saved_;
  };

  ~VokNboAttrLogSa() override;
  bool isStreamAdapter() const override { return true; }
  bool handlingScheduledFlowOut() const {
    return vok_bitSet().bit(Vok_BitSet::handlingScheduledFlowOutBit);
  }
  void handlingScheduledFlowOutIs(bool on) {
    flags().bitIs(Vok_BitSet::handlingScheduledFlowOutBit, on);
  }

 protected:
  Ptr<PtrInterface> fwkRef1_;
  Ptr<PtrInterface> fwkRef2_;
};

// The two paths of a connection.
class VOK_EXPORT ConnectDesc {
 public:
  ConnectDesc(EntityUriPath first, EntityUriPath second)
      : first_(std::move(first)), second_(std::move(second)) {}
  // The second path is released before the first.
  ~ConnectDesc() { second_ = EntityUriPath(); }
  EntityUriPath const& first() const { return first_; }
  EntityUriPath const& second() const { return second_; }

 private:
  EntityUriPath first_;
  EntityUriPath second_;
};

}  // namespace Vok
