// The binary-protocol message (built, turned into bytes, parsed back; its
// static parsers on unbound proxies and the Java objects they make), the
// provider interface's unbound handle, and the opcode table's cached bytes.
#include <gtest/gtest.h>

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
using testing_support::env;
using testing_support::same;

using Message = CorvaneBinaryProtocolMessage;

// The tests' length arithmetic builds on this value: the "no checksum" row writes 28 + 5 = 33
// bytes, the CRC-32 row 28 + 3 + 4 = 35, and the large payload 28 + 1000 + 4 = 1032.
constexpr int kHeaderLength = 28;  // the stand-in's header; a CRC-32 checksum adds 4 bytes

// A static field of a Java class, read directly.
int javaStaticInt(const char* cls, const char* name) {
    // The class is looked up on every call and its local reference deleted before returning, so
    // loops over many field names do not pile up local references.
    jclass c = env()->FindClass(cls);
    const int v = env()->GetStaticIntField(c, env()->GetStaticFieldID(c, name, "I"));
    env()->DeleteLocalRef(c);
    return v;
}
// Returned as signed char, the same width and sign as Java's byte, so a value above 127 reads
// negative here as it does in Java (checked at the end of the opcode test).
signed char javaStaticByte(const char* cls, const char* name) {
    jclass c = env()->FindClass(cls);
    const signed char v = env()->GetStaticByteField(c, env()->GetStaticFieldID(c, name, "B"));
    env()->DeleteLocalRef(c);
    return v;
}

// A message proxy that holds no Java object: the static parsers need only the class.
std::unique_ptr<Message> unboundMessage() {
    // Binding null leaves the proxy without a Java object; the round-trip test checks it is still
    // unbound after a parse, so the static parsers run on the class alone.
    std::unique_ptr<Message> m(new Message());
    m->setObjectFirstTime(nullptr);
    return m;
}

// One row of the round-trip table: checksumType 1 adds a 4-byte checksum after the payload and 0
// adds none, and immediate may hold at most 8 bytes, since Java refuses 9.
struct Content {
    const char* what;
    signed char checksumType;
    Bytes payload;
    Bytes immediate;
};

// Values with the top bit set or below zero (0x8000 in a short, -7, -123456) make any loss of sign
// between C++ and Java show up after the round trip.
void fill(Message& m, const Content& c) {
    m.setProtocolVersion(0x1002);
    m.setFlags(static_cast<short>(0x8000 | m.ACK_FLAG | m.EXCEPTION_FLAG));  // the sign bit crosses too
    m.setErrorNumber(-7);
    m.setMessageType(0x00101080);
    m.setRegarding(-123456);
    m.setChecksumType(c.checksumType);
    CharArray immediate = chars(c.immediate), payload = chars(c.payload);
    m.setImmediateData(immediate);
    m.setPayload(payload);
}

// Bytes remaining counts what follows the header: for the CRC-32 row with a 3-byte payload it is 3
// + 4 = 7, for the "no checksum" row 5 + 0 = 5.
void expectHeader(Message& m, const Content& c) {
    EXPECT_EQ(m.getProtocolVersion(), 0x1002);
    EXPECT_EQ(m.getFlags(), static_cast<short>(0x8000 | m.ACK_FLAG | m.EXCEPTION_FLAG));
    EXPECT_EQ(m.getErrno(), -7);
    EXPECT_EQ(m.getMessageType(), 0x00101080);
    EXPECT_EQ(m.getRegarding(), -123456);
    EXPECT_EQ(m.getChecksumType(), c.checksumType);
    // The immediate length is compared as a signed char because that is how the proxy returns it.
    EXPECT_EQ(m.getImmediateDataLength(), static_cast<signed char>(c.immediate.size()));
    EXPECT_EQ(bytes(m.getImmediateData()), c.immediate);
    const int checksumLength = c.checksumType == 1 ? 4 : 0;
    EXPECT_EQ(m.getBytesRemaining(), static_cast<int>(c.payload.size()) + checksumLength);
}

