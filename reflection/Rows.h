// What each row kind of an entity type's attribute list (entity/Attributes.h) means to the
// reflective interface and its adapter. One list expands, through the dispatchers below, into:
//
//   DOVRIN_GENERIC_IF_STEP_ROW     the interface's table of notifying attributes, in list order
//                                  (a step type per row, followed by a comma)
//   DOVRIN_GENERIC_IF_MEMBER_ROW   the interface's onA() and onA(key)
//   DOVRIN_GENERIC_IF_ADAPTER_ROW  the adapter's forwarding overrides
//   DOVRIN_GENERIC_IF_NAME_ROW     the cases of X::attributeString
//
// What each kind is here:
//   SCALAR, CHECKED, VIRTUAL, CHILD  notifies at once or deferred, without a key
//   QUEUE_METADATA                   asks for deferral and for the activity, never notifies
//   KEYED, CHILDREN, QUEUE           notifies with the interface of the changed key
//   CONSTANT, TEXT_CONSTANT,         notifies nothing; named only
//   BUILT_CONSTANT
// Every row is named by attributeString unless it carries the flag unnamed.
//
// The rows are expanded inside X::GenericIf_, where Reflected names X (there the framework's
// NotifieeConst would be found before X's).
#pragma once

#include "entity/Attributes.h"

#define DOVRIN_GENERIC_IF_NAME_ROW(KIND, ...) DOVRIN_GENERIC_IF_NAME_##KIND(__VA_ARGS__)

// --- The interface's table: one step type per notifying row.
#define DOVRIN_GENERIC_IF_STEP_ROW(KIND, ...) DOVRIN_GENERIC_IF_STEP_##KIND(__VA_ARGS__)
#define DOVRIN_GENERIC_IF_STEP_UNKEYED(ID, ...) Dovrin::reflection::Unkeyed<ID>,
#define DOVRIN_GENERIC_IF_STEP_SCALAR DOVRIN_GENERIC_IF_STEP_UNKEYED
#define DOVRIN_GENERIC_IF_STEP_CHECKED DOVRIN_GENERIC_IF_STEP_UNKEYED
#define DOVRIN_GENERIC_IF_STEP_VIRTUAL DOVRIN_GENERIC_IF_STEP_UNKEYED
#define DOVRIN_GENERIC_IF_STEP_CHILD DOVRIN_GENERIC_IF_STEP_UNKEYED
#define DOVRIN_GENERIC_IF_STEP_QUEUE_METADATA(ID, ...) Dovrin::reflection::Silent<ID>,
#define DOVRIN_GENERIC_IF_STEP_NONE(...)
#define DOVRIN_GENERIC_IF_STEP_CONSTANT DOVRIN_GENERIC_IF_STEP_NONE
#define DOVRIN_GENERIC_IF_STEP_TEXT_CONSTANT DOVRIN_GENERIC_IF_STEP_NONE
#define DOVRIN_GENERIC_IF_STEP_BUILT_CONSTANT DOVRIN_GENERIC_IF_STEP_NONE
#define DOVRIN_GENERIC_IF_STEP_KEYED(ID, NAME, CALLBACK, KEY, ...) \
  DOVRIN_GENERIC_IF_KEYED_STEP(ID, NAME, KEY, DOVRIN_FLAGS_AFTER_1(__VA_ARGS__)),
#define DOVRIN_GENERIC_IF_STEP_CHILDREN DOVRIN_GENERIC_IF_STEP_KEYED
#define DOVRIN_GENERIC_IF_STEP_QUEUE DOVRIN_GENERIC_IF_STEP_KEYED
#define DOVRIN_GENERIC_IF_KEYED_STEP(ID, NAME, KEY, FLAGS) \
  Dovrin::reflection::Keyed<ID, KEY, FLAGS, &Reflected::NotifieeConst::NAME##Slot>

// --- The interface's own members, by the reactor base's callback names.
#define DOVRIN_GENERIC_IF_MEMBER_ROW(KIND, ...) DOVRIN_GENERIC_IF_MEMBER_##KIND(__VA_ARGS__)
#define DOVRIN_GENERIC_IF_MEMBER_UNKEYED(ID, NAME, CALLBACK, ...) \
  void on##CALLBACK() { notifyUnkeyed<ID>(); }
#define DOVRIN_GENERIC_IF_MEMBER_SCALAR DOVRIN_GENERIC_IF_MEMBER_UNKEYED
#define DOVRIN_GENERIC_IF_MEMBER_CHECKED DOVRIN_GENERIC_IF_MEMBER_UNKEYED
#define DOVRIN_GENERIC_IF_MEMBER_VIRTUAL DOVRIN_GENERIC_IF_MEMBER_UNKEYED
#define DOVRIN_GENERIC_IF_MEMBER_CHILD DOVRIN_GENERIC_IF_MEMBER_UNKEYED
#define DOVRIN_GENERIC_IF_MEMBER_QUEUE_METADATA(ID, NAME, CALLBACK, ...) \
  void on##CALLBACK() { notifySilent<ID>(); }
#define DOVRIN_GENERIC_IF_MEMBER_NONE(...)
#define DOVRIN_GENERIC_IF_MEMBER_CONSTANT DOVRIN_GENERIC_IF_MEMBER_NONE
#define DOVRIN_GENERIC_IF_MEMBER_TEXT_CONSTANT DOVRIN_GENERIC_IF_MEMBER_NONE
#define DOVRIN_GENERIC_IF_MEMBER_BUILT_CONSTANT DOVRIN_GENERIC_IF_MEMBER_NONE
#define DOVRIN_GENERIC_IF_MEMBER_KEYED(ID, NAME, CALLBACK, KEY, ...)                  \
  using CALLBACK##Step =                                                              \
      DOVRIN_GENERIC_IF_KEYED_STEP(ID, NAME, KEY, DOVRIN_FLAGS_AFTER_1(__VA_ARGS__)); \
  void on##CALLBACK(CALLBACK##Step::Param key) { notifyKeyed<CALLBACK##Step>(key); }  \
  void on##CALLBACK() { onAttribute(ID); }
