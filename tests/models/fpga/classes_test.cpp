// The models' trigger-mode classes with their cached static constants, and the
// model status classes: what their constructors create, their own toString
// against the base's, and binding a trigger mode or status that a model
// returned, through the classes and through the flat functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FpgaTestSupport.h"
#include "MemberTest.h"

namespace {

using fpga::lastError;
using fpga::modelPath;
using testing_support::exactlyOf;
using testing_support::measure;
using testing_support::same;

// ---------------------------------------------------------------- trigger modes

struct TriggerCase {
    std::string path;
    std::vector<int> constants;  // the static fields, in Java field order
    std::vector<int> expected;   // their values
    std::string levelName;       // toString of mode 3
    // Whether flatCreate(1) should return a handle. Mode 1 is software triggering, and it is false
    // for the two classes whose constant lists have no software field.
    bool hasSoftware;
    // Builds the C++ proxy as its base type, so the getter and toString checked below are reached
    // through ExternalTriggerMode.
    std::function<std::unique_ptr<ExternalTriggerMode>(int)> make;
    // The flat functions are erased to void*, so cases of different T fit in one vector. Each
    // lambda casts back to T* before calling the typed function.
    std::function<void*(int)> flatCreate;
    std::function<void(void*, JString*)> flatToString;
    std::function<void(void*)> flatDestroy;
};

// Fills one TriggerCase for class T. The constants come from a probe proxy, the typed flat
// functions are captured by value, and levelName is the same text for every class.
template <typename T>
TriggerCase triggerCase(const char* pkg, const char* cls, std::vector<int> (*constants)(const T&),
                        std::vector<int> expected, bool hasSoftware, T* (*create1)(int),
                        void (*toString)(T*, JString*), void (*destroy)(T*)) {
    T probe;  // the plain default constructor: no Java object, constants cached
    return {modelPath(pkg, cls), constants(probe), std::move(expected), "External Hardware Level", hasSoftware,
            [](int mode) { return std::unique_ptr<ExternalTriggerMode>(new T(mode)); },
            [create1](int mode) { return static_cast<void*>(create1(mode)); },
            [toString](void* h, JString* out) { toString(static_cast<T*>(h), out); },
            [destroy](void* h) { destroy(static_cast<T*>(h)); }};
}

// For each trigger-mode class, the test checks its cached constants, then a mode-3 object made
// through the C++ class and through the flat functions, then whether mode 1 can be created.
TEST(FpgaTriggerModes, ConstantsConstructionAndText) {
    // The field order and the values differ: the third field listed is level (3) and the fourth is
    // synchronization (2), hence {0, 1, 3, 2, 4}.
    const std::vector<TriggerCase> cases = {
        triggerCase<CarvikTriggerMode>("carvik", "CarvikTriggerMode", [](const CarvikTriggerMode& t) {
            return std::vector<int>{t.CARVIK_TRIGGER_MODE_NORMAL, t.CARVIK_TRIGGER_MODE_SOFTWARE,
                                    t.CARVIK_TRIGGER_MODE_LEVEL, t.CARVIK_TRIGGER_MODE_SYNC, t.CARVIK_TRIGGER_MODE_EDGE};
        }, {0, 1, 3, 2, 4}, true, CarvikTriggerMode_Create_1, CarvikTriggerMode_toString, CarvikTriggerMode_Destroy),
        triggerCase<MornetTriggerMode>("mornet", "MornetTriggerMode", [](const MornetTriggerMode& t) {
            return std::vector<int>{t.JENTRY_TRIGGER_MODE_NORMAL, t.JENTRY_TRIGGER_MODE_SOFTWARE,
                                    t.JENTRY_TRIGGER_MODE_LEVEL, t.JENTRY_TRIGGER_MODE_SYNC, t.JENTRY_TRIGGER_MODE_EDGE};
        }, {0, 1, 3, 2, 4}, true, MornetTriggerMode_Create_1, MornetTriggerMode_toString, MornetTriggerMode_Destroy),
        triggerCase<TreskoTriggerMode>("tresko", "TreskoTriggerMode", [](const TreskoTriggerMode& t) {
            // The Tresko class names its mode 2 NORMAL_SHUTTERED where the others say SYNC. Its
            // text "Normal (Shuttered)" is checked in the next test.
            return std::vector<int>{t.TRESKO_TRIGGER_MODE_NORMAL, t.TRESKO_TRIGGER_MODE_SOFTWARE,
                                    t.TRESKO_TRIGGER_MODE_LEVEL, t.TRESKO_TRIGGER_MODE_NORMAL_SHUTTERED,
                                    t.TRESKO_TRIGGER_MODE_EDGE};
        }, {0, 1, 3, 2, 4}, true, TreskoTriggerMode_Create_1, TreskoTriggerMode_toString, TreskoTriggerMode_Destroy),
        triggerCase<MavrinTriggerMode>("mavrin", "MavrinTriggerMode", [](const MavrinTriggerMode& t) {
            // Mavrin and Jorvale have four constants and no software one, so expected is {0, 3, 2,
            // 4} and hasSoftware is false.
            return std::vector<int>{t.MAVRIN_TRIGGER_MODE_NORMAL, t.MAVRIN_TRIGGER_MODE_LEVEL,
                                    t.MAVRIN_TRIGGER_MODE_SYNC, t.MAVRIN_TRIGGER_MODE_EDGE};
        }, {0, 3, 2, 4}, false, MavrinTriggerMode_Create_1, MavrinTriggerMode_toString, MavrinTriggerMode_Destroy),
        triggerCase<JorvaleTriggerMode>("jorvale", "JorvaleTriggerMode", [](const JorvaleTriggerMode& t) {
            return std::vector<int>{t.JORVALE_TRIGGER_MODE_NORMAL, t.JORVALE_TRIGGER_MODE_LEVEL,
                                    t.JORVALE_TRIGGER_MODE_SYNC, t.JORVALE_TRIGGER_MODE_EDGE};
        }, {0, 3, 2, 4}, false, JorvaleTriggerMode_Create_1, JorvaleTriggerMode_toString, JorvaleTriggerMode_Destroy),
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.constants, c.expected);

        std::unique_ptr<ExternalTriggerMode> t;
        // Only the construction runs inside measure, so javaInits counts the Java objects made for
        // this one proxy.
        const testing_support::Effect made = measure([&] { t = c.make(3); });
        EXPECT_EQ(made.javaInits, 1) << "one Java object, of the derived class; none for the base part";
        // ASSERT stops this test here, before t is used, if the Java object is not exactly of the
        // derived class.
        ASSERT_TRUE(exactlyOf(t->getObject(), c.path));
        EXPECT_EQ(t->getExternalTriggerMode(), 3) << "an inherited getter on the derived object";
        // toString goes through the unique_ptr of the base type; mode 3 must give "External
        // Hardware Level" in every class.
        EXPECT_EQ(std::string(t->toString().getASCII()), c.levelName) << "through the base level";

        void* h = c.flatCreate(3);
        ASSERT_NE(h, nullptr);
        // The JString starts as "old", so an equal result shows that the flat toString replaced
        // the text rather than leaving it.
        JString* text = JString_Create_1("old");
        c.flatToString(h, text);
        EXPECT_EQ(std::string(JString_getASCII(text)), c.levelName);
        JString_Destroy(text);
        // The text is destroyed before the handle; each flat create is paired with its flat
        // destroy.
        c.flatDestroy(h);

        // Software triggering exists only where the class has the constant.
        Ulvo_clearLastError();
        // Mode 1 through the flat create yields a null handle for classes without software
        // triggering. The recorded error text is printed if the expectation fails.
        void* software = c.flatCreate(1);
        EXPECT_EQ(software != nullptr, c.hasSoftware) << lastError();
        if (software) c.flatDestroy(software);
    }
}

