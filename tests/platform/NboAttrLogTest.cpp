// The attribute log's streams: the record frame and its bytes, the value writers and the
// readers that take them back, pieces of strings, free space, the ring buffer of an input and
// its limits, and carrying records across a link.
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <l3/VrfName.h>
#include <quelm/Quelm.h>
#include "support/LogLink.h"

#include "support/LogRecords.h"

namespace {

using Vok::NboAttrLog::In;
using Link = testsupport::LogLink;
using Vok::NboAttrLog::MsgHeader;
using Vok::NboAttrLog::Out;
using Token = Vok::Connection::Out::TransactToken;

// The bytes of the two id words all differ, so a swapped word or byte order shows in the frame.
// kind and last keep their defaults unless a test sets them.
MsgHeader header(std::int32_t id, std::uint8_t sizeFlag = 1, std::uint32_t fixed = 0) {
  MsgHeader h;
  h.entityIdLow = 0x01020304;
  h.entityIdHigh = 0x0a0b0c0d;
  h.attributeId = id;
  h.sizeFlag = sizeFlag;
  h.fixedSize = fixed;
  return h;
}

// Bytes past sealedLength belong to a record that is still open and are left out.
std::vector<std::uint8_t> sealed(Out const& out) {
  return {out.bytes().begin(), out.bytes().begin() + out.sealedLength()};
}

TEST(NboAttrLogRecord, TheFrameInBytes) {
  Vok::Ptr<Out> out = Vok::makeCounted<Out>();
  MsgHeader h = header(-258, 0, 1);
  h.kind = 0x97;
  h.last = 0x5a;
  out->nextHeaderIs(h);
  out << Token{1} << true << Token{3};
  // The 25 counts what follows it: 8 bytes of entity id, 4 of attribute id, 1 + 4 for the size
  // fields, 4 for the kind word, 1 for the last byte, and 3 for the tokens and the value. Words go
  // high byte first, a negative id as two's complement: -258 is 0xfffffefe.
  std::vector<std::uint8_t> const expected = {0,    0,    0,    25,    // the rest of the record
                                              1,    2,    3,    4,     // entity id, low word
                                              10,   11,   12,   13,    // entity id, high word
                                              0xff, 0xff, 0xfe, 0xfe,  // -258
                                              0,                       // size flag
                                              0,    0,    0,    1,     // fixed size
                                              0,    0,    0,    0x97,  // kind word
                                              0x5a,                    // last byte
                                              1,    1,    3};          // token 1, true, token 3
  EXPECT_EQ(sealed(*out), expected);
}

// A whole string is its length word and its bytes, written by the stream's writer or stored in
// a room taken for it: an empty one, with or without data, is the length word alone.
TEST(NboAttrLogRecord, AWholeStringIsItsLengthAndItsBytes) {
  struct Case {
    char const* what;
    Vok::String8 value;
    std::vector<std::uint8_t> bytes;
  };
  Case const cases[] = {
      {"no data", Vok::String8(), {0, 0, 0, 0}},
      {"empty", Vok::String8(""), {0, 0, 0, 0}},
      {"three", Vok::String8("abc"), {0, 0, 0, 3, 'a', 'b', 'c'}},
  };
  for (Case const& c : cases) {
    Vok::Ptr<Out> out = Vok::makeCounted<Out>();
    out << c.value;
    // One byte more than the string needs is taken and marked before the store, so a store that
    // runs over wipes out the mark. For "abc" that is 7 + 1 bytes, behind the 7 from the stream's
    // writer.
    std::uint8_t* p = out->room(c.bytes.size() + 1);
    p[c.bytes.size()] = 0xee;
    Out::storeString(p, c.value);
    std::vector<std::uint8_t> want = c.bytes;
    want.insert(want.end(), c.bytes.begin(), c.bytes.end());
    want.push_back(0xee);
    EXPECT_EQ(out->bytes(), want) << c.what << ": nothing past its bytes";
  }
}

TEST(NboAttrLogRecord, ValuesComeBackThroughTheReadersAndTheIndependentReader) {
  Link link;
  Vok::Ptr<Out> const& out = link.a().out;
  out->nextHeaderIs(header(259));
  out << Token{1} << false << -2 << static_cast<unsigned char>(0xfe)
      << static_cast<unsigned short>(0xbeef) << 0xdeadbeefu << 1.25 << Vok::String8("zone")
      << Vok::EntityId{7, 9} << Vok::TypeId(Vok::String8("System::NetConfig")) << Token{3};

  // Decoded before the link carries the record, because carrying takes the sealed bytes out of the
  // log.
  auto records = testsupport::decodeRecords(sealed(*out));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 259);
  EXPECT_EQ(records[0].openToken, 1);
  EXPECT_EQ(records[0].closeToken, 3);
  testsupport::Payload p(records[0].payload);
  EXPECT_FALSE(p.boolean());
  EXPECT_EQ(p.i32(), -2);
  EXPECT_EQ(p.u8(), 0xfe);
  EXPECT_EQ(p.u16(), 0xbeef);
  EXPECT_EQ(p.u32(), 0xdeadbeefu);
  EXPECT_EQ(p.f64(), 1.25);
  EXPECT_EQ(p.string(), "zone");
  // The low word comes first in the stream but is the lower half of the 64-bit value: {7, 9} gives
  // 9 * 2^32 + 7.
  EXPECT_EQ(p.entityId(), std::uint64_t{9} << 32 | 7);
  EXPECT_EQ(p.string(), "System::NetConfig");
  EXPECT_TRUE(p.atEnd());

