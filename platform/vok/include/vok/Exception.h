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

  // Leaves an open scope, which must be the innermost, for the life of this object: code that
  // opens one scope for many calls runs what falls between them outside it.
  class Outside {
   public:
    explicit Outside(Expect const& scope) : scope_(scope) { innermost_ = scope.outer_; }
    ~Outside() { innermost_ = const_cast<Expect*>(&scope_); }
    Outside(Outside const&) = delete;
    Outside& operator=(Outside const&) = delete;

   private:
    Expect const& scope_;
  };

 private:
  // This thread's innermost scope; one variable for every library. Static TLS: the
  // libraries that open scopes are loaded with the program.
  __attribute__((tls_model("initial-exec"))) static inline thread_local Expect* innermost_ =
      nullptr;

  Exception::Id id_;
  Expect* outer_;
};

// Refusals of the reflective interfaces and the text form. Each keeps the text its raising
// function was given (an attribute or type name, usually) apart from the full message, so
// a caller can tell the subject of a refusal without parsing the message. The ids are the
// stand-in's own, outside those the library expects (12, 16, 48).
class VOK_EXPORT GenericIfException : public Exception {
 public:
  static constexpr Id typeExceptionId = 20;
  static constexpr Id constExceptionId = 21;
  static constexpr Id badIndexAttrExceptionId = 22;
  static constexpr Id unknownArgExceptionId = 23;
  static constexpr Id unknownAttrExceptionId = 24;
  static constexpr Id opNotSupportedExceptionId = 25;

  GenericIfException(String8 message, String8 text, Id id);
  ~GenericIfException() override;
  String8 text() const { return text_; }

 private:
  String8 text_;
};

// A value of another type than expected, or a missing one.
class VOK_EXPORT TypeException : public GenericIfException {
 public:
  explicit TypeException(String8 text);
  ~TypeException() override;
};

// A modifying operation through a read-only interface.
class VOK_EXPORT ConstException : public GenericIfException {
 public:
  explicit ConstException(String8 text);
  ~ConstException() override;
};

// An index given to an attribute that takes none.
class VOK_EXPORT BadIndexAttrException : public GenericIfException {
 public:
  explicit BadIndexAttrException(String8 text);
  ~BadIndexAttrException() override;
};

// An argument beyond those a constructor or operation takes.
class VOK_EXPORT UnknownArgException : public GenericIfException {
 public:
  explicit UnknownArgException(String8 text);
  ~UnknownArgException() override;
};

// An attribute that the interface does not have.
class VOK_EXPORT UnknownAttrException : public GenericIfException {
 public:
  explicit UnknownAttrException(String8 text);
  ~UnknownAttrException() override;
};

// An operation kind that the attribute does not support.
class VOK_EXPORT OpNotSupportedException : public GenericIfException {
 public:
  OpNotSupportedException(String8 text, std::int32_t opId, bool flag);
  ~OpNotSupportedException() override;
  std::int32_t opId() const { return opId_; }
  bool flag() const { return flag_; }

 private:
  std::int32_t opId_;
  bool flag_;
};

// A text that names a value of another type than the reader's (an entity reference to an
// entity of another type). Carries the range id: it is refused input, like every text error.
class VOK_EXPORT ConversionException : public RangeException {
 public:
  ConversionException(String8 typeName, std::int32_t column);
  ~ConversionException() override;
  String8 typeName() const { return typeName_; }
  std::int32_t column() const { return column_; }

 private:
  String8 typeName_;
  std::int32_t column_;
};

// A field of a value that could not be read: the field's name and the reader's own refusal.
// A range exception still, so that every refusal of outside text is one.
class VOK_EXPORT DeserializeAttrException : public RangeException {
 public:
  DeserializeAttrException(String8 attribute, RangeException const& cause);
  ~DeserializeAttrException() override;
  String8 attribute() const { return attribute_; }
  String8 cause() const { return cause_; }

 private:
  String8 attribute_;
  String8 cause_;
};

// A framework invariant that its caller broke (a resume slot saved twice, say); the
// stand-in raises it where the device's runtime would stop on an assertion.
class VOK_EXPORT InternalException : public Exception {
 public:
  static constexpr Id internalExceptionId = 27;
  explicit InternalException(String8 message);
  ~InternalException() override;
};

// A write refused because the adapter that would carry it is read-only; names the attribute.
class VOK_EXPORT ReadOnlyException : public Exception {
 public:
  static constexpr Id readOnlyExceptionId = 26;
  explicit ReadOnlyException(String8 attribute);
  ~ReadOnlyException() override;
  String8 attribute() const { return attribute_; }

 private:
  String8 attribute_;
};

// A name, or an entity id, that is taken already.
class VOK_EXPORT NameInUseException : public Exception {
 public:
  static constexpr Id nameInUseExceptionId = 16;
  explicit NameInUseException(String8 name);
  ~NameInUseException() override;
};

// No entity id can be given to a new state adapter now; the mount may succeed later.
class VOK_EXPORT EntityIdUnavailableException : public Exception {
 public:
  static constexpr Id entityIdUnavailableExceptionId = 48;
  EntityIdUnavailableException();
  ~EntityIdUnavailableException() override;
};

// A record could not be written this time; writing it again may succeed.
class VOK_EXPORT AttrLogRecordException : public Exception {
 public:
  static constexpr Id attrLogRecordExceptionId = 26;
  AttrLogRecordException();
  ~AttrLogRecordException() override;
};

[[noreturn]] VOK_EXPORT void throwRangeException(String8 const& text);
[[noreturn]] VOK_EXPORT void throwInternalException(char const* text);
[[noreturn]] VOK_EXPORT void throwInternalException(String8 const& text);

}  // namespace Vok
