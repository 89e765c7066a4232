// What libDovrin takes from libvok.so.0: only the runtime's own operations. The framework's
// inline members are the library's own copies, so none of them may be imported, and every
// counted object is freed through VFPtrInterface's operator delete.
#include <cstdio>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

#ifdef DOVRIN_LIBRARY

// The framework's symbols that the library imports, demangled, with the size type written
// as on the device ("unsigned int").
std::set<std::string> vokImports() {
  std::string command = std::string("nm -D --undefined-only -C '") + DOVRIN_LIBRARY + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> nm(popen(command.c_str(), "r"), pclose);
  std::set<std::string> r;
  if (!nm) return r;
  std::regex const line(R"(^\s*[Uw]\s+(.*)$)");
  std::regex const sizeType(R"(\bunsigned long\b(?! long))");
  char buf[4096];
  while (std::fgets(buf, sizeof buf, nm.get())) {
    std::string s(buf);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    std::smatch m;
    if (!std::regex_match(s, m, line)) continue;
    std::string sym = std::regex_replace(m[1].str(), sizeType, "unsigned int");
    // The sibling libraries' operations name framework types in their parameters only.
    std::size_t const at = sym.find("Vok::");
    if (at != std::string::npos && sym.find('(') > at) r.insert(sym);
  }
  return r;
}

// The runtime's classes and functions, as the library's platform interface names them.
std::vector<std::string> const runtime = {
    "Vok::PtrInterface::",
    "Vok::VFPtrInterface::",
    "Vok::PtrTrack::",
    "Vok::ptrifTrackOn_",
    "Vok::String8::",
    "Vok::StringN<unsigned char>::",
    "Vok::format(",
    "Vok::Exception::",
    "Vok::RangeException::",
    "Vok::AttrLogRecordException::",
    "Vok::NameInUseException::",
    "Vok::EntityIdUnavailableException::",
    "Vok::throwRangeException(",
    "Vok::Expect::",
    "Vok::HashMapGeneric::",
    "Vok::BaseCollection::",
    "Vok::VokType::",
    "Vok::VokAttr::",
    "Vok::VokConstraint::",
    "Vok::IntrospectionReactor::",
    "Vok::Entity::",
    "Vok::GenericIf::",
    "Vok::GenericIfPtrInterface::",
    "Vok::GenericIfEntity::",
    "Vok::Builtin::",
    "Vok::Builtin<",
    "Vok::Name::",
    // The stand-in's instrumentation, read by the framework's inline descriptor operations.
    "Vok::typeCallListener_",
    "Vok::TypeCallListener::",
    "Vok::sequenceToValue(",
    "Vok::sequenceToValueOfPtr(",
    "Vok::valueToStrep(",
    "Vok::valueToStrepOfRawPtr(",
    "Vok::needString(",
    "Vok::cannotConvert(",
    "Vok::rethrowFromDeserializeAttr(",
    "Vok::NboAttrLog::",
    "Vok::StreamAdapter::",
    "Vok::ByteConnection::",
    "Vok::Connection::",
    "Vok::operator<<(Vok::Ptr<Vok::Connection::Out> const&",
    "Vok::operator>>(Vok::Ptr<Vok::Connection::In> const&",
    "Vok::demuxFor(",
    "Vok::InternalException::",
    "Vok::throwInternalException(",
    "Vok::ReadOnlyException::",
    "Vok::MsgChannel::",
    "Vok::globalNboAttrLogDemuxerManager(",
    "Vok::BaseDemuxer::",
    "Vok::Dir::",
};

// Members of those classes that the library carries inline, and the operator delete the
// framework does not have.
std::set<std::string> const carried = {
    "Vok::PtrInterface::operator delete(void*, unsigned int)",
    "Vok::PtrInterface::auditErrors(unsigned int) const",
    "Vok::PtrInterface::vokAuditErrors(unsigned int) const",
    "Vok::PtrInterface::hasNotificationActiveIs(bool)",
    "Vok::PtrInterface::referencesDec() const",
    "Vok::PtrInterface::referencesLeak() const",
    "Vok::VFPtrInterface::referencesInc() const",
    "Vok::PtrInterface::NotifieeConst::hasNotificationActiveIs(bool)",
    "Vok::PtrInterface::NotifieeConst::vokReactor() const",
    "Vok::PtrInterface::NotifieeConst::vokRawReactor() const",
    "Vok::PtrInterface::NotifieeConst::isStreamAdapter() const",
    "Vok::Entity::VokNboAttrLogSa::isStreamAdapter() const",
    "Vok::Entity::name() const",
    "Vok::Entity::parent() const",
    "Vok::Entity::parent()",
    "Vok::Entity::handleParent(Vok::Ptr<Vok::Entity> const&)",
    "Vok::Entity::NotifieeConst::onParent()",
    "Vok::Entity::NotifieeConst::onVersion()",
    "Vok::Entity::~Entity()",
    "Vok::GenericIf::~GenericIf()",
    "Vok::GenericIfEntity::strRep() const",
    "Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor::"
    "~HandlingScheduledFlowOutAnchor()",
    "Vok::String8::String8(Vok::String8::IteratorConst const&)",
    "Vok::String8::String8(char const*)",
    "Vok::String8::operator+(char const*) const",
    "Vok::StringN<unsigned char>::~StringN()",
    "Vok::StringN<unsigned char>::IteratorBase::eot() const",
    "Vok::RangeException::RangeException(Vok::String8, Vok::Exception::IdBitArray)",
    "Vok::Exception::Exception(Vok::Exception const&)",
    "Vok::VokType::isValueIs(bool)",
    "Vok::VokType::isEnumTypeIs(bool)",
    "Vok::VokType::isEntityIs(bool)",
    "Vok::VokType::hasGenericIfSupportIs(bool)",
    "Vok::VokAttr::attr(Vok::Name) const",
    "Vok::VokAttr::attr(Vok::Name)",
};

// The class or function a symbol belongs to: "typeinfo for X" and the like name class X.
std::string owner(std::string const& sym) {
  for (char const* data : {"typeinfo name for ", "typeinfo for ", "vtable for ", "VTT for "}) {
    std::string p(data);
    if (sym.rfind(p, 0) == 0) return sym.substr(p.size()) + "::";
  }
  return sym;
}

bool isRuntime(std::string const& sym) {
  std::string o = owner(sym);
  for (std::string const& r : runtime) {
    if (o.rfind(r, 0) == 0) return true;
  }
  return false;
}

TEST(LibraryImports, OnlyTheRuntimesOperationsComeFromTheFramework) {
  std::set<std::string> imports = vokImports();
  ASSERT_TRUE(imports.count("Vok::PtrInterface::handleZeroRef() const"))
      << "nm found none of the library's framework imports";
  for (std::string const& sym : imports) {
    EXPECT_FALSE(carried.count(sym)) << "imported, but the library carries it: " << sym;
    EXPECT_TRUE(isRuntime(sym)) << "imported, but not an operation of the runtime: " << sym;
  }
  EXPECT_TRUE(imports.count("Vok::VFPtrInterface::operator delete(void*, unsigned int)"));
}

#else

TEST(LibraryImports, OnlyTheRuntimesOperationsComeFromTheFramework) {
  GTEST_SKIP() << "built without libDovrin";
}

#endif

}  // namespace
