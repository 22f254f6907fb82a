// The motion-controller commands over a serial line: each command goes out as
// one line of bytes to the controller double, addressed to its node, and its
// answer comes back parsed.  Every command of the three families is reached
// through its implementation in C++ and C and through its interface.
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AccessoryTestSupport.h"

namespace {

using namespace accessory_test;
using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- commands without an answer

struct NodeCommand {
    // Shown by SCOPED_TRACE, so a failing expectation inside the loop names the row it came from.
    const char* name;
    const char* text;  // what the controller receives after the node prefix
    // Three callers of one command, each given the port and the node: cpp through the C++
    // implementation object, flat through the C create, call and destroy functions, and iface
    // through the interface proxy bound to an implementation's Java object.
    std::function<void(KeshRS232&, Node&)> cpp, flat, iface;
};

// The command through its implementation (C++ and C) and through its interface
// proxy bound to an implementation's Java object.
#define NODE_COMMAND(X, op, text)                                                      \
    NodeCommand {                                                                      \
        #X, text, [](KeshRS232& p, Node& n) { X##Impl(p).op(n); },                     \
            [](KeshRS232& p, Node& n) {                                                \
                X##Impl* i = X##Impl_Create_1(&p);                                     \
                X##Impl_##op(i, &n);                                                   \
                X##Impl_Destroy(i);                                                    \
            },                                                                         \
            [](KeshRS232& p, Node& n) {                                                \
                X##Impl impl(p);                                                       \
                X iface;                                                               \
                iface.setObjectFirstTime(impl.getObject());                            \
                X##_##op(&iface, &n);                                                  \
            }                                                                          \
    }

// The first row must stay PROG.BEGIN, because the raw-byte check after the loop reads its line
// from the start of the record. It also puts nodes 1 and 3 of the double into programming, so
// later rows up to PROG.END are stored there rather than carried out; none of these rows gets an
// answer either way.
const NodeCommand kNodeCommands[] = {
    NODE_COMMAND(BeginProgrammingSequence, beginProgrammingSequence, "PROG.BEGIN"),
    NODE_COMMAND(ClearDigitalOutput, clearDigitalOutput, "OUT.CLEAR"),
    NODE_COMMAND(DisableDrive, disableDrive, "DRIVE.OFF"),
    NODE_COMMAND(DisableProgram, disableProgram, "PROG.OFF"),
    NODE_COMMAND(EnableDrive, enableDrive, "DRIVE.ON"),
    NODE_COMMAND(EnableProgram, enableProgram, "PROG.ON"),
    NODE_COMMAND(EndProgramSequence, endProgramSequence, "PROG.END"),
    NODE_COMMAND(NotifyPositionDisable, notifyPositionDisable, "NOTIFY.OFF"),
    NODE_COMMAND(NotifyPositionEnable, notifyPositionEnable, "NOTIFY.ON"),
    NODE_COMMAND(ResetNode, resetNode, "RESET"),
    NODE_COMMAND(ResumeProgram, resumeProgram, "PROG.RESUME"),
    NODE_COMMAND(RunHallHoming, runHallHoming, "HOME.HALL"),
    NODE_COMMAND(RunHomingSequence, runHomingSequence, "HOME.RUN"),
    NODE_COMMAND(SaveToEEPROM, saveToEEPROM, "EEPROM.SAVE"),
    NODE_COMMAND(SetDigitalOutput, setDigitalOutput, "OUT.SET"),
    NODE_COMMAND(SetHomePosition, setHomePosition, "HOME.SET"),
    NODE_COMMAND(SetOutputDigital, setOutputDigital, "OUT.DIGITAL"),
    NODE_COMMAND(SetOutputError, setOutputError, "OUT.ERROR"),
    NODE_COMMAND(ToggleDigitalOutput, toggleDigitalOutput, "OUT.TOGGLE"),
};

using MotionCommands = Controller;

// Each row goes out three times: to node 1, to node 3 and with no address. take(3) waits up to 5 s
// for those lines and clears the record, so the next row starts from nothing.
TEST_F(MotionCommands, EveryNodeCommandGoesOutAsOneLineToItsNode) {
    // A default Node carries no address, so the double receives the bare command text with no
    // prefix.
    Node x = Node().XAXIS(), z = Node().ZAXIS(), single;
    for (const NodeCommand& c : kNodeCommands) {
        SCOPED_TRACE(c.name);
        c.cpp(port, x);
        c.flat(port, z);
        // Checked after the C path, and again after the interface path, so a failure is pinned to
        // the path that caused it.
        EXPECT_EQ(flatError(), "");
        c.iface(port, single);
        EXPECT_EQ(flatError(), "");
        // The paths run in the order cpp, flat, iface, so the lines are expected as node 1, node
        // 3, unaddressed.
        EXPECT_EQ(controller.take(3), (Lines{std::string("1:") + c.text, std::string("3:") + c.text, c.text}));
    }
    // The 14 bytes are "1:PROG.BEGIN" (12), its CR and the "3" that starts the next line. This
    // shows that a CR alone ends a command, with no LF before the next one.
    EXPECT_EQ(controller.bytes().substr(0, 14), "1:PROG.BEGIN\r3");  // a CR ends each command
}

// ---------------------------------------------------------------- commands with a value

struct ValueCommand {
    // Shown by SCOPED_TRACE to name the failing row.
    const char* name;
    // The command word; the value follows it after one space.
    const char* text;
    // Each caller takes the value to send, so one row can send three different values.
    std::function<void(KeshRS232&, Node&, int)> cpp, flat, iface;
};

// The same three paths as NODE_COMMAND, with the int handed through unchanged to each.
#define VALUE_COMMAND(X, op, text)                                                     \
    ValueCommand {                                                                     \
        #X, text, [](KeshRS232& p, Node& n, int v) { X##Impl(p).op(n, v); },           \
            [](KeshRS232& p, Node& n, int v) {                                         \
                X##Impl* i = X##Impl_Create_1(&p);                                     \
                X##Impl_##op(i, &n, v);                                                \
                X##Impl_Destroy(i);                                                    \
            },                                                                         \
            [](KeshRS232& p, Node& n, int v) {                                         \
                X##Impl impl(p);                                                       \
                X iface;                                                               \
                iface.setObjectFirstTime(impl.getObject());                            \
                X##_##op(&iface, &n, v);                                               \
            }                                                                          \
    }

// The double's model answers MOVE.ABS and MOVE.REL with OK only within its limits, so the test
// below scripts OK for the extreme values it sends.
const ValueCommand kValueCommands[] = {
    VALUE_COMMAND(LoadAbsolutePosition, loadAbsolutePosition, "MOVE.ABS"),
    VALUE_COMMAND(LoadRelativePosition, loadRelativePosition, "MOVE.REL"),
    VALUE_COMMAND(SetResponseMode, setResponseMode, "RESPONSE"),
    VALUE_COMMAND(SetSpeed, setSpeed, "SPEED"),
    VALUE_COMMAND(SetVelocity, setVelocity, "VELOCITY"),
};

// Each row sends INT_MIN, 0 and INT_MAX to node 2 and expects their decimal text after the command
// word. The RESPONSE row is the exception and sends 2, 0, 1.
TEST_F(MotionCommands, ValuesGoOutUnchangedNegativeAndZeroIncluded) {
    Node y = Node().YAXIS();
    // Without these scripts the model would answer the extreme moves with "ERROR position ...
    // beyond the limits". Moves wait for OK, so that refusal would fail them.
    for (const char* move : {"2:MOVE.ABS", "2:MOVE.REL"})  // beyond the limits, taken here
        for (const char* value : {" -2147483648", " 2147483647"}) controller.answer(std::string(move) + value, "OK\r\n");
    for (const ValueCommand& c : kValueCommands) {
        SCOPED_TRACE(c.name);
        // RESPONSE accepts only 0 to 2, so its row sends 2, 0, 1 instead of INT_MIN, 0, INT_MAX.
        const bool mode = std::string(c.text) == "RESPONSE";  // takes 0 to 2 only
        // -2147483647 - 1 spells INT_MIN without the literal 2147483648, which does not fit an
        // int; the controller must still receive " -2147483648".
        c.cpp(port, y, mode ? 2 : -2147483647 - 1);
        // The C path always sends 0, to show that zero goes out as " 0" and is not dropped.
        c.flat(port, y, 0);
        c.iface(port, y, mode ? 1 : 2147483647);
        EXPECT_EQ(flatError(), "");
        const std::string t = std::string("2:") + c.text;
        EXPECT_EQ(controller.take(3),
                  (Lines{t + (mode ? " 2" : " -2147483648"), t + " 0", t + (mode ? " 1" : " 2147483647")}));
    }
}

// Out-of-range modes must fail in both C++ and C before any byte reaches the port.
TEST_F(MotionCommands, AResponseModeOutsideOffNotifyAllIsRefusedAndNothingIsSent) {
    SetResponseMode iface;  // the modes are the interface's constants, read at construction
    EXPECT_EQ((Lines{std::to_string(iface.RESPONSE_MODE_OFF), std::to_string(iface.RESPONSE_MODE_NOTIFY),
                     std::to_string(iface.RESPONSE_MODE_ALL)}),
              (Lines{"0", "1", "2"}));
    SetResponseMode copy(iface);  // a copy reads them again
    EXPECT_EQ(copy.RESPONSE_MODE_ALL, 2);
    SetResponseModeImpl impl(port);
    Node x = Node().XAXIS();
    // -1 and 3 are the nearest values outside 0 to 2.
    for (int bad : {-1, 3}) {
        // The C++ call throws, and its message must name the allowed range.
        EXPECT_NE(failure([&] { impl.setResponseMode(x, bad); }).find("out of range [0, 2]"), std::string::npos);
        // The C twin does not throw; it reports the same refusal as the thread's last error.
        SetResponseModeImpl_setResponseMode(&impl, &x, bad);
        EXPECT_NE(flatError().find("out of range"), std::string::npos) << flatError();
    }
    // Only this valid call reaches the controller. take(1) yielding just "1:RESPONSE 1" shows that
    // the four refused calls sent nothing.
    impl.setResponseMode(x, iface.RESPONSE_MODE_NOTIFY);
    EXPECT_EQ(controller.take(1), Lines{"1:RESPONSE 1"});
}

// ---------------------------------------------------------------- commands with an answer

struct IntegerQuery {
    const char* name;
    const char* text;
    int expected;  // what the double's model answers for node 3 after the set-up below
    // Each path returns the parsed int. The flat path returns it as the C function's result, after
    // destroying its own implementation.
    std::function<int(KeshRS232&, Node&)> cpp, flat, iface;
};

// Like VALUE_COMMAND, but each path returns what the command read back.
#define INTEGER_QUERY(X, op, text, expected)                                           \
    IntegerQuery {                                                                     \
        #X, text, expected, [](KeshRS232& p, Node& n) { return X##Impl(p).op(n); },    \
            [](KeshRS232& p, Node& n) {                                                \
                X##Impl* i = X##Impl_Create_1(&p);                                     \
                const int r = X##Impl_##op(i, &n);                                     \
                X##Impl_Destroy(i);                                                    \
                return r;                                                              \
            },                                                                         \
            [](KeshRS232& p, Node& n) {                                                \
                X##Impl impl(p);                                                       \
                X iface;                                                               \
                iface.setObjectFirstTime(impl.getObject());                            \
                return X##_##op(&iface, &n);                                           \
            }                                                                          \
    }

// The expected values trace from the set-up in the test. Target -1000 plus a relative -200 gives
// -1200. DRIVE.ON copies the target to the position. VELOCITY.ACTUAL? reports the velocity only
// with the drive on. The limits, SPEED.MAX and TEMP are constants of the double.
const IntegerQuery kIntegerQueries[] = {
    INTEGER_QUERY(GetCurrentActualVelocity, getCurrentActualVelocity, "VELOCITY.ACTUAL?", 250),
    INTEGER_QUERY(GetMaximumSpeed, getMaximumSpeed, "SPEED.MAX?", 30000),
    INTEGER_QUERY(GetNegativeLimit, getNegativeLimit, "LIMIT.NEG?", -1800000),
    INTEGER_QUERY(GetNodeNumber, getNodeNumber, "NODE?", 3),
    INTEGER_QUERY(GetPosition, getPosition, "POS?", -1200),
    INTEGER_QUERY(GetPositiveLimit, getPositiveLimit, "LIMIT.POS?", 1800000),
    INTEGER_QUERY(GetSpeed, getSpeed, "SPEED?", 750),
    INTEGER_QUERY(GetTargetPosition, getTargetPosition, "POS.TARGET?", -1200),
    INTEGER_QUERY(GetTemperature, getTemperature, "TEMP?", 31),
    INTEGER_QUERY(GetVelocity, getVelocity, "VELOCITY?", 250),
};

// Drives node 3 into a known state through the commands themselves, then reads each value three
// ways and checks that only the query lines went out.
TEST_F(MotionCommands, IntegerAnswersAreReadBackFromTheNode) {
    Node z = Node().ZAXIS();
    // Move node 3 to -1200 at 750, with velocity 250, through the commands themselves.
    LoadAbsolutePositionImpl(port).loadAbsolutePosition(z, -1000);
    // Relative to the target, not the position: -1000 + -200 = -1200.
    LoadRelativePositionImpl(port).loadRelativePosition(z, -200);
    SetSpeedImpl(port).setSpeed(z, 750);
    SetVelocityImpl(port).setVelocity(z, 250);
    // This comes after the moves because DRIVE.ON copies the target to the position; moves made
    // with the drive off change only the target.
    EnableDriveImpl(port).enableDrive(z);
    // Drops the five set-up lines, so each query's take(3) sees only its own three lines.
    controller.take(5);
    for (const IntegerQuery& q : kIntegerQueries) {
        SCOPED_TRACE(q.name);
        EXPECT_EQ(q.cpp(port, z), q.expected);
        EXPECT_EQ(q.flat(port, z), q.expected);
        EXPECT_EQ(q.iface(port, z), q.expected);
        EXPECT_EQ(flatError(), "");
        const std::string t = std::string("3:") + q.text;
        // Three identical lines per query, because all three paths address node 3.
        EXPECT_EQ(controller.take(3), (Lines{t, t, t}));
    }
}

// A speed or velocity the node cannot take, beyond 0 to SPEED.MAX or a speed
// of 0, is not taken: the node keeps its value, as it keeps its place on a
// move beyond its limits (these commands have no answer to refuse them with).
// Both simulated controllers hold to it: the tests' double and the examples'
// program.
TEST_F(MotionCommands, ASpeedOrVelocityTheNodeCannotTakeLeavesItsValue) {
    // Starts the examples' simulator as a separate process. Construction throws if the simulator
    // prints no path, and destruction terminates it.
    SimulatedControllerProgram program;
    KeshRS232 programPort;
    JString programPath(program.path().c_str());
    // ASSERT stops the test if this port cannot open, so the loop never runs with only one of the
    // two lines working.
    ASSERT_EQ(programPort.openPort(programPath), programPort.errSuccess);
    struct Setting {
        const char* name;
        std::function<void(KeshRS232&, Node&, int)> set;
        std::function<int(KeshRS232&, Node&)> get;
    };
    const Setting settings[] = {
        {"speed", [](KeshRS232& p, Node& n, int v) { SetSpeedImpl(p).setSpeed(n, v); },
         [](KeshRS232& p, Node& n) { return GetSpeedImpl(p).getSpeed(n); }},
        {"velocity", [](KeshRS232& p, Node& n, int v) { SetVelocityImpl(p).setVelocity(n, v); },
         [](KeshRS232& p, Node& n) { return GetVelocityImpl(p).getVelocity(n); }},
    };
    struct Case {
        int value;
        bool speedTaken, velocityTaken;
    };
    // The cases straddle the bounds: speed takes 1 to 30000 and velocity 0 to 30000. For example,
    // 0 leaves speed at 500 but sets velocity to 0, and 30001 leaves both at 500.
    const Case cases[] = {
        {1, true, true},          {750, true, true},        {29999, true, true},
        {30000, true, true},      {0, false, true},         {30001, false, false},
        {99999999, false, false}, {2147483647, false, false}, {-1, false, false},
        {-250, false, false},     {-2147483647 - 1, false, false},
    };
    struct Line {
        const char* name;
        KeshRS232& port;
    };
    // The same cases run against the in-process double on the fixture's port and against the
    // simulator program on its own port.
    const Line lines[] = {{"controller double", port}, {"simulated_motion_controller.py", programPort}};
    Node y = Node().YAXIS();
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        // Confirms that both report SPEED.MAX as 30000, the bound the cases are written against.
        EXPECT_EQ(GetMaximumSpeedImpl(line.port).getMaximumSpeed(y), 30000);
        for (const Setting& setting : settings) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(setting.name) + " " + std::to_string(c.value));
                // Sets 500 first, so a refused value shows up as 500 staying rather than as a
                // leftover from the previous case.
                setting.set(line.port, y, 500);
                setting.set(line.port, y, c.value);
                // The comparison goes through std::string, so the names are compared by content,
                // not by pointer.
                const bool taken = setting.name == std::string("speed") ? c.speedTaken : c.velocityTaken;
                // A refused setting gets no answer over the line, so the only evidence is reading
                // the value back.
                EXPECT_EQ(setting.get(line.port, y), taken ? c.value : 500);
                EXPECT_EQ(flatError(), "");
            }
        }
    }
    // Closes the port explicitly; programPort is destroyed before program, whose destructor then
    // stops the process.
    programPort.closePort();
}

