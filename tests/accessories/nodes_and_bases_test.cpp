// Nodes and the command bases: node addressing, the static factories, the
// numbering of constructors and overloads in C, raw sends of text and bytes,
// and the accessory device classes.
#include <string>
#include <vector>

#include "AccessoryTestSupport.h"

namespace {

using namespace accessory_test;
using testing_support::Effect;
using testing_support::measure;
using testing_support::same;
using Lines = std::vector<std::string>;

// Each static factory is called through a node indexed 77 to show that the result depends only on
// the class, not on the node it is called on; every case checks both the flat form, which writes
// into an out-handle, and the C++ member form.
TEST(Nodes, FactoriesAddressTheirAxesWhateverNodeTheyAreCalledOn) {
    Node* any = Node_Create_1();
    Node_setIndex(any, 77);
    struct Case {
        const char* name;
        // The flat factory takes the node it is called on and an out-handle that receives the new
        // node.
        void (*flat)(Node*, Node*);
        // A pointer to the C++ member factory, invoked on the cached node as (cached.*c.cpp)().
        Node (Node::*cpp)();
        int index;
        const char* desc;
    };
    const Case cases[] = {
        {"XAXIS", &Node_XAXIS, &Node::XAXIS, 1, "X axis"},
        {"YAXIS", &Node_YAXIS, &Node::YAXIS, 2, "Y axis"},
        {"ZAXIS", &Node_ZAXIS, &Node::ZAXIS, 3, "Z axis"},
        {"SINGLE", &Node_SINGLE, &Node::SINGLE, 0, "single node"},
        {"ALL", &Node_ALL, &Node::ALL, 255, "all nodes"},
    };
    Node cached;  // the axis constants, read at construction
    // These constants give the indices the cases expect: single 0, X 1, Y 2, Z 3, all nodes 255.
    EXPECT_EQ((std::vector<int>{cached.AXIS_SINGLE, cached.AXIS_X, cached.AXIS_Y, cached.AXIS_Z, cached.AXIS_ALL}),
              (std::vector<int>{0, 1, 2, 3, 255}));
    JString* text = JString_Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* out = Node_Create_1();
        // A global reference keeps the out-handle's original Java node alive so it can be compared
        // after the factory replaces it; it is deleted at the end of each pass.
        jobject before = testing_support::env()->NewGlobalRef(out->getObject());
        c.flat(any, out);
        EXPECT_FALSE(same(out->getObject(), before));  // the result replaced the out-handle's node
        EXPECT_EQ(Node_getIndex(out), c.index);
        Node_getDesc(out, text);
        EXPECT_STREQ(JString_getASCII(text), c.desc);
        Node viaCpp = (cached.*c.cpp)();
        EXPECT_EQ(viaCpp.getIndex(), c.index);
        // toString joins index and description, so index 1 gives "Node 1 (X axis)".
        EXPECT_EQ(viaCpp.toString().str(), "Node " + std::to_string(c.index) + " (" + c.desc + ")");
        testing_support::env()->DeleteGlobalRef(before);
        Node_Destroy(out);
    }
    // A plain numbered node keeps its index, and its description is "node " followed by the
    // number.
    EXPECT_EQ(Node_getIndex(any), 77);  // untouched
    Node_getDesc(any, text);
    EXPECT_STREQ(JString_getASCII(text), "node 77");
    EXPECT_EQ(flatError(), "");

    // A factory needs only the class: an unbound node serves as well.
    Node unbound;
    // Binding to nullptr leaves the proxy with no Java object, yet ZAXIS still answers with index
    // 3.
    unbound.setObjectFirstTime(nullptr);
    EXPECT_EQ(unbound.ZAXIS().getIndex(), 3);
    JString_Destroy(text);
    Node_Destroy(any);
}

