// The output log's buffer and its one-step record ends: recordBegin and recordEnd write what
// nextHeaderIs with token 1 and token 3 write, on every road (a record refused, one left
// unfinished); the buffer keeps every byte in order as it grows and as sealed bytes leave; the
// view of its bytes is what a copy of them holds; a record of a payload of one length, written in
// one room, is what the two steps write.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <quelm/Quelm.h>
#include <vok/Exception.h>
#include <vok/NboAttrLog.h>

namespace {

using Vok::NboAttrLog::MsgHeader;
using Vok::NboAttrLog::Out;
using Token = Vok::Connection::Out::TransactToken;

MsgHeader header(std::int32_t id) {
  MsgHeader h;
  h.entityIdLow = 0x11223344;
  h.entityIdHigh = 7;
  h.attributeId = id;
  h.sizeFlag = 1;
  h.kind = 0x98;
  h.last = 0x5a;
  return h;
}

// One way of writing a record's ends: the two-step one or the one-step one.
struct Ends {
  std::function<void(Out&, MsgHeader const&)> begin;
  std::function<void(Out&)> end;
};
Ends const twoStep{[](Out& o, MsgHeader const& h) {
                     o.nextHeaderIs(h);
                     o.tokenIs(Token{1});
                   },
                   [](Out& o) { o.tokenIs(Token{3}); }};
Ends const oneStep{[](Out& o, MsgHeader const& h) { o.recordBegin(h); },
                   [](Out& o) { o.recordEnd(); }};

std::vector<std::uint8_t> all(Out const& out) { return out.bytes(); }

struct Case {
  char const* name;
  // Writes records through the given ends; the log refuses as the case says.
  std::function<void(Vok::Ptr<Out> const&, Ends const&)> write;
};

Case const cases[] = {
    {"one record with a payload",
     [](Vok::Ptr<Out> const& o, Ends const& e) {
       e.begin(*o, header(258));
       o << 5u << Vok::String8("ssh") << true;
       e.end(*o);
     }},
    {"an empty payload",
     [](Vok::Ptr<Out> const& o, Ends const& e) {
       e.begin(*o, header(-300));
       e.end(*o);
     }},
    {"an unfinished record replaced by the next",
     [](Vok::Ptr<Out> const& o, Ends const& e) {
       e.begin(*o, header(259));
       o << 1u;
       e.end(*o);
       e.begin(*o, header(260));
       o << 2u << 3u;
       e.begin(*o, header(261));
       o << 4u;
       e.end(*o);
     }},
    {"a refused record, then one taken",
     [](Vok::Ptr<Out> const& o, Ends const& e) {
       o->recordsRefusedIs(1);
       EXPECT_THROW(e.begin(*o, header(262)), Vok::AttrLogRecordException);
       e.begin(*o, header(263));
       o << 9u;
       e.end(*o);
     }},
    {"records past the buffer's first room", [](Vok::Ptr<Out> const& o, Ends const& e) {
       for (std::uint32_t n : {0u, 1u, 300u, 5000u, 70000u}) {
         e.begin(*o, header(264));
         o << Vok::String8(std::string(n, 'k'));
         e.end(*o);
       }
     }}};

TEST(OutRecordEnds, OneStepWritesWhatTwoStepsWrite) {
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Vok::Ptr<Out> a = Vok::makeCounted<Out>();
    Vok::Ptr<Out> b = Vok::makeCounted<Out>();
    c.write(a, twoStep);
    c.write(b, oneStep);
    EXPECT_EQ(all(*b), all(*a));
    EXPECT_EQ(b->sealedLength(), a->sealedLength());
    EXPECT_EQ(b->sealedLength(), b->bytes().size()) << "every record is sealed";
    EXPECT_FALSE(b->recordOpen());
  }
}

TEST(OutRecordEnds, AnEndOutsideARecordIsRefusedAndWritesNothing) {
  Vok::Ptr<Out> o = Vok::makeCounted<Out>();
  EXPECT_THROW(o->recordEnd(), Vok::InternalException);
  EXPECT_TRUE(o->bytes().empty());
}

