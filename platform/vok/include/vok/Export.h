// Symbol visibility of the framework stand-in; everything else is hidden.
#pragma once

#define VOK_EXPORT __attribute__((visibility("default")))
