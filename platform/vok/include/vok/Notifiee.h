// The generic reactor base Vok::PtrInterface::NotifieeConst and its flag word.
//
// A reactor observes one notifier. The notifier field counts a reference on the notifier
// unless the reactor is weak (isWeakReferenceIs(true)); the base destructor drops one
// reference on it in every case, so a weak reactor's destructor takes one first.
//
// Deferred notification (vok/Activity.h says what the activity and the deferral are):
// vokOnAttribute asks the reactor's NotificationDeferral whether to defer a notification;
// deferring leaves the attribute in the pending-attribute word and advances the keyed
// collection's pending count. The framework later calls handleNotification, whose base step
// reports the word to the activity, empties it and hands a non-zero word to handleDefault.
#pragma once

#include <vok/Activity.h>
#include <vok/Exception.h>
#include <vok/String.h>

namespace Vok {

class Entity;

class VOK_EXPORT PtrInterface::NotifieeConst : public PtrInterface {
 public:
  // The reactor's flag word.
  class VOK_EXPORT Vok_BitSet {
   public:
    static constexpr std::uint32_t ownStateBits = 0x05700000;
    static constexpr std::uint32_t registeredWhileOffBit = 0x80000;
    static constexpr std::uint32_t handlingScheduledFlowOutBit = 0x400000;
    static constexpr std::uint32_t constructedBit = 0x4000000;

    constexpr Vok_BitSet() = default;
    constexpr explicit Vok_BitSet(std::uint32_t v) : value_(v) {}
    constexpr std::uint32_t value() const { return value_; }
    constexpr bool operator==(Vok_BitSet const&) const = default;

    // Every bit but the reactor's own state bits.
    static constexpr Vok_BitSet notificationBitMask() { return Vok_BitSet(~ownStateBits); }
    // Replaces the notification flags and keeps the reactor's own state bits.
    void notificationFlagsIs(Vok_BitSet b) {
      value_ = (b.value_ & notificationBitMask().value_) | (value_ & ownStateBits);
    }
    void bitIs(std::uint32_t bit, bool on) { value_ = on ? (value_ | bit) : (value_ & ~bit); }
    bool bit(std::uint32_t bit) const { return value_ & bit; }

   private:
    std::uint32_t value_ = 0;
  };

  // Notification active, no notifier, strong, not registered, flag word 0x4000000.
  NotifieeConst();
  ~NotifieeConst() override;
  NotifieeConst(NotifieeConst const&) = delete;
  NotifieeConst& operator=(NotifieeConst const&) = delete;

  // Off unregisters the reactor and remembers whether it was registered (bit 19); on again
  // registers it when it was.
  void hasNotificationActiveIs(bool on) override {
    if (on == notificationActive()) return;
    if (on) {
      notificationActiveBitIs(true);
      if (flags_.bit(Vok_BitSet::registeredWhileOffBit)) isRegisteredNotifieeIs(true);
      return;
    }
    notificationActiveBitIs(false);
    flags_.bitIs(Vok_BitSet::registeredWhileOffBit, registered_);
    isRegisteredNotifieeIs(false);
  }

  // The object on whose behalf the reactor acts.
  virtual Ptr<PtrInterface> vokReactor() const {
    return Ptr<PtrInterface>(const_cast<NotifieeConst*>(this));
  }
  virtual PtrInterface const* vokRawReactor() const { return this; }
  virtual bool isStreamAdapter() const { return false; }
  // Stores the registration wish; list work belongs to the per-type overrides.
  virtual void isRegisteredNotifieeIs(bool on) const;
  virtual void vok_bitSetIs(Vok_BitSet b) { flags_ = b; }
  virtual Name name() const;
  // A counted assignment of the notifier.
  virtual void notifierIs(Ptr<PtrInterface const> const& p);
  virtual void onNotificationException();
  // Both tell the activity, and do nothing else.
  virtual void onNotificationException(AttributeId id);
  virtual void onZeroReferences();

  // The framework's own step for a deferred notification: tells the activity, takes the
  // pending word (leaving 0) and, when it held an attribute or a sweep, passes it on to
  // handleDefault, allAttributes set for -1 and -2.
  virtual void handleNotification(ActivityConfig* config);
  // The answer to a deferred notification nobody handles: tells the activity.
  virtual void handleDefault(ActivityConfig* config, AttributeId id, bool allAttributes);
  // A generic notification of attribute id; only reflective interfaces deliver it.
  virtual void onAttribute(AttributeId id);
  virtual ActivitySm* activityPtr() const { return activity_.ptr(); }
  virtual ActivitySm* vokFwkActivity() { return activity_.ptr(); }
  virtual ActivitySm const* vokFwkActivity() const { return activity_.ptr(); }
  // The machine the reactor's notifications run under; each call is reported to it.
  virtual ActivitySm* actsm();

  // True: the notification of id is taken for later delivery through handleNotification; the
  // pending word and *pendingCount (when given) record it as the deferral says. False: the
  // caller delivers it now, and nothing changed.
  bool vokOnAttribute(AttributeId id, unsigned char* pendingCount) {
    if (!deferral_.defers(id)) return false;
    pendingAttr_ = deferral_.pendingAfter(pendingAttr_, id);
    NotificationDeferral::countAdvance(pendingCount);
    return true;
  }
  // Hands the machine back between two attributes of one deferred run; null is allowed.
  void redispatch(ActivitySm* sm) const;
  // Signed: -1 and -2 stand for every attribute.
  AttributeId pendingAttributeId() const { return pendingAttr_; }
  void pendingAttributeIdIs(AttributeId id) { pendingAttr_ = id; }
  NotificationDeferral deferral() const { return deferral_; }
  void deferralIs(NotificationDeferral d) { deferral_ = d; }
  void activityIs(Ptr<ActivitySm> const& sm) { activity_ = sm; }

  // Weak: the notifier field holds no reference.
  void isWeakReferenceIs(bool weak);
  bool isWeakReference() const { return weak_; }
  bool isRegisteredNotifiee() const { return registered_; }
  PtrInterface const* notifier() const { return notifier_; }
  Vok_BitSet vok_bitSet() const { return flags_; }
  Vok_BitSet& flags() { return flags_; }

 protected:
  // Sets the notifier field without touching any count (weak compensation, detachment).
  void notifierFieldIs(PtrInterface const* p) { notifier_ = p; }
  void registeredFlagIs(bool on) const { registered_ = on; }

 private:
  friend class Entity;
  Vok_BitSet flags_{Vok_BitSet::constructedBit};
  AttributeId pendingAttr_ = 0;
  PtrInterface const* notifier_ = nullptr;
  bool weak_ = false;
  mutable bool registered_ = false;
  unsigned char fwkFlag1_ = 0;
  unsigned char fwkFlag2_ = 0;
  NotificationDeferral deferral_;
  Ptr<ActivitySm> activity_;
  // The entity's list of attached reactors (see Vok::Entity).
  NotifieeConst* attachedPrev_ = nullptr;
  NotifieeConst* attachedNext_ = nullptr;
};

class VOK_EXPORT PtrInterface::Notifiee : public PtrInterface::NotifieeConst {
 public:
  ~Notifiee() override;
};

}  // namespace Vok
