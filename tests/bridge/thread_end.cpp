// Proxies used while a thread, or the process, ends: after the C library has run
// the thread's C++ thread_local destructors, from thread-specific-data
// destructors, from atexit handlers and from static destructors.
//
//     thread_end PATTERN
//
// Each pattern is an ordinary program of its own (how a process ends is what is
// tested): it exits 0 when every call worked and no thread that ended is still
// attached to the Java virtual machine; a call that used a freed environment
// crashes the process instead (or, under AddressSanitizer, is reported).
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "JvmTestSupport.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

int g_failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++g_failures;
    }
}

// Opens the simulated spectrometers through w and reads the first one's name.
void use(Wrapper& w, const char* where) {
    const bool opened = w.openAllSpectrometers() > 0;
    check(opened, where);
    if (opened) check(!w.getName(0).str().empty(), where);
}

// The same through the flat functions, with a failure whose reason is read
// back: the last error is per thread too.
void useFlat(const char* where) {
    Wrapper* w = Wrapper_Create();
    check(w != nullptr && Wrapper_openAllSpectrometers(w) > 0, where);
    Wrapper_getName(nullptr, 0, nullptr);
    check(Ulvo_hasError() && std::strstr(Ulvo_getLastError(), "null handle") != nullptr, where);
    Wrapper_Destroy(w);
}

// Java threads that native threads stand for: the one that created the
// machine ("main") and those the bridge attached ("ulvo-native-..."), less the
// calling thread.
int otherNativeThreads() {
    using namespace testing_support;
    JNIEnv* e = env();
    // Every call that may throw is followed by a check, as -Xcheck:jni asks.
    auto checked = [e](auto result) {
        if (e->ExceptionCheck()) {
            e->ExceptionDescribe();
            std::abort();
        }
        return result;
    };
    jobject current = callStaticObject("java/lang/Thread", "currentThread", "()Ljava/lang/Thread;");
    const std::string me = toString(current);
    e->DeleteGlobalRef(current);
    jobject all = callStaticObject("java/lang/Thread", "getAllStackTraces", "()Ljava/util/Map;");
    jclass mapClass = e->GetObjectClass(all);
    jobject keys = checked(e->CallObjectMethod(all, e->GetMethodID(mapClass, "keySet", "()Ljava/util/Set;")));
    jclass setClass = e->GetObjectClass(keys);
    auto threads = static_cast<jobjectArray>(
        checked(e->CallObjectMethod(keys, e->GetMethodID(setClass, "toArray", "()[Ljava/lang/Object;"))));
    int others = 0;
    for (jsize i = 0; i < e->GetArrayLength(threads); ++i) {
        jobject t = checked(e->GetObjectArrayElement(threads, i));
        const std::string text = toString(t);  // Thread[name,priority,group]
        if ((text.rfind("Thread[main,", 0) == 0 || text.rfind("Thread[ulvo-native-", 0) == 0) && text != me) {
            std::fprintf(stderr, "still attached: %s\n", text.c_str());
            ++others;
        }
        e->DeleteLocalRef(t);
    }
    e->DeleteLocalRef(threads);
    e->DeleteLocalRef(setClass);
    e->DeleteLocalRef(keys);
    e->DeleteLocalRef(mapClass);
    e->DeleteGlobalRef(all);
    return others;
}

// A worker starts the machine; the main thread's static proxy is destroyed at
// exit, after the main thread's thread_local objects.
int staticAfterWorker() {
    std::thread([] {
        Wrapper w;
        use(w, "worker starting the machine");
    }).join();
    static Wrapper g;
    use(g, "static proxy");
    check(otherNativeThreads() == 0, "the thread that started the machine is detached when it ends");
    return 0;
}

// Proxies destroyed by thread-specific-data destructors of a thread the bridge
// attached: one whose key was made before the bridge's own, one after it (the C
// library runs them by key, so one runs after the bridge has ended the thread).
pthread_key_t g_before, g_after;

extern "C" void destroyProxy(void* p) {
    auto* w = static_cast<Wrapper*>(p);
    use(*w, "proxy used by a thread-specific-data destructor");
    delete w;
    useFlat("flat calls from a thread-specific-data destructor");
}

int keyDestructor() {
    pthread_key_create(&g_before, destroyProxy);
    Wrapper first;  // starts the machine on the main thread, and the bridge's key
    pthread_key_create(&g_after, destroyProxy);
    std::thread([] {
        pthread_setspecific(g_before, new Wrapper());
        pthread_setspecific(g_after, new Wrapper());
    }).join();
    use(first, "main thread after the worker ended");
    check(otherNativeThreads() == 0, "a thread re-attached by a destructor is detached again");
    return 0;
}

// A thread_local holder that the thread made before its first proxy call: its
// destructor runs after the C library ended every thread_local made later.
struct Holder {
    std::unique_ptr<Wrapper> proxy;
    ~Holder() {
        if (!proxy) return;
        use(*proxy, "proxy held by a thread_local");
        proxy.reset();
        useFlat("flat calls from a thread_local destructor");
    }
};

int threadLocalHolder() {
    Wrapper first;  // the machine runs before the worker starts
    std::thread([] {
        thread_local Holder holder;
        holder.proxy.reset(new Wrapper());
        use(*holder.proxy, "worker");
        useFlat("worker's flat calls");  // its last error made after the holder
    }).join();
    use(first, "main thread after the worker ended");
    check(otherNativeThreads() == 0, "the worker is detached when it ends");
    return 0;
}

// An atexit handler destroys a proxy on the main thread when another thread
// started the machine.
Wrapper* g_atExit = nullptr;

int atExitHandler() {
    // Registered before any proxy call: it runs after the static objects the
    // bridge makes on its first call would have been destroyed.
    std::atexit([] {
        use(*g_atExit, "proxy used by an atexit handler");
        delete g_atExit;
        useFlat("flat calls from an atexit handler");
        if (g_failures) std::_Exit(1);
    });
    std::thread([] {
        Wrapper w;
        use(w, "worker starting the machine");
    }).join();
    g_atExit = new Wrapper();
    use(*g_atExit, "main thread");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string pattern = argc > 1 ? argv[1] : "";
    int status = 2;
    if (pattern == "static-after-worker") status = staticAfterWorker();
    else if (pattern == "key-destructor") status = keyDestructor();
    else if (pattern == "thread-local-holder") status = threadLocalHolder();
    else if (pattern == "atexit") status = atExitHandler();
    else std::fprintf(stderr, "usage: thread_end static-after-worker|key-destructor|thread-local-holder|atexit\n");
    return g_failures ? 1 : status;
}
