// The attribute-log state adapter of an entity type, its reactor adapter, its FlowOut and the
// entity's mount hooks, written once for every entity type. A module's type list (entity/Time.h)
// is expanded in its attrlog header and its output source (attrlog/TypeRows.h):
//
//   DOVRIN_TIME_TYPES(DOVRIN_ATTRLOG_ADAPTER_ROW)        (attrlog/Time.h)
//   DOVRIN_TIME_TYPES(DOVRIN_ATTRLOG_DEFINITIONS_ROW)    (attrlog/TimeOut.cpp)
//
// which give X::VokNboAttrLogSa (its rows and reactors, attrlog/AttrLogRows.h), its FlowOut with
// VokDirtyBitSet0 and the dirty-key maps, its VokNboAttrLogSaAdapter_, and the entity's hooks
// that the class declares through DOVRIN_ENTITY_ATTRLOG_DECLARATIONS.
//
// The adapter is held by its log's demultiplexer; it holds its reactor adapter, which stands at
// the head of the entity's reactor list and points back at it uncounted; both hold the entity
// weakly once the mount's bit set says so (0x40), the reactor adapter always. Where the
// framework leaves it open: an adapter's notifier that is no X counts as none, a replay of a
// collection's key without a key replays nothing, and an adapter without log or entity
// announces no orphan.
#pragma once

#include <cstdint>
#include <typeinfo>

#include <vok/ListRaw.h>
#include <vok/NboAttrLogDemuxer.h>
#include <vok/NboAttrLogFlowIn.h>
#include <vok/StreamAdapter.h>

#include "attrlog/AttrLogRows.h"
#include "attrlog/ChildWriter.h"
#include "attrlog/ExactCast.h"
#include "attrlog/FlowOut.h"
#include "attrlog/FlowOutDriver.h"
#include "attrlog/InputDeclarations.h"
#include "attrlog/KeyedWriter.h"
#include "attrlog/Resends.h"
#include "attrlog/StringWriter.h"
#include "attrlog/Writers.h"
#include "entity/AttrLogDeclarations.h"
#include "entity/Notification.h"

namespace Dovrin::attrlog {

using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
inline constexpr std::uint32_t weakReferenceFlag = 0x40;

template <class X, class Sa>
class ReactorAdapter;

// X is the entity type, Self its X::VokNboAttrLogSa.
template <class X, class Self>
class StateAdapter : public Vok::Entity::VokNboAttrLogSa {
 public:
  // The entity, when it is an X, uncounted, for a writer that reads it while the adapter holds
  // it. Every writer asks, so it takes the hot paths' downcast.
  X* notifierPtr() const {
    Vok::PtrInterface const* const n = Vok::PtrInterface::NotifieeConst::notifier();
    if (n == castFrom_) return castTo_;
    return const_cast<X*>(exactCast<X const>(n));
  }
  // The same, counted.
  Vok::Ptr<X> notifier() const { return Vok::Ptr<X>(notifierPtr()); }
  // The gate's answer kept while a full-state walk of the adapter runs; null outside one.
  WalkGate<X> const* walkGate() const { return walkGate_; }
  void walkGateIs(WalkGate<X> const* g) { walkGate_ = g; }
  Vok::Entity const* vokNotifierEntity() const override { return notifierPtr(); }
  Vok::Entity* vokNotifierEntity() override { return notifierPtr(); }

  // The reactor adapter moves first, also when p is the entity already.
  void notifierIs(Vok::Ptr<Vok::PtrInterface const> const& p) override {
    reactor_->notifierIs(p);
    Vok::PtrInterface const* old = Vok::PtrInterface::NotifieeConst::notifier();
    if (p.ptr() != old) {
      // The base counts; a weak adapter gives the counts back.
      Vok::Ptr<Vok::PtrInterface const> hold(old);
      Vok::PtrInterface::NotifieeConst::notifierIs(p);
      if (isWeakReference()) {
        if (old) old->referencesInc();
        if (p) p->referencesDec();
      }
    }
    castFrom_ = Vok::PtrInterface::NotifieeConst::notifier();
    castTo_ = const_cast<X*>(exactCast<X const>(castFrom_));
    isRegisteredNotifieeIs(false);
    // What a resynchronisation counted was of the entity before.
    resends_.forget();
  }

