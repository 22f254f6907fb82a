package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.standin.legacy.SimulatedAutonulling;
import com.corvane.standin.legacy.SimulatedAutonullingMembers;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import com.corvane.ulvodriver.features.irradiancecalibrationfactor.IrradianceCalibrationFactor;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/**
 * Members of {@link SimulatedFpgaModel}: calibration and corrections; autonulling. The irradiance
 * calibration and the autonulling are the open device's, which the other objects on it see too.
 */
abstract class FpgaCalibrationMembers extends FpgaRegisterMembers implements SimulatedAutonullingMembers {
    FpgaCalibrationMembers(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        super(modelName, triggerMode, triggerModes, status);
    }

    // ---- calibration and corrections ------------------------------------------------------

    private IrradianceCalibrationFactor irradiance() {
        return (IrradianceCalibrationFactor) unit(FeatureKind.IRRADIANCE_CALIBRATION_FACTOR);
    }

    /** Irradiance calibration: one factor per pixel, in microjoules per count. */
    public double[] getIrradianceCalibrationFactors() {
        rec("getIrradianceCalibrationFactors");
        IrradianceCalibrationFactor f = irradiance();
        return CallLog.returned(CallLog.quietly(f::getIrradianceCalibrationFactors));
    }

    public void setIrradianceCalibrationFactors(double[] factors) {
        rec("setIrradianceCalibrationFactors", (Object) factors);
        IrradianceCalibrationFactor f = irradiance();
        quiet(() -> f.setIrradianceCalibrationFactors(factors));
    }

    /** The collection area in square centimetres (0 where the device keeps none). */
    public double getCollectionArea() {
        rec("getCollectionArea");
        IrradianceCalibrationFactor f = irradiance();
        return CallLog.returned(CallLog.quietly(f::getCollectionArea));
    }

    public boolean hasCollectionArea() {
        rec("hasCollectionArea");
        IrradianceCalibrationFactor f = irradiance();
        return CallLog.returned(CallLog.quietly(f::hasCollectionArea));
    }

    public void setCollectionArea(double squareCentimetres) {
        rec("setCollectionArea", squareCentimetres);
        IrradianceCalibrationFactor f = irradiance();
        quiet(() -> f.setCollectionArea(squareCentimetres));
    }

    private Coefficients[] one(Coefficients c) {
        return new Coefficients[] {c};
    }

    private Coefficients single(Coefficients[] c) {
        if (c == null || c.length != 1 || c[0] == null) {
            throw new IllegalArgumentException(modelName + ": expected the coefficients of 1 channel, got "
                + (c == null ? 0 : c.length));
        }
        return c[0];
    }

    public Coefficients[] readNonlinearityCoefficientsFromSpectrometer() {
        rec("readNonlinearityCoefficientsFromSpectrometer");
        return CallLog.returned(one(CallLog.quietly(() -> device().coefficientsFromEeprom())));
    }

    public void writeNonlinearityCoefficientsToSpectrometer(Coefficients[] c) {
        rec("writeNonlinearityCoefficientsToSpectrometer", (Object) c);
        Coefficients x = single(c);
        quiet(() -> device().setCoefficientsIntoEeprom(x, false, false, true));
    }

    public Coefficients[] getNonlinearityCoefficients() {
        rec("getNonlinearityCoefficients");
        return CallLog.returned(one(CallLog.quietly(() -> device().coefficientsFromBuffer())));
    }

    public void setNonlinearityCoefficients(Coefficients[] c) {
        rec("setNonlinearityCoefficients", (Object) c);
        Coefficients x = single(c);
        quiet(() -> device().setCoefficientsIntoBuffer(x, false, false, true));
    }

    public double[] getNonlinearityCoefficientsSingleChannel(int channel) {
        rec("getNonlinearityCoefficientsSingleChannel", channel);
        checkChannel(channel);
        SimulatedSpectrometer d = device();
        return CallLog.returned(java.util.Arrays.copyOf(d.nonlinearityCalibration(), d.nonlinearityOrder() + 1));
    }

    public void setNonlinearityCoefficientsSingleChannel(double[] c, int channel) {
        rec("setNonlinearityCoefficientsSingleChannel", c, channel);
        checkChannel(channel);
        if (c == null || c.length < 1 || c.length > 8) {
            throw new IllegalArgumentException(modelName + ": 1 to 8 nonlinearity coefficients expected");
        }
        device().setNonlinearityCalibration(c, c.length - 1);
    }

    public Coefficients[] readWavelengthCalibrationCoefficientsFromSpectrometer() {
        rec("readWavelengthCalibrationCoefficientsFromSpectrometer");
        return CallLog.returned(one(CallLog.quietly(() -> device().coefficientsFromEeprom())));
    }

    public void writeWavelengthCoefficientsToSpectrometer(Coefficients[] c) {
        rec("writeWavelengthCoefficientsToSpectrometer", (Object) c);
        Coefficients x = single(c);
        quiet(() -> device().setCoefficientsIntoEeprom(x, true, false, false));
    }

    public Coefficients[] getWavelengthCalibrationCoefficients() {
        rec("getWavelengthCalibrationCoefficients");
        return CallLog.returned(one(CallLog.quietly(() -> device().coefficientsFromBuffer())));
    }

    public void setWavelengthCalibrationCoefficients(Coefficients[] c) {
        rec("setWavelengthCalibrationCoefficients", (Object) c);
        Coefficients x = single(c);
        quiet(() -> device().setCoefficientsIntoBuffer(x, true, false, false));
    }

    public double[] getWavelengths(int channel) {
        rec("getWavelengths", channel);
        checkChannel(channel);
        return CallLog.returned(device().wavelengths());
    }

    public void setWavelengths(double[] w, int channel) {
        rec("setWavelengths", w, channel);
        checkChannel(channel);
        device().setWavelengths(w);
    }

    public Coefficients[] readStrayLightCorrectionCoefficientFromSpectrometer() {
        rec("readStrayLightCorrectionCoefficientFromSpectrometer");
        return CallLog.returned(one(CallLog.quietly(() -> device().coefficientsFromEeprom())));
    }

    public void writeStrayLightCoefficientToSpectrometer(Coefficients[] c) {
        rec("writeStrayLightCoefficientToSpectrometer", (Object) c);
        Coefficients x = single(c);
        quiet(() -> device().setCoefficientsIntoEeprom(x, false, true, false));
    }

    public void setStrayLightCorrectionCoefficient(Coefficients[] c) {
        rec("setStrayLightCorrectionCoefficient", (Object) c);
        Coefficients x = single(c);
        quiet(() -> device().setCoefficientsIntoBuffer(x, false, true, false));
    }

    public Coefficients[] getStrayLightCorrectionCoefficient() {
        rec("getStrayLightCorrectionCoefficient");
        return CallLog.returned(one(CallLog.quietly(() -> device().coefficientsFromBuffer())));
    }

    /** The stray-light level in percent of the mean signal, for one channel. */
    public void setStrayLight(double percent, int channel) {
        rec("setStrayLight", percent, channel);
        checkChannel(channel);
        SimulatedSpectrometer d = device();
        d.setStrayLight(percent, d.strayLightSlope());
    }

    public double getStrayLight(int channel) {
        rec("getStrayLight", channel);
        checkChannel(channel);
        return CallLog.returned(device().strayLight());
    }

    // ---- autonulling ----------------------------------------------------------------------

    /** The autonulling of the open device. */
    @Override
    public SimulatedAutonulling simulatedAutonulling() {
        return SimulatedAutonulling.of(device());
    }
}
