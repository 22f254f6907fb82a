// The per-thread last error of the flat C functions.
#include <string>

#include "ThreadState.h"
#include "UlvoCommon.h"
#include "UlvoGuard.h"

namespace {

// The flag is a trivial thread-local, so that the check every flat call makes
// at entry needs no initialisation guard; the text, touched only on failure,
// is the thread state's (which outlives the thread's C++ thread_local objects:
// a flat call from their destructors, an atexit handler or a static destructor
// still has it).
thread_local bool t_failed = false;
std::string& lastErrorText() {
    ulvo::detail::ThreadState& ts = ulvo::detail::threadState();
    if (!ts.lastError) ts.lastError = new std::string();
    return *ts.lastError;
}

}  // namespace

namespace ulvo {
void setLastError(const char* function, const char* message) {
    t_failed = true;
    lastErrorText() = std::string(function ? function : "") + ": " + (message ? message : "");
}
void clearLastError() {
    if (t_failed) {
        t_failed = false;
        lastErrorText().clear();
    }
}
}  // namespace ulvo

extern "C" {
const char* Ulvo_getLastError(void) { return t_failed ? lastErrorText().c_str() : ""; }
int Ulvo_hasError(void) { return t_failed ? 1 : 0; }
void Ulvo_clearLastError(void) { ulvo::clearLastError(); }
}  // extern "C"
