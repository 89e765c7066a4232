// A row's flags are one word whatever their order: a keyed row flagged keyedByHost after another
// flag is stored under its values' hosts as surely as one flagged keyedByHost alone.
#include <type_traits>

#include <gtest/gtest.h>

#include <vok/VokType.h>

#include "entity/Members.h"
#include "tests/entity/CollectionFixture.h"

namespace flagsfixture {

// clang-format off
#define FLAGS_FIXTURE_HOLDER_ATTRIBUTES(ROW) \
  ROW(KEYED, 258, first,  First,  Vok::String8, fixture::Peer, unnamed, keyedByHost) \
  ROW(KEYED, 259, second, Second, Vok::String8, fixture::Peer, keyedByHost, unnamed) \
  ROW(KEYED, 260, plain,  Plain,  Vok::String8, fixture::Peer, unnamed)

#define FLAGS_FIXTURE_TYPES(TYPE) \
  TYPE(ENTITY, flagsfixture, Holder, FLAGS_FIXTURE_HOLDER_ATTRIBUTES, )
// clang-format on

}  // namespace flagsfixture

DOVRIN_MODULE_TYPE_DECLARATIONS(FLAGS_FIXTURE_TYPES)

namespace flagsfixture {

class Holder : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(Holder, FLAGS_FIXTURE_HOLDER_ATTRIBUTES);
};

DOVRIN_MODULE_DEFINITIONS(FLAGS_FIXTURE_TYPES);

Vok::VokType* Holder::_fwkType() { return Vok::Entity::_fwkType(); }
Vok::Ptr<Vok::VokType const> Holder::fwkType() const { return _fwkType(); }
Vok::String8 Holder::attributeString(Vok::AttributeId id) const {
  return Vok::Entity::attributeString(id);
}

}  // namespace flagsfixture

namespace {

using fixture::Peer;
using flagsfixture::Holder;
namespace flag = Dovrin::attributeFlag;

constexpr std::uint8_t both = flag::unnamed | flag::keyedByHost;
static_assert(Dovrin::rowOf<Holder>(258).flags == both);
static_assert(Dovrin::rowOf<Holder>(259).flags == both);
static_assert(Dovrin::rowOf<Holder>(260).flags == flag::unnamed);

// The host form is the one a caller can make: the key-and-value form takes a parameter no caller
// can make, and the other way round for a row not keyed by host.
template <class M>
constexpr bool takesValueAlone = std::is_invocable_v<M, Holder&, Peer const&>;
template <class M>
constexpr bool takesKeyAndValue = std::is_invocable_v<M, Holder&, Vok::String8, Peer const&>;
struct FirstIs {
  template <class... A>
  auto operator()(Holder& h, A const&... a) const -> decltype(h.firstIs(a...)) {}
};
struct SecondIs {
  template <class... A>
  auto operator()(Holder& h, A const&... a) const -> decltype(h.secondIs(a...)) {}
};
struct PlainIs {
  template <class... A>
  auto operator()(Holder& h, A const&... a) const -> decltype(h.plainIs(a...)) {}
};
static_assert(takesValueAlone<FirstIs> && !takesKeyAndValue<FirstIs>);
static_assert(takesValueAlone<SecondIs> && !takesKeyAndValue<SecondIs>);
static_assert(!takesValueAlone<PlainIs> && takesKeyAndValue<PlainIs>);

// Each row keyed by host stores a value under its host, whichever order its flags are in.
TEST(RowFlagsTest, KeyedByHostInEitherOrderStoresUnderTheHost) {
  Vok::Ptr<Holder> h = Dovrin::newEntity<Holder>("h");
  h->firstIs(Peer("a", "k1"));
  h->secondIs(Peer("b", "k2"));
  EXPECT_EQ(h->first("a"), Peer("a", "k1"));
  EXPECT_EQ(h->second("b"), Peer("b", "k2"));
  EXPECT_EQ(h->first("b"), Peer("", ""));
  EXPECT_EQ(h->second("a"), Peer("", ""));
  EXPECT_EQ(h->newFirst(Peer("c", "k3"))->vokHashKey(), Vok::String8("c"));
  EXPECT_EQ(h->newSecond(Peer("d", "k4"))->vokHashKey(), Vok::String8("d"));
}

}  // namespace
