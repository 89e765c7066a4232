// The framework's introspection reactor, Vok::IntrospectionReactor: the process-wide receiver
// of the namespaces, types and attributes that libraries declare while they load.
//
// A reactor is active when it holds an activity object whose flag byte is non-zero; a library
// declares nothing to an inactive one. global() is never null: until a reactor is installed
// with globalIs it answers the runtime's default reactor, which holds no activity object.
//
// The base operations do the framework's work, so that a reactor that records or checks the
// calls can override them and then call the base:
// - handleNameSpace and handleType open a scope, handleScopeExit closes the innermost one; the
//   open scopes are kept, outermost first, for whoever checks that they balance. A scope exit
//   with no scope open, a type without a descriptor and an attribute without one are refused.
// - defNoninstantiatingAttr makes the attribute and enters it at once in its owner's scope
//   (in place of one of the same name) and at the tail of its owner's attribute queue; an owner
//   or value type that is missing, or an empty name, is refused.
// - handleAttr, handleAttrContextExit: nothing to keep.
#pragma once

#include <cstddef>
#include <vector>

#include <vok/VokType.h>

namespace Vok {

class VOK_EXPORT IntrospectionReactor : public PtrInterface {
 public:
  // What the reactor's activity is read from: the first byte of its object.
  struct Activity {
    unsigned char active = 0;
  };

  // Inactive unless given an activity object whose byte is set; the object stays its giver's.
  explicit IntrospectionReactor(Activity* activity = nullptr);
  ~IntrospectionReactor() override;

  static Ptr<IntrospectionReactor> global();
  // Installs the process-wide reactor; null puts the default one back.
  static void globalIs(Ptr<IntrospectionReactor> const& reactor);

  bool isActive() const { return activity_ && activity_->active; }
  Activity* activity() const { return activity_; }
  void activityIs(Activity* activity) { activity_ = activity; }

  virtual void handleNameSpace(char const* name);
  virtual void handleType(Ptr<VokType const> const& type, Ptr<VokType const> const& base);
  virtual Ptr<VokAttr> defNoninstantiatingAttr(
      Ptr<VokType> const& owner, Name name, Ptr<VokType> const& valueType,
      Ptr<VokType> const& keyType, VokAttr::AttrFlags const& flags,
      VokAttr::VokAttrIntrospectionFlags introspectionFlags, AttributeId id);
  virtual void handleAttr(Ptr<VokAttr> const& attr);
  virtual void handleAttrContextExit();
  virtual void handleScopeExit();

  // The scopes open now, outermost first: namespace components and types' short names.
  std::vector<Name> const& openScopes() const { return openScopes_; }

 private:
  Activity* activity_;
  std::vector<Name> openScopes_;
};

}  // namespace Vok
