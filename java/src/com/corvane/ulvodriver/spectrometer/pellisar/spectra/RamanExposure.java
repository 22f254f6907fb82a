package com.corvane.ulvodriver.spectrometer.pellisar.spectra;

import com.corvane.standin.CallLog;
import com.corvane.standin.raman.RamanInstrument;
import com.corvane.ulvodriver.spectrometer.pellisar.constants.PellisarConstants;
import com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer.Pellisar;
import java.util.EventObject;

/**
 * The record of one exposure run of a Raman spectrometer, as an event of its model. Built from a
 * simulated spectrometer it starts as that object's last run on its instrument (a run is the
 * object's that took it, see {@link RamanInstrument}): its exposure type, the shutter state the
 * exposures saw, the number of exposures, the exposure time (ms), the instrument's 16 bits per
 * pixel and the image of the last exposure (CCD rows of columns); before the object's first run
 * the type is none and there are no exposures, with the instrument's exposure time, shutter and
 * bits per pixel. Built from no spectrometer, it holds what nothing gave it yet: 0 everywhere and no
 * image. The setters change the record only.
 */
public class RamanExposure extends EventObject {
    private static final long serialVersionUID = 1L;

    private byte shutterState = PellisarConstants.SHUTTER_STATE_CLOSE;
    private byte exposureType = PellisarConstants.EXPOSURE_TYPE_NONE;
    private short exposuresToAverage;
    private int[][] imageData = new int[0][];
    private int bitsPerPixel;
    private int exposureTime;

    protected RamanExposure() {
        super(CallLog.class);
    }

    public RamanExposure(Pellisar source) {
        super(source == null ? (Object) CallLog.class : source);
        CallLog.record(this, "<init>", source);
        if (source == null) {
            return;
        }
        RamanInstrument r = source.instrument();
        bitsPerPixel = RamanInstrument.BITS_PER_PIXEL;
        synchronized (r) {
            exposureTime = r.exposureMillis();
            RamanInstrument.Run run = r.lastRun(source);
            if (run.complete()) {
                exposureType = run.type();
                shutterState = run.shutter();
                exposuresToAverage = (short) run.count();
                imageData = run.image();
            } else {
                shutterState = r.shutterState();
            }
        }
    }

    public synchronized byte getShutterState() {
        CallLog.record(this, "getShutterState");
        return CallLog.returned(shutterState);
    }

    public synchronized void setShutterState(byte state) {
        CallLog.record(this, "setShutterState", state);
        shutterState = state;
    }

    public synchronized byte getExposureType() {
        CallLog.record(this, "getExposureType");
        return CallLog.returned(exposureType);
    }

    public synchronized void setExposureType(byte type) {
        CallLog.record(this, "setExposureType", type);
        exposureType = type;
    }

    public synchronized short getExposuresToAverage() {
        CallLog.record(this, "getExposuresToAverage");
        return CallLog.returned(exposuresToAverage);
    }

    public synchronized void setExposuresToAverage(short count) {
        CallLog.record(this, "setExposuresToAverage", count);
        exposuresToAverage = count;
    }

    /** A copy of the image, row by row. */
    public synchronized int[][] getImageData() {
        CallLog.record(this, "getImageData");
        int[][] copy = new int[imageData.length][];
        for (int i = 0; i < copy.length; i++) {
            copy[i] = imageData[i] == null ? null : imageData[i].clone();
        }
        return CallLog.returned(copy);
    }

    public synchronized void setImageData(int[][] image) {
        CallLog.record(this, "setImageData", (Object) image);
        imageData = image == null ? new int[0][] : image;
    }

    /** The exposure type as text: "None", "Light", "Dark", "Reference", or "Unknown (n)". */
    public synchronized String getStrExposureType() {
        CallLog.record(this, "getStrExposureType");
        String text;
        if (exposureType == PellisarConstants.EXPOSURE_TYPE_NONE) {
            text = "None";
        } else if (exposureType == PellisarConstants.EXPOSURE_TYPE_LIGHT) {
            text = "Light";
        } else if (exposureType == PellisarConstants.EXPOSURE_TYPE_DARK) {
            text = "Dark";
        } else if (exposureType == PellisarConstants.EXPOSURE_TYPE_REFERENCE) {
            text = "Reference";
        } else {
            text = "Unknown (" + exposureType + ")";
        }
        return CallLog.returned(text);
    }

    public synchronized int getBitsPerPixel() {
        CallLog.record(this, "getBitsPerPixel");
        return CallLog.returned(bitsPerPixel);
    }

    public synchronized void setBitsPerPixel(int bits) {
        CallLog.record(this, "setBitsPerPixel", bits);
        bitsPerPixel = bits;
    }

    /** The exposure time, ms. */
    public synchronized int getExposureTime() {
        CallLog.record(this, "getExposureTime");
        return CallLog.returned(exposureTime);
    }

    public synchronized void setExposureTime(int millis) {
        CallLog.record(this, "setExposureTime", millis);
        exposureTime = millis;
    }
}
