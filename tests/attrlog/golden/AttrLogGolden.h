// Golden attribute-log tables, written by hand: the row shapes that every module's table uses
// (tests/attrlog/golden/<Module>.h), the record headers, the framework's own record ids and the
// state adapter's flag bits. Tests compare the library with these tables; nothing here is taken
// from the library.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace golden::attrlog {

// An attribute as the attribute log carries it.
enum class LogKind {
  boolean,       // scalar bool
  u8,            // scalar unsigned char
  u16,           // scalar unsigned short
  u32,           // scalar unsigned int
  enumeration,   // scalar enumeration, written as a signed 32-bit int, read as a u32
  seconds,       // scalar double
  value,         // scalar of a value type with its own encoder
  wholeString,   // a string in one write; no logged attribute of this library has it
  piecedString,  // a string in piece records
  keyed,         // keyed collection: key, then value
  keyedByHost,   // keyed collection of Mgmt::Ssh::KnownHost: the value carries its key
  queue,         // the domain-list queue
  children,      // collection of child entities by Vok::Name
  singleChild,   // one child entity
};

// One logged attribute of an entity type, in ascending id within its type.
struct LoggedAttribute {
  int id;
  std::string_view name;
  unsigned bit;  // index in VokDirtyBitSet0: dirty bit, or has-synced bit of a collection
  LogKind kind;
  std::string_view type;  // value, element or child type
  std::string_view key;   // key type of a collection (the queue: its index); "" otherwise
  // Header of the record that carries the value (for a child: its announcement).
  std::uint8_t flagByte;
  std::uint32_t widthWord;
  std::string_view dirtyKeyNode;  // "" when the attribute has no dirty-key map
  std::string_view reactor;       // the state adapter's reactor, with its argument type
  int announcementId;             // children and single child; 0 otherwise
};

// An id of the type that is not logged: no bit, no reactor, no record; a reader hands it to the
// framework.
struct UnloggedConstant {
  int id;
  std::string_view name;
};

struct LoggedEntity {
  std::string_view typeName;  // also the type id of its orphan announcement
  std::span<LoggedAttribute const> attributes;
  std::span<UnloggedConstant const> constants;
  // The bits of scalars, strings, the queue and the single child, which hasDirtyAttributes
  // tests together.
  std::uint32_t dirtyMask;
};

struct ModuleGolden {
  std::string_view module;
  std::span<LoggedEntity const> entities;
};

// Header of a scalar record by the value's kind.
struct ScalarHeader {
  LogKind kind;
  std::uint8_t flagByte;
  std::uint32_t widthWord;
};

// clang-format off
inline constexpr ScalarHeader scalarHeaders[] = {
    {LogKind::boolean,     0, 1},
    {LogKind::u8,          0, 1},
    {LogKind::u16,         0, 2},
    {LogKind::u32,         0, 4},
    {LogKind::enumeration, 1, 0},
    {LogKind::seconds,     1, 0},
    {LogKind::value,       1, 0},
};
// clang-format on

// The other records: header fields 4, 5 and 6 (the word after the width word).
struct RecordHeader {
  std::string_view record;
  std::uint8_t flagByte;
  std::uint32_t widthWord;
  std::uint32_t kindWord;
};

// clang-format off
inline constexpr RecordHeader recordHeaders[] = {
    {"string piece",         1, 0, 0},
    {"keyed add",            1, 0, 0},
    {"keyed delete",         1, 0, 0},
    {"queue entry",          1, 0, 0},
    {"queue delete",         1, 0, 0},
    {"child delete",         1, 0, 0},
    {"single-child delete",  0, 0, 0},
    {"orphan announcement",  1, 0, 0},
    {"child announcement",   1, 0, 0x97},
};
// clang-format on

// Record ids of the framework.
inline constexpr int syncModeRecordId = 135;
inline constexpr int orphanAnnouncementId = 136;
inline constexpr int envelopeId = 144;  // and -144
// The orphan announcement is addressed to this entity id, whatever the adapter's own.
inline constexpr std::uint32_t orphanEntityIdLow = 1;
inline constexpr std::uint32_t orphanEntityIdHigh = 0;
inline constexpr std::uint32_t childAnnouncementKindWord = 0x97;
// Payload sections of the orphan announcement, in order; there is no section 2.
inline constexpr int orphanSections[] = {1, 3, 4};

