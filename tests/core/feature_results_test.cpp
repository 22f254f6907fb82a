// The records that feature interfaces return and the Gilvet bench: what their
// construction attaches and creates, and how many Java objects a call with a
// class-typed result makes on the way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JNIBridge.h"
#include "JvmTestSupport.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::bound;
using testing_support::CallLog;
using testing_support::env;
using testing_support::isInstance;
using testing_support::same;

// The Gilvet bench runs Bench's default constructor first: that level attaches
// and makes a Java Bench, then its own level attaches again and makes the Java
// GilvetBench that replaces it. A copy makes the base's Bench too, then shares
// the other's object and ends its own attachment.
TEST(GilvetBenchRecord, DefaultConstructionMakesABenchThenTheGilvetBenchThatReplacesIt) {
    struct Row {
        const char* what;
        std::function<GilvetBench*()> make;
        long long attaches, detaches;
        int inits;  // Java constructors recorded
    };
    GilvetBench original;
    const std::vector<Row> rows = {
        // A Java GilvetBench records twice: its own constructor and Bench's, which it runs.
        {"GilvetBench()", [] { return new GilvetBench(); }, 2, 0, 1 + 2},
        {"GilvetBench_Create", [] { return GilvetBench_Create(); }, 2, 0, 1 + 2},
        {"copy", [&] { return new GilvetBench(original); }, 2, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CallLog::clear();
        const long long a = JNIBridge::threadAttachCalls(), d = JNIBridge::threadDetachCalls();
        std::unique_ptr<GilvetBench> made(r.make());
        const long long attaches = JNIBridge::threadAttachCalls() - a, detaches = JNIBridge::threadDetachCalls() - d;
        ASSERT_NE(made, nullptr) << Ulvo_getLastError();
        EXPECT_EQ(attaches, r.attaches);
        EXPECT_EQ(detaches, r.detaches);
        EXPECT_EQ(CallLog::count("<init>"), r.inits);
        EXPECT_STREQ(made->getClassPath(), "com/corvane/ulvodriver/spectrometer/gilvet/GilvetBench");
        ASSERT_NE(made->getObject(), nullptr);
        EXPECT_TRUE(isInstance(made->getObject(), "com/corvane/ulvodriver/spectrometer/gilvet/GilvetBench"))
            << "still bound to the Bench of the base level";
        if (std::string(r.what) == "copy") {
            EXPECT_TRUE(same(made->getObject(), original.getObject()));
        }
    }
    // The redeclared isDefined and the base's members both reach the one object.
    CallLog::clear();
    original.isDefined();
    EXPECT_EQ(CallLog::last(), "isDefined()");
    original.getSlitSize();
    EXPECT_EQ(CallLog::lastMember(), "getSlitSize");
}

// A class-typed result is default-constructed before the call: where its Java
// class has a public no-argument constructor, each call makes one throw-away
// Java object, and the result ends bound to what the feature returned. Element
// classes without one make nothing, however long the returned array.
TEST(FeatureResults, ThrowAwayJavaObjectsPerCallAndWhatTheResultHolds) {
    InternalTrigger trigger = bound<InternalTrigger>("com/corvane/ulvodriver/features/internaltrigger/InternalTrigger");
    Lotrel_Functions lotrel = bound<Lotrel_Functions>("com/corvane/ulvodriver/features/lotrelfunctions/Lotrel_Functions");
    SpectrumTypeSelect types =
        bound<SpectrumTypeSelect>("com/corvane/ulvodriver/features/spectrumtype/SpectrumTypeSelect");
    Hovrin hovrin = bound<Hovrin>("com/corvane/ulvodriver/features/hovrin/Hovrin");

    struct Row {
        const char* what;
        int inits;                                       // Java objects the call makes
        std::function<std::vector<jobject>()> call;      // the result's bound objects (borrowed)
    };
    std::unique_ptr<TriggerSource> source;
    std::unique_ptr<LotrelCoefficients> coefficients;
    std::unique_ptr<SpectrumTypeArray> typeArray;
    std::unique_ptr<HovrinVoltageSampleArray> voltages;
    std::unique_ptr<HovrinCurrentSampleArray> currents;
    auto objectsOf = [](auto& array) {
        std::vector<jobject> v;
        for (int i = 0; i < array.getLength(); ++i) v.push_back(array.getObjects()[i].getObject());
        return v;
    };
    const std::vector<Row> rows = {
        {"InternalTrigger::getTriggerSource", 1,
         [&] {
             source.reset(new TriggerSource(trigger.getTriggerSource()));
             return std::vector<jobject>{source->getObject()};
         }},
        {"Lotrel_Functions::getLotrelCoefficients", 1,
         [&] {
             coefficients.reset(new LotrelCoefficients(lotrel.getLotrelCoefficients()));
             return std::vector<jobject>{coefficients->getObject()};
         }},
        {"Lotrel_Functions::getAllLotrelInfo", 1,
         [&] {
             coefficients.reset(new LotrelCoefficients(lotrel.getAllLotrelInfo()));
             return std::vector<jobject>{coefficients->getObject()};
         }},
        {"SpectrumTypeSelect::getAllSpectrumTypes", 0,
         [&] {
             typeArray.reset(new SpectrumTypeArray(types.getAllSpectrumTypes()));
             return objectsOf(*typeArray);
         }},
        {"Hovrin::sampleVoltageInputs", 0,
         [&] {
             voltages.reset(new HovrinVoltageSampleArray(hovrin.sampleVoltageInputs(2)));
             return objectsOf(*voltages);
         }},
        {"Hovrin::getCurrentOutputs", 0,
         [&] {
             currents.reset(new HovrinCurrentSampleArray(hovrin.getCurrentOutputs(2)));
             return objectsOf(*currents);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CallLog::clear();
        const std::vector<jobject> held = r.call();
        // Copying the result out of the call (above) makes no Java object either.
        EXPECT_EQ(CallLog::count("<init>"), r.inits);
        jobject returned = CallLog::lastResult();
        ASSERT_NE(returned, nullptr);
        if (held.size() == 1) {
            EXPECT_TRUE(same(held[0], returned)) << "the result holds its own throw-away object";
        } else {
            auto array = static_cast<jobjectArray>(returned);
            ASSERT_EQ(static_cast<jsize>(held.size()), env()->GetArrayLength(array));
            for (size_t i = 0; i < held.size(); ++i) {
                jobject element = env()->GetObjectArrayElement(array, static_cast<jsize>(i));
                EXPECT_TRUE(same(held[i], element)) << "element " << i;
                env()->DeleteLocalRef(element);
            }
        }
        env()->DeleteGlobalRef(returned);
    }

    // The flat getter binds the caller's out-handle, which made a Java object of
    // its own when it was created; the call makes one more.
    CallLog::clear();
    std::unique_ptr<TriggerSource> out(TriggerSource_Create());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(CallLog::count("<init>"), 1);
    InternalTrigger_getTriggerSource(&trigger, out.get());
    EXPECT_EQ(CallLog::count("<init>"), 2);
    jobject returned = CallLog::lastResult();
    EXPECT_TRUE(same(out->getObject(), returned));
    env()->DeleteGlobalRef(returned);
}

}  // namespace