TEST(FpgaTriggerModes, DerivedAndBaseToStringAgreeAndReturnedModesBind) {
    // Mode 2 of a Tresko gives the same text through the derived object and through a base
    // reference.
    TreskoTriggerMode shuttered(2);
    ExternalTriggerMode& base = shuttered;
    EXPECT_EQ(std::string(shuttered.toString().getASCII()), "Normal (Shuttered)");
    EXPECT_EQ(std::string(base.toString().getASCII()), "Normal (Shuttered)");
    const jobject before = shuttered.getObject();
    // Self-assignment must keep the very same Java reference.
    shuttered = shuttered;
    EXPECT_EQ(shuttered.getObject(), before);

    // A default-constructed proxy has no Java object, so toString throws UnboundProxyError instead
    // of calling Java.
    TreskoTriggerMode unbound;
    EXPECT_THROW(unbound.toString(), ulvo::UnboundProxyError);

    // A model's trigger modes bind into the model's trigger-mode class.
    Tresko model(0);
    // Mode 4 is edge, and it is set first so that element 0 of the returned modes (the current
    // one) has a text different from the level mode.
    model.setExternalTriggerMode(4);
    ExternalTriggerModeArray modes = model.getExternalTriggerModes();
    TreskoTriggerMode* h = TreskoTriggerMode_Create();
    // The base class's flat getter writes into the Tresko handle through a base pointer; this
    // binds the model's returned mode into the Tresko class.
    ExternalTriggerModeArray_getElementAt(&modes, 0, reinterpret_cast<ExternalTriggerMode*>(h));
    // ASSERT, since an unbound h would make the toString below fail for an unrelated reason.
    ASSERT_FALSE(Ulvo_hasError()) << lastError();
    JString text;
    TreskoTriggerMode_toString(h, &text);
    EXPECT_EQ(std::string(text.getASCII()), "External Hardware Edge");
    TreskoTriggerMode_Destroy(h);
}