// A record of a payload of one length in one room writes what the two steps write with the
// writers of the same values, on every road: on its own, over an unfinished record, after a
// refusal, past the buffer's first room, with an empty payload; a fill that raises leaves an
// unfinished record, which the next record replaces.
TEST(OutFixedRecord, WritesWhatTwoStepsWriteOnEveryRoad) {
  struct Road {
    char const* name;
    std::function<void(Vok::Ptr<Out> const&)> before;
    int records;
  };
  auto const nothing = [](Vok::Ptr<Out> const&) {};
  Road const roads[] = {
      {"alone", nothing, 1},
      {"over an unfinished record",
       [](Vok::Ptr<Out> const& o) {
         o->recordBegin(header(259));
         o << 7u;
       },
       1},
      {"after a refusal", [](Vok::Ptr<Out> const& o) { o->recordsRefusedIs(1); }, 2},
      {"past the first room", nothing, 5000},
  };
  struct Payload {
    std::uint32_t n;
    std::function<void(Vok::Ptr<Out> const&)> write;
    std::function<void(std::uint8_t*)> fill;
  };
  Payload const payloads[] = {
      {0, [](Vok::Ptr<Out> const&) {}, [](std::uint8_t*) {}},
      {5, [](Vok::Ptr<Out> const& o) { o << static_cast<unsigned char>(2) << 0x01020304u; },
       [](std::uint8_t* p) {
         p[0] = 2;
         Out::storeU32(p + 1, 0x01020304u);
       }},
      {8, [](Vok::Ptr<Out> const& o) { o << -2.5; },
       [](std::uint8_t* p) { Out::storeDouble(p, -2.5); }},
  };
  for (Road const& road : roads) {
    for (Payload const& payload : payloads) {
      SCOPED_TRACE(std::string(road.name) + ", payload " + std::to_string(payload.n));
      Vok::Ptr<Out> a = Vok::makeCounted<Out>();
      Vok::Ptr<Out> b = Vok::makeCounted<Out>();
      road.before(a);
      road.before(b);
      for (int i = 0; i < road.records; ++i) {
        bool const refused = std::string(road.name) == "after a refusal" && i == 0;
        if (refused) {
          EXPECT_THROW(a->nextHeaderIs(header(300)), Vok::AttrLogRecordException);
          EXPECT_THROW(b->fixedRecord(header(300), payload.n, payload.fill),
                       Vok::AttrLogRecordException);
          continue;
        }
        a->nextHeaderIs(header(300));
        a->tokenIs(Token{1});
        payload.write(a);
        a->tokenIs(Token{3});
        b->fixedRecord(header(300), payload.n, payload.fill);
      }
      EXPECT_EQ(all(*b), all(*a));
      EXPECT_EQ(b->sealedLength(), b->bytes().size()) << "every record is sealed";
      EXPECT_FALSE(b->recordOpen());
    }
  }

  Vok::Ptr<Out> o = Vok::makeCounted<Out>();
  Vok::Ptr<Out> expected = Vok::makeCounted<Out>();
  EXPECT_THROW(
      o->fixedRecord(header(301), 4, [](std::uint8_t*) { throw std::runtime_error("no value"); }),
      std::runtime_error);
  EXPECT_TRUE(o->recordOpen());
  EXPECT_EQ(o->sealedLength(), 0u) << "nothing of it may leave";
  o->fixedRecord(header(302), 4, [](std::uint8_t* p) { Out::storeU32(p, 9); });
  expected->recordBegin(header(302));
  expected << 9u;
  expected->recordEnd();
  EXPECT_EQ(all(*o), all(*expected));
  EXPECT_EQ(o->sealedLength(), o->bytes().size());
}

TEST(OutBuffer, SealedBytesLeaveFromTheFrontAndTheRestStaysInOrder) {
  Vok::Ptr<Out> o = Vok::makeCounted<Out>();
  std::vector<std::uint8_t> expected;
  for (std::uint32_t i = 0; i < 4000; ++i) {
    o->recordBegin(header(258));
    o << i;
    o->recordEnd();
  }
  expected = all(*o);
  // An unfinished record after the sealed ones.
  o->recordBegin(header(259));
  o << 0xabcdef01u;
  std::vector<std::uint8_t> const open(o->bytes().begin() + o->sealedLength(), o->bytes().end());

  std::uint32_t const first = o->sealedLength() / 3;
  o->sealedBytesDel(first);
  std::vector<std::uint8_t> const rest(expected.begin() + first, expected.end());
  ASSERT_EQ(o->sealedLength(), rest.size());
  EXPECT_EQ(std::vector<std::uint8_t>(o->bytes().begin(), o->bytes().begin() + rest.size()), rest);
  EXPECT_EQ(std::vector<std::uint8_t>(o->bytes().begin() + rest.size(), o->bytes().end()), open);

  o->sealedBytesDel(o->sealedLength() + 100);
  EXPECT_EQ(o->sealedLength(), 0u) << "no more than is sealed leaves";
  EXPECT_EQ(all(*o), open);
  o->recordEnd();
  EXPECT_EQ(o->sealedLength(), o->bytes().size());
}

