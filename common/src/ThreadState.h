// Per-thread attachment state of the bridge: what the calling thread's
// attachment is and how many attach and detach calls it made.  Stands on JNI
// alone; the bridge (JNIBridge) and the environment wrapper (EnvWrapper) both
// read and write it.
#pragma once

#include <jni.h>

namespace ulvo {
namespace detail {

struct ThreadState {
    JNIEnv* env = nullptr;          // the thread's environment once known
    JavaVM* vm = nullptr;           // the machine the bridge attached it to
    bool attachedByBridge = false;  // detach when the thread ends
    long long attachCalls = 0;
    long long detachCalls = 0;
    ~ThreadState();
};

// The calling thread's state; the bridge detaches a thread it attached when
// the thread ends.
ThreadState& threadState();

}  // namespace detail
}  // namespace ulvo
