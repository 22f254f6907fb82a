#include "ThreadState.h"

#include <pthread.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "EnvWrapper.h"
#include "JNIBridge.h"

namespace ulvo {
namespace detail {

namespace {

// Constant-initialised and trivially destructible: no C++ destructor ever runs
// on it, so it stays usable while its thread ends (see ThreadState.h).
thread_local ThreadState t_state;

// Every begun thread's state, for the sum of the reference counts.  Never
// destroyed: threads may end after the process's static objects are gone.
struct Threads {
    std::mutex mutex;
    std::vector<const std::atomic<long long>*> live;  // begun threads' counts
    long long endedGlobalRefs = 0;  // what ended threads' counts added up to
    pthread_key_t end{};            // its destructor ends a thread's state
};

void endThread(void* state);

Threads& threads() {
    static Threads* t = [] {
        auto* made = new Threads();
        pthread_key_create(&made->end, endThread);
        return made;
    }();
    return *t;
}

void begin(ThreadState& s) {
    Threads& t = threads();
    if (!s.globalRefs) s.globalRefs = new std::atomic<long long>(0);
    if (!s.ended) {
        std::lock_guard<std::mutex> lock(t.mutex);
        t.live.push_back(s.globalRefs);
    }
    s.begun = true;
    pthread_setspecific(t.end, &s);
}

// Ends what calls hold: the reference count goes to the ended threads' total
// (and the state leaves the live ones, unless it is late), a thread the bridge
// attached is detached, the class index is freed.
void endCalls(ThreadState& s) {
    Threads& t = threads();
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        t.endedGlobalRefs += s.globalRefs->load(std::memory_order_relaxed);
        if (!s.ended) t.live.erase(std::find(t.live.begin(), t.live.end(), s.globalRefs));
    }
    s.globalRefs->store(0, std::memory_order_relaxed);
    // A thread the bridge attached leaves no attachment behind when it ends.
    if (s.attachedByBridge) JNIBridge::getInstance()->getJavaVM()->DetachCurrentThread();
    s.env = nullptr;
    s.attachedByBridge = false;
    delete s.classes;  // the references are the bridge's, kept for the process's life
    s.classes = nullptr;
}

// The thread-specific-data destructor of a thread that began its state.
void endThread(void* state) {
    auto& s = *static_cast<ThreadState*>(state);
    endCalls(s);
    s.lateCalls = 0;  // an attachment without its detach call
    delete s.lastError;
    s.lastError = nullptr;
    delete s.globalRefs;
    s.globalRefs = nullptr;
    s.failed = false;
    s.begun = false;
    s.ended = true;
}

}  // namespace

ThreadState& threadState() {
    ThreadState& s = t_state;
    if (__builtin_expect(!s.begun, 0)) begin(s);
    return s;
}

ThreadState& threadStateAsIs() { return t_state; }

void beginLateCall(ThreadState& s) { ++s.lateCalls; }

void endLateCall(ThreadState& s) {
    if (--s.lateCalls == 0) endCalls(s);
}

void returnAttachedLate() {
    ThreadState& s = t_state;
    if (s.lateCalls != 0) endLateCall(s);
}

long long liveGlobalRefs() {
    Threads& t = threads();
    std::lock_guard<std::mutex> lock(t.mutex);
    long long sum = t.endedGlobalRefs;
    for (const std::atomic<long long>* n : t.live) sum += n->load(std::memory_order_relaxed);
    return sum;
}

}  // namespace detail
}  // namespace ulvo
