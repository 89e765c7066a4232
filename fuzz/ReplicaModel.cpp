// The two-peer replica model (tests/support/ReplicaModel.h) driven by the input: each choice
// of the run (which step, which entity, which change, which value) is read from its bytes.
// When the input is spent the link settles; a replica that differs from its source, anything
// owed or left behind, a refusal of what the library itself wrote, a crash, a hang or a
// sanitizer report is a finding. DOVRIN_MODEL_OFF leaves steps out by name, as in the suite.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzInput.h"
#include "support/ReplicaModel.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > 0x1000) return 0;
  replicamodel::ByteChoices choices(data, size);
  static char const* const off = std::getenv("DOVRIN_MODEL_OFF");
  replicamodel::Model model(choices, {off ? off : ""});
  for (int i = 0; i < 100 && !choices.spent() && model.finding().empty(); ++i) model.step();
  if (model.finding().empty()) model.settleAndCompare();
  if (model.finding().empty()) return 0;
  int n = 0;
  for (auto const& s : model.steps()) std::fprintf(stderr, "%d. %s\n", ++n, s.c_str());
  DovrinFuzz::finding(model.finding().c_str());
}
