// The records of the attribute log and the encodings of their values, each checked against its
// header fields and payload bytes as the record format gives them, read back by the tests'
// own reader.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "support/LogLink.h"

#include "attrlog/DovrinSystem.h"
#include "attrlog/Records.h"
#include "attrlog/SessionTimeout.h"
#include "attrlog/Ssh.h"
#include "support/LogRecords.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Out = Dovrin::attrlog::Out;
namespace al = Dovrin::attrlog;

// The two halves differ so that writing them in the wrong order shows.
Vok::EntityId const adapterId{0x11, 0x22};

// One row: a call that must write exactly one record, and the header fields and payload expected
// of it. The rows are filled by position, so the order of the members matters.
struct RecordCase {
  char const* name;
  std::function<void(Out const&)> write;
  // Negative for a deletion: the writers take the positive id and negate it themselves, so a keyed
  // delete called with 259 is expected under -259.
  std::int32_t attributeId;
  // 0 where the header itself settles the length: bool and the unsigned integers, whose width is
  // then in fixedSize, and the single-child delete, which has no payload. The other rows have 1
  // here and a fixedSize of 0, even a port of two bytes.
  std::uint8_t sizeFlag;
  std::uint32_t fixedSize;
  // 0 except for the child announcement, which is told apart from an ordinary addition under the
  // same id by 0x97.
  std::uint32_t kind;
  Bytes payload;
  // The adapter's, but for the orphan announcement.
  std::uint32_t entityLow = 0x11;
  // Rows that leave the last two members out get the adapter's id; the orphan announcement names 1
  // and 0, as it is addressed to another entity and carries the adapter's id in its payload.
  std::uint32_t entityHigh = 0x22;
};

// The characters alone, without a length; string() and piece() put their lengths in front.
Bytes text(std::string const& s) { return Bytes(s.begin(), s.end()); }
Bytes operator+(Bytes a, Bytes const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// High byte first whatever the host's byte order: 46 becomes 0, 0, 0, 46.
Bytes u32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}
// A four-byte length and then the characters: "red" becomes 0, 0, 0, 3, 'r', 'e', 'd'. The empty
// string is four zero bytes.
Bytes string(std::string const& s) { return u32(static_cast<std::uint32_t>(s.size())) + text(s); }
// A string sent whole in one piece: three words, then the characters. The middle word is the
// offset, 0; the outer two are the total and this piece's length, which are equal here. "abc"
// gives 3, 0, 3 and its three letters, and the empty string still gives three zero words.
Bytes piece(std::string const& s) {
  auto n = static_cast<std::uint32_t>(s.size());
  return u32(n) + u32(0) + u32(n) + text(s);
}

