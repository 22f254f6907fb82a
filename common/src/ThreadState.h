// Per-thread state of the bridge: what the calling thread's attachment is, how
// many attach and detach calls it made, and how many global references it
// made and released.  Stands on JNI alone; the bridge (JNIBridge) and the
// environment wrapper (EnvWrapper) both read and write it.
#pragma once

#include <jni.h>

#include <atomic>

namespace ulvo {
namespace detail {

struct ThreadState {
    JNIEnv* env = nullptr;          // the thread's environment once known
    JavaVM* vm = nullptr;           // the machine the bridge attached it to
    bool attachedByBridge = false;  // detach when the thread ends
    long long attachCalls = 0;
    long long detachCalls = 0;
    // Global references made through the bridge on this thread less those
    // released on it (below 0 when it released references another thread
    // made).  Written by this thread alone, so that counting shares no cache
    // line between threads; read by any (liveGlobalRefs).
    std::atomic<long long> globalRefs{0};
    ThreadState();
    ~ThreadState();
    ThreadState(const ThreadState&) = delete;
    ThreadState& operator=(const ThreadState&) = delete;
};

// The calling thread's state; the bridge detaches a thread it attached when
// the thread ends.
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