  void hasNotificationActiveIs(bool on) override {
    if (on == notificationActive()) return;
    Vok::StreamAdapter::hasNotificationActiveIs(on);
    if (reactor_) reactor_->hasNotificationActiveIs(on);
  }

  // The reactor adapter first, then the adapter's own mark.
  void vokDoZombieReactors(bool marked) override {
    if (marked == vokMarkedForDeletion()) return;
    if (reactor_) reactor_->vokDoZombieReactors(marked);
    vokMarkedForDeletionIs(marked);
  }

  // The FlowOut that the framework holds for the adapter, as the type's own.
  auto flowOut() const { return Vok::Ptr<typename Self::FlowOut>(heldFlowOut()); }
  // The same, uncounted, for a writer that uses it while the adapter holds it.
  auto* heldFlowOut() const {
    using F = typename Self::FlowOut;
    return static_cast<F*>(Vok::StreamAdapter::flowOut().ptr());
  }

  Vok::Ptr<Vok::NboAttrLog::FlowOut> flowOutIs(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                               Vok::ConnectDesc const& desc, bool flag,
                                               Vok::AttributeId start) override {
    return keeper_.made<typename Self::FlowOut>(out, this, desc, flag, start);
  }
  void flowOutGivenUp(Vok::Ptr<Vok::NboAttrLog::FlowOut>& fo) override {
    keeper_.givenUp<typename Self::FlowOut>(fo);
  }

  // The entity, by type name, name and this adapter's id, to entity 1:0 of the log; no gate.
  void doSerializeOrphan() override {
    Out const out = nboAttrLogOut();
    Vok::Ptr<X> const e = notifier();
    if (!out || !e) return;
    orphanAnnouncement(out, Vok::String8(Self::fullName), e->name(), entityId());
    doThis();
  }

  Vok::AttributeId handleAttrFlowOut(Vok::AttributeId start) override {
    return handleFlowOut(static_cast<Self&>(*this), start);
  }
  void vokInstantiateSerialize() override { instantiateSerialize(static_cast<Self&>(*this)); }
  void doRemountSelf(Vok::Ptr<Vok::NboAttrLog::Out> const& out) override {
    Vok::Entity::VokNboAttrLogSa::doRemountSelf(out);
    remountWithChildren(static_cast<Self&>(*this));
  }

  // Drops the resume state that the FlowOut's current attribute holds, as what it is; the
  // FlowOut frees the rest when it goes.
  void freeResyncState(Vok::Ptr<Vok::NboAttrLog::FlowOut> const& fo) override {
    auto& f = static_cast<typename Self::FlowOut&>(*fo);
    Vok::AttributeId const id = f.attrId();
    dropResumeState<typename Self::Rows>(f, ownerOfPiece(f) == id, ownerOfBookmark(f) == id);
  }

  // Runs the reactor of one attribute again, through the virtual table; a collection's for
  // its id or the negation, with the key that key points at.
  void doNotification(Vok::AttributeId id, void* key) override {
    Self& self = static_cast<Self&>(*this);
    Self::Rows::forEach([&](auto row) {
      using R = decltype(row);
      if constexpr (R::kind == LogKind::none) {
        return;
      } else if constexpr (requires { typename R::Key; }) {
        if ((id == R::id || id == -R::id) && key) {
          typename R::Key const k = *static_cast<typename R::Key const*>(key);
          (self.*R::react)(k);
        }
      } else if (id == R::id) {
        (self.*R::react)();
      }
    });
  }

 protected:
  using Reactor = ReactorAdapter<X, Self>;

  // Joins the log through the base; the rest is attach's.
  StateAdapter(Bits bits, unsigned flags, Vok::Ptr<Vok::NboAttrLog::Out> const& out,
               Vok::PtrInterface* parent)
      : Vok::Entity::VokNboAttrLogSa(bits, flags, out, parent) {}

