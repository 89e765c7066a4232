// What each row of a module's type list (entity/TypeRows.h) means to the attribute log: an
// entity row gets its state adapter, a value row its encoder and its decoding constructor, any
// other row nothing.
//
//   DOVRIN_SSH_TYPES(DOVRIN_ATTRLOG_ADAPTER_ROW)               (attrlog/Ssh.h)
//   DOVRIN_SSH_TYPES(DOVRIN_ATTRLOG_DEFINITIONS_ROW)           (attrlog/SshOut.cpp)
//   DOVRIN_SSH_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)     (attrlog/SshIn.cpp)
//
// A value type's encoder is operator<<(out, v) in its namespace, each field with its type's
// encoding, and its decoding constructor X(in, StreamBogon) reads the fields in list order
// (attrlog/ValueCodec.h); neither names a field. The state adapters' headers and sources
// include what the expansions use (attrlog/StateAdapter.h, attrlog/ValueCodec.h).
#pragma once

#include <type_traits>

#include <vok/NboAttrLog.h>

#include "entity/BoundedNumber.h"
#include "entity/TypeRows.h"

namespace Dovrin::attrlog {

// How a value type's encoder takes it: a bounded number by value, any other by reference.
template <class X>
using EncodedParam = std::conditional_t<BoundedNumberType<X>, X, X const&>;

}  // namespace Dovrin::attrlog

#define DOVRIN_ATTRLOG_ADAPTER_ROW(KIND, ...) DOVRIN_ATTRLOG_ADAPTER_##KIND(__VA_ARGS__)
#define DOVRIN_ATTRLOG_ADAPTER_ENTITY(NS, NAME, ATTRIBUTES, ...) \
  DOVRIN_ATTRLOG_ADAPTER(NS::NAME, ATTRIBUTES);
#define DOVRIN_ATTRLOG_ADAPTER_VALUE(NS, NAME, ...)                                      \
  namespace NS {                                                                         \
  DOVRIN_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(                        \
      Vok::Ptr<Vok::NboAttrLog::Out> const& out, Dovrin::attrlog::EncodedParam<NAME> v); \
  }
#define DOVRIN_ATTRLOG_ADAPTER_ENUMERATION(...)
#define DOVRIN_ATTRLOG_ADAPTER_NESTED_ENUMERATION(...)

#define DOVRIN_ATTRLOG_DEFINITIONS_ROW(KIND, ...) DOVRIN_ATTRLOG_DEFINITIONS_##KIND(__VA_ARGS__)
#define DOVRIN_ATTRLOG_DEFINITIONS_ENTITY(NS, NAME, ATTRIBUTES, ...) \
  DOVRIN_ATTRLOG_DEFINITIONS(NS::NAME, ATTRIBUTES);
#define DOVRIN_ATTRLOG_DEFINITIONS_VALUE(NS, NAME, ...)                                       \
  Vok::Ptr<Vok::NboAttrLog::Out> const& NS::operator<<(                                       \
      Vok::Ptr<Vok::NboAttrLog::Out> const& out, Dovrin::attrlog::EncodedParam<NS::NAME> v) { \
    return Dovrin::attrlog::encodeFields(out, v);                                             \
  }
#define DOVRIN_ATTRLOG_DEFINITIONS_ENUMERATION(...)
#define DOVRIN_ATTRLOG_DEFINITIONS_NESTED_ENUMERATION(...)

#define DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW(KIND, ...) \
  DOVRIN_ATTRLOG_INPUT_DEFINITIONS_##KIND(__VA_ARGS__)
#define DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ENTITY(NS, NAME, ATTRIBUTES, ...) \
  DOVRIN_ATTRLOG_INPUT_DEFINITIONS(NS::NAME, ATTRIBUTES);
#define DOVRIN_ATTRLOG_INPUT_DEFINITIONS_VALUE(NS, NAME, ...)     \
  NS::NAME::NAME(Vok::NboAttrLog::In* in, Vok::StreamBogon bogon) \
      : Dovrin::attrlog::DecodedPartOf<NS::NAME>(Dovrin::attrlog::FromLog<NS::NAME>{in, bogon}) {}
#define DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ENUMERATION(...)
#define DOVRIN_ATTRLOG_INPUT_DEFINITIONS_NESTED_ENUMERATION(...)