TEST_F(MotionCommands, TextAnswersAndTheProgramSequence) {
    Node x = Node().XAXIS(), y = Node().YAXIS();
    GetControllerTypeImpl type(port);
    GetControllerSerialNumberImpl serial(port);
    // TYPE? gets the model's fixed text. SERIAL? gives "SN" plus 4711 plus the node, so node 2
    // gives SN4713 and node 1 gives SN4712.
    EXPECT_EQ(type.getControllerType(x).str(), "LINEAR STAGE 300");
    EXPECT_EQ(serial.getControllerSerialNumber(y).str(), "SN4713");
    // The C functions write into an existing JString out-handle. It starts with other text so the
    // check shows it was overwritten.
    JString* text = JString_Create_1("previous text");
    GetControllerSerialNumberImpl_getControllerSerialNumber(&serial, &x, text);
    EXPECT_STREQ(JString_getASCII(text), "SN4712");
    GetControllerType iface;
    iface.setObjectFirstTime(type.getObject());
    GetControllerType_getControllerType(&iface, &y, text);
    EXPECT_STREQ(JString_getASCII(text), "LINEAR STAGE 300");
    // The order of the lines matches the order of the calls, C++ before C.
    EXPECT_EQ(controller.take(4), (Lines{"1:TYPE?", "2:SERIAL?", "1:SERIAL?", "2:TYPE?"}));

    // A program stored on node 1, listed back line by line; node 2 has none.
    BeginProgrammingSequenceImpl(port).beginProgrammingSequence(x);
    // Inside programming, the double stores the text without the node prefix and still answers a
    // move with OK, so the move returns normally.
    LoadAbsolutePositionImpl(port).loadAbsolutePosition(x, 5000);
    // Stored, not carried out, so node 1's position is not changed by this line.
    EnableDriveImpl(port).enableDrive(x);
    SetHomePositionImpl(port).setHomePosition(x);
    // PROG.END is the one command not stored; it ends the sequence.
    EndProgramSequenceImpl(port).endProgramSequence(x);
    GetProgramSequenceImpl listing(port);
    // PROG? lists the three stored lines (MOVE.ABS 5000, DRIVE.ON, HOME.SET), each ending in CRLF,
    // then one empty line. The expected length of 3 shows that the empty line is not counted.
    JStringArray program = listing.getProgramSequence(x);
    ASSERT_EQ(program.getLength(), 3);
    EXPECT_EQ(std::string(program.getObjects()[0].getASCII()), "MOVE.ABS 5000");
    EXPECT_EQ(std::string(program.getObjects()[2].getASCII()), "HOME.SET");
    JStringArray* lines = JStringArray_Create();
    GetProgramSequenceImpl_getProgramSequence(&listing, &x, lines);
    EXPECT_EQ(JStringArray_getLength(lines), 3);
    GetProgramSequence programIface;
    programIface.setObjectFirstTime(listing.getObject());
    GetProgramSequence_getProgramSequence(&programIface, &y, lines);  // an empty program: length 0
    // The same out-array is reused; the empty listing of node 2 must replace the three lines left
    // from node 1.
    EXPECT_EQ(JStringArray_getLength(lines), 0);
    EXPECT_EQ(flatError(), "");
    // Both out-handles came from C create functions, so they are released with the matching
    // destroy functions.
    JStringArray_Destroy(lines);
    JString_Destroy(text);
}

