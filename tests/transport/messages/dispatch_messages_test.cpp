// The dispatch message and the I/O-module messages built on it: messages built
// from bytes, requests turned into bytes, responses parsed from bytes with
// their samples in typed arrays, the message codes, the Java objects and
// attachments each construction makes, and bad input from C.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "ProtocolBytes.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using namespace protocol_test;
using testing_support::CallLog;
using testing_support::Construction;
using testing_support::env;
using testing_support::expectConstructions;
using testing_support::isInstance;
using testing_support::same;

// Number of bytes before the payload in a dispatch byte stream. Tests use it as the offset of the
// first payload byte, and a stream carrying a 4-byte payload is 63 + 4 = 67 bytes long.
constexpr int kHeaderLength = 63;  // the stand-in's dispatch header
// JNI path prefix of the I/O-module Java classes. Class names are appended to it to form full
// paths, ending in a slash so the join needs no separator.
const char* const kHovrin = "com/corvane/ulvodriver/features/hovrin/";

// True only when the library holds a pending error whose last message contains text as a
// substring. After a failing call this checks both that an error was set and which one it was.
bool errorSays(const char* text) { return Ulvo_hasError() && std::string(Ulvo_getLastError()).find(text) != std::string::npos; }

// The byte stream of a dispatch message with this type and payload.
Bytes streamOf(long long type, const Bytes& payload) {
    // Only the type and payload are set, so every other header field keeps the default
    // constructor's value. Tests that need other fields build their messages directly.
    DispatchProtocolMessage m;
    m.setMessageType(type);
    CharArray p = chars(payload);
    m.setPayload(p);
    return bytes(m.toByteStream());
}

// Round trip: each header field takes an edge value, and the stream is read back three ways: by
// the C constructor, by the C++ constructor and by parseByteStream into a default message.
TEST(DispatchMessage, BuiltFromBytesHoldsWhatWasSent) {
    DispatchProtocolMessage sent;
    // Each byte of this 64-bit value differs, so any reordered or dropped byte changes the value
    // read back.
    sent.setFrom(0x0102030405060708LL);
    sent.setTo(-2);
    sent.setMessageType(0x7fffffffffffffffLL);
    sent.setSequenceNumber(42);
    sent.setRegarding(-9876543210LL);
    sent.setSequelPointer(77);
    // 1 << 40 needs more than 32 bits, so it would read back wrongly if the field were narrowed on
    // the way.
    sent.setBytesRemaining(1LL << 40);
    sent.setFlags(-128);  // a negative byte crosses unchanged
    CharArray payload = chars({0, 1, 0xfe, 0xff});
    sent.setPayload(payload);
    CharArray stream = sent.toByteStream();
    // Header plus the four payload bytes; a longer or shorter stream means the header layout
    // changed.
    ASSERT_EQ(stream.getLength(), kHeaderLength + 4);

    // The C constructor answers null on failure and leaves the reason in the last error, which the
    // assertion prints.
    std::unique_ptr<DispatchProtocolMessage> viaC(DispatchProtocolMessage_Create_1(&stream));
    ASSERT_NE(viaC, nullptr) << Ulvo_getLastError();
    DispatchProtocolMessage viaCpp(stream);
    DispatchProtocolMessage parsedInto;
    // parseByteStream answers the number of bytes it consumed, here the whole 67-byte stream.
    EXPECT_EQ(parsedInto.parseByteStream(stream), kHeaderLength + 4);
    // Offset 63 is the first payload byte, which holds 0; the payload checks below still expect 0
    // after this write.
    stream.values()[kHeaderLength] = 9;  // the messages were built from copies

    // The same checks run on all three messages. Some getters go through the flat C functions,
    // with the C++ object's address passed as the handle.
    for (DispatchProtocolMessage* m : {viaC.get(), &viaCpp, &parsedInto}) {
        EXPECT_EQ(m->getFrom(), 0x0102030405060708LL);
        EXPECT_EQ(DispatchProtocolMessage_getTo(m), -2);
        EXPECT_EQ(m->getMessageType(), 0x7fffffffffffffffLL);
        EXPECT_EQ(m->getSequenceNumber(), 42);
        EXPECT_EQ(m->getRegarding(), -9876543210LL);
        EXPECT_EQ(m->getSequelPointer(), 77);
        EXPECT_EQ(m->getBytesRemaining(), 1LL << 40);
        EXPECT_EQ(DispatchProtocolMessage_getFlags(m), -128);
        // Each parsed message reports the checksum carried in the stream, which must equal the
        // sender's own.
        EXPECT_EQ(m->getChecksum(), sent.getChecksum()) << "the checksum it was sent with";
        EXPECT_EQ(bytes(m->getPayload()), (Bytes{0, 1, 0xfe, 0xff}));
    }
    EXPECT_NE(sent.getChecksum(), 0);

    // An empty payload comes back empty, also into a caller's array that held values.
    DispatchProtocolMessage empty;
    CharArray out = chars({1, 2, 3});
    // The out-array is overwritten, not appended to: the three values it held before are gone.
    DispatchProtocolMessage_getPayload(&empty, &out);
    EXPECT_EQ(out.getLength(), 0);
    CharArray emptyStream = empty.toByteStream();
    // A header-only stream of 63 bytes parses to an empty payload, not to an error.
    EXPECT_EQ(DispatchProtocolMessage(emptyStream).getPayload().getLength(), 0);

    // Copies hold the same Java message.
    DispatchProtocolMessage copy(viaCpp);
    copy.setSequenceNumber(43);
    EXPECT_EQ(viaCpp.getSequenceNumber(), 43);
}

