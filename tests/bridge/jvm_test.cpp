// The bridge: joining the machine, attachment of threads, exceptions,
// references.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JvmTestSupport.h"
#include "KitItem.h"
#include "KitProbe.h"
#include "UlvoBridge.h"

namespace {

using testing_support::env;

// Calling getJavaVM twice gives the same pointer, and the bridge reports that it made the machine
// itself. JNI_GetCreatedJavaVMs, asked for at most one machine, has to find exactly one, and it
// must be the bridge's pointer.
TEST(Bridge, CreatesOneMachineAndJoinsIt) {
    JavaVM* vm = JNIBridge::getInstance()->getJavaVM();
    EXPECT_EQ(vm, JNIBridge::getInstance()->getJavaVM());
    EXPECT_TRUE(JNIBridge::getInstance()->createdJavaVM());
    JavaVM* created = nullptr;
    jsize n = 0;
    ASSERT_EQ(JNI_GetCreatedJavaVMs(&created, 1, &n), JNI_OK);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(created, vm);
}

TEST(Bridge, AttachIsIdempotentAndNestsAndDetachKeepsTheOuterEnvironment) {
    EnvWrapper w(JNIBridge::getInstance());
    // The counters are read before the first attach, so the closing differences count only this
    // test's two attaches and two detaches.
    const long long attaches = JNIBridge::threadAttachCalls();
    const long long detaches = JNIBridge::threadDetachCalls();
    JNIEnv* outer = w.AttachCurrentThread();
    jstring s = w.NewStringUTF(outer, "outer");  // a reference of the outer call
    // A second attach on a thread that is already attached returns the same environment. Its
    // matching detach must not end the outer attachment.
    JNIEnv* inner = w.AttachCurrentThread();
    EXPECT_EQ(inner, outer);
    w.DetachCurrentThread();  // inner call ends
    // The outer environment and its reference are still good.
    JNIEnv* current = nullptr;
    // GetEnv asks the machine directly instead of going through the wrapper, so it shows that the
    // thread is still attached after the inner detach.
    ASSERT_EQ(JNIBridge::getInstance()->getJavaVM()->GetEnv(reinterpret_cast<void**>(&current), JNI_VERSION_1_8),
              JNI_OK);
    EXPECT_EQ(current, outer);
    // "outer" is five bytes in modified UTF-8. A length of 5 shows that the reference made in the
    // outer call still resolves.
    EXPECT_EQ(outer->GetStringUTFLength(s), 5);
    w.DeleteGlobalRef(outer, s);
    // This detach balances the first attach.
    w.DetachCurrentThread();
    EXPECT_EQ(JNIBridge::threadAttachCalls() - attaches, 2);
    EXPECT_EQ(JNIBridge::threadDetachCalls() - detaches, 2);
}

// Each block reads the counters again, so every pair of expectations measures only the statement
// between them.
TEST(Bridge, MembersAttachAndDetachOnceAndConstructorsStayAttached) {
    KitProbe probe;
    long long a = JNIBridge::threadAttachCalls(), d = JNIBridge::threadDetachCalls();
    probe.scalar(1);
    EXPECT_EQ(JNIBridge::threadAttachCalls() - a, 1);
    EXPECT_EQ(JNIBridge::threadDetachCalls() - d, 1);

    a = JNIBridge::threadAttachCalls(), d = JNIBridge::threadDetachCalls();
    // A creating constructor attaches, and its detach count stays at zero.
    KitProbe another;
    EXPECT_EQ(JNIBridge::threadAttachCalls() - a, 1);
    EXPECT_EQ(JNIBridge::threadDetachCalls() - d, 0) << "a creating constructor leaves the thread attached";

    a = JNIBridge::threadAttachCalls(), d = JNIBridge::threadDetachCalls();
    // The call attaches and detaches once. The KitItem built for the result adds a second attach
    // but no detach, so the totals are two attaches and one detach.
    KitItem item = probe.item(1);
    EXPECT_EQ(JNIBridge::threadAttachCalls() - a, 2) << "the call, and the result's creating constructor";
    EXPECT_EQ(JNIBridge::threadDetachCalls() - d, 1) << "the result is not copied on its way out";

    a = JNIBridge::threadAttachCalls(), d = JNIBridge::threadDetachCalls();
    KitProbe copy(probe);
    EXPECT_EQ(JNIBridge::threadAttachCalls() - a, 1);
    EXPECT_EQ(JNIBridge::threadDetachCalls() - d, 1) << "the copy constructor detaches";
}

TEST(Bridge, ANativeThreadThatUsedProxiesLeavesNoAttachmentBehind) {
    jobject javaThread = nullptr;
    std::string name;
    bool attachedByBridge = false;
    // javaThread, name and attachedByBridge are captured by reference and written on the worker.
    // The main thread reads them only after join.
    std::thread worker([&] {
        KitProbe probe;  // constructors leave the thread attached
        // Each pass constructs and destroys a proxy on the same native thread, a hundred times in
        // all.
        for (int i = 0; i < 100; ++i) KitProbe another;
        EXPECT_EQ(probe.twice(2), 4);
        JNIEnv* e = env();
        // The Java Thread object is kept as a global reference so it outlives the worker. It is
        // released at the end of the test.
        jobject t = testing_support::callStaticObject("java/lang/Thread", "currentThread", "()Ljava/lang/Thread;");
        javaThread = t;  // a global reference
        jobject n = testing_support::callStaticObject("com/corvane/tests/kit/KitProbe", "lastCaller",
                                                      "()Ljava/lang/String;");
        name = testing_support::javaString(static_cast<jstring>(n));
        e->DeleteGlobalRef(n);
        // This is read on the worker itself, while the bridge's attachment is still in place.
        attachedByBridge = JNIBridge::threadAttachedByBridge();
    });
    worker.join();
    EXPECT_TRUE(attachedByBridge);
    // rfind with position 0 equals 0 only when the name starts with the prefix.
    EXPECT_EQ(name.rfind("ulvo-native-", 0), 0u) << name;

    JNIEnv* e = env();
    jclass threadClass = e->GetObjectClass(javaThread);
    jmethodID isAlive = e->GetMethodID(threadClass, "isAlive", "()Z");
    jmethodID join = e->GetMethodID(threadClass, "join", "(J)V");
    // join(5000) waits up to 5000 ms for the Java thread to end. This keeps the isAlive check from
    // racing the end of the attachment when the native thread exits.
    e->CallVoidMethod(javaThread, join, static_cast<jlong>(5000));
    // A pending exception would make further JNI calls invalid, so each call is checked before the
    // next one.
    ASSERT_FALSE(e->ExceptionCheck());
    EXPECT_FALSE(e->CallBooleanMethod(javaThread, isAlive)) << "the Java thread ended with the native one";
    ASSERT_FALSE(e->ExceptionCheck());
    e->DeleteLocalRef(threadClass);
    e->DeleteGlobalRef(javaThread);
}

// scalar returns its argument plus one (41 gives 42). Each of four threads makes 2000 calls on its
// own proxy and on one shared proxy. Any wrong result is counted in an atomic, because the threads
// increment the counter at the same time.
TEST(Bridge, ThreadsRunConcurrently) {
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    KitProbe shared;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            KitProbe own;
            for (int i = 0; i < 2000; ++i)
                if (own.scalar(i) != i + 1 || shared.scalar(t) != t + 1) ++failures;
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(Bridge, LookupFailuresNameWhatWasLookedUp) {
    JNIEnv* e = env();
    EnvWrapper& w = *EnvWrapper::shared();
    try {
        // A descriptor form such as "L...;" is passed to FindClass. The failure must be a
        // NoClassDefFoundError whose text contains the name.
        w.FindClass(e, "Lcom/corvane/nothing/Here;");
        FAIL();
    } catch (const ulvo::JavaException& ex) {
        EXPECT_EQ(ex.javaClass(), "java.lang.NoClassDefFoundError");
        EXPECT_NE(std::string(ex.what()).find("com/corvane/nothing/Here"), std::string::npos) << ex.what();
    }
    jclass probe = w.FindClass(e, "com/corvane/tests/kit/KitProbe");
    try {
        // The method is looked up under the signature "(J)I". The NoSuchMethodError text must
        // contain both the name and that signature.
        w.GetMethodID(e, probe, "scalar", "(J)I");
        FAIL();
    } catch (const ulvo::JavaException& ex) {
        EXPECT_EQ(ex.javaClass(), "java.lang.NoSuchMethodError");
        EXPECT_NE(std::string(ex.what()).find("scalar(J)I"), std::string::npos) << ex.what();
    }
    // Once both failures have been converted into C++ exceptions, no Java exception is left
    // pending.
    EXPECT_FALSE(e->ExceptionCheck());
    // The class reference returned by FindClass is released by the test.
    w.DeleteGlobalRef(e, probe);
}

TEST(Bridge, DeleteGlobalRefReleasesReferencesOfEveryKind) {
    JNIEnv* e = env();
    EnvWrapper& w = *EnvWrapper::shared();
    const long long live = JNIBridge::liveGlobalRefs();
    // Only NewGlobalRef raises the bridge's count. The string from NewStringUTF is released below
    // with DeleteGlobalRef as well.
    jstring local = w.NewStringUTF(e, "x");
    jobject global = w.NewGlobalRef(e, local);
    EXPECT_EQ(JNIBridge::liveGlobalRefs(), live + 1);
    w.DeleteGlobalRef(e, local);
    w.DeleteGlobalRef(e, global);
    // Passing null is accepted, and the count ends back at its starting value.
    w.DeleteGlobalRef(e, nullptr);
    EXPECT_EQ(JNIBridge::liveGlobalRefs(), live);
}

// Each thread counts the global references it makes and releases through the
// bridge; the live count sums every thread's, ended threads included, also
// when a reference made on one thread is released on another.
TEST(Bridge, TheLiveReferenceCountSumsEveryThreadsEndedOnesIncluded) {
    EnvWrapper& w = *EnvWrapper::shared();
    // Attaching here makes e valid for the whole test. The final detach balances this attach.
    JNIEnv* e = w.AttachCurrentThread();
    const long long live = JNIBridge::liveGlobalRefs();
    jstring local = w.NewStringUTF(e, "x");
    jobject shared = w.NewGlobalRef(e, local);
    w.DeleteLocalRef(e, local);
    // This reference is made on this thread and released on worker thread 0.
    jobject releasedElsewhere = w.NewGlobalRef(e, shared);
    // The vector is sized before any thread starts, so each thread writes only its own slot and
    // nothing is reallocated.
    std::vector<jobject> made(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < made.size(); ++t)
        threads.emplace_back([&, t] {
            JNIEnv* te = w.AttachCurrentThread();
            made[t] = w.NewGlobalRef(te, shared);
            if (t == 0) w.ReleaseGlobalRef(te, releasedElsewhere);
            w.DetachCurrentThread();
        });
    for (auto& th : threads) th.join();
    // The result is 1 + 4: shared plus the four made on the ended threads. releasedElsewhere
    // counts +1 here and -1 on thread 0, so its net effect is zero. local was already deleted.
    EXPECT_EQ(JNIBridge::liveGlobalRefs() - live, 1 + 4);
    for (jobject o : made) w.ReleaseGlobalRef(e, o);
    w.DeleteGlobalRef(e, shared);
    EXPECT_EQ(JNIBridge::liveGlobalRefs(), live);
    w.DetachCurrentThread();
}

// A proxy makes one global reference of its own, to its Java object: its class
// reference is the bridge's one reference of the class, shared by every proxy
// of the class and kept when they go.
TEST(Bridge, AProxyMakesOneGlobalReferenceItsClassIsShared) {
    // seen is constructed before the counts are read. This way the class's one reference already
    // exists and stays out of the deltas.
    KitProbe seen;  // its class is known
    // A negative count means the machine's count is unavailable, and the JVM-side checks below are
    // skipped.
    const long long jvm = testing_support::jvmGlobalRefCount();
    const long long bridge = JNIBridge::liveGlobalRefs();
    {
        std::vector<std::unique_ptr<KitProbe>> probes;
        for (int i = 0; i < 10; ++i) probes.emplace_back(new KitProbe());
        // The copy adds a reference of its own, which makes eleven proxies and eleven references.
        probes.emplace_back(new KitProbe(*probes.front()));
        EXPECT_EQ(JNIBridge::liveGlobalRefs() - bridge, 11);
        if (jvm >= 0) {
            EXPECT_EQ(testing_support::jvmGlobalRefCount() - jvm, 11);
        }
    }
    // Leaving the scope destroys all eleven proxies, and each count returns to its starting value.
    EXPECT_EQ(JNIBridge::liveGlobalRefs(), bridge);
    if (jvm >= 0) {
        EXPECT_EQ(testing_support::jvmGlobalRefCount(), jvm);
    }
    // The class is still good (JNI checking reports a released one): a static
    // call uses it, on this thread and on another.
    EXPECT_EQ(seen.twice(3), 6);
    int onAnother = 0;
    // A temporary proxy is made on a new thread. onAnother is read only after the join.
    std::thread([&] { onAnother = KitProbe().twice(4); }).join();
    EXPECT_EQ(onAnother, 8);
}

}  // namespace