// ---------------------------------------------------------------- failures

TEST_F(MotionCommands, ASilentControllerIsAClearErrorAfterTheTimeOut) {
    // An empty scripted answer makes the double send nothing for that line, so the query can end
    // only by its time-out.
    controller.answer("1:POS?", "");
    controller.answer("TYPE?", "");
    Node x = Node().XAXIS(), single;
    GetPositionImpl position(port);
    auto start = std::chrono::steady_clock::now();
    const std::string e = failure([&] { position.getPosition(x); });
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_NE(e.find("no answer to \"1:POS?\" within 1000 ms"), std::string::npos) << e;
    // The bounds allow scheduling slack around the 1000 ms named in the message: at least 900 ms,
    // and well under 5 s.
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::seconds(5));

    // On failure the flat function returns 0 and leaves the reason as the thread's last error.
    EXPECT_EQ(GetPositionImpl_getPosition(&position, &x), 0);
    EXPECT_NE(flatError().find("no answer"), std::string::npos) << flatError();
    JString* text = JString_Create_1("kept");
    GetControllerTypeImpl type(port);
    GetControllerTypeImpl_getControllerType(&type, &single, text);
    EXPECT_NE(flatError().find("no answer to \"TYPE?\""), std::string::npos) << flatError();
    EXPECT_STREQ(JString_getASCII(text), "kept");  // the out-handle is left as it was

    // A caller's own, shorter time-out on an answer already asked for.
    FaulhaberCommandIntegerResponse raw(port);
    start = std::chrono::steady_clock::now();
    EXPECT_NE(failure([&] { raw.getIntResponse(50); }).find("within 50 ms"), std::string::npos);
    // Ending well before 900 ms shows that the 50 ms argument, not the default, bounded the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    // Both -1 and 3600000 are refused as out of range instead of starting a wait.
    EXPECT_NE(failure([&] { raw.getIntResponse(-1); }).find("out of range"), std::string::npos);
    EXPECT_NE(failure([&] { raw.getIntResponse(3600000); }).find("out of range"), std::string::npos);
    JString_Destroy(text);
}