// ---------------------------------------------------------------- the constant modes

// A constant mode of ExternalTriggerMode, its getter, and whether the stand-in
// has that mode (0 free running, 1 software, 2 external synchronization, 3
// external hardware level; the FPGA models' edge mode 4 has no constant).
struct ConstantMode {
    const char* name;
    // A pointer to data member, read from a proxy with .*, so that one loop covers every constant.
    int ExternalTriggerMode::*field;
    int (ExternalTriggerMode::*getter)();
    // A value of -1 matches no entry of any Taker's takes, so every taker is expected to refuse
    // that constant.
    int simulatedAs;  // the stand-in's mode, or -1
};

// A member that takes a trigger mode: the modes it takes, how it sets one
// ("" when taken, else the refusal's text), how the device's mode reads back
// afterwards, and what its refusal of a mode says.
struct Taker {
    std::string name;
    // Empty for a member that takes no mode at all.
    std::vector<int> takes;
    std::function<std::string(int)> set;
    // May be null when there is no readback; the test then skips the before/after comparisons.
    std::function<int()> mode;
    // This is matched as a substring of the refusal, so a prefix is enough.
    std::function<std::string(int)> refusal;
};

// Runs call and returns the Java message of a JavaException, or "" when nothing is thrown. Other
// exception types pass through to the test.
std::string refusedWith(const std::function<void()>& call) {
    try {
        call();
    } catch (const ulvo::JavaException& e) {
        return e.javaMessage();
    }
    return "";
}

// The current mode of an FPGA model: the first of its listed modes.
template <typename M>
int currentMode(M& m) {
    // Example: after setExternalTriggerMode(4), element 0 reads 4.
    return m.getExternalTriggerModes().getObjects()[0].getExternalTriggerMode();
}

// The model is held in a shared_ptr so the lambdas keep it alive for as long as the Taker exists.
// The refusal text stops at "(modes [" because the list that follows is not matched.
template <typename M>
Taker fpgaTaker(const std::string& name, std::vector<int> takes, std::shared_ptr<M> m) {
    return {name + "::setExternalTriggerMode(mode)", std::move(takes),
            [m](int v) { return refusedWith([&] { m->setExternalTriggerMode(v); }); },
            [m] { return currentMode(*m); },
            [name](int v) { return name + " has no trigger mode " + std::to_string(v) + " (modes ["; }};
}