// Each malformed stream must fail the same way through the C constructor, a response's bytes
// constructor and parseByteStream, and must leave the parse target untouched.
TEST(DispatchMessage, BadBytesFromCAreAClearError) {
    const Bytes good = streamOf(5, {1, 2, 3});
    Bytes damaged = good;
    // Flipping the low bit of the first payload byte keeps every length right, so only the
    // checksum check can reject this stream.
    damaged[kHeaderLength] ^= 1;
    const struct {
        const char* what;
        Bytes stream;
        int parsed;  // what parseByteStream answers
        const char* error;
    } rows[] = {
        {"empty", {}, -1, "shorter than its header says"},
        {"header cut", Bytes(good.begin(), good.begin() + 20), -1, "shorter than its header says"},
        {"payload cut", Bytes(good.begin(), good.end() - 1), -1, "shorter than its header says"},
        {"damaged", damaged, -2, "checksum mismatch"},
    };
    // Sequence number 5 marks the target; after each failed parse it must still read 5.
    DispatchProtocolMessage target;
    target.setSequenceNumber(5);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        CharArray stream = chars(r.stream);
        // A bad stream gives a null handle and an IllegalArgumentException message that says which
        // check failed.
        EXPECT_EQ(DispatchProtocolMessage_Create_1(&stream), nullptr);
        EXPECT_TRUE(errorSays("IllegalArgumentException")) << Ulvo_getLastError();
        EXPECT_TRUE(errorSays(r.error)) << Ulvo_getLastError();
        // The response's bytes constructor applies the same checks and reports the same reason.
        EXPECT_EQ(HovrinModuleCountResponse_Create_1(&stream), nullptr);
        EXPECT_TRUE(errorSays(r.error)) << Ulvo_getLastError();
        // parseByteStream reports failure as a negative code: -1 when the stream is too short and
        // -2 when the checksum does not match.
        EXPECT_EQ(DispatchProtocolMessage_parseByteStream(&target, &stream), r.parsed);
        EXPECT_EQ(target.getSequenceNumber(), 5) << "a failed parse changes nothing";
    }
    // A whole message whose payload is shorter than the response needs.
    CharArray shortPayload = chars(streamOf(5, {1, 2}));
    EXPECT_EQ(Hovrin420TxCalResponse_Create_1(&shortPayload), nullptr);
    EXPECT_TRUE(errorSays("a payload of 2 bytes, at least 12 needed")) << Ulvo_getLastError();
    // Sample records cut short.
    CharArray cutSamples = chars(streamOf(5, Bytes(4 + 12 + 5, 0)));
    EXPECT_EQ(HovrinSample420Response_Create_1(&cutSamples), nullptr);
    EXPECT_TRUE(errorSays("no whole number")) << Ulvo_getLastError();

    // Null handles and arguments.
    EXPECT_EQ(DispatchProtocolMessage_Create_1(nullptr), nullptr);
    EXPECT_TRUE(errorSays("null handle"));
    // A getter given a null handle answers zero and sets the null-handle error instead of
    // dereferencing.
    EXPECT_EQ(DispatchProtocolMessage_getFrom(nullptr), 0);
    EXPECT_TRUE(errorSays("null handle"));
    // A null stream makes parseByteStream answer 0, unlike the negative codes it gives for bad
    // bytes.
    EXPECT_EQ(DispatchProtocolMessage_parseByteStream(&target, nullptr), 0);
    EXPECT_TRUE(errorSays("null handle"));
    JString text("kept");
    // On a null handle the out-string is left as it was, as the next check shows.
    DispatchProtocolMessage_toString(nullptr, &text);
    EXPECT_TRUE(errorSays("null handle"));
    EXPECT_STREQ(text.getASCII(), "kept");
    EXPECT_EQ(HovrinSetVOutVoltsRequest_getVolts(nullptr), 0.0f);
    EXPECT_TRUE(errorSays("null handle"));
    HovrinCurrentSampleArray samples;
    HovrinSample420Response_getSamples(nullptr, &samples);
    EXPECT_TRUE(errorSays("null handle"));
    HovrinSample420Response response;
    // A null out-handle gets its own message, distinct from the one for a null object handle.
    HovrinSample420Response_getSamples(&response, nullptr);
    EXPECT_TRUE(errorSays("null out-handle"));
    HovrinGPIOSetConfigRequest_Destroy(nullptr);  // ignored
}