// A member that takes no time-out waits for its answer as long as the serial
// port's read time-out, shorter or longer than the port's first one.
TEST_F(MotionCommands, MembersWithoutATimeOutWaitForThePortsReadTimeOut) {
    // Every line any case sends is scripted to get no answer, so each call can end only by timing
    // out.
    for (const char* line : {"1:POS?", "1:TYPE?", "1:PROG?", "ASK?", "1:ASK?", "1:MOVE.ABS 7"}) controller.answer(line, "");
    Node x = Node().XAXIS();
    GetPositionImpl position(port);
    GetControllerTypeImpl type(port);
    GetProgramSequenceImpl listing(port);
    FaulhaberCommandIntegerResponse raw(port);
    JString ask("ASK?");
    struct Case {
        const char* what;
        int timeout;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"integer query", 300, [&] { position.getPosition(x); }},
        {"text query", 300, [&] { type.getControllerType(x); }},
        {"listing", 300, [&] { listing.getProgramSequence(x); }},
        {"answer to a command sent", 300, [&] { raw.sendCommand(ask); raw.getIntResponse(); }},
        {"command buffer to a node", 300, [&] { raw.sendCommandIntResponse(x); }},
        {"move", 300, [&] { LoadAbsolutePositionImpl(port).loadAbsolutePosition(x, 7); }},
        {"integer query, longer", 1500, [&] { position.getPosition(x); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The read time-out is set per case. The last case raises it to 1500 ms to show the wait
        // follows it upwards as well.
        ASSERT_EQ(port.setReadTimeout(c.timeout), port.errSuccess);
        const auto start = std::chrono::steady_clock::now();
        const std::string e = failure(c.call);
        // Converted to a count of milliseconds so it can be compared with the int bounds.
        const long waited = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
        EXPECT_NE(e.find("within " + std::to_string(c.timeout) + " ms"), std::string::npos) << e;
        // The accepted window runs from 50 ms early to 500 ms late; for example, a 300 ms time-out
        // must end between 250 and 799 ms.
        EXPECT_GE(waited, c.timeout - 50);
        EXPECT_LT(waited, c.timeout + 500);
    }
}

TEST_F(MotionCommands, AGarbledAnswerIsAClearErrorNotAWrongValue) {
    struct Case {
        const char* answer;
        const char* error;
    };
    // Each answer replaces the model's answer to 1:POS?. The error text must appear both in the
    // C++ exception and in the flat error, and no value may be returned instead.
    const Case cases[] = {
        {"12a\r\n", "\"12a\", not an integer"},
        {"\r\n", "\"\", not an integer"},
        {"1 2\r\n", "not an integer"},
        {"99999999999\r\n", "out of range"},
        {"0x10\r\n", "not an integer"},
        {"4\x01" "2\r\n", "byte 0x1 in an answer"},
        {"\xff\xfe\r\n", "byte 0xff"},
        {"12", "no answer"},  // no line end: the answer never completes
    };
    Node x = Node().XAXIS();
    GetPositionImpl position(port);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The script stays in place until it is replaced, so the C twin below gets the same
        // garbled answer.
        controller.answer("1:POS?", c.answer);
        const std::string e = failure([&] { position.getPosition(x); });
        EXPECT_NE(e.find(c.error), std::string::npos) << e;
        // The flat path returns 0 on failure, whatever the garbled text held.
        EXPECT_EQ(GetPositionImpl_getPosition(&position, &x), 0);
        EXPECT_NE(flatError().find(c.error), std::string::npos) << flatError();
    }
    // An answer longer than the input buffer.
    controller.answer("1:POS?", std::string(70, '7') + "\r\n");
    EXPECT_NE(failure([&] { position.getPosition(x); }).find("longer than the input buffer of 64 bytes"),
              std::string::npos);
    controller.answer("TYPE?", "ABCDEFGHIJ\r\n");
    GetControllerTypeImpl type(port);
    // The 10-character answer fits a buffer of 10 but not a buffer of 9; the boundary lies between
    // them.
    type.setInputBufferSize(10);
    Node single;
    EXPECT_EQ(type.getControllerType(single).str(), "ABCDEFGHIJ");
    type.setInputBufferSize(9);
    EXPECT_NE(failure([&] { type.getControllerType(single); }).find("longer than the input buffer of 9"),
              std::string::npos);
    // A buffer size of 0 is refused.
    EXPECT_NE(failure([&] { type.setInputBufferSize(0); }).find("out of range"), std::string::npos);
}