TEST(TriggerModeConstants, EachSimulatedModeIsTakenWhereTheDeviceHasItAndTheOthersAreRefused) {
    // Used only to read the constants and their getters; its own mode 0 plays no part.
    ExternalTriggerMode record(0);
    const std::vector<ConstantMode> constants = {
        {"EXTERNAL_TRIGGER_NORMAL", &ExternalTriggerMode::EXTERNAL_TRIGGER_NORMAL,
         &ExternalTriggerMode::getExternalTriggerNormal, 0},
        {"EXTERNAL_TRIGGER_SOFTWARE", &ExternalTriggerMode::EXTERNAL_TRIGGER_SOFTWARE,
         &ExternalTriggerMode::getExternalTriggerSoftware, 1},
        {"EXTERNAL_TRIGGER_SYNCHRONIZATION", &ExternalTriggerMode::EXTERNAL_TRIGGER_SYNCHRONIZATION,
         &ExternalTriggerMode::getExternalTriggerSynchronization, 2},
        {"EXTERNAL_TRIGGER_HARDWARE", &ExternalTriggerMode::EXTERNAL_TRIGGER_HARDWARE,
         &ExternalTriggerMode::getExternalTriggerHardware, 3},
        {"TRIGGER_SINGLE_SHOT", &ExternalTriggerMode::TRIGGER_SINGLE_SHOT,
         &ExternalTriggerMode::getTriggerInternalSingleShot, -1},
        {"SELF_TRIGGER_NORMAL", &ExternalTriggerMode::SELF_TRIGGER_NORMAL, &ExternalTriggerMode::getSelfTriggerNormal,
         -1},
        {"SELF_TRIGGER_SOFTWARE", &ExternalTriggerMode::SELF_TRIGGER_SOFTWARE,
         &ExternalTriggerMode::getSelfTriggerSoftware, -1},
        {"SELF_TRIGGER_SYNCHRONIZATION", &ExternalTriggerMode::SELF_TRIGGER_SYNCHRONIZATION,
         &ExternalTriggerMode::getSelfTriggerSynchronization, -1},
        {"SELF_TRIGGER_HARDWARE", &ExternalTriggerMode::SELF_TRIGGER_HARDWARE,
         &ExternalTriggerMode::getSelfTriggerHardware, -1},
    };

    // The Wrapper reports a refusal in getLastException, which keeps the last
    // one: each Wrapper row has a Wrapper of its own, so that its every refusal
    // is new text. The Wrapper rows drive device 1, which no model class opens:
    // it takes its own model's modes (on device 0 it takes those of the model
    // class that opened it last).
    testing_support::setSimulatedSpectrometers(2);
    Wrapper w, byChannel;
    // At least two devices must open so that device 1, used by the Wrapper rows, exists.
    ASSERT_GE(w.openAllSpectrometers(), 2);
    ASSERT_GE(byChannel.openAllSpectrometers(), 2);
    // Returns the new last-exception text, or "" when the text did not change, which counts as
    // taken.
    auto wrapperSet = [](Wrapper& on, const std::function<void()>& call) {
        const std::string before = on.getLastException().getASCII();
        call();
        const std::string after = on.getLastException().getASCII();
        return after == before ? std::string() : after;
    };
    // Made as shared_ptr because the row lambdas capture it by value.
    auto pemrick = std::make_shared<Pemrick>(0);
    auto kestin = std::make_shared<Kestin>(0);
    // For a refused v of 7, the expected text is "trigger mode 7 out of range [0, 3]".
    auto outOfRange = [](int v) { return "trigger mode " + std::to_string(v) + " out of range [0, 3]"; };
    const std::vector<Taker> takers = {
        {"Wrapper::setExternalTriggerMode(1, mode)", {0, 1, 2, 3},
         [&](int v) { return wrapperSet(w, [&] { w.setExternalTriggerMode(1, v); }); },
         [&w] { return w.getExternalTriggerMode(1); }, outOfRange},
        {"Wrapper::setExternalTriggerMode(1, 0, mode)", {0, 1, 2, 3},
         [&](int v) { return wrapperSet(byChannel, [&] { byChannel.setExternalTriggerMode(1, 0, v); }); },
         [&byChannel] { return byChannel.getExternalTriggerMode(1, 0); }, outOfRange},
        {"Pemrick::setExternalTriggerMode(mode)", {0, 1, 2, 3},
         [pemrick](int v) { return refusedWith([&] { pemrick->setExternalTriggerMode(v); }); },
         [&w] { return w.getExternalTriggerMode(0); },  // the device the Pemrick drives
         outOfRange},
        fpgaTaker("Sorvik", {0, 1, 2, 3}, std::make_shared<Sorvik>(0)),
        fpgaTaker("Tresko", {0, 1, 2, 3}, std::make_shared<Tresko>(0)),
        fpgaTaker("Mavrin", {0, 2, 3}, std::make_shared<Mavrin>(0)),  // no software triggering
        {"Kestin::setExternalTriggerMode(mode)", {},
         [kestin](int v) { return refusedWith([&] { kestin->setExternalTriggerMode(v); }); },
         nullptr, [](int) { return std::string("Kestin.setExternalTriggerMode is not simulated by the stand-in driver"); }},
    };

    for (const ConstantMode& c : constants) {
        SCOPED_TRACE(c.name);
        // value is the constant, so it is the mode that each taker is asked to set.
        const int value = record.*(c.field);
        EXPECT_EQ((record.*(c.getter))(), value) << "the getter answers the constant";
        if (c.simulatedAs >= 0) {
            EXPECT_EQ(value, c.simulatedAs);
        } else {
            EXPECT_TRUE(value < 0 || value > 4) << value << " is a mode of the stand-in's devices";
        }
        for (const Taker& t : takers) {
            SCOPED_TRACE(t.name);
            // before is read ahead of the set, so that a refusal can be shown to leave the mode as
            // it was.
            const int before = t.mode ? t.mode() : 0;
            const std::string refused = t.set(value);
            // Whether a taker takes a mode is decided by the simulated mode, not the value. For
            // example, Mavrin's takes of {0, 2, 3} lacks 1, so EXTERNAL_TRIGGER_SOFTWARE is
            // expected to be refused there.
            if (std::find(t.takes.begin(), t.takes.end(), c.simulatedAs) != t.takes.end()) {
                EXPECT_EQ(refused, "");
                EXPECT_EQ(t.mode(), value);
            } else {
                // The message is printed in full if the expected refusal text is not found in it.
                EXPECT_NE(refused.find(t.refusal(value)), std::string::npos) << refused;
                if (t.mode) {
                    EXPECT_EQ(t.mode(), before) << "a refused mode changes nothing";
                }
            }
        }
        // Device 0 is set back to mode 0 before the next constant, so the rows that drive it start
        // from the same mode.
        w.setExternalTriggerMode(0, 0);
    }
    // Mode 2 of the Tresko is its shuttered normal mode, as its own class names it.
    Tresko tresko(0);
    // The synchronization constant, 2, set on a Tresko reads back under that class's own name for
    // the mode.
    tresko.setExternalTriggerMode(record.EXTERNAL_TRIGGER_SYNCHRONIZATION);
    EXPECT_EQ(std::string(tresko.getExternalTriggerModes().getObjects()[0].toString().getASCII()), "Normal (Shuttered)");
    // resetSimulation comes last, after the bus was set to two devices above.
    testing_support::resetSimulation();
}

