// The reflective interface of an entity and its adapter, written once for every entity type:
// Dovrin::reflection::EntityGenericIf<X, Self> and EntityGenericIfAdapter<X, Self>, where Self
// is X::GenericIf_. A module source binds each entity type with one line,
//
//   DOVRIN_ENTITY_GENERIC_IF(System::NetConfig, DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES,
//                            System::netConfigFactory);
//
// which defines X::GenericIf_ (its table of notifying attributes and its onA() and onA(key),
// from the rows: reflection/Rows.h; its attributeOp's rows: reflection/AttributeOp.h; with a
// factory, its list constructor), X::GenericIf_::GenericIf_Adapter_ (its forwards),
// X::attributeString and the exported maker
// Dovrin::entityGenericIf<X>.
//
// The interface never stands on the entity's reactor list: its adapter does, at the tail,
// holding the entity weakly and the interface by a plain back-reference; the interface holds
// the entity and the adapter. Deferral is the framework's (vokOnAttribute on the interface);
// a collection's pending key and count live in the adapter's key slot of that collection.
//
// Choices where the framework leaves them open: moved to an object that is not an X, the
// adapter and the interface both end with no entity.
#pragma once

#include <cstdint>
#include <string_view>

#include <vok/Activity.h>
#include <vok/GenericIf.h>
#include <vok/VokType.h>

#include "entity/Attributes.h"
#include "entity/Export.h"
#include "entity/Reactor.h"
#include "entity/TypeObject.h"
#include "reflection/AttributeIterators.h"
#include "reflection/AttributeOp.h"
#include "reflection/EntityInterface.h"
#include "reflection/ListConstructor.h"
#include "reflection/Rows.h"
#include "reflection/ValueGenericIf.h"

namespace Dovrin {

template <class X>
Vok::Ptr<Vok::GenericIfEntity> entityGenericIf(Vok::Ptr<X> const& entity, bool readOnly) {
  return X::GenericIf_::make(entity, readOnly);
}

template <class X>
Vok::Ptr<Vok::GenericIf> listConstructorOf(Vok::Ptr<Vok::GenericIf const> const& arguments) {
  return X::GenericIf_::genericIfListConstructor(arguments);
}

namespace reflection {

// The last component of a qualified name: the text of the type refusal.
constexpr char const* shortName(char const* fullName) {
  char const* r = fullName;
  for (char const* p = fullName; *p; ++p) {
    if (*p == ':') r = p + 1;
  }
  return r;
}

// The steps of a type's table of notifying attributes.
enum class StepKind { unkeyed, silent, keyed, end };

// A scalar or single child: onAttribute(id) at once or deferred.
template <Vok::AttributeId Id>
struct Unkeyed {
  static constexpr Vok::AttributeId id = Id;
  static constexpr StepKind kind = StepKind::unkeyed;
};

// Asks the framework as a scalar does, but never reaches onAttribute.
template <Vok::AttributeId Id>
struct Silent {
  static constexpr Vok::AttributeId id = Id;
  static constexpr StepKind kind = StepKind::silent;
};

// A collection: its key type, how its callbacks take the key, and its slot in the reactor base.
template <Vok::AttributeId Id, class K, std::uint8_t Flags, auto Slot>
struct Keyed {
  static constexpr Vok::AttributeId id = Id;
  static constexpr StepKind kind = StepKind::keyed;
  using Key = K;
  using Param = CallbackKey<K, Flags>;
  static constexpr auto slot = Slot;
};

// Closes a table; notifies nothing and matches no id.
struct End {
  static constexpr Vok::AttributeId id = 0;
  static constexpr StepKind kind = StepKind::end;
};

template <class... S>
struct Steps {};

template <class X, class Self>
class EntityGenericIfAdapter;

template <class X, class Self>
class EntityGenericIf : public Vok::GenericIfEntity {
 public:
  using Adapter = EntityGenericIfAdapter<X, Self>;
  using GenericIf::clone;

  // Allocated, counted, then switched on (which finds notification already active).
  static Vok::Ptr<Self> make(Vok::Ptr<X> const& entity, bool readOnly) {
    Vok::Ptr<Self> r = Vok::adoptCreated(new Self(entity, readOnly));
    r->hasNotificationActiveIs(true);
    return r;
  }

  ~EntityGenericIf() override {
    isWeakReferenceIs(false);
    if (adapter_) {
      adapter_->notifierIs(Vok::Ptr<Vok::PtrInterface const>());
      adapter_->vokReactorAdapterIs(nullptr);
      adapter_ = nullptr;
    }
  }

