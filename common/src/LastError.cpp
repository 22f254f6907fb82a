// The per-thread last error of the flat C functions.
#include <string>

#include "ThreadState.h"
#include "UlvoCommon.h"
#include "UlvoGuard.h"

using ulvo::detail::ThreadState;

// The flag and the text are the thread state's, which outlives the thread's
// C++ thread_local objects (a flat call from their destructors, an atexit
// handler or a static destructor still has them) and, when it ends, takes both
// with it.  Reading them does not begin the state: the check every flat call
// makes at entry is a plain read of the flag.
namespace ulvo {
void setLastError(const char* function, const char* message) {
    ThreadState& ts = detail::threadState();
    if (!ts.lastError) ts.lastError = new std::string();
    *ts.lastError = std::string(function ? function : "") + ": " + (message ? message : "");
    ts.failed = true;
}
void clearLastError() {
    ThreadState& ts = detail::threadStateAsIs();
    if (ts.failed) {
        ts.failed = false;
        ts.lastError->clear();
    }
}
}  // namespace ulvo

extern "C" {
const char* Ulvo_getLastError(void) {
    const ThreadState& ts = ulvo::detail::threadStateAsIs();
    return ts.failed ? ts.lastError->c_str() : "";
}
int Ulvo_hasError(void) { return ulvo::detail::threadStateAsIs().failed ? 1 : 0; }
void Ulvo_clearLastError(void) { ulvo::clearLastError(); }
}  // extern "C"
