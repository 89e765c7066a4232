// The writer of the domain list, the queue of System::NetConfig. Not written yet: it finds
// nothing owed and writes nothing.
#pragma once

namespace Dovrin::attrlog {

template <class Sa, class Row>
bool domainListWriter(Sa&) {
  return true;
}

}  // namespace Dovrin::attrlog
