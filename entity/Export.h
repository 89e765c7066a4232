// Symbol visibility of libDovrin: what carries DOVRIN_EXPORT is the library's interface,
// everything else stays hidden.
#pragma once

#define DOVRIN_EXPORT __attribute__((visibility("default")))
