#include "ThreadState.h"

#include <pthread.h>

#include <algorithm>
#include <mutex>
#include <vector>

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
    std::vector<const ThreadState*> live;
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
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        t.live.push_back(&s);
    }
    s.begun = true;
    pthread_setspecific(t.end, &s);
}

// The thread-specific-data destructor of a thread that began its state.
void endThread(void* state) {
    auto& s = *static_cast<ThreadState*>(state);
    Threads& t = threads();
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        t.endedGlobalRefs += s.globalRefs.load(std::memory_order_relaxed);
        t.live.erase(std::find(t.live.begin(), t.live.end(), &s));
    }
    s.globalRefs.store(0, std::memory_order_relaxed);
    // A thread the bridge attached leaves no attachment behind when it ends.
    if (s.attachedByBridge) JNIBridge::getInstance()->getJavaVM()->DetachCurrentThread();
    s.env = nullptr;
    s.attachedByBridge = false;
    delete s.classes;  // the references are the bridge's, kept for the process's life
    s.classes = nullptr;
    delete s.lastError;
    s.lastError = nullptr;
    s.begun = false;
}

}  // namespace

ThreadState& threadState() {
    ThreadState& s = t_state;
    if (__builtin_expect(!s.begun, 0)) begin(s);
    return s;
}

long long liveGlobalRefs() {
    Threads& t = threads();
    std::lock_guard<std::mutex> lock(t.mutex);
    long long sum = t.endedGlobalRefs;
    for (const ThreadState* s : t.live) sum += s->globalRefs.load(std::memory_order_relaxed);
    return sum;
}

}  // namespace detail
}  // namespace ulvo
