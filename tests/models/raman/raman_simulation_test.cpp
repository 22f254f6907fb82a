// The simulated Raman spectrometer end to end through the proxies: lasers that
// emit only while the hardware interlock allows it, whatever the software's
// flags say; the cooled CCD approaching its set point under regulation; the
// shutter as the exposures see it; exposure runs of the requested type and
// count; reconstructions that show the sample's Raman lines with a laser on and
// only the dark level with it off; the command replies and their errors; and
// the same from C.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "MemberTest.h"
#include "RamanTestSupport.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

extern "C" int raman_c_flow(char* message, int capacity);

namespace {

using raman::kInstrument;
using raman::resetInstruments;
using testing_support::callStaticVoid;

// The simulated instrument (its geometry and sample as the stand-in documents them).
constexpr int kPixels = 1024;
constexpr double kFirstNm = 790.0, kLastNm = 1060.0;
const std::vector<double> kLineShifts = {801.3, 1028.3, 1444.4, 2852.9};  // the clearer ones

void advanceClock(double seconds) { callStaticVoid(kInstrument, "advanceClock", "(D)V", seconds); }
void turnSafetyKey(int instrument, bool on) {
    callStaticVoid(kInstrument, "turnSafetyKey", "(IZ)V", instrument, static_cast<jboolean>(on));
}
void setLaserFault(int instrument, int laser, bool fault) {
    callStaticVoid(kInstrument, "setLaserFault", "(IIZ)V", instrument, laser, static_cast<jboolean>(fault));
}

// The column where a Raman shift (cm^-1) appears with a laser of the given wavelength.
int columnOf(double shift, double laserNm) {
    const double nm = 1e7 / (1e7 / laserNm - shift);
    return static_cast<int>(std::lround((nm - kFirstNm) / (kLastNm - kFirstNm) * (kPixels - 1)));
}

using raman::Reply;

// A Raman spectrometer with its features, as a caller sets one up.
struct Bench {
    PellisarConstants k;
    Pellisar raman;
    USBInterface transport;  // the simulation needs none: unbound
    LaserProviderImpl lasers{transport, raman};
    CCDShutterImpl shutter{transport, raman};
    CCDTemperatureImpl ccd{transport, raman};

    Reply run(signed char op) { return Reply(raman.process(op)); }
    Reply run(signed char op, int value) { return Reply(raman.process(op, value)); }

