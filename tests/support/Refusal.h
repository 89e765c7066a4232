// What a call refuses with: the exception of the class asked for, caught and kept.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

// The exception of class E that f throws, or nothing when f returns. An exception of
// another class passes through, so the test fails on it.
template <class E, class F>
std::optional<E> refused(F&& f) {
  try {
    f();
  } catch (E const& e) {
    return e;
  }
  return std::nullopt;
}

// Its text, or "(no refusal)".
template <class E, class F>
std::string refusalText(F&& f) {
  std::optional<E> e = refused<E>(f);
  return e ? std::string(e->what()) : std::string("(no refusal)");
}

}  // namespace testsupport