  // The rest of construction, run by Self's constructor once Self is whole: the reactor adapter
  // goes to the head of the entity's list, and the adapter takes the entity (weakly under flag
  // 0x40) without joining the list itself.
  void attach(Vok::Ptr<X> const& entity) {
    reactor_ = Self::VokNboAttrLogSaAdapter_::VokNboAttrLogSaAdapter_Is(
        entity, Vok::Ptr<Self>(static_cast<Self*>(this)));
    if (vok_bitSet().bit(weakReferenceFlag)) isWeakReferenceIs(true);
    isRegisteredNotifieeIs(false);
    StateAdapter::notifierIs(Vok::Ptr<Vok::PtrInterface const>(entity.ptr()));
  }

  // The notifier is counted again before the base lets it go; the reactor adapter leaves the
  // entity and forgets the adapter.
  ~StateAdapter() override {
    isWeakReferenceIs(false);
    if (reactor_) {
      reactor_->isRegisteredNotifieeIs(false);
      reactor_->notifierIs(Vok::Ptr<Vok::PtrInterface const>());
      reactor_->vokReactorAdapterIs(nullptr);
      reactor_ = nullptr;
    }
  }

  // The engines behind the reactors of the rows.
  template <Vok::AttributeId Id>
  void react() {
    using R = RowOfT<typename Self::Rows, Id>;
    Self& self = static_cast<Self&>(*this);
    if constexpr (R::kind == LogKind::scalar) {
      scalarReactor<Self, R>(self);
    } else if constexpr (R::kind == LogKind::string) {
      if (closedWhileApplying(self)) return;
      endPartialInput(Id);
      stringWriter<Self, R>(self);
    } else if constexpr (R::kind == LogKind::single) {
      singleChildReactor<Self, R>(self);
    }
  }
  template <Vok::AttributeId Id, class K>
  void reactKey(K const& key) {
    using R = RowOfT<typename Self::Rows, Id>;
    if constexpr (R::kind == LogKind::keyed) keyedReactor<Self, R>(static_cast<Self&>(*this), key);
    if constexpr (R::kind == LogKind::children)
      childReactor<Self, R>(static_cast<Self&>(*this), key);
    if constexpr (R::kind == LogKind::queue) {
      queueReactor<Self, R>(static_cast<Self&>(*this), key);
    }
  }

  // A local value of a string ends what the peer had sent of it so far: the rest would set the
  // peer's old value over the new one, and until then the writer would stay silent.
  void endPartialInput(Vok::AttributeId id) {
    using namespace Vok::NboAttrLog;
    Demuxer* const d = streamDemuxer();
    if (!d || vok_bitSet().bit(adapterFlag::applying)) return;
    Vok::Ptr<FlowIn> const f = d->flowIn(entityId());
    if (!f || f->aid() != id || !f->iter()) return;
    vokFlowInIteratorDel<Vok::String8::Iterator>(f.ptr(), id);
    vokFlowInIdxDeq<unsigned int>(f);
    d->flowInDel(entityId());
  }

 public:
  Vok::Ptr<Reactor> const& reactorAdapter() const { return reactor_; }
  ResendLedger& resends() { return resends_; }

 private:
  Vok::Ptr<Reactor> reactor_;
  // Goes before the base lets the FlowOut it holds go.
  FlowOutKeeper keeper_;
  WalkGate<X> const* walkGate_ = nullptr;
  // The notifier that notifierIs set last and its downcast. The entity may drop a weak
  // adapter's notifier on its own (it never sets one), which notifierPtr's compare sees.
  Vok::PtrInterface const* castFrom_ = nullptr;
  X* castTo_ = nullptr;
  ResendLedger resends_;
};

// The only reactor through which a state adapter hears of its entity.
template <class X, class Sa>
class ReactorAdapter : public X::Notifiee {
 public:
  using Adapter = Sa;
  using Self = typename Sa::VokNboAttrLogSaAdapter_;

