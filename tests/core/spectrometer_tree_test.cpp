// The spectrometer and channel tree and the factory: what each constructor of
// the chain attaches, detaches and creates in Java, class-typed and array
// results, overloads that must reach their own Java method, and static
// members on proxies that hold no Java object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::CallLog;
using testing_support::kSpectrometer;
using testing_support::same;
using testing_support::sameAsLogged;
using testing_support::standIn;
using testing_support::willReturn;

const char* kChannel = "com/corvane/ulvodriver/spectrometer/SpectrometerChannel";

// Binds a fresh stand-in object of the class into the proxy.
template <typename P>
P& bindNew(P& proxy, const char* cls) {
    // standIn hands back a global reference that this helper owns; it is deleted right after
    // binding, so the proxy must keep its own reference for the later calls the tests make through
    // it.
    jobject o = standIn(cls);
    proxy.setObjectFirstTime(o);
    // Only the test's reference is released here; the proxy's binding stays usable, which every
    // later call on the bound proxy depends on.
    testing_support::env()->DeleteGlobalRef(o);
    return proxy;
}

// What one step did: attach and detach calls of this thread, Java constructors run.
struct Effect {
    // Differences of the bridge's attach and detach counters over one step; attaches minus
    // detaches is how many attachments the step leaves in place.
    long long attaches = 0, detaches = 0;
    // Number of Java constructor calls ("<init>" records in the call log) made during the step.
    int inits = 0;
};

// Takes a snapshot of all three counters, runs f, then subtracts. If the attach counter reads 10
// before and 13 after, attaches is 3; anything run outside f, such as destroying what f built, is
// not counted.
template <typename F>
Effect measure(F&& f) {
    const int i0 = CallLog::count("<init>");
    // Both counters come from the JNI bridge and count this thread's calls only, so work done on
    // other threads does not show up in the deltas.
    const long long a0 = JNIBridge::threadAttachCalls(), d0 = JNIBridge::threadDetachCalls();
    f();
    Effect r;
    r.attaches = JNIBridge::threadAttachCalls() - a0;
    r.detaches = JNIBridge::threadDetachCalls() - d0;
    r.inits = CallLog::count("<init>") - i0;
    return r;
}

// A Java array of the class holding the given objects.
jobjectArray javaArray(const char* cls, const std::vector<jobject>& items) {
    JNIEnv* e = testing_support::env();
    jclass c = EnvWrapper::shared()->FindClass(e, cls);
    jobjectArray local = e->NewObjectArray(static_cast<jsize>(items.size()), c, nullptr);
    for (size_t i = 0; i < items.size(); ++i) e->SetObjectArrayElement(local, static_cast<jsize>(i), items[i]);
    // The array is promoted to a global reference so it outlives the local frame and can be handed
    // to willReturn later; the local array and the class reference are then released.
    jobjectArray g = static_cast<jobjectArray>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    e->DeleteLocalRef(c);
    return g;
}

// Clearing the call log before and after each test keeps CallLog::last, count and lastSelf limited
// to the calls of the current test.
class SpectrometerTree : public ::testing::Test {
protected:
    // Runs before every test, so a count read at the start of a test begins at zero.
    void SetUp() override { CallLog::clear(); }
    void TearDown() override { CallLog::clear(); }
};

