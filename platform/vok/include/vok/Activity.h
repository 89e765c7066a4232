// The activity a reactor's notifications run under (Vok::ActivitySm), the configuration the
// framework hands to a deferred notification (Vok::ActivityConfig), and the deferral decision
// the reactor base takes for a notification (Vok::NotificationDeferral).
//
// Choices of the stand-in, where the device's runtime is not known:
// - One object plays both the activity and its state machine: a reactor's activityPtr(),
//   vokFwkActivity() and actsm() all name the machine the reactor was given (activityIs), or
//   null. The reactor holds it counted.
// - The machine is where the reactor protocol becomes visible. Each hook below is called by
//   the reactor base or the reflective base at the moment named and does nothing here; a
//   generic tool (or a test) derives from it to follow a reactor. A hook that throws passes the
//   exception to the reactor's caller.
// - Deferral is decided per reactor by its NotificationDeferral (deferralIs), which defers
//   nothing until a caller says otherwise.
#pragma once

#include <vok/Ptr.h>

namespace Vok {

class GenericIf;

// Opaque to the reactors: the framework's caller passes it through handleNotification to
// handleDefault and to the machine unchanged.
class VOK_EXPORT ActivityConfig {
 public:
  virtual ~ActivityConfig();
};

class VOK_EXPORT ActivitySm : public PtrInterface {
 public:
  ~ActivitySm() override;
  // The reactor asked for its machine (actsm()).
  virtual void onActsm(PtrInterface::NotifieeConst const& reactor);
  // The reactor handed the machine back between two attributes of one deferred run.
  virtual void onRedispatch(PtrInterface::NotifieeConst const& reactor);
  // The reactor base's own deferred-notification step began, the pending word as given.
  virtual void onHandleNotification(PtrInterface::NotifieeConst const& reactor,
                                    ActivityConfig* config, AttributeId pending);
  // What the base step passed on to handleDefault.
  virtual void onDefault(PtrInterface::NotifieeConst const& reactor, ActivityConfig* config,
                         AttributeId id, bool allAttributes);
  // The reactor base's handlers ran: a notification of id threw, or the notifier lost its last
  // reference.
  virtual void onNotificationException(PtrInterface::NotifieeConst const& reactor, AttributeId id);
  virtual void onZeroReferences(PtrInterface::NotifieeConst const& reactor);
  // A reflective interface's generic notification: key is the interface of the changed key,
  // null for the attribute as a whole.
  virtual void onAttribute(GenericIf const& reactor, AttributeId id, GenericIf const* key);
};

// Which notifications a reactor defers, and what a deferral leaves in its pending word.
//
// A deferral of attribute id leaves, by the mode: id (one attribute), or the sweep word -1 or
// -2 (every attribute; -2 reports every collection without a key). It is merged with what is
// already pending: an empty word (0) or the same value takes it; -2 on either side stays -2;
// any other pair becomes -1. A keyed deferral also advances the collection's 8-bit pending
// count, which stops at 255: wrapping to 0 would lose the notification.
class VOK_EXPORT NotificationDeferral {
 public:
  enum class Mode : unsigned char { nothing, one, all };
  static constexpr AttributeId sweep = -1;
  static constexpr AttributeId forcedSweep = -2;
  static constexpr unsigned char countLimit = 255;

  constexpr NotificationDeferral() = default;
  static constexpr NotificationDeferral deferNothing() { return NotificationDeferral(); }
  static constexpr NotificationDeferral deferAttribute(AttributeId id) {
    return NotificationDeferral(Mode::one, id);
  }
  // sweepWord must be -1 or -2: any other value is refused with a Vok::RangeException.
  static NotificationDeferral deferAll(AttributeId sweepWord = sweep);

  constexpr Mode mode() const { return mode_; }
  // The attribute of deferAttribute, the sweep word of deferAll, 0 otherwise.
  constexpr AttributeId word() const { return word_; }
  constexpr bool defers(AttributeId id) const {
    return mode_ == Mode::all || (mode_ == Mode::one && id == word_);
  }
  // The pending word after a deferral of id on a word holding pending.
  constexpr AttributeId pendingAfter(AttributeId pending, AttributeId id) const {
    AttributeId incoming = mode_ == Mode::all ? word_ : id;
    if (pending == 0 || pending == incoming) return incoming;
    if (pending == forcedSweep || incoming == forcedSweep) return forcedSweep;
    return sweep;
  }
  static constexpr void countAdvance(unsigned char* count) {
    if (count && *count != countLimit) ++*count;
  }
  constexpr bool operator==(NotificationDeferral const&) const = default;

 private:
  constexpr NotificationDeferral(Mode m, AttributeId w) : mode_(m), word_(w) {}
  Mode mode_ = Mode::nothing;
  AttributeId word_ = 0;
};

}  // namespace Vok
