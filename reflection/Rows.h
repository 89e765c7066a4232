// What each row kind of an entity type's attribute list (entity/Attributes.h) means to the
// reflective interface and its adapter. One list expands, through the dispatchers below, into:
//
//   DOVRIN_GENERIC_IF_STEP_ROW     the interface's table of notifying attributes, in list order
//                                  (a step type per row, followed by a comma)
//   DOVRIN_GENERIC_IF_MEMBER_ROW   the interface's onA() and onA(key)
//   DOVRIN_GENERIC_IF_ADAPTER_ROW  the adapter's forwarding overrides
//   DOVRIN_GENERIC_IF_NAME_ROW     the cases of X::attributeString
//
// What each kind is here, by its form or family (entity/Attributes.h):
//   PLAIN (VALUE, CHILD)         notifies at once or deferred, without a key
//   METADATA (QUEUE_METADATA)    asks for deferral and for the activity, never notifies
//   BY_KEY (KEYED, CHILDREN,     notifies with the interface of the changed key
//   QUEUE)
//   FIXED (the constants)        notifies nothing; named only
// Every row is named by attributeString unless it carries the flag unnamed.
//
// The rows are expanded inside X::GenericIf_, where Reflected names X (there the framework's
// NotifieeConst would be found before X's).
#pragma once

#include "entity/Attributes.h"

// --- The interface's table: one step type per notifying row.
#define DOVRIN_GENERIC_IF_STEP_ROW(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_GENERIC_IF_STEP_, KIND, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_STEP_PLAIN DOVRIN_DOES(DOVRIN_GENERIC_IF_UNKEYED_STEP)
#define DOVRIN_GENERIC_IF_STEP_METADATA DOVRIN_DOES(DOVRIN_GENERIC_IF_SILENT_STEP)
#define DOVRIN_GENERIC_IF_STEP_BY_KEY DOVRIN_DOES(DOVRIN_GENERIC_IF_KEYED_STEP_ROW)
#define DOVRIN_GENERIC_IF_UNKEYED_STEP(KIND, ID, ...) Dovrin::reflection::Unkeyed<ID>,
#define DOVRIN_GENERIC_IF_SILENT_STEP(KIND, ID, ...) Dovrin::reflection::Silent<ID>,
#define DOVRIN_GENERIC_IF_KEYED_STEP_ROW(KIND, ID, NAME, CALLBACK, KEY, ...) \
  DOVRIN_GENERIC_IF_KEYED_STEP(ID, NAME, KEY, DOVRIN_FLAGS_AFTER_1(__VA_ARGS__)),
#define DOVRIN_GENERIC_IF_KEYED_STEP(ID, NAME, KEY, FLAGS) \
  Dovrin::reflection::Keyed<ID, KEY, FLAGS, &Reflected::NotifieeConst::NAME##Slot>

// --- The interface's own members, by the reactor base's callback names.
#define DOVRIN_GENERIC_IF_MEMBER_ROW(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_GENERIC_IF_MEMBER_, KIND, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_MEMBER_PLAIN DOVRIN_DOES(DOVRIN_GENERIC_IF_UNKEYED_MEMBER)
#define DOVRIN_GENERIC_IF_MEMBER_METADATA DOVRIN_DOES(DOVRIN_GENERIC_IF_SILENT_MEMBER)
#define DOVRIN_GENERIC_IF_MEMBER_BY_KEY DOVRIN_DOES(DOVRIN_GENERIC_IF_KEYED_MEMBER)
#define DOVRIN_GENERIC_IF_UNKEYED_MEMBER(KIND, ID, NAME, CALLBACK, ...) \
  void on##CALLBACK() { notifyUnkeyed<ID>(); }
#define DOVRIN_GENERIC_IF_SILENT_MEMBER(KIND, ID, NAME, CALLBACK, ...) \
  void on##CALLBACK() { notifySilent<ID>(); }
#define DOVRIN_GENERIC_IF_KEYED_MEMBER(KIND, ID, NAME, CALLBACK, KEY, ...)            \
  using CALLBACK##Step =                                                              \
      DOVRIN_GENERIC_IF_KEYED_STEP(ID, NAME, KEY, DOVRIN_FLAGS_AFTER_1(__VA_ARGS__)); \
  void on##CALLBACK(CALLBACK##Step::Param key) { notifyKeyed<CALLBACK##Step>(key); }  \
  void on##CALLBACK() { onAttribute(ID); }

// --- The adapter's forwards: nothing once the interface is gone.
#define DOVRIN_GENERIC_IF_ADAPTER_ROW(KIND, ...) \
  DOVRIN_ROW_EXPAND(DOVRIN_GENERIC_IF_ADAPTER_, KIND, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_ADAPTER_PLAIN DOVRIN_DOES(DOVRIN_GENERIC_IF_UNKEYED_FORWARD)
#define DOVRIN_GENERIC_IF_ADAPTER_BY_KEY DOVRIN_DOES(DOVRIN_GENERIC_IF_KEYED_FORWARD)
#define DOVRIN_GENERIC_IF_UNKEYED_FORWARD(KIND, ID, NAME, CALLBACK, ...) \
  void on##CALLBACK() override {                                         \
    if (GenericIf_* i = interface()) i->on##CALLBACK();                  \
  }
// The keyless callback skips the interface's own: the generic notification of the whole.
#define DOVRIN_GENERIC_IF_KEYED_FORWARD(KIND, ID, NAME, CALLBACK, ...) \
  void on##CALLBACK(GenericIf_::CALLBACK##Step::Param key) override {  \
    if (GenericIf_* i = interface()) i->on##CALLBACK(key);             \
  }                                                                    \
  void on##CALLBACK() override {                                       \
    if (GenericIf_* i = interface()) i->onAttribute(ID);               \
  }

// --- attributeString: a case per named row, every kind alike; the row's flags are the columns
// after its kind's.
#define DOVRIN_GENERIC_IF_NAME_ROW(KIND, ID, NAME, ...) \
  DOVRIN_APPLY(DOVRIN_GENERIC_IF_NAME_CASE, DOVRIN_KIND_##KIND, ID, NAME, __VA_ARGS__)
#define DOVRIN_GENERIC_IF_NAME_CASE(ENUMERATOR, COLUMNS, FORM, FAMILY, ID, NAME, ...)      \
  case ID:                                                                                 \
    if ((DOVRIN_FLAGS_AFTER_##COLUMNS(__VA_ARGS__) & Dovrin::attributeFlag::unnamed) == 0) \
      return Vok::String8(#NAME);                                                          \
    break;
