// Every spectrometer model class a program can construct, by family (legacy,
// FPGA, binary-protocol, Raman), each with how it is opened on a device number
// and where its family's devices are found.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HasMember.h"
#include "UlvoDriver.hpp"

namespace testing_support {

using Model = std::unique_ptr<USBSpectrometer>;

// A member called on a model object, named for the test's messages.
struct ModelCall {
    const char* name;
    std::function<void(USBSpectrometer&)> call;
};

struct ModelClass {
    const char* name;
    std::function<Model(int)> open;  // the model opened on device number n
    int ownDevices;                  // devices of a family of its own, 0 for the simulated bus's
    const char* where;               // where its family's devices are found, as a refusal says
    // Members that only some classes declare, through the class itself; empty
    // where the class has none: the wavelengths of channel 0, and reading one
    // spectrum into a byte buffer.
    std::function<DoubleArray(USBSpectrometer&)> wavelengths;
    std::function<void(USBSpectrometer&, CharArray&)> readSpectrum;

    // How many devices of the family there are, with `busDevices` on the bus.
    int devices(int busDevices) const { return ownDevices ? ownDevices : busDevices; }
};

ULVO_HAS_MEMBER(HasWavelengths, std::declval<M&>().getWavelengths(0))
ULVO_HAS_MEMBER(HasReadSpectrum, std::declval<M&>().readSpectrum(std::declval<CharArray&>()))

template <typename M>
ModelClass modelClassOf(const char* name, int ownDevices, const char* where) {
    ModelClass c{name, [](int n) { return Model(new M(n)); }, ownDevices, where, nullptr, nullptr};
    if constexpr (HasWavelengths<M>::value) {
        c.wavelengths = [](USBSpectrometer& m) { return static_cast<M&>(m).getWavelengths(0); };
    }
    if constexpr (HasReadSpectrum<M>::value) {
        c.readSpectrum = [](USBSpectrometer& m, CharArray& bytes) { static_cast<M&>(m).readSpectrum(bytes); };
    }
    return c;
}

template <typename M>
ModelClass modelClass(const char* name) {
    return modelClassOf<M>(name, 0, "on the simulated bus");
}

template <typename M>
ModelClass ramanModelClass(const char* name) {
    return modelClassOf<M>(name, 8, "among the Raman instruments");
}

inline const std::vector<ModelClass>& everyModel() {
    static const std::vector<ModelClass> models = {
        modelClass<Pemrick>("Pemrick"),   modelClass<Fendal>("Fendal"),       modelClass<Gorrin>("Gorrin"),
        modelClass<Halvek>("Halvek"),     modelClass<Istren>("Istren"),       modelClass<Hestle>("Hestle"),
        modelClass<VelmorUSB>("VelmorUSB"), modelClass<Irlet>("Irlet"),       modelClass<Eskeli>("Eskeli"),
        modelClass<Tolvane>("Tolvane"),   modelClass<Mornet>("Mornet"),       modelClass<Sorvik>("Sorvik"),
        modelClass<Tresko>("Tresko"),     modelClass<Lunder>("Lunder"),       modelClass<Lunsel>("Lunsel"),
        modelClass<Mavrin>("Mavrin"),     modelClass<Jorvale>("Jorvale"),     modelClass<Nubrel>("Nubrel"),
        modelClass<Brisken>("Brisken"),   modelClass<Kestin>("Kestin"),       modelClass<Dormik>("Dormik"),
        modelClass<Kalvern>("Kalvern"),   modelClass<Gilvet>("Gilvet"),       ramanModelClass<Pellisar>("Pellisar"),
    };
    return models;
}

}  // namespace testing_support
