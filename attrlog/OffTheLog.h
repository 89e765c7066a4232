// A child entity's adapters taken off a log, its own children's and single child's first:
// nothing on the log keeps a deleted child alive or addressable. Both ends use it, for a child
// the peer deleted and for one deleted here once its delete record has gone.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include <vok/NboAttrLog.h>
#include <vok/Ptr.h>
#include <vok/StreamAdapter.h>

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

// The adapters of children deleted or replaced here whose delete record, or whose
// replacement's announcement, is still owed, kept by the FlowOut that owes it, by attribute and
// name (none for a single child): each leaves the log once that record has gone, and no other
// adapter with it.
class LeavingChildren {
 public:
  using Adapter = Vok::Ptr<Vok::Entity::VokNboAttrLogSa>;

  bool leavingNone() const { return kept_.empty(); }
  void leavingIs(Vok::AttributeId id, Vok::Name const& name, Adapter sa) {
    kept_.push_back(Kept{id, name, std::move(sa)});
  }
  // Those kept under the attribute and name, taken out.
  std::vector<Adapter> leavingDel(Vok::AttributeId id, Vok::Name const& name) {
    std::vector<Adapter> out;
    if (kept_.empty()) return out;
    std::erase_if(kept_, [&](Kept& k) {
      if (k.id != id || k.name != name) return false;
      out.push_back(std::move(k.sa));
      return true;
    });
    return out;
  }

 private:
  struct Kept {
    Vok::AttributeId id;
    Vok::Name name;
    Adapter sa;
  };
  std::vector<Kept> kept_;
};

}  // namespace Dovrin::attrlog
