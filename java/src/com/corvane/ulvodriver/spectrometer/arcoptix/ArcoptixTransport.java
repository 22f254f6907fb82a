package com.corvane.ulvodriver.spectrometer.arcoptix;

import com.corvane.standin.CallLog;
import com.corvane.standin.network.NetworkLink;

/**
 * The stand-in's Arcoptix transport: one TCP connection to a hub ({@code NetworkSpectrometerServer}
 * in the stand-in) through {@link NetworkLink}, on which it discovers and claims a spectrometer
 * and asks it for its identity, settings, wavelengths and spectrum.
 *
 * <p>{@link #connectToHub} and {@link #reconnectToHub} answer true once connected; a port outside
 * 1 to 65535, a refused connection, an unknown host and a hub that does not answer throw with a
 * message that says so, as do a read time-out and a peer that closes mid-reply on any later
 * request (the connection is then closed). {@link #claimSpectrometer} and {@link #setGain} answer false for a
 * serial number or a gain that the hub refuses; {@link #nop} answers false when not connected or
 * when the hub does not answer. Every member records its call in {@link CallLog}.
 */
public class ArcoptixTransport {
    private final NetworkLink link = new NetworkLink("ArcoptixTransport");
    private String[] discovered = new String[0];
    private String claimed;

    public ArcoptixTransport() {
        CallLog.record(this, "<init>");
    }

    /** The connection, for the spectrometer model built on this transport. */
    NetworkLink link() {
        return link;
    }

    public synchronized boolean isClaimed() {
        CallLog.record(this, "isClaimed");
        return CallLog.returned(claimed != null);
    }

    public synchronized boolean claimSpectrometer(String serialNumber) {
        CallLog.record(this, "claimSpectrometer", serialNumber);
        try {
            link.request("CLAIM " + serialNumber);
        } catch (IllegalArgumentException refused) {
            return CallLog.returned(false);
        }
        claimed = serialNumber;
        return CallLog.returned(true);
    }

    public synchronized boolean reconnectToHub(String address, int port) {
        CallLog.record(this, "reconnectToHub", address, port);
        return CallLog.returned(open(address, port));
    }

    public synchronized boolean connectToHub(String address, int port) {
        CallLog.record(this, "connectToHub", address, port);
        return CallLog.returned(open(address, port));
    }

    private boolean open(String address, int port) {
        link.connect(address, port);
        claimed = null;
        link.text("HELLO");
        return true;
    }

    public synchronized void disconnect() {
        CallLog.record(this, "disconnect");
        link.close();
        claimed = null;
    }

    public synchronized int discoverAllSpectrometers() {
        CallLog.record(this, "discoverAllSpectrometers");
        String list = link.text("DISCOVER").trim();
        discovered = list.isEmpty() ? new String[0] : list.split("\\s+");
        return CallLog.returned(discovered.length);
    }

    public String getIPAddress() {
        CallLog.record(this, "getIPAddress");
        return CallLog.returned(link.address());
    }

    public int getPort() {
        CallLog.record(this, "getPort");
        return CallLog.returned(link.port());
    }

    public int getMaximumIntensity() {
        CallLog.record(this, "getMaximumIntensity");
        return CallLog.returned(link.integer("MAX_INTENSITY"));
    }

    public synchronized int getNumberOfDiscoveredSpectrometers() {
        CallLog.record(this, "getNumberOfDiscoveredSpectrometers");
        return CallLog.returned(discovered.length);
    }

    public synchronized String getSerialNumberOfClaimedSpectrometer() {
        CallLog.record(this, "getSerialNumberOfClaimedSpectrometer");
        return CallLog.returned(claimed);
    }

    /** The serial number of discovered spectrometer {@code index} (from 0). */
    public synchronized String getSerialNumber(int index) {
        CallLog.record(this, "getSerialNumber", index);
        if (index < 0 || index >= discovered.length) {
            throw new IndexOutOfBoundsException("spectrometer " + index + " out of range (" + discovered.length
                + " discovered)");
        }
        return CallLog.returned(discovered[index]);
    }

    public int getTotalNumberOfPixels() {
        CallLog.record(this, "getTotalNumberOfPixels");
        return CallLog.returned(link.integer("PIXELS"));
    }

    public double[] getWavelengths() {
        CallLog.record(this, "getWavelengths");
        return CallLog.returned(link.reals("WAVELENGTHS"));
    }

    public String getFirmwareVersion() {
        CallLog.record(this, "getFirmwareVersion");
        return CallLog.returned(link.text("FIRMWARE"));
    }

    public int getGain() {
        CallLog.record(this, "getGain");
        return CallLog.returned(link.integer("GAIN"));
    }

    public boolean setGain(int gain) {
        CallLog.record(this, "setGain", gain);
        try {
            link.request("SET_GAIN " + gain);
            return CallLog.returned(true);
        } catch (IllegalArgumentException refused) {
            return CallLog.returned(false);
        }
    }

    /** The saturation level in counts. */
    public double getSaturationFromSpectrometer() {
        CallLog.record(this, "getSaturationFromSpectrometer");
        return CallLog.returned((double) link.integer("SATURATION"));
    }

    /** The saturation level as a fraction of the maximum intensity. */
    public double getSaturationRatio() {
        CallLog.record(this, "getSaturationRatio");
        double ratio = (double) link.integer("SATURATION") / link.integer("MAX_INTENSITY");
        return CallLog.returned(ratio);
    }

    public double[] getSpectrum() {
        CallLog.record(this, "getSpectrum");
        return CallLog.returned(link.reals("SPECTRUM"));
    }

    public boolean isConnected() {
        CallLog.record(this, "isConnected");
        return CallLog.returned(link.isConnected());
    }

    public boolean nop() {
        CallLog.record(this, "nop");
        if (!link.isConnected()) {
            return CallLog.returned(false);
        }
        try {
            link.request("NOP");
            return CallLog.returned(true);
        } catch (IllegalStateException lost) {
            return CallLog.returned(false);
        }
    }
}
