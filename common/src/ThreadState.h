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
// attached and frees what it owns, the last error included.
//
// A call made after that (from a thread-specific-data destructor that runs
// after the bridge's) begins the state again, late.  The C library runs those
// destructors in at most four rounds, so the end that such a call re-arms may
// never come: a late state never joins the live states, and the return of its
// outermost call detaches the thread, folds its reference count into the ended
// threads' total and frees its class index, whichever round the call came in.
// Its end stays armed, for the last error's text that a failed flat call left.
// Calls are counted for late states alone (lateCalls): an ordinary call only
// tests a field of its thread's state as it begins and ends, and a call that
// leaves the thread attached tests whether its attach found the state late
// (EnvWrapper::Call).  A thread whose very first call comes in the
// last round begins an ordinary state, which no round ends: nothing tells that
// round from the thread's life.  So the live states are reached through what
// they keep on the heap (their reference counts), never through the thread's
// storage: such a thread leaves its count behind, and no pointer into a stack
// or storage that may be unmapped.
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
    bool begun = false;             // its end armed; unless late, counted among the live threads
    bool ended = false;             // ended once: begun again, it is late
    bool failed = false;            // the last flat call failed: lastError holds why
    int lateCalls = 0;              // calls in progress of a late state
    long long attachCalls = 0;
    long long detachCalls = 0;
    // Global references made through the bridge on this thread less those
    // released on it (below 0 when it released references another thread
    // made).  Written by this thread alone, so that counting shares no cache
    // line between threads; read by any (liveGlobalRefs).  On the heap, made
    // when the state begins: the live counts are read through these, never
    // through a thread's storage, which is gone once the thread has ended
    // (a state begun in the last destructor round is never ended).
    std::atomic<long long>* globalRefs = nullptr;
    ClassIndex* classes = nullptr;    // made on first use, freed at the end
    std::string* lastError = nullptr;  // likewise
};

// The calling thread's state, begun (counted and its end armed) if it is not.
ThreadState& threadState();

// The calling thread's state as it is, for readers that must not begin it:
// not begun before the thread's first call, nor after its end.
ThreadState& threadStateAsIs();

// A late state's call begins (its environment is ready) and ends: the return
// of the outermost one ends what the calls hold (see above).
void beginLateCall(ThreadState& s);
void endLateCall(ThreadState& s);

// Counts global references made (delta > 0) or released (delta < 0) on the
// calling thread.
inline void countGlobalRefs(long long delta) {
    std::atomic<long long>& n = *threadState().globalRefs;
    n.store(n.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
}

// The global references live now: the counts of every thread, ended threads
// included.
long long liveGlobalRefs();

}  // namespace detail
}  // namespace ulvo
