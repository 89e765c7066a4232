// The plain observer loop's observer, whose callback lives in a translation unit of its own:
// the loop calls it through its table of virtual operations, as the walk calls a reactor.
#pragma once

namespace bench {

struct PlainObserver {
  virtual ~PlainObserver();
  virtual void onChange();
};

}  // namespace bench
