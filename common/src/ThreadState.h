// Per-thread attachment state of the bridge.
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

ThreadState& threadState();

}  // namespace detail
}  // namespace ulvo
