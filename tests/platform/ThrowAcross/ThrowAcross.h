// Throws framework exceptions from a library of its own.
#pragma once

__attribute__((visibility("default"))) void throwRangeAcross(char const* text);
__attribute__((visibility("default"))) void makeLongVrfNameAcross();
