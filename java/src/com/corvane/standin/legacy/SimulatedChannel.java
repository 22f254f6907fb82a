package com.corvane.standin.legacy;

import com.corvane.standin.CallLog;
import com.corvane.standin.DeviceModel;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import com.corvane.ulvodriver.spectrometer.Spectrometer;
import com.corvane.ulvodriver.spectrometer.SpectrometerChannel;

/**
 * One channel of a simulated model (a legacy model's own, or the object behind a channel that a
 * program made on any simulated model, see {@link #of}): the spectrometer it belongs to, its index
 * there and its coefficient record (the caller's object, not a copy).
 *
 * <p>The record is the channel's own: {@code getCoefficientsFromSpectrometer} loads the values
 * that the channel's bench keeps in its memory into it, and {@code setCoefficients()},
 * {@code setWavelengthCalibration} and {@code setNonlinearityCoefficients} put all of it, its
 * wavelength part or its nonlinearity part into the calibration in use. Wavelengths and spectra
 * come from the bench. A channel made over a spectrometer that is not a simulated model,
 * not open or without such a channel refuses every member that needs the bench with
 * {@link IllegalStateException} or {@link IndexOutOfBoundsException}; its record and index stay
 * usable. Every member records its call; all are thread-safe.
 */
public class SimulatedChannel extends SpectrometerChannel implements Simulated {
    private final Spectrometer spectrometer;
    private final int index;
    private Coefficients coefficients;

    protected SimulatedChannel(Spectrometer spectrometer, Coefficients coefficients, int index) {
        if (coefficients == null) {
            throw new IllegalArgumentException("a channel needs a coefficient record");
        }
        this.spectrometer = spectrometer;
        this.coefficients = coefficients;
        this.index = index;
    }

    /** The channel {@code index} of a simulated model, with its coefficient record. */
    public static SimulatedChannel of(Spectrometer model, Coefficients coefficients, int index) {
        return CallLog.quietly(() -> new SimulatedChannel(model, coefficients, index));
    }

    /** The bench that this channel reads. */
    protected final SimulatedSpectrometer bench() {
        if (!(spectrometer instanceof DeviceModel)) {
            throw new IllegalStateException("channel " + index + " is not on a simulated spectrometer");
        }
        return ((DeviceModel) spectrometer).channelDevice(index);
    }

    /** The spectrometer, when it is a simulated legacy model; else null. */
    protected final SimulatedLegacyModel model() {
        return spectrometer instanceof SimulatedLegacyModel ? (SimulatedLegacyModel) spectrometer : null;
    }

    protected final int index() {
        return index;
    }

    /**
     * The converter whose switches this channel's flags are: that of its model, an open converter
     * on which the channel is present. A channel that no such converter holds has no switches:
     * refused as a member that needs the bench is, or with {@link IllegalStateException}.
     */
    private SimulatedConverter converter() {
        SimulatedLegacyModel m = model();
        if (m instanceof SimulatedMultiChannel && m.isOpen()) {
            SimulatedConverter c = ((SimulatedMultiChannel) m).simulatedConverter();
            if (c.holds(index)) {
                return c;
            }
        }
        bench();
        throw new IllegalStateException("channel " + index + " is on no open converter that holds it: "
            + "its switches are a converter's");
    }

    /** Whether the channel is read (a converter reads only its enabled channels). */
    protected final boolean enabledFlag() {
        return converter().switchOf(SimulatedConverter.ChannelSwitch.ENABLED, index);
    }

    protected final void setEnabledFlag(boolean on) {
        converter().setSwitch(SimulatedConverter.ChannelSwitch.ENABLED, index, on);
    }

    /** Whether the channel's spectra are interpolated onto a common wavelength grid. */
    protected final boolean interpolatedFlag() {
        return converter().switchOf(SimulatedConverter.ChannelSwitch.INTERPOLATED, index);
    }

    protected final void setInterpolatedFlag(boolean on) {
        converter().setSwitch(SimulatedConverter.ChannelSwitch.INTERPOLATED, index, on);
    }

    private synchronized Coefficients record() {
        return coefficients;
    }

    @Override
    public Spectrometer getSpectrometer() {
        CallLog.record(this, "getSpectrometer");
        return CallLog.returned(spectrometer);
    }

    @Override
    public int getChannelIndex() {
        CallLog.record(this, "getChannelIndex");
        return CallLog.returned(index);
    }

    @Override
    public Coefficients getCoefficients() {
        CallLog.record(this, "getCoefficients");
        return CallLog.returned(record());
    }

    @Override
    public synchronized void setCoefficients(Coefficients c) {
        CallLog.record(this, "setCoefficients", c);
        if (c == null) {
            throw new IllegalArgumentException("no coefficient record given");
        }
        coefficients = c;
    }

    @Override
    public void getCoefficientsFromSpectrometer() {
        CallLog.record(this, "getCoefficientsFromSpectrometer");
        Coefficients stored = bench().coefficientsFromEeprom();
        Coefficients target = record();
        CallLog.quietly(() -> {
            target.setWlCoefficients(stored.getWlCoefficients());
            target.setNlCoefficients(stored.getNlCoefficients());
            target.setNlOrder(stored.getNlOrder());
            target.setStrayLight(stored.getStrayLight(), stored.getStrayLightSlope());
            return null;
        });
    }

    @Override
    public void setCoefficients() {
        CallLog.record(this, "setCoefficients");
        bench().setCoefficientsIntoBuffer(record(), true, true, true);
    }

    @Override
    public void setWavelengthCalibration() {
        CallLog.record(this, "setWavelengthCalibration");
        bench().setCoefficientsIntoBuffer(record(), true, false, false);
    }

    @Override
    public void setStrayLightCorrection() {
        CallLog.record(this, "setStrayLightCorrection");
        bench().setCoefficientsIntoBuffer(record(), false, true, false);
    }

    @Override
    public void setNonlinearityCoefficients() {
        CallLog.record(this, "setNonlinearityCoefficients");
        bench().setCoefficientsIntoBuffer(record(), false, false, true);
    }

    /** The pixel count of the channel's bench (a member of the channel classes of some models). */
    public int getNumberOfPixels() {
        CallLog.record(this, "getNumberOfPixels");
        return CallLog.returned(bench().pixels());
    }

    @Override
    public double getWavelength(int pixel) {
        CallLog.record(this, "getWavelength", pixel);
        return CallLog.returned(bench().wavelength(pixel));
    }

    @Override
    public double[] getAllWavelengths() {
        CallLog.record(this, "getAllWavelengths");
        return CallLog.returned(bench().wavelengths());
    }

    @Override
    public double getStartingWavelength() {
        CallLog.record(this, "getStartingWavelength");
        return CallLog.returned(bench().wavelength(0));
    }

    @Override
    public double getEndingWavelength() {
        CallLog.record(this, "getEndingWavelength");
        SimulatedSpectrometer b = bench();
        return CallLog.returned(b.wavelength(b.pixels() - 1));
    }

    @Override
    public Spectrum getSpectrum() {
        CallLog.record(this, "getSpectrum");
        return CallLog.returned(bench().acquireSpectrum(null));
    }

    /** Fills {@code spectrum} when it is a simulated one, else returns a new spectrum. */
    @Override
    public Spectrum getSpectrum(Spectrum spectrum) {
        CallLog.record(this, "getSpectrum", spectrum);
        return CallLog.returned(bench().acquireSpectrum(spectrum));
    }
}