  ASSERT_GT(link.carry(link.a()), 0u);
  Vok::Ptr<In> const& in = link.b().in;
  // headerLength is 27: the length word, the 22 header bytes and the opening token. The next read
  // therefore starts at the first value, and the closing token is left for the last nextU8.
  in->nextBytes(Out::headerLength);
  EXPECT_FALSE(in->nextbool());
  EXPECT_EQ(in->nextint(), -2);
  EXPECT_EQ(in->nextU8(), 0xfe);
  EXPECT_EQ(in->nextU16(), 0xbeef);
  EXPECT_EQ(in->nextU32(), 0xdeadbeefu);
  EXPECT_EQ(in->nextSeconds(), 1.25);
  EXPECT_EQ(in->nextString(), Vok::String8("zone"));
  EXPECT_EQ(in->nextEntityId(), (Vok::EntityId{7, 9}));
  EXPECT_EQ(in->nextString(), Vok::String8("System::NetConfig"));
  EXPECT_EQ(in->nextU8(), 3);
  EXPECT_EQ(in->unread(), 0u);
}

TEST(NboAttrLogRecord, AnUnfinishedRecordNeverLeavesAndTheNextReplacesIt) {
  Vok::Ptr<Out> out = Vok::makeCounted<Out>();
  out->nextHeaderIs(header(258));
  out << Token{1} << 5u << Token{3};
  std::uint32_t const first = out->sealedLength();
  // Record 259 gets no closing token: its bytes are in the log, but sealedLength stays where 258
  // ended. Beginning 260 discards them, so 258 and 260 come out as neighbours.
  out->nextHeaderIs(header(259));
  out << Token{1} << 6u;
  EXPECT_TRUE(out->recordOpen());
  EXPECT_EQ(out->sealedLength(), first);
  out->nextHeaderIs(header(260));
  out << Token{1} << 7u << Token{3};
  auto records = testsupport::takeRecords(*out);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].attributeId, 260);
  EXPECT_TRUE(out->bytes().empty());
  // No record is open after the take, so a closing token has nothing to close and is refused.
  EXPECT_THROW(out << Token{3}, Vok::InternalException);
}

TEST(NboAttrLogOut, FreeSpaceAndRoom) {
  Vok::Ptr<Out> out = Vok::makeCounted<Out>();
  EXPECT_FALSE(out->open());
  // A closed log reports no free space whatever its capacity, so a writer that checks for room
  // first holds back until the log is opened.
  EXPECT_EQ(out->freeBytes(), 0u);
  EXPECT_FALSE(out->hasSufficientBuffer());
  out->openIs(true);
  EXPECT_EQ(out->freeBytes(), Vok::Connection::Out::defaultCapacity);
  EXPECT_EQ(out->maxMessageSize(), 32768u);
  struct Case {
    std::uint32_t free;
    bool room;
  };
  // There is room only if one message of the full 32768 bytes fits; a single byte less is not
  // enough.
  for (Case c : {Case{32767, false}, Case{32768, true}, Case{0, false}}) {
    out->freeBytesIs(c.free);
    EXPECT_EQ(out->freeBytes(), c.free);
    EXPECT_EQ(out->hasSufficientBuffer(), c.room) << c.free;
  }
  // Past its capacity the log keeps what is written and has nothing free.
  out->freeBytesIs(2);
  // This record takes 28 bytes where 2 are free. The write is not refused, so checking for room is
  // up to the writer, and freeBytes stops at 0 instead of wrapping round.
  out->nextHeaderIs(header(258));
  out << Token{1} << Token{3};
  EXPECT_EQ(out->freeBytes(), 0u);
  EXPECT_EQ(testsupport::takeRecords(*out).size(), 1u);
}

