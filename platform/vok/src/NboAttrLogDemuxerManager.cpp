// The process's demultiplexers.
#include <vok/NboAttrLogDemuxerManager.h>

#include <vok/Exception.h>

namespace Vok {

namespace {
std::string key(Name const& n) { return std::string(n.view()); }
}  // namespace

Ptr<NboAttrLog::DemuxerManager> globalNboAttrLogDemuxerManager() {
  // Never freed: demultiplexers that end at exit still leave it.
  static NboAttrLog::DemuxerManager* const manager = [] {
    auto* m = new NboAttrLog::DemuxerManager();
    m->referencesLeak();
    return m;
  }();
  return Ptr<NboAttrLog::DemuxerManager>(manager);
}

BaseDemuxer::BaseDemuxer(Name name) : name_(std::move(name)) {
  // The manager files this object under d->name(), so name_ must be set by now. A name already in
  // use throws out of this constructor before joined_ is set.
  globalNboAttrLogDemuxerManager()->demuxerIs(this);
  joined_ = true;
}

BaseDemuxer::~BaseDemuxer() { managerLeave(); }

// Can be called more than once: joined_ lets just the first call after joining reach the manager,
// so a call made ahead of the destructor is harmless.
void BaseDemuxer::managerLeave() {
  if (!joined_) return;
  joined_ = false;
  globalNboAttrLogDemuxerManager()->demuxerDel(this);
}

namespace NboAttrLog {

DemuxerManager::~DemuxerManager() = default;

void DemuxerManager::demuxerIs(BaseDemuxer* d) {
  auto [at, fresh] = table_.emplace(key(d->name()), d);
  if (!fresh) throwInternalException("demultiplexer name in use");
}

void DemuxerManager::demuxerDel(BaseDemuxer* d) {
  auto it = table_.find(key(d->name()));
  // The pointer is compared as well as the name, so a demultiplexer cannot remove an entry that
  // another one holds under the same name.
  if (it != table_.end() && it->second == d) table_.erase(it);
}

BaseDemuxer* DemuxerManager::demuxer(Name const& name) const {
  auto it = table_.find(key(name));
  return it == table_.end() ? nullptr : it->second;
}

DemuxerManager::NboDemuxerIterator::NboDemuxerIterator(Ptr<DemuxerManager> manager)
    : manager_(std::move(manager)) {
  seek(std::string(), true);
}

DemuxerManager::NboDemuxerIterator::~NboDemuxerIterator() = default;

DemuxerManager::NboDemuxerIterator& DemuxerManager::NboDemuxerIterator::operator++() {
  // Each step searches the table again by name and keeps no map iterator, so entries added or
  // erased between steps cannot invalidate one. With entries a, b and c, where b has no
  // nboDemuxer(), a step from a lands on c.
  if (current_) seek(key(current_->name()), false);
  return *this;
}

void DemuxerManager::NboDemuxerIterator::seek(std::string const& name, bool first) {
  auto const& table = manager_->table_;
  auto it = first ? table.begin() : table.upper_bound(name);
  while (it != table.end() && !it->second->nboDemuxer()) ++it;
  demuxer_ = it == table.end() ? nullptr : it->second->nboDemuxer();
  current_ = it == table.end() ? nullptr : it->second;
}

}  // namespace NboAttrLog

}  // namespace Vok