TEST(AttrLogRecords, EveryRecordKindHasItsHeaderAndPayload) {
  // Expected low byte first in the payload, 1, 0, 0, 10, unlike the integers and the doubles. A
  // double goes as its eight IEEE bytes from the top: 2.5 is 1.25 times 2, which begins 0x40,
  // 0x04.
  Quelm::IpAddr const a1(0x0a000001);
  // clang-format off
  std::vector<RecordCase> const cases = {
      {"bool scalar (useTls)", [](Out const& o) { al::scalarRecord<bool>(o, adapterId, 263, [] { return true; }); },
       263, 0, 1, 0, {1}},
      {"u8 scalar", [](Out const& o) { al::scalarRecord<unsigned char>(o, adapterId, 267, [] { return static_cast<unsigned char>(10); }); },
       267, 0, 1, 0, {10}},
      {"u16 scalar", [](Out const& o) { al::scalarRecord<unsigned short>(o, adapterId, 262, [] { return static_cast<unsigned short>(0x102); }); },
       262, 0, 2, 0, {1, 2}},
      {"u32 scalar (dscpValue 46)", [](Out const& o) { al::scalarRecord<unsigned int>(o, adapterId, 263, [] { return 46u; }); },
       263, 0, 4, 0, u32(46)},
      {"enumeration scalar (serverState enabled)", [](Out const& o) { al::scalarRecord<System::ServerState>(o, adapterId, 259, [] { return System::ServerState::enabled; }); },
       259, 1, 0, 0, u32(1)},
      {"double scalar (timeout 15)", [](Out const& o) { al::scalarRecord<double>(o, adapterId, 258, [] { return 15.0; }); },
       258, 1, 0, 0, {0x40, 0x2e, 0, 0, 0, 0, 0, 0}},
      {"port scalar (25)", [](Out const& o) { al::scalarRecord<Quelm::Port>(o, adapterId, 260, [] { return Quelm::Port(25); }); },
       260, 1, 0, 0, {0, 25}},
      {"VRF name scalar", [](Out const& o) { al::scalarRecord<L3::VrfName>(o, adapterId, 264, [] { return L3::VrfName("mgmt"); }); },
       264, 1, 0, 0, string("mgmt")},
      {"domain-list metadata scalar", [](Out const& o) { al::scalarRecord<System::NetConfig::DomainListMetadata>(o, adapterId, 264, [] { return System::NetConfig::DomainListMetadata(5, 9); }); },
       264, 1, 0, 0, u32(5) + u32(9)},
      {"idle timeout scalar", [](Out const& o) { al::scalarRecord<Mgmt::SessionTimeout::IdleSessionTimeout>(o, adapterId, 260, [] { return Mgmt::SessionTimeout::IdleSessionTimeout(2.5); }); },
       260, 1, 0, 0, {0x40, 0x04, 0, 0, 0, 0, 0, 0}},
      {"string piece (a 3-byte host name)", [](Out const& o) { Vok::String8 s("abc"); Vok::String8::IteratorConst it(s); al::pieceRecord(o, adapterId, 258, it); },
       258, 1, 0, 0, piece("abc")},
      {"string piece of the empty string", [](Out const& o) { Vok::String8 s(""); Vok::String8::IteratorConst it(s); al::pieceRecord(o, adapterId, 258, it); },
       258, 1, 0, 0, piece("")},
      {"keyed add (ipAddr 10.0.0.1 true)", [a1](Out const& o) { al::keyedAddRecord(o, adapterId, 258, a1, true); },
       258, 1, 0, 0, {1, 0, 0, 10, 1}},
      {"keyed delete (nameServer 2)", [](Out const& o) { al::keyedDeleteRecord(o, adapterId, 259, System::NameServerId(2)); },
       -259, 1, 0, 0, {2}},
      {"keyed add (sourceIntf)", [](Out const& o) { al::keyedAddRecord(o, adapterId, 270, L3::VrfName("red"), Quelm::IntfId(Vok::String8("eth1"))); },
       270, 1, 0, 0, string("red") + string("eth1")},
      {"queue entry (index 7)", [](Out const& o) { Vok::String8 s("x.org"); Vok::String8::IteratorConst it(s); al::queueEntryRecord(o, adapterId, 265, 7, it); },
       265, 1, 0, 0, u32(7) + piece("x.org")},
      {"queue delete (index 7)", [](Out const& o) { al::queueDeleteRecord(o, adapterId, 265, 7); },
       -265, 1, 0, 0, u32(7)},
      {"child delete (hostAddr h1)", [](Out const& o) { al::childDeleteRecord(o, adapterId, 268, Vok::Name("h1")); },
       -268, 1, 0, 0, string("h1")},
      {"single-child delete (serviceAclTypeVrfMap)", [](Out const& o) { al::singleChildDeleteRecord(o, adapterId, 264); },
       -264, 0, 0, 0, {}},
      {"orphan announcement", [](Out const& o) { al::orphanAnnouncement(o, "System::TraceControlConfig", Vok::Name("trace"), adapterId); },
       136, 1, 0, 0, Bytes{1} + string("System::TraceControlConfig") + Bytes{3} + string("trace") + Bytes{4} + u32(0x11) + u32(0x22), 1, 0},
      {"child announcement", [](Out const& o) { al::childAnnounceRecord(o, adapterId, 261, Vok::Name("vrf1"), Vok::EntityId{5, 6}); },
       261, 1, 0, 0x97, string("vrf1") + u32(5) + u32(6)},
  };
  // clang-format on
  for (RecordCase const& c : cases) {
    // A new buffer per row, so the count below covers this writer's output alone.
    Out out = Vok::makeCounted<Vok::NboAttrLog::Out>();
    c.write(out);
    auto records = testsupport::takeRecords(*out);
    // Stops before records[0] is read from an empty list.
    ASSERT_EQ(records.size(), 1u) << c.name;
    auto const& r = records[0];
    EXPECT_EQ(r.entityLow, c.entityLow) << c.name;
    EXPECT_EQ(r.entityHigh, c.entityHigh) << c.name;
    EXPECT_EQ(r.attributeId, c.attributeId) << c.name;
    EXPECT_EQ(r.sizeFlag, c.sizeFlag) << c.name;
    EXPECT_EQ(r.fixedSize, c.fixedSize) << c.name;
    EXPECT_EQ(r.kind, c.kind) << c.name;
    EXPECT_EQ(r.last, 0) << c.name;
    // A payload stands between an opening token 1 and a closing token 3; both are checked because
    // the reader strips them from the payload.
    EXPECT_EQ(r.openToken, 1) << c.name;
    EXPECT_EQ(r.closeToken, 3) << c.name;
    EXPECT_EQ(r.payload, c.payload) << c.name;
  }
}