// Built once and shared; the rows cover bytes 0xff and 0x80, the full 8 bytes of immediate data,
// an empty message and a payload far longer than the header.
const std::vector<Content>& contents() {
    static const std::vector<Content> rows = {
        {"no checksum", 0, {1, 2, 3, 0xff, 0x80}, {}},
        {"CRC-32 with immediate data", 1, {0x10, 0x20, 0x30}, {9, 8, 7}},
        {"immediate data only", 1, {}, {0xfe, 1, 2, 3, 4, 5, 6, 7}},
        {"nothing", 0, {}, {}},
        {"large payload", 1, Bytes(1000, 0xa5), {1}},
    };
    return rows;
}

// Each row is filled, written, then parsed back both through C++ and through the flat function,
// and every copy must read and write the same values.
TEST(BinaryProtocolMessage, BuiltTurnedIntoBytesAndParsedBackKeepsEveryValue) {
    for (const Content& c : contents()) {
        SCOPED_TRACE(c.what);
        Message sent;
        fill(sent, c);
        CharArray stream = sent.toByteStream();
        const int checksumLength = c.checksumType == 1 ? 4 : 0;
        // The whole stream is header, payload and, for type 1 only, 4 checksum bytes.
        ASSERT_EQ(stream.getLength(), kHeaderLength + static_cast<int>(c.payload.size()) + checksumLength);

        // Parsed through an unbound proxy (a static method), and through C.
        std::unique_ptr<Message> parser = unboundMessage();
        Message parsed = parser->parseByteStream(stream);
        EXPECT_EQ(parser->getObject(), nullptr) << "the proxy parsed on is not changed";
        ASSERT_NE(parsed.getObject(), nullptr);
        std::unique_ptr<Message> flat(CorvaneBinaryProtocolMessage_Create());
        // The flat function fills the out-handle made by Create and records a failure instead of
        // throwing, so the next line reads the thread's error.
        CorvaneBinaryProtocolMessage_parseByteStream(parser.get(), &stream, flat.get());
        ASSERT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();

        for (Message* m : {&parsed, flat.get()}) {
            expectHeader(*m, c);
            EXPECT_EQ(bytes(m->getPayload()), c.payload);
            // getData answers the payload, or the immediate data when there is no payload: the
            // "immediate data only" row yields its 8 immediate bytes.
            EXPECT_EQ(bytes(m->getData()), c.payload.empty() ? c.immediate : c.payload);
            // Writing the parsed message again must reproduce the original stream byte for byte,
            // checksum included.
            EXPECT_EQ(bytes(m->toByteStream()), bytes(stream)) << "the parsed message writes the same bytes";
        }

        // The header parser reads the header and no payload.
        Message header = parser->parseHeaderFromByteStream(stream);
        expectHeader(header, c);
        // The header still announces the payload and checksum through getBytesRemaining, but the
        // header parser leaves the payload itself empty.
        EXPECT_EQ(header.getPayload().getLength(), 0);
    }
}

TEST(BinaryProtocolMessage, ByteArraysAreCopiesBothWays) {
    Message m;
    CharArray payload = chars({1, 2, 3});
    m.setPayload(payload);
    // Changing the caller's array after the setter must not reach the message, and below, changing
    // a returned array must not either.
    payload.values()[0] = 99;  // the caller's array after the call
    CharArray got = m.getPayload();
    EXPECT_EQ(bytes(got), (Bytes{1, 2, 3}));
    got.values()[1] = 99;  // a returned array
    EXPECT_EQ(bytes(m.getPayload()), (Bytes{1, 2, 3}));
    // A fresh message writes exactly the 28 header bytes, so it carries neither payload nor
    // checksum.
    EXPECT_EQ(Message().toByteStream().getLength(), kHeaderLength) << "an empty message is its header";
}

