// A child entity's adapters taken off a log, its own children's and single child's first:
// nothing on the log keeps a deleted child alive or addressable. Both ends use it, for a child
// the peer deleted and for one deleted here once its delete record has gone.
#pragma once

#include <type_traits>

#include <vok/NboAttrLog.h>
#include <vok/Ptr.h>

namespace Dovrin::attrlog {

template <class C>
void offTheLog(C& child, Vok::Ptr<Vok::NboAttrLog::Out> const& out) {
  if (!out) return;
  if constexpr (requires { typename C::VokNboAttrLogSa::Rows; }) {
    C::VokNboAttrLogSa::Rows::forEach([&](auto row) {
      using R = decltype(row);
      using K = std::remove_cv_t<decltype(R::kind)>;
      if constexpr (R::kind == K::children) {
        auto const& c = child.*R::field;
        for (auto it = c.iteratorConst(); !it.atEnd(); it.advance()) {
          if (auto const grandchild = c.get(child, it->name())) offTheLog(*grandchild, out);
        }
      } else if constexpr (R::kind == K::single) {
        if (auto const only = (child.*R::field).get(child)) offTheLog(*only, out);
      }
    });
  }
  child.vokNboAttrLogSaDel(Vok::Ptr<Vok::NboAttrLog::Out const>(out.ptr()));
}

}  // namespace Dovrin::attrlog
