package com.corvane.ulvodriver.features.gain;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.features.USBFeature;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.arcoptix.ArcoptixNetwork;

/**
 * The stand-in's gain feature of an Arcoptix network spectrometer: it reads and sets the gain of
 * the spectrometer it was made for, with that spectrometer's errors (a gain out of range, a lost
 * connection). Every member records its call in {@link CallLog}.
 */
public class GainImpl extends USBFeature implements GainInterface {
    private final ArcoptixNetwork spectrometer;

    public GainImpl(USBInterface usb, ArcoptixNetwork spectrometer) {
        CallLog.record(this, "<init>", usb, spectrometer);
        if (spectrometer == null) {
            throw new IllegalArgumentException("GainImpl: no spectrometer given");
        }
        this.spectrometer = spectrometer;
    }

    @Override
    public int getGain() {
        CallLog.record(this, "getGain");
        return CallLog.returned((int) CallLog.quietly(spectrometer::getGain));
    }

    @Override
    public void setGain(int gain) {
        CallLog.record(this, "setGain", gain);
        CallLog.quietly(() -> {
            spectrometer.setGain(gain);
            return null;
        });
    }

    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        return CallLog.returned(new String[] {GainGUIProvider.class.getName()});
    }
}
