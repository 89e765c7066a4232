// The recording and the discarding introspection reactors.
#include "support/RecordingIntrospectionReactor.h"

#include <cstdio>

#include <vok/Exception.h>

namespace testsupport {

namespace {
using Op = Vok::TypeCall::Op;

std::string hex(std::uint64_t v) {
  // The longest result is 0x, 16 digits and the terminator, 19 bytes in all, so nothing is cut
  // off.
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
  return buf;
}

std::string text(Vok::String8 const& s) { return std::string(s.view()); }

char const* opName(Op op) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point at
  // an operation added later; the question mark answers for a value that matches no case.
  switch (op) {
    case Op::typeNodeIs:
      return "typeNodeIs";
    case Op::isValueIs:
      return "isValueIs";
    case Op::isEnumTypeIs:
      return "isEnumTypeIs";
    case Op::isEntityIs:
      return "isEntityIs";
    case Op::hasGenericIfSupportIs:
      return "hasGenericIfSupportIs";
    case Op::typeFlagsDoEmbeddedWriteConstraints:
      return "typeFlagsDoEmbeddedWriteConstraints";
    case Op::sizeIs:
      return "sizeIs";
    case Op::constructorArgNameQEnq:
      return "constructorArgNameQEnq";
    case Op::constructorArgTypeQEnq:
      return "constructorArgTypeQEnq";
    case Op::attributeQEnq:
      return "attributeQEnq";
    case Op::valAttrIs:
      return "valAttrIs";
    case Op::derivedTypeQEnq:
      return "derivedTypeQEnq";
    case Op::attr:
      return "attr";
    case Op::attrDel:
      return "attrDel";
    case Op::attrIs:
      return "attrIs";
    case Op::inheritedAttrFor:
      return "inheritedAttrFor";
    case Op::keyTypeIs:
      return "keyTypeIs";
    case Op::collectionFlagsIs:
      return "collectionFlagsIs";
    case Op::keyPositionIs:
      return "keyPositionIs";
    case Op::keyNameIs:
      return "keyNameIs";
    case Op::childArgTypeIs:
      return "childArgTypeIs";
    case Op::childArgNameIs:
      return "childArgNameIs";
  }
  return "?";
}

// Parts that name things, each preceded by a space.
struct Parts {
  // Descriptors are held as pointers and named only by render, so a full name given later still
  // shows in earlier entries. The pointers own nothing: a descriptor must live as long as the log
  // may be read.
  std::vector<std::pair<Vok::VokType const*, std::string>> list;

  Parts& word(std::string const& w) {
    list.emplace_back(nullptr, " " + w);
    return *this;
  }
  Parts& type(Vok::VokType const* t) {
    if (t) {
      // render writes a piece's type name ahead of its text, so the space before the name has to
      // be a piece of its own.
      list.emplace_back(nullptr, " ");
      list.emplace_back(t, "");
    } else {
      word("null");
    }
    return *this;
  }
  // An attribute scope by its owner, any other attribute by owner::name.
  Parts& attr(Vok::VokAttr const* a) {
    if (!a) return word("null");
    if (dynamic_cast<Vok::VokTypeAttr const*>(a)) return type(a->owner());
    list.emplace_back(nullptr, " ");
    // This one piece renders as the owner's name followed by the colons. The attribute's own name
    // is copied as text now, while the owner's is resolved at each reading.
    if (a->owner()) list.emplace_back(a->owner(), "::");
    list.emplace_back(nullptr, text(a->name()));
    return *this;
  }
  Parts& flags(std::uint32_t low, std::uint32_t high) {
    return word("flags").word(hex(low) + "/" + hex(high));
  }
};
}  // namespace

RecordingIntrospectionReactor::RecordingIntrospectionReactor(bool active)
    : IntrospectionReactor(&activity_) {
  // The base receives the address of activity_ before that member is constructed, so the value can
  // be set only here, in the body. activeIs later changes the same object.
  activity_.active = active;
}

// Without this, the process-wide listener pointer would still refer to a destroyed object.
RecordingIntrospectionReactor::~RecordingIntrospectionReactor() { uninstall(); }