    // Takes `count` exposures and returns the reconstruction's intensities.
    std::vector<float> expose(int count, signed char type, signed char shutterState, int millis = 1000) {
        EXPECT_EQ(run(k.OP_SET_EXPOSURETIME, millis).status(), 0);
        EXPECT_EQ(Reply(raman.process(k.OP_START_EXPOSURE, count, type, shutterState)).status(), 0);
        return reconstruction();
    }
    std::vector<float> reconstruction() { return raman::reconstruction(raman); }
};

double median(std::vector<float> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Whether every clear line of the sample that falls on the CCD stands out at
// its column (well above the median) for a laser of the given wavelength.
bool showsLines(const std::vector<float>& v, double laserNm) {
    const double floor = median(v);
    int seen = 0;
    for (double shift : kLineShifts) {
        const int c = columnOf(shift, laserNm);
        if (c < 2 || c >= kPixels - 2) continue;
        const float* peak = std::max_element(&v[c - 2], &v[c + 3]);
        if (*peak < floor + 2000.0) return false;
        ++seen;
    }
    return seen >= 3;
}

// Flat at the dark level: nothing above the median by more than noise.
bool onlyDark(const std::vector<float>& v) {
    return !v.empty() && *std::max_element(v.begin(), v.end()) < median(v) + 60.0;
}

class RamanSimulation : public ::testing::Test {
protected:
    void SetUp() override { resetInstruments(); }
    void TearDown() override { resetInstruments(); }
};

// ---------------------------------------------------------------- lasers and the interlock

// A laser emits only while software enables it and the interlock (key,
// temperature lock, no fault, power) allows it; flags the software writes
// into the laser do not open the interlock, and the reconstruction shows the
// sample's lines exactly when the laser emits.
TEST_F(RamanSimulation, LaserEmitsOnlyWhileTheInterlockAllowsIt) {
    struct Row {
        const char* what;
        std::function<void(Bench&, Laser&)> arrange;
        bool emits;
    };
    const std::vector<Row> rows = {
        {"enabled, interlock closed", [](Bench&, Laser& l) { l.setRemoteEnabled(1); }, true},
        {"not enabled, software says powered", [](Bench&, Laser& l) { l.setLaserPowered(1); }, false},
        {"key off, software says on",
         [](Bench&, Laser& l) { turnSafetyKey(0, false); l.setSafetyKeyOn(1); l.setRemoteEnabled(1); }, false},
        {"fault, software says none",
         [](Bench&, Laser& l) { setLaserFault(0, 0, true); l.setLaserFault(0); l.setRemoteEnabled(1); }, false},
        {"temperature regulation off, software says locked",
         [](Bench& b, Laser& l) { b.lasers.setLaserTemperatureRegulation(0); l.setLaserTemperatureLock(1);
                                  l.setRemoteEnabled(1); }, false},
        {"no power", [](Bench& b, Laser& l) { b.lasers.setLaserPowerInfo(0); l.setRemoteEnabled(1); }, false},
        {"not fitted, software says present",
         [](Bench& b, Laser& l) { l.setRemoteEnabled(1); b.lasers.setNumberOfSupportedLasers(0); l.setLaserPresent(1); },
         false},
        {"key turned back on", [](Bench&, Laser& l) { turnSafetyKey(0, false); l.setRemoteEnabled(1);
                                                      turnSafetyKey(0, true); }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        resetInstruments();
        Bench b;
        Laser laser = b.raman.getLaser(0);
        r.arrange(b, laser);
        EXPECT_EQ(laser.isLaserPowered(), r.emits ? 1 : 0);
        const auto v = b.expose(2, b.k.EXPOSURE_TYPE_LIGHT, b.k.SHUTTER_STATE_OPEN);
        EXPECT_EQ(showsLines(v, 785.0), r.emits);
        if (!r.emits) {
            EXPECT_TRUE(onlyDark(v));
        }
        EXPECT_EQ(laser.isSafetyKeyOn(), r.what == std::string("key off, software says on") ? 0 : 1);
    }
}

// The laser's own settings: enable and wavelength, per laser; the lines move
// with the excitation wavelength; the feature counts enabled lasers and hands
// out the instrument's lasers.
TEST_F(RamanSimulation, LasersAndTheLaserFeature) {
    Bench b;
    EXPECT_EQ(b.lasers.getNumberOfSupportedLasers(), 2);
    LaserArray all = b.lasers.getLasers();
    ASSERT_EQ(all.getLength(), 2);
    Laser second = all.getElementAt(1);
    EXPECT_EQ(second.getLaserIndex(), 1);
    EXPECT_FLOAT_EQ(second.getLaserWavelength(), 830.0f);

    Laser built(b.raman, 1);  // the same laser, built from the spectrometer
    built.setRemoteEnabled(1);
    EXPECT_EQ(second.isRemoteEnabled(), 1);
    EXPECT_EQ(b.lasers.getNumberOfEnabledLasers(), 1);
    EXPECT_EQ(second.isLaserPowered(), 1);
    EXPECT_NE(std::string(second.toString().getASCII()).find("emitting"), std::string::npos);
    EXPECT_TRUE(showsLines(b.expose(1, b.k.EXPOSURE_TYPE_LIGHT, b.k.SHUTTER_STATE_OPEN), 830.0));

    second.setLaserWavelength(785.0f, 0);
    EXPECT_TRUE(showsLines(b.expose(1, b.k.EXPOSURE_TYPE_LIGHT, b.k.SHUTTER_STATE_OPEN), 785.0));
    EXPECT_THROW(second.setLaserWavelength(785.0f, 1), ulvo::JavaException);  // one channel
    EXPECT_THROW(second.setLaserWavelengthForAllChannels(-1.0f), ulvo::JavaException);

    // The command set reaches the same lasers.
    EXPECT_EQ(Reply(b.raman.process(b.k.OP_SET_LASER, 1, 0)).status(), 0);
    EXPECT_EQ(second.isRemoteEnabled(), 0);
    Reply state = b.run(b.k.OP_GET_LASER, 0);
    EXPECT_EQ(state.status(), 0);
    EXPECT_EQ(state.byteAt(1) & 1, 0);  // laser 0 not enabled

    // Handles copied out of the array share its lasers and leave them bound when destroyed.
    Laser* handles[5] = {};
    ASSERT_EQ(LaserArray_copyObjectsInto(&all, handles, 5), 2);
    EXPECT_EQ(Laser_getLaserIndex(handles[1]), 1);
    Laser_Destroy(handles[0]);
    Laser_Destroy(handles[1]);
    EXPECT_EQ(all.getElementAt(1).getLaserIndex(), 1);

    // Fewer fitted lasers: the array shrinks, down to none.
    b.lasers.setNumberOfSupportedLasers(0);
    EXPECT_EQ(b.lasers.getLasers().getLength(), 0);
    EXPECT_THROW(b.lasers.getLaser(0), ulvo::JavaException);
    LaserArray two(all);
    b.lasers.setLasers(two);
    EXPECT_EQ(b.lasers.getNumberOfSupportedLasers(), 2);
    LaserArray none;
    b.lasers.setLasers(none);
    EXPECT_EQ(b.lasers.getNumberOfSupportedLasers(), 0);

    // Power and temperature limits hold the set point inside them.
    EXPECT_THROW(b.lasers.setLaserPowerInfo(1000), ulvo::JavaException);
    b.lasers.setMaximumLaserPowerSetpoint(50);
    EXPECT_EQ(b.lasers.getLaserPowerInfo(), 50);
    EXPECT_THROW(b.lasers.setMinimumLaserSetpoint(b.lasers.getMaximumLaserSetpoint() + 1), ulvo::JavaException);
}

// ---------------------------------------------------------------- the cooled CCD

// With regulation on the CCD approaches its set point and locks there; the
// dark level falls as it cools; with regulation off it warms back to ambient.
TEST_F(RamanSimulation, CcdTemperatureApproachesItsSetPoint) {
    Bench b;
    EXPECT_NEAR(b.ccd.getThermistor(), 25.0f, 0.1f);
    EXPECT_EQ(b.ccd.isTemperatureRegulation(), 0);
    const double warmDark = median(b.expose(1, b.k.EXPOSURE_TYPE_DARK, b.k.SHUTTER_STATE_CLOSE));

    b.ccd.setCCDTemperatureInfo(1, -10.0f);
    EXPECT_EQ(b.ccd.isTemperatureRegulation(), 1);
    EXPECT_FLOAT_EQ(b.ccd.getCCDSetpoint(), -10.0f);
    float last = b.ccd.getThermistor();
    for (int step = 0; step < 5; ++step) {  // falls steadily towards the set point
        advanceClock(10.0);
        const float now = b.ccd.getThermistor();
        EXPECT_LT(now, last);
        EXPECT_GT(now, -10.0f);
        last = now;
    }
    EXPECT_EQ(b.ccd.isTempLock(), 0);
    advanceClock(300.0);
    EXPECT_NEAR(b.ccd.getThermistor(), -10.0f, 0.5f);
    EXPECT_EQ(b.ccd.isTempLock(), 1);
    EXPECT_EQ(b.ccd.isThermFault(), 0);
    const double coldDark = median(b.expose(1, b.k.EXPOSURE_TYPE_DARK, b.k.SHUTTER_STATE_CLOSE));
    EXPECT_LT(coldDark, warmDark - 150.0);
    EXPECT_NEAR(coldDark, 500.0, 20.0);  // the bias, with almost no dark current

    // The command reads the same temperature.
    EXPECT_NEAR(b.run(b.k.OP_GET_CCDTEMP).floatAt(1), b.ccd.getThermistor(), 0.1f);

    b.ccd.setTemperatureRegulation(0);
    advanceClock(300.0);
    EXPECT_NEAR(b.ccd.getThermistor(), 25.0f, 0.5f);
    EXPECT_EQ(b.ccd.isTempLock(), 0);
}

// Set points outside the limits are refused and change nothing; moved limits
// pull the set point inside them.
TEST_F(RamanSimulation, CcdSetPointLimits) {
    Bench b;
    EXPECT_EQ(b.ccd.getMinimumCCDSetpoint(), -40);
    EXPECT_EQ(b.ccd.getMaximumCCDSetpoint(), 20);
    EXPECT_THROW(b.ccd.setCCDSetpoint(-41.0f), ulvo::JavaException);
    CCDTemperatureImpl_setCCDSetpoint(&b.ccd, 21.0f);
    EXPECT_EQ(Ulvo_hasError(), 1);
    EXPECT_FLOAT_EQ(b.ccd.getCCDSetpoint(), -10.0f);
    b.ccd.setMinimumCCDSetpoint(-5);
    EXPECT_FLOAT_EQ(b.ccd.getCCDSetpoint(), -5.0f);
    EXPECT_THROW(b.ccd.setMaximumCCDSetpoint(-6), ulvo::JavaException);
    EXPECT_NE(std::string(b.ccd.toString().getASCII()).find("set point -5.00"), std::string::npos);
}

// ---------------------------------------------------------------- exposures and reconstruction

// A run takes the requested type and count with the shutter as it asks; the
// reconstruction shows the lines only when light reaches the CCD (laser on,
// shutter open), else only the dark level.
TEST_F(RamanSimulation, ExposuresAndTheirReconstruction) {
    Bench b;
    b.raman.getLaser(0).setRemoteEnabled(1);
    struct Row {
        const char* what;
        int count;
        signed char type, shutterAsked, shutterSeen;
        bool lines;
    };
    const auto& k = b.k;
    const std::vector<Row> rows = {
        {"light, shutter opened", 3, k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_OPEN, k.SHUTTER_STATE_OPEN, true},
        {"reference, shutter as it stands (open)", 1, k.EXPOSURE_TYPE_REFERENCE, k.SHUTTER_STATE_CURRENT,
         k.SHUTTER_STATE_OPEN, true},
        {"dark, shutter closed", 2, k.EXPOSURE_TYPE_DARK, k.SHUTTER_STATE_CLOSE, k.SHUTTER_STATE_CLOSE, false},
        {"light, shutter as it stands (closed)", 4, k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_CURRENT,
         k.SHUTTER_STATE_CLOSE, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const auto v = b.expose(r.count, r.type, r.shutterAsked, 500);
        ASSERT_EQ(v.size(), static_cast<size_t>(kPixels));
        EXPECT_EQ(showsLines(v, 785.0), r.lines);
        if (!r.lines) {
            EXPECT_TRUE(onlyDark(v));
        }
        Reply q = b.run(k.OP_QUERY_EXPOSURE);
        ASSERT_EQ(q.status(), 0);
        EXPECT_EQ(q.byteAt(1), 1);  // complete
        EXPECT_EQ(q.byteAt(2), r.type);
        EXPECT_EQ(q.byteAt(3), r.shutterSeen);
        EXPECT_EQ(q.intAt(4), r.count);
        EXPECT_EQ(q.intAt(8), 500);
        EXPECT_EQ(b.shutter.getShutterState(), r.shutterSeen);
        EXPECT_EQ(b.run(k.OP_GET_RECONSTRUCTION).byteAt(2), r.type);
    }

    // The shutter feature moves the shutter that the next run sees.
    b.shutter.openShutter();
    EXPECT_EQ(b.shutter.isShutterOpen(), 1);
    EXPECT_TRUE(showsLines(b.expose(1, k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_CURRENT), 785.0));
    b.shutter.closeShutter();
    EXPECT_TRUE(onlyDark(b.expose(1, k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_CURRENT)));

    // A row of the image: counts of 16 bits around the reconstruction's level.
    Reply row = b.run(k.OP_GET_EXPOSURE, 0);
    ASSERT_EQ(row.bytes.size(), 1u + 4u * kPixels);
    EXPECT_NEAR(row.intAt(1 + 4 * 100), b.reconstruction()[100], 100.0);

    // Much light for long saturates the CCD and says so.
    b.lasers.setLaserPowerInfo(450);
    b.expose(1, k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_OPEN, 20000);
    EXPECT_EQ(b.run(k.OP_GET_RECONSTRUCTION).byteAt(3), 1);
}

// The wavelength calibration: the reported wavelengths follow the calibration
// in use, the device's memory keeps what was written, and the light stays
// where the optics put it.
TEST_F(RamanSimulation, WavelengthCalibration) {
    Bench b;
    WavelengthCalibrationImpl_Pellisar calibration(b.transport, b.raman);
    DoubleArray nm = calibration.getWavelengths(0);
    ASSERT_EQ(nm.getLength(), kPixels);
    EXPECT_DOUBLE_EQ(nm.values()[0], kFirstNm);
    EXPECT_NEAR(nm.values()[kPixels - 1], kLastNm, 1e-9);

    CoefficientsArray inUse = calibration.getWavelengthCalibrationCoefficients();
    ASSERT_EQ(inUse.getLength(), 1);
    Coefficients c = inUse.getElementAt(0);
    c.setWlIntercept(c.getWlIntercept() + 1.0);
    CoefficientsArray changed(&c, 1);
    calibration.setWavelengthCalibrationCoefficients(changed);
    EXPECT_DOUBLE_EQ(calibration.getWavelengths(0).values()[0], kFirstNm + 1.0);
    EXPECT_DOUBLE_EQ(calibration.readWavelengthCalibrationCoefficientsFromSpectrometer().getElementAt(0).getWlIntercept(),
                     kFirstNm);
    calibration.writeWavelengthCoefficientsToSpectrometer(changed);
    EXPECT_DOUBLE_EQ(calibration.readWavelengthCalibrationCoefficientsFromSpectrometer().getElementAt(0).getWlIntercept(),
                     kFirstNm + 1.0);
    b.raman.getLaser(0).setRemoteEnabled(1);
    EXPECT_TRUE(showsLines(b.expose(1, b.k.EXPOSURE_TYPE_LIGHT, b.k.SHUTTER_STATE_OPEN), 785.0));

    // Reading one record makes two short-lived Java records through the member
    // (the temporary and the result's element), three through the flat function.
    EXPECT_EQ(testing_support::measure([&] { calibration.getWavelengthCalibrationCoefficients(); }).javaInits, 2);
    CoefficientsArray out;
    EXPECT_EQ(testing_support::measure([&] {
                  WavelengthCalibrationImpl_Pellisar_getWavelengthCalibrationCoefficients(&calibration, &out);
              }).javaInits, 3);
    EXPECT_EQ(out.getLength(), 1);

    CoefficientsArray none;
    EXPECT_THROW(calibration.setWavelengthCalibrationCoefficients(none), ulvo::JavaException);
    EXPECT_THROW(calibration.getWavelengths(1), ulvo::JavaException);
    DoubleArray few(nm.values(), 3);
    EXPECT_THROW(calibration.setWavelengths(few, 0), ulvo::JavaException);
    calibration.setWavelengths(nm, 0);
    EXPECT_DOUBLE_EQ(calibration.getWavelengths(0).values()[0], kFirstNm);
}

// The exposure record built from a spectrometer is its last run (or, before
// any, a record of type none); the reconstruction record keeps what is set.
// Bytes stay as they are, negative ones too; booleans come back as 0 or 1.
TEST_F(RamanSimulation, ExposureAndReconstructionRecords) {
    Bench b;
    const auto& k = b.k;
    RamanExposure before(b.raman);
    EXPECT_EQ(before.getExposureType(), k.EXPOSURE_TYPE_NONE);
    EXPECT_EQ(std::string(before.getStrExposureType().getASCII()), "None");
    EXPECT_EQ(before.getExposureTime(), 1000);

    b.expose(5, k.EXPOSURE_TYPE_DARK, k.SHUTTER_STATE_CLOSE, 250);
    RamanExposure run(b.raman);
    EXPECT_EQ(run.getExposureType(), k.EXPOSURE_TYPE_DARK);
    EXPECT_EQ(std::string(run.getStrExposureType().getASCII()), "Dark");
    EXPECT_EQ(run.getExposuresToAverage(), 5);
    EXPECT_EQ(run.getShutterState(), k.SHUTTER_STATE_CLOSE);
    EXPECT_EQ(run.getExposureTime(), 250);
    EXPECT_EQ(run.getBitsPerPixel(), 16);
    EXPECT_EQ(before.getExposureType(), k.EXPOSURE_TYPE_NONE);  // records do not follow the instrument

    run.setExposureType(-7);
    run.setShutterState(-128);
    run.setExposuresToAverage(-2);
    EXPECT_EQ(run.getExposureType(), -7);
    EXPECT_EQ(run.getShutterState(), -128);
    EXPECT_EQ(run.getExposuresToAverage(), -2);
    EXPECT_EQ(std::string(run.getStrExposureType().getASCII()), "Unknown (-7)");

    RamanReconstruction r;
    EXPECT_EQ(r.getAlgorithm(), 0) << "nothing gave it an algorithm";
    r.setAlgorithm(k.TRANSFORM_ALGORITHM_HADAMARD);
    EXPECT_EQ(r.getAlgorithm(), k.TRANSFORM_ALGORITHM_HADAMARD);
    EXPECT_EQ(r.getIntensities().getLength(), 0);
    r.setSaturated(2);
    EXPECT_EQ(r.isSaturated(), 1);
    r.setReconstructionType(-3);
    EXPECT_EQ(r.getReconstructionType(), -3);
    // The device's reconstruction, kept in a record.
    const auto v = b.reconstruction();
    FloatArray values(v.data(), static_cast<int>(v.size()));
    RamanReconstruction_setIntensities(&r, &values);
    FloatArray back;
    RamanReconstruction_getIntensities(&r, &back);
    ASSERT_EQ(back.getLength(), kPixels);
    EXPECT_EQ(back.values()[181], v[181]);
    FloatArray empty;
    r.setIntensities(empty);
    RamanReconstruction_getIntensities(&r, &back);
    EXPECT_EQ(back.getLength(), 0);
}

// Commands the device refuses answer status 1 and leave the reason for the
// error command; the serial number comes padded with NULs.
TEST_F(RamanSimulation, CommandRepliesAndRefusals) {
    Bench b;
    const auto& k = b.k;
    struct Row {
        const char* what;
        std::function<Reply()> send;
        short code, type;
    };
    const std::vector<Row> rows = {
        {"no exposures", [&] { return Reply(b.raman.process(k.OP_START_EXPOSURE, 0, k.EXPOSURE_TYPE_LIGHT,
                                                            k.SHUTTER_STATE_OPEN)); },
         k.ERROR_CODE_NON_SPECIFIC, k.ERROR_TYPE_LIMIT},
        {"exposure type none", [&] { return Reply(b.raman.process(k.OP_START_EXPOSURE, 1, k.EXPOSURE_TYPE_NONE,
                                                                   k.SHUTTER_STATE_OPEN)); },
         k.ERROR_CODE_NON_SPECIFIC, k.ERROR_TYPE_LIMIT},
        {"exposure time 0", [&] { return b.run(k.OP_SET_EXPOSURETIME, 0); }, k.ERROR_CODE_NON_SPECIFIC,
         k.ERROR_TYPE_LIMIT},
        {"image row before any run", [&] { return b.run(k.OP_GET_EXPOSURE, 0); }, k.ERROR_CODE_NON_SPECIFIC,
         k.ERROR_TYPE_LIMIT},
        {"command the device lacks", [&] { return b.run(k.OP_DUMP_RAM); }, k.ERROR_CODE_USB_COMMAND,
         k.ERROR_TYPE_INVALID_PARAMETER},
        {"known command, wrong parameters", [&] { return b.run(k.OP_SET_EXPOSURETIME); }, k.ERROR_CODE_USB_COMMAND,
         k.ERROR_TYPE_INVALID_PARAMETER},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.send().bytes, std::vector<unsigned char>{1});
        Reply e = b.run(k.OP_GET_LASTERROR);
        EXPECT_EQ(e.shortAt(1), r.code);
        EXPECT_EQ(e.shortAt(3), r.type);
    }
    EXPECT_EQ(b.run(k.OP_GET_EXPOSURETIME).intAt(1), 1000);  // unchanged by the refusals

    Reply serial = b.run(k.OP_GET_SERIALNUMBER);
    ASSERT_EQ(serial.bytes.size(), 17u);
    EXPECT_EQ(std::string(serial.bytes.begin() + 1, serial.bytes.begin() + 9), "RAM00001");
    EXPECT_EQ(serial.bytes.back(), 0);
    JString padded(std::string(serial.bytes.begin() + 1, serial.bytes.end()));  // NULs included
    ASSERT_EQ(padded.getLength(), 16);
    JString trimmed = b.raman.trimTrailingNulls(padded);
    EXPECT_EQ(trimmed.str(), "RAM00001");
    JString inner(std::string("a\0b\0", 4));  // only the NULs at the end go
    EXPECT_EQ(b.raman.trimTrailingNulls(inner).str(), std::string("a\0b", 3));
    EXPECT_EQ(std::string(b.raman.getSerialNumber().getASCII()), "RAM00001");

    const char name[] = {'R', 'X', '-', '7'};
    CharArray data(name, 4);
    EXPECT_EQ(Reply(b.raman.process(k.OP_SET_SERIALNUMBER, 4, data, 0, 0)).status(), 0);
    Reply renamed = b.run(k.OP_GET_SERIALNUMBER);
    EXPECT_EQ(std::string(renamed.bytes.begin() + 1, renamed.bytes.begin() + 5), "RX-7");
    EXPECT_EQ(renamed.bytes[5], 0);
}

// The endpoint form of a command goes over the spectrometer's own endpoints,
// out then in; other endpoints are refused.
TEST_F(RamanSimulation, CommandsOverTheEndpoints) {
    Bench b;
    b.raman.setEndpoints();
    USBEndpointDescriptor out = b.raman.getEndpoint(0), in = b.raman.getEndpoint(1);
    EXPECT_EQ(out.getEndpointAddress(), 0x01);
    EXPECT_EQ(in.getEndpointAddress(), 0x82);
    EXPECT_EQ(Reply(b.raman.process(b.k.OP_START_EXPOSURE, 1, b.k.EXPOSURE_TYPE_DARK, b.k.SHUTTER_STATE_CLOSE, out,
                                    in)).status(), 0);
    EXPECT_EQ(b.run(b.k.OP_QUERY_EXPOSURE).byteAt(2), b.k.EXPOSURE_TYPE_DARK);
    EXPECT_THROW(b.raman.process(b.k.OP_START_EXPOSURE, 1, b.k.EXPOSURE_TYPE_DARK, b.k.SHUTTER_STATE_CLOSE, in, out),
                 ulvo::JavaException);
    EXPECT_THROW(b.raman.getEndpoint(2), ulvo::JavaException);
}

// Objects of one index share the instrument; another index is another one.
TEST_F(RamanSimulation, ModelsOfOneIndexShareTheInstrument) {
    Pellisar first, again(0), other(1);
    first.getLaser(0).setRemoteEnabled(1);
    EXPECT_EQ(again.getLaser(0).isRemoteEnabled(), 1);
    EXPECT_EQ(other.getLaser(0).isRemoteEnabled(), 0);
    EXPECT_EQ(std::string(other.getSerialNumber().getASCII()), "RAM00002");
}

// A serial number written to the instrument is its serial number from then on,
// whichever object asks and however.
TEST_F(RamanSimulation, ARenamedInstrumentAnswersItsNewSerialNumberEverywhere) {
    PellisarConstants k;
    Pellisar renamer(1), other(1);
    const std::string name = "NEWSERIAL42";
    CharArray data(name.data(), static_cast<int>(name.size()));
    EXPECT_EQ(Reply(renamer.process(k.OP_SET_SERIALNUMBER, static_cast<int>(name.size()), data, 0, 0)).status(), 0);
    for (Pellisar* p : {&renamer, &other}) {
        Reply serial(p->process(k.OP_GET_SERIALNUMBER));
        ASSERT_EQ(serial.bytes.size(), 17u);
        EXPECT_EQ(std::string(serial.bytes.begin() + 1, serial.bytes.begin() + 1 + name.size()), name);
        EXPECT_EQ(p->getSerialNumber().str(), name);
        EXPECT_EQ(p->toString().str(), "Pellisar " + name);
    }
    EXPECT_EQ(Pellisar(0).getSerialNumber().str(), "RAM00001") << "another instrument keeps its own";
}

// The whole use from C: the model, its lasers and CCD features, a run and its
// reconstruction, through the flat functions and handle casts only.
TEST_F(RamanSimulation, FromC) {
    PellisarConstants k;  // the values the C program writes out
    EXPECT_EQ(k.OP_SET_EXPOSURETIME, 23);
    EXPECT_EQ(k.OP_START_EXPOSURE, 24);
    EXPECT_EQ(k.OP_GET_RECONSTRUCTION, 28);
    EXPECT_EQ(k.EXPOSURE_TYPE_LIGHT, 1);
    EXPECT_EQ(k.SHUTTER_STATE_OPEN, 1);
    char message[256] = {0};
    EXPECT_EQ(raman_c_flow(message, sizeof message), 0) << message;
}

}  // namespace
