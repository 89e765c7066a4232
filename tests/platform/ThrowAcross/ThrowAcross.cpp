/*
 * Throws a range exception directly, or constructs a VrfName from 101 characters.
 */
#include "ThrowAcross.h"

#include <string>

#include <l3/VrfName.h>

void throwRangeAcross(char const* text) { throw Vok::RangeException(Vok::String8(text)); }
void makeLongVrfNameAcross() { L3::VrfName v(std::string(101, 'v').c_str()); }
