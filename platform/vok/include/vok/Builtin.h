// Type objects of the framework's own types: Vok::Builtin<T> for the plain types that
// attributes hold, and the runtime's maker of a type object (platformType) that the sibling
// libraries use for theirs.
//
// Every such type object is made on first use, is never freed and is named to the framework
// under the name the registrations use: "Vok::Builtin<bool>", "Vok::Builtin<unsigned char>",
// "Vok::Builtin<unsigned short>", "Vok::Builtin<unsigned int>", "Vok::Builtin<double>",
// "Vok::Builtin<Vok::String8>", "Vok::Name" and "Vok::Entity". None is declared to the
// introspection reactor.
//
// Their genericIf(void const* value, bool readOnly) is a new Vok::BuiltinGenericIf<T> holding
// a copy of *value (of T() when value is null) and answering to the type object; Vok::Name's
// type object does the same for names. Their other operations refuse as the base does.
//
// The descriptor of Vok::Entity holds in its attribute queue, in this order, the attributes
// every entity type inherits: "name" (id 1, a Vok::Name) and "vokNboAttrLogSaForMsgChannel"
// (id 2, the entity's adapter for a message channel), both constants of the framework.
#pragma once

#include <vok/BuiltinTypes.h>
#include <vok/VokType.h>

namespace Vok {

template <class T>
class VOK_EXPORT Builtin {
 public:
  class _Type;
  static VokType* _fwkType();
};

#define VOK_EXTERN_BUILTIN_INSTANCE(T) extern template class Builtin<T>;
VOK_BUILTIN_TYPES(VOK_EXTERN_BUILTIN_INSTANCE)
#undef VOK_EXTERN_BUILTIN_INSTANCE

// Finishes a type object the runtime or a sibling library makes: takes its never-released
// reference, sets its flags and size and names it fullName, none of it through the listener.
VOK_EXPORT VokType* platformType(VokType* type, char const* fullName, VokType::VokTypeFlags flags,
                                 unsigned int size);

}  // namespace Vok
