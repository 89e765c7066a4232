// Type descriptors: Vok::VokType with its type-flag word; attribute descriptors
// (Vok::VokAttr) with the descriptors nested in them (Vok::VokConstraint).
#pragma once

#include <cstdint>

#include <vok/HashMap.h>
#include <vok/String.h>

namespace Vok {

class VOK_EXPORT VokType : public PtrInterface {
 public:
  static constexpr std::uint64_t isValueBit = std::uint64_t{1} << 0;
  static constexpr std::uint64_t isEnumTypeBit = std::uint64_t{1} << 4;
  static constexpr std::uint64_t isEntityBit = std::uint64_t{1} << 59;
  static constexpr std::uint64_t hasGenericIfSupportBit = std::uint64_t{1} << 61;

  explicit VokType(Name name);
  ~VokType() override;

  Name name() const { return name_; }
  std::uint64_t typeFlags() const { return typeFlags_; }

  // Each setter calls typeFlagsDoEmbeddedWriteConstraints() once when its bit changes.
  void isValueIs(bool on) { typeFlagIs(isValueBit, on); }
  void isEnumTypeIs(bool on) { typeFlagIs(isEnumTypeBit, on); }
  void isEntityIs(bool on) { typeFlagIs(isEntityBit, on); }
  void hasGenericIfSupportIs(bool on) { typeFlagIs(hasGenericIfSupportBit, on); }

  // Re-derives whatever depends on the type flags.
  virtual void typeFlagsDoEmbeddedWriteConstraints();

 private:
  void typeFlagIs(std::uint64_t bit, bool on) {
    if (((typeFlags_ & bit) != 0) == on) return;
    typeFlags_ = on ? (typeFlags_ | bit) : (typeFlags_ & ~bit);
    typeFlagsDoEmbeddedWriteConstraints();
  }
  Name name_;
  std::uint64_t typeFlags_ = 0;
};

// A descriptor nested in an attribute descriptor under its name.
class VOK_EXPORT VokConstraint : public Entity {
 public:
  explicit VokConstraint(Name name);
  ~VokConstraint() override;
  HashLink<VokConstraint>& vokHashLink() { return next_; }

 private:
  HashLink<VokConstraint> next_;
};

class VOK_EXPORT VokAttr : public VokConstraint {
 public:
  using ConstraintMap = HashMap<VokConstraint, Name, VokConstraint>;

  explicit VokAttr(Name name);
  ~VokAttr() override;

  // The attribute nested here under name, or null (also when the descriptor of that name is
  // not an attribute). Each lookup counts two reads.
  Ptr<VokAttr const> attr(Name name) const { return attrNamed(name); }
  Ptr<VokAttr> attr(Name name) { return attrNamed(name); }

  // Nests c under its name; a descriptor of the same name is replaced.
  void constraintIs(Ptr<VokConstraint> const& c) {
    Name key = c->name();
    constraints_.newMemberG(c.ptr(), &key);
  }
  ConstraintMap const& constraints() const { return constraints_; }

 private:
  VokAttr* attrNamed(Name const& name) const {
    readCountInc();
    Name held(name);
    readCountInc();
    return dynamic_cast<VokAttr*>(constraints_[held]);
  }
  ConstraintMap constraints_;
};

}  // namespace Vok