TEST(AttrLogRecords, AQueueEntrysPieceGoesUnderTheLoweredLimitWhichComesBack) {
  Out out = Vok::makeCounted<Vok::NboAttrLog::Out>();
  // Longer than one record can hold, so the piece must be cut.
  Vok::String8 s(std::string(40000, 'd'));
  Vok::String8::IteratorConst it(s);
  al::queueEntryRecord(out, adapterId, 265, 3, it);
  // The writer lowers the limit for its own record only. Left lowered, it would shorten the
  // records that follow.
  EXPECT_EQ(out->messageSizeLimit(), 32768u);
  auto records = testsupport::takeRecords(*out);
  ASSERT_EQ(records.size(), 1u);
  testsupport::Payload p(records[0].payload);
  EXPECT_EQ(p.u32(), 3u);
  auto first = p.piece();
  EXPECT_EQ(first.bytes.size(), 32735u - Vok::Connection::Out::pieceOverhead - 4)
      << "the index takes 4 bytes of the record";
  // The iterator stands just past what was written, so the next call would go on from there.
  EXPECT_EQ(it.position(), static_cast<std::int32_t>(first.bytes.size()));
  // Outside the payload a record takes 4 + 22 + 2 = 28 bytes, which leaves 32707 under the lowered
  // limit: 4 for the index, 12 for the piece's three words and 32691 for the string.
  EXPECT_EQ(records[0].payload.size() + 4 + 22 + 2, 32735u) << "the record fills the limit";
}

// Each piece record of a long string fills the message limit (the last holds the rest), the
// pieces join to the string in order, an unfinished record before one is replaced, and a
// refused one leaves the iterator where it was.
TEST(AttrLogRecords, AStringsPieceRecordsFillTheLimitInOrder) {
  // A repeating alphabet, so that neighbouring bytes differ and a shifted piece is noticed when
  // the pieces are joined.
  std::string const text = [] {
    std::string t;
    for (int i = 0; i < 250; ++i) t += static_cast<char>('a' + i % 26);
    return t;
  }();
  Vok::String8 const s(text);
  // A piece record costs 40 bytes beside its characters. A limit of 41 therefore carries one
  // character per record and needs 250 records; 60 carries 20 and needs 13, 100 carries 60 and
  // needs 5, and 32768 takes the string in one.
  for (std::uint32_t limit : {41u, 60u, 100u, 32768u}) {
    SCOPED_TRACE(limit);
    Out out = Vok::makeCounted<Vok::NboAttrLog::Out>();
    Vok::ConnectionOutSizeAnchor anchor(*out, limit);
    Vok::String8::IteratorConst it(s);
    // Opened and given a value but not closed: the next record has to replace it, or its bytes
    // would be read as part of the log.
    out->recordBegin(al::header(adapterId, 300));
    out << 7u;
    out->recordsRefusedIs(1);
    EXPECT_THROW(al::pieceRecord(out, adapterId, 258, it), Vok::AttrLogRecordException);
    // A refusal must not consume anything. Had the iterator moved, the retry below would skip the
    // start of the string.
    EXPECT_EQ(it.position(), 0);
    std::size_t pieces = 0;
    // The second condition ends the loop if a call makes no progress; the smallest limit needs 250
    // turns, well below it.
    while (it.position() < static_cast<std::int32_t>(text.size()) && pieces < 1000) {
      al::pieceRecord(out, adapterId, 258, it);
      ++pieces;
    }
    // Sealed bytes and total bytes agree when no open record is left at the end of the buffer.
    EXPECT_EQ(out->sealedLength(), out->bytes().size());
    auto const records = testsupport::takeRecords(*out);
    ASSERT_EQ(records.size(), pieces) << "the unfinished record never left";
    std::string joined;
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].attributeId, 258);
      testsupport::Payload p(records[i].payload);
      auto const piece = p.piece();
      EXPECT_EQ(piece.total, text.size());
      EXPECT_EQ(piece.offset, joined.size());
      joined += piece.bytes;
      // The payload plus the 28 bytes around it, which is the size that the limit applies to.
      std::size_t const whole = records[i].payload.size() + 4 + 22 + 2;
      // The last record holds whatever remains and may be shorter, so it is held only to the upper
      // bound.
      if (i + 1 < records.size()) {
        EXPECT_EQ(whole, limit) << "piece " << i;
      }
      EXPECT_LE(whole, limit) << "piece " << i;
    }
    EXPECT_EQ(joined, text);
  }
}

