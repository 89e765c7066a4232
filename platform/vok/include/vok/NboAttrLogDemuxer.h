// The demultiplexer of an attribute-log input, Vok::NboAttrLog::Demuxer: the state adapters
// mounted on the output log whose reverse input it serves, by entity id; the FlowIn of each
// entity id; its state word; and the framework's creation of FlowOuts and its flow-out pass.
//
// Choices of the stand-in, where the device's runtime is not known:
// - Entity ids: the high word numbers the demultiplexer in the process (from 1), the low word
//   counts its adapters (3, 5, 7, ...: bit 0 set, as every id the framework gives).
// - A demultiplexer that ends gives up every adapter's FlowOut (freeResyncState first) and
//   releases the adapters, which are then on no demultiplexer; so does reactorDel for one.
// - flowOutRun() runs the flow-out of every adapter that has a FlowOut, in entity-id order.
#pragma once

#include <cstdint>
#include <map>

#include <vok/NboAttrLog.h>
#include <vok/StreamAdapter.h>

namespace Vok::NboAttrLog {

class VOK_EXPORT Demuxer : public PtrInterface {
 public:
  // Serves in from now on.
  explicit Demuxer(Ptr<In> const& in);
  ~Demuxer() override;

  Ptr<In> in() const { return Ptr<In>(in_); }
  std::uint32_t stateWord() const { return state_; }
  void stateWordIs(std::uint32_t w) { state_ = w; }

  // The adapter of an entity id, or null; no reference taken.
  StreamAdapter* reactor(EntityId const& id) const;
  // Removes the adapter of an entity id; the result holds what the table held.
  Ptr<StreamAdapter> reactorDel(EntityId const& id);
  std::size_t reactorCount() const { return adapters_.size(); }

  // Gives the adapter a FlowOut of its own kind (flowOutIs on its log) unless it has one,
  // which keeps what it owes.
  void createFlowOut(Ptr<StreamAdapter> const& adapter, ConnectDesc const& desc, bool flag,
                     AttributeId start);
  void flowOutRun();

  Ptr<FlowIn> flowIn(EntityId const& id) const;
  // The FlowIn of an entity id, made when there is none.
  Ptr<FlowIn> flowInIs(EntityId const& id);
  void flowInDel(EntityId const& id);

  // Lets every adapter go and stops serving the input.
  void close();

 private:
  friend class Vok::StreamAdapter;
  EntityId entityIdNext() { return EntityId{next_ += 2, serial_}; }
  void reactorIs(StreamAdapter* sa);
  // An adapter that ends while the table still names it (its constructor failed): its entry
  // goes, and no count is touched.
  void reactorForget(StreamAdapter* sa);
  void reactorMoved(StreamAdapter* sa, EntityId from);
  static void release(StreamAdapter* sa);

  std::map<std::uint64_t, StreamAdapter*> adapters_;
  std::map<std::uint64_t, Ptr<FlowIn>> flowIns_;
  In* in_ = nullptr;
  std::uint32_t state_ = 0;
  std::uint32_t serial_;
  std::uint32_t next_ = 1;
};

}  // namespace Vok::NboAttrLog

namespace Vok {

// The demultiplexer that serves an input, or null.
VOK_EXPORT Ptr<NboAttrLog::Demuxer> demuxFor(Ptr<NboAttrLog::In const> const& in);

}  // namespace Vok
