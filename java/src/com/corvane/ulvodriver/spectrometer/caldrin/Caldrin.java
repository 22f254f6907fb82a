package com.corvane.ulvodriver.spectrometer.caldrin;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.StandIns;
import com.corvane.standin.device.Simulation;
import com.corvane.standin.network.NetworkLink;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectrometer.NetworkSpectrometer;
import java.nio.charset.StandardCharsets;

/**
 * The stand-in's Caldrin network spectrometer: it talks to a network spectrometer at the
 * address and port given to {@link #connectToSource} ({@code NetworkSpectrometerServer} in the
 * stand-in) over one TCP connection ({@link NetworkLink}): identity, information slots,
 * saturation, integration time, strobe, spectrum, wavelengths and cooling are asked of the
 * spectrometer. A port outside 1 to 65535, a refused connection, an unknown host, a reply that
 * does not come within the read time-out ({@link #setTimeout},
 * {@value NetworkLink#DEFAULT_READ_MILLIS} ms at first) and a peer that closes the connection
 * mid-reply throw with a message that says so;
 * members that need the spectrometer throw when not connected. A network spectrometer holds one
 * spectrometer, number 0: other numbers are refused. The calibration and correction coefficient
 * members and the others beyond those are not simulated: they throw {@link StandIns#notSimulated}.
 *
 * <p>Every member records its call in {@link CallLog}.
 */
public class Caldrin extends NetworkSpectrometer implements Simulated {
    private final int index;
    private final NetworkLink link = new NetworkLink("Caldrin");

    public Caldrin(int index) {
        CallLog.record(this, "<init>", index);
        checkNumber(index);
        this.index = index;
    }

    private static void checkNumber(int index) {
        Simulation.checkSpectrometerNumber(index, 1, "at a network spectrometer's address");
    }

    /** The device index this object was made for. */
    public int index() {
        return index;
    }

    @Override
    public String getAddress() {
        CallLog.record(this, "getAddress");
        return CallLog.returned(link.address());
    }

    @Override
    public int getPort() {
        CallLog.record(this, "getPort");
        return CallLog.returned(link.port());
    }

    @Override
    public boolean isNetworkSpectrometer() {
        CallLog.record(this, "isNetworkSpectrometer");
        return CallLog.returned(true);
    }

    /** Sets the read time-out in ms; answers the previous one. */
    @Override
    public int setTimeout(int millis) {
        CallLog.record(this, "setTimeout", millis);
        return CallLog.returned(link.setReadMillis(millis));
    }

    @Override
    public void openSpectrometer(int index) {
        CallLog.record(this, "openSpectrometer", index);
        checkNumber(index);
        link.text("HELLO");
    }

    @Override
    public String getSerialNumber() {
        CallLog.record(this, "getSerialNumber");
        return CallLog.returned(link.text("SERIAL"));
    }

    @Override
    public String getFirmwareVersion() {
        CallLog.record(this, "getFirmwareVersion");
        return CallLog.returned(link.text("FIRMWARE"));
    }

    public int getSaturationIntensity() {
        CallLog.record(this, "getSaturationIntensity");
        return CallLog.returned(link.integer("SATURATION"));
    }

    /** Sets the saturation intensity; false when the spectrometer refuses the value. */
    public boolean setSaturationIntensity(int counts, String key) {
        CallLog.record(this, "setSaturationIntensity", counts, key);
        try {
            link.request("SET_SATURATION " + counts);
            return CallLog.returned(true);
        } catch (IllegalArgumentException refused) {
            return CallLog.returned(false);
        }
    }

    @Override
    public void closeSpectrometer() {
        CallLog.record(this, "closeSpectrometer");
        link.close();
    }

    /** The same as {@code closeSpectrometer()}: the connection closes. */
    @Override
    public void close() {
        CallLog.record(this, "close");
        link.close();
    }

    @Override
    public String getInfo(int slot) {
        CallLog.record(this, "getInfo", slot);
        return CallLog.returned(link.text("INFO " + slot));
    }

    @Override
    public byte[] getInfoBytes(int slot) {
        CallLog.record(this, "getInfoBytes", slot);
        return CallLog.returned(link.text("INFO " + slot).getBytes(StandardCharsets.UTF_8));
    }

