// The member type of the link-queue tests: an index, a link, and a count of its destructions.
#pragma once

#include <vok/LinkQueue.h>

#include <cstdint>

namespace queuetest {

class Entry : public Vok::PtrInterface {
 public:
  explicit Entry(int* destroyed = nullptr) : destroyed_(destroyed) {}
  ~Entry() override {
    if (destroyed_) ++*destroyed_;
  }
  std::uint32_t vokIndex() const { return index_; }
  void vok_indexIs(std::uint32_t i) { index_ = i; }
  Vok::Ptr<Entry>& vokQueueLink() { return link_; }
  Entry* link() const { return link_.ptr(); }

 private:
  std::uint32_t index_ = 0;
  Vok::Ptr<Entry> link_;
  int* destroyed_;
};
using Queue = Vok::LinkQueue<Entry, unsigned, Vok::String8>;

constexpr std::uint32_t top = 0xffffffffu;

}  // namespace queuetest
