// The activity, its configuration and the deferral decision.
#include <vok/Activity.h>

#include <vok/Exception.h>
#include <vok/Notifiee.h>

namespace Vok {

ActivityConfig::~ActivityConfig() = default;

ActivitySm::~ActivitySm() = default;
void ActivitySm::onActsm(PtrInterface::NotifieeConst const&) {}
void ActivitySm::onRedispatch(PtrInterface::NotifieeConst const&) {}
void ActivitySm::onHandleNotification(PtrInterface::NotifieeConst const&, ActivityConfig*,
                                      AttributeId) {}
void ActivitySm::onDefault(PtrInterface::NotifieeConst const&, ActivityConfig*, AttributeId, bool) {
}
void ActivitySm::onNotificationException(PtrInterface::NotifieeConst const&, AttributeId) {}
void ActivitySm::onZeroReferences(PtrInterface::NotifieeConst const&) {}
void ActivitySm::onAttribute(GenericIf const&, AttributeId, GenericIf const*) {}

NotificationDeferral NotificationDeferral::deferAll(AttributeId sweepWord) {
  if (sweepWord != sweep && sweepWord != forcedSweep) {
    throwRangeException("deferral sweep word not -1 or -2");
  }
  return NotificationDeferral(Mode::all, sweepWord);
}

}  // namespace Vok
