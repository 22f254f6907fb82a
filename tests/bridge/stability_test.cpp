// Reference and memory stability: after 100,000 calls of each conversion kind
// the global references (the bridge's count and the machine's own), and the
// process's resident memory are back at their starting level.  Local
// references are watched by the machine's JNI checking (-Xcheck:jni), which
// reports any call that leaves more live local references on the thread than
// its frame's capacity.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "KitItem.h"
#include "KitItemArray.h"
#include "KitProbe.h"
#include "UlvoBridge.h"

namespace {

constexpr int kCalls = 100000;

struct Kind {
    const char* name;
    std::function<void()> call;
};

TEST(Stability, ReferencesAndMemoryReturnToTheirStartingLevel) {
    KitProbe probe;
    JString text("some text");
    double d[64] = {};
    DoubleArray doubles(d, 64);
    JString names[] = {"a", "b", "c", "d"};
    JStringArray strings(names, 4);
    KitItem elements[] = {KitItem(1), KitItem(2), KitItem(3)};
    KitItemArray items(elements, 3);
    volatile long sink = 0;

    const std::vector<Kind> kinds = {
        {"scalar", [&] { sink += probe.scalar(1); }},
        {"string in", [&] { sink += probe.length(text); }},
        {"string out", [&] { sink += probe.echo(text).getLength(); }},
        {"primitive array in", [&] { sink += static_cast<long>(probe.sum(doubles)); }},
        {"primitive array out", [&] { sink += probe.doubles(64).getLength(); }},
        {"object result", [&] { sink += probe.item(3).getObject() != nullptr; }},
        {"string-array argument", [&] { sink += probe.countChars(strings); }},
        {"object-array argument", [&] { sink += probe.sumItems(items); }},
        {"object-array result", [&] { sink += probe.items(2).getLength(); }},
    };

    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        // A first round warms the path up (class loading, compilation, heap
        // sizing); the second is measured.
        for (int i = 0; i < kCalls; ++i) k.call();
        const long long bridgeRefs = JNIBridge::liveGlobalRefs();
        const long long jvmRefs = testing_support::jvmGlobalRefCount();
        const long rss = testing_support::rssKiB();
        for (int i = 0; i < kCalls; ++i) k.call();
        EXPECT_EQ(JNIBridge::liveGlobalRefs(), bridgeRefs);
        if (jvmRefs >= 0) {
            EXPECT_EQ(testing_support::jvmGlobalRefCount(), jvmRefs);
        }
        // A leak of one reference or one buffer per call would add megabytes.
        // (AddressSanitizer keeps freed memory in quarantine: resident memory
        // says nothing there.)
#ifndef __SANITIZE_ADDRESS__
        EXPECT_LT(testing_support::rssKiB() - rss, 1024) << "KiB grown";
#else
        (void)rss;
#endif
    }
    EXPECT_GT(sink, 0);
}

}  // namespace