// Create_1 runs one Java constructor, while Create runs none and wraps the same Java node, so an
// index set through one handle is read back through the other.
TEST(Nodes, CreateIsTheCopyAndCreate1TheNewNode) {
    Node* fresh = nullptr;
    EXPECT_EQ(measure([&] { fresh = Node_Create_1(); }).javaInits, 1);
    Node_setIndex(fresh, 5);
    Node* copy = nullptr;
    EXPECT_EQ(measure([&] { copy = Node_Create(fresh); }).javaInits, 0);
    EXPECT_TRUE(same(copy->getObject(), fresh->getObject()));
    Node_setIndex(copy, 9);
    EXPECT_EQ(Node_getIndex(fresh), 9);  // one Java node
    // A null source yields a null handle and leaves a "null handle" message in flatError.
    EXPECT_EQ(Node_Create(nullptr), nullptr);
    EXPECT_NE(flatError().find("null handle"), std::string::npos);

    // Node numbers: 1 to 127, the single node and all nodes.
    for (int bad : {-1, 128, 254, 256}) {
        Node_setIndex(fresh, bad);
        EXPECT_NE(flatError().find("node " + std::to_string(bad) + " out of range"), std::string::npos) << flatError();
    }
    EXPECT_EQ(Node_getIndex(fresh), 9);
    Node_Destroy(copy);
    Node_Destroy(fresh);
    // Destroying a null handle is accepted.
    Node_Destroy(nullptr);
}

// A single-node command goes out with no prefix, node n with "n:", and all nodes with "*:".
TEST_F(Controller, NodeStringsAddressCommandsTheWayTheyGoOut) {
    FaulhaberCommandOnly command(port);
    JString* prefix = JString_Create();
    struct Case {
        Node node;
        const char* prefix;
    };
    Node n7;
    n7.setIndex(7);
    const Case cases[] = {{Node().SINGLE(), ""}, {Node().XAXIS(), "1:"}, {n7, "7:"}, {Node().ALL(), "*:"}};
    JString move("MOVE.REL 10");
    // take(1) consumes this first line so that each take in the loop sees only the line of its own
    // pass.
    command.sendCommand(move);  // the command buffer, sent again to each node
    controller.take(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        Node node = c.node;
        command.setNode(node);
        FaulhaberCommandBase_getNodeString(&command, prefix);
        EXPECT_STREQ(JString_getASCII(prefix), c.prefix);
        Node back = command.getNode();
        // getNode gives back the Java node that was set, not a different one.
        EXPECT_TRUE(same(back.getObject(), node.getObject()));
        // The buffered text is resent with the node's prefix, for example "7:MOVE.REL 10" for node
        // 7.
        command.sendCommandOnly(node);
        EXPECT_EQ(controller.take(1), Lines{std::string(c.prefix) + "MOVE.REL 10"});
    }
    JString_Destroy(prefix);
}