    public void connectToSource(String address, int port) {
        CallLog.record(this, "connectToSource", address, port);
        link.connect(address, port);
    }

    public boolean isConnected() {
        CallLog.record(this, "isConnected");
        return CallLog.returned(link.isConnected());
    }

    @Override
    public String getName() {
        CallLog.record(this, "getName");
        return CallLog.returned(link.text("NAME"));
    }

    public void disconnect() {
        CallLog.record(this, "disconnect");
        link.close();
    }

    @Override
    public void setStrobeEnable(boolean on) {
        CallLog.record(this, "setStrobeEnable", on);
        link.request("STROBE " + (on ? 1 : 0));
    }

    @Override
    public void setIntegrationTime(int micros) {
        CallLog.record(this, "setIntegrationTime", micros);
        link.request("SET_INTEGRATION " + micros);
    }

    /** Measures a spectrum: into the given record when the stand-in made it, else into a new one. */
    @Override
    public Spectrum getSpectrum(Spectrum spectrum) {
        CallLog.record(this, "getSpectrum", spectrum);
        return CallLog.returned(NetworkLink.measured(spectrum, link.reals("SPECTRUM")));
    }

    @Override
    public int getDeviceIndex() {
        CallLog.record(this, "getDeviceIndex");
        return CallLog.returned(index);
    }

    @Override
    public int getNumberOfPixels() {
        CallLog.record(this, "getNumberOfPixels");
        return CallLog.returned(link.integer("PIXELS"));
    }

    @Override
    public int getNumberOfPixels(int channel) {
        CallLog.record(this, "getNumberOfPixels", channel);
        Simulation.checkSingleChannel(channel);
        return CallLog.returned(link.integer("PIXELS"));
    }

    @Override
    public int getNumberOfChannels() {
        CallLog.record(this, "getNumberOfChannels");
        return CallLog.returned(1);
    }

    @Override
    public int getActualIntegrationTime() {
        CallLog.record(this, "getActualIntegrationTime");
        return CallLog.returned(link.integer("GET_INTEGRATION"));
    }

    @Override
    public int getMaxIntensity() {
        CallLog.record(this, "getMaxIntensity");
        return CallLog.returned(link.integer("MAX_INTENSITY"));
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned("Caldrin " + (link.isConnected() ? link.address() + ":" + link.port() : "(not connected)"));
    }

    public void reconnect() {
        CallLog.record(this, "reconnect");
        link.reconnect();
    }

    public double[] getWavelengths(int channel) {
        CallLog.record(this, "getWavelengths", channel);
        Simulation.checkSingleChannel(channel);
        return CallLog.returned(link.reals("WAVELENGTHS"));
    }

    public void setTECEnable(boolean on) {
        CallLog.record(this, "setTECEnable", on);
        link.request("TEC " + (on ? 1 : 0));
    }

    public void setFanEnable(boolean on) {
        CallLog.record(this, "setFanEnable", on);
        link.request("FAN " + (on ? 1 : 0));
    }

    public double getDetectorTemperatureCelsius() {
        CallLog.record(this, "getDetectorTemperatureCelsius");
        return CallLog.returned(link.real("TEMPERATURE"));
    }

    public double getDetectorTemperatureSetPointCelsius() {
        CallLog.record(this, "getDetectorTemperatureSetPointCelsius");
        return CallLog.returned(link.real("SET_POINT"));
    }

    public void setDetectorSetPointCelsius(double celsius) {
        CallLog.record(this, "setDetectorSetPointCelsius", celsius);
        link.request("SET_SET_POINT " + celsius);
    }

    /** The set point's range and step as the spectrometer gives them: minimum, maximum, increment. */
    private double setPointRange(int k) {
        double[] range = link.reals("SET_POINT_RANGE");
        if (range.length != 3) {
            throw new IllegalStateException("Caldrin: SET_POINT_RANGE: " + range.length + " values, 3 expected");
        }
        return range[k];
    }

    public double getSetPointMinimumCelsius() {
        CallLog.record(this, "getSetPointMinimumCelsius");
        return CallLog.returned(setPointRange(0));
    }

    public double getSetPointMaximumCelsius() {
        CallLog.record(this, "getSetPointMaximumCelsius");
        return CallLog.returned(setPointRange(1));
    }

