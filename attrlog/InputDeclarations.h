// What a state adapter class declares of the attribute log's input side; attrlog/Reader.h
// defines it for each type, in the module's input source.
#pragma once

// In a public section of X::VokNboAttrLogSa; leaves it public.
#define DOVRIN_ATTRLOG_INPUT_DECLARATIONS                                             \
  void handleAttrDeserialization(Vok::AttributeId id, DeserializationOptions options, \
                                 unsigned size, Vok::Ptr<Vok::NboAttrLog::In> const& in) override
