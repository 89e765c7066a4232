// The named members of each collection kind: one macro per kind forwards the operations of
// its template under the attribute's names and declares the collection's field (and, for the
// value-keyed kinds and the queue, the member class nested in the owner). All behaviour is in
// the templates. entity/Members.h expands a collection row of a type's list into its kind's
// macro, so a type never names these itself; each leaves the members public, the field
// private, and declares no attribute id. The rows (KIND, ID, NAME, CALLBACK, then)
//
//   KEYED           259 nameServer            System::NameServerId, Quelm::IpAddr
//   KEYED           271 knownHost             Vok::String8, Mgmt::Ssh::KnownHost, keyedByHost
//   QUEUE_METADATA  264 domainListMetadata    System::NetConfig::DomainListMetadata, unnamed
//   QUEUE           265 domainList            unsigned int, Vok::String8
//   CHILDREN        268 hostAddr              Vok::Name, System::HostAddr
//   CHILD           287 serviceAclTypeVrfMap  Acl::ServiceAclTypeVrfMap
//
// give the member classes VokNameServer, VokKnownHost and VokDomainList and
//   nameServer(k), nameServerIs(k, v), newNameServer(k, v), nameServerDel(k),
//   nameServerDel(it), nameServerDelAll(), nameServerNotify(k);
//   knownHostIs(v) and newKnownHost(v), keyed by v.host(), the rest as above;
//   domainListMetadataIs(md), on the type's one queue's index words;
//   domainListEnq(v), domainListIs(i, v), domainListDeq(), domainListDel(i), ...;
//   hostAddr(n), hostAddrIs(n), newHostAddr(n), hostAddrDel(n), hostAddrDel(it), ...;
//   serviceAclTypeVrfMap(), serviceAclTypeVrfMapIs(n), newServiceAclTypeVrfMap(n), ...Del().
// Each kind but the single child also gives iterators: nameIterator(), nameIteratorConst()
// and nameIteratorConst(key). A child entity type's row in its module's type list is flagged
// keyedChild, which gives it its link field; the module's source defines the member classes'
// destructors through DOVRIN_ENTITY_DEFINITIONS(X, X_ATTRIBUTES), and an owner's destructor empties
// its child collections and drops its single child through Dovrin::ownerEnds, in the order of its
// list.
#pragma once

#include <cstdint>
#include <type_traits>

#include "entity/Attributes.h"

#include "entity/ChildCollection.h"
#include "entity/DomainList.h"
#include "entity/Export.h"
#include "entity/KeyedCollection.h"
#include "entity/SingleChild.h"

namespace Dovrin {

// Step 1 of an owner's destructor: its child collections emptied with notification, in the
// order given, then its single child dropped with notification.
template <class Owner, class... C>
void ownerEnds(Owner& o, C&... collections) noexcept {
  [[maybe_unused]] auto phase = [&o](int p, auto& c) {
    if constexpr (requires { c.ownerEnds(o); }) {
      if (std::remove_cvref_t<decltype(c)>::ownerEndPhase == p) c.ownerEnds(o);
    }
  };
  (phase(1, collections), ...);
  (phase(2, collections), ...);
}

// The member class of a value-keyed row, chosen by its flags word: a row keyed by host keeps
// no second copy of the key.
template <class Self, class K, class V, std::uint8_t Flags>
struct KeyedMemberChoice {
  using type = KeyedMember<Self, K, V>;
};
template <class Self, class K, class V, std::uint8_t Flags>
requires((Flags & attributeFlag::keyedByHost) != 0) struct KeyedMemberChoice<Self, K, V, Flags> {
  using type = SelfKeyedMember<Self, K, V, &V::host>;
};
template <class Self, class K, class V, std::uint8_t Flags>
using KeyedMemberOf = typename KeyedMemberChoice<Self, K, V, Flags>::type;

// The parameter of the form a row does not have: nothing can make one.
class NoParameter {
  NoParameter() = default;
};
template <class K, std::uint8_t Flags>
using KeyParam =
    std::conditional_t<(Flags & attributeFlag::keyedByHost) != 0, NoParameter, Param<K>>;
template <class V, std::uint8_t Flags>
using HostValueParam =
    std::conditional_t<(Flags & attributeFlag::keyedByHost) != 0, V const&, NoParameter>;

template <class... A>
inline constexpr bool allGiven = !(std::is_same_v<A, NoParameter> || ...);

template <class C, class O, class... A>
void keyedStore(C& c, O& o, A const&... a) {
  if constexpr (allGiven<A...>) c.is(o, a...);
}
template <class M, class C, class... A>
Vok::Ptr<M> keyedInsert(C& c, A const&... a) {
  if constexpr (allGiven<A...>) {
    return c.insert(a...);
  } else {
    return nullptr;
  }
}

}  // namespace Dovrin