  // Made with notification on; switching it on again changes nothing.
  static Vok::Ptr<Self> VokNboAttrLogSaAdapter_Is(Vok::Ptr<X> const& entity,
                                                  Vok::Ptr<Sa> const& adapter) {
    Vok::Ptr<Self> r = Vok::adoptCreated(new Self(entity, adapter));
    r->hasNotificationActiveIs(true);
    return r;
  }

  Vok::Ptr<Vok::PtrInterface> vokReactor() const override {
    return Vok::Ptr<Vok::PtrInterface>(sa_);
  }
  Vok::PtrInterface const* vokRawReactor() const override { return sa_; }
  Vok::Ptr<Sa const> vokReactorAdapter() const { return Vok::Ptr<Sa const>(sa_); }
  Vok::Ptr<Sa> vokReactorAdapter() { return Vok::Ptr<Sa>(sa_); }
  // The adapter, uncounted.
  Sa* adapter() const { return sa_; }
  void vokReactorAdapterIs(Vok::Ptr<Sa> const& sa) {
    if (sa.ptr() != sa_) sa_ = sa.ptr();
  }

  // Off leaves the list, remembering the registration; the adapter hears of it unless the
  // reactor is marked.
  void hasNotificationActiveIs(bool on) override {
    if (on == this->notificationActive()) return;
    Vok::PtrInterface::NotifieeConst::hasNotificationActiveIs(on);
    if (sa_ && !this->vokMarkedForDeletion()) sa_->hasNotificationActiveIs(on);
  }

  virtual void vokDoZombieReactors(bool marked) {
    if (marked == this->vokMarkedForDeletion()) return;
    if (this->notifier()) hasNotificationActiveIs(!marked);
    this->vokMarkedForDeletionIs(marked);
  }

  void onZeroReferences() override {
    if (sa_) sa_->Vok::Entity::VokNboAttrLogSa::onZeroReferences();
    hasNotificationActiveIs(false);
  }
  void onNotificationException(Vok::AttributeId id) override {
    if (sa_) sa_->Vok::Entity::VokNboAttrLogSa::onNotificationException(id);
  }

 protected:
  // Registered before it has its entity, so that taking the entity links it (at the head: it
  // acts for a state adapter); weak from then on.
  ReactorAdapter(Vok::Ptr<X> const& entity, Vok::Ptr<Sa> const& adapter) : sa_(adapter.ptr()) {
    this->isRegisteredNotifieeIs(true);
    this->notifierIs(Vok::Ptr<Vok::PtrInterface const>(entity.ptr()));
    this->isWeakReferenceIs(true);
  }