TEST(BinaryProtocolMessage, FlagConstantsComeFromJavaAndDriveTheFlagQueries) {
    const char* cls = "com/corvane/ulvodriver/features/CorvaneBinaryProtocolMessage";
    Message m;
    const struct {
        const char* name;
        int cached;
    } flags[] = {{"RESPONSE_FLAG", m.RESPONSE_FLAG},
                 {"ACK_FLAG", m.ACK_FLAG},
                 {"ACK_REQUESTED_FLAG", m.ACK_REQUESTED_FLAG},
                 {"NACK_FLAG", m.NACK_FLAG},
                 {"EXCEPTION_FLAG", m.EXCEPTION_FLAG}};
    // Each flag the proxy holds must equal the Java static of the same name.
    for (const auto& f : flags) EXPECT_EQ(f.cached, javaStaticInt(cls, f.name)) << f.name;

    const struct {
        short flags;
        short ack, nack;
    } rows[] = {{0, 0, 0},
                {static_cast<short>(m.ACK_FLAG), 1, 0},
                {static_cast<short>(m.NACK_FLAG), 0, 1},
                {static_cast<short>(m.ACK_FLAG | m.NACK_FLAG | m.RESPONSE_FLAG), 1, 1},
                {static_cast<short>(~(m.ACK_FLAG | m.NACK_FLAG)), 0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.flags);
        m.setFlags(r.flags);
        EXPECT_EQ(m.isAckFlagSet(), r.ack);
        EXPECT_EQ(CorvaneBinaryProtocolMessage_isNackFlagSet(&m), r.nack);
    }
    m.setFlags(static_cast<short>(m.RESPONSE_FLAG));
    CorvaneBinaryProtocolMessage_setAckRequestedFlag(&m);
    // Setting the ack-requested flag adds its bit and keeps RESPONSE_FLAG already set.
    EXPECT_EQ(m.getFlags(), m.RESPONSE_FLAG | m.ACK_REQUESTED_FLAG);
}

// A parse default-constructs its result, which makes a Java message of its own
// before the parsed one is bound in its place.
TEST(BinaryProtocolMessage, EveryParseMakesOneThrowAwayMessageBesidesTheParsedOne) {
    Message sent;
    CharArray stream = sent.toByteStream();
    CallLog::clear();
    Message m;
    EXPECT_EQ(CallLog::count("<init>"), 1);
    jobject own = m.getObject();

    CallLog::clear();
    Message a = m.parseByteStream(stream);
    Message b = m.parseByteStream(stream);
    // Two parses, each making a throw-away default message and the parsed one, record 2 + 2
    // constructors.
    EXPECT_EQ(CallLog::count("<init>"), 2 + 2);
    EXPECT_TRUE(same(m.getObject(), own)) << "the proxy parsed on keeps its own Java object";
    EXPECT_FALSE(same(a.getObject(), own));
    EXPECT_FALSE(same(a.getObject(), b.getObject()));

    // The C road: the out-handle made one when it was created, the call one more and the parsed one.
    CallLog::clear();
    std::unique_ptr<Message> out(CorvaneBinaryProtocolMessage_Create());
    CorvaneBinaryProtocolMessage_parseHeaderFromByteStream(&m, &stream, out.get());
    // Three constructors: the out-handle from Create, the call's default result, and the parsed
    // message.
    EXPECT_EQ(CallLog::count("<init>"), 3);
}