TEST(AttrLogEncoders, TheSystemsValueTypesAsTheirFields) {
  // The two timeouts show the encoding well: 15 is 1.875 times 2^3 and 120 is 1.875 times 2^6, so
  // they share the fraction digit 0xe and differ in the exponent, 0x402 against 0x405.
  struct Case {
    char const* name;
    std::function<void(Out const&)> write;
    Bytes bytes;
  };
  // clang-format off
  std::vector<Case> const cases = {
      {"NameServerId 3", [](Out const& o) { o << System::NameServerId(3); }, {3}},
      {"DomainListMetadata 5, 9", [](Out const& o) { o << System::NetConfig::DomainListMetadata(5, 9); }, u32(5) + u32(9)},
      {"IdleSessionTimeout 15", [](Out const& o) { o << Mgmt::SessionTimeout::IdleSessionTimeout(15.0); }, {0x40, 0x2e, 0, 0, 0, 0, 0, 0}},
      {"SuccessfulLoginTimeout 120", [](Out const& o) { o << Mgmt::SessionTimeout::SuccessfulLoginTimeout(120.0); }, {0x40, 0x5e, 0, 0, 0, 0, 0, 0}},
  };
  // clang-format on
  for (Case const& c : cases) {
    Out out = Vok::makeCounted<Vok::NboAttrLog::Out>();
    // A bare value is not a record the reader can take, so it is wrapped by hand: an empty header,
    // the opening token, the value, the closing token. Only the payload is compared.
    out->nextHeaderIs(Vok::NboAttrLog::MsgHeader{});
    out << Vok::Connection::Out::TransactToken{1};
    c.write(out);
    out << Vok::Connection::Out::TransactToken{3};
    auto records = testsupport::takeRecords(*out);
    ASSERT_EQ(records.size(), 1u) << c.name;
    EXPECT_EQ(records[0].payload, c.bytes) << c.name;
  }
}

