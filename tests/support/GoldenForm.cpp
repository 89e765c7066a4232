// The recorder's log in the golden line format.
#include "support/GoldenForm.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <string_view>

namespace testsupport {

namespace {

// Splits at any run of whitespace, so a blank line gives no words, and a type name holding a space
// spreads over several. That is why convert also takes the raw line.
std::vector<std::string> words(std::string const& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

std::string orDash(std::string const& s) { return s == "null" ? "-" : s; }

// The recorder writes an attribute as owner::name.
std::string attribute(std::string const& s) {
  // Splitting at the last "::" keeps the owner's own qualifiers: "Time::Zone::Config::zone"
  // becomes "Time::Zone::Config.zone".
  if (s == "null") return "-";
  std::size_t const at = s.rfind("::");
  return at == std::string::npos ? s : s.substr(0, at) + "." + s.substr(at + 2);
}

std::string hex(std::string const& decimal) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llx", std::strtoull(decimal.c_str(), nullptr, 10));
  return buf;
}

bool isFlagSetter(std::string const& op) {
  return op == "isEntityIs" || op == "isValueIs" || op == "isEnumTypeIs" ||
         op == "hasGenericIfSupportIs";
}

// The numbered operations of an attribute, by the stand-in's names.
std::map<std::string_view, std::string_view> const numbered = {
    {"inheritedAttrFor", "op1"}, {"keyTypeIs", "op2"}, {"collectionFlagsIs", "op3"},
    {"keyPositionIs", "op4"},    {"keyNameIs", "op5"}, {"childArgTypeIs", "op6"},
    {"childArgNameIs", "op7"},
};

// The fields of an entry between its keywords: a type's name may hold spaces
// ("Vok::Builtin<unsigned char>"), a keyword is a word of its own.
std::vector<std::string> fields(std::string const& line, std::vector<std::string> const& keywords) {
  std::vector<std::string> out;
  // With no space in the line, npos + 1 wraps to 0, which the loop below takes as having no
  // fields.
  std::size_t from = line.find(' ') + 1;
  // The leading fields are single words: owner and name.
  for (std::size_t lead = 0; lead < 2 && from != 0; ++lead) {
    std::size_t const end = line.find(' ', from);
    out.push_back(line.substr(from, end - from));
    from = end == std::string::npos ? line.size() : end + 1;
  }
  for (std::size_t k = 0; k < keywords.size(); ++k) {
    std::string const mark = keywords[k] + " ";
    // Keywords must come in the given order. The first one missing ends the list, and the caller
    // notices by the field count.
    if (line.compare(from, mark.size(), mark) != 0) break;
    from += mark.size();
    std::size_t end = line.size();
    // A value runs up to the next keyword, not the next space, so "value Vok::Builtin<unsigned
    // char> key null" yields "Vok::Builtin<unsigned char>" whole. The last keyword takes the rest
    // of the line.
    if (k + 1 < keywords.size()) end = line.find(" " + keywords[k + 1] + " ", from);
    out.push_back(line.substr(from, end - from));
    from = end + 1;
  }
  return out;
}

// Needs at least one word in w; goldenForm skips empty entries before calling.
std::string convert(std::vector<std::string> const& w, std::string const& line) {
  std::string const& op = w[0];
  auto at = [&](std::size_t i) { return i < w.size() ? w[i] : std::string(); };
  if (op == "handleType") {
    std::size_t const base = line.find(" base ");
    return line.substr(0, base) + " base=" + orDash(line.substr(base + 6));
  }
  if (op == "sizeIs") return "sizeIs " + at(1);
  // The entry holds the short name and then the full one; only the full name is kept.
  if (op == "typeNodeIs") return "typeNodeIs " + line.substr(line.rfind(' ') + 1);
  if (op == "attributeQEnq" || op == "valAttrIs") return op + " " + at(1) + " " + attribute(at(2));
  if (op == "handleAttr") return "handleAttr " + attribute(at(1));
  if (op == "attr" || op == "attrDel") return op + " owner=" + at(1) + " name=" + at(2);
  if (op == "attrIs") {
    std::vector<std::string> const f = fields(line, {"element", "key", "peer", "flags", "id"});
    // Two leading fields and five keywords make seven. An entry of another shape is returned
    // unchanged, so it shows up as a mismatch in a comparison.
    if (f.size() != 7) return line;
    return "attrIs owner=" + f[0] + " name=" + f[1] + " element=" + orDash(f[2]) +
           " key=" + attribute(f[3]) + " second=" + attribute(f[4]) + " flags=" + f[5] +
           " id=" + f[6];
  }
  if (op == "defNoninstantiatingAttr") {
    std::vector<std::string> const f =
        fields(line, {"value", "key", "flags", "introspection", "id"});
    if (f.size() != 7) return line;
    return "defNoninstantiatingAttr owner=" + f[0] + " name=" + f[1] + " value=" + orDash(f[2]) +
           " key=" + orDash(f[3]) + " flags=" + f[4] + " intro=" + f[5] + " id=" + f[6];
  }
  if (auto n = numbered.find(op); n != numbered.end()) {
    // The search starts past the operation's name and finds the space after the attribute, so the
    // argument keeps its own spaces. "keyPositionIs A::b 10" becomes "op4 A.b 0xa".
    std::string arg = line.substr(line.find(' ', op.size() + 1) + 1);
    if (op == "inheritedAttrFor" || op == "keyTypeIs") arg = orDash(arg);
    if (op == "keyPositionIs") arg = hex(arg);
    return std::string(n->second) + " " + attribute(at(1)) + " " + arg;
  }
  // Operations without a rule pass through as recorded.
  return line;
}

}  // namespace

std::vector<std::string> goldenForm(std::vector<std::string> const& log) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < log.size(); ++i) {
    std::vector<std::string> const w = words(log[i]);
    if (w.empty()) continue;
    if (isFlagSetter(w[0]) && w.size() == 3) {
      // Only a change calls typeFlagsDoEmbeddedWriteConstraints(), right after the setter.
      if (i + 1 < log.size() && log[i + 1] == "typeFlagsDoEmbeddedWriteConstraints " + w[1]) {
        out.push_back(w[0] + " " + w[1] + (w[2] == "true" ? " 1" : " 0"));
        // Steps over the follow-up entry, which has no golden line of its own here.
        ++i;
      }
      // Reached with or without a change: a setter that left its bit alone adds nothing to the
      // result.
      continue;
    }
    out.push_back(convert(w, log[i]));
  }
  return out;
}

}  // namespace testsupport
