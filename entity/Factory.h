// The factory step of every entity type.
#pragma once

#include <utility>

#include <vok/Ptr.h>
#include <vok/String.h>

namespace Dovrin {

// A new entity whose only reference is the result's: the creation reference is dropped once
// the Ptr holds it. A constructor that throws returns the storage through the class's
// operator delete.
template <class X>
Vok::Ptr<X> newEntity(Vok::Name name) {
  return Vok::adoptCreated(new X(std::move(name)));
}

}  // namespace Dovrin
