// The attribute-log codec that a value type's field list gives, on a probe type of several
// fields: each field in list order with its type's encoding, read back in the same order.
#include <vector>

#include <gtest/gtest.h>
#include <vok/NboAttrLog.h>

#include "attrlog/ValueCodec.h"
#include "support/LogRecords.h"
#include "support/ProbeValue.h"

namespace {

using probe::Reading;
using testsupport::PayloadBuilder;

TEST(ValueFieldsCodec, WritesEveryFieldInListOrderWithItsTypesEncoding) {
  auto out = Vok::makeCounted<Vok::NboAttrLog::Out>();
  Dovrin::attrlog::encodeFields(
      out, Reading(1.5, Vok::String8("web"), Mgmt::Ssh::KeyType::ecdsa_nistp256));
  EXPECT_EQ(out->bytes(), PayloadBuilder().f64(1.5).string("web").u32(3).payload());
}

TEST(ValueFieldsCodec, ReadsBackWhatItWroteAndRefusesAnUndefinedEnumerator) {
  Reading const r(-2.0, Vok::String8("x"), Mgmt::Ssh::KeyType::ed25519);
  auto out = Vok::makeCounted<Vok::NboAttrLog::Out>();
  Dovrin::attrlog::encodeFields(out, r);
  std::vector<std::uint8_t> bytes = out->bytes();
  std::vector<std::uint8_t> const bad = PayloadBuilder().f64(1.0).string("y").u32(5).payload();
  bytes.insert(bytes.end(), bad.begin(), bad.end());
  auto in = Vok::makeCounted<Vok::NboAttrLog::In>(256);
  ASSERT_TRUE(in->received(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
  EXPECT_EQ(Dovrin::attrlog::decodeFields<Reading>(*in), r);
  EXPECT_THROW(Dovrin::attrlog::decodeFields<Reading>(*in), Vok::RangeException);
}

}  // namespace