// The iterators of a collection field.
#define DOVRIN_COLLECTION_ITERATORS(NAME, KEY_PARAM)                   \
  auto NAME##Iterator() { return NAME##_.iterator(); }                 \
  auto NAME##IteratorConst() const { return NAME##_.iteratorConst(); } \
  auto NAME##IteratorConst(KEY_PARAM k) const { return NAME##_.iteratorConst(k); }

// The operations of a value-keyed collection that take a key.
#define DOVRIN_KEYED_OPERATIONS(NAME, KEY, VALUE)                                     \
  VALUE NAME(Dovrin::Param<KEY> k) const { return NAME##_.get(*this, k); }            \
  VALUE NAME##Del(Dovrin::Param<KEY> k) { return NAME##_.del(*this, k); }             \
  VALUE NAME##Del(decltype(NAME##_)::Iterator& it) { return NAME##_.del(*this, it); } \
  void NAME##DelAll() { NAME##_.delAll(*this); }                                      \
  void NAME##Notify(Dovrin::Param<KEY> k) { NAME##_.notify(*this, k); }               \
  DOVRIN_COLLECTION_ITERATORS(NAME, Dovrin::Param<KEY>)

#define DOVRIN_KEYED_FIELD(X, ID, NAME, NAME_CAP)                                            \
 private:                                                                                    \
  Dovrin::KeyedCollection<X, Vok##NAME_CAP, ID, NotifieeConst::on##NAME_CAP##ByKey> NAME##_; \
                                                                                             \
 public:

// A value-keyed collection: the member class Vok<NAME_CAP> holds KEY and VALUE. Flagged
// keyedByHost (in FLAGS, the row's flags word), the key is the value's host(): the store and
// the insertion step take the value alone, by constant reference, and the two-argument forms
// take a parameter no caller can make.
#define DOVRIN_KEYED_COLLECTION(X, ID, NAME, NAME_CAP, KEY, VALUE, FLAGS)                          \
  class DOVRIN_EXPORT Vok##NAME_CAP                                                                \
      : public Dovrin::KeyedMemberOf<Vok##NAME_CAP, KEY, VALUE, FLAGS> {                           \
   public:                                                                                         \
    using Base = Dovrin::KeyedMemberOf<Vok##NAME_CAP, KEY, VALUE, FLAGS>;                          \
    using Base::Base;                                                                              \
    ~Vok##NAME_CAP() override;                                                                     \
  };                                                                                               \
  DOVRIN_KEYED_FIELD(X, ID, NAME, NAME_CAP)                                                        \
  void NAME##Is(Dovrin::KeyParam<KEY, FLAGS> k, Dovrin::Param<VALUE> v) {                          \
    Dovrin::keyedStore(NAME##_, *this, k, v);                                                      \
  }                                                                                                \
  void NAME##Is(Dovrin::HostValueParam<VALUE, FLAGS> v) { Dovrin::keyedStore(NAME##_, *this, v); } \
  Vok::Ptr<Vok##NAME_CAP> new##NAME_CAP(Dovrin::KeyParam<KEY, FLAGS> k, Dovrin::Param<VALUE> v) {  \
    return Dovrin::keyedInsert<Vok##NAME_CAP>(NAME##_, k, v);                                      \
  }                                                                                                \
  Vok::Ptr<Vok##NAME_CAP> new##NAME_CAP(Dovrin::HostValueParam<VALUE, FLAGS> v) {                  \
    return Dovrin::keyedInsert<Vok##NAME_CAP>(NAME##_, v);                                         \
  }                                                                                                \
  DOVRIN_KEYED_OPERATIONS(NAME, KEY, VALUE)