// What the controller refuses, a move beyond the node's limits and a query or a
// move that reaches none of its nodes, fails with the controller's reason, also
// when the refusal comes late, and a refused move leaves the node where it was.
TEST_F(MotionCommands, WhatTheControllerRefusesFailsWithItsReason) {
    // n7 has index 7, outside the double's nodes 1 to 3; single has no address.
    Node x = Node().XAXIS(), n7, single;
    n7.setIndex(7);
    // The scripted refusal is sent only after 200 ms, to check that a late ERROR line still fails
    // the move.
    controller.answer("1:MOVE.ABS 17", "ERROR drive fault\r\n", std::chrono::milliseconds(200));
    // The drive goes on first, so the move to 1000000 also sets the position that every case
    // checks afterwards.
    EnableDriveImpl(port).enableDrive(x);
    LoadAbsolutePositionImpl(port).loadAbsolutePosition(x, 1000000);
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* error;
    };
    // The limit arithmetic: 1000000 + 900000 = 1900000 is above 1800000, and 1000000 - 2800001 =
    // -1800001 is below -1800000. Relative moves count from the target.
    const Case cases[] = {
        {"absolute move", [&] { LoadAbsolutePositionImpl(port).loadAbsolutePosition(x, 99999999); },
         "motion controller refused \"1:MOVE.ABS 99999999\": position 99999999 beyond the limits -1800000 to 1800000"},
        {"relative move", [&] { LoadRelativePositionImpl(port).loadRelativePosition(x, 900000); },
         "motion controller refused \"1:MOVE.REL 900000\": position 1900000 beyond the limits"},
        {"relative move below", [&] { LoadRelativePositionImpl(port).loadRelativePosition(x, -2800001); },
         "position -1800001 beyond the limits"},
        {"refusal after a while", [&] { LoadAbsolutePositionImpl(port).loadAbsolutePosition(x, 17); },
         "motion controller refused \"1:MOVE.ABS 17\": drive fault"},
        {"absolute move to node 7", [&] { LoadAbsolutePositionImpl(port).loadAbsolutePosition(n7, 5); },
         "motion controller refused \"7:MOVE.ABS 5\": no node 7 (nodes 1 to 3)"},
        {"relative move without a node", [&] { LoadRelativePositionImpl(port).loadRelativePosition(single, 5); },
         "motion controller refused \"MOVE.REL 5\": no node without an address"},
        {"integer query to node 7", [&] { GetPositionImpl(port).getPosition(n7); },
         "motion controller refused \"7:POS?\": no node 7 (nodes 1 to 3)"},
        {"text query without a node", [&] { GetControllerTypeImpl(port).getControllerType(single); },
         "motion controller refused \"TYPE?\": no node without an address (nodes 1 to 3)"},
        {"listing of node 7", [&] { GetProgramSequenceImpl(port).getProgramSequence(n7); },
         "refused \"7:PROG?\": no node 7"},
        {"flat query to node 7", [&] {
             // The flat call cannot throw, so the case turns the thread's last error into an
             // exception to fit failure().
             GetPositionImpl position(port);
             EXPECT_EQ(GetPositionImpl_getPosition(&position, &n7), 0);
             throw std::runtime_error(flatError());
         },
         "refused \"7:POS?\": no node 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string e = failure(c.call);
        EXPECT_NE(e.find(c.error), std::string::npos) << e;
        // Refused moves change neither the target nor the position, and the scripted refusal of
        // MOVE.ABS 17 never reached the model.
        EXPECT_EQ(GetPositionImpl(port).getPosition(x), 1000000);  // where the last move took it
    }
    // 1000000 + 800000 = 1800000 is exactly the positive limit. The model refuses only values
    // beyond it, so this move is taken.
    LoadRelativePositionImpl(port).loadRelativePosition(x, 800000);  // up to the limit
    EXPECT_EQ(GetPositionImpl(port).getPosition(x), 1800000);
}

