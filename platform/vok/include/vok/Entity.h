// The entity base Vok::Entity and the entity reactor base Vok::Entity::NotifieeConst.
//
// The stand-in keeps, per entity, a list of every reactor attached to it (registered or not).
// When the entity ends, each of them is detached without a callback, so that a weak reactor
// that outlives its entity never points at freed memory. The runtime also indexes every live
// entity, so that the text form of an entity reference (its full name) can be read back.
#pragma once

#include <vok/Notifiee.h>

namespace Vok {

template <class M, class K>
class HashMapVTable;
template <class M, class K, class>
struct HashMemberKey;
namespace NboAttrLog {
class Out;
}  // namespace NboAttrLog

class VOK_EXPORT Entity : public PtrInterface {
 public:
  class NotifieeConst;
  class VokNboAttrLogSa;

  static constexpr std::uint32_t initialFwkFlags = 136;

  explicit Entity(Name name);
  // Detaches the reactors still attached, then lets the name go (the field is null first).
  ~Entity() override {
    liveIndexDel();
    detachAllReactors();
    name_ = Name();
  }

  // The descriptor of the entity base (vok/Builtin.h says what it holds).
  static VokType* _fwkType();
  Entity(Entity const&) = delete;
  Entity& operator=(Entity const&) = delete;

  virtual Name name() const { return name_; }
  // The parent holds no reference from the child; the result takes one.
  virtual Ptr<Entity const> parent() const { return Ptr<Entity const>(parent_); }
  virtual Ptr<Entity> parent() { return Ptr<Entity>(parent_); }
  virtual void parentIs(Ptr<Entity> const& p);
  virtual AttributeId parentAttrId() const;
  virtual void parentAttrIdIs(AttributeId id);
  virtual EntityUriPath uriPath() const;
  // The names from the root down, each preceded by '/'.
  virtual String8 fullName() const;
  // The name of one of the framework's own attributes ("fwkKey" 0, "name" 1,
  // "vokNboAttrLogSaForMsgChannel" 2, "vokHasAttrLogInterface" 154), else the id in decimal.
  // Entity types name their own attributes and leave every other id to this.
  virtual String8 attributeString(AttributeId id) const;
  virtual void vokNotifieeAdapterIs(Ptr<Entity const> const&);
  virtual void handleParent(Ptr<Entity> const&) {}
  // The attribute-log hooks: the entity's state adapter on a log (the const form asks the
  // other), the interface flag, another adapter serving the same message channel, the mount
  // and the unmount. The base has no adapter: it finds none, removes none and refuses a mount
  // with Vok::RangeException "no attribute-log interface".
  virtual Ptr<VokNboAttrLogSa const> vokNboAttrLogSa(Ptr<NboAttrLog::Out const> const& out) const;
  virtual bool vokHasAttrLogInterface() const { return false; }
  virtual Ptr<VokNboAttrLogSa> vokNboAttrLogSa(Ptr<NboAttrLog::Out const> const& out);
  virtual Ptr<VokNboAttrLogSa> vokNboAttrLogSaForMsgChannel(
      Ptr<VokNboAttrLogSa> const& given) const;
  virtual ValidPtr<VokNboAttrLogSa> vokNboAttrLogSaIs(PtrInterface::NotifieeConst::Vok_BitSet bits,
                                                      unsigned flags,
                                                      Ptr<NboAttrLog::Out> const& out,
                                                      PtrInterface* entry);
  virtual Ptr<VokNboAttrLogSa> vokNboAttrLogSaDel(Ptr<NboAttrLog::Out const> const& out);

  std::uint32_t version() const { return version_; }
  std::uint32_t readCount() const { return reads_; }
  std::uint32_t fwkFlags() const { return fwkFlags_; }

 protected:
  void versionInc() { ++version_; }
  void readCountInc() const { ++reads_; }

 private:
  friend class PtrInterface::NotifieeConst;
  // A parent's collection advances a child's version whenever it writes the child's link.
  template <class M, class K>
  friend class HashMapVTable;
  // A map of entities keyed by name reads the name in place.
  template <class M, class K, class>
  friend struct HashMemberKey;
  void attachedReactorIs(PtrInterface::NotifieeConst* r) const;
  // Leaves the index of live entities that the text form's reference reader consults.
  void liveIndexDel() const;
  void attachedReactorDel(PtrInterface::NotifieeConst* r) const {
    if (r->attachedPrev_) {
      r->attachedPrev_->attachedNext_ = r->attachedNext_;
    } else if (attached_ == r) {
      attached_ = r->attachedNext_;
    }
    if (r->attachedNext_) r->attachedNext_->attachedPrev_ = r->attachedPrev_;
    r->attachedPrev_ = r->attachedNext_ = nullptr;
  }
  // Only weak reactors can still be attached here (a strong one keeps the entity alive), so
  // nulling the field needs no count step.
  void detachAllReactors() const {
    while (PtrInterface::NotifieeConst* r = attached_) {
      attachedReactorDel(r);
      r->notifier_ = nullptr;
    }
  }

  Name name_;
  std::uint32_t version_ = 0;
  mutable std::uint32_t reads_ = 0;
  std::uint32_t fwkFlags_ = initialFwkFlags;
  Entity* parent_ = nullptr;
  AttributeId parentAttrId_ = 0;
  mutable PtrInterface::NotifieeConst* attached_ = nullptr;
};

class VOK_EXPORT Entity::NotifieeConst : public PtrInterface::NotifieeConst {
 public:
  ~NotifieeConst() override;
  virtual void onParent() {}
  virtual void onVersion() {}
};

}  // namespace Vok