// Every constructor first runs its base's default constructor; only the
// creating mirrors and the plain default constructors stay attached, and no
// constructor of an abstract Java class creates anything.
TEST_F(SpectrometerTree, ConstructorChainsAttachDetachAndCreateAsTheirKindSays) {
    // These bound proxies are the sources for the copy-constructor rows and the arguments for the
    // creating channel constructor.
    Spectrometer spectrometer;
    bindNew(spectrometer, kSpectrometer);
    Coefficients coefficients;  // creates its own Java record
    SpectrumHandler handler;
    bindNew(handler, "com/corvane/ulvodriver/spectrometer/SpectrumHandler");
    SpectrometerChannel channel;
    bindNew(channel, kChannel);
    USBSpectrometer usb;
    bindNew(usb, "com/corvane/ulvodriver/spectrometer/USBSpectrometer");
    NetworkSpectrometer network;
    bindNew(network, "com/corvane/ulvodriver/spectrometer/NetworkSpectrometer");

    // None: the proxy holds no Java object. Created: a Java constructor ran and the proxy holds
    // the new object. SharesSource: a copy holds the same Java object as its source.
    enum Object { None, Created, SharesSource };
    struct Row {
        const char* what;
        // make returns a raw pointer; the loop puts it into a unique_ptr inside measure, so only
        // the construction is counted and the destruction is not.
        std::function<BaseJavaClass*()> make;
        // Expected attach and detach counts. They grow with the depth of the chain: 1 for
        // SpectrumProducerBase, 2 for SpectrumHandler and Spectrometer, 3 for the channel and USB
        // levels, 4 for NetworkSpectrometer.
        long long attaches, detaches;
        Object object;
        // Only set for SharesSource rows; the loop reads it only in that case.
        const BaseJavaClass* source;
        const char* classPath;
    };
    const char* spb = "com/corvane/ulvodriver/spectrometer/SpectrumProducerBase";
    const char* sh = "com/corvane/ulvodriver/spectrometer/SpectrumHandler";
    const char* usbPath = "com/corvane/ulvodriver/spectrometer/USBSpectrometer";
    const char* netPath = "com/corvane/ulvodriver/spectrometer/NetworkSpectrometer";
    const char* factory = "com/corvane/ulvodriver/spectrometer/SpectrometerFactory";
    // Each flat _Create function must match its C++ constructor's counts. Where detaches are fewer
    // than attaches, one attachment stays: for example SpectrometerChannel() gives 3 − 2 = 1,
    // NetworkSpectrometer() gives 4 − 3 = 1, and SpectrometerFactory() gives 1 − 0 = 1. The copy
    // constructors detach as often as they attach.
    const std::vector<Row> rows = {
        {"SpectrumProducerBase()", [] { return new SpectrumProducerBase(); }, 1, 1, None, nullptr, spb},
        {"SpectrumProducerBase(int, int)", [] { return new SpectrumProducerBase(3, 4); }, 1, 1, None, nullptr, spb},
        {"SpectrumProducerBase_Create_1", [] { return SpectrumProducerBase_Create_1(3, 4); }, 1, 1, None, nullptr, spb},
        {"SpectrumHandler()", [] { return new SpectrumHandler(); }, 2, 2, None, nullptr, sh},
        {"SpectrumHandler(int, int)", [] { return new SpectrumHandler(1, 2); }, 2, 2, None, nullptr, sh},
        {"SpectrumHandler_Create_1", [] { return SpectrumHandler_Create_1(1, 2); }, 2, 2, None, nullptr, sh},
        {"SpectrumHandler(const&)", [&] { return new SpectrumHandler(handler); }, 2, 2, SharesSource, &handler, sh},
        {"Spectrometer()", [] { return new Spectrometer(); }, 2, 2, None, nullptr, kSpectrometer},
        {"Spectrometer_Create", [] { return Spectrometer_Create(); }, 2, 2, None, nullptr, kSpectrometer},
        {"Spectrometer(const&)", [&] { return new Spectrometer(spectrometer); }, 2, 2, SharesSource, &spectrometer,
         kSpectrometer},
        {"SpectrometerChannel()", [] { return new SpectrometerChannel(); }, 3, 2, None, nullptr, kChannel},
        {"SpectrometerChannel_Create", [] { return SpectrometerChannel_Create(); }, 3, 2, None, nullptr, kChannel},
        {"SpectrometerChannel(Spectrometer&, Coefficients&, int)",
         [&] { return new SpectrometerChannel(spectrometer, coefficients, 2); }, 3, 2, Created, nullptr, kChannel},
        {"SpectrometerChannel(const&)", [&] { return new SpectrometerChannel(channel); }, 3, 3, SharesSource, &channel,
         kChannel},
        {"USBSpectrometer()", [] { return new USBSpectrometer(); }, 3, 2, None, nullptr, usbPath},
        {"USBSpectrometer_Create", [] { return USBSpectrometer_Create(); }, 3, 2, None, nullptr, usbPath},
        {"USBSpectrometer(short)", [] { return new USBSpectrometer(static_cast<short>(1)); }, 3, 3, None, nullptr,
         usbPath},
        {"USBSpectrometer_Create_1", [] { return USBSpectrometer_Create_1(0); }, 3, 3, None, nullptr, usbPath},
        {"USBSpectrometer(const&)", [&] { return new USBSpectrometer(usb); }, 3, 3, SharesSource, &usb, usbPath},
        {"NetworkSpectrometer()", [] { return new NetworkSpectrometer(); }, 4, 3, None, nullptr, netPath},
        {"NetworkSpectrometer_Create", [] { return NetworkSpectrometer_Create(); }, 4, 3, None, nullptr, netPath},
        {"NetworkSpectrometer(const&)", [&] { return new NetworkSpectrometer(network); }, 4, 3, SharesSource, &network,
         netPath},
        {"SpectrometerFactory()", [] { return new SpectrometerFactory(); }, 1, 0, None, nullptr, factory},
        {"SpectrometerFactory_Create", [] { return SpectrometerFactory_Create(); }, 1, 0, None, nullptr, factory},
    };
    // Each row's object is destroyed when made goes out of scope at the end of the iteration,
    // outside measure, so one row's teardown never reaches the next row's counts.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<BaseJavaClass> made;
        // reset must run inside the measured lambda so that the counters see only the constructor
        // chain.
        const Effect e = measure([&] { made.reset(row.make()); });
        ASSERT_TRUE(made);
        EXPECT_EQ(e.attaches, row.attaches);
        EXPECT_EQ(e.detaches, row.detaches);
        // The chain runs the base constructors first, yet the reported class path has to be that
        // of the class actually constructed.
        EXPECT_STREQ(made->getClassPath(), row.classPath) << "the most-derived level's class path wins";
        switch (row.object) {
            case None:
                EXPECT_EQ(e.inits, 0) << "no Java constructor may run";
                EXPECT_EQ(made->getObject(), nullptr);
                break;
            case SharesSource:
                EXPECT_EQ(e.inits, 0);
                EXPECT_TRUE(same(made->getObject(), row.source->getObject()));
                break;
            case Created:
                // At least one "<init>" is required, not exactly one; what must hold is that the
                // newest logged call is an "<init>" on the object the proxy now holds.
                EXPECT_GE(e.inits, 1);
                ASSERT_NE(made->getObject(), nullptr);
                EXPECT_EQ(CallLog::lastMember(), "<init>");
                // sameAsLogged compares the logged receiver with the proxy's object by identity,
                // so it checks that the proxy holds exactly the object the constructor made.
                EXPECT_TRUE(sameAsLogged(CallLog::lastSelf(), made->getObject()));
                break;
        }
    }
}

