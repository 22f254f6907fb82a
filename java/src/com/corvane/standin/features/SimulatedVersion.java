package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.version.VersionImpl;
import com.corvane.ulvodriver.interfaces.AcquisitionListener;
import java.util.ArrayList;
import java.util.List;

/**
 * The firmware version; models with an FPGA (SIM2048, SIM3648) report an advanced version. The
 * feature keeps the acquisition listeners added to it (each once).
 */
final class SimulatedVersion extends VersionImpl implements Simulated {
    private final SimulatedSpectrometer spectrometer;
    private final List<AcquisitionListener> listeners = new ArrayList<>();

    SimulatedVersion(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
    }

    @Override
    public boolean isAdvancedVersion() {
        CallLog.record(this, "isAdvancedVersion");
        return CallLog.returned(!spectrometer.modelName().equals("SIM1024"));
    }

    @Override
    public String getFirmwareVersion() {
        CallLog.record(this, "getFirmwareVersion");
        return CallLog.returned(spectrometer.firmwareVersion());
    }

    @Override
    public synchronized void addAcquisitionListener(AcquisitionListener listener) {
        CallLog.record(this, "addAcquisitionListener", listener);
        if (listener != null && !listeners.contains(listener)) {
            listeners.add(listener);
        }
    }

    @Override
    public synchronized void removeAcquisitionListener(AcquisitionListener listener) {
        CallLog.record(this, "removeAcquisitionListener", listener);
        listeners.remove(listener);
    }
}
