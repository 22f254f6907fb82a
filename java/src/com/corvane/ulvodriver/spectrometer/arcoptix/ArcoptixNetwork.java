package com.corvane.ulvodriver.spectrometer.arcoptix;

import com.corvane.standin.CallLog;
import com.corvane.standin.Quote;
import com.corvane.standin.Simulated;
import com.corvane.standin.StandIns;
import com.corvane.standin.device.Simulation;
import com.corvane.standin.network.NetworkLink;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectrometer.NetworkSpectrometer;

/**
 * The stand-in's Arcoptix network spectrometer: the spectrometer with the given serial number
 * behind an {@link ArcoptixTransport}. {@link #connectToSource} connects the transport to a hub
 * and {@link #openSpectrometer} claims the spectrometer (refused when the hub does not offer it);
 * identity, gain, integration time and spectra are asked of it through the transport, with the
 * transport's errors; {@link #setTimeout} sets the transport's read time-out. It has one channel.
 * Members it does not simulate throw {@link StandIns#notSimulated}. Every member records its call
 * in {@link CallLog}.
 */
public class ArcoptixNetwork extends NetworkSpectrometer implements Simulated {
    private final ArcoptixTransport transport;
    private final String serialNumber;

    public ArcoptixNetwork(ArcoptixTransport transport, String serialNumber) {
        CallLog.record(this, "<init>", transport, serialNumber);
        if (transport == null) {
            throw new IllegalArgumentException("ArcoptixNetwork: no transport given");
        }
        this.transport = transport;
        this.serialNumber = serialNumber;
    }

    @Override
    public void openSpectrometer(int index) {
        CallLog.record(this, "openSpectrometer", index);
        if (!CallLog.quietly(() -> transport.claimSpectrometer(serialNumber))) {
            throw new IllegalStateException("ArcoptixNetwork: the hub at " + transport.link().address() + ":"
                + transport.link().port() + " offers no spectrometer " + Quote.text(serialNumber));
        }
    }

    @Override
    public String getAddress() {
        CallLog.record(this, "getAddress");
        return CallLog.returned(transport.link().address());
    }

    @Override
    public int getPort() {
        CallLog.record(this, "getPort");
        return CallLog.returned(transport.link().port());
    }

    public boolean isConnected() {
        CallLog.record(this, "isConnected");
        return CallLog.returned(transport.link().isConnected());
    }

    public void connectToSource(String address, int port) {
        CallLog.record(this, "connectToSource", address, port);
        CallLog.quietly(() -> transport.connectToHub(address, port));
    }

    public void disconnect() {
        CallLog.record(this, "disconnect");
        disconnectQuietly();
    }

    /** Sets the transport's read time-out in ms; answers the previous one. */
    @Override
    public int setTimeout(int millis) {
        CallLog.record(this, "setTimeout", millis);
        return CallLog.returned(transport.link().setReadMillis(millis));
    }

    public GUIProvider[] getGUIFeatures() {
        throw StandIns.notSimulated(this, "getGUIFeatures");
    }

    @Override
    public String getSerialNumber() {
        CallLog.record(this, "getSerialNumber");
        return CallLog.returned(serialNumber);
    }

    @Override
    public String getFirmwareVersion() {
        CallLog.record(this, "getFirmwareVersion");
        return CallLog.returned(transport.link().text("FIRMWARE"));
    }

    public int getGain() {
        CallLog.record(this, "getGain");
        return CallLog.returned(transport.link().integer("GAIN"));
    }

    /** Sets the gain; a value the spectrometer refuses throws IllegalArgumentException. */
    public void setGain(int gain) {
        CallLog.record(this, "setGain", gain);
        transport.link().request("SET_GAIN " + gain);
    }

    @Override
    public void closeSpectrometer() {
        CallLog.record(this, "closeSpectrometer");
        disconnectQuietly();
    }

    /** The same as {@code closeSpectrometer()}: the connection closes. */
    @Override
    public void close() {
        CallLog.record(this, "close");
        disconnectQuietly();
    }

    private void disconnectQuietly() {
        CallLog.quietly(() -> {
            transport.disconnect();
            return null;
        });
    }

    @Override
    public String getInfo(int slot) {
        CallLog.record(this, "getInfo", slot);
        return CallLog.returned(transport.link().text("INFO " + slot));
    }

    @Override
    public String getName() {
        CallLog.record(this, "getName");
        return CallLog.returned("Arcoptix " + serialNumber);
    }

    @Override
    public int getNumberOfChannels() {
        CallLog.record(this, "getNumberOfChannels");
        return CallLog.returned(1);
    }

    @Override
    public int getNumberOfEnabledChannels() {
        CallLog.record(this, "getNumberOfEnabledChannels");
        return CallLog.returned(1);
    }

    @Override
    public int getNumberOfPixels() {
        CallLog.record(this, "getNumberOfPixels");
        return CallLog.returned(transport.link().integer("PIXELS"));
    }

    @Override
    public int getNumberOfPixels(int channel) {
        CallLog.record(this, "getNumberOfPixels", channel);
        Simulation.checkSingleChannel(channel);
        return CallLog.returned(transport.link().integer("PIXELS"));
    }

    @Override
    public int getActualIntegrationTime() {
        CallLog.record(this, "getActualIntegrationTime");
        return CallLog.returned(transport.link().integer("GET_INTEGRATION"));
    }

    @Override
    public int getMaxIntensity() {
        CallLog.record(this, "getMaxIntensity");
        return CallLog.returned(transport.link().integer("MAX_INTENSITY"));
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned("ArcoptixNetwork " + serialNumber);
    }

    @Override
    public void setStrobeEnable(boolean on) {
        CallLog.record(this, "setStrobeEnable", on);
        transport.link().request("STROBE " + (on ? 1 : 0));
    }

    @Override
    public void setIntegrationTime(int micros) {
        CallLog.record(this, "setIntegrationTime", micros);
        transport.link().request("SET_INTEGRATION " + micros);
    }

    /** Measures a spectrum: into the given record when the stand-in made it, else into a new one. */
    @Override
    public Spectrum getSpectrum(Spectrum spectrum) {
        CallLog.record(this, "getSpectrum", spectrum);
        return CallLog.returned(NetworkLink.measured(spectrum, transport.link().reals("SPECTRUM")));
    }

    public void reconnect() {
        CallLog.record(this, "reconnect");
        transport.link().reconnect();
    }
}
