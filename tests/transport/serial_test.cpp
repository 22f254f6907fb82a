// The serial port over a pseudo-terminal in raw mode: the test holds the
// master side and plays the device; KeshRS232 opens the slave side by its
// path.  Bytes written through the proxy arrive at the master, and the
// master's answer comes back through the proxy's reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TransportTestSupport.h"
#include "UlvoErrors.h"

namespace {

using namespace transport_test;

class Serial : public ::testing::Test {
protected:
    void SetUp() override {
        // Raw mode switches off the terminal's line handling, so bytes such as NUL, 0xFF, CR and
        // NL pass both ways unchanged; without it the slave side could translate or echo them and
        // the byte-exact checks below would fail.
        termios raw{};
        cfmakeraw(&raw);
        // openpty applies the raw settings to the slave side, which is the end the proxy opens by
        // path.
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, &raw, nullptr), 0) << strerror(errno);
        char name[256];
        // The slave's path is what openPort receives; the test keeps both descriptors open, so the
        // pair lasts as long as the test does.
        ASSERT_EQ(ttyname_r(slave_, name, sizeof name), 0);
        path_ = name;
    }
    // Only the test's own two descriptors are closed here; the proxy's open of the slave path is a
    // separate one, which the tests close through closePort or leave to the proxy.
    void TearDown() override {
        close(master_);
        close(slave_);
    }

    // What the port sent: up to n bytes that reach the master within timeoutMs.
    std::string fromPort(size_t n, int timeoutMs = 5000) {
        // Collects bytes until n have arrived or the deadline passes, whichever comes first, so a
        // shortfall shows up as a shorter string and not as a hang.
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < n) {
            // The time left is recomputed on each pass, so several partial reads together never
            // wait longer than timeoutMs.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{master_, POLLIN, 0};
            // A poll timeout (0), a poll error (negative) or a spent deadline all end the loop
            // with what has been gathered so far.
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buf[256];
            // Each read asks for at most the bytes still missing, so anything past n stays in the
            // master for the next call.
            const ssize_t r = read(master_, buf, std::min(sizeof buf, n - got.size()));
            if (r <= 0) break;
            got.append(buf, static_cast<size_t>(r));
        }
        return got;
    }
    // The device answers.
    void toPort(const std::string& bytes) {
        // The whole answer must go out in one write; a short write fails the test at once.
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

// The length 7 is given explicitly because the embedded NUL would otherwise end the string after
// "ID?", three bytes.
const std::string kCommand("ID?\0\xFF\n\r", 7);  // raw bytes pass unchanged
// Six bytes, also with an embedded NUL, so the read path is checked for binary data.
const std::string kAnswer("OK\0\xFE\r\n", 6);

TEST_F(Serial, WritesReachTheDeviceAndItsAnswerReachesTheCaller) {
    KeshRS232 port;
    JString path(path_.c_str());
    ASSERT_EQ(port.openPort(path), port.errSuccess);
    EXPECT_EQ(port.isOpened(), 1);

    CharArray command(kCommand.data(), 7);
    // write without a length sends the whole array and answers the count sent.
    EXPECT_EQ(port.write(command), 7);
    EXPECT_EQ(fromPort(7), kCommand);
    EXPECT_EQ(port.write(command, 3), 3);  // the whole array crosses, three bytes go out
    // Only three bytes are expected, so the short 100 ms wait bounds the time fromPort spends
    // waiting for the four that never come.
    EXPECT_EQ(fromPort(7, 100), "ID?");

    toPort(kAnswer);
    // Waiting first makes the following buffer count and read see all six bytes, not whatever part
    // had arrived.
    EXPECT_EQ(port.waitForXBytesInRXBuffer(6, 5000), 6);
    EXPECT_EQ(port.getBytesInRXBuffer(), 6);
    // The eight dots show which bytes the read touched: a six-byte read must leave the last two as
    // they were.
    CharArray reply(std::string(8, '.').data(), 8);
    EXPECT_EQ(port.read(reply, 6), 6);
    EXPECT_EQ(bytes(reply), kAnswer + "..");  // the answer, then what the caller had

    toPort("T=21.5\r");
    EXPECT_EQ(port.waitForXBytesInRXBuffer(7, 5000), 7);
    // readString hands back the received bytes as text, here all seven that were waited for.
    EXPECT_EQ(port.readString(7).str(), "T=21.5\r");

    JString set("SET 3\r");
    EXPECT_EQ(port.writeString(set), 6);
    EXPECT_EQ(fromPort(6), "SET 3\r");
    // The slow write with a count of 3 sends only the first three bytes of the seven-byte array.
    EXPECT_EQ(port.writeSlow(command, 3, 1), 3);
    EXPECT_EQ(fromPort(3), "ID?");

    port.closePort();
    EXPECT_EQ(port.isOpened(), 0);
}

TEST_F(Serial, TheSameRoundTripThroughTheFlatFunctions) {
    KeshRS232* port = KeshRS232_Create();
    JString* path = JString_Create_1(path_.c_str());
    // Flat functions answer a status of 0 on success; on failure the recorded message is printed
    // through flatError.
    ASSERT_EQ(KeshRS232_openPort(port, path), 0) << flatError();
    // A long read time-out lets the blocking read below wait until all six answer bytes have
    // arrived.
    EXPECT_EQ(KeshRS232_setReadTimeout(port, 5000), 0);

    CharArray* command = CharArray_Create_1(kCommand.data(), 7);
    EXPECT_EQ(KeshRS232_write(port, command), 7);
    EXPECT_EQ(fromPort(7), kCommand);
    // Without a count the slow write sends the whole array, all seven bytes.
    EXPECT_EQ(KeshRS232_writeSlow(port, command, 1), 7);
    EXPECT_EQ(fromPort(7), kCommand);
    JString* text = JString_Create_1("GO\r");
    // Two bytes of "GO\r" go out slowly, then all three normally, so the device sees "GO" followed
    // by "GO\r", five bytes in all, checked in one fromPort call.
    EXPECT_EQ(KeshRS232_writeStringSlow_1(port, text, 2, 1), 2);
    EXPECT_EQ(KeshRS232_writeString_1(port, text, 3), 3);
    EXPECT_EQ(fromPort(5), "GOGO\r");

    toPort(kAnswer);
    CharArray* reply = CharArray_Create_1(std::string(6, '.').data(), 6);
    EXPECT_EQ(KeshRS232_read(port, reply), 6);  // waits until the buffer is full
    EXPECT_EQ(bytes(reply), kAnswer);

    toPort("done\n");
    JString* answer = JString_Create();
    // The text comes back through the caller's out-handle, not as a return value.
    KeshRS232_readString(port, 5, answer);
    EXPECT_STREQ(JString_getASCII(answer), "done\n");

    toPort("xyz");
    // Returns 1 as soon as at least one byte is waiting, before all three may have come.
    EXPECT_EQ(KeshRS232_waitForSingleByteInRXBuffer(port, 5000), 1);
    // Waits until the count stays still for 50 ms and answers the count then, 3 for "xyz".
    EXPECT_EQ(KeshRS232_waitForRXBufferToStopGrowing(port, 50), 3);
    // Flushing discards the three waiting bytes, so the count is 0 and a short wait for a single
    // byte answers 0.
    EXPECT_EQ(KeshRS232_flushInput(port), 0);
    EXPECT_EQ(KeshRS232_getBytesInRXBuffer(port), 0);
    EXPECT_EQ(KeshRS232_waitForSingleByteInRXBuffer(port, 20), 0);
    // An empty flatError shows no flat call in this test recorded an error.
    EXPECT_EQ(flatError(), "");

    KeshRS232_closePort(port);
    EXPECT_EQ(KeshRS232_isOpened(port), 0);
    // Every handle made by a _Create function is released with its matching _Destroy.
    JString_Destroy(answer);
    CharArray_Destroy(reply);
    JString_Destroy(text);
    CharArray_Destroy(command);
    JString_Destroy(path);
    KeshRS232_Destroy(port);
}

TEST_F(Serial, AReadThatTimesOutReturnsWhatCameAndKeepsTheRest) {
    KeshRS232 port;
    JString path(path_.c_str());
    ASSERT_EQ(port.openPort(path), port.errSuccess);
    // With 50 ms, a read asking for more than has arrived returns after the time-out instead of
    // blocking.
    ASSERT_EQ(port.setReadTimeout(50), port.errSuccess);
    EXPECT_EQ(port.getReadTimeout(), 50);

    toPort("ab");
    // Both bytes are in the buffer before the read starts, so the read's delay comes from waiting
    // for the three that never arrive.
    ASSERT_EQ(port.waitForXBytesInRXBuffer(2, 5000), 2);
    CharArray reply(std::string(5, '.').data(), 5);
    const auto start = std::chrono::steady_clock::now();
    // Asks for five bytes and gets the two there are.
    EXPECT_EQ(port.read(reply), 2);
    // The elapsed-time check shows the read waited out the time-out and did not return at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    // The read wrote the two bytes that came and left the last three dots in place.
    EXPECT_EQ(bytes(reply), "ab...");
    // With nothing left in the buffer, a text read of four bytes answers an empty string after the
    // time-out.
    EXPECT_EQ(port.readString(4).str(), "");
}

// A copy is a second proxy of the same Java port.
TEST_F(Serial, ACopySharesThePort) {
    KeshRS232 port;
    JString path(path_.c_str());
    ASSERT_EQ(port.openPort(path), port.errSuccess);
    // The copy proxies the same Java port object, so closing through it closes the port the
    // original sees.
    KeshRS232 second(port);
    second.closePort();
    EXPECT_EQ(port.isOpened(), 0);
}

// Settings are checked against the constants the proxy read from Java.
TEST_F(Serial, SettingsAnswerStatusBytes) {
    KeshRS232* port = KeshRS232_Create();
    // The constant members are reached through a reference to the handle's object.
    const KeshRS232& k = *port;
    struct Case {
        const char* what;
        signed char status;
        signed char expected;
        int value;   // what the matching getter answers afterwards
        int readBack;
    };
    // A braced initializer evaluates its elements left to right, so in each row the setter runs
    // before the getter that reads the value back.
    const Case cases[] = {
        {"baud rate 115200", KeshRS232_setBaudRate(port, 115200), k.errSuccess, 115200, KeshRS232_getBaudRate(port)},
        {"baud rate 1234", KeshRS232_setBaudRate(port, 1234), k.errSpeedInvalid, 115200, KeshRS232_getBaudRate(port)},
        {"7 data bits", KeshRS232_setDataBits(port, k.dataBits7), k.errSuccess, 7, KeshRS232_getDataBits(port)},
        {"9 data bits", KeshRS232_setDataBits(port, 9), k.errCharsizeInvalid, 7, KeshRS232_getDataBits(port)},
        {"2 stop bits", KeshRS232_setStopBits(port, 2), k.errSuccess, 2, KeshRS232_getStopBits(port)},
        {"3 stop bits", KeshRS232_setStopBits(port, 3), k.errStopbitsInvalid, 2, KeshRS232_getStopBits(port)},
        {"even parity", KeshRS232_setParity(port, k.parityEven), k.errSuccess, k.parityEven, KeshRS232_getParity(port)},
        {"parity 5", KeshRS232_setParity(port, 5), k.errParityInvalid, k.parityEven, KeshRS232_getParity(port)},
        {"hardware flow control", KeshRS232_setFlowControl(port, k.flowControlHarware), k.errSuccess,
         k.flowControlHarware, KeshRS232_getFlowControl(port)},
        {"flow control -1", KeshRS232_setFlowControl(port, -1), k.errFlowInvalid, k.flowControlHarware,
         KeshRS232_getFlowControl(port)},
        {"RTS on", KeshRS232_setRTS(port, 1), k.errSuccess, 1, KeshRS232_getCTS(port)},
        {"DCD on", KeshRS232_setDCD(port, 1), k.errSuccess, 1, KeshRS232_getDCD(port)},
        {"DTR on", KeshRS232_setDTR(port, 1), k.errSuccess, 1, 1},
        {"time-out -1", KeshRS232_setReadTimeout(port, -1), k.errOptionInvalid, 1000, KeshRS232_getReadTimeout(port)},
        {"break, port closed", KeshRS232_sendBreak(port), k.errPortNotOpened, 0, 0},
        {"flush out, port closed", KeshRS232_flushOutput(port), k.errPortNotOpened, 0, 0},
        {"purge, port closed", KeshRS232_purgeOutput(port, 0), k.errPortNotOpened, 0, 0},
    };
    // All calls have already run when the array was built; the loop only compares the recorded
    // statuses and read-backs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.status, c.expected);
        // After a rejected setting the getter still answers the last accepted value, for example
        // 115200 after the baud rate 1234 is refused.
        EXPECT_EQ(c.readBack, c.value);
    }
    // Status bytes report the rejected settings, and none of these calls recorded an error
    // message.
    EXPECT_EQ(flatError(), "");
    // The port was never opened, which is why the break and both flushes answer errPortNotOpened.
    KeshRS232_Destroy(port);
}