TEST_F(Controller, RawSendsOfTextAndBytesAndTheirOverloadsInC) {
    FaulhaberCommandBase* base = FaulhaberCommandBase_Create_1(&port);
    // ASSERT stops the test here, since every later call would use a null handle.
    ASSERT_NE(base, nullptr) << flatError();
    JString text("2:MOVE.ABS 100");
    // The count is bytes written: 14 characters plus CR make 15, and the slow variant, whose extra
    // argument is a pause, writes the same bytes.
    EXPECT_EQ(FaulhaberCommandBase_sendCommand(base, &text), 15);  // the text and its CR
    EXPECT_EQ(FaulhaberCommandBase_sendCommandSlow(base, &text, 1), 15);
    CharArray bytes("3:HOME.SET", 10);
    // The CharArray carries an explicit length of 10 bytes, which plus CR gives 11.
    EXPECT_EQ(FaulhaberCommandBase_sendCommand_1(base, &bytes), 11);
    EXPECT_EQ(FaulhaberCommandBase_sendCommandSlow_1(base, &bytes, 2), 11);
    JString* buffer = JString_Create();
    FaulhaberCommandBase_getCommandBuffer(base, buffer);
    // The buffer holds the last command sent, here the byte form.
    EXPECT_STREQ(JString_getASCII(buffer), "3:HOME.SET");
    CharArray empty;  // a command of no bytes: only its CR goes out
    EXPECT_EQ(FaulhaberCommandBase_sendCommand_1(base, &empty), 1);
    EXPECT_EQ(flatError(), "");
    // The empty command arrives as an empty line, making five lines in all.
    EXPECT_EQ(controller.take(5), (Lines{"2:MOVE.ABS 100", "2:MOVE.ABS 100", "3:HOME.SET", "3:HOME.SET", ""}));
    // A negative pause sends nothing, returns 0 and records "negative pause".
    EXPECT_EQ(FaulhaberCommandBase_sendCommandSlow(base, &text, -1), 0);
    EXPECT_NE(flatError().find("negative pause"), std::string::npos);

    // A new port for the command; the first one may go.
    KeshRS232* second = KeshRS232_Create();
    FaulhaberCommandBase_setSerialPort(base, second);
    KeshRS232_Destroy(second);
    // Sends through a port that was never opened return 0 with a message; setting the fixture's
    // open port back makes them succeed again.
    EXPECT_EQ(FaulhaberCommandBase_sendCommand(base, &text), 0);
    EXPECT_NE(flatError().find("serial port is not open"), std::string::npos);
    FaulhaberCommandBase_setSerialPort(base, &port);
    EXPECT_EQ(FaulhaberCommandBase_sendCommand(base, &text), 15);
    JString_Destroy(buffer);
    FaulhaberCommandBase_Destroy(base);
}

TEST_F(Controller, ResponseBasesReadAnswersThroughBothOverloads) {
    FaulhaberCommandIntegerResponse* ints = FaulhaberCommandIntegerResponse_Create_1(&port);
    JString pos("POS?");
    // Text without a prefix goes to the single node, which this simulated controller refuses, so
    // getIntResponse returns 0 and records the refusal.
    FaulhaberCommandBase_sendCommand(ints, &pos);                              // to the single node,
    EXPECT_EQ(FaulhaberCommandIntegerResponse_getIntResponse(ints, 2000), 0);  // which this controller lacks
    EXPECT_NE(flatError().find("refused \"POS?\": no node without an address"), std::string::npos) << flatError();
    controller.answer("4:POS?", "-31\r\n");
    Node n4;
    n4.setIndex(4);
    // The buffered "POS?" is resent with prefix "4:", and the scripted answer "-31" is parsed as
    // -31.
    EXPECT_EQ(FaulhaberCommandIntegerResponse_sendCommandIntResponse(ints, &n4), -31);  // the buffer, to node 4
    EXPECT_EQ(controller.take(2), (Lines{"POS?", "4:POS?"}));
    controller.answer("POS?", "+8\r\n");
    FaulhaberCommandBase_sendCommand(ints, &pos);
    // The overload without a timeout reads "+8" as 8.
    EXPECT_EQ(FaulhaberCommandIntegerResponse_getIntResponse_1(ints), 8);
    FaulhaberCommandIntegerResponse_Destroy(ints);

    FaulhaberCommandStringResponse* texts = FaulhaberCommandStringResponse_Create_1(&port);
    controller.answer("PROG?", "LINE ONE\r\nLINE TWO\r\n\r\n");
    JString prog("PROG?");
    JString* answer = JString_Create();
    FaulhaberCommandBase_sendCommand(texts, &prog);
    // The count of 2 reads two lines, which are joined with "\n" and have their CRLF endings
    // dropped.
    FaulhaberCommandStringResponse_getStringResponse(texts, 2, 1000, answer);  // two lines
    EXPECT_STREQ(JString_getASCII(answer), "LINE ONE\nLINE TWO");
    FaulhaberCommandBase_sendCommand(texts, &prog);
    // The overload without a count reads a single line.
    FaulhaberCommandStringResponse_getStringResponse_1(texts, 1000, answer);  // one line
    EXPECT_STREQ(JString_getASCII(answer), "LINE ONE");
    JString type("TYPE?");
    controller.answer("TYPE?", "");  // this raw send only sets the buffer: no late answer to race the next
    FaulhaberCommandBase_sendCommand(texts, &type);
    Node x = Node().XAXIS(), single;
    // The buffered "TYPE?" is resent with the X-axis prefix and one answer line is read within the
    // timeout of 500.
    FaulhaberCommandStringResponse_sendCommandStringResponse(texts, &x, 500, answer);
    EXPECT_STREQ(JString_getASCII(answer), "LINEAR STAGE 300");
    EXPECT_EQ(flatError(), "");
    // A line count of 0 is refused with a range message.
    FaulhaberCommandStringResponse_getStringResponse(texts, 0, 1000, answer);
    EXPECT_NE(flatError().find("number of answer lines 0 out of range"), std::string::npos) << flatError();
    JString_Destroy(answer);
    FaulhaberCommandStringResponse_Destroy(texts);

    FaulhaberCommandOnly* only = FaulhaberCommandOnly_Create_1(&port);
    // A fresh command that has sent nothing has an empty buffer, so sending it is refused.
    FaulhaberCommandOnly_sendCommandOnly(only, &single);
    EXPECT_NE(flatError().find("the command buffer is empty"), std::string::npos) << flatError();
    FaulhaberCommandOnly_Destroy(only);
}