  void hasNotificationActiveIs(bool on) override {
    if (on == notificationActive()) return;
    Vok::PtrInterface::NotifieeConst::hasNotificationActiveIs(on);
    if (adapter_) adapter_->hasNotificationActiveIs(on);
  }

  // The adapter moves first; the interface keeps only an X (none for anything else).
  void notifierIs(Vok::Ptr<Vok::PtrInterface const> const& p) override {
    if (adapter_) adapter_->notifierIs(p);
    X const* x = dynamic_cast<X const*>(p.ptr());
    Vok::PtrInterface::NotifieeConst::notifierIs(Vok::Ptr<Vok::PtrInterface const>(x));
    isRegisteredNotifieeIs(false);
  }

  void handleNotification(Vok::ActivityConfig* config) override {
    Vok::AttributeId const p = pendingAttributeId();
    pendingAttributeIdIs(0);
    Vok::ActivitySm* const act = actsm();
    if (deliverPending(typename Self::Table(), p)) return;
    pendingAttributeIdIs(p);
    Vok::PtrInterface::NotifieeConst::handleNotification(config);
    if (p == Vok::NotificationDeferral::sweep || p == Vok::NotificationDeferral::forcedSweep) {
      sweep(typename Self::Table(), act, p == Vok::NotificationDeferral::forcedSweep);
    }
  }

  Vok::VokType const* type() const override { return X::_fwkType(); }

  // Identity only: a type derived from X is another type.
  void const* voidPtrIs(Vok::Ptr<Vok::VokType const> const& t) const override {
    Vok::VokType const* const p = t.ptr();
    if (p == X::_fwkType() || p == Vok::Entity::_fwkType() || p == Vok::PtrInterface::_fwkType()) {
      return obj();
    }
    throwTypeException(shortName(Self::fullName));
  }

  // The names the type's registration declared, else the framework's.
  Vok::AttributeId attributeId(Vok::String8 name) const override {
    return declaredAttributeId(type(), name, [&] { return GenericIfEntity::attributeId(name); });
  }

  Vok::Ptr<Vok::GenericIf> attributeOp(Vok::GenericIf::AttributeOp const& op,
                                       Vok::Ptr<Vok::GenericIf const> const& index,
                                       Vok::Ptr<Vok::GenericIf> const& value) override {
    return reflection::attributeOp(Self::operations, obj(), shortName(Self::fullName), readOnly(),
                                   op, index.ptr(), value.ptr(),
                                   [&] { return GenericIfEntity::attributeOp(op, index, value); });
  }

  // The adapter first, then the interface's own mark.
  void vokDoZombieReactors(bool marked) override {
    if (marked == vokMarkedForDeletion()) return;
    if (adapter_) adapter_->vokDoZombieReactors(marked);
    vokMarkedForDeletionIs(marked);
  }

  Vok::Ptr<Vok::GenericIf> clone() override { return make(Vok::Ptr<X>(obj()), readOnly()); }

  // The iterators over X's collections.
  using Iterators = AttributeIterators<X, Self>;
  using GenericIf::attributeIterator_iterObj;
  AttributeIteratorConst attributeIteratorConst(Vok::AttributeId id) const override {
    return Iterators::start(self(), id);
  }
  AttributeIteratorConst attributeIteratorKeyConst(
      Vok::AttributeId id, Vok::Ptr<Vok::GenericIf const> const& key) const override {
    return Iterators::startAt(self(), id, key);
  }
  Vok::Ptr<Vok::GenericIf> attributeIterator_iterObj(AttributeIteratorConst const& it) override {
    return Iterators::object(static_cast<Self&>(*this), it);
  }
  IteratorState attributeIterator_iterInc(AttributeIteratorConst const& it) const override {
    return Iterators::step(self(), it);
  }
  Vok::Ptr<Vok::GenericIf const> attributeIterator_iterKey(
      AttributeIteratorConst const& it) const override {
    return Iterators::key(self(), it);
  }
  IteratorState attributeIterator_iterClone(AttributeIteratorConst const& it) const override {
    return Iterators::clone(self(), it);
  }
  bool attributeIterator_nonNull(AttributeIteratorConst const& it) const override {
    return Iterators::nonNull(self(), it);
  }
  IteratorState attributeIterator_iterDel(AttributeIteratorConst const& it) const override {
    return Iterators::release(self(), it);
  }

  X const* obj() const override {
    return static_cast<X const*>(Vok::PtrInterface::NotifieeConst::notifier());
  }
  X* obj() { return const_cast<X*>(static_cast<EntityGenericIf const*>(this)->obj()); }

