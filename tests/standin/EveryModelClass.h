// Every spectrometer model class a program can construct, by family (legacy,
// FPGA, binary-protocol, Raman), each with how it is opened on a device number
// and where its family's devices are found.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UlvoDriver.hpp"

namespace testing_support {

using Model = std::unique_ptr<USBSpectrometer>;

struct ModelClass {
    const char* name;
    std::function<Model(int)> open;  // the model opened on device number n
    int ownDevices;                  // devices of a family of its own, 0 for the simulated bus's
    const char* where;               // where its family's devices are found, as a refusal says

    // How many devices of the family there are, with `busDevices` on the bus.
    int devices(int busDevices) const { return ownDevices ? ownDevices : busDevices; }
};

template <typename M>
ModelClass modelClass(const char* name) {
    return {name, [](int n) { return Model(new M(n)); }, 0, "on the simulated bus"};
}

template <typename M>
ModelClass ramanModelClass(const char* name) {
    return {name, [](int n) { return Model(new M(n)); }, 8, "among the Raman instruments"};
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