void RecordingIntrospectionReactor::install() {
  globalIs(this);
  Vok::typeCallListener_ = this;
  installed_ = true;
}

void RecordingIntrospectionReactor::uninstall() {
  // Makes a second call harmless, such as the destructor's after an explicit uninstall.
  if (!installed_) return;
  installed_ = false;
  // Each global is cleared only while it still names this object, so a reactor or listener
  // installed since then keeps its place. What was set before install is not restored.
  if (Vok::typeCallListener_ == this) Vok::typeCallListener_ = nullptr;
  if (global().ptr() == this) globalIs(nullptr);
}

std::string RecordingIntrospectionReactor::typeName(Vok::VokType const* type) const {
  // The name is asked for at each rendering, so one given by typeNodeIs wins over the declared
  // path as soon as it exists.
  if (Vok::Name n = type->typeNodeName(); !n.empty()) return text(n);
  if (auto at = declaredAt_.find(type); at != declaredAt_.end()) return at->second;
  // Appended rather than "?" + text: GCC 12 warns falsely of overlapping copies at -O3.
  std::string unnamed = "?";
  unnamed += text(type->name());
  return unnamed;
}

std::string RecordingIntrospectionReactor::render(Entry const& entry) const {
  std::string s;
  // For example, the pieces handleAttr, a space, Config's descriptor with the colons, and name
  // join to handleAttr Mgmt::Console::Config::name.
  for (auto const& [type, words] : entry) {
    if (type) s += typeName(type);
    s += words;
  }
  return s;
}

void RecordingIntrospectionReactor::record(Entry entry) {
  // The hook runs before the activity is tested, so it hears of inactive calls too, and a switch
  // it makes already decides whether this call is logged.
  if (beforeCall) beforeCall(*this, render(entry));
  if (!isActive()) return;
  entries_.push_back(std::move(entry));
  // The entry is already in the list, so its index is the size less one: throwAt 0 refuses the
  // first logged call, and -1 never matches. Inactive calls return above and do not count.
  if (static_cast<long>(entries_.size()) - 1 == throwAt) {
    throw Vok::Exception(Vok::format("introspection call %ld refused", throwAt), {}, true);
  }
}

std::vector<std::string> RecordingIntrospectionReactor::log() const {
  std::vector<std::string> lines;
  for (Entry const& e : entries_) lines.push_back(render(e));
  return lines;
}

namespace {
// An entry begins with its operation; the first piece's leading space goes.
std::vector<std::pair<Vok::VokType const*, std::string>> entryOf(char const* op, Parts p) {
  p.list.insert(p.list.begin(), {nullptr, op});
  // A member of a parameter is not moved implicitly on return, so without std::move the list would
  // be copied.
  return std::move(p.list);
}
}  // namespace

void RecordingIntrospectionReactor::handleNameSpace(char const* name) {
  // Recording comes before the base's handling, here and in the other handlers, so a throw from
  // the hook or from throwAt leaves the call without effect.
  record(entryOf("handleNameSpace", Parts().word(name ? name : "null")));
  IntrospectionReactor::handleNameSpace(name);
}

void RecordingIntrospectionReactor::handleType(Vok::Ptr<Vok::VokType const> const& type,
                                               Vok::Ptr<Vok::VokType const> const& base) {
  std::string path;
  // The path is built before the base handles the type, from the scopes open at that moment: Mgmt
  // and Console with the type Config give Mgmt::Console::Config.
  for (Vok::Name const& scope : openScopes()) path += text(scope) + "::";
  Parts p;
  if (type) {
    path += text(type->name());
    // Stored before record, so the hook can already see the path, and stored while inactive too,
    // for entries logged later. emplace keeps the first path if the same descriptor comes again.
    declaredAt_.emplace(type.ptr(), path);
    p.word(path);
  } else {
    p.word("null");
  }
  record(entryOf("handleType", std::move(p.word("base").type(base.ptr()))));
  IntrospectionReactor::handleType(type, base);
}