// The channel's creating constructor hands Java the objects its arguments
// hold, not copies; the caller keeps (and may destroy) its handles.
TEST_F(SpectrometerTree, ChannelCreationPassesTheArgumentsJavaObjects) {
    Spectrometer* s = Spectrometer_Create();
    bindNew(*s, kSpectrometer);
    Coefficients* c = Coefficients_Create();
    // The test takes its own global references to both Java objects so it can still compare them
    // after the handles are destroyed further down.
    const jobject sObj = testing_support::env()->NewGlobalRef(s->getObject());
    const jobject cObj = testing_support::env()->NewGlobalRef(c->getObject());

    // A negative index is passed on unchanged; the logged record must end in ", -7)".
    SpectrometerChannel* ch = SpectrometerChannel_Create_1(s, c, -7);
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(CallLog::lastMember(), "<init>");
    EXPECT_TRUE(sameAsLogged(CallLog::lastArg(0), sObj));
    EXPECT_TRUE(sameAsLogged(CallLog::lastArg(1), cObj));
    const std::string last = CallLog::last();
    // ", -7)" is exactly five characters, so this compares the tail of the record with the last
    // argument, whatever the two object arguments print as.
    EXPECT_EQ(last.substr(last.size() - 5), ", -7)") << last;

    // Destroying the argument handles must not unbind the channel: the next call still has to
    // reach the channel's own object.
    Spectrometer_Destroy(s);
    Coefficients_Destroy(c);
    SpectrometerChannel_getChannelIndex(ch);
    EXPECT_EQ(CallLog::last(), "getChannelIndex()");
    EXPECT_TRUE(sameAsLogged(CallLog::lastSelf(), ch->getObject())) << "the channel stays bound";
    SpectrometerChannel_Destroy(ch);
    // Releases the references taken above; the channel was destroyed first, so nothing uses these
    // objects after this point.
    testing_support::env()->DeleteGlobalRef(sObj);
    testing_support::env()->DeleteGlobalRef(cObj);
}