// ---------------------------------------------------------------- status classes

struct StatusCase {
    std::string path;
    // Handles are typed as the base, SpectrometerStatus, so the base's flat functions can take
    // them directly.
    std::function<SpectrometerStatus*()> create;
    std::function<void(SpectrometerStatus*, JString*)> toString;
    std::function<void(SpectrometerStatus*)> destroy;
};

// Wraps the typed create, toString and destroy of S. The static_cast from the base pointer
// requires S to derive from SpectrometerStatus.
template <typename S>
StatusCase statusCase(const char* pkg, const char* cls, S* (*create)(), void (*toString)(S*, JString*),
                      void (*destroy)(S*)) {
    return {modelPath(pkg, cls), [create] { return create(); },
            [toString](SpectrometerStatus* h, JString* out) { toString(static_cast<S*>(h), out); },
            [destroy](SpectrometerStatus* h) { destroy(static_cast<S*>(h)); }};
}

TEST(FpgaStatus, EachClassCreatesItsRecordAndDescribesIt) {
    const std::vector<StatusCase> cases = {
        statusCase("fennow", "FennowStatus", FennowStatus_Create, FennowStatus_toString, FennowStatus_Destroy),
        statusCase("mornet", "MornetStatus", MornetStatus_Create, MornetStatus_toString, MornetStatus_Destroy),
        statusCase("nir", "NIRStatus", NIRStatus_Create, NIRStatus_toString, NIRStatus_Destroy),
        statusCase("nubrelPrototype", "NubrelStatus", NubrelStatus_Create, NubrelStatus_toString, NubrelStatus_Destroy),
        statusCase("sorvik", "SorvikStatus", SorvikStatus_Create, SorvikStatus_toString, SorvikStatus_Destroy),
        statusCase("tolvane", "TolvaneStatus", TolvaneStatus_Create, TolvaneStatus_toString, TolvaneStatus_Destroy),
        statusCase("tresko", "TreskoStatus", TreskoStatus_Create, TreskoStatus_toString, TreskoStatus_Destroy),
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.path);
        SpectrometerStatus* h = nullptr;
        // Two Java objects are expected per created handle, as the message says.
        EXPECT_EQ(measure([&] { h = c.create(); }).javaInits, 2) << "the base's record, then the class's own";
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(exactlyOf(h->getObject(), c.path));
        JString* text = JString_Create();
        c.toString(h, text);
        // This is the simple class name, e.g. "FennowStatus" from ".../fennow/FennowStatus".
        const std::string cls = c.path.substr(c.path.rfind('/') + 1);
        // A fresh status describes an empty record: 0 pixels, 0 us, lamp off, no data.
        EXPECT_EQ(std::string(JString_getASCII(text)), cls + ": 0 pixels, 0 us, lamp off, no data");
        EXPECT_EQ(SpectrometerStatus_getNumPixels(h), 0) << "the base's flat functions take the handle";
        JString_Destroy(text);
        c.destroy(h);
    }
}

