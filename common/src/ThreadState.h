// Per-thread state of the bridge: what the calling thread's attachment is, how
// many attach and detach calls it made, how many global references it made and
// released, the classes it has looked up and the flat functions' last error.
// The bridge (JNIBridge), the environment wrapper (EnvWrapper), the proxies'
// base (BaseJavaClass) and the last-error store read and write it.
//
// Lifetime.  A thread's state ends with a POSIX thread-specific-data destructor,
// not with a C++ thread_local destructor: at a thread's end the C library runs
// every C++ thread_local destructor first, then the thread-specific-data
// destructors; at exit() the main thread runs its thread_local destructors
// before the atexit handlers and static destructors, and no thread-specific-
// data destructor at all.  So a proxy used by a thread_local destructor, by an
// atexit handler or by a static destructor still finds the thread's state
// alive.  The state itself is a trivially destructible thread_local, valid
// memory until the thread is gone; ending it detaches a thread the bridge
// attached and frees what it owns.  A call made after that (from another
// thread-specific-data destructor) begins the state anew: it attaches the
// thread again and re-arms the end, which the C library runs in its next round
// of destructors, so that the thread leaves no attachment behind.
#pragma once

#include <jni.h>

#include <atomic>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ulvo {
namespace detail {

// The classes a thread has looked up, by class path: the bridge's shared
// references (BaseJavaClass).
using ClassIndex = std::unordered_map<std::string_view, jclass>;

struct ThreadState {
    JNIEnv* env = nullptr;          // the thread's environment once known
    bool attachedByBridge = false;  // detach when the thread ends
    bool begun = false;             // counted among the live threads, its end armed
    long long attachCalls = 0;
    long long detachCalls = 0;
    // Global references made through the bridge on this thread less those
    // released on it (below 0 when it released references another thread
    // made).  Written by this thread alone, so that counting shares no cache
    // line between threads; read by any (liveGlobalRefs).
    std::atomic<long long> globalRefs{0};
    ClassIndex* classes = nullptr;    // made on first use, freed at the end
    std::string* lastError = nullptr;  // likewise
};

// The calling thread's state, begun (counted and its end armed) if it is not.
ThreadState& threadState();

// Counts global references made (delta > 0) or released (delta < 0) on the
// calling thread.
inline void countGlobalRefs(long long delta) {
    std::atomic<long long>& n = threadState().globalRefs;
    n.store(n.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
}

// The global references live now: the counts of every thread, ended threads
// included.
long long liveGlobalRefs();

}  // namespace detail
}  // namespace ulvo
