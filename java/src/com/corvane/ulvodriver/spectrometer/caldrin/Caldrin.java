package com.corvane.ulvodriver.spectrometer.caldrin;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.standin.network.NetworkLink;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectrometer.NetworkSpectrometer;
import java.nio.charset.StandardCharsets;

/**
 * The stand-in's Caldrin network spectrometer: it talks to a network spectrometer at the
 * address and port given to {@link #connectToSource} ({@code NetworkSpectrometerServer} in the
 * stand-in) over one TCP connection ({@link NetworkLink}): identity, information slots,
 * saturation, integration time, strobe, spectrum, wavelengths and cooling are asked of the
 * spectrometer. A port outside 1 to 65535, a refused connection, a reply that does not come
 * within the read time-out ({@link #setTimeout}, {@value NetworkLink#DEFAULT_READ_MILLIS} ms at
 * first) and a peer that closes the connection mid-reply throw with a message that says so;
 * members that need the spectrometer throw when not connected. The calibration and correction
 * coefficient members answer like the plain stand-ins.
 *
 * <p>Every member records its call in {@link CallLog}.
 */
public class Caldrin extends NetworkSpectrometer {
    private final int index;
    private final NetworkLink link = new NetworkLink("Caldrin");

    public Caldrin(int index) {
        this.index = index;
        CallLog.record(this, "<init>", index);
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

    public void reconnect() {
        CallLog.record(this, "reconnect");
        link.reconnect();
    }

    public double[] getWavelengths(int channel) {
        CallLog.record(this, "getWavelengths", channel);
        if (channel != 0) {
            throw new IndexOutOfBoundsException("channel index " + channel + " out of range (1 channel)");
        }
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

    public com.corvane.ulvodriver.interfaces.GUIProvider[] getGUIFeatures() { CallLog.record(this, "getGUIFeatures"); return (com.corvane.ulvodriver.interfaces.GUIProvider[]) CallLog.returned(CallLog.resultFor("getGUIFeatures", StandIns.result(com.corvane.ulvodriver.interfaces.GUIProvider[].class, "getGUIFeatures"))); }
    public com.corvane.ulvodriver.spectrometer.Coefficients[] readWavelengthCalibrationCoefficientsFromSpectrometer() { CallLog.record(this, "readWavelengthCalibrationCoefficientsFromSpectrometer"); return (com.corvane.ulvodriver.spectrometer.Coefficients[]) CallLog.returned(CallLog.resultFor("readWavelengthCalibrationCoefficientsFromSpectrometer", StandIns.result(com.corvane.ulvodriver.spectrometer.Coefficients[].class, "readWavelengthCalibrationCoefficientsFromSpectrometer"))); }
    public void writeWavelengthCoefficientsToSpectrometer(com.corvane.ulvodriver.spectrometer.Coefficients[] a0) { CallLog.record(this, "writeWavelengthCoefficientsToSpectrometer", (Object) a0); }
    public com.corvane.ulvodriver.spectrometer.Coefficients[] getWavelengthCalibrationCoefficients() { CallLog.record(this, "getWavelengthCalibrationCoefficients"); return (com.corvane.ulvodriver.spectrometer.Coefficients[]) CallLog.returned(CallLog.resultFor("getWavelengthCalibrationCoefficients", StandIns.result(com.corvane.ulvodriver.spectrometer.Coefficients[].class, "getWavelengthCalibrationCoefficients"))); }
    public void setWavelengthCalibrationCoefficients(com.corvane.ulvodriver.spectrometer.Coefficients[] a0) { CallLog.record(this, "setWavelengthCalibrationCoefficients", (Object) a0); }
    public void setWavelengths(double[] a0, int a1) { CallLog.record(this, "setWavelengths", (Object) a0, (Object) a1); }
    public void writeStrayLightCoefficientToSpectrometer(com.corvane.ulvodriver.spectrometer.Coefficients[] a0) { CallLog.record(this, "writeStrayLightCoefficientToSpectrometer", (Object) a0); }
    public com.corvane.ulvodriver.spectrometer.Coefficients[] readStrayLightCorrectionCoefficientFromSpectrometer() { CallLog.record(this, "readStrayLightCorrectionCoefficientFromSpectrometer"); return (com.corvane.ulvodriver.spectrometer.Coefficients[]) CallLog.returned(CallLog.resultFor("readStrayLightCorrectionCoefficientFromSpectrometer", StandIns.result(com.corvane.ulvodriver.spectrometer.Coefficients[].class, "readStrayLightCorrectionCoefficientFromSpectrometer"))); }
    public void setStrayLightCorrectionCoefficient(com.corvane.ulvodriver.spectrometer.Coefficients[] a0) { CallLog.record(this, "setStrayLightCorrectionCoefficient", (Object) a0); }
    public com.corvane.ulvodriver.spectrometer.Coefficients[] getStrayLightCorrectionCoefficient() { CallLog.record(this, "getStrayLightCorrectionCoefficient"); return (com.corvane.ulvodriver.spectrometer.Coefficients[]) CallLog.returned(CallLog.resultFor("getStrayLightCorrectionCoefficient", StandIns.result(com.corvane.ulvodriver.spectrometer.Coefficients[].class, "getStrayLightCorrectionCoefficient"))); }
    public double getStrayLight(int a0) { CallLog.record(this, "getStrayLight", (Object) a0); return (Double) CallLog.returned(CallLog.resultFor("getStrayLight", StandIns.result(double.class, "getStrayLight"))); }
    public void setStrayLight(double a0, int a1) { CallLog.record(this, "setStrayLight", (Object) a0, (Object) a1); }
    public void writeNonlinearityCoefficientsToSpectrometer(com.corvane.ulvodriver.spectrometer.Coefficients[] a0) { CallLog.record(this, "writeNonlinearityCoefficientsToSpectrometer", (Object) a0); }
    public com.corvane.ulvodriver.spectrometer.Coefficients[] readNonlinearityCoefficientsFromSpectrometer() { CallLog.record(this, "readNonlinearityCoefficientsFromSpectrometer"); return (com.corvane.ulvodriver.spectrometer.Coefficients[]) CallLog.returned(CallLog.resultFor("readNonlinearityCoefficientsFromSpectrometer", StandIns.result(com.corvane.ulvodriver.spectrometer.Coefficients[].class, "readNonlinearityCoefficientsFromSpectrometer"))); }
    public void setNonlinearityCoefficients(com.corvane.ulvodriver.spectrometer.Coefficients[] a0) { CallLog.record(this, "setNonlinearityCoefficients", (Object) a0); }
    public com.corvane.ulvodriver.spectrometer.Coefficients[] getNonlinearityCoefficients() { CallLog.record(this, "getNonlinearityCoefficients"); return (com.corvane.ulvodriver.spectrometer.Coefficients[]) CallLog.returned(CallLog.resultFor("getNonlinearityCoefficients", StandIns.result(com.corvane.ulvodriver.spectrometer.Coefficients[].class, "getNonlinearityCoefficients"))); }
    public double[] getNonlinearityCoefficientsSingleChannel(int a0) { CallLog.record(this, "getNonlinearityCoefficientsSingleChannel", (Object) a0); return (double[]) CallLog.returned(CallLog.resultFor("getNonlinearityCoefficientsSingleChannel", StandIns.result(double[].class, "getNonlinearityCoefficientsSingleChannel"))); }
    public void setNonlinearityCoefficientsSingleChannel(double[] a0, int a1) { CallLog.record(this, "setNonlinearityCoefficientsSingleChannel", (Object) a0, (Object) a1); }
}