inline constexpr int transactTokenOpen = 1;
inline constexpr int transactTokenClose = 3;

// sendTransactionMarker types; the third argument is always 0.
inline constexpr int markerBegin = 0;
inline constexpr int markerAbort = 1;
inline constexpr int markerEnd = 2;

// The start id of a FlowOut that owes nothing (createFlowOut).
inline constexpr int flowOutStartNothingOwed = 0x7fffffff;
inline constexpr int firstAttributeId = 258;

// Vok::Expect ids.
inline constexpr int expectRangeException = 12;
inline constexpr int expectNameInUse = 16;
inline constexpr int expectChildMount = 48;

// Message limits of the output log.
inline constexpr std::uint32_t maxMessageSize = 32768;
inline constexpr std::uint32_t queueEntryMessageLimit = 32735;

// Data bits of a FlowOut.
inline constexpr std::uint8_t flowOutBlocked = 0x10;
inline constexpr std::uint8_t flowOutSkipResend = 0x4;

// Reference word of a Vok::PtrInterface.
inline constexpr std::uint32_t notificationActiveBit = 0x20000000;
inline constexpr std::uint32_t markedForDeletionBit = 0x80000000;

// The state adapter's flag word.
namespace flag {
inline constexpr std::uint32_t readOnly = 0x4;
inline constexpr std::uint32_t readOnlyProxy = 0x8;
inline constexpr std::uint32_t applying = 0x10;
inline constexpr std::uint32_t deletionMark = 0x20;
inline constexpr std::uint32_t weakReference = 0x40;
inline constexpr std::uint32_t bit100 = 0x100;
inline constexpr std::uint32_t syncModeChange = 0x2000;
inline constexpr std::uint32_t synchronisedMode = 0x100000;
inline constexpr std::uint32_t handlingScheduledFlowOut = 0x400000;
inline constexpr std::uint32_t noAnnounce = 0x2000000;
inline constexpr std::uint32_t bit4000000 = 0x4000000;
inline constexpr std::uint32_t bit8000000 = 0x8000000;
}  // namespace flag

struct FlagBit {
  std::uint32_t mask;
  std::string_view name;
};

// clang-format off
inline constexpr FlagBit adapterFlagBits[] = {
    {flag::readOnly,                 "read-only"},
    {flag::readOnlyProxy,            "read-only proxy"},
    {flag::applying,                 "applying"},
    {flag::deletionMark,             "deletion mark"},
    {flag::weakReference,            "weak reference"},
    {flag::bit100,                   "bit 0x100"},
    {flag::syncModeChange,           "sync-mode change"},
    {flag::synchronisedMode,         "synchronised mode"},
    {flag::handlingScheduledFlowOut, "handling scheduled flow-out"},
    {flag::noAnnounce,               "no announce"},
    {flag::bit4000000,               "bit 0x4000000"},
    {flag::bit8000000,               "bit 0x8000000"},
};
// clang-format on

// A later mount on the same log replaces the bits under the notification mask and keeps the
// others.
inline constexpr std::uint32_t notificationBitMask = 0xfa8fffff;
inline constexpr std::uint32_t keptStateBits = 0x05700000;
inline constexpr std::uint32_t keptStateBitList[] = {0x100000, 0x200000, 0x400000, 0x1000000,
                                                     0x4000000};

// The bit set a parent's child writer hands to a child's adapter: its flag word under the
// notification mask and this mask, which clears 0x10, 0x20, 0x400, 0x800, 0x1000 and 0x2000.
inline constexpr std::uint32_t childMountMask = 0xffffc3cf;
// The type descriptor's childAttrLogIs clears only this bit under the notification mask.
inline constexpr std::uint32_t childAttrLogIsCleared = 0x400;

}  // namespace golden::attrlog
