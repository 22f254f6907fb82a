// Makes one driver call, the one that starts the JVM: exits 0 when it worked,
// 2 with the bridge's error when it failed.  check_jvm_options.py runs it with
// JVM options the JVM rejects by ending the process instead.
#include <cstdio>

#include "UlvoDriver.h"

int main() {
    Wrapper* wrapper = Wrapper_Create();
    if (!wrapper) {
        std::fprintf(stderr, "first call failed: %s\n", Ulvo_getLastError());
        return 2;
    }
    Wrapper_Destroy(wrapper);
    return 0;
}
