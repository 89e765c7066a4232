// Instrumentation of the stand-in, with no counterpart on the device: one process-wide listener
// that hears of every call made on a type descriptor or an attribute scope, before the call
// takes effect, so that a test can record the calls or make one of them fail by throwing.
//
// The runtime's own bookkeeping (creating its built-in type objects, the base reactor's work)
// does not pass here: only calls made through the descriptors' public operations do.
#pragma once

#include <cstdint>

#include <vok/String.h>

namespace Vok {

class VokAttr;

struct TypeCall {
  enum class Op : std::uint8_t {
    // On a descriptor (type).
    typeNodeIs,
    isValueIs,
    isEnumTypeIs,
    isEntityIs,
    hasGenericIfSupportIs,
    typeFlagsDoEmbeddedWriteConstraints,
    sizeIs,
    constructorArgNameQEnq,
    constructorArgTypeQEnq,
    attributeQEnq,
    valAttrIs,
    derivedTypeQEnq,
    // On an attribute scope or an attribute (attr; its owner in type).
    attr,
    attrDel,
    attrIs,
    inheritedAttrFor,
    keyTypeIs,
    collectionFlagsIs,
    keyPositionIs,
    keyNameIs,
    childArgTypeIs,
    childArgNameIs,
  };

  TypeCall(Op o, VokType const* t, VokAttr const* a = nullptr) : op(o), type(t), attr(a) {}

  Op op;
  VokType const* type;
  VokAttr const* attr;
  // Arguments, as the operation has them: a descriptor, up to two attributes, a name, a number
  // (size, flag value, integer), the attribute flag words and the attribute id.
  VokType const* typeArg = nullptr;
  VokAttr const* attrArg = nullptr;
  VokAttr const* attrArg2 = nullptr;
  Name name;
  std::int64_t number = 0;
  std::uint32_t flagsLow = 0;
  std::uint32_t flagsHigh = 0;
  AttributeId id = 0;
};

class VOK_EXPORT TypeCallListener {
 public:
  virtual ~TypeCallListener();
  virtual void onTypeCall(TypeCall const& call) = 0;
};

// Null when nobody listens; the listener is the installer's and is not owned here.
VOK_EXPORT extern TypeCallListener* typeCallListener_;

// Builds the call only when somebody listens.
template <class Make>
inline void typeCallNotify(Make const& make) {
  if (TypeCallListener* l = typeCallListener_) [[unlikely]]
    l->onTypeCall(make());
}

}  // namespace Vok