// A move to one node returns once the node answers OK, having moved it; any
// other answer fails the move naming it, and leaves the next command its own
// answer.
TEST_F(MotionCommands, AMoveReturnsOnTheNodesOKAndFailsOnAnyOtherAnswer) {
    Node x = Node().XAXIS();
    EnableDriveImpl(port).enableDrive(x);
    LoadAbsolutePositionImpl absolute(port);
    LoadRelativePositionImpl relative(port);
    absolute.loadAbsolutePosition(x, 300);
    EXPECT_EQ(GetPositionImpl(port).getPosition(x), 300);
    // -500 from the target 300 gives -200; with the drive on, the position follows the target.
    relative.loadRelativePosition(x, -500);
    EXPECT_EQ(GetPositionImpl(port).getPosition(x), -200);
    // +1000 from -200 gives 800, this time through the C twin.
    LoadRelativePositionImpl_loadRelativePosition(&relative, &x, 1000);
    EXPECT_EQ(flatError(), "");
    EXPECT_EQ(GetPositionImpl(port).getPosition(x), 800);
    // take(7) also checks that each move was followed by its query and that nothing else went out.
    EXPECT_EQ(controller.take(7), (Lines{"1:DRIVE.ON", "1:MOVE.ABS 300", "1:POS?", "1:MOVE.REL -500", "1:POS?",
                                         "1:MOVE.REL 1000", "1:POS?"}));

    struct Case {
        const char* answer;  // to "1:MOVE.ABS <value>", in place of the node's
        const char* error;   // "" when the move is taken
    };
    // A bare LF after OK is still taken as OK; every other text fails the move, naming the line
    // and the answer.
    const Case cases[] = {
        {"OK\n", ""},
        {"DONE\r\n", "motion controller: garbled answer to \"1:MOVE.ABS 1\": \"DONE\", not OK"},
        {"\r\n", "motion controller: garbled answer to \"1:MOVE.ABS 2\": \"\", not OK"},
        {"OK 1\r\n", "motion controller: garbled answer to \"1:MOVE.ABS 3\": \"OK 1\", not OK"},
        {"800\r\n", "motion controller: garbled answer to \"1:MOVE.ABS 4\": \"800\", not OK"},
    };
    // value gives each case its own line, 1:MOVE.ABS 0 to 4. Scripts persist, so each script
    // applies only to its own case.
    int value = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const std::string line = "1:MOVE.ABS " + std::to_string(value);
        controller.answer(line, c.answer);
        const std::string e = failure([&] { absolute.loadAbsolutePosition(x, value); });
        // The same move again through the C twin, which gets the same scripted answer.
        LoadAbsolutePositionImpl_loadAbsolutePosition(&absolute, &x, value);
        const std::string flat = flatError();
        if (*c.error) {
            // The C++ path raises a Java IllegalStateException, which failure() reports as class,
            // colon, message.
            EXPECT_EQ(e, std::string("java.lang.IllegalStateException: ") + c.error);
            EXPECT_NE(flat.find(c.error), std::string::npos) << flat;
        } else {
            EXPECT_EQ(e, "");
            EXPECT_EQ(flat, "");
        }
        EXPECT_EQ(GetPositionImpl(port).getPosition(x), 800);  // the answer replaced the node's: it did not move
        ++value;
    }
}

