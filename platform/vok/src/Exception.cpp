// Exceptions and the expectation scope.
#include <vok/Exception.h>

namespace Vok {

// Gives each exception a message and a set of ids, which isExpected compares with the chain of
// Expect scopes. Constructors that derive directly from Exception or GenericIfException pass a set
// holding one id; those built on RangeException leave the ids to that base. The GenericIfException
// family also keeps the bare text beside the composed message.
Exception::Exception(String8 message, IdBitArray ids, bool)
    : message_(std::move(message)), ids_(ids) {}
Exception::~Exception() = default;

// The pointer comes from message_, so it may be used only while this exception lives.
char const* Exception::what() const noexcept { return message_.charPtr(); }

bool Exception::isExpected() const {
  // Ids run from 0 to 63, and one expected id is enough. With ids 3 and 7 and a scope for 7 alone,
  // the result is true; an empty set gives false.
  for (Id id = 0; id < 64; ++id) {
    if (ids_.has(id) && Expect::expects(id)) return true;
  }
  return false;
}

RangeException::~RangeException() = default;

bool Expect::expects(Exception::Id id) {
  // Outer scopes count as much as the innermost one, so a nested scope for another id does not
  // hide them. Without a scope the answer is false.
  for (Expect* e = innermost_; e; e = e->outer_) {
    if (e->id_ == id) return true;
  }
  return false;
}

namespace {
// Lets the constructors below build the id set inside their initializer lists, where the base
// needs it complete.
Exception::IdBitArray onlyId(Exception::Id id) {
  Exception::IdBitArray ids;
  ids.add(id);
  return ids;
}
}  // namespace

GenericIfException::GenericIfException(String8 message, String8 text, Id id)
    : Exception(std::move(message), onlyId(id), true), text_(std::move(text)) {}
GenericIfException::~GenericIfException() = default;

// The text is copied into both arguments, not moved: arguments are evaluated in no fixed order, so
// a move could empty it before the message is composed. Text "x" gives the message "type error: x"
// and stays "x" by itself.
TypeException::TypeException(String8 text)
    : GenericIfException("type error: " + text, text, typeExceptionId) {}
TypeException::~TypeException() = default;

ConstException::ConstException(String8 text) : GenericIfException(text, text, constExceptionId) {}
ConstException::~ConstException() = default;

BadIndexAttrException::BadIndexAttrException(String8 text)
    : GenericIfException("attribute takes no index: " + text, text, badIndexAttrExceptionId) {}
BadIndexAttrException::~BadIndexAttrException() = default;

UnknownArgException::UnknownArgException(String8 text)
    : GenericIfException("unexpected argument: " + text, text, unknownArgExceptionId) {}
UnknownArgException::~UnknownArgException() = default;

UnknownAttrException::UnknownAttrException(String8 text)
    : GenericIfException("no such attribute: " + text, text, unknownAttrExceptionId) {}
UnknownAttrException::~UnknownAttrException() = default;

// For opId 5 and text "x" the message reads "operation 5 not supported: x".
OpNotSupportedException::OpNotSupportedException(String8 text, std::int32_t opId, bool flag)
    : GenericIfException(format("operation %d not supported: ", opId) + text, text,
                         opNotSupportedExceptionId),
      opId_(opId),
      flag_(flag) {}
OpNotSupportedException::~OpNotSupportedException() = default;

// The base is initialized before the members, so the message has read typeName by the time it is
// moved away. The type name "T" with column 3 gives "cannot convert to T at column 3".
ConversionException::ConversionException(String8 typeName, std::int32_t column)
    : RangeException(format("cannot convert to %s at column %d", typeName.charPtr(), column)),
      typeName_(std::move(typeName)),
      column_(column) {}
ConversionException::~ConversionException() = default;

// Only the message of the cause is kept, not the exception itself. The result is a RangeException
// too and can be the cause of another: attribute "a" around "b: bad" gives "a: b: bad".
DeserializeAttrException::DeserializeAttrException(String8 attribute, RangeException const& cause)
    : RangeException(attribute + ": " + cause.message()),
      attribute_(std::move(attribute)),
      cause_(cause.message()) {}
DeserializeAttrException::~DeserializeAttrException() = default;

InternalException::InternalException(String8 message)
    : Exception(std::move(message), onlyId(internalExceptionId), true) {}
InternalException::~InternalException() = default;

// The message is composed in the base, before attribute is moved into the member.
ReadOnlyException::ReadOnlyException(String8 attribute)
    : Exception(attribute + ": read-only", onlyId(readOnlyExceptionId), true),
      attribute_(std::move(attribute)) {}
ReadOnlyException::~ReadOnlyException() = default;

void throwRangeException(String8 const& text) { throw RangeException(text); }
void throwInternalException(char const* text) { throw InternalException(text); }
void throwInternalException(String8 const& text) { throw InternalException(text); }

// The message is the bare name, with no words around it.
NameInUseException::NameInUseException(String8 name)
    : Exception(std::move(name), onlyId(nameInUseExceptionId), true) {}
NameInUseException::~NameInUseException() = default;

EntityIdUnavailableException::EntityIdUnavailableException()
    : Exception(String8("entity id unavailable"), onlyId(entityIdUnavailableExceptionId), true) {}
EntityIdUnavailableException::~EntityIdUnavailableException() = default;

AttrLogRecordException::AttrLogRecordException()
    : Exception(String8("attribute record not written"), onlyId(attrLogRecordExceptionId), true) {}
AttrLogRecordException::~AttrLogRecordException() = default;

}  // namespace Vok
