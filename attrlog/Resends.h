// What an open resynchronisation of a keyed collection or a queue still waits for: how many of
// the members that its begin marked for deletion no resend has unmarked yet. An end that finds
// none left has nothing to sweep, so it skips the walk (attrlog/Transactions.h).
//
// The count is exact while only this adapter's begin marked the collection's members: each
// member present at the begin is marked and counted once, later members come unmarked, and a
// resend takes the mark off one of them at most once. A member that leaves or is replaced keeps
// its count, so the end walks. A begin on the same row by any other adapter (another log of the
// same entity, say) may mark what this count does not know of: every begin on a row advances
// that row's serial, and an end whose serial moved walks. So does one whose adapter moved to
// another entity (notifierIs forgets the ledger), a lone end, or one without a slot.
#pragma once

#include <array>
#include <cstdint>

#include <vok/Ptr.h>

namespace Dovrin::attrlog {

// The begins on row Row so far, by every adapter of the process.
template <class Row>
inline std::uint32_t rowBegins = 0;

class ResendLedger {
 public:
  // A begin on collection id marked `marked` members; `begin` is the row's serial after it.
  void opened(Vok::AttributeId id, std::uint32_t marked, std::uint32_t begin) {
    // Its own slot, else the first free one: id 0, which no attribute has.
    Slot* free = nullptr;
    for (Slot& s : slots_) {
      if (s.id == id) {
        free = &s;
        break;
      }
      if (!free && s.id == 0) free = &s;
    }
    if (free) *free = Slot{id, marked, begin};
  }
  // A resend took one member of collection id off the deletion marks.
  void resent(Vok::AttributeId id) {
    if (Slot* s = find(id); s && s->left) --s->left;
  }
  // Closes collection id's entry; true when its begin was the row's last (serial `begin`) and
  // every member it marked has been resent.
  bool closedSettled(Vok::AttributeId id, std::uint32_t begin) {
    Slot* const s = find(id);
    if (!s) return false;
    bool const settled = s->left == 0 && s->begin == begin;
    *s = Slot{};
    return settled;
  }
  void closed(Vok::AttributeId id) {
    if (Slot* s = find(id)) *s = Slot{};
  }
  void forget() { slots_ = {}; }

 private:
  struct Slot {
    Vok::AttributeId id = 0;
    std::uint32_t left = 0;
    std::uint32_t begin = 0;
  };
  Slot* find(Vok::AttributeId id) {
    for (Slot& s : slots_) {
      if (s.id == id) return &s;
    }
    return nullptr;
  }

  // A type has a few such collections; one beyond these always walks.
  std::array<Slot, 4> slots_{};
};

// A resent member keeps its place: it loses its deletion mark, and the open resynchronisation
// of its collection counts it.
template <class Row, class Sa, class M>
void unmarkResent(Sa& sa, M const& m) {
  if (!m.vokMarkedForDeletion()) return;
  m.vokMarkedForDeletionIs(false);
  if constexpr (requires { sa.resends(); }) sa.resends().resent(Row::id);
}

}  // namespace Dovrin::attrlog
