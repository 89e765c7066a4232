// What a state adapter class declares of the attribute log's input side; attrlog/Reader.h and
// attrlog/Transactions.h define it for each type, in the module's input source.
#pragma once

// In a public section of X::VokNboAttrLogSa; leaves it public. resynchroniseCollections()
// opens (synchronisation mode 2) or closes the transactions of the type's collections, as
// syncModeIs does after storing the mode; the constructor calls it last.
#define DOVRIN_ATTRLOG_INPUT_DECLARATIONS                                                          \
  void handleAttrDeserialization(Vok::AttributeId id, DeserializationOptions options,              \
                                 unsigned size, Vok::Ptr<Vok::NboAttrLog::In> const& in) override; \
  void handleAttrTransaction(Vok::AttributeId id, AttrTransactionType type, unsigned argument)     \
      override;                                                                                    \
  void syncModeIs(SyncMode mode) override;                                                         \
  void resynchroniseCollections()