// A record whose values are all of a known length goes in one room and writes what the two
// steps write with each value's own writer, on every road: alone, over an unfinished record,
// after a refusal (which reads no value of a scalar), past the buffer's first room; with empty
// and long strings, the network values and the empty interface, and a queue entry whose piece
// the lowered limit cuts.
TEST(AttrLogRecords, KnownLengthRecordsWriteWhatTwoStepsWriteOnEveryRoad) {
  using Mgmt::Ssh::KnownHost;
  using Mgmt::Ssh::ServerPort;
  using Token = Vok::Connection::Out::TransactToken;
  std::string const longText(40000, 'k');
  // One kind of record written in two ways that must agree byte for byte. The one-room writer
  // produces the header and tokens itself; the payload function writes the values alone, and the
  // loop below adds the rest around it.
  struct Kind {
    char const* name;
    // The one-room writer, counting the scalar's reads.
    std::function<void(Out const&, int& reads)> oneRoom;
    // The same values in two steps, each with its own writer.
    std::function<void(Out const&)> payload;
    // Used by the two-step way only, so it has to state what the one-room writer is expected to
    // put in its header, including the negative id of a deletion.
    Vok::NboAttrLog::MsgHeader header;
  };
  // A known host contains its own key. The add is called with host.host() and the host, yet the
  // expected payload is the host once; other keyed adds expect the key and then the value.
  KnownHost const host(Vok::String8("h1"), Mgmt::Ssh::KeyType::dsa, Vok::String8("AAAAB3Nza"));
  KnownHost const emptyHost;
  Vok::String8 const longString(longText);
  // Network values of every byte distinct, so that a word or byte out of order shows.
  System::NameServerId const server(2);
  Quelm::IpAddr const v4(0xC0A801FE);
  Quelm::Ip6Addr const v6(0x20010db8, 0x01020304, 0xa0b0c0d0, 0x1);
  Quelm::IntfId const intf(Vok::String8("Ethernet12"));
  L3::VrfName const vrf("mgmt-vrf");
  // clang-format off
  std::vector<Kind> kinds = {
      {"known host add", [&](Out const& o, int&) { al::keyedAddRecord(o, adapterId, 271, host.host(), host); },
       [&](Out const& o) { o << host; }, al::header(adapterId, 271)},
      {"empty known host add", [&](Out const& o, int&) { al::keyedAddRecord(o, adapterId, 271, emptyHost.host(), emptyHost); },
       [&](Out const& o) { o << emptyHost; }, al::header(adapterId, 271)},
      {"string-keyed add of a long string", [&](Out const& o, int&) { al::keyedAddRecord(o, adapterId, 300, longString, 9u); },
       [&](Out const& o) { o << longString << 9u; }, al::header(adapterId, 300)},
      {"string key delete", [&](Out const& o, int&) { al::keyedDeleteRecord(o, adapterId, 271, Vok::String8("h1")); },
       [&](Out const& o) { o << Vok::String8("h1"); }, al::header(adapterId, -271)},
      {"child delete", [&](Out const& o, int&) { al::childDeleteRecord(o, adapterId, 268, Vok::Name("h1")); },
       [&](Out const& o) { o << Vok::String8("h1"); }, al::header(adapterId, -268)},
      {"port scalar", [&](Out const& o, int& reads) { al::scalarRecord<ServerPort>(o, adapterId, 273, [&] { ++reads; return ServerPort(2222); }); },
       [&](Out const& o) { o << ServerPort(2222); }, al::header(adapterId, 273)},
      {"idle timeout scalar", [&](Out const& o, int& reads) { al::scalarRecord<Mgmt::SessionTimeout::IdleSessionTimeout>(o, adapterId, 258, [&] { ++reads; return Mgmt::SessionTimeout::IdleSessionTimeout(2.5); }); },
       [&](Out const& o) { o << Mgmt::SessionTimeout::IdleSessionTimeout(2.5); }, al::header(adapterId, 258)},
      {"child announcement", [&](Out const& o, int&) { al::childAnnounceRecord(o, adapterId, 261, Vok::Name("vrf1"), Vok::EntityId{5, 6}); },
       [&](Out const& o) { o << Vok::String8("vrf1") << Vok::EntityId{5, 6}; }, al::header(adapterId, 261, 1, 0, 0x97)},
      {"child announcement of an empty name", [&](Out const& o, int&) { al::childAnnounceRecord(o, adapterId, 261, Vok::Name(), Vok::EntityId{5, 6}); },
       [&](Out const& o) { o << Vok::String8() << Vok::EntityId{5, 6}; }, al::header(adapterId, 261, 1, 0, 0x97)},
      {"name server add", [&](Out const& o, int&) { al::keyedAddRecord(o, adapterId, 259, server, v4); },
       [&](Out const& o) { o << server << v4; }, al::header(adapterId, 259)},
      {"v6 name server add", [&](Out const& o, int&) { al::keyedAddRecord(o, adapterId, 260, server, v6); },
       [&](Out const& o) { o << server << v6; }, al::header(adapterId, 260)},
      {"host address add", [&](Out const& o, int&) { al::keyedAddRecord(o, adapterId, 258, v4, true); },
       [&](Out const& o) { o << v4 << true; }, al::header(adapterId, 258)},
      {"v6 host address delete", [&](Out const& o, int&) { al::keyedDeleteRecord(o, adapterId, 259, v6); },
       [&](Out const& o) { o << v6; }, al::header(adapterId, -259)},
      {"source interface add", [&](Out const& o, int&) { al::keyedAddRecord(o, adapterId, 270, vrf, intf); },
       [&](Out const& o) { o << vrf << intf; }, al::header(adapterId, 270)},
      {"source interface add of the empty interface", [&](Out const& o, int&) { al::keyedAddRecord(o, adapterId, 270, L3::VrfName(), Quelm::IntfId()); },
       [&](Out const& o) { o << L3::VrfName() << Quelm::IntfId(); }, al::header(adapterId, 270)},
      {"source interface delete", [&](Out const& o, int&) { al::keyedDeleteRecord(o, adapterId, 270, vrf); },
       [&](Out const& o) { o << vrf; }, al::header(adapterId, -270)},
      {"vrf name scalar", [&](Out const& o, int& reads) { al::scalarRecord<L3::VrfName>(o, adapterId, 269, [&] { ++reads; return vrf; }); },
       [&](Out const& o) { o << vrf; }, al::header(adapterId, 269)},
      {"network port scalar", [&](Out const& o, int& reads) { al::scalarRecord<Quelm::Port>(o, adapterId, 260, [&] { ++reads; return Quelm::Port(0x1234); }); },
       [&](Out const& o) { o << Quelm::Port(0x1234); }, al::header(adapterId, 260)},
  };
  // clang-format on
  // A queue entry's piece in two steps: under the lowered limit, after the index. Both leave
  // the iterator past the same piece.
  for (std::string const& entry : {std::string("x.org"), std::string(), longText}) {
    // Shared pointers, because the closures are copied into the table and outlive this turn of the
    // loop, and because both closures need the same two-step iterator.
    auto const s = std::make_shared<Vok::String8>(entry);
    auto const it = std::make_shared<Vok::String8::IteratorConst>(*s);
    auto const twoStepIt = std::make_shared<Vok::String8::IteratorConst>(*s);
    // The position check inside the one-room closure reads the iterator that the payload closure
    // moved, so for a given record the payload closure has to run first.
    kinds.push_back({"queue entry",
                     [s, it, twoStepIt](Out const& o, int&) {
                       *it = Vok::String8::IteratorConst(*s);
                       al::queueEntryRecord(o, adapterId, 265, 7, *it);
                       EXPECT_EQ(it->position(), twoStepIt->position());
                     },
                     [s, twoStepIt](Out const& o) {
                       *twoStepIt = Vok::String8::IteratorConst(*s);
                       // Must stand before the index is written and last until the piece is done,
                       // as in the one-room writer; the old limit is back before the closing token
                       // goes out.
                       Vok::ConnectionOutSizeAnchor anchor(*o, al::queuePieceLimit);
                       o << 7u;
                       o->writePiece(*twoStepIt);
                     },
                     al::header(adapterId, 265)});
  }
  struct Road {
    char const* name;
    std::function<void(Out const&)> before;
    // How many turns the road makes, a refused one included: "after a refusal" makes two, of which
    // the second is written.
    int records;
    bool refusedFirst;
  };
  auto const nothing = [](Out const&) {};
  Road const roads[] = {
      {"alone", nothing, 1, false},
      {"over an unfinished record",
       [](Out const& o) {
         // Leaves a record open under another id; neither way may let its bytes through.
         o->recordBegin(al::header(adapterId, 259));
         o << 7u;
       },
       1, false},
      {"after a refusal", [](Out const& o) { o->recordsRefusedIs(1); }, 2, true},
      {"past the first room", nothing, 300, false},
  };
  for (Kind const& kind : kinds) {
    for (Road const& road : roads) {
      SCOPED_TRACE(std::string(kind.name) + ", " + road.name);
      // The index in the table, since the queue entries share one name and would look alike in a
      // failure.
      SCOPED_TRACE(&kind - kinds.data());
      // a receives the two-step records and b the one-room records; both go through the same
      // preparation, so their bytes can be compared at the end.
      Out a = Vok::makeCounted<Vok::NboAttrLog::Out>();
      Out b = Vok::makeCounted<Vok::NboAttrLog::Out>();
      road.before(a);
      road.before(b);
      for (int i = 0; i < road.records; ++i) {
        int reads = 0;
        if (road.refusedFirst && i == 0) {
          // The refusal was set on both buffers and has to be used up on both, or the next record
          // would be refused on one side and written on the other.
          EXPECT_THROW(a->nextHeaderIs(kind.header), Vok::AttrLogRecordException);
          EXPECT_THROW(kind.oneRoom(b, reads), Vok::AttrLogRecordException);
          // The scalar is passed as a function so that its value is fetched only once the record
          // has been accepted.
          EXPECT_EQ(reads, 0) << "a refused record reads nothing";
          continue;
        }
        a->nextHeaderIs(kind.header);
        a << Token{1};
        kind.payload(a);
        a << Token{3};
        // After the two-step way on purpose: a queue entry compares its iterator with the one just
        // moved there.
        kind.oneRoom(b, reads);
      }
      EXPECT_EQ(std::vector<std::uint8_t>(b->bytes()), std::vector<std::uint8_t>(a->bytes()));
      EXPECT_EQ(b->sealedLength(), b->bytes().size()) << "every record is sealed";
      EXPECT_FALSE(b->recordOpen());
      // Holds for the queue entries too, whose writer lowers the limit while it works.
      EXPECT_EQ(b->messageSizeLimit(), Vok::Connection::Out::defaultMessageSizeLimit);
    }
  }
}

}  // namespace
