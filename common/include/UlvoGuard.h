// The guard of every flat C function (the value types' in libcommon and the
// generated ones in libUlvoDriver) and the per-thread last error it records.
//
// Every flat call clears the calling thread's last error first (the _Destroy
// functions included); no exception leaves it; a failure returns zero (or
// nothing) and records "<function>: <reason>" for Ulvo_getLastError().
#pragma once

// The C++ headers use C++17 (std::is_void_v, inline variables, ...): say so
// before anything else fails in an older language mode.
#if defined(__cplusplus) && __cplusplus < 201703L
#error "libUlvoDriver's C++ headers need C++17 or later (-std=c++17)"
#endif

#include <exception>
#include <type_traits>

#include "UlvoErrors.h"
#include "UlvoExport.h"

namespace ulvo {

// The per-thread last error store.
ULVO_EXPORT void setLastError(const char* function, const char* message);
ULVO_EXPORT void clearLastError();

// The object behind a handle; a null handle is a NullHandleError.
template <typename T>
T& ref(T* p) {
    if (!p) throw NullHandleError("null handle");
    return *p;
}

// The object an out-handle names, which a flat function's result goes into; a
// null out-handle is a NullHandleError that says so.
template <typename T>
T& outRef(T* p) {
    if (!p) throw NullHandleError("null out-handle");
    return *p;
}

// Runs f for the flat function `function`: no exception leaves; a failure
// returns R{} (or nothing) and is recorded as the thread's last error.  Every
// exception of the library is a std::exception (and a ulvo::Error), and so is
// std::bad_alloc: each is recorded with its what().
template <typename R, typename F>
R flat(const char* function, F&& f) noexcept {
    clearLastError();
    try {
        return f();
    } catch (const std::exception& e) {
        setLastError(function, e.what());
    } catch (...) {
        setLastError(function, "unknown error");
    }
    if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace ulvo
