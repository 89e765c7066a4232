// Object lifetime: allocation, the end of life and the pointer tracker.
#include <vok/Ptr.h>

#include <vok/Exception.h>
#include <vok/VokType.h>

#include <new>

namespace Vok {

unsigned char VFPtrInterface::enableThreadSafePointers = 0;
unsigned char ptrifTrackOn_ = 0;

void PtrTrack::ptrifDel(void*) {
  // The stand-in tracks nothing, so there is nothing to forget.
}

void VFPtrInterface::operator delete(void* p, std::size_t) { ::operator delete(p); }

void* PtrInterface::operator new(std::size_t size) { return ::operator new(size); }

PtrInterface::~PtrInterface() = default;

void PtrInterface::zeroReferencesIs(bool) {}
Ptr<VokType const> PtrInterface::fwkType() const { return nullptr; }

namespace {
// Objects whose destructor is running on this thread. A destructor may notify reactors,
// which may take and drop a reference on the dying object; that second zero must not end it
// again. Ending objects nest (a parent ends its children), so this is a stack, threaded
// through the frames of handleZeroRef. Every release passes here: the top is a plain
// pointer with the cheapest thread-local access (the runtime is loaded with the program).
struct Ending {
  PtrInterface const* object;
  Ending* outer;
};
[[gnu::tls_model("initial-exec")]] thread_local Ending* endingTop = nullptr;
}  // namespace

void PtrInterface::handleZeroRef() const {
  for (Ending* e = endingTop; e; e = e->outer) {
    if (e->object == this) return;
  }
  Ending mine{this, endingTop};
  endingTop = &mine;
  struct Pop {
    Ending* outer;
    ~Pop() { endingTop = outer; }
  } pop{mine.outer};
  // The object hears of its last reference before it ends: an entity tells its reactors,
  // whose weak ones leave its reactor list there.
  try {
    const_cast<PtrInterface*>(this)->zeroReferencesIs(true);
  } catch (...) {
    // The notification has ended; there is no one left to tell.
  }
  if (references() != 0) return;
  delete this;
}

void throwRangeException(char const* text) { throw RangeException(String8(text)); }

}  // namespace Vok
