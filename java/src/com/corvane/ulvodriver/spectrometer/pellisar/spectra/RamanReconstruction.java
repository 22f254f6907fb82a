package com.corvane.ulvodriver.spectrometer.pellisar.spectra;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.pellisar.constants.PellisarConstants;

/**
 * A reconstructed Raman spectrum: the algorithm and the reconstruction type (the values of
 * {@code PellisarConstants}), whether it saturated, and its intensities. Nothing in the stand-in
 * fills one (the instrument hands its reconstructions out as command replies), so a new record
 * holds what nothing gave it yet: 0 for the algorithm and the type (type none), no saturation
 * and no intensities. The members store and return what was set (arrays as copies).
 */
public class RamanReconstruction {
    private byte algorithm;
    private byte reconstructionType = PellisarConstants.EXPOSURE_TYPE_NONE;
    private boolean saturated;
    private float[] intensities = new float[0];

    public RamanReconstruction() {
        CallLog.record(this, "<init>");
    }

    public synchronized byte getAlgorithm() {
        CallLog.record(this, "getAlgorithm");
        return CallLog.returned(algorithm);
    }

    public synchronized void setAlgorithm(byte value) {
        CallLog.record(this, "setAlgorithm", value);
        algorithm = value;
    }

    public synchronized byte getReconstructionType() {
        CallLog.record(this, "getReconstructionType");
        return CallLog.returned(reconstructionType);
    }

    public synchronized void setReconstructionType(byte value) {
        CallLog.record(this, "setReconstructionType", value);
        reconstructionType = value;
    }

    public synchronized boolean isSaturated() {
        CallLog.record(this, "isSaturated");
        return CallLog.returned(saturated);
    }

    public synchronized void setSaturated(boolean value) {
        CallLog.record(this, "setSaturated", value);
        saturated = value;
    }

    public synchronized float[] getIntensities() {
        CallLog.record(this, "getIntensities");
        return CallLog.returned(intensities.clone());
    }

    public synchronized void setIntensities(float[] values) {
        CallLog.record(this, "setIntensities", (Object) values);
        intensities = values == null ? new float[0] : values.clone();
    }
}
