// The Gilvet model type and what is made from it: how a caller gets a bound
// Gilvet, trigger modes (cached numbers, constructor values, typed arrays into
// the hardware trigger and back), the configuration made from any spectrometer,
// the two spectrum-type setters and their flat names, and the Fennow channel's
// text argument.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "MemberTest.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::CallLog;
using testing_support::env;
using testing_support::exactlyOf;
using testing_support::Global;
using testing_support::same;

// Slash-separated JNI class names, the form FindClass takes; kGilvet is also the exact class that
// constructed objects are checked against.
constexpr const char* kGilvet = "com/corvane/ulvodriver/spectrometer/gilvet/Gilvet";
constexpr const char* kTriggerMode = "com/corvane/ulvodriver/spectrometer/gilvet/GilvetTriggerMode";

// Reads a Java static int through its class and an "I"-typed field ID. The local class reference
// is freed before returning, so repeated calls do not pile up local references.
int javaStaticInt(const char* cls, const char* name) {
    jclass c = env()->FindClass(cls);
    const int v = env()->GetStaticIntField(c, env()->GetStaticFieldID(c, name, "I"));
    env()->DeleteLocalRef(c);
    return v;
}

// The Java objects of a Java object array, as global references held by the caller's vector.
std::vector<jobject> elementsOf(jobject array) {
    std::vector<jobject> out;
    auto a = static_cast<jobjectArray>(array);
    for (jsize i = 0; i < env()->GetArrayLength(a); ++i) {
        jobject x = env()->GetObjectArrayElement(a, i);
        // Each element becomes a global reference and its local reference is freed at once. The
        // vector therefore outlives the current frame, and a long array cannot fill the local
        // reference table. The caller must hand the vector to release.
        out.push_back(env()->NewGlobalRef(x));
        env()->DeleteLocalRef(x);
    }
    return out;
}
// Deletes every global reference that elementsOf made and empties the vector, so a second call
// deletes nothing.
void release(std::vector<jobject>& v) {
    for (jobject o : v) env()->DeleteGlobalRef(o);
    v.clear();
}

// A flat handle destroyed with its class's _Destroy.
template <auto Destroy>
struct Destroyer {
    template <typename P>
    void operator()(P* p) const { Destroy(p); }
};
// Ties a flat handle to its _Destroy, so the handle is freed even when an ASSERT leaves the test
// early.
template <typename P, void (*Destroy)(P*)>
using Handle = std::unique_ptr<P, Destroyer<Destroy>>;