Vok::Ptr<Vok::VokAttr> RecordingIntrospectionReactor::defNoninstantiatingAttr(
    Vok::Ptr<Vok::VokType> const& owner, Vok::Name name, Vok::Ptr<Vok::VokType> const& valueType,
    Vok::Ptr<Vok::VokType> const& keyType, Vok::VokAttr::AttrFlags const& flags,
    Vok::VokAttr::VokAttrIntrospectionFlags introspectionFlags, Vok::AttributeId id) {
  Parts p;
  p.type(owner.ptr()).word(text(name)).word("value").type(valueType.ptr()).word("key");
  p.type(keyType.ptr()).flags(flags.low, flags.high);
  p.word("introspection")
      .word(std::to_string(introspectionFlags))
      .word("id")
      .word(std::to_string(id));
  // The entry took its own copy of the name above; name itself is moved away only in the
  // forwarding call that follows.
  record(entryOf("defNoninstantiatingAttr", std::move(p)));
  return IntrospectionReactor::defNoninstantiatingAttr(owner, std::move(name), valueType, keyType,
                                                       flags, introspectionFlags, id);
}

void RecordingIntrospectionReactor::handleAttr(Vok::Ptr<Vok::VokAttr> const& attr) {
  record(entryOf("handleAttr", std::move(Parts().attr(attr.ptr()))));
  IntrospectionReactor::handleAttr(attr);
}

void RecordingIntrospectionReactor::handleAttrContextExit() {
  record(entryOf("handleAttrContextExit", Parts()));
  IntrospectionReactor::handleAttrContextExit();
}

void RecordingIntrospectionReactor::handleScopeExit() {
  record(entryOf("handleScopeExit", Parts()));
  IntrospectionReactor::handleScopeExit();
}

// Unlike the handlers, this forwards nothing: it only turns the fields that the operation uses
// into an entry. An exception from record passes on to the code that reported the call.
void RecordingIntrospectionReactor::onTypeCall(Vok::TypeCall const& c) {
  Parts p;
  switch (c.op) {
    case Op::typeNodeIs:
      // The short name is written as plain text on purpose: type() would be resolved at reading,
      // by then to the full name, and the entry would show that name twice.
      p.word(c.type ? text(c.type->name()) : "null").word(text(c.name));
      break;
    case Op::isValueIs:
    case Op::isEnumTypeIs:
    case Op::isEntityIs:
    case Op::hasGenericIfSupportIs:
      p.type(c.type).word(c.number ? "true" : "false");
      break;
    case Op::typeFlagsDoEmbeddedWriteConstraints:
      p.type(c.type);
      break;
    case Op::sizeIs:
      p.type(c.type).word(std::to_string(c.number));
      break;
    case Op::constructorArgNameQEnq:
    case Op::constructorArgTypeQEnq:
      p.type(c.type).word(text(c.name));
      break;
    case Op::attributeQEnq:
    case Op::valAttrIs:
      p.type(c.type).attr(c.attrArg);
      break;
    case Op::derivedTypeQEnq:
      p.type(c.type).type(c.typeArg);
      break;
    case Op::attr:
    case Op::attrDel:
    case Op::keyNameIs:
    case Op::childArgTypeIs:
    case Op::childArgNameIs:
      p.attr(c.attr).word(text(c.name));
      break;
    case Op::attrIs:
      // A missing element, key or peer is written as null, so each label is always followed by a
      // value.
      p.attr(c.attr).word(text(c.name)).word("element").type(c.typeArg).word("key").attr(c.attrArg);
      p.word("peer").attr(c.attrArg2).flags(c.flagsLow, c.flagsHigh).word("id");
      p.word(std::to_string(c.id));
      break;
    case Op::inheritedAttrFor:
    case Op::keyTypeIs:
      p.attr(c.attr).type(c.typeArg);
      break;
    case Op::collectionFlagsIs:
      p.attr(c.attr).word(hex(static_cast<std::uint64_t>(c.number)));
      break;
    case Op::keyPositionIs:
      p.attr(c.attr).word(std::to_string(c.number));
      break;
  }
  record(entryOf(opName(c.op), std::move(p)));
}

DiscardingIntrospectionReactor::DiscardingIntrospectionReactor()
    : IntrospectionReactor(&activity_) {}
DiscardingIntrospectionReactor::~DiscardingIntrospectionReactor() = default;

}  // namespace testsupport
