package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.standin.legacy.SimulatedAutonullingConfiguration;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import com.corvane.ulvodriver.features.autonulling.AutonullingConfiguration;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/** Members of {@link SimulatedFpgaModel}: calibration and corrections; autonulling. */
abstract class FpgaCalibrationMembers extends FpgaRegisterMembers {
    private double[] irradiance = new double[0];
    private double collectionArea = -1;
    private int autonullingStatus;
    private int autonullingValue;
    private AutonullingConfiguration autonulling;
    private AutonullingConfiguration autonullingStored;

    FpgaCalibrationMembers(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        super(modelName, triggerMode, triggerModes, status);
    }

    // ---- calibration and corrections ------------------------------------------------------

    /** Irradiance calibration: one factor per pixel (none until set), in microjoules per count. */
    public synchronized double[] getIrradianceCalibrationFactors() {
        rec("getIrradianceCalibrationFactors");
        device();
        return CallLog.returned(irradiance.clone());
    }

    public synchronized void setIrradianceCalibrationFactors(double[] factors) {
        rec("setIrradianceCalibrationFactors", (Object) factors);
        int pixels = device().pixels();
        if (factors == null || factors.length != pixels) {
            throw new IllegalArgumentException(modelName + ": expected " + pixels + " irradiance factors, got "
                + (factors == null ? 0 : factors.length));
        }
        irradiance = factors.clone();
    }

    public synchronized double getCollectionArea() {
        rec("getCollectionArea");
        if (collectionArea < 0) {
            throw new IllegalStateException(modelName + ": no collection area stored");
        }
        return CallLog.returned(collectionArea);
    }

    public synchronized boolean hasCollectionArea() {
        rec("hasCollectionArea");
        return CallLog.returned(collectionArea >= 0);
    }

    public synchronized void setCollectionArea(double squareCentimetres) {
        rec("setCollectionArea", squareCentimetres);
        if (!(squareCentimetres > 0)) {
            throw new IllegalArgumentException(modelName + ": collection area " + squareCentimetres + " must be positive");
        }
        collectionArea = squareCentimetres;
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

    public synchronized int getAutonullingScanStatus() {
        rec("getAutonullingScanStatus");
        return CallLog.returned(autonullingStatus);
    }

    public synchronized int getAutonullingScanValue() {
        rec("getAutonullingScanValue");
        return CallLog.returned(autonullingValue);
    }

    public synchronized void setAutonullingScanStatus(int status) {
        rec("setAutonullingScanStatus", status);
        autonullingStatus = status;
    }

    public synchronized void setAutonullingScanValue(int value) {
        rec("setAutonullingScanValue", value);
        autonullingValue = value;
    }

    /** The configuration in use: the one last set, or the one in the device's memory. */
    public synchronized AutonullingConfiguration getAutonullingConfiguration() {
        rec("getAutonullingConfiguration");
        device();
        if (autonulling == null) {
            autonulling = autonullingStored != null ? autonullingStored
                : SimulatedAutonullingConfiguration.factory(device());
        }
        return CallLog.returned(autonulling);
    }

    public synchronized void setAutonullingConfiguration(AutonullingConfiguration c) {
        rec("setAutonullingConfiguration", c);
        if (c == null) {
            throw new IllegalArgumentException(modelName + ": no autonulling configuration given");
        }
        autonulling = c;
    }

    public synchronized void writeAutonullingConfigurationToSpectrometer() {
        rec("writeAutonullingConfigurationToSpectrometer");
        device();
        if (autonulling == null) {
            throw new IllegalStateException(modelName + ": no autonulling configuration to write");
        }
        autonullingStored = autonulling;
    }

    public synchronized AutonullingConfiguration readAutonullingConfigurationFromSpectrometer() {
        rec("readAutonullingConfigurationFromSpectrometer");
        device();
        if (autonullingStored == null) {
            autonullingStored = SimulatedAutonullingConfiguration.factory(device());
        }
        return CallLog.returned(autonullingStored);
    }
}