TEST(Gilvet, ACallerMakesABoundGilvetByConstructingIt) {
    // Clearing the log first means the constructor arguments read below come from calls made in
    // this test.
    CallLog::clear();
    Handle<Gilvet, Gilvet_Destroy> first(Gilvet_Create());
    ASSERT_NE(first, nullptr) << Ulvo_getLastError();
    ASSERT_NE(first->getObject(), nullptr);
    EXPECT_TRUE(exactlyOf(first->getObject(), kGilvet));

    // With four simulated devices the valid numbers are 0 to 3, so 0 and 3 are the two ends. Each
    // of 4, -1 and INT_MAX falls outside and must give nullptr with an error naming that number.
    testing_support::setSimulatedSpectrometers(4);
    for (int index : {0, 3}) {
        Handle<Gilvet, Gilvet_Destroy> g(Gilvet_Create_1(index));
        ASSERT_NE(g, nullptr) << Ulvo_getLastError();
        Global arg(CallLog::argOf("<init>", 0));
        EXPECT_EQ(tk::javaRepr(arg.o), std::to_string(index)) << "passed unchanged";
    }
    for (int index : {4, -1, INT_MAX}) {  // numbers that name no simulated device
        EXPECT_EQ(Gilvet_Create_1(index), nullptr);
        EXPECT_NE(std::string(Ulvo_getLastError()).find("no spectrometer number " + std::to_string(index)),
                  std::string::npos) << Ulvo_getLastError();
    }
    // Puts back the default simulation so the device count set above does not reach later tests.
    testing_support::resetSimulation();

    // A bound Gilvet is what the channel and the features are made from.
    USBInterface usb = testing_support::bound<USBInterface>(testing_support::kUSBInterface);
    // The board feature's constructor takes the model as argument 0 and the transport as argument
    // 1; both are compared by identity with same, not by value.
    Handle<BoardTemperatureImpl_Gilvet, BoardTemperatureImpl_Gilvet_Destroy> board(
        BoardTemperatureImpl_Gilvet_Create_1(first.get(), &usb));
    ASSERT_NE(board, nullptr) << Ulvo_getLastError();
    Global model(CallLog::argOf("<init>", 0)), transport(CallLog::argOf("<init>", 1));
    EXPECT_TRUE(same(model.o, first->getObject()));
    EXPECT_TRUE(same(transport.o, usb.getObject()));

    // The configuration takes any spectrometer, a Gilvet among them; what it reads from the device
    // is not simulated. Unbound, its members are errors.
    Handle<GilvetConfiguration, GilvetConfiguration_Destroy> configuration(GilvetConfiguration_Create_1(first.get()));
    ASSERT_NE(configuration, nullptr) << Ulvo_getLastError();
    Global spectrometer(CallLog::argOf("<init>", 0));
    EXPECT_TRUE(same(spectrometer.o, first->getObject()));
    // A bound configuration still gives 0 here because the device read is not simulated; the error
    // text is what tells this apart from a real false.
    EXPECT_EQ(GilvetConfiguration_isBenchDefined(configuration.get()), 0);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("GilvetConfiguration.isBenchDefined is not simulated"),
              std::string::npos) << Ulvo_getLastError();
    // The no-argument Create gives a handle without a Java object, and a member called on it fails
    // with an error.
    Handle<GilvetConfiguration, GilvetConfiguration_Destroy> unbound(GilvetConfiguration_Create());
    EXPECT_EQ(unbound->getObject(), nullptr);
    EXPECT_EQ(GilvetConfiguration_isBenchDefined(unbound.get()), 0);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("holds no Java object"), std::string::npos) << Ulvo_getLastError();
    // Null pointers make the flat constructor return nullptr and raise the error flag.
    EXPECT_EQ(SpectrometerChannelGilvet_Create_1(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(Ulvo_hasError(), 1);
}

TEST(Gilvet, TriggerModesCacheTheirNumbersAndPassTheirValueUnchanged) {
    // The mode constants are read from a handle that holds no Java object, so they are numbers
    // cached on the C++ side. Each is checked against the Java static field of the same name.
    const GilvetTriggerMode unbound;
    EXPECT_EQ(unbound.getObject(), nullptr);
    EXPECT_EQ(unbound.GILVET_TRIGGER_MODE_NORMAL, javaStaticInt(kTriggerMode, "GILVET_TRIGGER_MODE_NORMAL"));
    EXPECT_EQ(unbound.GILVET_TRIGGER_MODE_EXTERNAL, javaStaticInt(kTriggerMode, "GILVET_TRIGGER_MODE_EXTERNAL"));
    EXPECT_EQ(unbound.GILVET_TRIGGER_MODE_INTERNAL, javaStaticInt(kTriggerMode, "GILVET_TRIGGER_MODE_INTERNAL"));

    // Zero, a negative value and INT_MIN show that the value reaches the Java constructor with no
    // range check or clamping.
    for (int value : {0, 2, -7, INT_MIN}) {
        CallLog::clear();
        Handle<GilvetTriggerMode, GilvetTriggerMode_Destroy> mode(GilvetTriggerMode_Create_1(value));
        ASSERT_NE(mode, nullptr) << Ulvo_getLastError();
        EXPECT_TRUE(exactlyOf(mode->getObject(), kTriggerMode));
        Global arg(CallLog::argOf("<init>", 0));
        EXPECT_EQ(tk::javaRepr(arg.o), std::to_string(value));
    }
}

TEST(Gilvet, TriggerModeArraysReachTheHardwareTriggerAsJavaArraysOfTheSameModes) {
    Gilvet gilvet;
    USBInterface usb = testing_support::bound<USBInterface>(testing_support::kUSBInterface);
    // modes owns the trigger modes; handles is the plain pointer array that the flat array
    // constructor takes together with a count.
    std::vector<std::unique_ptr<GilvetTriggerMode>> modes;
    std::vector<GilvetTriggerMode*> handles;
    for (int v = 0; v < 3; ++v) {
        modes.emplace_back(GilvetTriggerMode_Create_1(v));
        handles.push_back(modes.back().get());
    }

    // Three, one and zero elements cover a full array, a single element and the empty case.
    for (int n : {3, 1, 0}) {
        SCOPED_TRACE(n);
        Handle<GilvetTriggerModeArray, GilvetTriggerModeArray_Destroy> array(
            GilvetTriggerModeArray_Create_1(handles.data(), n));
        EXPECT_EQ(GilvetTriggerModeArray_getLength(array.get()), n);
        // The descriptor is the JVM "L<class>;" form of the element type.
        EXPECT_STREQ(array->getClassDescriptor(), "Lcom/corvane/ulvodriver/spectrometer/gilvet/GilvetTriggerMode;");
        CallLog::clear();
        Handle<HardwareTriggerImpl_Gilvet, HardwareTriggerImpl_Gilvet_Destroy> trigger(
            HardwareTriggerImpl_Gilvet_Create_1(&gilvet, &usb, array.get()));
        ASSERT_NE(trigger, nullptr) << Ulvo_getLastError();
        // Argument 2 of the trigger's constructor, after the model and the transport, is the
        // converted Java array.
        Global passed(CallLog::argOf("<init>", 2));
        ASSERT_NE(passed.o, nullptr) << "an empty array passes a Java array of length 0, not null";
        EXPECT_TRUE(testing_support::isInstance(passed.o, std::string("[L") + kTriggerMode + ";"));
        std::vector<jobject> elements = elementsOf(passed.o);
        ASSERT_EQ(static_cast<int>(elements.size()), n);
        for (int i = 0; i < n; ++i) EXPECT_TRUE(same(elements[i], handles[i]->getObject())) << i;

        // Rebinding the caller's elements afterwards changes nothing that Java holds.
        if (n > 1) {
            GilvetTriggerMode* swapped[] = {handles[1], handles[0]};
            GilvetTriggerModeArray_setObjects(array.get(), swapped, 2);
            std::vector<jobject> again = elementsOf(passed.o);
            EXPECT_TRUE(same(again[0], handles[0]->getObject()));
            release(again);
        }
        release(elements);

        // copyObjectsInto stores the smaller of capacity and length new handles.
        for (int capacity : {0, 1, 5}) {
            GilvetTriggerMode* out[5] = {};
            const int stored = GilvetTriggerModeArray_copyObjectsInto(array.get(), out, capacity);
            EXPECT_EQ(stored, std::min(capacity, GilvetTriggerModeArray_getLength(array.get())));
            for (int i = 0; i < stored; ++i) {
                EXPECT_TRUE(same(out[i]->getObject(), array->getObjects()[i].getObject()));
                GilvetTriggerMode_Destroy(out[i]);
            }
        }
        // Index n is one past the last element, even when n is 0, so the call must raise the error
        // flag. out is destroyed either way.
        GilvetTriggerMode* out = GilvetTriggerMode_Create();
        GilvetTriggerModeArray_getElementAt(array.get(), n, out);
        EXPECT_EQ(Ulvo_hasError(), 1) << "index " << n << " is past the end";
        GilvetTriggerMode_Destroy(out);
    }
}

TEST(Gilvet, TriggerModesComeBackAsExternalTriggerModesReplacingTheHandlesContent) {
    testing_support::PlainAnswers plain;  // a plain trigger feature answers the modes it is scripted to
    HardwareTriggerImpl_Gilvet trigger =
        testing_support::bound<HardwareTriggerImpl_Gilvet>("com/corvane/ulvodriver/features/hardwaretrigger/HardwareTriggerImpl_Gilvet");
    ExternalTriggerModeArray* out = ExternalTriggerModeArray_Create();
    HardwareTriggerImpl_Gilvet_getExternalTriggerModes(&trigger, out);
    ASSERT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    EXPECT_EQ(ExternalTriggerModeArray_getLength(out), 3);

    // An empty Java result leaves the caller's handle empty.
    jclass c = env()->FindClass(kTriggerMode);
    // A zero-length Java array of the trigger-mode class becomes the scripted next answer to
    // getExternalTriggerModes.
    jobjectArray empty = env()->NewObjectArray(0, c, nullptr);
    testing_support::willReturn("getExternalTriggerModes", empty);
    HardwareTriggerImpl_Gilvet_getExternalTriggerModes(&trigger, out);
    // The handle held three modes before this call; reading 0 shows that the result replaces its
    // content instead of adding to it.
    EXPECT_EQ(ExternalTriggerModeArray_getLength(out), 0);
    env()->DeleteLocalRef(empty);
    env()->DeleteLocalRef(c);
    ExternalTriggerModeArray_Destroy(out);
}

// Where one name has two overloads, the unsuffixed flat name is the first in
// Java order and _1 the second: each reaches its own Java method.
TEST(Gilvet, SpectrumTypeSettersKeepTheirFlatNumbering) {
    testing_support::PlainAnswers plain;  // a plain feature records what reaches it
    SpectrumTypeSelectImpl_Gilvet select = testing_support::bound<SpectrumTypeSelectImpl_Gilvet>(
        "com/corvane/ulvodriver/features/spectrumtype/SpectrumTypeSelectImpl_Gilvet");
    SpectrumType type = testing_support::bound<SpectrumType>("com/corvane/ulvodriver/features/spectrumtype/SpectrumType");

    CallLog::clear();
    // The int overload's argument is recorded as a java.lang.Integer, boxed on its way to Java.
    SpectrumTypeSelectImpl_Gilvet_setSpectrumType(&select, 5);
    EXPECT_EQ(CallLog::last(), "setSpectrumType(5)");
    Global number(CallLog::argOf("setSpectrumType", 0));
    EXPECT_TRUE(testing_support::isInstance(number.o, "java/lang/Integer"));

    CallLog::clear();
    // The _1 overload passes the SpectrumType object itself, checked by identity.
    SpectrumTypeSelectImpl_Gilvet_setSpectrumType_1(&select, &type);
    Global object(CallLog::argOf("setSpectrumType", 0));
    EXPECT_TRUE(same(object.o, type.getObject()));
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();

    // A null object pointer is refused with the error flag set.
    SpectrumTypeSelectImpl_Gilvet_setSpectrumType_1(&select, nullptr);
    EXPECT_EQ(Ulvo_hasError(), 1);

    // Made from an empty spectrum-type array, the feature gets a Java array of length 0.
    Gilvet gilvet;
    USBInterface usb = testing_support::bound<USBInterface>(testing_support::kUSBInterface);
    SpectrumTypeArray empty;
    CallLog::clear();
    // The empty SpectrumTypeArray still reaches the constructor as argument 2, as a Java array of
    // length 0 rather than null.
    SpectrumTypeSelectImpl_Gilvet made(gilvet, usb, empty);
    Global passed(CallLog::argOf("<init>", 2));
    ASSERT_NE(passed.o, nullptr);
    EXPECT_EQ(env()->GetArrayLength(static_cast<jarray>(passed.o)), 0);
}

TEST(Gilvet, FennowChannelPassesItsTextAsANewJavaString) {
    Gilvet gilvet;  // any spectrometer will do
    Coefficients coefficients;
    JString serial("CH-0042");
    CallLog::clear();
    Handle<SpectrometerChannelFennow, SpectrometerChannelFennow_Destroy> channel(
        SpectrometerChannelFennow_Create_1(&gilvet, &coefficients, &serial, 2));
    ASSERT_NE(channel, nullptr) << Ulvo_getLastError();
    // The text is constructor argument 2 and the channel index is argument 3, after the
    // spectrometer and the coefficients.
    Global text(CallLog::argOf("<init>", 2)), index(CallLog::argOf("<init>", 3));
    EXPECT_EQ(tk::javaRepr(text.o), "CH-0042");
    EXPECT_EQ(tk::javaRepr(index.o), "2");
    // The caller's JString still holds its own text after the call.
    EXPECT_STREQ(serial.getASCII(), "CH-0042");
}

}  // namespace