 private:
  Sa* sa_;
};

// Whether a type's FlowOut, with word its reference word at its last reference (no flag bit),
// holds nothing that its end would free but its log, so that it can pass for a new one once
// renewed.
template <class F>
bool reusableFlowOut(F const& f, std::uint32_t word) {
  return f.referenceWord() == word && !holdsResumeState(f) && !f.hasPendingAborts() &&
         f.leavingNone() && !keysOwed<typename F::Rows>(f);
}

// --- The entity's hooks.

// The state adapter behind a reactor of X's list, if it stands for one. X's own reactor adapter,
// which heads the list, names its adapter without a cast.
template <class X, class R>
Vok::Entity::VokNboAttrLogSa* stateAdapterOf(R* reactor) {
  using Own = typename X::VokNboAttrLogSa::VokNboAttrLogSaAdapter_;
  if (typeid(*reactor) == typeid(Own)) return static_cast<Own const*>(reactor)->adapter();
  auto const* r = dynamic_cast<Vok::PtrInterface::NotifieeConst const*>(reactor->vokRawReactor());
  if (!r || !r->isStreamAdapter()) return nullptr;
  return const_cast<Vok::Entity::VokNboAttrLogSa*>(
      dynamic_cast<Vok::Entity::VokNboAttrLogSa const*>(r));
}

inline bool pairedInputFlag(Vok::Entity::VokNboAttrLogSa const& sa) {
  auto const& out = sa.nboAttrLogOut();
  return out && out->pairedInput() && out->pairedInput()->pairedInputFlag();
}

// The entity's adapter on a log: one whose log it is, or, for a log whose paired input's
// demultiplexer holds an adapter of this entity under one of its adapters' ids, that one.
// Uncounted: the entity's reactor list or the demultiplexer holds it.
template <class X>
Vok::Entity::VokNboAttrLogSa* adapterOnLog(X& e, Vok::NboAttrLog::Out const* out) {
  auto const& list = EntityAccess::reactors(e);
  // Mostly the adapter heading the list, whose own log it is: the walk's first answer.
  if (auto* const head = list.head(); head && out) {
    Vok::Entity::VokNboAttrLogSa* const sa = stateAdapterOf<X>(head);
    if (sa && sa->nboAttrLogOut().ptr() == out) return sa;
  }
  for (typename std::remove_cvref_t<decltype(list)>::LrIterator it(&list); !it.atEnd(); it.step()) {
    Vok::Entity::VokNboAttrLogSa* sa = stateAdapterOf<X>(it.ptr());
    if (!sa) continue;
    if (!out) {
      if (sa->hasUnifiedEntityId() && pairedInputFlag(*sa)) return sa;
      if (!sa->nboAttrLogOut()) return sa;
      continue;
    }
    if (sa->nboAttrLogOut().ptr() == out) return sa;
    Vok::NboAttrLog::In const* const paired = out->pairedInput();
    Vok::NboAttrLog::Demuxer const* const d = paired ? paired->demuxer() : nullptr;
    if (!d) return nullptr;
    if ((sa->entityId().low & 1) == 0) continue;
    auto* found = exactCast<Vok::Entity::VokNboAttrLogSa>(d->reactor(sa->entityId()));
    if (found && found->vokNotifierEntity() == &e) return found;
  }
  return nullptr;
}

template <class X>
Vok::Ptr<Vok::Entity::VokNboAttrLogSa> adapterOn(X& e,
                                                 Vok::Ptr<Vok::NboAttrLog::Out const> const& out) {
  return adapterOnLog(e, out.ptr());
}

// The entity's adapter whose own log is out, or null.
template <class X>
Vok::Ptr<Vok::Entity::VokNboAttrLogSa> adapterWithLog(
    X& e, Vok::Ptr<Vok::NboAttrLog::Out const> const& out) {
  auto const& list = EntityAccess::reactors(e);
  for (typename std::remove_cvref_t<decltype(list)>::LrIterator it(&list); !it.atEnd(); it.step()) {
    Vok::Entity::VokNboAttrLogSa* sa = stateAdapterOf<X>(it.ptr());
    if (sa && sa->nboAttrLogOut().ptr() == out) return sa;
  }
  return nullptr;
}

// The adapter on the log, made when there is none; one of another type, or one unmounted from
// the log's demultiplexer, is replaced; one found takes the bit set's notification flags. Never
// null. X's own lookup (vokNboAttrLogSa) is called directly, uncounted: the reactor list or the
// demultiplexer holds what it finds until the one count taken here.
template <class X>
Vok::Ptr<Vok::Entity::VokNboAttrLogSa> mountOn(X& e, Bits bits, unsigned flags,
                                               Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                               Vok::PtrInterface* entry) {
  using Sa = typename X::VokNboAttrLogSa;
  if (!out) Vok::throwRangeException("null ValidPtr");
  Vok::Entity::VokNboAttrLogSa* found = adapterOnLog(e, out.ptr());
  // The lookup can end at a log whose demultiplexer it cannot ask; an adapter on this very log
  // is still the entity's one there.
  if (!found) found = adapterWithLog(e, Vok::Ptr<Vok::NboAttrLog::Out const>(out.ptr())).ptr();
  if (found && !found->streamDemuxer() &&
      Vok::demuxFor(Vok::Ptr<Vok::NboAttrLog::In const>(out->reverseLog()))) {
    // Unmounted from the log's demultiplexer but still held: it could neither owe nor hear
    // the peer. It falls silent and a new adapter takes its place.
    Vok::Ptr<Vok::Entity::VokNboAttrLogSa> const silenced(found);
    found->hasNotificationActiveIs(false);
    found = nullptr;
  }
  // One of another type is held until its successor is made.
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> replaced;
  if (found) {
    if (auto* own = exactCast<Sa>(found)) {
      Vok::Ptr<Vok::Entity::VokNboAttrLogSa> kept(own);
      if ((own->vok_bitSet().value() & Bits::notificationBitMask().value()) != bits.value()) {
        own->flags().notificationFlagsIs(bits);
      }
      return kept;
    }
    replaced = found;
    e.vokNboAttrLogSaDel(Vok::Ptr<Vok::NboAttrLog::Out const>(out.ptr()));
  }
  Vok::Ptr<Sa> made = Vok::adoptCreated(new Sa(bits, Vok::Ptr<X>(&e), flags, out, entry));
  made->hasNotificationActiveIs(true);
  return Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(made);
}

template <class X>
Vok::ValidPtr<Vok::Entity::VokNboAttrLogSa> mount(X& e, Bits bits, unsigned flags,
                                                  Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                  Vok::PtrInterface* entry) {
  return mountOn(e, bits, flags, out, entry);
}

// Takes the entity's adapter on the log out of the demultiplexer of the log's reverse input.
template <class X>
Vok::Ptr<Vok::Entity::VokNboAttrLogSa> unmount(X& e,
                                               Vok::Ptr<Vok::NboAttrLog::Out const> const& out) {
  Vok::Ptr<Vok::NboAttrLog::Demuxer> d =
      Vok::demuxFor(Vok::Ptr<Vok::NboAttrLog::In const>(out->reverseLog()));
  if (!d) return nullptr;
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> sa = e.vokNboAttrLogSa(out);
  if (!sa) return nullptr;
  d->reactorDel(sa->entityId());
  return sa;
}

// Another adapter of the entity that serves the given one's message channel.
template <class X>
Vok::Ptr<Vok::Entity::VokNboAttrLogSa> forMsgChannel(
    X const& e, Vok::Ptr<Vok::Entity::VokNboAttrLogSa> const& given) {
  Vok::PtrInterface* const channel = given ? given->msgChannelEntry() : nullptr;
  auto const& list = EntityAccess::reactors(e);
  for (typename std::remove_cvref_t<decltype(list)>::LrIterator it(&list); !it.atEnd(); it.step()) {
    Vok::Entity::VokNboAttrLogSa* sa = stateAdapterOf<X>(it.ptr());
    if (!sa || sa == given.ptr() || (sa->entityId().low & 1) == 0 || !pairedInputFlag(*sa)) {
      continue;
    }
    if (channel ? sa->msgChannelEntry() == channel
                : sa->hasUnifiedEntityId() || !sa->msgChannelEntry()) {
      return sa;
    }
  }
  return nullptr;
}

}  // namespace Dovrin::attrlog

