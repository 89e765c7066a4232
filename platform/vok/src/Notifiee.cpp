// The generic reactor base.
#include <vok/Entity.h>

#include <utility>

namespace Vok {

PtrInterface::NotifieeConst::NotifieeConst() { notificationActiveBitIs(true); }

PtrInterface::NotifieeConst::~NotifieeConst() {
  if (PtrInterface const* n = notifier_) {
    // Just an Entity keeps a list of reactors. This one leaves the list before the reference is
    // dropped, as the drop may end the notifier.
    if (auto e = dynamic_cast<Entity const*>(n)) e->attachedReactorDel(this);
    notifier_ = nullptr;
    n->referencesDec();
  }
}

void PtrInterface::NotifieeConst::isRegisteredNotifieeIs(bool on) const { registered_ = on; }
Name PtrInterface::NotifieeConst::name() const { return Name(); }

void PtrInterface::NotifieeConst::notifierIs(Ptr<PtrInterface const> const& p) {
  PtrInterface const* n = p.ptr();
  if (n == notifier_) return;
  // The new notifier is held before the old one is released, so the end of the old one cannot take
  // the new one with it.
  if (n) n->referencesInc();
  PtrInterface const* old = notifier_;
  if (old) {
    if (auto e = dynamic_cast<Entity const*>(old)) e->attachedReactorDel(this);
  }
  notifier_ = n;
  if (n) {
    if (auto e = dynamic_cast<Entity const*>(n)) e->attachedReactorIs(this);
  }
  // Released last: this may destroy the old notifier, and by now its reactor list and notifier_ no
  // longer tie it to this object.
  if (old) old->referencesDec();
}

void PtrInterface::NotifieeConst::onNotificationException() {}
void PtrInterface::NotifieeConst::onNotificationException(AttributeId id) {
  if (ActivitySm* sm = activity_.ptr()) sm->onNotificationException(*this, id);
}
void PtrInterface::NotifieeConst::onZeroReferences() {
  if (ActivitySm* sm = activity_.ptr()) sm->onZeroReferences(*this);
}

void PtrInterface::NotifieeConst::handleNotification(ActivityConfig* config) {
  if (ActivitySm* sm = activity_.ptr()) sm->onHandleNotification(*this, config, pendingAttr_);
  // The pending id is cleared before handleDefault runs, so an id that becomes pending during that
  // call is kept for the next notification. A negative id stands for all attributes: -1 is passed
  // on with allAttributes true, 5 with false, and 0 means nothing is pending.
  AttributeId p = std::exchange(pendingAttr_, 0);
  if (p != 0) handleDefault(config, p, p < 0);
}

void PtrInterface::NotifieeConst::handleDefault(ActivityConfig* config, AttributeId id,
                                                bool allAttributes) {
  if (ActivitySm* sm = activity_.ptr()) sm->onDefault(*this, config, id, allAttributes);
}

void PtrInterface::NotifieeConst::onAttribute(AttributeId) {}

ActivitySm* PtrInterface::NotifieeConst::actsm() {
  if (ActivitySm* sm = activity_.ptr()) {
    sm->onActsm(*this);
    return sm;
  }
  return nullptr;
}

void PtrInterface::NotifieeConst::redispatch(ActivitySm* sm) const {
  if (sm) sm->onRedispatch(*this);
}

void PtrInterface::NotifieeConst::isWeakReferenceIs(bool weak) {
  if (weak == weak_) return;
  // Set before the count changes, since dropping the last reference runs the notifier's
  // end-of-life notification, which may reach this reactor.
  weak_ = weak;
  if (!notifier_) return;
  if (weak) {
    notifier_->referencesDec();
  } else {
    notifier_->referencesInc();
  }
}

PtrInterface::Notifiee::~Notifiee() = default;

}  // namespace Vok
