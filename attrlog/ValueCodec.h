// The attribute-log form of the value types, written once from their fields
// (entity/ValueFields.h): each field in list order with its type's encoding (encode,
// attrlog/Records.h) and decoder (input::Decoder, attrlog/Decoders.h). A bounded number is its
// number alone; its decoding constructor takes it unchecked, and the readers check it through
// the checking constructor (attrlog/Decoders.h) before anything is applied or answered.
#pragma once

#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>

#include <vok/NboAttrLog.h>

#include "attrlog/Decoders.h"
#include "attrlog/Records.h"
#include "entity/BoundedNumber.h"
#include "entity/ValueFields.h"

namespace Dovrin::attrlog {

template <class X>
Out const& encodeFields(Out const& out, X const& v) {
  forEachField(v, [&](auto const& field) { encode(out, field); });
  return out;
}

// A braced list reads its elements in order, each straight into the constructor's argument.
template <class X>
X decodeFields(Vok::NboAttrLog::In& in) {
  return std::apply(
      [&](auto const&... f) {
        return X{input::decode<FieldType<X, std::remove_cvref_t<decltype(f)>>>(in)...};
      },
      fieldsOf<X>);
}

// What a value type's decoding constructor initialises (attrlog/TypeRows.h): a bounded number
// its base, unchecked, any other type itself, from its fields as the log gives them.
template <class X>
struct DecodedPart {
  using type = X;
};
template <BoundedNumberType X>
struct DecodedPart<X> {
  using type = typename X::BoundedNumber;
};
template <class X>
using DecodedPartOf = typename DecodedPart<X>::type;

// The log's input, made into what X's decoding constructor initialises.
template <class X>
struct FromLog {
  Vok::NboAttrLog::In* in;
  Vok::StreamBogon bogon;
  operator DecodedPartOf<X>() const {
    if constexpr (BoundedNumberType<X>) {
      return DecodedPartOf<X>(in, bogon);
    } else {
      return decodeFields<X>(*in);
    }
  }
};

}  // namespace Dovrin::attrlog

template <class N, N Lo, N Hi, Dovrin::RangeText Message>
Dovrin::BoundedNumber<N, Lo, Hi, Message>::BoundedNumber(Vok::NboAttrLog::In* in, Vok::StreamBogon)
    : value_(Dovrin::attrlog::input::decode<N>(*in)) {}
