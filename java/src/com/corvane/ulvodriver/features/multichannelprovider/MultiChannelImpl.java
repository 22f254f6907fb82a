package com.corvane.ulvodriver.features.multichannelprovider;

import com.corvane.standin.CallLog;
import com.corvane.standin.legacy.SimulatedConverter;
import com.corvane.standin.legacy.SimulatedMultiChannel;
import com.corvane.ulvodriver.features.USBFeature;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.velmorusb.VelmorUSB;

/**
 * The multichannel feature of a VelmorUSB: the model's converter, reached through the feature.
 * The number it is made with is the feature's slot in the driver; the simulation does not use it.
 */
public class MultiChannelImpl extends USBFeature implements SimulatedMultiChannel, GUIProvider {
    private final SimulatedConverter converter;

    public MultiChannelImpl(USBInterface usb, VelmorUSB model, int slot) {
        CallLog.record(this, "<init>", usb, model, slot);
        if (model == null) {
            throw new IllegalArgumentException("the multichannel feature needs its VelmorUSB");
        }
        converter = model.simulatedConverter();
    }

    @Override
    public SimulatedConverter simulatedConverter() {
        return converter;
    }

    @Override
    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        return CallLog.returned(new String[] {
            "com.corvane.ulvodriver.features.multichannelprovider.MultiChannelGUIProvider"});
    }
}