TEST_F(Serial, OpeningReportsBadNames) {
    // mkstemp gives a regular file that can be opened but is not a terminal, the errOpenNoTty
    // case.
    char file[] = "/tmp/serial_test_XXXXXX";
    const int fd = mkstemp(file);
    ASSERT_GE(fd, 0);
    close(fd);
    KeshRS232 port;
    struct Case {
        const char* name;
        signed char expected;
    };
    // One proxy is reused, and the only successful open comes last, so each failure is checked on
    // a port that is not open.
    const Case cases[] = {
        {"", port.errBadDeviceName},
        {"/nonexistent/tty0", port.errOpenFailed},
        {file, port.errOpenNoTty},
        {path_.c_str(), port.errSuccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JString name(c.name);
        EXPECT_EQ(port.openPort(name), c.expected);
        // isOpened answers 1 only after the open that succeeded.
        EXPECT_EQ(port.isOpened(), c.expected == port.errSuccess ? 1 : 0);
    }
    // The temporary file is removed once every case has been checked.
    unlink(file);
}

// Bad input from a C caller: a clear error, the caller's buffer as it was, and
// nothing read from or written to the port.
TEST_F(Serial, BadInputFromCIsAClearErrorAndTouchesNoBuffer) {
    KeshRS232* port = KeshRS232_Create();
    JString* path = JString_Create_1(path_.c_str());
    ASSERT_EQ(KeshRS232_openPort(port, path), 0);
    // Seven waiting bytes let each case check that the count is still 7, so a failed call read
    // nothing.
    toPort("waiting");
    ASSERT_EQ(KeshRS232_waitForXBytesInRXBuffer(port, 7, 5000), 7);
    const std::string original("wxyz");
    // The buffer holds four bytes, so lengths of 5 or 10 fall outside it.
    CharArray* buffer = CharArray_Create_1(original.data(), 4);
    JString* text = JString_Create_1("abc");

    struct Case {
        const char* what;
        std::function<int()> call;
        const char* error;  // part of the recorded error
    };
    // Each lambda answers a count; the readString case has no return value and answers 0 itself.
    const Case cases[] = {
        {"read beyond the buffer", [&] { return KeshRS232_read_1(port, buffer, 10); }, "length 10 outside the buffer of 4 bytes"},
        {"read of a negative length", [&] { return KeshRS232_read_1(port, buffer, -1); }, "outside the buffer"},
        {"write beyond the buffer", [&] { return KeshRS232_write_1(port, buffer, 5); }, "outside the buffer"},
        {"slow write beyond the buffer", [&] { return KeshRS232_writeSlow_1(port, buffer, 5, 1); }, "outside the buffer"},
        {"text write beyond the text", [&] { return KeshRS232_writeString_1(port, text, 4); }, "outside the buffer"},
        {"null object handle", [&] { return KeshRS232_read(nullptr, buffer); }, "null handle"},
        {"null buffer", [&] { return KeshRS232_read(port, nullptr); }, "null handle"},
        {"null name", [&] { return static_cast<int>(KeshRS232_openPort(port, nullptr)); }, "null handle"},
        {"null text out-handle", [&] { KeshRS232_readString(port, 3, nullptr); return 0; }, "null out-handle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every faulty call answers 0 and records a message containing the expected part.
        EXPECT_EQ(c.call(), 0);
        EXPECT_NE(flatError().find(c.error), std::string::npos) << flatError();
        // Neither the length nor the content of the caller's buffer changes on a rejected call.
        EXPECT_EQ(CharArray_getLength(buffer), 4);
        EXPECT_EQ(bytes(buffer), original);
        EXPECT_EQ(KeshRS232_getBytesInRXBuffer(port), 7);  // nothing was read
    }
    // One byte with a 100 ms wait is enough to show no bad write reached the device.
    EXPECT_EQ(fromPort(1, 100), "");  // nothing was written

    // A port that is not open answers the negated status in the count.
    KeshRS232* closed = KeshRS232_Create();
    // A port that was never opened answers the negated errPortNotOpened as its count, and
    // flatError stays empty, so this is a status and not a recorded error.
    EXPECT_EQ(KeshRS232_read(closed, buffer), -closed->errPortNotOpened);
    EXPECT_EQ(KeshRS232_write(closed, buffer), -closed->errPortNotOpened);
    EXPECT_EQ(bytes(buffer), original);
    EXPECT_EQ(flatError(), "");

    // In C++ the same faults are exceptions.
    KeshRS232& cpp = *port;
    CharArray small(original.data(), 4);
    try {
        // A read of 10 into four bytes is raised as a Java IllegalArgumentException to a C++
        // caller.
        cpp.read(small, 10);
        ADD_FAILURE() << "no exception";
    } catch (const ulvo::JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.lang.IllegalArgumentException");
    }
    // The C++ path also leaves the buffer as it was.
    EXPECT_EQ(bytes(small), original);

    KeshRS232_Destroy(closed);
    JString_Destroy(text);
    CharArray_Destroy(buffer);
    JString_Destroy(path);
    KeshRS232_Destroy(port);
}

}  // namespace
