// The framework's built-in value types, one list: Vok::Builtin<T> exists for each of the
// first six, and Vok::Name has its own type object beside them.
#pragma once

#define VOK_BUILTIN_TYPES(X) \
  X(bool)                    \
  X(unsigned char)           \
  X(unsigned short)          \
  X(unsigned int)            \
  X(double)                  \
  X(String8)

#define VOK_BUILTIN_VALUE_TYPES(X) VOK_BUILTIN_TYPES(X) X(Name)
