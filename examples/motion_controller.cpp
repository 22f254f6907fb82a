// A motion controller on a serial port:   motion_controller DEVICE
// Moves node 1 (the X axis) to 5000 and reads back where it is.
#include <UlvoDriver.hpp>
#include <iostream>

int main(int argc, char** argv) try {
    if (argc != 2) {
        std::cerr << "usage: motion_controller DEVICE\n";
        return 2;
    }
    KeshRS232 port;
    JString device(argv[1]);
    if (port.openPort(device) != port.errSuccess) {
        std::cerr << "cannot open " << argv[1] << '\n';
        return 1;
    }
    port.setReadTimeout(500);                 // how long a query or a move waits for its answer, ms
    Node x = Node().XAXIS();                  // node 1: its commands go out as "1:<text>\r"
    std::cout << GetControllerTypeImpl(port).getControllerType(x).getASCII() << '\n';
    EnableDriveImpl(port).enableDrive(x);                   // "1:DRIVE.ON"
    LoadAbsolutePositionImpl(port).loadAbsolutePosition(x, 5000);  // "1:MOVE.ABS 5000", answered "OK\r\n"
    const int position = GetPositionImpl(port).getPosition(x);     // "1:POS?", answered "5000\r\n"
    std::cout << "position " << position << '\n';
    DisableDriveImpl(port).disableDrive(x);
    port.closePort();
    return 0;
} catch (const ulvo::Error& e) {              // no answer within the time-out, or a garbled one
    std::cerr << e.what() << '\n';
    return 1;
}