TEST_F(Controller, ImplsAreOneJavaObjectOfTheirClassEachAndKeepNothingOfTheProxies) {
    KeshRS232* shared = KeshRS232_Create();
    JString path(controller.path().c_str());
    ASSERT_EQ(KeshRS232_openPort(shared, &path), 0);
    GetPositionImpl* a = nullptr;
    GetPositionImpl* b = nullptr;
    // measure counts the Java constructors that run during the lambda.
    const Effect made = measure([&] { a = GetPositionImpl_Create_1(shared); });
    EXPECT_EQ(made.javaInits, 1);  // one Java constructor ran: the Impl's, its bases' recorded no object
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(testing_support::exactlyOf(a->getObject(),
                                           "com/corvane/ulvodriver/accessories/brandholm/commands/getposition/GetPositionImpl"));
    b = GetPositionImpl_Create_1(shared);
    // Each create makes its own Java object, even on the same port.
    EXPECT_FALSE(same(a->getObject(), b->getObject()));
    KeshRS232 proxyOfPort;
    // A second proxy binds the same Java port before its creator is destroyed, so the port can
    // still be handed to the base command built below.
    proxyOfPort.setObjectFirstTime(shared->getObject());
    KeshRS232_Destroy(shared);  // the commands keep the Java port, not the proxy
    Node* x = Node_Create_1();
    // The factory may write into its own receiver, since it reads only the class.
    Node_XAXIS(x, x);
    // Both commands still reach the Java port after its first proxy is gone, each returning
    // position 0 without an error.
    EXPECT_EQ(GetPositionImpl_getPosition(a, x), 0);
    EXPECT_EQ(GetPositionImpl_getPosition(b, x), 0);
    EXPECT_EQ(flatError(), "");

    // Copies and assignment share the Java command.
    GetPositionImpl copy(*a);
    EXPECT_TRUE(same(copy.getObject(), a->getObject()));
    GetPositionImpl assigned;
    assigned = *b;
    EXPECT_TRUE(same(assigned.getObject(), b->getObject()));

    // Each command names its GUI provider; the bases have none.
    JStringArray names = copy.getFeatureGUIClassnames();
    ASSERT_EQ(names.getLength(), 1);
    EXPECT_EQ(std::string(names.getObjects()[0].getASCII()),
              "com.corvane.ulvodriver.accessories.brandholm.commands.getposition.GetPositionGUIProvider");
    FaulhaberCommandOnly base(proxyOfPort);
    // The base command has no GUI provider, so its array of names is empty.
    EXPECT_EQ(base.getFeatureGUIClassnames().getLength(), 0);
    Node_Destroy(x);
    GetPositionImpl_Destroy(a);
    GetPositionImpl_Destroy(b);
}