// A line that hangs up fails the next command with the port's status named as
// such, not as a byte count.
TEST_F(MotionCommands, AHungUpLineIsAClearErrorNamingThePortsStatus) {
    Node x = Node().XAXIS();
    // A first query succeeds, showing the line worked before the hang-up.
    EXPECT_EQ(GetPositionImpl(port).getPosition(x), 0);
    // hangUp joins the reader thread and closes the master side, so the port's next write fails.
    controller.hangUp();
    const std::string e = failure([&] { GetPositionImpl(port).getPosition(x); });
    // The whole message is checked, so the status must be named, number and name, rather than
    // reported as a count of bytes written.
    EXPECT_EQ(e, "java.lang.IllegalStateException: serial port: sending \"1:POS?\" failed: the port cannot write "
                 "(serial line hung up or device gone), status 11 (errOutput)");
    GetPositionImpl position(port);
    EXPECT_EQ(GetPositionImpl_getPosition(&position, &x), 0);
    EXPECT_NE(flatError().find("status 11 (errOutput)"), std::string::npos) << flatError();
}

TEST_F(MotionCommands, ALineBreakInACommandTextIsRefusedAndNothingIsSent) {
    FaulhaberCommandOnly raw(port);
    // Each text holds a CR or an LF somewhere, which would let one call put two commands on the
    // line.
    for (const char* text : {"POS?\rRESET", "RESET\n", "\r", "1:MOVE.ABS 5\r\n2:MOVE.ABS 9"}) {
        SCOPED_TRACE(text);
        JString t(text);
        EXPECT_NE(failure([&] { raw.sendCommand(t); }).find("holds a line break"), std::string::npos);
        // The slow-send twin returns 0 and words its refusal as two commands.
        EXPECT_EQ(FaulhaberCommandBase_sendCommandSlow(&raw, &t, 1), 0);
        EXPECT_NE(flatError().find("two commands"), std::string::npos) << flatError();
        // A CharArray of the text's full length, so the C path gets the same bytes, line break
        // included.
        CharArray b(text, static_cast<int>(std::string(text).size()));
        EXPECT_EQ(FaulhaberCommandBase_sendCommand_1(&raw, &b), 0);
        EXPECT_NE(flatError().find("holds a line break"), std::string::npos) << flatError();
    }
    // Waits 100 ms, then requires that the double received no byte at all from the twelve refused
    // calls.
    usleep(100000);
    EXPECT_EQ(controller.bytes(), "");
}

TEST_F(MotionCommands, AllNodesTakeCommandsButAreNeverAskedForAnAnswer) {
    // An ALL node goes out with the "*" prefix, which the double applies to every node without
    // answering.
    Node all = Node().ALL();
    DisableDriveImpl(port).disableDrive(all);
    LoadAbsolutePositionImpl(port).loadAbsolutePosition(all, 10);  // a move too: several nodes cannot answer
    EXPECT_EQ(controller.take(2), (Lines{"*:DRIVE.OFF", "*:MOVE.ABS 10"}));
    GetPositionImpl position(port);
    // Queries to all nodes are refused before sending, because several nodes cannot give one
    // answer.
    EXPECT_NE(failure([&] { position.getPosition(all); }).find("needs one node, not all nodes"), std::string::npos);
    GetProgramSequenceImpl listing(port);
    EXPECT_NE(failure([&] { listing.getProgramSequence(all); }).find("not all nodes"), std::string::npos);
    // The wait gives any stray line time to arrive; the empty record shows the refused queries
    // sent nothing.
    usleep(50000);
    EXPECT_EQ(controller.take(), Lines{});
}