// A record left unfinished while sealed bytes leave keeps its place: ended, its length word is
// its own; replaced by the next record, none of it stays. Both as a log with no record left
// unfinished writes them.
TEST(OutBuffer, AnUnfinishedRecordKeepsItsPlaceWhenSealedBytesLeave) {
  struct Finish {
    char const* name;
    std::function<void(Vok::Ptr<Out> const&)> write;
  };
  Finish const finishes[] = {
      {"ended", [](Vok::Ptr<Out> const& o) { o->recordEnd(); }},
      {"replaced by a one-step record",
       [](Vok::Ptr<Out> const& o) {
         o->recordBegin(header(261));
         o << 5u;
         o->recordEnd();
       }},
      {"replaced by a one-room record",
       [](Vok::Ptr<Out> const& o) {
         o->fixedRecord(header(261), 4, [](std::uint8_t* p) { Out::storeU32(p, 5); });
       }},
      {"replaced by a two-step record",
       [](Vok::Ptr<Out> const& o) {
         o->nextHeaderIs(header(261));
         o->tokenIs(Token{1});
         o << 5u;
         o->tokenIs(Token{3});
       }},
  };
  for (Finish const& f : finishes) {
    for (bool const some : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (some ? ", some sealed bytes left" : ", all left"));
      Vok::Ptr<Out> o = Vok::makeCounted<Out>();
      Vok::Ptr<Out> expected = Vok::makeCounted<Out>();
      for (Vok::Ptr<Out> const& log : {o, expected}) {
        for (std::uint32_t i = 0; i < 3; ++i) {
          log->recordBegin(header(258));
          log << i;
          log->recordEnd();
        }
      }
      std::uint32_t const gone = some ? o->sealedLength() / 3 : o->sealedLength();
      o->recordBegin(header(260));
      o << 0xabcdef01u;
      o->sealedBytesDel(gone);
      expected->sealedBytesDel(gone);
      if (std::string(f.name) == "ended") {
        expected->recordBegin(header(260));
        expected << 0xabcdef01u;
      }
      f.write(o);
      f.write(expected);
      EXPECT_EQ(all(*o), all(*expected));
      EXPECT_EQ(o->sealedLength(), o->bytes().size());
    }
  }
}

TEST(OutBuffer, TheViewComparesWithAndCopiesToAByteVector) {
  Vok::Ptr<Out> o = Vok::makeCounted<Out>();
  EXPECT_TRUE(o->bytes().empty());
  EXPECT_EQ(o->bytes(), std::vector<std::uint8_t>());
  o << 0x01020304u << static_cast<unsigned short>(0x0506);
  std::vector<std::uint8_t> const expected = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(o->bytes(), expected);
  EXPECT_NE(o->bytes(), std::vector<std::uint8_t>({1, 2, 3, 4, 5, 7}));
  EXPECT_NE(o->bytes(), std::vector<std::uint8_t>({1, 2, 3, 4, 5}));
  EXPECT_EQ(o->bytes()[4], 5);
  std::vector<std::uint8_t> const copy = o->bytes();
  EXPECT_EQ(copy, expected);
}

TEST(OutBuffer, AnInterfaceGoesAsTheWholeStringOfItsName) {
  for (char const* name : {"", "Ethernet1", "Port-Channel100"}) {
    SCOPED_TRACE(name);
    Vok::Ptr<Out> a = Vok::makeCounted<Out>();
    Vok::Ptr<Out> b = Vok::makeCounted<Out>();
    a << Quelm::IntfId(Vok::String8(name));
    b << Vok::String8(name);
    EXPECT_EQ(all(*a), all(*b));
  }
}

}  // namespace
