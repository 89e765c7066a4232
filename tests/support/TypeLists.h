// The typed suites' type lists, expanded from the modules' type lists (entity/Modules.h), so a
// type added to a module is in every suite over its kind and no suite can leave one out:
//
//   using Types = DOVRIN_TEST_TYPES(DOVRIN_ALL_TYPES(DOVRIN_TEST_ENTITY_ROW));
//   using Types = DOVRIN_TEST_TYPES(DOVRIN_SSH_TYPES(DOVRIN_TEST_ENTITY_ROW)
//                                   DOVRIN_CONSOLE_TYPES(DOVRIN_TEST_ENTITY_ROW));
#pragma once

#include <gtest/gtest.h>

#include "entity/Modules.h"

namespace testsupport {

template <class X>
struct Pick {};
struct Skip {};

template <class Gathered, class... Items>
struct Gather {
  using type = Gathered;
};
template <class... X, class Y, class... Items>
struct Gather<::testing::Types<X...>, Pick<Y>, Items...>
    : Gather<::testing::Types<X..., Y>, Items...> {};
template <class... X, class... Items>
struct Gather<::testing::Types<X...>, Skip, Items...> : Gather<::testing::Types<X...>, Items...> {};

}  // namespace testsupport

// The ::testing::Types of the rows picked by the row macros below, in list order.
#define DOVRIN_TEST_TYPES(...) \
  typename testsupport::Gather<::testing::Types<>, __VA_ARGS__ testsupport::Skip>::type

#define DOVRIN_TEST_ENTITY_ROW(KIND, ...) DOVRIN_TEST_ENTITY_##KIND(__VA_ARGS__)
#define DOVRIN_TEST_ENTITY_ENTITY(NS, NAME, ...) testsupport::Pick<NS::NAME>,
#define DOVRIN_TEST_ENTITY_VALUE(...)
#define DOVRIN_TEST_ENTITY_ENUMERATION(...)
#define DOVRIN_TEST_ENTITY_NESTED_ENUMERATION(...)

#define DOVRIN_TEST_VALUE_ROW(KIND, ...) DOVRIN_TEST_VALUE_##KIND(__VA_ARGS__)
#define DOVRIN_TEST_VALUE_ENTITY(...)
#define DOVRIN_TEST_VALUE_VALUE(NS, NAME, ...) testsupport::Pick<NS::NAME>,
#define DOVRIN_TEST_VALUE_ENUMERATION(...)
#define DOVRIN_TEST_VALUE_NESTED_ENUMERATION(...)

#define DOVRIN_TEST_ENUMERATION_ROW(KIND, ...) DOVRIN_TEST_ENUMERATION_##KIND(__VA_ARGS__)
#define DOVRIN_TEST_ENUMERATION_ENTITY(...)
#define DOVRIN_TEST_ENUMERATION_VALUE(...)
#define DOVRIN_TEST_ENUMERATION_ENUMERATION(NS, E) testsupport::Pick<NS::E>,
#define DOVRIN_TEST_ENUMERATION_NESTED_ENUMERATION(NS, OWNER, E) testsupport::Pick<NS::OWNER::E>,