// The members an Impl inherits reach its Java object, in C through the flat
// functions of the base that declares them, given the Impl's handle.
TEST_F(Controller, InheritedMembersReachTheImplsJavaObject) {
    // The Impl's handle is passed straight to the flat functions of its bases.
    GetPositionImpl* impl = GetPositionImpl_Create_1(&port);
    Node x = Node().XAXIS(), y = Node().YAXIS();
    // getPosition sends "1:POS?" for the X axis, returns 0 and leaves "POS?" in the command
    // buffer.
    EXPECT_EQ(GetPositionImpl_getPosition(impl, &x), 0);
    JString* text = JString_Create();
    FaulhaberCommandBase_getCommandBuffer(impl, text);
    EXPECT_STREQ(JString_getASCII(text), "POS?");
    controller.answer("2:POS?", "123\r\n");
    // Resending the buffer to the Y axis puts "2:POS?" out and reads the scripted 123.
    EXPECT_EQ(FaulhaberCommandIntegerResponse_sendCommandIntResponse(impl, &y), 123);
    // setNode only changes the node and sends nothing, as the take(2) below confirms with just two
    // lines.
    FaulhaberCommandBase_setNode(impl, &y);
    FaulhaberCommandBase_getNodeString(impl, text);
    EXPECT_STREQ(JString_getASCII(text), "2:");
    EXPECT_EQ(controller.take(2), (Lines{"1:POS?", "2:POS?"}));
    EXPECT_EQ(flatError(), "");
    JString_Destroy(text);
    GetPositionImpl_Destroy(impl);
}

// Create makes a proxy bound to no Java object; copying a bound provider shares its object.
TEST(GUIProviders, HoldNothingAndCopyWhatIsBound) {
    GetStatusGUIProvider* h = GetStatusGUIProvider_Create();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getObject(), nullptr);
    jobject o = testing_support::standIn(
        "com/corvane/ulvodriver/accessories/brandholm/commands/getversion/GetVersionGUIProvider");
    GetVersionGUIProvider bound;
    bound.setObjectFirstTime(o);
    GetVersionGUIProvider copy(bound);
    EXPECT_TRUE(same(copy.getObject(), o));
    // The global reference is released only after the copy check, while no proxy is used again.
    testing_support::env()->DeleteGlobalRef(o);
    GetStatusGUIProvider_Destroy(h);
    GetStatusGUIProvider_Destroy(nullptr);
}

// Each Create runs one Java constructor whose object is exactly of the device class.
TEST(AccessoryDevices, EachCreateMakesADeviceObjectAndCopiesShareIt) {
    Orvan232* orvan = nullptr;
    NorrelHP232* norrel = nullptr;
    EXPECT_EQ(measure([&] { orvan = Orvan232_Create(); }).javaInits, 1);
    EXPECT_EQ(measure([&] { norrel = NorrelHP232_Create(); }).javaInits, 1);
    EXPECT_TRUE(testing_support::exactlyOf(orvan->getObject(), "com/corvane/ulvodriver/accessories/brandholm/devices/Orvan232"));
    EXPECT_TRUE(testing_support::exactlyOf(norrel->getObject(), "com/corvane/ulvodriver/accessories/brandholm/devices/NorrelHP232"));
    Orvan232 copy(*orvan);
    EXPECT_TRUE(same(copy.getObject(), orvan->getObject()));
    // A default-constructed proxy does not share the created device's object.
    EXPECT_FALSE(same(Orvan232().getObject(), orvan->getObject()));
    Orvan232_Destroy(orvan);
    NorrelHP232_Destroy(norrel);
}

}  // namespace
