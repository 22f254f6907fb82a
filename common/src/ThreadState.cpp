#include "ThreadState.h"

namespace ulvo {
namespace detail {

ThreadState::~ThreadState() {
    // A thread the bridge attached leaves no attachment behind when it ends.
    if (attachedByBridge && vm) vm->DetachCurrentThread();
}

ThreadState& threadState() {
    static thread_local ThreadState state;
    return state;
}

}  // namespace detail
}  // namespace ulvo
