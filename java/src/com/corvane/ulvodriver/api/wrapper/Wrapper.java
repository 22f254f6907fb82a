package com.corvane.ulvodriver.api.wrapper;

import com.corvane.highrestiming.HighResTimeStamp;
import com.corvane.standin.CallLog;
import com.corvane.standin.Quote;
import com.corvane.standin.SpcWriter;
import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedCooler;
import com.corvane.standin.device.SimulatedEeprom;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedTimeStamp;
import com.corvane.standin.device.Simulation;
import com.corvane.standin.network.NetworkLink;
import com.corvane.ulvodriver.features.analogin.AnalogIn;
import com.corvane.ulvodriver.features.analogout.AnalogOut;
import com.corvane.ulvodriver.features.boardtemperature.BoardTemperature;
import com.corvane.ulvodriver.features.buffer.DataBuffer;
import com.corvane.ulvodriver.features.continuousstrobe.ContinuousStrobe;
import com.corvane.ulvodriver.features.currentout.CurrentOut;
import com.corvane.ulvodriver.features.detectortemperature.DetectorTemperature;
import com.corvane.ulvodriver.features.externaltemperature.ExternalTemperature;
import com.corvane.ulvodriver.features.externaltemperature.ExternalTemperatureWrapper;
import com.corvane.ulvodriver.features.externaltriggerdelay.ExternalTriggerDelay;
import com.corvane.ulvodriver.features.gpio.GPIO;
import com.corvane.ulvodriver.features.highgainmode.HighGainMode;
import com.corvane.ulvodriver.features.hovrin.Hovrin;
import com.corvane.ulvodriver.features.i2cbus.I2CBus;
import com.corvane.ulvodriver.features.internaltrigger.InternalTrigger;
import com.corvane.ulvodriver.features.internaltrigger.InternalTriggerWrapper;
import com.corvane.ulvodriver.features.irradiancecalibrationfactor.IrradianceCalibrationFactor;
import com.corvane.ulvodriver.features.lightsource.LightSource;
import com.corvane.ulvodriver.features.lotrelfunctions.Lotrel_Functions;
import com.corvane.ulvodriver.features.nonlinearitycorrection.NonlinearityCorrectionProvider;
import com.corvane.ulvodriver.features.resolution.PixelBinning;
import com.corvane.ulvodriver.features.resolution.PixelBinningWrapper;
import com.corvane.ulvodriver.features.saturationthreshold.SaturationThreshold;
import com.corvane.ulvodriver.features.singlestrobe.SingleStrobe;
import com.corvane.ulvodriver.features.spectrumtype.SpectrumTypeSelect;
import com.corvane.ulvodriver.features.spectrumtype.SpectrumTypeWrapper;
import com.corvane.ulvodriver.features.spibus.SPIBus;
import com.corvane.ulvodriver.features.straylightcorrection.StrayLightCorrection;
import com.corvane.ulvodriver.features.thermoelectric.ThermoElectric;
import com.corvane.ulvodriver.features.thermoelectric.ThermoElectricWrapper;
import com.corvane.ulvodriver.features.uvvislightsource.UV_VIS_LightSource;
import com.corvane.ulvodriver.features.version.Version;
import com.corvane.ulvodriver.features.wavelengthcalibration.WavelengthCalibrationProvider;
import com.corvane.ulvodriver.spectrometer.Bench;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import com.corvane.ulvodriver.spectrometer.Detector;
import com.corvane.ulvodriver.spectrometer.caldrin.Caldrin;
import com.corvane.ulvodriver.spectrometer.gilvet.GilvetBench;
import java.io.IOException;
import java.io.PrintWriter;
import java.io.StringWriter;
import java.time.LocalDateTime;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Function;

/**
 * The driver facade of the stand-in driver: one object is one driver instance with its own set
 * of opened spectrometers, which are simulated ({@link SimulatedSpectrometer}).
 *
 * <p>Failures never propagate to the caller. A call with a spectrometer index that is not open,
 * a channel other than 0, or an invalid setting returns 0, false, -1 (where a status is
 * returned) or null (strings and arrays), leaves every setting unchanged, and stores the
 * exception: {@link #getLastException()} returns its {@code toString()} and
 * {@link #getLastExceptionStackTrace()} its printed stack trace. Both return "" until the first
 * failure of this instance; a later success does not clear them.
 *
 * <p>Feature controllers: {@code getFeatureController<X>} returns the spectrometer's feature
 * object (the same one on every call while the spectrometer is open; the five features with a
 * facade class come wrapped in one facade object), or null when its model lacks the feature;
 * {@code isFeatureSupported<X>} answers per model ({@link com.corvane.standin.device.SimulatedModel}).
 * Neither stores a failure for a missing feature. The feature objects themselves throw when given
 * a value the device does not take.
 *
 * <p>Calibration: the buffer is the calibration in use, loaded from the spectrometer's EEPROM
 * ({@link SimulatedEeprom}) when it is opened; the coefficient getters return a new record per
 * call. High-speed acquisition keeps one buffer per driver instance.
 *
 * <p>Network spectrometers: {@link #openNetworkSpectrometer} connects to one as {@link Caldrin} does
 * and gives it the next index. Its identity, pixel count, maximum intensity, integration time,
 * wavelengths and spectra are asked of it over the connection; the other members fail for it with
 * {@link UnsupportedOperationException}, and it has no feature controllers (null, false).
 *
 * <p>Every member records its call and result in {@link CallLog}. Objects that members make for
 * their results (records, feature objects, time stamps) are made without being recorded, so the
 * log shows only what callers did. All members are thread-safe.
 */
public class Wrapper {
    private static final String API_VERSION = "1.0.0-standin";
    private static final int BUILD_NUMBER = 1203;
    /** The most spectra one high-speed acquisition holds. */
    public static final int HIGH_SPEED_MAXIMUM = 10_000;

    private record Failure(String text, String stackTrace) {
    }

    private static final Failure NO_FAILURE = new Failure("", "");

    private final Object lock = new Object();
    /**
     * Spectrometer slots by index; a closed one is null, and so is a network spectrometer's, which
     * is in {@code network}. Guarded by {@code lock}.
     */
    private SimulatedSpectrometer[] spectrometers = new SimulatedSpectrometer[0];
    /** The open network spectrometers by index. Guarded by {@code lock}. */
    private final Map<Integer, Caldrin> network = new HashMap<>();
    private int openCount;
    private volatile Failure lastFailure = NO_FAILURE;
    /** The buffer of the last high-speed acquisition; null until one is allocated. Guarded by {@code lock}. */
    private HighSpeedRun highSpeed;
    private WrapperExtensions extensions;

    // Stored as given; openNetworkSpectrometer uses the port and the time-out.
    private int networkPort;
    private int networkTimeoutMillis;
    private boolean networkDiscovery;
    private int networkRetries;
    private int networkRetryDelayMillis;

    public Wrapper() {
        CallLog.record(this, "<init>");
    }

    /** The extensions of this driver instance (one object, made on first use). */
    public WrapperExtensions getWrapperExtensions() {
        CallLog.record(this, "getWrapperExtensions");
        WrapperExtensions e;
        synchronized (lock) {
            if (extensions == null) {
                extensions = CallLog.quietly(WrapperExtensions::new);
            }
            e = extensions;
        }
        return CallLog.returned(e);
    }

    public boolean exportToGramsSPC(int index, String fileName, double[] spectrum, String userName) {
        CallLog.record(this, "exportToGramsSPC", index, fileName, spectrum, userName);
        return CallLog.returned(export(device(index), fileName, spectrum, userName));
    }

    public boolean exportToGramsSPC(int index, int channel, String fileName, double[] spectrum, String userName) {
        CallLog.record(this, "exportToGramsSPC", index, channel, fileName, spectrum, userName);
        return CallLog.returned(export(device(index, channel), fileName, spectrum, userName));
    }