// A collection of CHILD entities by name.
#define DOVRIN_CHILD_COLLECTION(X, ID, NAME, NAME_CAP, CHILD)                                      \
 private:                                                                                          \
  Dovrin::ChildCollection<X, CHILD, ID, NotifieeConst::on##NAME_CAP##ByKey> NAME##_;               \
                                                                                                   \
 public:                                                                                           \
  Vok::Ptr<CHILD> NAME(Vok::Name name) { return NAME##_.get(*this, name); }                        \
  Vok::ValidPtr<CHILD> NAME##Is(Vok::Name name) { return NAME##_.is(*this, std::move(name)); }     \
  Vok::Ptr<CHILD> new##NAME_CAP(Vok::Name name) { return NAME##_.insert(*this, std::move(name)); } \
  Vok::Ptr<CHILD> NAME##Del(Vok::Name name) { return NAME##_.del(*this, std::move(name)); }        \
  Vok::Ptr<CHILD> NAME##Del(decltype(NAME##_)::Iterator& it) { return NAME##_.del(*this, it); }    \
  void NAME##DelAll() { NAME##_.delAll(*this); }                                                   \
  void NAME##Notify(Vok::Name name) { NAME##_.notify(*this, std::move(name)); }                    \
  DOVRIN_COLLECTION_ITERATORS(NAME, Vok::Name const&)

// One CHILD entity, held by name.
#define DOVRIN_SINGLE_CHILD(X, ID, NAME, NAME_CAP, CHILD)                                          \
 private:                                                                                          \
  Dovrin::SingleChild<X, CHILD, ID, &NotifieeConst::on##NAME_CAP> NAME##_;                         \
                                                                                                   \
 public:                                                                                           \
  Vok::Ptr<CHILD> NAME() { return NAME##_.get(*this); }                                            \
  Vok::ValidPtr<CHILD> NAME##Is(Vok::Name name) { return NAME##_.is(*this, std::move(name)); }     \
  Vok::Ptr<CHILD> new##NAME_CAP(Vok::Name name) { return NAME##_.insert(*this, std::move(name)); } \
  Vok::Ptr<CHILD> NAME##Del() { return NAME##_.del(*this); }

// The queue of VALUE by unsigned index; the member class Vok<NAME_CAP> holds both. A type has
// at most one queue, whose index words its metadata row writes through queueMetadataIs.
#define DOVRIN_QUEUE(X, ID, NAME, NAME_CAP, VALUE)                                           \
  class DOVRIN_EXPORT Vok##NAME_CAP : public Dovrin::QueueMember<Vok##NAME_CAP, VALUE> {     \
   public:                                                                                   \
    using QueueMember::QueueMember;                                                          \
    ~Vok##NAME_CAP() override;                                                               \
  };                                                                                         \
                                                                                             \
 private:                                                                                    \
  Dovrin::IndexedQueue<X, Vok##NAME_CAP, ID, NotifieeConst::on##NAME_CAP##ByKey> NAME##_;    \
  template <Vok::AttributeId MetadataId, void (NotifieeConst::*MetadataCallback)(),          \
            class Metadata>                                                                  \
  void queueMetadataIs(Metadata const& metadata) {                                           \
    NAME##_.template metadataIs<MetadataId, MetadataCallback>(*this, metadata);              \
  }                                                                                          \
                                                                                             \
 public:                                                                                     \
  void NAME##Enq(Dovrin::Param<VALUE> v) { NAME##_.enq(*this, v); }                          \
  void NAME##Is(unsigned int index, Dovrin::Param<VALUE> v) { NAME##_.is(*this, index, v); } \
  VALUE NAME##Deq() { return NAME##_.deq(*this); }                                           \
  VALUE NAME##Del(unsigned int index) { return NAME##_.del(*this, index); }                  \
  VALUE NAME##Del(decltype(NAME##_)::Iterator& it) { return NAME##_.del(*this, it); }        \
  void NAME##DelAll() { NAME##_.delAll(*this); }                                             \
  void NAME##Notify(unsigned int index) { NAME##_.notify(*this, index); }                    \
  Vok::Ptr<Vok##NAME_CAP> new##NAME_CAP(unsigned int index, Dovrin::Param<VALUE> v) {        \
    return NAME##_.insert(index, v);                                                         \
  }                                                                                          \
  DOVRIN_COLLECTION_ITERATORS(NAME, unsigned int)

// The setter of a queue's metadata (its first and next index words, as TYPE's first() and
// next()), on the type's queue.
#define DOVRIN_QUEUE_METADATA(X, ID, NAME, NAME_CAP, TYPE)       \
  void NAME##Is(TYPE const& metadata) {                          \
    queueMetadataIs<ID, &NotifieeConst::on##NAME_CAP>(metadata); \
  }
