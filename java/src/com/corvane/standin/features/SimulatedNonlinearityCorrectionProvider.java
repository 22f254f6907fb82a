package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.nonlinearitycorrection.NonlinearityCorrectionProvider;
import com.corvane.ulvodriver.spectrometer.Coefficients;

/**
 * The nonlinearity calibration, one record per channel (one channel): {@code set}/{@code get}
 * work on the calibration in use, {@code write}/{@code read} on the device's memory. Only the
 * nonlinearity part of a record is taken; the single-channel array holds n0..n(order).
 */
final class SimulatedNonlinearityCorrectionProvider implements NonlinearityCorrectionProvider, Simulated {
    private final SimulatedSpectrometer spectrometer;

    SimulatedNonlinearityCorrectionProvider(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
    }

    static Coefficients only(Coefficients[] records) {
        if (records == null || records.length != 1 || records[0] == null) {
            throw new IllegalArgumentException("expected one coefficient record (one channel)");
        }
        return records[0];
    }

    @Override
    public void writeNonlinearityCoefficientsToSpectrometer(Coefficients[] records) {
        CallLog.record(this, "writeNonlinearityCoefficientsToSpectrometer", (Object) records);
        spectrometer.setCoefficientsIntoEeprom(only(records), false, false, true);
    }

    @Override
    public Coefficients[] readNonlinearityCoefficientsFromSpectrometer() {
        CallLog.record(this, "readNonlinearityCoefficientsFromSpectrometer");
        return CallLog.returned(new Coefficients[] {spectrometer.coefficientsFromEeprom()});
    }

    @Override
    public void setNonlinearityCoefficients(Coefficients[] records) {
        CallLog.record(this, "setNonlinearityCoefficients", (Object) records);
        spectrometer.setCoefficientsIntoBuffer(only(records), false, false, true);
    }

    @Override
    public Coefficients[] getNonlinearityCoefficients() {
        CallLog.record(this, "getNonlinearityCoefficients");
        return CallLog.returned(new Coefficients[] {spectrometer.coefficientsFromBuffer()});
    }

    @Override
    public double[] getNonlinearityCoefficientsSingleChannel(int channel) {
        CallLog.record(this, "getNonlinearityCoefficientsSingleChannel", channel);
        Features.checkChannel(channel);
        return CallLog.returned(java.util.Arrays.copyOf(spectrometer.nonlinearityCalibration(),
            spectrometer.nonlinearityOrder() + 1));
    }

    @Override
    public void setNonlinearityCoefficientsSingleChannel(double[] values, int channel) {
        CallLog.record(this, "setNonlinearityCoefficientsSingleChannel", values, channel);
        Features.checkChannel(channel);
        if (values == null || values.length < 1 || values.length > 8) {
            throw new IllegalArgumentException("expected 1 to 8 nonlinearity coefficients");
        }
        spectrometer.setNonlinearityCalibration(values, values.length - 1);
    }
}
