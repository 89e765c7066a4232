// A test-only owner entity with one collection of each kind (two child collections, to show
// the order of its end), its child type, and a reactor that logs every callback with its key.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <acl/ServiceAclTypeVrfMap.h>
#include <quelm/Quelm.h>

#include "entity/CollectionMembers.h"
#include "entity/Members.h"
#include "support/RecordingReactor.h"

namespace fixture {

// A slot number, keyed like the name-server slots: hashed as itself.
class SlotId {
 public:
  SlotId() = default;
  explicit SlotId(unsigned char v) : value_(v) {}
  unsigned char value() const { return value_; }
  bool operator==(SlotId const&) const = default;

 private:
  unsigned char value_ = 1;
};

}  // namespace fixture

template <>
struct Vok::HashKeyKind<fixture::SlotId> : Dovrin::SlotKeyKind<fixture::SlotId> {};

namespace fixture {

// A value stored under its own host.
class Peer {
 public:
  Peer() = default;
  Peer(Vok::String8 host, Vok::String8 key) : host_(std::move(host)), key_(std::move(key)) {}
  Vok::String8 host() const { return host_; }
  Vok::String8 key() const { return key_; }
  bool operator==(Peer const&) const = default;

 private:
  Vok::String8 host_;
  Vok::String8 key_;
};

// clang-format off
#define FIXTURE_PART_ATTRIBUTES(ROW) \
  ROW(SCALAR,         258, size,          Size,          unsigned int,                   0)

#define FIXTURE_OWNER_ATTRIBUTES(ROW) \
  ROW(SCALAR,         258, label,         Label,         Vok::String8,                   "") \
  ROW(KEYED,          259, address,       Address,       fixture::SlotId,                Quelm::IpAddr) \
  ROW(KEYED,          260, peer,          Peer,          Vok::String8,                   fixture::Peer, keyedByHost) \
  ROW(KEYED,          261, delay,         Delay,         Quelm::Ip6Addr,                 double, keyByReference) \
  ROW(CHILDREN,       262, part,          Part,          Vok::Name,                      fixture::Part) \
  ROW(CHILDREN,       263, spare,         Spare,         Vok::Name,                      fixture::Part) \
  ROW(CHILD,          264, acl,           Acl,           Acl::ServiceAclTypeVrfMap) \
  ROW(QUEUE_METADATA, 265, entryMetadata, EntryMetadata, fixture::Owner::EntryMetadata) \
  ROW(QUEUE,          266, entry,         Entry,         unsigned int,                   Vok::String8)

#define FIXTURE_TYPES(TYPE) \
  TYPE(ENTITY, fixture, Part,  FIXTURE_PART_ATTRIBUTES,  , keyedChild) \
  TYPE(ENTITY, fixture, Owner, FIXTURE_OWNER_ATTRIBUTES, )
// clang-format on

}  // namespace fixture

DOVRIN_MODULE_TYPE_DECLARATIONS(FIXTURE_TYPES)

namespace fixture {

class Part : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(Part, FIXTURE_PART_ATTRIBUTES);
};

class Owner : public Vok::Entity {
 public:
  class EntryMetadata {
   public:
    EntryMetadata(unsigned int first, unsigned int next) : first_(first), next_(next) {}
    unsigned int first() const { return first_; }
    unsigned int next() const { return next_; }

   private:
    unsigned int first_;
    unsigned int next_;
  };

  DOVRIN_ENTITY_TYPE(Owner, FIXTURE_OWNER_ATTRIBUTES);
};

inline std::string text(Vok::String8 const& s) { return std::string(s.view()); }

// Logs "label:onName(key)" for a keyed callback; the keyless and immediate ones of a
// collection, which no operation may call, log as well.
class Recorder : public testsupport::RecordingReactor<Owner> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(Label)
  RECORDING_ON(Acl)
  RECORDING_ON(EntryMetadata)
  void onAddress(SlotId k) override { keyed("onAddress", std::to_string(k.value())); }
  void onPeer(Vok::String8 k) override { keyed("onPeer", text(k)); }
  void onDelay(Quelm::Ip6Addr const& k) override { keyed("onDelay", std::to_string(k.word(3))); }
  void onPart(Vok::Name k) override { keyed("onPart", text(k)); }
  void onSpare(Vok::Name k) override { keyed("onSpare", text(k)); }
  void onEntry(unsigned int k) override { keyed("onEntry", std::to_string(k)); }
  RECORDING_ON(Address)
  RECORDING_ON(AddressvokImmediate)
  RECORDING_ON(Peer)
  RECORDING_ON(Part)
  RECORDING_ON(Entry)

 private:
  void keyed(char const* name, std::string const& key) {
    record(std::string(name) + "(" + key + ")");
  }
};

// An owner with reactors registered weakly on it, logging into one log.
class OwnerTest : public ::testing::Test {
 protected:
  Vok::Ptr<Recorder> reactor(std::string label) {
    Vok::Ptr<Recorder> r = Vok::adoptCreated(new Recorder(&log, std::move(label)));
    r->attach(e, true);
    return r;
  }
  // The keys of a collection in iteration order, through one of its const iterators.
  template <class It, class F>
  static std::vector<std::string> keys(It it, F key) {
    std::vector<std::string> r;
    for (; !it.atEnd(); it.advance()) r.push_back(key(*it));
    return r;
  }

  testsupport::CallLog log;
  Vok::Ptr<Owner> e = Dovrin::newEntity<Owner>("e");
};

}  // namespace fixture
