// Cools the detector of the second spectrometer through its thermo-electric
// cooling controller.
#include <UlvoDriver.hpp>
#include <iostream>

int main() try {
    Wrapper wrapper;
    if (wrapper.openAllSpectrometers() < 2 || !wrapper.isFeatureSupportedThermoElectric(1)) {
        std::cerr << "spectrometer 1 has no cooling (ULVODRIVER_SIMULATED_SPECTROMETERS=3)\n";
        return 1;
    }
    ThermoElectricWrapper cooler = wrapper.getFeatureControllerThermoElectric(1);
    cooler.setDetectorSetPointCelsius(-10.0);
    cooler.setTECEnable(1);                   // the detector cools towards the set point
    std::cout << "detector at " << cooler.getDetectorTemperatureCelsius() << " C\n";
    wrapper.closeAllSpectrometers();
    return 0;
} catch (const ulvo::Error& e) {
    std::cerr << e.what() << '\n';
    return 1;
}