#define DOVRIN_GENERIC_IF_MEMBER_CHILDREN DOVRIN_GENERIC_IF_MEMBER_KEYED
#define DOVRIN_GENERIC_IF_MEMBER_QUEUE DOVRIN_GENERIC_IF_MEMBER_KEYED

// --- The adapter's forwards: nothing once the interface is gone.
#define DOVRIN_GENERIC_IF_ADAPTER_ROW(KIND, ...) DOVRIN_GENERIC_IF_ADAPTER_##KIND(__VA_ARGS__)
#define DOVRIN_GENERIC_IF_ADAPTER_UNKEYED(ID, NAME, CALLBACK, ...) \
  void on##CALLBACK() override {                                   \
    if (GenericIf_* i = interface()) i->on##CALLBACK();            \
  }
#define DOVRIN_GENERIC_IF_ADAPTER_SCALAR DOVRIN_GENERIC_IF_ADAPTER_UNKEYED
#define DOVRIN_GENERIC_IF_ADAPTER_CHECKED DOVRIN_GENERIC_IF_ADAPTER_UNKEYED
#define DOVRIN_GENERIC_IF_ADAPTER_VIRTUAL DOVRIN_GENERIC_IF_ADAPTER_UNKEYED
#define DOVRIN_GENERIC_IF_ADAPTER_CHILD DOVRIN_GENERIC_IF_ADAPTER_UNKEYED
#define DOVRIN_GENERIC_IF_ADAPTER_QUEUE_METADATA DOVRIN_GENERIC_IF_ADAPTER_UNKEYED
#define DOVRIN_GENERIC_IF_ADAPTER_NONE(...)
#define DOVRIN_GENERIC_IF_ADAPTER_CONSTANT DOVRIN_GENERIC_IF_ADAPTER_NONE
#define DOVRIN_GENERIC_IF_ADAPTER_TEXT_CONSTANT DOVRIN_GENERIC_IF_ADAPTER_NONE
#define DOVRIN_GENERIC_IF_ADAPTER_BUILT_CONSTANT DOVRIN_GENERIC_IF_ADAPTER_NONE
// The keyless callback skips the interface's own: the generic notification of the whole.
#define DOVRIN_GENERIC_IF_ADAPTER_KEYED(ID, NAME, CALLBACK, ...)      \
  void on##CALLBACK(GenericIf_::CALLBACK##Step::Param key) override { \
    if (GenericIf_* i = interface()) i->on##CALLBACK(key);            \
  }                                                                   \
  void on##CALLBACK() override {                                      \
    if (GenericIf_* i = interface()) i->onAttribute(ID);              \
  }
#define DOVRIN_GENERIC_IF_ADAPTER_CHILDREN DOVRIN_GENERIC_IF_ADAPTER_KEYED
#define DOVRIN_GENERIC_IF_ADAPTER_QUEUE DOVRIN_GENERIC_IF_ADAPTER_KEYED

// --- attributeString: a case per named row; the row's flags are the columns after its kind's.
#define DOVRIN_GENERIC_IF_NAME_ROW_OF(KIND, ID, NAME, ...) \
  DOVRIN_APPLY(DOVRIN_GENERIC_IF_NAME_CASE, DOVRIN_KIND_##KIND, ID, NAME, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_NAME_CASE(ENUMERATOR, COLUMNS, ID, NAME, ...)                    \
  case ID:                                                                                 \
    if ((DOVRIN_FLAGS_AFTER_##COLUMNS(__VA_ARGS__) & Dovrin::attributeFlag::unnamed) == 0) \
      return Vok::String8(#NAME);                                                          \
    break;
#define DOVRIN_GENERIC_IF_NAME_SCALAR(...) DOVRIN_GENERIC_IF_NAME_ROW_OF(SCALAR, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_NAME_CHECKED(...) DOVRIN_GENERIC_IF_NAME_ROW_OF(CHECKED, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_NAME_VIRTUAL(...) DOVRIN_GENERIC_IF_NAME_ROW_OF(VIRTUAL, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_NAME_CONSTANT(...) DOVRIN_GENERIC_IF_NAME_ROW_OF(CONSTANT, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_NAME_TEXT_CONSTANT(...) \
  DOVRIN_GENERIC_IF_NAME_ROW_OF(TEXT_CONSTANT, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_NAME_BUILT_CONSTANT(...) \
  DOVRIN_GENERIC_IF_NAME_ROW_OF(BUILT_CONSTANT, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_NAME_KEYED(...) DOVRIN_GENERIC_IF_NAME_ROW_OF(KEYED, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_NAME_CHILDREN(...) DOVRIN_GENERIC_IF_NAME_ROW_OF(CHILDREN, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_NAME_CHILD(...) DOVRIN_GENERIC_IF_NAME_ROW_OF(CHILD, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_NAME_QUEUE(...) DOVRIN_GENERIC_IF_NAME_ROW_OF(QUEUE, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_NAME_QUEUE_METADATA(...) \
  DOVRIN_GENERIC_IF_NAME_ROW_OF(QUEUE_METADATA, __VA_ARGS__)
