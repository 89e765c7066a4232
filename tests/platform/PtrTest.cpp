#include <vok/Exception.h>
#include <vok/Ptr.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/Support.h"

using testsupport::refs;

namespace {

// Counts its destructions and can run a hook from its destructor.
class Probe : public Vok::PtrInterface {
 public:
  explicit Probe(int* destroyed) : destroyed_(destroyed) {}
  ~Probe() override {
    ++*destroyed_;
    if (onDestroy) onDestroy(this);
  }
  unsigned vokAuditErrors(unsigned n) const override {
    ++auditCalls;
    return n + 1;
  }
  void setWord(std::uint32_t w) { referenceWordIs(w); }
  void (*onDestroy)(Probe*) = nullptr;
  mutable int auditCalls = 0;
  Vok::Ptr<Probe> next;

 private:
  int* destroyed_;
};

TEST(Ptr, CreationReferenceThenAdoptLeavesOne) {
  int destroyed = 0;
  Vok::Ptr<Probe> p = Vok::adoptCreated(new Probe(&destroyed));
  EXPECT_EQ(refs(p), 1u);
  p = nullptr;
  EXPECT_EQ(destroyed, 1);
}

TEST(Ptr, AssignmentCounts) {
  int destroyed = 0;
  Vok::Ptr<Probe> a = Vok::adoptCreated(new Probe(&destroyed));
  Vok::Ptr<Probe> b;
  b = a;  // null to non-null takes one
  EXPECT_EQ(refs(a), 2u);
  b.ptrAssign(a.ptr());  // its own pointer: no count changes
  EXPECT_EQ(refs(a), 2u);
  b = nullptr;  // drops exactly one
  EXPECT_EQ(refs(a), 1u);
  EXPECT_EQ(destroyed, 0);
}

TEST(Ptr, TakeBeforeDrop) {
  // The new pointee lives only through the old one: taking first keeps it alive.
  int destroyed = 0;
  Vok::Ptr<Probe> p = Vok::adoptCreated(new Probe(&destroyed));
  p->next = Vok::adoptCreated(new Probe(&destroyed));
  p = p->next;
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(refs(p), 1u);
  EXPECT_FALSE(p->next);
}

struct WordCase {
  std::uint32_t word;
  bool released;
};

class ReleaseByMaskedCount : public ::testing::TestWithParam<WordCase> {};

TEST_P(ReleaseByMaskedCount, OnlyTheMaskedCountDecides) {
  int destroyed = 0;
  auto* p = new Probe(&destroyed);
  p->setWord(GetParam().word);
  std::uint32_t left = p->referencesDec();
  EXPECT_EQ(destroyed, GetParam().released ? 1 : 0);
  if (!GetParam().released) {
    EXPECT_EQ(left, 0x40000000u);
    p->setWord(1);
    p->referencesDec();
  } else {
    EXPECT_EQ(left, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Bits, ReleaseByMaskedCount,
                         ::testing::Values(WordCase{1, true}, WordCase{0x20000001, true},
                                           WordCase{0x80000001, true}, WordCase{0xa0000001, true},
                                           WordCase{0x40000001, false}),
                         [](auto const& info) {
                           char buf[16];
                           std::snprintf(buf, sizeof buf, "word%08x", info.param.word);
                           return std::string(buf);
                         });

TEST(Ptr, ThreadSafeSwitchCountsTheSame) {
  testsupport::ThreadSafePointers on;
  int destroyed = 0;
  Vok::Ptr<Probe> a = Vok::adoptCreated(new Probe(&destroyed));
  Vok::Ptr<Probe> b = a;
  EXPECT_EQ(refs(a), 2u);
  b = nullptr;
  a = nullptr;
  EXPECT_EQ(destroyed, 1);
}

// One thread steps the count while another sets and clears the flag bits of the same word: with
// the switch on, no step is lost. A held base keeps a lost step from ending the object mid-run.
TEST(Ptr, ThreadSafeSwitchKeepsCountStepsAgainstFlagWrites) {
  testsupport::ThreadSafePointers on;
  constexpr std::uint32_t base = 1000;
  constexpr int rounds = 200000;
  int destroyed = 0;
  auto* p = new Probe(&destroyed);
  p->setWord(base);
  std::atomic<bool> go{false};
  std::thread counter([p, &go] {
    while (!go) {
    }
    for (int i = 0; i < rounds; ++i) {
      Vok::Ptr<Probe> a(p);
      Vok::Ptr<Probe> b(p);
    }
  });
  go = true;
  for (int i = 0; i < rounds; ++i) {
    p->hasNotificationActiveIs(i % 2 == 0);
    p->vokMarkedForDeletionIs(i % 2 == 0);
  }
  counter.join();
  EXPECT_EQ(p->referenceWord(), base);
  EXPECT_EQ(destroyed, 0);
  p->setWord(1);
  p->referencesDec();
  EXPECT_EQ(destroyed, 1);
}

TEST(Ptr, AuditErrors) {
  int destroyed = 0;
  Vok::Ptr<Probe> p = Vok::adoptCreated(new Probe(&destroyed));
  EXPECT_EQ(p->auditErrors(0x80000000u), 0u);
  EXPECT_EQ(p->auditCalls, 0);
  EXPECT_EQ(p->auditErrors(5), 6u);
  EXPECT_EQ(p->auditCalls, 1);
  Vok::PtrInterface plain;
  EXPECT_EQ(plain.auditErrors(5), 0u);
}

TEST(Ptr, LeakAddsOne) {
  Vok::PtrInterface o;
  o.referencesLeak();
  EXPECT_EQ(o.references(), 2u);
  Vok::ptrifTrackOn_ = 1;
  o.referencesLeak();
  Vok::ptrifTrackOn_ = 0;
  EXPECT_EQ(o.references(), 3u);
}

TEST(ValidPtr, RefusesNull) {
  int destroyed = 0;
  Vok::Ptr<Probe> p = Vok::adoptCreated(new Probe(&destroyed));
  Vok::ValidPtr<Probe> v(p);
  EXPECT_EQ(refs(p), 2u);
  try {
    Vok::ValidPtr<Probe> bad{Vok::Ptr<Probe>()};
    FAIL();
  } catch (Vok::RangeException const& e) {
    EXPECT_STREQ(e.what(), "null ValidPtr");
  }
}

// The end of life is re-entry safe: a destructor that takes and drops a reference on its own
// object (as a reactor notified from an entity's destructor does) does not end it twice.
TEST(HandleZeroRef, ReferenceTakenAndDroppedDuringDestruction) {
  int destroyed = 0;
  Vok::Ptr<Probe> p = Vok::adoptCreated(new Probe(&destroyed));
  p->onDestroy = [](Probe* self) {
    Vok::Ptr<Probe> again(self);
    EXPECT_EQ(again->references(), 1u);
  };
  p = nullptr;
  EXPECT_EQ(destroyed, 1);
}

// The object hears of its last reference once, before it ends, and still ends when it
// takes and drops a reference of its own meanwhile.
class ZeroProbe : public Vok::PtrInterface {
 public:
  ZeroProbe(int* heard, int* destroyed) : heard_(heard), destroyed_(destroyed) {}
  ~ZeroProbe() override { ++*destroyed_; }
  void zeroReferencesIs(bool) override {
    ++*heard_;
    Vok::Ptr<ZeroProbe> again(this);
  }

 private:
  int* heard_;
  int* destroyed_;
};

TEST(HandleZeroRef, LastReferenceIsHeardBeforeTheEnd) {
  int heard = 0, destroyed = 0;
  Vok::Ptr<ZeroProbe> p = Vok::adoptCreated(new ZeroProbe(&heard, &destroyed));
  Vok::Ptr<ZeroProbe> q = p;
  q = nullptr;
  EXPECT_EQ(heard, 0);
  p = nullptr;
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(destroyed, 1);
}

TEST(HandleZeroRef, NestedEndsStillEndEachObject) {
  int destroyed = 0;
  Vok::Ptr<Probe> p = Vok::adoptCreated(new Probe(&destroyed));
  p->next = Vok::adoptCreated(new Probe(&destroyed));
  p->next->onDestroy = [](Probe* self) { Vok::Ptr<Probe> again(self); };
  p->onDestroy = [](Probe* self) { Vok::Ptr<Probe> again(self); };
  p = nullptr;
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
