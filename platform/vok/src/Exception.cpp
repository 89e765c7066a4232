// Exceptions and the expectation scope.
#include <vok/Exception.h>

namespace Vok {

Exception::Exception(String8 message, IdBitArray ids, bool)
    : message_(std::move(message)), ids_(ids) {}
Exception::~Exception() = default;

char const* Exception::what() const noexcept { return message_.charPtr(); }

bool Exception::isExpected() const {
  for (Id id = 0; id < 64; ++id) {
    if (ids_.has(id) && Expect::expects(id)) return true;
  }
  return false;
}

RangeException::~RangeException() = default;

bool Expect::expects(Exception::Id id) {
  for (Expect* e = innermost_; e; e = e->outer_) {
    if (e->id_ == id) return true;
  }
  return false;
}

}  // namespace Vok
