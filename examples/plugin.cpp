// The UV-VIS lamp plug-in made on a spectrometer object: it switches and dims
// the lamp of that spectrometer.
#include <UlvoDriver.hpp>
#include <iostream>

int main() try {
    Pemrick spectrometer(2);                  // the stand-in's third spectrometer carries the lamp
    USBInterface usb = spectrometer.getKeshUsb();
    USB_Mevik_UV lamp(spectrometer, usb);
    lamp.setLampOn(1);
    lamp.setUVLampIntensity(200);             // 0 to 255
    std::cout << lamp.getName().getASCII() << ": lamp " << (lamp.isLampOn() ? "on" : "off") << ", UV intensity "
              << lamp.getUVLampIntensity() << '\n';
    return lamp.isLampOn() ? 0 : 1;
} catch (const ulvo::Error& e) {
    std::cerr << e.what() << '\n';
    return 1;
}
