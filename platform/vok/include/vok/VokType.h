// Type descriptors: Vok::VokType with its type-flag word.
#pragma once

#include <cstdint>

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

}  // namespace Vok