// X::VokNboAttrLogSa with its FlowOut and reactor adapter, from X's list X_LIST; in the module's
// attrlog header, at namespace scope.
#define DOVRIN_ATTRLOG_ADAPTER(X, X_LIST)                                                          \
  class DOVRIN_EXPORT X::VokNboAttrLogSa                                                           \
      : public Dovrin::attrlog::StateAdapter<X, X::VokNboAttrLogSa> {                              \
   public:                                                                                         \
    class FlowOut;                                                                                 \
    class VokNboAttrLogSaAdapter_;                                                                 \
    using Observed = X;                                                                            \
    using Adapter = VokNboAttrLogSa;                                                               \
    static constexpr char const fullName[] = #X;                                                   \
    VokNboAttrLogSa(Dovrin::attrlog::Bits bits, Vok::Ptr<X> const& entity, unsigned flags,         \
                    Vok::Ptr<Vok::NboAttrLog::Out> const& out, Vok::PtrInterface* parent);         \
    ~VokNboAttrLogSa() override;                                                                   \
    DOVRIN_ATTRLOG_INPUT_DECLARATIONS;                                                             \
    X_LIST(DOVRIN_ATTRLOG_REACTOR_ROW)                                                             \
    using Rows = Dovrin::attrlog::Rows<X_LIST(DOVRIN_ATTRLOG_ROW_TYPE) Dovrin::attrlog::EndRow>;   \
  };                                                                                               \
  /* Final: the writers' calls of its setters need no virtual table. */                            \
  class DOVRIN_EXPORT X::VokNboAttrLogSa::FlowOut final : public Vok::NboAttrLog::FlowOut,         \
                                                          public Dovrin::attrlog::ResumeOwners,    \
                                                          public Dovrin::attrlog::LeavingChildren, \
                                                          public Dovrin::attrlog::KeptFlowOut {    \
   public:                                                                                         \
    using Rows = X::VokNboAttrLogSa::Rows;                                                         \
    class VokDirtyBitSet0 : public Dovrin::attrlog::DirtyBits {                                    \
     public:                                                                                       \
      X_LIST(DOVRIN_ATTRLOG_BIT_ROW)                                                               \
    };                                                                                             \
    FlowOut(Vok::Ptr<Vok::NboAttrLog::Out> const& out, Vok::Ptr<Vok::StreamAdapter> const& sa,     \
            Vok::ConnectDesc const& desc, bool flag, Vok::AttributeId start);                      \
    ~FlowOut() override;                                                                           \
    /* Hidden: no symbol lookup for its table slots at load. */                                    \
    [[gnu::visibility("hidden")]] void zeroReferencesIs(bool) override;                            \
    bool reusable(std::uint32_t word) const {                                                      \
      return Dovrin::attrlog::reusableFlowOut(*this, word);                                        \
    }                                                                                              \
    /* As the constructor leaves it; see Dovrin::attrlog::FlowOutKeeper. */                        \
    void renewed(Vok::Ptr<Vok::NboAttrLog::Out> const& out, Vok::StreamAdapter* sa, bool flag,     \
                 Vok::AttributeId start) {                                                         \
      renew(out, sa, flag, start);                                                                 \
      vokDirtyBitSet0_.wordIs(Rows::initialWord(start));                                           \
    }                                                                                              \
    bool hasDirtyAttributes() const override {                                                     \
      return Vok::NboAttrLog::FlowOut::hasDirtyAttributes() ||                                     \
             Dovrin::attrlog::owes<Rows>(vokDirtyBitSet0_.word(),                                  \
                                         Dovrin::attrlog::keysOwed<Rows>(*this));                  \
    }                                                                                              \
    VokDirtyBitSet0& vokDirtyBitSet0() { return vokDirtyBitSet0_; }                                \
    VokDirtyBitSet0 const& vokDirtyBitSet0() const { return vokDirtyBitSet0_; }                    \
                                                                                                   \
   private:                                                                                        \
    VokDirtyBitSet0 vokDirtyBitSet0_;                                                              \
                                                                                                   \
   public:                                                                                         \
    X_LIST(DOVRIN_ATTRLOG_KEYS_ROW)                                                                \
  };                                                                                               \
  class DOVRIN_EXPORT X::VokNboAttrLogSa::VokNboAttrLogSaAdapter_                                  \
      : public Dovrin::attrlog::ReactorAdapter<X, X::VokNboAttrLogSa> {                            \
   public:                                                                                         \
    VokNboAttrLogSaAdapter_(Vok::Ptr<X> const& entity,                                             \
                            Vok::Ptr<X::VokNboAttrLogSa> const& adapter)                           \
        : ReactorAdapter(entity, adapter) {}                                                       \
    ~VokNboAttrLogSaAdapter_() override;                                                           \
    X_LIST(DOVRIN_ATTRLOG_FORWARD_ROW)                                                             \
  };                                                                                               \
  static_assert(true)