// Sends s as one piece per record. Writing a piece moves the iterator on, and the log is emptied
// each time, so earlier pieces take no room from later ones.
std::vector<testsupport::Piece> writePieces(Vok::Ptr<Out> const& out, Vok::String8 const& s) {
  Vok::String8::IteratorConst it(s);
  std::vector<testsupport::Piece> pieces;
  // The test comes after the write because an empty string is at its end from the start and must
  // still send one piece.
  do {
    out->nextHeaderIs(header(258));
    out << Token{1};
    Vok::Ptr<Vok::Connection::Out>(out) << it;
    out << Token{3};
    for (auto& r : testsupport::takeRecords(*out)) {
      testsupport::Payload p(r.payload);
      pieces.push_back(p.piece());
      EXPECT_TRUE(p.atEnd());
    }
  } while (!it.eot());
  return pieces;
}

TEST(NboAttrLogPieces, AStringGoesInPiecesWithinTheMessageLimit) {
  Vok::Ptr<Out> out = Vok::makeCounted<Out>();
  std::string const text(70000, 'x');
  auto pieces = writePieces(out, Vok::String8(text));
  // The overhead is taken from the 32768 of each message. Two full pieces thus cover less than
  // 65536 of the 70000 bytes, and a third carries the rest.
  std::uint32_t const most = 32768 - Vok::Connection::Out::pieceOverhead;
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].bytes.size(), most);
  EXPECT_EQ(pieces[1].offset, most);
  EXPECT_EQ(pieces[2].offset + pieces[2].bytes.size(), 70000u);
  for (auto const& p : pieces) EXPECT_EQ(p.total, 70000u);

  auto empty = writePieces(out, Vok::String8(""));
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].total, 0u);
  EXPECT_TRUE(empty[0].bytes.empty());
}

TEST(NboAttrLogPieces, TheSizeAnchorNarrowsTheLimitAndRestoresIt) {
  Vok::Ptr<Out> out = Vok::makeCounted<Out>();
  out->messageSizeLimitIs(40000);
  try {
    Vok::ConnectionOutSizeAnchor anchor(out, 32735);
    EXPECT_EQ(out->messageSizeLimit(), 32735u);
    auto pieces = writePieces(out, Vok::String8(std::string(40000, 'y')));
    EXPECT_EQ(pieces[0].bytes.size(), 32735u - Vok::Connection::Out::pieceOverhead);
    // Leaves the anchor's scope by an exception, so the limit of 40000 can come back only through
    // the anchor's destructor.
    throw std::runtime_error("a piece's write failed");
  } catch (std::runtime_error const&) {
  }
  EXPECT_EQ(out->messageSizeLimit(), 40000u);
}

TEST(NboAttrLogPieces, TheReaderJoinsPiecesAndRefusesOneOutOfOrder) {
  Link link;
  Vok::Ptr<Out> const& out = link.a().out;
  // Leaves room for 4 bytes of the string in each piece: "abcd", "efgh" and "ij".
  out->messageSizeLimitIs(Vok::Connection::Out::pieceOverhead + 4);
  Vok::String8 const text("abcdefghij");
  Vok::String8::IteratorConst w(text);
  for (int i = 0; i < 3; ++i) {
    out->nextHeaderIs(header(258));
    out << Token{1};
    Vok::Ptr<Vok::Connection::Out>(out) << w;
    out << Token{3};
  }
  link.carry(link.a());
  Vok::Ptr<Vok::Connection::In> in(link.b().in.ptr());
  Vok::String8::Iterator r;
  std::vector<std::int32_t> positions;
  for (int i = 0; i < 3; ++i) {
    in->nextBytes(Out::headerLength);
    in >> r;
    positions.push_back(r.position());
    // Steps over the closing token, so that the next round starts at a record's length word.
    in->nextBytes(1);
  }
  // After each read the position is where the next piece must begin. 0 after the third says that
  // all 10 bytes are there and a new string may start.
  EXPECT_EQ(positions, (std::vector<std::int32_t>{4, 8, 0}));
  EXPECT_EQ(Vok::String8(r), text);

  // A piece at offset 4 after a complete string continues nothing.
  Vok::String8::IteratorConst again(text, 4);
  out->nextHeaderIs(header(258));
  out << Token{1};
  Vok::Ptr<Vok::Connection::Out>(out) << again;
  out << Token{3};
  link.carry(link.a());
  in->nextBytes(Out::headerLength);
  std::uint32_t const at = in->readPosition();
  EXPECT_THROW(in >> r, Vok::RangeException);
  EXPECT_EQ(Vok::String8(r), text);
  // The reader stands at 0, so a piece at offset 4 does not fit. The 12 bytes read before the
  // refusal are not given back, while the finished string in r stays as it was.
  EXPECT_EQ(in->readPosition(), at + 12);
}

