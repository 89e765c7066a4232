// Attribute lookup by name in an attribute descriptor's constraint map.
#include <vok/VokType.h>

#include <string>

#include <gtest/gtest.h>

#include "support/Support.h"

using testsupport::refs;

namespace {

template <class T>
Vok::Ptr<T> make(char const* name) {
  return Vok::adoptCreated(new T(Vok::Name(name)));
}

class VokAttrLookup : public ::testing::Test {
 protected:
  VokAttrLookup() : scope_(make<Vok::VokAttr>("scope")) {
    // Enough names that several share a chain.
    for (int i = 0; i < 12; ++i) {
      auto a = make<Vok::VokAttr>(("attr" + std::to_string(i)).c_str());
      scope_->constraintIs(a);
    }
    scope_->constraintIs(make<Vok::VokConstraint>("limit"));
  }
  Vok::Ptr<Vok::VokAttr> scope_;
};

TEST_F(VokAttrLookup, FindsEachAttributeWithAReferenceAndTwoReads) {
  for (int i = 0; i < 12; ++i) {
    std::string n = "attr" + std::to_string(i);
    std::uint32_t reads = scope_->readCount();
    Vok::Ptr<Vok::VokAttr> a = scope_->attr(Vok::Name(n.c_str()));
    ASSERT_TRUE(a) << n;
    EXPECT_EQ(a->name(), Vok::Name(n.c_str()));
    EXPECT_EQ(refs(a), 2u);  // the map's and ours
    EXPECT_EQ(scope_->readCount(), reads + 2);
  }
}

TEST_F(VokAttrLookup, AbsentNameIsNullAndStillTwoReads) {
  std::uint32_t reads = scope_->readCount();
  EXPECT_FALSE(scope_->attr(Vok::Name("missing")));
  EXPECT_FALSE(scope_->attr(Vok::Name("")));
  EXPECT_EQ(scope_->readCount(), reads + 4);
}

TEST_F(VokAttrLookup, ADescriptorThatIsNotAnAttributeIsNull) {
  Vok::Name limit("limit");
  EXPECT_NE(scope_->constraints()[limit], nullptr);
  EXPECT_FALSE(scope_->attr(limit));
  // An attribute of that name takes the place of the other descriptor.
  scope_->constraintIs(make<Vok::VokAttr>("limit"));
  EXPECT_TRUE(scope_->attr(limit));
}

TEST_F(VokAttrLookup, ConstAndWritableFormsAgree) {
  Vok::VokAttr const& view = *scope_;
  Vok::Name n("attr3");
  Vok::Ptr<Vok::VokAttr const> c = view.attr(n);
  Vok::Ptr<Vok::VokAttr> w = scope_->attr(n);
  EXPECT_EQ(c.ptr(), w.ptr());
  EXPECT_FALSE(view.attr(Vok::Name("limit")));
  EXPECT_EQ(n.data()->references(), 1u);  // the lookup's own reference on the name is gone
}

}  // namespace
