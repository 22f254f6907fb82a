/* A Raman spectrometer used from C: the model is created by index and, being
 * a PellisarSpectrometer, passed where one is taken (a cast of the handle);
 * the lasers and CCD features are built over it; a run's reconstruction comes
 * back through the command exchange. Returns 0, or 1 with the reason in
 * message. */
#include <stdio.h>
#include <string.h>

#include "UlvoDriver.h"

/* Opcodes and constants as the stand-in's constants class gives them (C reads
 * no cached constant); the test compares them with PellisarConstants. */
enum {
    OP_SET_EXPOSURETIME = 23,
    OP_START_EXPOSURE = 24,
    OP_GET_RECONSTRUCTION = 28,
    EXPOSURE_TYPE_LIGHT = 1,
    SHUTTER_STATE_OPEN = 1
};

static int fail(char* message, int capacity, const char* what) {
    snprintf(message, (size_t)capacity, "%s: %s", what, Ulvo_hasError() ? Ulvo_getLastError() : "wrong value");
    return 1;
}

static float floatAt(const char* bytes, int at) {
    unsigned int bits = 0;
    float f;
    int i;
    for (i = 0; i < 4; ++i) bits = bits << 8 | (unsigned char)bytes[at + i];
    memcpy(&f, &bits, sizeof f);
    return f;
}

int raman_c_flow(char* message, int capacity) {
    int result = 1;
    Pellisar* raman = Pellisar_Create_1(0);
    PellisarSpectrometer* spectrometer = (PellisarSpectrometer*)raman;
    USBInterface* transport = USBInterface_Create(); /* unbound: the simulation needs none */
    Laser* laser = Laser_Create();
    LaserProviderImpl* lasers = NULL;
    CCDTemperatureImpl* ccd = NULL;
    CharArray* reply = CharArray_Create();
    if (!raman || !transport || !laser || !reply) {
        result = fail(message, capacity, "create");
        goto done;
    }
    lasers = LaserProviderImpl_Create_1(transport, spectrometer);
    ccd = CCDTemperatureImpl_Create_1(transport, spectrometer);
    if (!lasers || !ccd) {
        result = fail(message, capacity, "features");
        goto done;
    }

    PellisarSpectrometer_getLaser(spectrometer, 0, laser);
    Laser_setRemoteEnabled(laser, 1);
    if (!Laser_isLaserPowered(laser) || LaserProviderImpl_getNumberOfEnabledLasers(lasers) != 1) {
        result = fail(message, capacity, "laser 0 does not emit");
        goto done;
    }
    CCDTemperatureImpl_setCCDTemperatureInfo(ccd, 1, -20.0f);
    if (!CCDTemperatureImpl_isTemperatureRegulation(ccd) || CCDTemperatureImpl_getCCDSetpoint(ccd) != -20.0f) {
        result = fail(message, capacity, "CCD regulation");
        goto done;
    }

    PellisarSpectrometer_process_2(spectrometer, OP_SET_EXPOSURETIME, 1000, reply);
    if (Ulvo_hasError() || CharArray_getLength(reply) != 1 || CharArray_getCharValues(reply)[0] != 0) {
        result = fail(message, capacity, "exposure time");
        goto done;
    }
    PellisarSpectrometer_process_3(spectrometer, OP_START_EXPOSURE, 2, EXPOSURE_TYPE_LIGHT, SHUTTER_STATE_OPEN, reply);
    PellisarSpectrometer_process(spectrometer, OP_GET_RECONSTRUCTION, reply);
    if (Ulvo_hasError() || CharArray_getLength(reply) != 8 + 4 * 1024) {
        result = fail(message, capacity, "reconstruction");
        goto done;
    }
    {
        /* The strongest line (801 cm-1 from 785 nm) lies at column 181; column 20 sees background only. */
        const char* bytes = CharArray_getCharValues(reply);
        float line = 0.0f, background = floatAt(bytes, 8 + 4 * 20);
        int c;
        for (c = 179; c <= 183; ++c) {
            float v = floatAt(bytes, 8 + 4 * c);
            if (v > line) line = v;
        }
        if (!(line > background + 10000.0f)) {
            snprintf(message, (size_t)capacity, "no Raman line: %g at the line, %g beside it", line, background);
            goto done;
        }
    }
    result = 0;
done:
    CharArray_Destroy(reply);
    CCDTemperatureImpl_Destroy(ccd);
    LaserProviderImpl_Destroy(lasers);
    Laser_Destroy(laser);
    USBInterface_Destroy(transport);
    Pellisar_Destroy(raman);
    return result;
}
