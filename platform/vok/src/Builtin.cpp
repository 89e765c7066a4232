// Type objects of the framework's own types.
#include <vok/Builtin.h>

#include <vok/internal/BuiltinGenericIf.h>

#include <type_traits>
#include <utility>

namespace Vok {

namespace {
constexpr VokType::VokTypeFlags valueFlags = VokType::isValueBit | VokType::hasGenericIfSupportBit;
constexpr VokType::VokTypeFlags entityFlags =
    VokType::isEntityBit | VokType::hasGenericIfSupportBit;

// Short name and full name of each built-in type.
template <class T>
constexpr std::pair<char const*, char const*> builtinNames() {
  if constexpr (std::is_same_v<T, bool>) return {"bool", "Vok::Builtin<bool>"};
  if constexpr (std::is_same_v<T, unsigned char>)
    return {"unsigned char", "Vok::Builtin<unsigned char>"};
  if constexpr (std::is_same_v<T, unsigned short>)
    return {"unsigned short", "Vok::Builtin<unsigned short>"};
  if constexpr (std::is_same_v<T, unsigned int>)
    return {"unsigned int", "Vok::Builtin<unsigned int>"};
  if constexpr (std::is_same_v<T, double>) return {"double", "Vok::Builtin<double>"};
  if constexpr (std::is_same_v<T, String8>) return {"String8", "Vok::Builtin<Vok::String8>"};
  if constexpr (std::is_same_v<T, Name>) return {"Name", "Vok::Name"};
}
}  // namespace

VokType* platformType(VokType* type, char const* fullName, VokType::VokTypeFlags flags,
                      unsigned int size) {
  type->referencesLeak();
  type->platformSetupIs(Name(fullName), flags, size);
  return type;
}

template <class T>
class Builtin<T>::_Type final : public ValueType<T> {
 public:
  _Type() : ValueType<T>(Name(builtinNames<T>().first)) {}
};

template <class T>
VokType* Builtin<T>::_fwkType() {
  static VokType* type = platformType(new _Type(), builtinNames<T>().second, valueFlags, sizeof(T));
  return type;
}

#define VOK_VALUETYPE_INSTANCE(T) template class ValueType<T>;
VOK_BUILTIN_VALUE_TYPES(VOK_VALUETYPE_INSTANCE)
#undef VOK_VALUETYPE_INSTANCE

#define VOK_BUILTIN_INSTANCE(T) template class Builtin<T>;
VOK_BUILTIN_TYPES(VOK_BUILTIN_INSTANCE)
#undef VOK_BUILTIN_INSTANCE

VokType* Name::_fwkType() {
  static VokType* type =
      platformType(new Builtin<Name>::_Type(), "Vok::Name", valueFlags, sizeof(Name));
  return type;
}

VokType* Entity::_fwkType() {
  static VokType* type = [] {
    VokType* t =
        platformType(new VokType(Name("Entity")), "Vok::Entity", entityFlags, sizeof(Entity));
    VokAttr::AttrFlags const constant{0x200001, 0x400};
    auto inherited = [&](char const* name, VokType* valueType, AttributeId id) {
      Ptr<VokAttr> a =
          adoptCreated(new VokAttr(Name(name), t, valueType, nullptr, constant, 0, id));
      t->platformScope()->constraintIs(a);
      t->platformAttributeIs(a);
    };
    inherited("name", Name::_fwkType(), 1);
    inherited("vokNboAttrLogSaForMsgChannel", t, 2);
    return t;
  }();
  return type;
}

}  // namespace Vok
