/* Symbol visibility for the bridge and the proxy library (C and C++). */
#ifndef ULVO_EXPORT_H
#define ULVO_EXPORT_H

#if defined(__GNUC__)
#define ULVO_EXPORT __attribute__((visibility("default")))
#else
#define ULVO_EXPORT
#endif

#endif
