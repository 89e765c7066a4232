// The value types' decoders: each reads, in order and width, what its encoder writes; the
// port and the name-server slot unchecked, the known host's key type checked.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <vok/NboAttrLog.h>

#include "attrlog/SessionTimeout.h"
#include "entity/DovrinSystem.h"
#include "entity/Ssh.h"
#include "support/LogRecords.h"
#include "support/Refusal.h"

namespace {

using testsupport::PayloadBuilder;
using Vok::NboAttrLog::In;

// An input that has already received the given bytes. Decoders take their values from it in turn,
// so each construction in the tests moves it on and their order matters.
Vok::Ptr<In> input(std::vector<std::uint8_t> const& bytes) {
  Vok::Ptr<In> in = Vok::makeCounted<In>(256);
  EXPECT_TRUE(in->received(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
  return in;
}

TEST(TimeoutDecoders, ReadOneDoubleOfSecondsWhateverItIs) {
  Vok::Ptr<In> in = input(PayloadBuilder().f64(1.5).f64(-0.25).f64(NAN).payload());
  EXPECT_EQ(Mgmt::SessionTimeout::IdleSessionTimeout(in.ptr(), Vok::StreamBogon{}).timeout(), 1.5);
  EXPECT_EQ(Mgmt::SessionTimeout::SuccessfulLoginTimeout(in.ptr(), Vok::StreamBogon{}).timeout(),
            -0.25);
  // NaN compares unequal even to itself, so an equality check could not confirm it.
  EXPECT_TRUE(
      std::isnan(Mgmt::SessionTimeout::IdleSessionTimeout(in.ptr(), Vok::StreamBogon{}).timeout()));
  EXPECT_EQ(in->unread(), 0u);
}

TEST(TimeoutDecoders, ReadBackWhatTheEncoderWrote) {
  Vok::Ptr<Vok::NboAttrLog::Out> out = Vok::makeCounted<Vok::NboAttrLog::Out>();
  // The two types have the same encoding, a single double, so only the order tells them apart and
  // the reads below must follow it.
  out << Mgmt::SessionTimeout::SuccessfulLoginTimeout(120.0)
      << Mgmt::SessionTimeout::IdleSessionTimeout(30.0);
  Vok::Ptr<In> in = input(out->bytes());
  EXPECT_EQ(Mgmt::SessionTimeout::SuccessfulLoginTimeout(in.ptr(), Vok::StreamBogon{}),
            Mgmt::SessionTimeout::SuccessfulLoginTimeout(120.0));
  EXPECT_EQ(Mgmt::SessionTimeout::IdleSessionTimeout(in.ptr(), Vok::StreamBogon{}),
            Mgmt::SessionTimeout::IdleSessionTimeout(30.0));
}

TEST(ServerPortDecoder, ReadsAU16WithoutTheRangeCheck) {
  // 40000 lies above the largest signed 16-bit number, so it also shows that the port is read as
  // unsigned.
  Vok::Ptr<In> in = input(PayloadBuilder().u16(40000).u16(0).payload());
  EXPECT_EQ(Mgmt::Ssh::ServerPort(in.ptr(), Vok::StreamBogon{}).value(), 40000);
  EXPECT_EQ(Mgmt::Ssh::ServerPort(in.ptr(), Vok::StreamBogon{}).value(), 0);
}

TEST(KnownHostDecoder, ReadsHostKeyTypeAndPublicKeyInOrder) {
  Vok::Ptr<In> in = input(PayloadBuilder().string("gw").u32(4).string("AAAAE2").payload());
  EXPECT_EQ(Mgmt::Ssh::KnownHost(in.ptr(), Vok::StreamBogon{}),
            Mgmt::Ssh::KnownHost(Vok::String8("gw"), Mgmt::Ssh::KeyType::ecdsa_nistp521,
                                 Vok::String8("AAAAE2")));
  EXPECT_EQ(in->unread(), 0u);
}

TEST(KnownHostDecoder, AnUndefinedKeyTypeIsRefusedAfterTheHost) {
  // Key type 4 is the value accepted in the test above; 5 has no enumerator. The host is read
  // before the refusal.
  Vok::Ptr<In> in = input(PayloadBuilder().string("gw").u32(5).string("AAAAE2").payload());
  EXPECT_EQ(testsupport::refusalText<Vok::RangeException>(
                [&] { Mgmt::Ssh::KnownHost(in.ptr(), Vok::StreamBogon{}); }),
            "KeyType");
  // The 10 bytes are the key's length in 4 bytes and its 6 characters. A caller that catches the
  // refusal finds the input standing there, not at the end of the value.
  EXPECT_EQ(in->unread(), 10u) << "the public key is left unread";
}

TEST(DovrinSystemDecoders, TheSlotUncheckedAndTheMetadataFirstThenNext) {
  // Slot 9 comes back as sent. The metadata's two numbers differ, so an exchange of first and next
  // would show.
  Vok::Ptr<In> in = input(PayloadBuilder().u8(9).u32(4).u32(11).payload());
  EXPECT_EQ(System::NameServerId(in.ptr(), Vok::StreamBogon{}).value(), 9);
  EXPECT_EQ(System::NetConfig::DomainListMetadata(in.ptr(), Vok::StreamBogon{}),
            System::NetConfig::DomainListMetadata(4, 11));
}

}  // namespace