TEST_F(MotionCommands, BytesNobodyAskedForAreDroppedBeforeACommandGoesOut) {
    Node x = Node().XAXIS();
    LoadAbsolutePositionImpl(port).loadAbsolutePosition(x, 42);
    EnableDriveImpl(port).enableDrive(x);
    // take(2) drops the set-up lines.
    controller.take(2);
    controller.push("1:NOTIFY 17\r\n-5\r\n");  // a notification and a late answer
    // Waits until all 17 pushed bytes are in the port's receive buffer ("1:NOTIFY 17\r\n" is 13,
    // "-5\r\n" is 4), so they are present when the query goes out.
    ASSERT_EQ(port.waitForXBytesInRXBuffer(17, 5000), 17);
    // The result is 42, not -5: the stale bytes were dropped, so the answer read is the node's
    // own.
    EXPECT_EQ(GetPositionImpl(port).getPosition(x), 42);
}

// Two threads, each with command objects of its own on the one port: every
// answer reaches the command that asked for it.
TEST_F(MotionCommands, CommandsOnOnePortFromSeveralThreadsGetTheirOwnAnswers) {
    Node x = Node().XAXIS(), y = Node().YAXIS();
    LoadAbsolutePositionImpl(port).loadAbsolutePosition(x, 100);
    LoadAbsolutePositionImpl(port).loadAbsolutePosition(y, 200);
    EnableDriveImpl(port).enableDrive(x);
    // With the drive on, positions equal targets, so each node has one expected value for both
    // queries.
    EnableDriveImpl(port).enableDrive(y);
    std::atomic<int> wrong{0};
    // The Node is passed by value, so each thread uses its own copy.
    auto worker = [&](Node node, int expected) {
        // Exceptions are caught inside the thread, reported and counted, so a failure in either
        // worker shows in the final count.
        try {
            GetPositionImpl position(port);
            GetTargetPositionImpl target(port);
            // Forty rounds of two queries each, interleaved on the shared port with the other
            // thread's queries.
            for (int i = 0; i < 40; ++i) {
                if (position.getPosition(node) != expected) ++wrong;
                if (target.getTargetPosition(node) != expected) ++wrong;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++wrong;
        }
    };
    std::thread a(worker, x, 100), b(worker, y, 200);
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(MotionCommands, APortThatIsNotOpenAndUnboundProxiesAreClearErrors) {
    // Never opened, so a command through it fails with "not open".
    KeshRS232 closed;
    Node x = Node().XAXIS();
    EXPECT_NE(failure([&] { EnableDriveImpl(closed).enableDrive(x); }).find("serial port is not open"),
              std::string::npos);
    // An implementation on the closed port, kept so the null-node and unbound-node cases reach
    // their argument checks with a valid handle.
    GetPositionImpl onClosed(closed);
    // Closing the fixture's port makes it fail the same way as a port never opened.
    port.closePort();
    EXPECT_NE(failure([&] { GetPositionImpl(port).getPosition(x); }).find("not open"), std::string::npos);

    // Default-constructed proxies hold nothing; their C twins say so.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* error;
    };
    // Created with no port and no Java object; each must report the missing object as its flat
    // error.
    GetPositionImpl* unboundImpl = GetPositionImpl_Create();
    GetPosition* unboundIface = GetPosition_Create();
    FaulhaberCommandOnly* unboundBase = FaulhaberCommandOnly_Create();
    const Case cases[] = {
        {"impl", [&] { GetPositionImpl_getPosition(unboundImpl, &x); }, "GetPositionImpl.getPosition: the proxy holds no Java object"},
        {"interface", [&] { GetPosition_getPosition(unboundIface, &x); }, "the proxy holds no Java object"},
        {"base", [&] { FaulhaberCommandOnly_sendCommandOnly(unboundBase, &x); }, "holds no Java object"},
        {"null handle", [&] { GetPositionImpl_getPosition(nullptr, &x); }, "null handle"},
        {"null node", [&] { GetPositionImpl_getPosition(&onClosed, nullptr); }, "null handle"},
        {"null port", [&] { EXPECT_EQ(GetPositionImpl_Create_1(nullptr), nullptr); }, "null handle"},
        {"unbound node", [&] {
             // A copy of x whose Java object is then cleared, so the node handle is non-null but
             // holds nothing.
             Node empty(x);
             empty.setObjectFirstTime(nullptr);
             GetPositionImpl_getPosition(&onClosed, &empty);
         }, "no node given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case fails only through the flat error; any expected exception is not thrown here.
        c.call();
        EXPECT_NE(flatError().find(c.error), std::string::npos) << flatError();
    }
    // In C++ the unbound proxy throws a typed error instead of setting the flat error.
    EXPECT_THROW(GetPositionImpl().getPosition(x), ulvo::UnboundProxyError);
    GetPositionImpl_Destroy(unboundImpl);
    GetPosition_Destroy(unboundIface);
    FaulhaberCommandOnly_Destroy(unboundBase);
    GetPositionImpl_Destroy(nullptr);  // ignored
    // The thread's last error is expected to be empty after the destroy calls, the null one
    // included.
    EXPECT_EQ(flatError(), "");
}

}  // namespace