 protected:
  explicit EntityGenericIf(bool readOnly) : GenericIfEntity(readOnly) {}

  // The rest of construction, run by Self's constructor once Self is whole: the adapter joins
  // the entity's list, and the interface takes the entity without moving the adapter again.
  void attach(Vok::Ptr<X> const& entity) {
    adapter_ = Self::GenericIf_Adapter_::GenericIf_Adapter_Is(entity, static_cast<Self*>(this));
    isRegisteredNotifieeIs(false);
    EntityGenericIf::notifierIs(Vok::Ptr<Vok::PtrInterface const>(entity.ptr()));
  }

  template <Vok::AttributeId Id>
  void notifyUnkeyed() {
    if (vokOnAttribute(Id, nullptr)) return;
    actsm();
    onAttribute(Id);
  }

  template <Vok::AttributeId Id>
  void notifySilent() {
    if (vokOnAttribute(Id, nullptr)) return;
    actsm();
  }

  template <class S>
  void notifyKeyed(typename S::Param key) {
    auto& slot = static_cast<typename X::NotifieeConst&>(*adapter_).*S::slot;
    slot.key = key;
    if (vokOnAttribute(S::id, &slot.pending)) return;
    actsm();
    typename S::Key const copy(key);
    Vok::Ptr<Vok::GenericIf const> k =
        typeObjectOf<typename S::Key>()->genericIf(&copy, readOnly());
    GenericIf::onAttribute(S::id, k);
  }

 private:
  // One pending collection: one change gives its key, more give the whole.
  template <class S>
  void step(bool forced) {
    if constexpr (S::kind == StepKind::unkeyed) {
      notifyUnkeyed<S::id>();
    } else if constexpr (S::kind == StepKind::silent) {
      notifySilent<S::id>();
    } else if constexpr (S::kind == StepKind::keyed) {
      auto& slot = static_cast<typename X::NotifieeConst&>(*adapter_).*S::slot;
      std::uint8_t const count = slot.pending;
      slot.pending = 0;
      if (forced || count > 1) {
        onAttribute(S::id);
      } else if (count == 1) {
        typename S::Key const key(slot.key);
        notifyKeyed<S>(key);
      }
    }
  }

  template <class... S>
  bool deliverPending(Steps<S...>, Vok::AttributeId p) {
    return ((S::kind != StepKind::end && p == S::id && (step<S>(false), true)) || ...);
  }

  template <class... S>
  void sweep(Steps<S...>, Vok::ActivitySm* act, bool forced) {
    ((S::kind != StepKind::end ? (redispatch(act), step<S>(forced)) : void()), ...);
  }

  Self const& self() const { return static_cast<Self const&>(*this); }

  Vok::Ptr<Adapter> adapter_;
};

template <class X, class Self>
class EntityGenericIfAdapter : public X::Notifiee {
 public:
  // Switches the new adapter on, which finds it active already.
  static Vok::Ptr<typename Self::GenericIf_Adapter_> GenericIf_Adapter_Is(
      Vok::Ptr<X> const& entity, Vok::Ptr<Self> const& iface) {
    Vok::Ptr<typename Self::GenericIf_Adapter_> r =
        Vok::adoptCreated(new typename Self::GenericIf_Adapter_(entity, iface));
    r->hasNotificationActiveIs(true);
    return r;
  }

  // Off leaves the list remembering the registration; on rejoins it at the tail. The other side
  // hears of it unless the adapter is marked.
  void hasNotificationActiveIs(bool on) override {
    if (on == this->notificationActive()) return;
    Vok::PtrInterface::NotifieeConst::hasNotificationActiveIs(on);
    if (iface_ && !this->vokMarkedForDeletion()) iface_->hasNotificationActiveIs(on);
  }

  // Marking switches the adapter off, and the interface with it; unmarking switches the
  // adapter back on alone, the mark still set while it does.
  virtual void vokDoZombieReactors(bool marked) {
    if (marked == this->vokMarkedForDeletion()) return;
    if (this->notifier()) hasNotificationActiveIs(!marked);
    this->vokMarkedForDeletionIs(marked);
  }

  // The reactor acts for the interface: the list places it among the ordinary reactors.
  Vok::Ptr<Vok::PtrInterface> vokReactor() const override {
    return Vok::Ptr<Vok::PtrInterface>(iface_);
  }
  Vok::PtrInterface const* vokRawReactor() const override { return iface_; }

