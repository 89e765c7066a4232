// Roots of the framework collections: Vok::BaseCollection with its generic iterator part,
// and the bases for collections of reference-counted elements and their iterators.
#pragma once

#include <vok/Ptr.h>

namespace Vok {

class VOK_EXPORT BaseCollection {
 public:
  // The generic part of every collection iterator. In a collection of counted elements the
  // element holds one reference.
  struct StrepIterator {
    BaseCollection const* collection = nullptr;
    void* element = nullptr;
  };

  BaseCollection() = default;
  BaseCollection(BaseCollection const&) = delete;
  BaseCollection& operator=(BaseCollection const&) = delete;
  virtual ~BaseCollection();

  // Releases the element of an iterator's generic part (the field is left as it is).
  virtual void iteratorDelete(StrepIterator& it) const;
  // The element of it with one more reference, for a copy of the generic part.
  virtual void* iteratorSpaceCopy(StrepIterator const& it) const;
};

template <class T>
class BaseRefCollection : public BaseCollection {
 public:
  ~BaseRefCollection() override = default;
  void iteratorDelete(StrepIterator& it) const override {
    if (it.element) static_cast<T*>(it.element)->referencesDec();
  }
  void* iteratorSpaceCopy(StrepIterator const& it) const override {
    if (!it.element) return nullptr;
    static_cast<T*>(it.element)->referencesInc();
    return it.element;
  }
};

template <class T, bool Ref>
class BaseIteratorConst;

// Iterator base over counted elements: its destructor releases the element through the
// collection's own iteratorDelete.
template <class T>
class BaseIteratorConst<T, true> : public BaseCollection::StrepIterator {
 public:
  BaseIteratorConst() = default;
  BaseIteratorConst(BaseCollection const* c, T* e) {
    collection = c;
    elementIs(e);
  }
  BaseIteratorConst(BaseIteratorConst const& o) : StrepIterator() {
    collection = o.collection;
    element = o.collection ? o.collection->iteratorSpaceCopy(o) : nullptr;
  }
  BaseIteratorConst& operator=(BaseIteratorConst const& o) {
    if (this != &o) {
      T* e = static_cast<T*>(o.element);
      if (e) e->referencesInc();
      releaseElement();
      collection = o.collection;
      element = e;
    }
    return *this;
  }
  virtual ~BaseIteratorConst() {
    if (collection) collection->iteratorDelete(*this);
  }

  T* current() const { return static_cast<T*>(element); }

 protected:
  // Takes a reference on e before the one on the old element is dropped.
  void elementIs(T* e) {
    if (e == element) return;
    if (e) e->referencesInc();
    T* old = static_cast<T*>(element);
    element = e;
    if (old) old->referencesDec();
  }

 private:
  void releaseElement() {
    if (element) static_cast<T*>(element)->referencesDec();
    element = nullptr;
  }
};

}  // namespace Vok
