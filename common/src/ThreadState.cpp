#include "ThreadState.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace ulvo {
namespace detail {
namespace {

// Every thread's state, for the sum of the reference counts.  Never destroyed:
// threads may end after the process's static objects are gone.
struct Threads {
    std::mutex mutex;
    std::vector<const ThreadState*> live;
    long long endedGlobalRefs = 0;  // what ended threads' counts added up to
};
Threads& threads() {
    static Threads* t = new Threads();
    return *t;
}

}  // namespace

ThreadState::ThreadState() {
    Threads& t = threads();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.live.push_back(this);
}

ThreadState::~ThreadState() {
    {
        Threads& t = threads();
        std::lock_guard<std::mutex> lock(t.mutex);
        t.endedGlobalRefs += globalRefs.load(std::memory_order_relaxed);
        t.live.erase(std::find(t.live.begin(), t.live.end(), this));
    }
    // A thread the bridge attached leaves no attachment behind when it ends.
    if (attachedByBridge && vm) vm->DetachCurrentThread();
}

ThreadState& threadState() {
    static thread_local ThreadState state;
    return state;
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