  void onNotificationException(Vok::AttributeId id) override {
    if (iface_) iface_->Vok::PtrInterface::NotifieeConst::onNotificationException(id);
  }
  void onZeroReferences() override {
    if (iface_) iface_->Vok::PtrInterface::NotifieeConst::onZeroReferences();
    hasNotificationActiveIs(false);
  }

  Vok::Ptr<Self> vokReactorAdapter() const { return Vok::Ptr<Self>(iface_); }
  void vokReactorAdapterIs(Vok::Ptr<Self> const& iface) {
    if (iface.ptr() != iface_) iface_ = iface.ptr();
  }

 protected:
  // Registered before it has a notifier, so taking the entity links it; weak from then on.
  EntityGenericIfAdapter(Vok::Ptr<X> const& entity, Vok::Ptr<Self> const& iface)
      : iface_(iface.ptr()) {
    this->isRegisteredNotifieeIs(true);
    this->notifierIs(Vok::Ptr<Vok::PtrInterface const>(entity.ptr()));
    this->isWeakReferenceIs(true);
  }

  Self* interface() const { return iface_; }

 private:
  Self* iface_;
};

}  // namespace reflection
}  // namespace Dovrin

// X::GenericIf_ with its adapter, X::attributeString and the maker, from X's list X_LIST; in
// the module's source, at namespace scope. After the list, the type's factory, when it is built
// from a generic argument list (reflection/ListConstructor.h).
#define DOVRIN_ENTITY_GENERIC_IF(X, X_LIST, ...)                                               \
  class X::GenericIf_ final : public Dovrin::reflection::EntityGenericIf<X, X::GenericIf_> {   \
   public:                                                                                     \
    class GenericIf_Adapter_;                                                                  \
    using Reflected = X;                                                                       \
    static constexpr char const fullName[] = #X;                                               \
    GenericIf_(Vok::Ptr<X> const& entity, bool readOnly);                                      \
    ~GenericIf_() override;                                                                    \
    X_LIST(DOVRIN_GENERIC_IF_MEMBER_ROW)                                                       \
    DOVRIN_GENERIC_IF_COLLECTIONS(X_LIST);                                                     \
    using Table =                                                                              \
        Dovrin::reflection::Steps<X_LIST(DOVRIN_GENERIC_IF_STEP_ROW) Dovrin::reflection::End>; \
    static constexpr Dovrin::reflection::OpRow<X> operations[] = {                             \
        X_LIST(DOVRIN_ATTRIBUTE_OP_ROW)};                                                      \
    __VA_OPT__(static Vok::Ptr<Vok::GenericIf> genericIfListConstructor(                       \
        Vok::Ptr<Vok::GenericIf const> const& arguments) {                                     \
      return Dovrin::reflection::entityFromList<X, &__VA_ARGS__>(                              \
          arguments, Dovrin::reflection::shortName(fullName));                                 \
    })                                                                                         \
  };                                                                                           \
  __VA_OPT__(template Vok::Ptr<Vok::GenericIf> Dovrin::listConstructorOf<X>(                   \
                 Vok::Ptr<Vok::GenericIf const> const& arguments);)                            \
  class X::GenericIf_::GenericIf_Adapter_ final                                                \
      : public Dovrin::reflection::EntityGenericIfAdapter<X, X::GenericIf_> {                  \
   public:                                                                                     \
    GenericIf_Adapter_(Vok::Ptr<X> const& entity, Vok::Ptr<GenericIf_> const& iface)           \
        : EntityGenericIfAdapter(entity, iface) {}                                             \
    ~GenericIf_Adapter_() override;                                                            \
    X_LIST(DOVRIN_GENERIC_IF_ADAPTER_ROW)                                                      \
  };                                                                                           \
  X::GenericIf_::GenericIf_(Vok::Ptr<X> const& entity, bool readOnly)                          \
      : EntityGenericIf(readOnly) {                                                            \
    attach(entity);                                                                            \
  }                                                                                            \
  X::GenericIf_::~GenericIf_() = default;                                                      \
  X::GenericIf_::GenericIf_Adapter_::~GenericIf_Adapter_() = default;                          \
  Vok::String8 X::attributeString(Vok::AttributeId id) const {                                 \
    switch (id) { X_LIST(DOVRIN_GENERIC_IF_NAME_ROW) }                                         \
    return Vok::Entity::attributeString(id);                                                   \
  }                                                                                            \
  template DOVRIN_EXPORT Vok::Ptr<Vok::GenericIfEntity> Dovrin::entityGenericIf<X>(            \
      Vok::Ptr<X> const& entity, bool readOnly)