TEST(NboAttrLogIn, TheRingWrapsAndTheSizeAnchorBoundsAReadAcrossItsEnd) {
  Vok::Ptr<In> in = Vok::makeCounted<In>(16);
  std::uint8_t const twelve[12] = {};
  ASSERT_TRUE(in->received(twelve, 12));
  // 12 + 4 bytes would fill all 16 and bring the write position round to the read position, which
  // is how an empty ring looks.
  EXPECT_FALSE(in->received(twelve, 4)) << "one byte of the ring stays free";
  in->nextBytes(12);
  std::uint8_t const word[8] = {0, 0, 0, 42, 0, 0, 0, 43};
  // Written from 12 on: one word up to the ring's end, the other from its start, so the write
  // position becomes 20 - 16 = 4.
  ASSERT_TRUE(in->received(word, 8));
  EXPECT_EQ(in->writePosition(), 4u);
  std::uint32_t const limit = in->readLimit();
  {
    // Six bytes allow the first word, at 12 to 15, and half of the second. At its end the anchor
    // gives back the limit but not the position, so the 43 is then read from 0.
    Vok::ConnectionInSizeAnchor anchor(Vok::Ptr<Vok::Connection::In>(in.ptr()), 6);
    EXPECT_EQ(in->readLimit(), 2u) << "12 + 6 wraps to 2";
    EXPECT_EQ(in->nextU32(), 42u);
    EXPECT_THROW(in->nextU32(), Vok::RangeException);
    EXPECT_EQ(in->readPosition(), 0u) << "a refused read moves nothing";
  }
  EXPECT_EQ(in->readLimit(), limit);
  EXPECT_EQ(in->nextU32(), 43u);
  EXPECT_THROW(in->nextU8(), Vok::RangeException);
}

// Values written whole come back whole wherever the ring's end splits them: at every start
// position, each reader (and a piece of a string) takes its bytes across the wrap.
TEST(NboAttrLogIn, EveryValueReadsBackWhereverTheRingsEndSplitsIt) {
  Vok::Ptr<Out> const out = Vok::makeCounted<Out>();
  Vok::String8 const text("split text");
  Vok::String8::IteratorConst piece(text, 6);
  // The values are written bare, with no header or tokens, so the readers below start right at the
  // first byte.
  out << static_cast<unsigned char>(0xfe) << static_cast<unsigned short>(0xbeef) << 0xdeadbeefu
      << 1.25 << text << Vok::EntityId{7, 9};
  Vok::Ptr<Vok::Connection::Out>(out.ptr()) << piece;
  std::vector<std::uint8_t> const bytes = out->bytes();
  auto const n = static_cast<std::uint32_t>(bytes.size());
  constexpr std::uint32_t ring = 64;
  // The ring keeps one of its 64 bytes free, so a block of fewer than 63 fits at every start once
  // the filler has been read.
  ASSERT_LT(n, ring - 1);
  for (std::uint32_t start = 0; start < ring; ++start) {
    SCOPED_TRACE(start);
    Vok::Ptr<In> const in = Vok::makeCounted<In>(ring);
    std::vector<std::uint8_t> const before(start, 0xaa);
    if (start) {
      ASSERT_TRUE(in->received(before.data(), start));
    }
    // Reading the filler moves the position to start and frees its room. From 60, the u8 lies at
    // 60, the u16 at 61 and 62, and the u32 at 63 and 0 to 2.
    in->nextBytes(start);
    ASSERT_TRUE(in->received(bytes.data(), n));
    std::vector<std::uint8_t> held(n);
    // bytesAt copies without moving the read position; the reads that follow still begin at start.
    in->bytesAt(start, held.data(), n);
    EXPECT_EQ(held, bytes) << "the bytes as received";

    EXPECT_EQ(in->nextU8(), 0xfe);
    EXPECT_EQ(in->nextU16(), 0xbeef);
    EXPECT_EQ(in->nextU32(), 0xdeadbeefu);
    EXPECT_EQ(in->nextSeconds(), 1.25);
    EXPECT_EQ(in->nextString(), text);
    EXPECT_EQ(in->nextEntityId(), (Vok::EntityId{7, 9}));
    // Set up as a reader that already has "split " and waits at 6, which is the offset of the
    // piece; its 4 bytes then complete the text.
    Vok::String8::Iterator r(Vok::String8("split "), 6);
    Vok::Ptr<Vok::Connection::In>(in.ptr()) >> r;
    EXPECT_EQ(r.position(), 0) << "the piece completes the string";
    EXPECT_EQ(Vok::String8(r), text);
    EXPECT_EQ(in->unread(), 0u);
    EXPECT_THROW(in->nextU8(), Vok::RangeException);
  }
}