    public double getSetPointIncrementCelsius() {
        CallLog.record(this, "getSetPointIncrementCelsius");
        return CallLog.returned(setPointRange(2));
    }

    /** Whether the spectrometer keeps its cooler state over a power cycle (it does not). */
    public boolean isSaveTECStateEnabled() {
        CallLog.record(this, "isSaveTECStateEnabled");
        return CallLog.returned(link.integer("SAVE_TEC_ENABLED") != 0);
    }

    /** Asks the spectrometer to keep its cooler state, which it refuses. */
    public void saveTECState() {
        CallLog.record(this, "saveTECState");
        link.request("SAVE_TEC");
    }

    public com.corvane.ulvodriver.interfaces.GUIProvider[] getGUIFeatures() { throw StandIns.notSimulated(this, "getGUIFeatures"); }
    public com.corvane.ulvodriver.spectrometer.Coefficients[] readWavelengthCalibrationCoefficientsFromSpectrometer() { throw StandIns.notSimulated(this, "readWavelengthCalibrationCoefficientsFromSpectrometer"); }
    public void writeWavelengthCoefficientsToSpectrometer(com.corvane.ulvodriver.spectrometer.Coefficients[] a0) { throw StandIns.notSimulated(this, "writeWavelengthCoefficientsToSpectrometer"); }
    public com.corvane.ulvodriver.spectrometer.Coefficients[] getWavelengthCalibrationCoefficients() { throw StandIns.notSimulated(this, "getWavelengthCalibrationCoefficients"); }
    public void setWavelengthCalibrationCoefficients(com.corvane.ulvodriver.spectrometer.Coefficients[] a0) { throw StandIns.notSimulated(this, "setWavelengthCalibrationCoefficients"); }
    public void setWavelengths(double[] a0, int a1) { throw StandIns.notSimulated(this, "setWavelengths"); }
    public void writeStrayLightCoefficientToSpectrometer(com.corvane.ulvodriver.spectrometer.Coefficients[] a0) { throw StandIns.notSimulated(this, "writeStrayLightCoefficientToSpectrometer"); }
    public com.corvane.ulvodriver.spectrometer.Coefficients[] readStrayLightCorrectionCoefficientFromSpectrometer() { throw StandIns.notSimulated(this, "readStrayLightCorrectionCoefficientFromSpectrometer"); }
    public void setStrayLightCorrectionCoefficient(com.corvane.ulvodriver.spectrometer.Coefficients[] a0) { throw StandIns.notSimulated(this, "setStrayLightCorrectionCoefficient"); }
    public com.corvane.ulvodriver.spectrometer.Coefficients[] getStrayLightCorrectionCoefficient() { throw StandIns.notSimulated(this, "getStrayLightCorrectionCoefficient"); }
    public double getStrayLight(int a0) { throw StandIns.notSimulated(this, "getStrayLight"); }
    public void setStrayLight(double a0, int a1) { throw StandIns.notSimulated(this, "setStrayLight"); }
    public void writeNonlinearityCoefficientsToSpectrometer(com.corvane.ulvodriver.spectrometer.Coefficients[] a0) { throw StandIns.notSimulated(this, "writeNonlinearityCoefficientsToSpectrometer"); }
    public com.corvane.ulvodriver.spectrometer.Coefficients[] readNonlinearityCoefficientsFromSpectrometer() { throw StandIns.notSimulated(this, "readNonlinearityCoefficientsFromSpectrometer"); }
    public void setNonlinearityCoefficients(com.corvane.ulvodriver.spectrometer.Coefficients[] a0) { throw StandIns.notSimulated(this, "setNonlinearityCoefficients"); }
    public com.corvane.ulvodriver.spectrometer.Coefficients[] getNonlinearityCoefficients() { throw StandIns.notSimulated(this, "getNonlinearityCoefficients"); }
    public double[] getNonlinearityCoefficientsSingleChannel(int a0) { throw StandIns.notSimulated(this, "getNonlinearityCoefficientsSingleChannel"); }
    public void setNonlinearityCoefficientsSingleChannel(double[] a0, int a1) { throw StandIns.notSimulated(this, "setNonlinearityCoefficientsSingleChannel"); }
}
