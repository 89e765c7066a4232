// A reactor of one entity type that writes the calls it receives into a log shared by all
// reactors of a test, so that a test reads the order in which reactors heard of a change.
//
// A reactor type for an entity type X derives from RecordingReactor<X> and lists the
// callbacks it records, one RECORDING_ON(Name) each; the log entries read "label:onName",
// "label:exception <id>", "label:onZeroReferences" and, when it ends, "label:destroyed"; the
// log must outlive the reactors.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <vok/StreamAdapter.h>

namespace testsupport {

using CallLog = std::vector<std::string>;

template <class X>
class RecordingReactor : public X::Notifiee {
 public:
  RecordingReactor(CallLog* log, std::string label) : log_(log), label_(std::move(label)) {}
  ~RecordingReactor() override { log_->push_back(label_ + ":destroyed"); }

  // Registers, attaches and, for a weak reactor, lets go of the entity: the steps of the
  // system's own reactors, in their order.
  void attach(Vok::Ptr<X> const& e, bool weak = false) {
    this->isRegisteredNotifieeIs(true);
    this->notifierIs(e);
    if (weak) this->isWeakReferenceIs(true);
  }

  // Runs inside every recorded callback, after the entry is logged.
  std::function<void()> hook;
  // Every recorded callback throws after its hook.
  bool throws = false;
  // When set, vokReactor() answers it: a reactor acting for a state adapter.
  Vok::Ptr<Vok::PtrInterface> actsFor;

  std::string const& label() const { return label_; }

  void onNotificationException(Vok::AttributeId id) override {
    log_->push_back(label_ + ":exception " + std::to_string(id));
    if (onExceptionThrows) throw std::runtime_error("failure in onNotificationException");
  }
  bool onExceptionThrows = false;
  void onZeroReferences() override { record("onZeroReferences"); }
  Vok::Ptr<Vok::PtrInterface> vokReactor() const override {
    return actsFor ? actsFor : X::Notifiee::vokReactor();
  }

 protected:
  void record(std::string const& what) {
    log_->push_back(label_ + ":" + what);
    if (hook) hook();
    if (throws) throw std::runtime_error("reactor failure");
  }

 private:
  CallLog* log_;
  std::string label_;
};

// A bare attribute-log state adapter, for reactors that stand at the head of the list.
inline Vok::Ptr<Vok::PtrInterface> newStateAdapter() {
  return Vok::adoptCreated<Vok::PtrInterface>(new Vok::Entity::VokNboAttrLogSa());
}

}  // namespace testsupport

#define RECORDING_ON(CALLBACK) \
  void on##CALLBACK() override { this->record("on" #CALLBACK); }
// A collection's three callbacks, the key type last; the keyed one logs "onName(key)".
#define RECORDING_ON_COLLECTION(CALLBACK, ...)                                                \
  void on##CALLBACK(__VA_ARGS__) override { this->record("on" #CALLBACK "(key)"); }           \
  void on##CALLBACK##vokImmediate() override { this->record("on" #CALLBACK "vokImmediate"); } \
  void on##CALLBACK() override { this->record("on" #CALLBACK); }
