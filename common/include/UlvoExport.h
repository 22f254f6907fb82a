// Symbol visibility for the bridge and the proxy library.
#pragma once

#if defined(__GNUC__)
#define ULVO_EXPORT __attribute__((visibility("default")))
#else
#define ULVO_EXPORT
#endif