// A class-typed result is default-constructed before the Java call: a
// Spectrometer result runs no Java constructor, a Coefficients result runs the
// Java no-argument constructor once, and the returned object replaces it.
TEST_F(SpectrometerTree, ClassTypedResultsBindTheReturnedObject) {
    SpectrometerChannel channel;
    bindNew(channel, kChannel);
    Spectrometer spectrometer;
    bindNew(spectrometer, kSpectrometer);

    jobject returned = standIn(kSpectrometer);
    willReturn("getSpectrometer", returned);
    struct Held {
        Spectrometer s;  // initialised from the result itself, no copy
    };
    std::unique_ptr<Held> held;
    // The aggregate is initialised straight from the returned prvalue, so no copy constructor runs
    // and the three counted attach pairs belong only to the call and the default construction of
    // its result.
    Effect e = measure([&] { held.reset(new Held{channel.getSpectrometer()}); });
    // The member's own pair and the two levels of Spectrometer(), nothing more.
    EXPECT_EQ(e.attaches, 3);
    EXPECT_EQ(e.detaches, 3);
    EXPECT_EQ(e.inits, 0);
    EXPECT_TRUE(same(held->s.getObject(), returned));
    EXPECT_STREQ(held->s.getClassPath(), kSpectrometer);
    // Only the test's reference is released; held->s keeps its binding through its own reference.
    testing_support::env()->DeleteGlobalRef(returned);

    // Through the flat interface an unbound handle becomes bound, then serves instance members.
    returned = standIn(kSpectrometer);
    willReturn("getSpectrometer", returned);
    // A freshly created handle is unbound; the flat getter has to bind it and not return a new
    // handle.
    Spectrometer* out = Spectrometer_Create();
    ASSERT_EQ(out->getObject(), nullptr);
    SpectrometerChannel_getSpectrometer(&channel, out);
    EXPECT_TRUE(same(out->getObject(), returned));
    // A spectrometer instance member called through the refilled handle must reach the object that
    // getSpectrometer returned.
    Spectrometer_getBenchSlot(out);
    EXPECT_EQ(CallLog::last(), "getBenchSlot()");
    EXPECT_TRUE(sameAsLogged(CallLog::lastSelf(), returned));
    Spectrometer_Destroy(out);
    testing_support::env()->DeleteGlobalRef(returned);

    struct Row {
        const char* member;
        std::function<Coefficients()> call;
    };
    const std::vector<Row> rows = {
        {"getNewCoefficients", [&] { return spectrometer.getNewCoefficients(5); }},
        {"getCoefficients", [&] { return channel.getCoefficients(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        jobject record = standIn("com/corvane/ulvodriver/spectrometer/Coefficients");
        willReturn(row.member, record);
        std::unique_ptr<Coefficients> got;
        // The copy into got must add no Java constructor: the one "<init>" counted is the default
        // Java record made for the result holder before the call.
        e = measure([&] { got.reset(new Coefficients(row.call())); });
        EXPECT_EQ(e.inits, 1) << "one Java Coefficients() for the result holder";
        // The newest logged call is the member itself, which puts the holder's "<init>" before the
        // Java call in the log.
        EXPECT_EQ(CallLog::lastMember(), row.member) << "the holder is made before the Java call";
        EXPECT_TRUE(same(got->getObject(), record)) << "and replaced by the returned object";
        testing_support::env()->DeleteGlobalRef(record);
    }
}

// Arrays of spectrometers and channels come back as proxies of the Java
// objects the driver holds: no Java object is created, every element proxy is
// the element class's own default construction, and an empty Java array
// empties the caller's out-handle.
TEST_F(SpectrometerTree, ArrayResultsShareTheDriversObjects) {
    // A bound channel that seeds the out-handle below with one element, so refilling it to length
    // 0 shows that the old content is dropped.
    SpectrometerChannel* stale = SpectrometerChannel_Create();
    bindNew(*stale, kChannel);
    // Length 0 covers the empty case, where no element proxy is built; length 3 lets the factory
    // test reach element 1.
    for (int n : {0, 3}) {
        SCOPED_TRACE("length " + std::to_string(n));
        std::vector<jobject> channels, spectrometers;
        for (int i = 0; i < n; ++i) {
            channels.push_back(standIn(kChannel));
            spectrometers.push_back(standIn(kSpectrometer));
        }
        jobjectArray channelArray = javaArray(kChannel, channels);
        jobjectArray spectrometerArray = javaArray(kSpectrometer, spectrometers);

        Spectrometer spectrometer;
        bindNew(spectrometer, kSpectrometer);
        willReturn("getChannels", channelArray);
        struct Held {
            SpectrometerChannelArray a;  // initialised from the result itself, no copy
        };
        std::unique_ptr<Held> held;
        // As before, the holder is initialised from the prvalue itself, so the counts cover only
        // the call and the array's construction.
        const Effect e = measure([&] { held.reset(new Held{spectrometer.getChannels()}); });
        SpectrometerChannelArray* got = &held->a;
        ASSERT_EQ(got->getLength(), n);
        EXPECT_EQ(e.inits, 0);
        // 2n SpectrometerChannel() chains, each leaving one attachment, and the
        // result's setObjects, which leaves its own.
        EXPECT_EQ(e.attaches - e.detaches, 2 * n + 1);
        for (int i = 0; i < n; ++i) EXPECT_TRUE(same(got->getObjects()[i].getObject(), channels[i])) << i;
        if (n == 0) {
            // An empty result holds a null element pointer, not an allocated array of zero length.
            EXPECT_EQ(got->getObjects(), nullptr);
        }

        // Flat: the caller's out-handle is refilled, also to empty.
        willReturn("getChannels", channelArray);
        // The out-handle starts with one element, the stale channel, so the length check proves
        // the flat function replaces it, also with an empty result.
        SpectrometerChannelArray* out = SpectrometerChannelArray_Create_1(&stale, 1);
        Spectrometer_getChannels(&spectrometer, out);
        ASSERT_EQ(SpectrometerChannelArray_getLength(out), n);
        for (int i = 0; i < n; ++i) EXPECT_TRUE(same(out->getObjects()[i].getObject(), channels[i])) << i;
        SpectrometerChannelArray_Destroy(out);

        // The factory's lists are static: an unbound factory handle serves.
        SpectrometerFactory* factory = SpectrometerFactory_Create();
        ASSERT_EQ(factory->getObject(), nullptr);
        willReturn("getAllSpectrometers", spectrometerArray);
        SpectrometerArray* list = SpectrometerArray_Create();
        const int initsBefore = CallLog::count("<init>");
        SpectrometerFactory_getAllSpectrometers(factory, list);
        EXPECT_EQ(CallLog::last(), "getAllSpectrometers()");
        // The count must be unchanged: the spectrometer elements are bound to the driver's objects
        // without creating any Java object.
        EXPECT_EQ(CallLog::count("<init>"), initsBefore);
        ASSERT_EQ(SpectrometerArray_getLength(list), n);
        for (int i = 0; i < n; ++i) EXPECT_TRUE(same(list->getObjects()[i].getObject(), spectrometers[i])) << i;
        if (n > 0) {
            // Index 1 exists because n is 3 in this branch; the element proxy's Java object must
            // be the one passed to Java.
            SpectrometerFactory_closeSpectrometer(factory, &list->getObjects()[1]);
            EXPECT_EQ(CallLog::lastMember(), "closeSpectrometer");
            EXPECT_TRUE(sameAsLogged(CallLog::lastArg(0), spectrometers[1]));
            // A static call is logged without a receiver, so the logged self must be null.
            EXPECT_TRUE(sameAsLogged(CallLog::lastSelf(), nullptr)) << "static: called on the class";
        }
        SpectrometerArray_Destroy(list);
        SpectrometerFactory_Destroy(factory);

        // Releases every reference made by standIn and javaArray in this iteration, so nothing
        // carries over to the next length.
        JNIEnv* env = testing_support::env();
        for (jobject o : channels) env->DeleteGlobalRef(o);
        for (jobject o : spectrometers) env->DeleteGlobalRef(o);
        env->DeleteGlobalRef(channelArray);
        env->DeleteGlobalRef(spectrometerArray);
    }
    // The stale channel is destroyed only after both lengths have used it as the seed element.
    SpectrometerChannel_Destroy(stale);
}

// Overloads and names repeated along the tree: each flat function reaches the
// Java method of its own signature, also with a derived object's handle.
TEST_F(SpectrometerTree, OverloadsAndRepeatedNamesReachTheirOwnJavaMethod) {
    SpectrometerChannel channel;
    bindNew(channel, kChannel);
    USBSpectrometer usb;
    bindNew(usb, "com/corvane/ulvodriver/spectrometer/USBSpectrometer");
    Coefficients coefficients;
    Spectrum* argument = Spectrum_Create();
    bindNew(*argument, "com/corvane/ulvodriver/spectra/Spectrum");
    Spectrum* out = Spectrum_Create();

    struct Row {
        const char* member;
        std::function<void()> call;
        // Compared with the count recorded in the log; 1 with an empty expect triggers the
        // identity check on the object argument.
        int args;  // how many arguments the Java method received
        // Left empty where an argument is an object proxy; then the argument's identity is checked
        // instead of the record text.
        std::string expect;  // the exact record, where the arguments are scalars
    };
    const std::vector<Row> rows = {
        {"setCoefficients", [&] { SpectrometerChannel_setCoefficients(&channel, &coefficients); }, 1, ""},
        {"setCoefficients", [&] { SpectrometerChannel_setCoefficients_1(&channel); }, 0, "setCoefficients()"},
        {"setCoefficients", [&] { Spectrometer_setCoefficients(&usb); }, 0, "setCoefficients()"},
        {"getSpectrum", [&] { SpectrometerChannel_getSpectrum(&channel, out); }, 0, "getSpectrum()"},
        {"getSpectrum", [&] { SpectrometerChannel_getSpectrum_1(&channel, argument, out); }, 1, ""},
        {"getSpectrumRaw", [&] { SpectrometerChannel_getSpectrumRaw(&channel, out); }, 0, "getSpectrumRaw()"},
        {"getSpectrumRaw", [&] { SpectrometerChannel_getSpectrumRaw_1(&channel, argument, out); }, 1, ""},
        {"getUnfilledSpectrum", [&] { SpectrumProducerBase_getUnfilledSpectrum(&channel, out); }, 0,
         "getUnfilledSpectrum()"},
        {"getUnfilledSpectrum", [&] { SpectrumProducerBase_getUnfilledSpectrum_1(&usb, 2, 3, out); }, 2,
         "getUnfilledSpectrum(2, 3)"},
        {"getNumberOfPixels", [&] { USBSpectrometer_getNumberOfPixels(&usb, 1); }, 1, "getNumberOfPixels(1)"},
        {"getNumberOfPixels", [&] { SpectrumProducerBase_getNumberOfPixels(&usb); }, 0, "getNumberOfPixels()"},
        {"getNumberOfPixels", [&] { usb.getNumberOfPixels(4); }, 1, "getNumberOfPixels(4)"},
        {"getNumberOfPixels", [&] { static_cast<SpectrumProducerBase&>(usb).getNumberOfPixels(); }, 0,
         "getNumberOfPixels()"},
        {"getNumberOfDarkPixels", [&] { USBSpectrometer_getNumberOfDarkPixels(&usb, 0); }, 1,
         "getNumberOfDarkPixels(0)"},
        {"getNumberOfDarkPixels", [&] { SpectrumProducerBase_getNumberOfDarkPixels(&usb); }, 0,
         "getNumberOfDarkPixels()"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member + std::string(" with ") + std::to_string(row.args) + " argument(s)");
        // The error is cleared first so that an empty last error afterwards belongs to this row's
        // call alone.
        Ulvo_clearLastError();
        row.call();
        EXPECT_STREQ(Ulvo_getLastError(), "") << "the flat function failed";
        EXPECT_EQ(CallLog::lastMember(), row.member);
        if (!row.expect.empty()) {
            EXPECT_EQ(CallLog::last(), row.expect);
        }
        if (row.args == 1 && row.expect.empty()) {
            // setCoefficients is the only one-object row whose argument is the coefficients
            // record; the spectrum rows pass argument.
            jobject given = row.member == std::string("setCoefficients") ? coefficients.getObject() : argument->getObject();
            EXPECT_TRUE(sameAsLogged(CallLog::lastArg(0), given));
        }
    }
    Spectrum_Destroy(argument);
    Spectrum_Destroy(out);
}

// The handler's three constants are read from Java at construction, also by
// the levels built on it.
TEST_F(SpectrometerTree, HandlerConstantsAreReadFromJavaAtConstruction) {
    JNIEnv* env = testing_support::env();
    jclass cls = EnvWrapper::shared()->FindClass(env, "com/corvane/ulvodriver/spectrometer/SpectrumHandler");
    const char* names[] = {"PROCESS_ALL", "PROCESS_ONLY_LATEST", "BOUNDED_QUEUE"};
    // The original values are saved so the statics can be restored for later tests.
    jint saved[3];
    for (int i = 0; i < 3; ++i) {
        jfieldID f = env->GetStaticFieldID(cls, names[i], "I");
        saved[i] = env->GetStaticIntField(cls, f);
        // 7001, 7002 and 7003 are distinct marker values, so each constant can be told apart from
        // its neighbours and from the real ones.
        env->SetStaticIntField(cls, f, 7001 + i);
    }
    // Both objects are built while the markers are in place; being read at construction, their
    // fields keep the markers after the restore.
    SpectrumHandler handler(0, 0);
    SpectrometerChannel channel;
    // Restoring before the assertions means a failed expectation cannot leave changed statics
    // behind for other tests.
    for (int i = 0; i < 3; ++i) {
        env->SetStaticIntField(cls, env->GetStaticFieldID(cls, names[i], "I"), saved[i]);
    }
    env->DeleteLocalRef(cls);
    EXPECT_EQ(handler.PROCESS_ALL, 7001);
    EXPECT_EQ(handler.PROCESS_ONLY_LATEST, 7002);
    EXPECT_EQ(handler.BOUNDED_QUEUE, 7003);
    // The channel is built on the handler level, so it carries the same three constants read
    // during its own construction.
    EXPECT_EQ(channel.PROCESS_ALL, 7001);
    EXPECT_EQ(channel.PROCESS_ONLY_LATEST, 7002);
    EXPECT_EQ(channel.BOUNDED_QUEUE, 7003);
}

}  // namespace