    public String getApiVersion() {
        CallLog.record(this, "getApiVersion");
        return CallLog.returned(API_VERSION);
    }

    public int getBuildNumber() {
        CallLog.record(this, "getBuildNumber");
        return CallLog.returned(BUILD_NUMBER);
    }

    public String getLastException() {
        CallLog.record(this, "getLastException");
        return CallLog.returned(lastFailure.text());
    }

    public String getLastExceptionStackTrace() {
        CallLog.record(this, "getLastExceptionStackTrace");
        return CallLog.returned(lastFailure.stackTrace());
    }

    /**
     * Opens the network spectrometer at {@code address}, "HOST:PORT" or "HOST" (the port then comes
     * from {@link #setNetworkCommunicationParameters}), and answers its index: the next after every
     * index handed out so far. Each reply may take the parameters' time-out (when it is above 0).
     * An address that cannot be read, a refused connection, an unknown host and a spectrometer that
     * does not answer in time answer -1 and store why.
     */
    public int openNetworkSpectrometer(String address) {
        CallLog.record(this, "openNetworkSpectrometer", address);
        int port;
        int timeoutMillis;
        synchronized (lock) {
            port = networkPort;
            timeoutMillis = networkTimeoutMillis;
        }
        Caldrin opened;
        try {
            opened = CallLog.quietly(() -> connect(address, port, timeoutMillis));
        } catch (RuntimeException e) {
            fail(e);
            return CallLog.returned(-1);
        }
        int index;
        synchronized (lock) {
            index = spectrometers.length;
            spectrometers = Arrays.copyOf(spectrometers, index + 1);
            network.put(index, opened);
            openCount++;
        }
        return CallLog.returned(index);
    }

    /** A Caldrin connected to the spectrometer at "HOST:PORT", or at "HOST" and {@code port}, and greeted. */
    private static Caldrin connect(String address, int port, int timeoutMillis) {
        String given = address == null ? "" : address;
        int colon = given.indexOf(':');
        String host = colon < 0 ? given : given.substring(0, colon);
        String digits = colon < 0 ? null : given.substring(colon + 1);
        if (host.isEmpty() || (digits != null && !digits.matches("[0-9]{1,9}"))) {
            throw new IllegalArgumentException("Wrapper: network address " + Quote.text(given)
                + " is not HOST or HOST:PORT");
        }
        NetworkLink.checkHost("Wrapper", host);
        if (digits != null) {
            port = Integer.parseInt(digits);
        } else if (port == 0) {
            throw new IllegalArgumentException("Wrapper: no port for " + host
                + ": give HOST:PORT or set the port with setNetworkCommunicationParameters");
        }
        NetworkLink.checkPort("Wrapper", port);
        Caldrin c = new Caldrin(0);
        if (timeoutMillis > 0) {
            c.setTimeout(timeoutMillis);
        }
        c.connectToSource(host, port);
        try {
            c.openSpectrometer(0);
        } catch (RuntimeException e) {
            c.disconnect();
            throw e;
        }
        return c;
    }

    public void setNetworkCommunicationParameters(int port, int timeoutMillis, boolean discovery,
            int retries, int retryDelayMillis) {
        CallLog.record(this, "setNetworkCommunicationParameters", port, timeoutMillis, discovery,
            retries, retryDelayMillis);
        synchronized (lock) {
            networkPort = port;
            networkTimeoutMillis = timeoutMillis;
            networkDiscovery = discovery;
            networkRetries = retries;
            networkRetryDelayMillis = retryDelayMillis;
        }
    }

    /**
     * Opens every attached spectrometer and returns how many there are. Spectrometers that were
     * open before are closed first; each one is the simulated device of its number
     * ({@link Simulation#device}), as the other objects that opened that number left it.
     */
    public int openAllSpectrometers() {
        CallLog.record(this, "openAllSpectrometers");
        int count = Simulation.spectrometerCount();
        SimulatedSpectrometer[] opened = new SimulatedSpectrometer[count];
        for (int k = 0; k < count; k++) {
            opened[k] = Simulation.device(k);
        }
        List<Caldrin> closed;
        synchronized (lock) {
            spectrometers = opened;
            openCount = count;
            closed = dropNetwork();
        }
        disconnect(closed);
        return CallLog.returned(count);
    }

