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
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
    check(Ulvo_hasError() && std::strstr(Ulvo_getLastError(), "Wrapper_getName: null handle") != nullptr, where);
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

// A thread-specific-data destructor that uses proxies in a given round of the
// C library's destructor rounds (PTHREAD_DESTRUCTOR_ITERATIONS: four), after
// the bridge's own destructor has ended the thread's state: it sets its key
// again until that round comes (Rounds says how each worker calls).  The
// workers run on stacks the program maps and unmaps once it has joined them,
// so that anything the bridge still points into an ended thread's storage
// faults when it is read (liveGlobalRefs).
pthread_key_t g_rounds;

struct Rounds {
    int left;  // rounds to go, this one included
    // The thread's first proxy call is the destructor's, which calls in every
    // round; otherwise the thread used proxies and the destructor calls in the
    // last round only.
    bool everyRound;
};

// What the destructors' calls made and left to the main thread to destroy:
// each reference is counted on a worker, its release on the main thread.
std::vector<Coefficients*> g_left;

// Proxies and flat calls, with a creating constructor and a typed proxy array
// filled from it (both leave the thread attached, as far as the counts go).
void useInDestructor() {
    Coefficients* kept = Coefficients_Create();
    CoefficientsArray* run = CoefficientsArray_Create_1(&kept, 1);
    check(kept && run && CoefficientsArray_getLength(run) == 1, "a typed proxy array made by a destructor");
    CoefficientsArray_Destroy(run);
    g_left.push_back(kept);
    AutonullingConfiguration_Destroy(AutonullingConfiguration_Create_1(1, 0, 0, 1.0));
    Wrapper w;
    use(w, "proxy used by a destructor in a later round");
    useFlat("flat calls from a destructor in a later round");
}

extern "C" void inRound(void* p) {
    auto* r = static_cast<Rounds*>(p);
    if (r->everyRound || r->left == 1) useInDestructor();
    if (--r->left > 0) pthread_setspecific(g_rounds, r);
}

// Runs work(arg) on a stack of its own, unmapped after the join.
void onMappedStack(void* (*work)(void*), void* arg) {
    const size_t size = 8u << 20;
    void* stack = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    check(stack != MAP_FAILED, "mapping a stack");
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstack(&attr, stack, size);
    pthread_t t;
    check(pthread_create(&t, &attr, work, arg) == 0, "starting a worker");
    pthread_join(t, nullptr);
    pthread_attr_destroy(&attr);
    munmap(stack, size);
}

int g_round = 0;

void* roundsWorker(void* everyRound) {
    static thread_local Rounds r;
    r = {g_round, *static_cast<bool*>(everyRound)};
    if (!r.everyRound) {
        Wrapper w;
        use(w, "worker");
    }
    pthread_setspecific(g_rounds, &r);
    return nullptr;
}

int callInRound(int round) {
    g_round = round;
    Wrapper first;  // starts the machine, and makes the bridge's key before the test's
    pthread_key_create(&g_rounds, inRound);
    const long long refs = JNIBridge::liveGlobalRefs();
    for (bool everyRound : {false, true}) onMappedStack(roundsWorker, &everyRound);
    for (Coefficients* c : g_left) Coefficients_Destroy(c);
    check(g_left.size() == static_cast<size_t>(1 + round), "every round's call ran");
    check(JNIBridge::liveGlobalRefs() == refs, "references of ended threads are still counted");
    check(otherNativeThreads() == 0, "no ended thread stays attached, whichever round its last call came in");
    use(first, "main thread after the workers ended");
    return 0;
}

// A thread whose very first proxy call comes from a destructor in the last
// round: no round follows to end the state that call begins, and nothing tells
// it from the thread's life, so the thread stays attached (as documented).
// Its reference count is kept off its storage all the same: reading the live
// counts after its stack is unmapped neither faults nor loses its count.
void* lastRoundOnlyWorker(void*) {
    static thread_local Rounds r;
    r = {4, false};
    pthread_setspecific(g_rounds, &r);
    return nullptr;
}

int firstCallInLastRound() {
    Wrapper first;
    pthread_key_create(&g_rounds, inRound);
    const long long refs = JNIBridge::liveGlobalRefs();
    onMappedStack(lastRoundOnlyWorker, nullptr);
    check(g_left.size() == 1, "the last round's call ran");
    for (Coefficients* c : g_left) Coefficients_Destroy(c);
    check(JNIBridge::liveGlobalRefs() == refs, "references of a thread never ended are still counted");
    check(otherNativeThreads() == 1, "only the thread whose first call came in the last round stays attached");
    use(first, "main thread after the worker ended");
    return 0;
}

// The last error of a thread whose state has ended: recorded by a C++
// thread_local destructor, or by a thread-specific-data destructor that runs
// before the bridge's, and read by one that runs after it.  Its flag and its
// text agree: the reason, or no error.
pthread_key_t g_recordBefore, g_readAfter;

void recordError() {
    Wrapper_getName(nullptr, 0, nullptr);
    check(Ulvo_hasError(), "an error recorded while the thread ends");
}

extern "C" void recordInKey(void*) { recordError(); }

extern "C" void readAfterEnd(void*) {
    const bool failed = Ulvo_hasError() != 0;
    const char* reason = Ulvo_getLastError();
    const bool agree = failed ? std::strstr(reason, "null handle") != nullptr : *reason == '\0';
    if (!agree) std::fprintf(stderr, "Ulvo_hasError() %d, Ulvo_getLastError() \"%s\"\n", failed, reason);
    check(agree, "the last error's flag and text agree after the thread's state ended");
}

struct RecordsOnDestruction {
    bool armed = false;
    ~RecordsOnDestruction() {
        if (armed) recordError();
    }
};

int errorAfterEnd() {
    pthread_key_create(&g_recordBefore, recordInKey);
    Wrapper first;  // the bridge's key comes between the two
    pthread_key_create(&g_readAfter, readAfterEnd);
    std::thread([] {
        thread_local RecordsOnDestruction recorder;
        recorder.armed = true;
        Wrapper w;
        use(w, "worker");
        pthread_setspecific(g_readAfter, &g_readAfter);
    }).join();
    std::thread([] {
        Wrapper w;
        use(w, "worker");
        pthread_setspecific(g_recordBefore, &g_recordBefore);
        pthread_setspecific(g_readAfter, &g_readAfter);
    }).join();
    check(otherNativeThreads() == 0, "the workers are detached when they end");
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
    else if (pattern.rfind("call-in-round-", 0) == 0) status = callInRound(std::atoi(pattern.c_str() + 14));
    else if (pattern == "first-call-in-round-4") status = firstCallInLastRound();
    else if (pattern == "error-after-end") status = errorAfterEnd();
    else
        std::fprintf(stderr,
                     "usage: thread_end static-after-worker|key-destructor|thread-local-holder|atexit|"
                     "call-in-round-1..4|first-call-in-round-4|error-after-end\n");
    return g_failures ? 1 : status;
}
