package com.corvane.standin.device;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.Bench;

/**
 * The optical bench record of a simulated spectrometer: its values are the text of the device's
 * bench slot ("grating 1, slit 25 um") and can be changed; every member records its call.
 */
final class SimulatedBench extends Bench {
    private String filterWavelength = "";
    private String slitSize;
    private String grating;

    SimulatedBench(String benchSlot) {
        load(benchSlot);
    }

    /** Takes the grating and slit of a bench slot's text ("grating 1, slit 25 um"). */
    synchronized void load(String benchSlot) {
        String[] parts = benchSlot.split(",\\s*slit\\s*");
        grating = parts[0].trim();
        slitSize = parts.length > 1 ? parts[1].trim() : "";
    }

    /** The bench slot's text for the grating and slit held. */
    synchronized String slotText() {
        return slitSize.isEmpty() ? grating : grating + ", slit " + slitSize;
    }

    @Override
    public synchronized boolean isDefined() {
        CallLog.record(this, "isDefined");
        return CallLog.returned(!grating.isEmpty() || !slitSize.isEmpty() || !filterWavelength.isEmpty());
    }

    @Override
    public synchronized String getFilterWavelength() {
        CallLog.record(this, "getFilterWavelength");
        return CallLog.returned(filterWavelength);
    }

    @Override
    public synchronized void setFilterWavelength(String value) {
        CallLog.record(this, "setFilterWavelength", value);
        filterWavelength = value == null ? "" : value;
    }

    @Override
    public synchronized String getSlitSize() {
        CallLog.record(this, "getSlitSize");
        return CallLog.returned(slitSize);
    }

    @Override
    public synchronized void setSlitSize(String value) {
        CallLog.record(this, "setSlitSize", value);
        slitSize = value == null ? "" : value;
    }

    @Override
    public synchronized String getGrating() {
        CallLog.record(this, "getGrating");
        return CallLog.returned(grating);
    }

    @Override
    public synchronized void setGrating(String value) {
        CallLog.record(this, "setGrating", value);
        grating = value == null ? "" : value;
    }
}
