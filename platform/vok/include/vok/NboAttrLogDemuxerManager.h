// The process's demultiplexers: the base of every demultiplexer (Vok::BaseDemuxer, named), the
// manager that keeps them by name (Vok::NboAttrLog::DemuxerManager, reached through
// Vok::globalNboAttrLogDemuxerManager()), and its iterator over the attribute-log
// demultiplexers among them (NboDemuxerIterator).
//
// Choices of the stand-in, where the device's runtime is not known:
// - A demultiplexer joins the manager when it is made and leaves it when it ends (an
//   attribute-log demultiplexer already when it is closed); the manager holds no reference.
// - The table is ordered by name. The iterator holds its current demultiplexer and finds the
//   next one by name, so that a change of the table between two steps skips nothing that
//   stays and never visits one that left.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <vok/String.h>

namespace Vok {

namespace NboAttrLog {
class Demuxer;
class DemuxerManager;
}  // namespace NboAttrLog

class VOK_EXPORT BaseDemuxer : public PtrInterface {
 public:
  // Joins the process's manager under the name, which no other demultiplexer may carry.
  explicit BaseDemuxer(Name name);
  ~BaseDemuxer() override;
  Name name() const { return name_; }
  // What the manager's iterator looks for.
  virtual NboAttrLog::Demuxer* nboDemuxer() { return nullptr; }

 protected:
  // Leaves the manager; the end does it anyway.
  void managerLeave();

 private:
  Name name_;
  bool joined_ = false;
};

namespace NboAttrLog {

class VOK_EXPORT DemuxerManager : public PtrInterface {
 public:
  class VOK_EXPORT NboDemuxerIterator {
   public:
    explicit NboDemuxerIterator(Ptr<DemuxerManager> manager);
    ~NboDemuxerIterator();
    NboDemuxerIterator(NboDemuxerIterator const&) = delete;
    NboDemuxerIterator& operator=(NboDemuxerIterator const&) = delete;

    // Null at the end.
    Demuxer* ptr() const { return demuxer_; }
    Demuxer* operator->() const { return demuxer_; }
    explicit operator bool() const { return demuxer_ != nullptr; }
    NboDemuxerIterator& operator++();

   private:
    // The first attribute-log demultiplexer named after name (from the start when first).
    void seek(std::string const& name, bool first);

    Ptr<DemuxerManager> manager_;
    Ptr<BaseDemuxer> current_;
    Demuxer* demuxer_ = nullptr;
  };

  DemuxerManager() = default;
  ~DemuxerManager() override;

  NboDemuxerIterator nboDemuxerIterator() { return NboDemuxerIterator(Ptr<DemuxerManager>(this)); }
  std::size_t demuxerCount() const { return table_.size(); }
  BaseDemuxer* demuxer(Name const& name) const;

 private:
  friend class Vok::BaseDemuxer;
  void demuxerIs(BaseDemuxer* d);
  void demuxerDel(BaseDemuxer* d);

  std::map<std::string, BaseDemuxer*> table_;
};

}  // namespace NboAttrLog

VOK_EXPORT Ptr<NboAttrLog::DemuxerManager> globalNboAttrLogDemuxerManager();

}  // namespace Vok