TEST(BinaryProtocolMessage, BadInputFromCIsAClearErrorAndLeavesTheOutHandleAlone) {
    Message sent;
    CharArray payload = chars({1, 2, 3, 4});
    sent.setPayload(payload);
    sent.setChecksumType(1);
    const Bytes good = bytes(sent.toByteStream());
    Bytes damaged = good;
    // Flipping one bit in the second payload byte keeps the length but breaks the CRC-32; cut
    // drops the last 2 of the 4 checksum bytes, so fewer bytes arrive than the header announces.
    damaged[kHeaderLength + 1] ^= 0x40;
    Bytes cut(good.begin(), good.end() - 2);

    std::unique_ptr<Message> h(CorvaneBinaryProtocolMessage_Create());
    std::unique_ptr<Message> out(CorvaneBinaryProtocolMessage_Create());
    // Kept so each failed parse can be shown to leave the out-handle bound to this same object.
    const jobject outObject = out->getObject();
    const struct {
        const char* what;
        Bytes stream;
        const char* error;
    } rows[] = {
        {"empty", {}, "IllegalArgumentException"},
        {"shorter than the header", Bytes(good.begin(), good.begin() + 10), "IllegalArgumentException"},
        {"cut short", cut, "announced"},
        {"damaged", damaged, "checksum mismatch"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        CharArray stream = chars(r.stream);
        CorvaneBinaryProtocolMessage_parseByteStream(h.get(), &stream, out.get());
        ASSERT_EQ(Ulvo_hasError(), 1);
        EXPECT_NE(std::string(Ulvo_getLastError()).find(r.error), std::string::npos) << Ulvo_getLastError();
        EXPECT_TRUE(same(out->getObject(), outObject));
        // The C++ road fails on the same input by throwing, where the flat road records an error.
        EXPECT_THROW(h->parseByteStream(stream), ulvo::JavaException);
    }
    // Only the header parser accepts a stream cut after the header.
    CharArray shortStream = chars(cut);
    // The cut stream still holds a whole header, which is all this parser reads.
    CorvaneBinaryProtocolMessage_parseHeaderFromByteStream(h.get(), &shortStream, out.get());
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();

    // An unknown checksum type and too much immediate data are refused by Java.
    CorvaneBinaryProtocolMessage_setChecksumType(h.get(), 7);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("unknown checksum type 7"), std::string::npos);
    CharArray nine = chars(Bytes(9, 1));
    CorvaneBinaryProtocolMessage_setImmediateData(h.get(), &nine);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("at most 8"), std::string::npos);

    // Null handles and arguments.
    CharArray result = chars({5, 5});
    CorvaneBinaryProtocolMessage_toByteStream(nullptr, &result);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("null handle"), std::string::npos);
    // A null handle leaves the out-array with its earlier {5, 5}.
    EXPECT_EQ(bytes(result), (Bytes{5, 5})) << "the out-handle is untouched";
    CorvaneBinaryProtocolMessage_toByteStream(h.get(), nullptr);
    EXPECT_EQ(Ulvo_hasError(), 1);
    CorvaneBinaryProtocolMessage_parseByteStream(h.get(), nullptr, out.get());
    EXPECT_EQ(Ulvo_hasError(), 1);
    // A getter on a null handle answers 0 and records an error.
    EXPECT_EQ(CorvaneBinaryProtocolMessage_getFlags(nullptr), 0);
    EXPECT_EQ(Ulvo_hasError(), 1);
    CorvaneBinaryProtocolMessage_Destroy(nullptr);  // ignored
}

// The provider handle a C caller creates holds no Java object until one is bound.
TEST(BinaryProtocolProvider, CreatedHandleIsUnboundAndItsOperationsSaySo) {
    CallLog::clear();
    std::unique_ptr<CorvaneBinaryProtocolProvider> p(CorvaneBinaryProtocolProvider_Create());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getObject(), nullptr);
    EXPECT_EQ(CallLog::count("<init>"), 0);
    CharArray command = chars({1, 2}), reply = chars({7});
    CorvaneBinaryProtocolProvider_queryDevice(p.get(), 3, &command, &reply);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("holds no Java object"), std::string::npos);
    EXPECT_EQ(bytes(reply), (Bytes{7}));
    // A sending function on an unbound handle answers 0 and records an error, like the query above
    // that left the reply untouched.
    EXPECT_EQ(CorvaneBinaryProtocolProvider_sendCommandToDevice(p.get(), 3, &command), 0);
    EXPECT_EQ(Ulvo_hasError(), 1);
}

