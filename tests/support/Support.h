// Shared helpers of the test suite.
#pragma once

#include <cstdint>

#include <vok/Ptr.h>

namespace testsupport {

// The masked reference count of a counted object.
inline std::uint32_t refs(Vok::PtrInterface const* p) { return p->references(); }
template <class T>
std::uint32_t refs(Vok::Ptr<T> const& p) {
  return refs(p.ptr());
}

// Turns the thread-safe-pointer switch on for a scope.
class ThreadSafePointers {
 public:
  ThreadSafePointers() : saved_(Vok::VFPtrInterface::enableThreadSafePointers) {
    Vok::VFPtrInterface::enableThreadSafePointers = 1;
  }
  ~ThreadSafePointers() { Vok::VFPtrInterface::enableThreadSafePointers = saved_; }

 private:
  unsigned char saved_;
};

}  // namespace testsupport
