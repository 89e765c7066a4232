// The framework's exceptions and the expectation scope.
//
// Every exception carries a set of ids; a caller states the ids it expects with a
// Vok::Expect scope. The stand-in keeps the expected ids on a per-thread stack so that a
// thrower or a tool can ask whether an exception is expected; nothing else depends on it.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include <vok/String.h>

namespace Vok {

class VOK_EXPORT Exception : public std::exception {
 public:
  using Id = unsigned;
  static constexpr Id rangeExceptionId = 12;

  // A set of exception ids (0 to 63).
  class VOK_EXPORT IdBitArray {
   public:
    IdBitArray() = default;
    void add(Id id) { bits_ |= std::uint64_t{1} << (id & 63); }
    bool has(Id id) const { return bits_ & (std::uint64_t{1} << (id & 63)); }
    bool empty() const { return bits_ == 0; }
    bool operator==(IdBitArray const&) const = default;

   private:
    std::uint64_t bits_ = 0;
  };

  Exception(String8 message, IdBitArray ids, bool);
  // Shares the message's data and the attached framework object.
  Exception(Exception const& other)
      : std::exception(other),
        message_(other.message_),
        attached_(other.attached_),
        ids_(other.ids_) {}
  Exception& operator=(Exception const&) = delete;
  ~Exception() override;

  String8 message() const { return message_; }
  IdBitArray const& ids() const { return ids_; }
  char const* what() const noexcept override;
  // Whether an enclosing Vok::Expect scope expects one of this exception's ids.
  bool isExpected() const;

 private:
  String8 message_;
  Ptr<PtrInterface> attached_;
  IdBitArray ids_;
};

// A value out of range; always carries id 12.
class VOK_EXPORT RangeException : public Exception {
 public:
  explicit RangeException(String8 message, IdBitArray ids = IdBitArray())
      : Exception(std::move(message), withRangeId(ids), true) {}
  ~RangeException() override;

 private:
  static IdBitArray withRangeId(IdBitArray ids) {
    ids.add(rangeExceptionId);
    return ids;
  }
};

// Expectation scope: the ids a caller is prepared to see while the scope lives.
// Opening and closing a scope are inline: every change notification opens one per reactor.
class VOK_EXPORT Expect {
 public:
  explicit Expect(Exception::Id id) : id_(id), outer_(innermost_) { innermost_ = this; }
  ~Expect() { innermost_ = outer_; }
  Expect(Expect const&) = delete;
  Expect& operator=(Expect const&) = delete;

  static bool expects(Exception::Id id);

 private:
  // This thread's innermost scope; one variable for every library. Static TLS: the
  // libraries that open scopes are loaded with the program.
  __attribute__((tls_model("initial-exec"))) static inline thread_local Expect* innermost_ =
      nullptr;

  Exception::Id id_;
  Expect* outer_;
};

}  // namespace Vok