// Each level of a message proxy attaches and creates its own Java object (the
// base level's with its no-argument constructor whatever the derived level
// mirrors), and only the last one stays bound. A copy makes the base levels'
// objects and then shares the other proxy's.
TEST(DispatchMessage, ConstructionsMakeTheJavaObjectsAndAttachmentsOfEveryLevel) {
    // The payload is one big-endian 32-bit count of 3, which is a whole module-count response. The
    // same stream also serves the plain dispatch constructor.
    CharArray moduleCount = chars(streamOf(0, be32(3)));
    // These existing proxies are the sources of the copy rows; their Java objects must end up
    // shared by the copies.
    DispatchProtocolMessage dispatch;
    HovrinSetVOutVoltsRequest request;
    HovrinGPIOSetConfigRequest config;
    HovrinModuleCountResponse response;
    const std::string dpm = "com/corvane/ulvodriver/spectrometer/fennow/DispatchProtocolMessage";
    const std::string hovrin = kHovrin;
    // In each row the first number grows with class depth: 1 for the dispatch message and the
    // samples, 2 for the one-level requests and responses, and 3 for the GPIO configuration
    // request, which also has the set-value request as a base. The second number is 1 only on copy
    // rows.
    const std::vector<Construction> rows = {
        {"DispatchProtocolMessage()", [] { return DispatchProtocolMessage_Create(); }, 1, 0, dpm, 1, {}},
        {"DispatchProtocolMessage(bytes)", [&] { return DispatchProtocolMessage_Create_1(&moduleCount); }, 1, 0, dpm,
         1, {}},
        {"DispatchProtocolMessage copy", [&] { return new DispatchProtocolMessage(dispatch); }, 1, 1, dpm, 0, {}},
        {"request", [] { return HovrinSetVOutVoltsRequest_Create(); }, 2, 0, hovrin + "HovrinSetVOutVoltsRequest", 2,
         {}},
        {"request copy", [&] { return new HovrinSetVOutVoltsRequest(request); }, 2, 1,
         hovrin + "HovrinSetVOutVoltsRequest", 1, {}},
        {"GPIO configuration request", [] { return HovrinGPIOSetConfigRequest_Create(); }, 3, 0,
         hovrin + "HovrinGPIOSetConfigRequest", 3, {}},
        {"GPIO configuration request copy", [&] { return new HovrinGPIOSetConfigRequest(config); }, 3, 1,
         hovrin + "HovrinGPIOSetConfigRequest", 2, {}},
        {"response", [] { return HovrinModuleCountResponse_Create(); }, 2, 0, hovrin + "HovrinModuleCountResponse", 2,
         {}},
        {"response from bytes", [&] { return HovrinModuleCountResponse_Create_1(&moduleCount); }, 2, 0,
         hovrin + "HovrinModuleCountResponse", 2, {}},
        {"response copy", [&] { return new HovrinModuleCountResponse(response); }, 2, 1,
         hovrin + "HovrinModuleCountResponse", 1, {}},
        {"sample", [] { return HovrinCurrentSample_Create(); }, 1, 0, hovrin + "HovrinCurrentSample", 0, {}},
        {"sample from values", [] { return HovrinVoltageSample_Create_1(1, 2, 3.0f); }, 1, 0,
         hovrin + "HovrinVoltageSample", 1, {}},
        {"message codes", [] { return HovrinProtocolMessages_Create(); }, 1, 0, hovrin + "HovrinProtocolMessages", 0,
         {}},
    };
    // A copy runs only its base levels' Java constructors and keeps the other
    // proxy's object.
    const std::map<std::string, const BaseJavaClass*> copied = {
        {"DispatchProtocolMessage copy", &dispatch},
        {"request copy", &request},
        {"GPIO configuration request copy", &config},
        {"response copy", &response},
    };
    // The callback answers true for rows outside copied. For a copy it checks that the proxy's
    // object is an instance of the row's class and is the same JVM object as its source's, then
    // answers false.
    expectConstructions(rows, [&](const Construction& r, const BaseJavaClass& made) {
        const auto c = copied.find(r.what);
        if (c == copied.end()) return true;
        EXPECT_NE(made.getObject(), nullptr);
        // The null guard keeps a null object from reaching isInstance; the expectation just above
        // already reports that case.
        EXPECT_TRUE(made.getObject() && isInstance(made.getObject(), r.path)) << "still bound to a base level's object";
        EXPECT_TRUE(same(made.getObject(), c->second->getObject()));
        return false;
    });
}