TEST(LogLink, RecordsCrossWholeAndInOrderWhileTheyFit) {
  Link link;
  Vok::Ptr<Out> const& out = link.a().out;
  EXPECT_EQ(out->reverseLog(), link.a().in);
  EXPECT_TRUE(out->open());
  for (std::int32_t id : {258, 259}) {
    out->nextHeaderIs(header(id));
    out << Token{1} << Vok::String8(std::string(0x30000, 'z')) << Token{3};
  }
  out->nextHeaderIs(header(260));
  out << Token{1};
  // The input holds one of the two large records at a time.
  std::uint32_t const one = link.carry(link.a());
  EXPECT_EQ(one, 4u + 23 + 4 + 0x30000 + 1);
  // While the first record is unread the second does not fit, and carry moves nothing rather than
  // a part of it. It goes over once the input has been read empty.
  EXPECT_EQ(link.carry(link.a()), 0u);
  Vok::Ptr<In> const& in = link.b().in;
  // Skips the length word and the entity id to reach the attribute id.
  in->nextBytes(4 + 8);
  EXPECT_EQ(in->nextint(), 258);
  in->nextBytes(in->unread());
  EXPECT_EQ(link.carry(link.a()), one);
  EXPECT_EQ(out->bytes().size(), Out::headerLength) << "the open record stays";
}

// The sibling libraries' values, in the form their readers take back.
TEST(NboAttrLogSiblingValues, AddressesInterfacesPortsAndVrfNames) {
  Link link;
  Vok::Ptr<Out> const& out = link.a().out;
  Quelm::Ip6Addr const v6(0x20010db8, 0, 0, 1);
  out->nextHeaderIs(header(258));
  out << Token{1} << Quelm::IpAddr(0xc0a801fe) << v6 << Quelm::IntfId(Vok::String8("eth0"))
      << Quelm::Port(587) << L3::VrfName("mgmt") << Token{3};
  auto records = testsupport::decodeRecords(sealed(*out));
  ASSERT_EQ(records.size(), 1u);
  testsupport::Payload p(records[0].payload);
  EXPECT_EQ(p.u32(), 0xfe01a8c0u) << "the address's bytes reversed";
  // The IPv6 words come out as they were given, unlike the IPv4 address before them, so a reader
  // must reverse the one and not the other.
  for (std::uint32_t w : {0x20010db8u, 0u, 0u, 1u}) EXPECT_EQ(p.u32(), w);
  EXPECT_EQ(p.string(), "eth0");
  EXPECT_EQ(p.u16(), 587);
  EXPECT_EQ(p.string(), "mgmt");
  EXPECT_TRUE(p.atEnd());

  link.carry(link.a());
  In* in = link.b().in.ptr();
  // The extra 4 bytes are the IPv4 address. The constructors below read at the current position
  // and move it on, so they have to follow the order of writing.
  in->nextBytes(Out::headerLength + 4);
  EXPECT_EQ(Quelm::Ip6Addr(in, Vok::StreamBogon()), v6);
  EXPECT_EQ(Quelm::IntfId(in, Vok::StreamBogon()), Quelm::IntfId(Vok::String8("eth0")));
}