// The out-of-line members of X's adapter classes and X's hooks, in the module's output source.
#define DOVRIN_ATTRLOG_DEFINITIONS(X, X_LIST)                                                    \
  X::VokNboAttrLogSa::VokNboAttrLogSa(Dovrin::attrlog::Bits bits, Vok::Ptr<X> const& entity,     \
                                      unsigned flags, Vok::Ptr<Vok::NboAttrLog::Out> const& out, \
                                      Vok::PtrInterface* parent)                                 \
      : StateAdapter(bits, flags, out, parent) {                                                 \
    attach(entity);                                                                              \
    resynchroniseCollections();                                                                  \
  }                                                                                              \
  X::VokNboAttrLogSa::~VokNboAttrLogSa() = default;                                              \
  X::VokNboAttrLogSa::FlowOut::FlowOut(                                                          \
      Vok::Ptr<Vok::NboAttrLog::Out> const& out, Vok::Ptr<Vok::StreamAdapter> const& sa,         \
      Vok::ConnectDesc const& desc, bool flag, Vok::AttributeId start)                           \
      : Vok::NboAttrLog::FlowOut(out, sa, desc, flag, start) {                                   \
    vokDirtyBitSet0_.wordIs(Rows::initialWord(start));                                           \
  }                                                                                              \
  X::VokNboAttrLogSa::FlowOut::~FlowOut() {                                                      \
    if (auto* k = keeper()) k->gone(*this);                                                      \
    Dovrin::attrlog::dropResumeState<Rows>(*this, true, true);                                   \
  }                                                                                              \
  void X::VokNboAttrLogSa::FlowOut::zeroReferencesIs(bool) {                                     \
    if (auto* k = keeper()) k->atEnd(*this);                                                     \
  }                                                                                              \
  DOVRIN_APPLY(DOVRIN_FOR_EACH_WITH, DOVRIN_ATTRLOG_NODE_DESTRUCTOR,                             \
               X::VokNboAttrLogSa::FlowOut X_LIST(DOVRIN_ATTRLOG_NODE_ROW))                      \
  X::VokNboAttrLogSa::VokNboAttrLogSaAdapter_::~VokNboAttrLogSaAdapter_() = default;             \
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa const> X::vokNboAttrLogSa(                               \
      Vok::Ptr<Vok::NboAttrLog::Out const> const& out) const {                                   \
    return const_cast<X*>(this)->vokNboAttrLogSa(out);                                           \
  }                                                                                              \
  bool X::vokHasAttrLogInterface() const { return true; }                                        \
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> X::vokNboAttrLogSa(                                     \
      Vok::Ptr<Vok::NboAttrLog::Out const> const& out) {                                         \
    return Dovrin::attrlog::adapterOn(*this, out);                                               \
  }                                                                                              \
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> X::vokNboAttrLogSaForMsgChannel(                        \
      Vok::Ptr<Vok::Entity::VokNboAttrLogSa> const& given) const {                               \
    return Dovrin::attrlog::forMsgChannel(*this, given);                                         \
  }                                                                                              \
  Vok::ValidPtr<Vok::Entity::VokNboAttrLogSa> X::vokNboAttrLogSaIs(                              \
      Dovrin::attrlog::Bits bits, unsigned flags, Vok::Ptr<Vok::NboAttrLog::Out> const& out,     \
      Vok::PtrInterface* entry) {                                                                \
    return Dovrin::attrlog::mount(*this, bits, flags, out, entry);                               \
  }                                                                                              \
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> X::vokNboAttrLogSaDel(                                  \
      Vok::Ptr<Vok::NboAttrLog::Out const> const& out) {                                         \
    return Dovrin::attrlog::unmount(*this, out);                                                 \
  }                                                                                              \
  template bool Dovrin::attrlog::mountNamedChild<X>(Vok::Ptr<Vok::VokAttr const> const&,         \
                                                    Vok::Ptr<Vok::PtrInterface> const&,          \
                                                    Vok::Ptr<Vok::NboAttrLog::Out> const&);      \
  static_assert(true)