// Pairs each Java field name with a pointer to the member holding its cached byte, so one loop
// compares all of them with Java.
#define OPCODE(name) {#name, &OpCodes::name}
const struct {
    const char* name;
    signed char OpCodes::*cached;
} kOpCodes[] = {
    OPCODE(OP_INIT), OPCODE(OP_ITIME), OPCODE(OP_STROBE), OPCODE(OP_POWERDOWN), OPCODE(OP_GETINFO),
    OPCODE(OP_PUTINFO), OPCODE(OP_REQUESTSPEC), OPCODE(OP_SETTRIGMODE), OPCODE(OP_PLUGINCOUNT), OPCODE(OP_PLUGIN),
    OPCODE(OP_PLUGINDETECT), OPCODE(OP_STOPSPEC), OPCODE(OP_STATUS), OPCODE(OP_I2CREAD), OPCODE(OP_I2CWRITE),
    OPCODE(OP_SPIREAD), OPCODE(OP_SPIWRITE), OPCODE(OP_FPGAWRITE), OPCODE(OP_FPGAREAD), OPCODE(OP_READTEMP),
    OPCODE(OP_GETIRCAL), OPCODE(OP_SETIRCAL), OPCODE(OP_PSOCREAD), OPCODE(OP_PSOCREAD_NIR), OPCODE(OP_PSOCWRITE),
    OPCODE(OP_PSOCWRITE_NIR), OPCODE(OP_IRTE), OPCODE(OP_HIGHGAIN), OPCODE(OP_FANON), OPCODE(OP_DACINIT),
    OPCODE(OP_DACREAD), OPCODE(OP_DACWRITE), OPCODE(OP_ADCRATE), OPCODE(OP_SETMCLK_ADC), OPCODE(OP_SETMCLK_PEMRICK),
    OPCODE(OP_FANENABLE_JORVALE), OPCODE(OP_TECENABLE_JORVALE), OPCODE(OP_READTEC_JORVALE),
    OPCODE(OP_TECSETTEMP_JORVALE), OPCODE(OP_SETCHANNEL), OPCODE(OP_CONTSTROBE), OPCODE(OP_LOTREL_GETTEMP),
    OPCODE(OP_LOTREL_SETLEDMODE), OPCODE(OP_LOTREL_PUTINFO), OPCODE(OP_LOTREL_GETINFO), OPCODE(OP_LOTREL_SETDAVALUE),
    OPCODE(OP_LOTREL_LOADINFO), OPCODE(OP_LOTREL_SAVEINFO), OPCODE(OP_D2SETR), OPCODE(OP_D2WRITEDCP),
    OPCODE(OP_D2READR), OPCODE(OP_BADPIX_READ), OPCODE(OP_BADPIX_WRITE), OPCODE(OP_FENNOW_GET_NUMBER_OF_CHANNELS),
    OPCODE(OP_FENNOW_SET_SELECTED_CHANNEL), OPCODE(OP_QUERY_PIXEL_INFO), OPCODE(OP_FENNOW_READ_INFO_SLOT),
    OPCODE(SYNCH_BYTE),
};
#undef OPCODE

// Every opcode is cached by each construction, a copy of an unbound proxy included.
TEST(OpCodesTable, CachesEveryJavaByteAlsoInACopyOfAnUnboundProxy) {
    // Guards that no opcode was dropped from the table.
    ASSERT_EQ(sizeof kOpCodes / sizeof kOpCodes[0], 58u);
    CallLog::clear();
    std::unique_ptr<OpCodes> created(OpCodes_Create());
    ASSERT_NE(created, nullptr) << Ulvo_getLastError();
    EXPECT_NE(created->getObject(), nullptr);
    EXPECT_EQ(CallLog::count("<init>"), 1);

    OpCodes unbound;
    unbound.setObjectFirstTime(nullptr);
    CallLog::clear();
    // Copying an unbound proxy constructs no Java object, yet the copy must still carry every
    // opcode byte.
    OpCodes copy(unbound);
    EXPECT_EQ(copy.getObject(), nullptr);
    EXPECT_EQ(CallLog::count("<init>"), 0);

    for (const auto& op : kOpCodes) {
        const signed char java = javaStaticByte("com/corvane/ulvodriver/constants/OpCodes", op.name);
        EXPECT_EQ((*created).*op.cached, java) << op.name;
        EXPECT_EQ(copy.*op.cached, java) << op.name;
    }
    // SYNCH_BYTE is above 127 in Java, so its cached signed char is negative.
    EXPECT_LT(copy.SYNCH_BYTE, 0) << "a byte above 127 stays signed";
}

}  // namespace