    public String getName(int index) {
        CallLog.record(this, "getName", index);
        Caldrin c = networked(index);
        if (c != null) {
            return CallLog.returned(overNetwork(c, Caldrin::getName, null));
        }
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? null : s.name());
    }

    public int getMaximumIntegrationTime(int index) {
        CallLog.record(this, "getMaximumIntegrationTime", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.maximumIntegrationMicros());
    }

    public int getMinimumIntegrationTime(int index) {
        CallLog.record(this, "getMinimumIntegrationTime", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.minimumIntegrationMicros());
    }

    public int getMaximumIntensity(int index) {
        CallLog.record(this, "getMaximumIntensity", index);
        Caldrin c = networked(index);
        if (c != null) {
            return CallLog.returned(overNetwork(c, Caldrin::getMaxIntensity, 0));
        }
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.maximumIntensity());
    }

    /** How many spectrometers are open now. */
    public int getNumberOfSpectrometersFound() {
        CallLog.record(this, "getNumberOfSpectrometersFound");
        int n;
        synchronized (lock) {
            n = openCount;
        }
        return CallLog.returned(n);
    }

    public String getFirmwareVersion(int index) {
        CallLog.record(this, "getFirmwareVersion", index);
        Caldrin c = networked(index);
        if (c != null) {
            return CallLog.returned(overNetwork(c, Caldrin::getFirmwareVersion, null));
        }
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? null : s.firmwareVersion());
    }

    public String getSerialNumber(int index) {
        CallLog.record(this, "getSerialNumber", index);
        Caldrin c = networked(index);
        if (c != null) {
            return CallLog.returned(overNetwork(c, Caldrin::getSerialNumber, null));
        }
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? null : s.serialNumber());
    }

    public int getNumberOfPixels(int index) {
        CallLog.record(this, "getNumberOfPixels", index);
        Caldrin c = networked(index);
        if (c != null) {
            return CallLog.returned(overNetwork(c, Caldrin::getNumberOfPixels, 0));
        }
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.pixels());
    }

    public int getNumberOfPixels(int index, int channel) {
        CallLog.record(this, "getNumberOfPixels", index, channel);
        Caldrin c = networked(index);
        if (c != null) {
            return CallLog.returned(overNetwork(c, index, channel, Caldrin::getNumberOfPixels, 0));
        }
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? 0 : s.pixels());
    }

    public int getNumberOfDarkPixels(int index) {
        CallLog.record(this, "getNumberOfDarkPixels", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.darkPixels());
    }

    public int getNumberOfDarkPixels(int index, int channel) {
        CallLog.record(this, "getNumberOfDarkPixels", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? 0 : s.darkPixels());
    }

    /** Sets the integration time in microseconds. */
    public void setIntegrationTime(int index, int micros) {
        CallLog.record(this, "setIntegrationTime", index, micros);
        Caldrin c = networked(index);
        if (c != null) {
            overNetwork(c, k -> integrationTime(k, micros), null);
            return;
        }
        setIntegrationTime(device(index), micros);
    }

    public void setIntegrationTime(int index, int channel, int micros) {
        CallLog.record(this, "setIntegrationTime", index, channel, micros);
        Caldrin c = networked(index);
        if (c != null) {
            overNetwork(c, index, channel, k -> integrationTime(k, micros), null);
            return;
        }
        setIntegrationTime(device(index, channel), micros);
    }

    /** The integration time in microseconds. */
    public int getIntegrationTime(int index) {
        CallLog.record(this, "getIntegrationTime", index);
        Caldrin c = networked(index);
        if (c != null) {
            return CallLog.returned(overNetwork(c, Caldrin::getActualIntegrationTime, 0));
        }
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.integrationMicros());
    }

    public int getIntegrationTime(int index, int channel) {
        CallLog.record(this, "getIntegrationTime", index, channel);
        Caldrin c = networked(index);
        if (c != null) {
            return CallLog.returned(overNetwork(c, index, channel, Caldrin::getActualIntegrationTime, 0));
        }
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? 0 : s.integrationMicros());
    }

    public void setScansToAverage(int index, int scans) {
        CallLog.record(this, "setScansToAverage", index, scans);
        setScansToAverage(device(index), scans);
    }

    public void setScansToAverage(int index, int channel, int scans) {
        CallLog.record(this, "setScansToAverage", index, channel, scans);
        setScansToAverage(device(index, channel), scans);
    }

    public int getScansToAverage(int index) {
        CallLog.record(this, "getScansToAverage", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.scansToAverage());
    }

    public int getScansToAverage(int index, int channel) {
        CallLog.record(this, "getScansToAverage", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? 0 : s.scansToAverage());
    }

    /** The optical bench record of a spectrometer (one object per spectrometer). */
    public Bench getBench(int index) {
        CallLog.record(this, "getBench", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? null : s.bench());
    }

    public Bench getBench(int index, int channel) {
        CallLog.record(this, "getBench", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? null : s.bench());
    }

    /** The detector record of a spectrometer's channel (one object per spectrometer). */
    public Detector getDetector(int index, int channel) {
        CallLog.record(this, "getDetector", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? null : s.detector());
    }

    /** No simulated spectrometer is of the Gilvet model: refused with {@code false}. */
    public boolean saveGilvetConfiguration(int index) {
        CallLog.record(this, "saveGilvetConfiguration", index);
        notGilvet(device(index));
        return CallLog.returned(false);
    }

    /** No simulated spectrometer is of the Gilvet model: null. */
    public GilvetBench getGilvetBench(int index) {
        CallLog.record(this, "getGilvetBench", index);
        notGilvet(device(index));
        return CallLog.returned((GilvetBench) null);
    }

    public void setBoxcarWidth(int index, int width) {
        CallLog.record(this, "setBoxcarWidth", index, width);
        setBoxcarWidth(device(index), width);
    }

    public void setBoxcarWidth(int index, int channel, int width) {
        CallLog.record(this, "setBoxcarWidth", index, channel, width);
        setBoxcarWidth(device(index, channel), width);
    }

    public int getBoxcarWidth(int index) {
        CallLog.record(this, "getBoxcarWidth", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.boxcarWidth());
    }

    public int getBoxcarWidth(int index, int channel) {
        CallLog.record(this, "getBoxcarWidth", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? 0 : s.boxcarWidth());
    }

    /** A new record of the calibration in use (the driver's buffer). */
    public Coefficients getCalibrationCoefficientsFromBuffer(int index) {
        CallLog.record(this, "getCalibrationCoefficientsFromBuffer", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? null : s.coefficientsFromBuffer());
    }

    public Coefficients getCalibrationCoefficientsFromBuffer(int index, int channel) {
        CallLog.record(this, "getCalibrationCoefficientsFromBuffer", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? null : s.coefficientsFromBuffer());
    }

    /** A new record of the calibration stored in the spectrometer (null when a slot holds no number). */
    public Coefficients getCalibrationCoefficientsFromEEProm(int index) {
        CallLog.record(this, "getCalibrationCoefficientsFromEEProm", index);
        return CallLog.returned(fromEeprom(device(index)));
    }

    public Coefficients getCalibrationCoefficientsFromEEProm(int index, int channel) {
        CallLog.record(this, "getCalibrationCoefficientsFromEEProm", index, channel);
        return CallLog.returned(fromEeprom(device(index, channel)));
    }

    /**
     * Takes the wavelength, stray-light and nonlinearity parts of the record (as the three flags
     * select) into the calibration in use; the wavelengths follow at once.
     */
    public boolean setCalibrationCoefficientsIntoBuffer(int index, Coefficients coefficients,
            boolean wavelength, boolean strayLight, boolean nonlinearity) {
        CallLog.record(this, "setCalibrationCoefficientsIntoBuffer", index, coefficients, wavelength,
            strayLight, nonlinearity);
        return CallLog.returned(intoBuffer(device(index), coefficients, wavelength, strayLight, nonlinearity));
    }

    public boolean setCalibrationCoefficientsIntoBuffer(int index, int channel, Coefficients coefficients,
            boolean wavelength, boolean strayLight, boolean nonlinearity) {
        CallLog.record(this, "setCalibrationCoefficientsIntoBuffer", index, channel, coefficients, wavelength,
            strayLight, nonlinearity);
        return CallLog.returned(intoBuffer(device(index, channel), coefficients, wavelength, strayLight,
            nonlinearity));
    }

    /** Writes the selected parts of the record into the spectrometer's EEPROM; the buffer stays. */
    public boolean setCalibrationCoefficientsIntoEEProm(int index, Coefficients coefficients,
            boolean wavelength, boolean strayLight, boolean nonlinearity) {
        CallLog.record(this, "setCalibrationCoefficientsIntoEEProm", index, coefficients, wavelength,
            strayLight, nonlinearity);
        return CallLog.returned(intoEeprom(device(index), coefficients, wavelength, strayLight, nonlinearity));
    }

    public boolean setCalibrationCoefficientsIntoEEProm(int index, int channel, Coefficients coefficients,
            boolean wavelength, boolean strayLight, boolean nonlinearity) {
        CallLog.record(this, "setCalibrationCoefficientsIntoEEProm", index, channel, coefficients, wavelength,
            strayLight, nonlinearity);
        return CallLog.returned(intoEeprom(device(index, channel), coefficients, wavelength, strayLight,
            nonlinearity));
    }

    /** The text of an EEPROM slot (see {@link SimulatedEeprom} for the layout). */
    public String getEEPromInfo(int index, int slot) {
        CallLog.record(this, "getEEPromInfo", index, slot);
        SimulatedSpectrometer s = device(index);
        String text = null;
        if (s != null) {
            try {
                text = s.eeprom().read(slot);
            } catch (IndexOutOfBoundsException e) {
                fail(e);
            }
        }
        return CallLog.returned(text);
    }

    /** Writes an EEPROM slot; slot 0 (the serial number) is read-only. */
    public boolean setEEPromInfo(int index, int slot, String text) {
        CallLog.record(this, "setEEPromInfo", index, slot, text);
        SimulatedSpectrometer s = device(index);
        boolean written = false;
        if (s != null) {
            try {
                s.eeprom().write(slot, text);
                written = true;
            } catch (IndexOutOfBoundsException | IllegalArgumentException e) {
                fail(e);
            }
        }
        return CallLog.returned(written);
    }

    /** Sets the cooler's set point and switches the cooler on; false without a cooler or out of range. */
    public boolean setDetectorSetPointCelsius(int index, double celsius) {
        CallLog.record(this, "setDetectorSetPointCelsius", index, celsius);
        SimulatedSpectrometer s = device(index);
        boolean set = false;
        if (s != null) {
            try {
                SimulatedCooler cooler = s.cooler();
                if (cooler == null) {
                    throw new UnsupportedOperationException(
                        s.modelName() + " " + s.serialNumber() + " has no thermo-electric cooler");
                }
                cooler.setSetPointCelsius(celsius);
                cooler.setCoolerOn(true);
                set = true;
            } catch (UnsupportedOperationException | IllegalArgumentException e) {
                fail(e);
            }
        }
        return CallLog.returned(set);
    }

    /**
     * Sets the trigger mode: 0 free running, 1 software, 2 external synchronization, 3 external
     * hardware level, and on the FPGA models 4, external hardware edge. The spectrometer takes the
     * modes of the model class that opened its device last (its own model's, 0 to 3, while only
     * this Wrapper opened it) and refuses the others as that model does, the refusal stored.
     */
    public void setExternalTriggerMode(int index, int mode) {
        CallLog.record(this, "setExternalTriggerMode", index, mode);
        setTriggerMode(device(index), mode);
    }

    /** As {@link #setExternalTriggerMode(int, int)}, on channel {@code channel} (0). */
    public void setExternalTriggerMode(int index, int channel, int mode) {
        CallLog.record(this, "setExternalTriggerMode", index, channel, mode);
        setTriggerMode(device(index, channel), mode);
    }

    /** The device's trigger mode, whichever object set it (0 after a failure, stored). */
    public int getExternalTriggerMode(int index) {
        CallLog.record(this, "getExternalTriggerMode", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.triggerMode());
    }

    public int getExternalTriggerMode(int index, int channel) {
        CallLog.record(this, "getExternalTriggerMode", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? 0 : s.triggerMode());
    }

    /** Switches the electrical-dark correction on (any non-zero value) or off (0). */
    public void setCorrectForElectricalDark(int index, int enable) {
        CallLog.record(this, "setCorrectForElectricalDark", index, enable);
        SimulatedSpectrometer s = device(index);
        if (s != null) {
            s.setCorrectElectricalDark(enable != 0);
        }
    }

    public void setCorrectForElectricalDark(int index, int channel, int enable) {
        CallLog.record(this, "setCorrectForElectricalDark", index, channel, enable);
        SimulatedSpectrometer s = device(index, channel);
        if (s != null) {
            s.setCorrectElectricalDark(enable != 0);
        }
    }

    public boolean getCorrectForElectricalDark(int index) {
        CallLog.record(this, "getCorrectForElectricalDark", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s != null && s.correctElectricalDark());
    }

    public boolean getCorrectForElectricalDark(int index, int channel) {
        CallLog.record(this, "getCorrectForElectricalDark", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s != null && s.correctElectricalDark());
    }

    /** Whether stray light is corrected: while the calibration in use holds a stray-light value. */
    public boolean getCorrectForStrayLight(int index) {
        CallLog.record(this, "getCorrectForStrayLight", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s != null && s.correctStrayLight());
    }

    public boolean getCorrectForStrayLight(int index, int channel) {
        CallLog.record(this, "getCorrectForStrayLight", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s != null && s.correctStrayLight());
    }

    /** Switches the nonlinearity correction on (any non-zero value) or off (0); true when done. */
    public boolean setCorrectForDetectorNonlinearity(int index, int enable) {
        CallLog.record(this, "setCorrectForDetectorNonlinearity", index, enable);
        return CallLog.returned(setNonlinearity(device(index), enable));
    }

    public boolean setCorrectForDetectorNonlinearity(int index, int channel, int enable) {
        CallLog.record(this, "setCorrectForDetectorNonlinearity", index, channel, enable);
        return CallLog.returned(setNonlinearity(device(index, channel), enable));
    }

    public boolean getCorrectForDetectorNonlinearity(int index) {
        CallLog.record(this, "getCorrectForDetectorNonlinearity", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s != null && s.correctNonlinearity());
    }

    public boolean getCorrectForDetectorNonlinearity(int index, int channel) {
        CallLog.record(this, "getCorrectForDetectorNonlinearity", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s != null && s.correctNonlinearity());
    }

    /** Enables the strobe (lamp) output for any non-zero value, disables it for 0. */
    public void setStrobeEnable(int index, int enable) {
        CallLog.record(this, "setStrobeEnable", index, enable);
        SimulatedSpectrometer s = device(index);
        if (s != null) {
            s.setStrobeEnable(enable != 0);
        }
    }

    public void setStrobeEnable(int index, int channel, int enable) {
        CallLog.record(this, "setStrobeEnable", index, channel, enable);
        SimulatedSpectrometer s = device(index, channel);
        if (s != null) {
            s.setStrobeEnable(enable != 0);
        }
    }

    /** 1 while the strobe output is enabled, else 0. */
    public int getStrobeEnable(int index) {
        CallLog.record(this, "getStrobeEnable", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.strobeEnable());
    }

    public int getStrobeEnable(int index, int channel) {
        CallLog.record(this, "getStrobeEnable", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? 0 : s.strobeEnable());
    }

    /** The wavelength of one pixel in nm. */
    public double getWavelength(int index, int pixel) {
        CallLog.record(this, "getWavelength", index, pixel);
        return CallLog.returned(wavelength(device(index), pixel));
    }

    public double getWavelength(int index, int channel, int pixel) {
        CallLog.record(this, "getWavelength", index, channel, pixel);
        return CallLog.returned(wavelength(device(index, channel), pixel));
    }

    /** The wavelength of every pixel in nm, as a new array. */
    public double[] getWavelengths(int index) {
        CallLog.record(this, "getWavelengths", index);
        Caldrin c = networked(index);
        if (c != null) {
            return CallLog.returned(overNetwork(c, k -> k.getWavelengths(0), null));
        }
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? null : s.wavelengths());
    }

    public double[] getWavelengths(int index, int channel) {
        CallLog.record(this, "getWavelengths", index, channel);
        Caldrin c = networked(index);
        if (c != null) {
            return CallLog.returned(overNetwork(c, index, channel, k -> k.getWavelengths(0), null));
        }
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? null : s.wavelengths());
    }

    public double getWavelengthIntercept(int index) {
        CallLog.record(this, "getWavelengthIntercept", index);
        return CallLog.returned(coefficient(device(index), 0));
    }

    public double getWavelengthIntercept(int index, int channel) {
        CallLog.record(this, "getWavelengthIntercept", index, channel);
        return CallLog.returned(coefficient(device(index, channel), 0));
    }

    public double getWavelengthFirst(int index) {
        CallLog.record(this, "getWavelengthFirst", index);
        return CallLog.returned(coefficient(device(index), 1));
    }

    public double getWavelengthFirst(int index, int channel) {
        CallLog.record(this, "getWavelengthFirst", index, channel);
        return CallLog.returned(coefficient(device(index, channel), 1));
    }

    public double getWavelengthSecond(int index) {
        CallLog.record(this, "getWavelengthSecond", index);
        return CallLog.returned(coefficient(device(index), 2));
    }

    public double getWavelengthSecond(int index, int channel) {
        CallLog.record(this, "getWavelengthSecond", index, channel);
        return CallLog.returned(coefficient(device(index, channel), 2));
    }

    public double getWavelengthThird(int index) {
        CallLog.record(this, "getWavelengthThird", index);
        return CallLog.returned(coefficient(device(index), 3));
    }

    public double getWavelengthThird(int index, int channel) {
        CallLog.record(this, "getWavelengthThird", index, channel);
        return CallLog.returned(coefficient(device(index, channel), 3));
    }

    /** Sets the acquisition time-out in milliseconds (0: none); returns 0 on success, -1 on failure. */
    public int setTimeout(int index, int millis) {
        CallLog.record(this, "setTimeout", index, millis);
        SimulatedSpectrometer s = device(index);
        int status = -1;
        if (s != null) {
            try {
                s.setTimeoutMillis(millis);
                status = 0;
            } catch (IllegalArgumentException e) {
                fail(e);
            }
        }
        return CallLog.returned(status);
    }

    public boolean isTimeout(int index) {
        CallLog.record(this, "isTimeout", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s != null && s.timedOut());
    }

    public boolean isTimeout(int index, int channel) {
        CallLog.record(this, "isTimeout", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s != null && s.timedOut());
    }

    public boolean isSpectrumValid(int index) {
        CallLog.record(this, "isSpectrumValid", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s != null && s.spectrumValid());
    }

    public boolean isSpectrumValid(int index, int channel) {
        CallLog.record(this, "isSpectrumValid", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s != null && s.spectrumValid());
    }

    /** Acquires a spectrum (counts per pixel) into a new array. */
    public double[] getSpectrum(int index) {
        CallLog.record(this, "getSpectrum", index);
        Caldrin c = networked(index);
        if (c != null) {
            return CallLog.returned(overNetwork(c, Wrapper::spectrum, null));
        }
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? null : s.acquire());
    }

    public double[] getSpectrum(int index, int channel) {
        CallLog.record(this, "getSpectrum", index, channel);
        Caldrin c = networked(index);
        if (c != null) {
            return CallLog.returned(overNetwork(c, index, channel, Wrapper::spectrum, null));
        }
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? null : s.acquire());
    }

    public void stopAveraging(int index) {
        CallLog.record(this, "stopAveraging", index);
        SimulatedSpectrometer s = device(index);
        if (s != null) {
            s.stopAveraging();
        }
    }

    public void stopAveraging(int index, int channel) {
        CallLog.record(this, "stopAveraging", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        if (s != null) {
            s.stopAveraging();
        }
    }

    /** Whether the last spectrum reached full scale in any pixel. */
    public boolean isSaturated(int index) {
        CallLog.record(this, "isSaturated", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s != null && s.saturated());
    }

    public boolean isSaturated(int index, int channel) {
        CallLog.record(this, "isSaturated", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s != null && s.saturated());
    }

    public void closeAllSpectrometers() {
        CallLog.record(this, "closeAllSpectrometers");
        List<Caldrin> closed;
        synchronized (lock) {
            spectrometers = new SimulatedSpectrometer[0];
            openCount = 0;
            closed = dropNetwork();
        }
        disconnect(closed);
    }

    /** Closes one spectrometer; the other indices keep their spectrometers. */
    public void closeSpectrometer(int index) {
        CallLog.record(this, "closeSpectrometer", index);
        Caldrin c;
        synchronized (lock) {
            if (index >= 0 && index < spectrometers.length && spectrometers[index] != null) {
                spectrometers[index] = null;
                openCount--;
                return;
            }
            c = network.remove(index);
            if (c != null) {
                openCount--;
            }
        }
        if (c != null) {
            disconnect(List.of(c));
            return;
        }
        device(index); // stores why the index is not open
    }

    // ---- feature controllers: null where the spectrometer lacks the feature -------------

    public GPIO getFeatureControllerGPIO(int index) {
        CallLog.record(this, "getFeatureControllerGPIO", index);
        return CallLog.returned((GPIO) feature(index, FeatureKind.GPIO));
    }

    public boolean isFeatureSupportedGPIO(int index) {
        CallLog.record(this, "isFeatureSupportedGPIO", index);
        return CallLog.returned(supported(index, FeatureKind.GPIO));
    }

    public SaturationThreshold getFeatureControllerSaturationThreshold(int index) {
        CallLog.record(this, "getFeatureControllerSaturationThreshold", index);
        return CallLog.returned((SaturationThreshold) feature(index, FeatureKind.SATURATION_THRESHOLD));
    }

    public boolean isFeatureSupportedSaturationThreshold(int index) {
        CallLog.record(this, "isFeatureSupportedSaturationThreshold", index);
        return CallLog.returned(supported(index, FeatureKind.SATURATION_THRESHOLD));
    }

    public SPIBus getFeatureControllerSPIBus(int index) {
        CallLog.record(this, "getFeatureControllerSPIBus", index);
        return CallLog.returned((SPIBus) feature(index, FeatureKind.SPI_BUS));
    }

    public boolean isFeatureSupportedSPIBus(int index) {
        CallLog.record(this, "isFeatureSupportedSPIBus", index);
        return CallLog.returned(supported(index, FeatureKind.SPI_BUS));
    }

    /**
     * Delivers a simulated trigger to a spectrometer that waits for triggers; false (and the
     * exception stored) in free-running mode (trigger mode 0).
     */
    public boolean sendSimulatedTriggerSignal(int index) {
        CallLog.record(this, "sendSimulatedTriggerSignal", index);
        SimulatedSpectrometer s = device(index);
        boolean delivered = false;
        if (s != null) {
            try {
                s.trigger();
                delivered = true;
            } catch (IllegalStateException e) {
                fail(e);
            }
        }
        return CallLog.returned(delivered);
    }

    /** Drops data the spectrometer may still hold; the simulated one holds none. */
    public boolean flushSpectrum(int index) {
        CallLog.record(this, "flushSpectrum", index);
        return CallLog.returned(device(index) != null);
    }

    public LightSource getFeatureControllerLightSource(int index) {
        CallLog.record(this, "getFeatureControllerLightSource", index);
        return CallLog.returned((LightSource) feature(index, FeatureKind.LIGHT_SOURCE));
    }

    public boolean isFeatureSupportedLightSource(int index) {
        CallLog.record(this, "isFeatureSupportedLightSource", index);
        return CallLog.returned(supported(index, FeatureKind.LIGHT_SOURCE));
    }

    public SingleStrobe getFeatureControllerSingleStrobe(int index) {
        CallLog.record(this, "getFeatureControllerSingleStrobe", index);
        return CallLog.returned((SingleStrobe) feature(index, FeatureKind.SINGLE_STROBE));
    }

    public boolean isFeatureSupportedSingleStrobe(int index) {
        CallLog.record(this, "isFeatureSupportedSingleStrobe", index);
        return CallLog.returned(supported(index, FeatureKind.SINGLE_STROBE));
    }

    public ContinuousStrobe getFeatureControllerContinuousStrobe(int index) {
        CallLog.record(this, "getFeatureControllerContinuousStrobe", index);
        return CallLog.returned((ContinuousStrobe) feature(index, FeatureKind.CONTINUOUS_STROBE));
    }

    public boolean isFeatureSupportedContinuousStrobe(int index) {
        CallLog.record(this, "isFeatureSupportedContinuousStrobe", index);
        return CallLog.returned(supported(index, FeatureKind.CONTINUOUS_STROBE));
    }

    public CurrentOut getFeatureControllerCurrentOut(int index) {
        CallLog.record(this, "getFeatureControllerCurrentOut", index);
        return CallLog.returned((CurrentOut) feature(index, FeatureKind.CURRENT_OUT));
    }

    public boolean isFeatureSupportedCurrentOut(int index) {
        CallLog.record(this, "isFeatureSupportedCurrentOut", index);
        return CallLog.returned(supported(index, FeatureKind.CURRENT_OUT));
    }

    public BoardTemperature getFeatureControllerBoardTemperature(int index) {
        CallLog.record(this, "getFeatureControllerBoardTemperature", index);
        return CallLog.returned((BoardTemperature) feature(index, FeatureKind.BOARD_TEMPERATURE));
    }

    public boolean isFeatureSupportedBoardTemperature(int index) {
        CallLog.record(this, "isFeatureSupportedBoardTemperature", index);
        return CallLog.returned(supported(index, FeatureKind.BOARD_TEMPERATURE));
    }

    public DetectorTemperature getFeatureControllerDetectorTemperature(int index) {
        CallLog.record(this, "getFeatureControllerDetectorTemperature", index);
        return CallLog.returned((DetectorTemperature) feature(index, FeatureKind.DETECTOR_TEMPERATURE));
    }

    public boolean isFeatureSupportedDetectorTemperature(int index) {
        CallLog.record(this, "isFeatureSupportedDetectorTemperature", index);
        return CallLog.returned(supported(index, FeatureKind.DETECTOR_TEMPERATURE));
    }

    public AnalogIn getFeatureControllerAnalogIn(int index) {
        CallLog.record(this, "getFeatureControllerAnalogIn", index);
        return CallLog.returned((AnalogIn) feature(index, FeatureKind.ANALOG_IN));
    }

    public boolean isFeatureSupportedAnalogIn(int index) {
        CallLog.record(this, "isFeatureSupportedAnalogIn", index);
        return CallLog.returned(supported(index, FeatureKind.ANALOG_IN));
    }

    public AnalogOut getFeatureControllerAnalogOut(int index) {
        CallLog.record(this, "getFeatureControllerAnalogOut", index);
        return CallLog.returned((AnalogOut) feature(index, FeatureKind.ANALOG_OUT));
    }

    public boolean isFeatureSupportedAnalogOut(int index) {
        CallLog.record(this, "isFeatureSupportedAnalogOut", index);
        return CallLog.returned(supported(index, FeatureKind.ANALOG_OUT));
    }

    public Lotrel_Functions getFeatureControllerLotrel(int index) {
        CallLog.record(this, "getFeatureControllerLotrel", index);
        return CallLog.returned((Lotrel_Functions) feature(index, FeatureKind.LOTREL));
    }

    public boolean isFeatureSupportedLotrel(int index) {
        CallLog.record(this, "isFeatureSupportedLotrel", index);
        return CallLog.returned(supported(index, FeatureKind.LOTREL));
    }

    public ExternalTemperatureWrapper getFeatureController_USB_Lotrel_ExternalTemperature(int index) {
        CallLog.record(this, "getFeatureController_USB_Lotrel_ExternalTemperature", index);
        return CallLog.returned((ExternalTemperatureWrapper) facade(index, FeatureKind.LOTREL_EXTERNAL_TEMPERATURE, (ExternalTemperature f) -> new ExternalTemperatureWrapper(f)));
    }

    public boolean isFeatureSupported_USB_Lotrel_ExternalTemperature(int index) {
        CallLog.record(this, "isFeatureSupported_USB_Lotrel_ExternalTemperature", index);
        return CallLog.returned(supported(index, FeatureKind.LOTREL_EXTERNAL_TEMPERATURE));
    }

    public UV_VIS_LightSource getFeatureController_UV_VIS_LightSource(int index) {
        CallLog.record(this, "getFeatureController_UV_VIS_LightSource", index);
        return CallLog.returned((UV_VIS_LightSource) feature(index, FeatureKind.UV_VIS_LIGHT_SOURCE));
    }

    public boolean isFeatureSupported_UV_VIS_LightSource(int index) {
        CallLog.record(this, "isFeatureSupported_UV_VIS_LightSource", index);
        return CallLog.returned(supported(index, FeatureKind.UV_VIS_LIGHT_SOURCE));
    }

    public PixelBinningWrapper getFeatureControllerPixelBinning(int index) {
        CallLog.record(this, "getFeatureControllerPixelBinning", index);
        return CallLog.returned((PixelBinningWrapper) facade(index, FeatureKind.PIXEL_BINNING, (PixelBinning f) -> new PixelBinningWrapper(f)));
    }

    public boolean isFeatureSupportedPixelBinning(int index) {
        CallLog.record(this, "isFeatureSupportedPixelBinning", index);
        return CallLog.returned(supported(index, FeatureKind.PIXEL_BINNING));
    }

    public SpectrumTypeWrapper getFeatureControllerSpectrumType(int index) {
        CallLog.record(this, "getFeatureControllerSpectrumType", index);
        return CallLog.returned((SpectrumTypeWrapper) facade(index, FeatureKind.SPECTRUM_TYPE, (SpectrumTypeSelect f) -> new SpectrumTypeWrapper(f)));
    }

    public boolean isFeatureSupportedSpectrumType(int index) {
        CallLog.record(this, "isFeatureSupportedSpectrumType", index);
        return CallLog.returned(supported(index, FeatureKind.SPECTRUM_TYPE));
    }

    public ExternalTriggerDelay getFeatureControllerExternalTriggerDelay(int index) {
        CallLog.record(this, "getFeatureControllerExternalTriggerDelay", index);
        return CallLog.returned((ExternalTriggerDelay) feature(index, FeatureKind.EXTERNAL_TRIGGER_DELAY));
    }

    public boolean isFeatureSupportedExternalTriggerDelay(int index) {
        CallLog.record(this, "isFeatureSupportedExternalTriggerDelay", index);
        return CallLog.returned(supported(index, FeatureKind.EXTERNAL_TRIGGER_DELAY));
    }

    public I2CBus getFeatureControllerI2CBus(int index) {
        CallLog.record(this, "getFeatureControllerI2CBus", index);
        return CallLog.returned((I2CBus) feature(index, FeatureKind.I2C_BUS));
    }

    public boolean isFeatureSupportedI2CBus(int index) {
        CallLog.record(this, "isFeatureSupportedI2CBus", index);
        return CallLog.returned(supported(index, FeatureKind.I2C_BUS));
    }

    public HighGainMode getFeatureControllerHighGainMode(int index) {
        CallLog.record(this, "getFeatureControllerHighGainMode", index);
        return CallLog.returned((HighGainMode) feature(index, FeatureKind.HIGH_GAIN_MODE));
    }

    public boolean isFeatureSupportedHighGainMode(int index) {
        CallLog.record(this, "isFeatureSupportedHighGainMode", index);
        return CallLog.returned(supported(index, FeatureKind.HIGH_GAIN_MODE));
    }

    public IrradianceCalibrationFactor getFeatureControllerIrradianceCalibrationFactor(int index) {
        CallLog.record(this, "getFeatureControllerIrradianceCalibrationFactor", index);
        return CallLog.returned((IrradianceCalibrationFactor) feature(index, FeatureKind.IRRADIANCE_CALIBRATION_FACTOR));
    }

    public boolean isFeatureSupportedIrradianceCalibrationFactor(int index) {
        CallLog.record(this, "isFeatureSupportedIrradianceCalibrationFactor", index);
        return CallLog.returned(supported(index, FeatureKind.IRRADIANCE_CALIBRATION_FACTOR));
    }

    public NonlinearityCorrectionProvider getFeatureControllerNonlinearityCorrectionProvider(int index) {
        CallLog.record(this, "getFeatureControllerNonlinearityCorrectionProvider", index);
        return CallLog.returned((NonlinearityCorrectionProvider) feature(index, FeatureKind.NONLINEARITY_CORRECTION));
    }

    public boolean isFeatureSupportedNonlinearityCorrectionProvider(int index) {
        CallLog.record(this, "isFeatureSupportedNonlinearityCorrectionProvider", index);
        return CallLog.returned(supported(index, FeatureKind.NONLINEARITY_CORRECTION));
    }

    public StrayLightCorrection getFeatureControllerStrayLightCorrection(int index) {
        CallLog.record(this, "getFeatureControllerStrayLightCorrection", index);
        return CallLog.returned((StrayLightCorrection) feature(index, FeatureKind.STRAY_LIGHT_CORRECTION));
    }

    public boolean isFeatureSupportedStrayLightCorrection(int index) {
        CallLog.record(this, "isFeatureSupportedStrayLightCorrection", index);
        return CallLog.returned(supported(index, FeatureKind.STRAY_LIGHT_CORRECTION));
    }

    public Version getFeatureControllerVersion(int index) {
        CallLog.record(this, "getFeatureControllerVersion", index);
        return CallLog.returned((Version) feature(index, FeatureKind.VERSION));
    }

    public boolean isFeatureSupportedVersion(int index) {
        CallLog.record(this, "isFeatureSupportedVersion", index);
        return CallLog.returned(supported(index, FeatureKind.VERSION));
    }

    public WavelengthCalibrationProvider getFeatureControllerWavelengthCalibrationProvider(int index) {
        CallLog.record(this, "getFeatureControllerWavelengthCalibrationProvider", index);
        return CallLog.returned((WavelengthCalibrationProvider) feature(index, FeatureKind.WAVELENGTH_CALIBRATION));
    }

    public boolean isFeatureSupportedWavelengthCalibrationProvider(int index) {
        CallLog.record(this, "isFeatureSupportedWavelengthCalibrationProvider", index);
        return CallLog.returned(supported(index, FeatureKind.WAVELENGTH_CALIBRATION));
    }

    public ThermoElectricWrapper getFeatureControllerThermoElectric(int index) {
        CallLog.record(this, "getFeatureControllerThermoElectric", index);
        return CallLog.returned((ThermoElectricWrapper) facade(index, FeatureKind.THERMO_ELECTRIC, (ThermoElectric f) -> new ThermoElectricWrapper(f)));
    }

    public boolean isFeatureSupportedThermoElectric(int index) {
        CallLog.record(this, "isFeatureSupportedThermoElectric", index);
        return CallLog.returned(supported(index, FeatureKind.THERMO_ELECTRIC));
    }

    public Hovrin getFeatureControllerHovrin(int index) {
        CallLog.record(this, "getFeatureControllerHovrin", index);
        return CallLog.returned((Hovrin) feature(index, FeatureKind.HOVRIN));
    }

    public boolean isFeatureSupportedHovrin(int index) {
        CallLog.record(this, "isFeatureSupportedHovrin", index);
        return CallLog.returned(supported(index, FeatureKind.HOVRIN));
    }

    public InternalTriggerWrapper getFeatureControllerInternalTrigger(int index) {
        CallLog.record(this, "getFeatureControllerInternalTrigger", index);
        return CallLog.returned((InternalTriggerWrapper) facade(index, FeatureKind.INTERNAL_TRIGGER, (InternalTrigger f) -> new InternalTriggerWrapper(f)));
    }

    public boolean isFeatureSupportedInternalTrigger(int index) {
        CallLog.record(this, "isFeatureSupportedInternalTrigger", index);
        return CallLog.returned(supported(index, FeatureKind.INTERNAL_TRIGGER));
    }

    public DataBuffer getFeatureControllerDataBuffer(int index) {
        CallLog.record(this, "getFeatureControllerDataBuffer", index);
        return CallLog.returned((DataBuffer) feature(index, FeatureKind.DATA_BUFFER));
    }

    public boolean isFeatureSupportedDataBuffer(int index) {
        CallLog.record(this, "isFeatureSupportedDataBuffer", index);
        return CallLog.returned(supported(index, FeatureKind.DATA_BUFFER));
    }

    /** Lets the driver switch the strobe lamp on for each acquisition and off after it. */
    public void setAutoToggleStrobeLampEnable(int index, boolean enable) {
        CallLog.record(this, "setAutoToggleStrobeLampEnable", index, enable);
        SimulatedSpectrometer s = device(index);
        if (s != null) {
            s.setAutoToggleStrobeLamp(enable);
        }
    }

    public void setAutoToggleStrobeLampEnable(int index, int channel, boolean enable) {
        CallLog.record(this, "setAutoToggleStrobeLampEnable", index, channel, enable);
        SimulatedSpectrometer s = device(index, channel);
        if (s != null) {
            s.setAutoToggleStrobeLamp(enable);
        }
    }

    // ---- high-speed acquisition: one buffer per driver instance --------------------------

    /** Makes room for {@code spectra} spectra (1 to {@value #HIGH_SPEED_MAXIMUM}); drops earlier ones. */
    public void highSpdAcq_AllocateBuffer(int index, int spectra) {
        CallLog.record(this, "highSpdAcq_AllocateBuffer", index, spectra);
        if (device(index) == null) {
            return;
        }
        if (spectra < 1 || spectra > HIGH_SPEED_MAXIMUM) {
            fail(new IllegalArgumentException("high-speed buffer of " + spectra + " spectra out of range [1, "
                + HIGH_SPEED_MAXIMUM + "]"));
            return;
        }
        synchronized (lock) {
            highSpeed = new HighSpeedRun(spectra);
        }
    }

    /**
     * Fills the allocated buffer with spectra of one spectrometer, acquired back to back with its
     * current settings; each gets its saturation flag and a time stamp, one integration time
     * (times the scans to average) after the one before.
     */
    public void highSpdAcq_StartAcquisition(int index) {
        CallLog.record(this, "highSpdAcq_StartAcquisition", index);
        highSpeedAcquire(device(index));
    }

    public void highSpdAcq_StartAcquisition(int index, int channel) {
        CallLog.record(this, "highSpdAcq_StartAcquisition", index, channel);
        highSpeedAcquire(device(index, channel));
    }

    /** Acquisition ends when the buffer is full, so there is never one in progress to stop. */
    public void highSpdAcq_StopAcquisition() {
        CallLog.record(this, "highSpdAcq_StopAcquisition");
    }

    public int highSpdAcq_GetNumberOfSpectraAcquired() {
        CallLog.record(this, "highSpdAcq_GetNumberOfSpectraAcquired");
        HighSpeedRun run;
        synchronized (lock) {
            run = highSpeed;
        }
        return CallLog.returned(run == null ? 0 : run.acquired());
    }

    /** Spectrum k (0-based) of the last high-speed acquisition, as a new array. */
    public double[] highSpdAcq_GetSpectrum(int k) {
        CallLog.record(this, "highSpdAcq_GetSpectrum", k);
        HighSpeedRun run = highSpeedRun(k);
        return CallLog.returned(run == null ? null : run.spectra[k].clone());
    }

    public boolean highSpdAcq_IsSaturated(int k) {
        CallLog.record(this, "highSpdAcq_IsSaturated", k);
        HighSpeedRun run = highSpeedRun(k);
        return CallLog.returned(run != null && run.saturated[k]);
    }

    public HighResTimeStamp highSpdAcq_GetTimeStamp(int k) {
        CallLog.record(this, "highSpdAcq_GetTimeStamp", k);
        HighSpeedRun run = highSpeedRun(k);
        return CallLog.returned(run == null ? null : run.stamps[k]);
    }

    /** Left over from the driver's former command-line entry point; does nothing. */
    public static void mainOBSOLETE() {
        CallLog.record(null, "mainOBSOLETE");
    }

    // ---- helpers ------------------------------------------------------------------------

    /** The open spectrometer at {@code index}, or null after storing the failure. */
    private SimulatedSpectrometer device(int index) {
        String problem;
        synchronized (lock) {
            if (index >= 0 && index < spectrometers.length) {
                SimulatedSpectrometer s = spectrometers[index];
                if (s != null) {
                    return s;
                }
                if (network.containsKey(index)) {
                    fail(notSimulatedOverNetwork(index));
                    return null;
                }
                problem = "spectrometer index " + index + " is closed (" + openCount + " open)";
            } else {
                problem = "spectrometer index " + index + " out of range (" + openCount + " open)";
            }
        }
        fail(new IndexOutOfBoundsException(problem));
        return null;
    }

    /** The open spectrometer at {@code index} for a channel, which must be 0 (one channel each). */
    private SimulatedSpectrometer device(int index, int channel) {
        SimulatedSpectrometer s = device(index);
        if (s != null && channel != 0) {
            fail(channelOutOfRange(index, channel));
            return null;
        }
        return s;
    }

    private static IndexOutOfBoundsException channelOutOfRange(int index, int channel) {
        return new IndexOutOfBoundsException(
            "channel index " + channel + " out of range (spectrometer " + index + " has 1 channel)");
    }

    /** The network spectrometer open at {@code index}, or null when the index holds none. */
    private Caldrin networked(int index) {
        synchronized (lock) {
            return network.get(index);
        }
    }

    /**
     * What {@code member} answers of a network spectrometer, asked without recording the calls it
     * makes; {@code otherwise} when the exchange fails or the spectrometer refuses, storing why.
     */
    private <T> T overNetwork(Caldrin c, Function<Caldrin, T> member, T otherwise) {
        try {
            return CallLog.quietly(() -> member.apply(c));
        } catch (RuntimeException e) {
            fail(e);
            return otherwise;
        }
    }

    /** The same for one of its channels: it has one, channel 0. */
    private <T> T overNetwork(Caldrin c, int index, int channel, Function<Caldrin, T> member, T otherwise) {
        if (channel != 0) {
            fail(channelOutOfRange(index, channel));
            return otherwise;
        }
        return overNetwork(c, member, otherwise);
    }

    private static Void integrationTime(Caldrin c, int micros) {
        c.setIntegrationTime(micros);
        return null;
    }

    private static double[] spectrum(Caldrin c) {
        return c.getSpectrum(null).getSpectrum();
    }

    /**
     * The failure of a member that the stand-in answers only for the simulated bus spectrometers,
     * named after the public member of this class that was called (the outermost frame of it).
     */
    private static UnsupportedOperationException notSimulatedOverNetwork(int index) {
        String member = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE).walk(frames -> frames
            .takeWhile(f -> f.getDeclaringClass() == Wrapper.class)
            .reduce((inner, outer) -> outer)
            .map(StackWalker.StackFrame::getMethodName)
            .orElse("?"));
        return new UnsupportedOperationException("Wrapper." + member
            + " is not simulated by the stand-in driver for a network spectrometer (index " + index + ")");
    }

    /** Forgets the open network spectrometers, answering them for {@link #disconnect}. Call with {@code lock} held. */
    private List<Caldrin> dropNetwork() {
        List<Caldrin> dropped = new ArrayList<>(network.values());
        network.clear();
        return dropped;
    }

    /** Closes the connections (outside {@code lock}: a close waits for a request in progress). */
    private static void disconnect(List<Caldrin> closed) {
        CallLog.quietly(() -> {
            closed.forEach(Caldrin::disconnect);
            return null;
        });
    }

    /** The feature object of an open spectrometer, or null (without a failure) when it lacks the feature. */
    private Object feature(int index, FeatureKind kind) {
        if (networked(index) != null) {
            return null; // a network spectrometer has no feature controllers
        }
        SimulatedSpectrometer s = device(index);
        return s == null ? null : s.feature(kind);
    }

    private <F> Object facade(int index, FeatureKind kind, Function<F, Object> make) {
        if (networked(index) != null) {
            return null;
        }
        SimulatedSpectrometer s = device(index);
        return s == null ? null : s.facade(kind, make);
    }

    private boolean supported(int index, FeatureKind kind) {
        if (networked(index) != null) {
            return false;
        }
        SimulatedSpectrometer s = device(index);
        return s != null && s.model().has(kind);
    }

    private void notGilvet(SimulatedSpectrometer s) {
        if (s != null) {
            fail(new UnsupportedOperationException(
                s.modelName() + " " + s.serialNumber() + " is not a Gilvet spectrometer"));
        }
    }

    private Coefficients fromEeprom(SimulatedSpectrometer s) {
        if (s != null) {
            try {
                return s.coefficientsFromEeprom();
            } catch (IllegalStateException e) {
                fail(e);
            }
        }
        return null;
    }

    private boolean intoBuffer(SimulatedSpectrometer s, Coefficients c, boolean wavelength, boolean strayLight,
            boolean nonlinearity) {
        if (s != null) {
            try {
                s.setCoefficientsIntoBuffer(c, wavelength, strayLight, nonlinearity);
                return true;
            } catch (IllegalArgumentException e) {
                fail(e);
            }
        }
        return false;
    }

    private boolean intoEeprom(SimulatedSpectrometer s, Coefficients c, boolean wavelength, boolean strayLight,
            boolean nonlinearity) {
        if (s != null) {
            try {
                s.setCoefficientsIntoEeprom(c, wavelength, strayLight, nonlinearity);
                return true;
            } catch (IllegalArgumentException e) {
                fail(e);
            }
        }
        return false;
    }

    private void setTriggerMode(SimulatedSpectrometer s, int mode) {
        if (s != null) {
            try {
                s.setTriggerMode(mode);
            } catch (IllegalArgumentException e) {
                fail(e);
            }
        }
    }

    private static boolean setNonlinearity(SimulatedSpectrometer s, int enable) {
        if (s == null) {
            return false;
        }
        s.setCorrectNonlinearity(enable != 0);
        return true;
    }

    /** The spectra of one high-speed acquisition, with their saturation flags and time stamps. */
    private static final class HighSpeedRun {
        final double[][] spectra;
        final boolean[] saturated;
        final HighResTimeStamp[] stamps;
        private int acquired;

        HighSpeedRun(int capacity) {
            spectra = new double[capacity][];
            saturated = new boolean[capacity];
            stamps = new HighResTimeStamp[capacity];
        }

        synchronized int acquired() {
            return acquired;
        }

        synchronized void fill(SimulatedSpectrometer s) {
            acquired = 0;
            long start = System.currentTimeMillis() * 1_000_000L;
            for (int k = 0; k < spectra.length; k++) {
                long stepNanos;
                synchronized (s) {
                    spectra[k] = s.acquire();
                    saturated[k] = s.saturated();
                    stepNanos = 1000L * s.integrationMicros() * s.scansToAverage();
                }
                long at = start + k * stepNanos;
                stamps[k] = CallLog.quietly(() -> new SimulatedTimeStamp(at));
                acquired = k + 1;
            }
        }
    }

    private void highSpeedAcquire(SimulatedSpectrometer s) {
        if (s == null) {
            return;
        }
        HighSpeedRun run;
        synchronized (lock) {
            run = highSpeed;
        }
        if (run == null) {
            fail(new IllegalStateException("no high-speed buffer allocated"));
            return;
        }
        run.fill(s);
    }

    /** The last high-speed acquisition when it holds spectrum k, else null after storing the failure. */
    private HighSpeedRun highSpeedRun(int k) {
        HighSpeedRun run;
        synchronized (lock) {
            run = highSpeed;
        }
        int n = run == null ? 0 : run.acquired();
        if (k < 0 || k >= n) {
            fail(new IndexOutOfBoundsException("high-speed spectrum " + k + " out of range (" + n + " acquired)"));
            return null;
        }
        return run;
    }

    private void fail(Throwable t) {
        StringWriter trace = new StringWriter();
        try (PrintWriter out = new PrintWriter(trace)) {
            t.printStackTrace(out);
        }
        lastFailure = new Failure(t.toString(), trace.toString());
    }

    private void setIntegrationTime(SimulatedSpectrometer s, int micros) {
        if (s != null) {
            try {
                s.setIntegrationMicros(micros);
            } catch (IllegalArgumentException e) {
                fail(e);
            }
        }
    }

    private void setScansToAverage(SimulatedSpectrometer s, int scans) {
        if (s != null) {
            try {
                s.setScansToAverage(scans);
            } catch (IllegalArgumentException e) {
                fail(e);
            }
        }
    }

    private void setBoxcarWidth(SimulatedSpectrometer s, int width) {
        if (s != null) {
            try {
                s.setBoxcarWidth(width);
            } catch (IllegalArgumentException e) {
                fail(e);
            }
        }
    }

    private double wavelength(SimulatedSpectrometer s, int pixel) {
        if (s != null) {
            try {
                return s.wavelength(pixel);
            } catch (IndexOutOfBoundsException e) {
                fail(e);
            }
        }
        return 0.0;
    }

    private static double coefficient(SimulatedSpectrometer s, int k) {
        return s == null ? 0.0 : s.wavelengthCoefficient(k);
    }

    private boolean export(SimulatedSpectrometer s, String fileName, double[] spectrum, String userName) {
        if (s == null) {
            return false;
        }
        try {
            if (fileName == null || fileName.isEmpty()) {
                throw new IllegalArgumentException("no file name given");
            }
            if (spectrum == null) {
                throw new IllegalArgumentException("no spectrum given");
            }
            if (spectrum.length != s.pixels()) {
                throw new IllegalArgumentException("spectrum has " + spectrum.length
                    + " values but spectrometer " + s.serialNumber() + " has " + s.pixels() + " pixels");
            }
            String comment = "Serial: " + s.serialNumber() + ", Model: " + s.modelName()
                + ", User: " + (userName == null ? "" : userName);
            SpcWriter.write(fileName, s.wavelengths(), spectrum, s.serialNumber(), comment,
                LocalDateTime.now());
            return true;
        } catch (IOException | RuntimeException e) {
            fail(e);
            return false;
        }
    }
}