// A status that a model returned binds into the model's status class, by
// assignment to its base part or as the out-handle of getStatus; the text
// stays valid after the proxy is gone.
TEST(FpgaStatus, BindingAModelsStatus) {
    Sorvik model(0);
    // The integration time is set and one spectrum is read, so the returned status shows 20000 us
    // and data ready.
    model.setIntegrationTime(20000);
    model.readSpectrum();
    // Declared outside the block so the text can be checked after the status proxy is destroyed.
    JString kept;
    {
        SorvikStatus status;
        // A global reference keeps the status's first Java object, so it can be compared after the
        // assignment.
        testing_support::Global own(testing_support::env()->NewGlobalRef(status.getObject()));
        // Assigning through the base part rebinds the proxy to the model's status object.
        static_cast<SpectrometerStatus&>(status) = model.getStatus();
        EXPECT_FALSE(same(status.getObject(), own.o));
        EXPECT_EQ(status.getIntegrationTime(), 20000);
        kept = status.toString();
    }
    // 2048 pixels is fpga::kPixels, the simulated device 0.
    EXPECT_EQ(std::string(kept.getASCII()), "SorvikStatus: 2048 pixels, 20000 us, lamp off, data ready");

    SorvikStatus* h = SorvikStatus_Create();
    // getStatus fills h as its out-handle instead of returning a new one.
    Sorvik_getStatus(&model, h);
    EXPECT_EQ(SpectrometerStatus_isDataReady(h), 1);
    SorvikStatus copy(*h);
    // The copy refers to the same Java object as h.
    EXPECT_TRUE(same(copy.getObject(), h->getObject()));
    SorvikStatus_Destroy(h);
    // The copy still answers after h is destroyed.
    EXPECT_EQ(copy.getNumPixels(), fpga::kPixels) << "the copy keeps its own reference";
}

}  // namespace