// The message codes and the daemon identifier, as Java holds them, on a proxy
// that holds no Java object.
TEST(HovrinMessageCodes, CachedFromJavaOnAnUnboundProxy) {
// The macro pairs each field's name, as a string, with its pointer-to-member. One table then
// drives both the static-field lookup by name and the read of the cached C++ field.
#define CODE(name) {#name, &HovrinProtocolMessages::name}
    const struct {
        const char* name;
        int HovrinProtocolMessages::*cached;
    } codes[] = {
        CODE(HOVRIN_DAEMON_ID), CODE(GET_MODULE_COUNT), CODE(GET_FIXED_INFO), CODE(GET_GPIO_STATE),
        CODE(SET_GPIO_OUTPUT), CODE(CONFIGURE_GPIO), CODE(GET_SAMPLE_V_IN), CODE(SET_ANALOG_V_OUT_COUNTS),
        CODE(SET_ANALOG_V_OUT_VOLTS), CODE(GET_ANALOG_V_OUT), CODE(SET_ANALOG_420_OUT_COUNTS),
        CODE(SET_ANALOG_420_OUT_MA), CODE(GET_ANALOG_420_OUT), CODE(GET_SAMPLE_420_IN), CODE(GET_420_EXCITATION),
        CODE(SET_420_EXCITATION_ENABLE), CODE(SET_420_EXCITATION_VOLTAGE), CODE(SET_420_TX_ENABLE),
        CODE(SET_CALIBRATION_420_TX), CODE(GET_CALIBRATION_420_TX),
    };
#undef CODE
    std::unique_ptr<HovrinProtocolMessages> m(HovrinProtocolMessages_Create());
    ASSERT_NE(m, nullptr);
    // The proxy binds no Java object, yet the codes below are readable, since they are compared
    // with static fields of the class rather than with an instance.
    EXPECT_EQ(m->getObject(), nullptr);
    // The class is looked up once for all codes; each field is read as a static int, whose JNI
    // signature is "I".
    jclass c = env()->FindClass("com/corvane/ulvodriver/features/hovrin/HovrinProtocolMessages");
    for (const auto& code : codes)
        EXPECT_EQ((*m).*code.cached, env()->GetStaticIntField(c, env()->GetStaticFieldID(c, code.name, "I")))
            << code.name;
    // Releases the local reference that FindClass created, so repeated runs do not pile up
    // references.
    env()->DeleteLocalRef(c);
}