// Interface ids read back equal to the ids of their names: the empty name, names read in place
// and names longer than that, new ones and known ones, across the growth of the name table.
TEST(NboAttrLogSiblingValues, InterfaceIdsOfManyNames) {
  std::vector<std::string> names{
      "", "eth0", std::string(64, 'x'), std::string(65, 'y'), std::string(300, 'z'), "Ethernet1/1"};
  for (int i = 0; i < 200; ++i) names.push_back("Port-Channel" + std::to_string(i));
  // Names of one length that differ in a single byte, first, middle or last, at the lengths
  // where the name table's compare changes its way.
  for (std::size_t length : {7u, 8u, 9u, 12u, 16u, 17u}) {
    for (std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
      std::string n(length, 'e');
      n[at] = 'f';
      names.push_back(n);
    }
    // Differs from the name pushed before it in the last byte alone, so the comparison of
    // neighbours at the end of the test hangs on that byte.
    names.push_back(std::string(length, 'e'));
  }
  Link link;
  Vok::Ptr<Out> const& out = link.a().out;
  // The link is not reset between the rounds: the second sends the same names again from where the
  // first left the ring.
  for (int round = 0; round < 2; ++round) {
    out->nextHeaderIs(header(258));
    out << Token{1};
    for (std::string const& n : names) out << Quelm::IntfId(Vok::String8(n));
    out << Token{3};
    link.carry(link.a());
    In* in = link.b().in.ptr();
    in->nextBytes(Out::headerLength);
    for (std::string const& n : names) {
      SCOPED_TRACE(n.substr(0, 16) + " of length " + std::to_string(n.size()));
      Quelm::IntfId const read(in, Vok::StreamBogon());
      EXPECT_EQ(read, Quelm::IntfId(Vok::String8(n)));
      EXPECT_EQ(read.nameText(), n);
      EXPECT_TRUE(read.name() == Vok::String8(n));
      // Only the empty name may give the same id as a default-made one.
      EXPECT_EQ(read == Quelm::IntfId(), n.empty());
    }
    // What is left is the closing token; taking it lets the next round start at a record.
    in->nextBytes(in->unread());
  }
  for (std::size_t i = 1; i < names.size(); ++i) {
    EXPECT_FALSE(Quelm::IntfId(Vok::String8(names[i])) ==
                 Quelm::IntfId(Vok::String8(names[i - 1])));
  }
}

// An interface id is read where the ring holds its name, or across the ring's end, to the
// same id; a name that runs past the read limit is refused before the position moves.
TEST(NboAttrLogSiblingValues, InterfaceIdsWhereverTheRingsEndSplitsThem) {
  Vok::Ptr<Out> const out = Vok::makeCounted<Out>();
  // The names take 16 and 11 bytes: a length word each, then 12 and 7 characters.
  out << Quelm::IntfId(Vok::String8("Ethernet12/3")) << Quelm::IntfId(Vok::String8("spanned"));
  std::vector<std::uint8_t> const bytes = out->bytes();
  auto const n = static_cast<std::uint32_t>(bytes.size());
  constexpr std::uint32_t ring = 48;
  for (std::uint32_t start = 0; start < ring; ++start) {
    SCOPED_TRACE(start);
    // The read position at start: as many bytes received and read before.
    Vok::Ptr<In> const in = Vok::makeCounted<In>(ring);
    std::vector<std::uint8_t> const filler(start, 0xaa);
    ASSERT_TRUE(in->received(filler.data(), start) && in->nextBytes(start) == start);
    ASSERT_TRUE(in->received(bytes.data(), n));
    EXPECT_EQ(Quelm::IntfId(in.ptr(), Vok::StreamBogon()),
              Quelm::IntfId(Vok::String8("Ethernet12/3")));
    // The second name's last byte lies past the limit.
    in->readLimitIs((in->readPosition() + 4 + 6) % ring);
    std::uint32_t const at = in->readPosition();
    EXPECT_THROW(Quelm::IntfId(in.ptr(), Vok::StreamBogon()), Vok::RangeException);
    EXPECT_EQ(in->readPosition(), (at + 4) % ring) << "the length is read, no byte of the name";
    in->readLimitIs(in->writePosition());
    // The refused read has used up the length word, so widening the limit is not enough: the
    // position must also go back before the name can be read whole.
    in->readPositionIs(at);
    Quelm::IntfId const read(in.ptr(), Vok::StreamBogon());
    EXPECT_EQ(read.nameText(), "spanned");
    EXPECT_EQ(in->unread(), 0u);
  }
}

}  // namespace
