// The downcast of the attribute log's hot paths: an object whose class is exactly the one asked
// for, the usual case (an entity's own adapter, its own reactor adapter), is known by its type
// alone, without dynamic_cast's walk of the class graph; any other takes the walk.
#pragma once

#include <type_traits>
#include <typeinfo>

namespace Dovrin::attrlog {

template <class T, class P>
T* exactCast(P* p) {
  static_assert(std::is_base_of_v<std::remove_cv_t<P>, std::remove_cv_t<T>>);
  if (!p) return nullptr;
  if (typeid(*p) == typeid(T)) return static_cast<T*>(p);
  return dynamic_cast<T*>(p);
}

}  // namespace Dovrin::attrlog