// Each request carries what was set into its byte stream: the message type of
// its operation, addressed to the I/O-module daemon, its parameters in the
// payload. Parameters are set and read through the flat functions, the header
// and bytes through DispatchProtocolMessage's with the same handle.
TEST(HovrinRequests, CarryTheirParametersIntoTheirBytes) {
    // A default-constructed proxy supplies the expected message types and the daemon ID.
    HovrinProtocolMessages codes;
    struct Row {
        const char* what;
        int code;
        std::function<DispatchProtocolMessage*()> make;  // creates, sets, checks the getters
        Bytes payload;
    };
    // Expected payloads are built big-endian: 32-bit ints with be32, floats with beFloat and
    // booleans as one byte with byte1.
    const std::vector<Row> rows = {
        {"Hovrin420TxSetCalibration", codes.SET_CALIBRATION_420_TX,
         [] {
             auto* r = Hovrin420TxSetCalibration_Create();
             Hovrin420TxSetCalibration_setModuleIndex(r, 1);
             Hovrin420TxSetCalibration_setCountsAt4mA(r, 800);
             Hovrin420TxSetCalibration_setCountsAt20mA(r, -4000);
             EXPECT_EQ(Hovrin420TxSetCalibration_getModuleIndex(r), 1);
             EXPECT_EQ(Hovrin420TxSetCalibration_getCountsAt4mA(r), 800);
             EXPECT_EQ(Hovrin420TxSetCalibration_getCountsAt20mA(r), -4000);
             return r;
         },
         cat({be32(1), be32(800), be32(-4000)})},
        {"Hovrin420TxSetEnable", codes.SET_420_TX_ENABLE,
         [] {
             auto* r = Hovrin420TxSetEnable_Create();
             Hovrin420TxSetEnable_setModuleIndex(r, 2);
             Hovrin420TxSetEnable_setEnabled(r, 2);  // any non-zero value is true
             EXPECT_EQ(Hovrin420TxSetEnable_getModuleIndex(r), 2);
             // The stored flag reads back as 1, not as the 2 that was set.
             EXPECT_EQ(Hovrin420TxSetEnable_isEnabled(r), 1);
             return r;
         },
         cat({be32(2), byte1(1)})},
        {"HovrinExcitationSetEnable", codes.SET_420_EXCITATION_ENABLE,
         [] {
             auto* r = HovrinExcitationSetEnable_Create();
             HovrinExcitationSetEnable_setModuleIndex(r, 3);
             // True and then false: the last setter wins, and false goes out as a single zero
             // byte.
             HovrinExcitationSetEnable_setEnabled(r, 1);
             HovrinExcitationSetEnable_setEnabled(r, 0);
             EXPECT_EQ(HovrinExcitationSetEnable_getModuleIndex(r), 3);
             EXPECT_EQ(HovrinExcitationSetEnable_isEnabled(r), 0);
             return r;
         },
         cat({be32(3), byte1(0)})},
        {"HovrinExcitationSetVoltage", codes.SET_420_EXCITATION_VOLTAGE,
         [] {
             auto* r = HovrinExcitationSetVoltage_Create();
             HovrinExcitationSetVoltage_setModuleIndex(r, 4);
             HovrinExcitationSetVoltage_setVoltage(r, 24.5f);
             EXPECT_EQ(HovrinExcitationSetVoltage_getModuleIndex(r), 4);
             EXPECT_EQ(HovrinExcitationSetVoltage_getVoltage(r), 24.5f);
             return r;
         },
         cat({be32(4), beFloat(24.5f)})},
        {"HovrinGPIOSetValueRequest", codes.SET_GPIO_OUTPUT,
         [] {
             auto* r = HovrinGPIOSetValueRequest_Create();
             HovrinGPIOSetValueRequest_setModuleIndex(r, 5);
             HovrinGPIOSetValueRequest_setMask(r, 0x00ff);
             HovrinGPIOSetValueRequest_setOutputValueVector(r, 0x0a5a);
             EXPECT_EQ(HovrinGPIOSetValueRequest_getModuleIndex(r), 5);
             EXPECT_EQ(HovrinGPIOSetValueRequest_getMask(r), 0x00ff);
             EXPECT_EQ(HovrinGPIOSetValueRequest_getOutputValueVector(r), 0x0a5a);
             return r;
         },
         cat({be32(5), be32(0x00ff), be32(0x0a5a)})},
        {"HovrinGPIOSetConfigRequest", codes.CONFIGURE_GPIO,
         [] {
             auto* r = HovrinGPIOSetConfigRequest_Create();
             // The base's members act on the configuration request's own object.
             HovrinGPIOSetValueRequest_setModuleIndex(r, 6);
             // A mask of -1 has all 32 bits set and goes out as four 0xff bytes.
             HovrinGPIOSetValueRequest_setMask(r, -1);
             HovrinGPIOSetValueRequest_setOutputValueVector(r, 0x0f);
             HovrinGPIOSetConfigRequest_setOutputEnableVector(r, 0xf0);
             EXPECT_EQ(r->getMask(), -1);
             EXPECT_EQ(HovrinGPIOSetConfigRequest_getOutputEnableVector(r), 0xf0);
             return r;
         },
         cat({be32(6), be32(-1), be32(0x0f), be32(0xf0)})},
        {"HovrinSet420TxCountsRequest", codes.SET_ANALOG_420_OUT_COUNTS,
         [] {
             auto* r = HovrinSet420TxCountsRequest_Create();
             HovrinSet420TxCountsRequest_setModuleIndex(r, 7);
             // 65535 does not fit in 15 bits, so this shows the counts field is not narrowed to a
             // signed 16-bit value.
             HovrinSet420TxCountsRequest_setCounts(r, 65535);
             EXPECT_EQ(HovrinSet420TxCountsRequest_getModuleIndex(r), 7);
             EXPECT_EQ(HovrinSet420TxCountsRequest_getCounts(r), 65535);
             return r;
         },
         cat({be32(7), be32(65535)})},
        {"HovrinSet420TxMilliampsRequest", codes.SET_ANALOG_420_OUT_MA,
         [] {
             auto* r = HovrinSet420TxMilliampsRequest_Create();
             HovrinSet420TxMilliampsRequest_setModuleIndex(r, 8);
             HovrinSet420TxMilliampsRequest_setMilliamps(r, 12.25f);
             EXPECT_EQ(HovrinSet420TxMilliampsRequest_getModuleIndex(r), 8);
             EXPECT_EQ(HovrinSet420TxMilliampsRequest_getMilliamps(r), 12.25f);
             return r;
         },
         cat({be32(8), beFloat(12.25f)})},
        {"HovrinSetVOutCountsRequest", codes.SET_ANALOG_V_OUT_COUNTS,
         [] {
             auto* r = HovrinSetVOutCountsRequest_Create();
             HovrinSetVOutCountsRequest_setModuleIndex(r, 9);
             HovrinSetVOutCountsRequest_setChannel(r, 3);
             HovrinSetVOutCountsRequest_setCounts(r, 1234);
             EXPECT_EQ(HovrinSetVOutCountsRequest_getModuleIndex(r), 9);
             EXPECT_EQ(HovrinSetVOutCountsRequest_getChannel(r), 3);
             EXPECT_EQ(HovrinSetVOutCountsRequest_getCounts(r), 1234);
             return r;
         },
         cat({be32(9), be32(3), be32(1234)})},
        {"HovrinSetVOutVoltsRequest", codes.SET_ANALOG_V_OUT_VOLTS,
         [] {
             auto* r = HovrinSetVOutVoltsRequest_Create();
             HovrinSetVOutVoltsRequest_setModuleIndex(r, 10);
             HovrinSetVOutVoltsRequest_setChannel(r, 1);
             // A negative float keeps its sign bit through the big-endian encoding.
             HovrinSetVOutVoltsRequest_setVolts(r, -2.5f);
             EXPECT_EQ(HovrinSetVOutVoltsRequest_getModuleIndex(r), 10);
             EXPECT_EQ(HovrinSetVOutVoltsRequest_getChannel(r), 1);
             EXPECT_EQ(HovrinSetVOutVoltsRequest_getVolts(r), -2.5f);
             return r;
         },
         cat({be32(10), be32(1), beFloat(-2.5f)})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each factory returns its request through the base handle, so the header calls below work
        // the same for every request class.
        DispatchProtocolMessage* request = r.make();
        ASSERT_NE(request, nullptr) << Ulvo_getLastError();
        // The setters and getters inside the factory must leave no pending error.
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        // Set through the base's flat function on a derived handle; it must appear in the derived
        // request's stream.
        DispatchProtocolMessage_setSequenceNumber(request, 11);
        CharArray stream;
        DispatchProtocolMessage_toByteStream(request, &stream);
        DispatchProtocolMessage_Destroy(request);  // the virtual destructor of the request

        // Rebuilt as a plain dispatch message, so only the header and the raw payload are checked,
        // whatever the request class.
        DispatchProtocolMessage received(stream);
        EXPECT_EQ(received.getMessageType(), r.code);
        // Every request is addressed to the I/O-module daemon.
        EXPECT_EQ(received.getTo(), codes.HOVRIN_DAEMON_ID);
        EXPECT_EQ(received.getSequenceNumber(), 11);
        EXPECT_EQ(bytes(received.getPayload()), r.payload);
    }
}

// Each response built from received bytes answers what the bytes say.
TEST(HovrinResponses, AnswerWhatTheReceivedBytesSay) {
    struct Row {
        const char* what;
        Bytes payload;
        std::function<void(CharArray&)> check;  // builds the response from the stream and reads it
    };
    const std::vector<Row> rows = {
        {"Hovrin420TxCalResponse", cat({be32(2), be32(800), be32(4000)}),
         [](CharArray& s) {
             std::unique_ptr<Hovrin420TxCalResponse> r(Hovrin420TxCalResponse_Create_1(&s));
             ASSERT_NE(r, nullptr) << Ulvo_getLastError();
             EXPECT_EQ(Hovrin420TxCalResponse_getModuleIndex(r.get()), 2);
             EXPECT_EQ(Hovrin420TxCalResponse_getCountsAt4mA(r.get()), 800);
             EXPECT_EQ(Hovrin420TxCalResponse_getCountsAt20mA(r.get()), 4000);
         }},
        {"Hovrin420TxStatusResponse", cat({be32(3), byte1(1), be32(2048), beFloat(11.5f), byte1(0)}),
         [](CharArray& s) {
             std::unique_ptr<Hovrin420TxStatusResponse> r(Hovrin420TxStatusResponse_Create_1(&s));
             ASSERT_NE(r, nullptr) << Ulvo_getLastError();
             EXPECT_EQ(Hovrin420TxStatusResponse_getModuleIndex(r.get()), 3);
             EXPECT_EQ(Hovrin420TxStatusResponse_isEnergized(r.get()), 1);
             EXPECT_EQ(Hovrin420TxStatusResponse_getCounts(r.get()), 2048);
             EXPECT_EQ(Hovrin420TxStatusResponse_getMilliamps(r.get()), 11.5f);
             EXPECT_EQ(Hovrin420TxStatusResponse_isEnabled(r.get()), 0);
         }},
        {"HovrinExcitationStatusResponse", cat({be32(1), byte1(1), beFloat(12.0f)}),
         [](CharArray& s) {
             std::unique_ptr<HovrinExcitationStatusResponse> r(HovrinExcitationStatusResponse_Create_1(&s));
             ASSERT_NE(r, nullptr) << Ulvo_getLastError();
             EXPECT_EQ(HovrinExcitationStatusResponse_getModuleIndex(r.get()), 1);
             EXPECT_EQ(HovrinExcitationStatusResponse_isEnabled(r.get()), 1);
             EXPECT_EQ(HovrinExcitationStatusResponse_getVoltage(r.get()), 12.0f);
         }},
        {"HovrinFixedInfoResponse", {0xff, 4, 2, 16, 8, 0x80, 'S', 'N', '0', '7'},
         [](CharArray& s) {
             std::unique_ptr<HovrinFixedInfoResponse> r(HovrinFixedInfoResponse_Create_1(&s));
             ASSERT_NE(r, nullptr) << Ulvo_getLastError();
             EXPECT_EQ(HovrinFixedInfoResponse_getModuleIndex(r.get()), -1) << "a Java byte stays signed";
             EXPECT_EQ(HovrinFixedInfoResponse_getNumberOfCurrentIn(r.get()), 4);
             EXPECT_EQ(HovrinFixedInfoResponse_getNumberOfCurrentOut(r.get()), 2);
             EXPECT_EQ(HovrinFixedInfoResponse_getNumberOfGPIO(r.get()), 16);
             EXPECT_EQ(HovrinFixedInfoResponse_getNumberOfVoltageIn(r.get()), 8);
             EXPECT_EQ(HovrinFixedInfoResponse_getNumberOfVoltageOut(r.get()), -128);
             CharArray serial;
             HovrinFixedInfoResponse_getSerialNumber(r.get(), &serial);
             EXPECT_EQ(bytes(serial), (Bytes{'S', 'N', '0', '7'}));
         }},
        {"HovrinGPIOStatusResponse", cat({be32(0x11), be32(0x22), be32(0x33), byte1(0xfe)}),
         [](CharArray& s) {
             std::unique_ptr<HovrinGPIOStatusResponse> r(HovrinGPIOStatusResponse_Create_1(&s));
             ASSERT_NE(r, nullptr) << Ulvo_getLastError();
             EXPECT_EQ(HovrinGPIOStatusResponse_getInputValueVector(r.get()), 0x11);
             EXPECT_EQ(HovrinGPIOStatusResponse_getOutputEnableVector(r.get()), 0x22);
             EXPECT_EQ(HovrinGPIOStatusResponse_getOutputValueVector(r.get()), 0x33);
             EXPECT_EQ(HovrinGPIOStatusResponse_getModuleIndex(r.get()), -2);
         }},
        {"HovrinModuleCountResponse", be32(3),
         [](CharArray& s) {
             std::unique_ptr<HovrinModuleCountResponse> r(HovrinModuleCountResponse_Create_1(&s));
             ASSERT_NE(r, nullptr) << Ulvo_getLastError();
             EXPECT_EQ(HovrinModuleCountResponse_getNumberOfModules(r.get()), 3);
             // The derived toString hides the base's; both reach the Java object's own.
             JString derived, base;
             HovrinModuleCountResponse_toString(r.get(), &derived);
             // Given the same handle, the base's flat toString must give the same text as the
             // derived one.
             DispatchProtocolMessage_toString(r.get(), &base);
             EXPECT_STREQ(derived.getASCII(), base.getASCII());
             // The text names the parsed count, so the value read from the payload reaches the
             // Java object.
             EXPECT_NE(std::string(derived.getASCII()).find("modules=3"), std::string::npos) << derived.getASCII();
         }},
        {"built in C++", cat({be32(2), be32(5), be32(6)}),
         [](CharArray& s) {
             // The C++ constructor takes the stream by reference.
             Hovrin420TxCalResponse r(s);
             // Offset 63 + 3 is the low byte of the big-endian module index; the index still reads
             // 2 after the write.
             s.values()[kHeaderLength + 3] = 9;  // the response was built from a copy
             EXPECT_EQ(r.getModuleIndex(), 2);
             EXPECT_EQ(r.getCountsAt20mA(), 6);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Every row uses message type 1, with the row's own payload after the 63-byte header.
        CharArray stream = chars(streamOf(1, r.payload));
        r.check(stream);
        // A check that succeeded must leave no pending error behind.
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    }

    // Built without bytes, a response answers what its Java constructor set.
    std::unique_ptr<HovrinGPIOStatusResponse> fresh(HovrinGPIOStatusResponse_Create());
    ASSERT_NE(fresh, nullptr);
    // Built without bytes, the vectors read as the Java constructor set them, and the sender field
    // holds the daemon ID.
    EXPECT_EQ(HovrinGPIOStatusResponse_getOutputValueVector(fresh.get()), 0);
    EXPECT_EQ(DispatchProtocolMessage_getFrom(fresh.get()), HovrinProtocolMessages().HOVRIN_DAEMON_ID);
}

// One 12-byte sample record: channel, counts and a float value, each big-endian. The cut-samples
// case above relies on this record size.
Bytes sampleRecord(int channel, int counts, float value) { return cat({be32(channel), be32(counts), beFloat(value)}); }

// Samples come back in typed arrays whose elements are the response's own Java
// samples; reading them makes no Java object.
TEST(HovrinResponses, ReturnTheirSamplesInTypedArrays) {
    // Module index 4, then two records: 4 + 2 × 12 = 28 payload bytes.
    CharArray currentStream =
        chars(streamOf(1, cat({be32(4), sampleRecord(0, 100, 4.0f), sampleRecord(1, 4095, 20.0f)})));
    HovrinSample420Response current(currentStream);
    EXPECT_EQ(current.getModuleIndex(), 4);

    // Clearing the log leaves only getSamples' calls in it; zero "<init>" entries means no Java
    // constructor ran.
    CallLog::clear();
    HovrinCurrentSampleArray samples = current.getSamples();
    EXPECT_EQ(CallLog::count("<init>"), 0);
    ASSERT_EQ(samples.getLength(), 2);
    const struct {
        int channel, counts;
        float milliamps;
    } want[] = {{0, 100, 4.0f}, {1, 4095, 20.0f}};
    for (int i = 0; i < 2; ++i) {
        HovrinCurrentSample s = samples.getElementAt(i);
        EXPECT_EQ(s.getChannel(), want[i].channel);
        EXPECT_EQ(HovrinCurrentSample_getCounts(&s), want[i].counts);
        EXPECT_EQ(s.getMilliamps(), want[i].milliamps);
    }
    HovrinCurrentSampleArray again;
    HovrinSample420Response_getSamples(&current, &again);
    ASSERT_EQ(again.getLength(), 2);
    // A second read yields the same Java sample objects as the first, not new ones.
    EXPECT_TRUE(same(again.getObjects()[1].getObject(), samples.getObjects()[1].getObject()));

    // Voltage samples, from both voltage responses; an answer without samples empties the caller's array.
    CharArray voltageStream = chars(streamOf(1, cat({sampleRecord(7, -3, -1.25f)})));
    CharArray noSamples = chars(streamOf(1, {}));
    HovrinSampleVResponse inputs(voltageStream);
    HovrinGetVOutResponse outputs(voltageStream);
    HovrinSampleVResponse none(noSamples);
    // Both voltage responses read the same record layout, so each yields a one-element array with
    // the same values.
    for (HovrinVoltageSampleArray volts : {inputs.getSamples(), outputs.getOutputs()}) {
        ASSERT_EQ(volts.getLength(), 1);
        HovrinVoltageSample s = volts.getElementAt(0);
        EXPECT_EQ(HovrinVoltageSample_getCounts(&s), -3);
        EXPECT_EQ(s.getVolts(), -1.25f);
        EXPECT_EQ(s.getChannel(), 7);
    }
    // The caller's array starts with one element. Reading a response without samples must empty it
    // and leave no objects pointer.
    HovrinVoltageSampleArray callers = inputs.getSamples();
    HovrinSampleVResponse_getSamples(&none, &callers);
    EXPECT_EQ(callers.getLength(), 0);
    EXPECT_EQ(callers.getObjects(), nullptr);
    HovrinGetVOutResponse noOutputs;
    // A response built without bytes has no outputs.
    EXPECT_EQ(noOutputs.getOutputs().getLength(), 0);
}

// Samples made by a C caller, and the arrays' bounds.
TEST(HovrinSamples, MadeFromValuesAndCopiedOutWithinTheCallersCapacity) {
    // A default sample holds no Java object, so its getters answer 0 and set an error.
    std::unique_ptr<HovrinCurrentSample> empty(HovrinCurrentSample_Create());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getObject(), nullptr);
    EXPECT_EQ(HovrinCurrentSample_getChannel(empty.get()), 0);
    EXPECT_TRUE(errorSays("holds no Java object")) << Ulvo_getLastError();

    // Create_1 builds a bound sample whose Java fields hold the given values.
    std::unique_ptr<HovrinCurrentSample> a(HovrinCurrentSample_Create_1(2, 300, 9.5f));
    std::unique_ptr<HovrinCurrentSample> b(HovrinCurrentSample_Create_1(3, 400, 10.5f));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getChannel(), 2);
    EXPECT_EQ(a->getCounts(), 300);
    EXPECT_EQ(HovrinCurrentSample_getMilliamps(a.get()), 9.5f);
    std::unique_ptr<HovrinVoltageSample> v(HovrinVoltageSample_Create_1(5, 600, 1.75f));
    EXPECT_EQ(HovrinVoltageSample_getChannel(v.get()), 5);
    EXPECT_EQ(HovrinVoltageSample_getCounts(v.get()), 600);
    EXPECT_EQ(HovrinVoltageSample_getVolts(v.get()), 1.75f);

    HovrinCurrentSample* elements[] = {a.get(), b.get()};
    // The array is built from two handles, in order: element 0 holds channel 2 and element 1 holds
    // channel 3.
    std::unique_ptr<HovrinCurrentSampleArray> array(HovrinCurrentSampleArray_Create_1(elements, 2));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(HovrinCurrentSampleArray_getLength(array.get()), 2);

    // A capacity beyond the length fills only the length; nothing is written past it.
    HovrinCurrentSample* sentinel = reinterpret_cast<HovrinCurrentSample*>(0x1);
    HovrinCurrentSample* handles[4] = {sentinel, sentinel, sentinel, sentinel};
    // The answer is the number of handles written, the smaller of capacity and length: capacity 4
    // and length 2 give 2.
    EXPECT_EQ(HovrinCurrentSampleArray_copyObjectsInto(array.get(), handles, 4), 2);
    EXPECT_EQ(handles[2], sentinel);
    EXPECT_EQ(handles[3], sentinel);
    EXPECT_EQ(HovrinCurrentSample_getCounts(handles[1]), 400);
    // The handles written by copyObjectsInto are destroyed here by the caller, one for each handle
    // written.
    HovrinCurrentSample_Destroy(handles[0]);
    HovrinCurrentSample_Destroy(handles[1]);
    // With capacity 1, below the length of 2, only one handle is written.
    EXPECT_EQ(HovrinCurrentSampleArray_copyObjectsInto(array.get(), handles, 1), 1);
    HovrinCurrentSample_Destroy(handles[0]);

    // An index outside the array is an error; the out-handle keeps its object.
    std::unique_ptr<HovrinCurrentSample> out(HovrinCurrentSample_Create_1(9, 9, 9.0f));
    // The object held before the failed call is remembered, so the call can be checked for leaving
    // it in place.
    const jobject kept = out->getObject();
    // Index 2 equals the length; only 0 and 1 are valid.
    HovrinCurrentSampleArray_getElementAt(array.get(), 2, out.get());
    EXPECT_TRUE(errorSays("outside length 2")) << Ulvo_getLastError();
    EXPECT_TRUE(same(out->getObject(), kept));
    HovrinCurrentSample* withNull[] = {a.get(), nullptr};
    // A single null element makes the whole set fail: the array keeps its two earlier elements.
    HovrinCurrentSampleArray_setObjects(array.get(), withNull, 2);
    EXPECT_TRUE(errorSays("null element handle")) << Ulvo_getLastError();
    EXPECT_EQ(HovrinCurrentSampleArray_getLength(array.get()), 2) << "nothing changed";
}

}  // namespace
