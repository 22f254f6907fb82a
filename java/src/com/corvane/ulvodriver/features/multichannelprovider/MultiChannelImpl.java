package com.corvane.ulvodriver.features.multichannelprovider;

import com.corvane.standin.CallLog;
import com.corvane.standin.models.SimulatedConverter;
import com.corvane.ulvodriver.features.USBFeature;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.SpectrometerChannel;
import com.corvane.ulvodriver.spectrometer.velmorusb.VelmorUSB;

/**
 * The multichannel feature of a VelmorUSB: the converter's channels, deep well, rotator,
 * interpolation and channel listeners ({@link SimulatedConverter}), reached through the feature.
 * The number it is made with is the feature's slot in the driver; the simulation does not use
 * it. Every member records its call.
 */
public class MultiChannelImpl extends USBFeature implements MultiChannelProvider, GUIProvider {
    private final SimulatedConverter converter;

    public MultiChannelImpl(USBInterface usb, VelmorUSB model, int slot) {
        CallLog.record(this, "<init>", usb, model, slot);
        if (model == null) {
            throw new IllegalArgumentException("the multichannel feature needs its VelmorUSB");
        }
        converter = SimulatedConverter.of(model);
    }

    @Override
    public int getNumberOfChannels() {
        CallLog.record(this, "getNumberOfChannels");
        converter.presentChannels();
        return CallLog.returned(SimulatedConverter.CHANNELS);
    }

    @Override
    public void setChannels(SpectrometerChannel[] channels) {
        CallLog.record(this, "setChannels", (Object) channels);
        converter.setChannels(channels);
    }

    @Override
    public boolean[] getChannelsPresent() {
        CallLog.record(this, "getChannelsPresent");
        return CallLog.returned(converter.channelsPresent());
    }

    @Override
    public void setChannelStatus(int c, boolean enabled) {
        CallLog.record(this, "setChannelStatus", c, enabled);
        converter.setEnabled(c, enabled);
    }

    @Override
    public boolean isChannelPresent(int c) {
        CallLog.record(this, "isChannelPresent", c);
        return CallLog.returned(converter.isPresent(c));
    }

    @Override
    public int getNumberOfEnabledChannels() {
        CallLog.record(this, "getNumberOfEnabledChannels");
        return CallLog.returned(converter.numberOfEnabledChannels());
    }

    @Override
    public void setChannelMux(int c) {
        CallLog.record(this, "setChannelMux", c);
        converter.setMux(c);
    }

    @Override
    public void setChannelPresent(int c, boolean present) {
        CallLog.record(this, "setChannelPresent", c, present);
        converter.setPresent(c, present);
    }

    @Override
    public void setDeepWellStatus(boolean on) {
        CallLog.record(this, "setDeepWellStatus", on);
        converter.setDeepWell(on);
    }

    @Override
    public int[] getChannelIndices() {
        CallLog.record(this, "getChannelIndices");
        return CallLog.returned(converter.enabledChannels());
    }

    @Override
    public boolean isDeepWell() {
        CallLog.record(this, "isDeepWell");
        return CallLog.returned(converter.deepWell());
    }

    @Override
    public boolean isRotatorEnabled() {
        CallLog.record(this, "isRotatorEnabled");
        return CallLog.returned(converter.rotator());
    }

    @Override
    public void setRotatorEnabled(boolean on) {
        CallLog.record(this, "setRotatorEnabled", on);
        converter.setRotator(on);
    }

    @Override
    public boolean isInterpolationEnabled() {
        CallLog.record(this, "isInterpolationEnabled");
        return CallLog.returned(converter.interpolation());
    }

    @Override
    public void setInterpolationEnabled(boolean on) {
        CallLog.record(this, "setInterpolationEnabled", on);
        converter.setInterpolation(on);
    }

    @Override
    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        return CallLog.returned(new String[] {
            "com.corvane.ulvodriver.features.multichannelprovider.MultiChannelGUIProvider"});
    }

    @Override
    public void addChannelListener(MultiChannelListener listener) {
        CallLog.record(this, "addChannelListener", listener);
        converter.addChannelListener(listener);
    }

    @Override
    public void removeChannelListener(MultiChannelListener listener) {
        CallLog.record(this, "removeChannelListener", listener);
        converter.removeChannelListener(listener);
    }
}
