package com.corvane.standin.legacy;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.features.multichannelprovider.MultiChannelListener;
import com.corvane.ulvodriver.features.multichannelprovider.MultiChannelProvider;
import com.corvane.ulvodriver.spectrometer.SpectrometerChannel;

/**
 * The multichannel members as the converter model and its multichannel feature answer them, over
 * the model's converter ({@link SimulatedConverter}). {@code getNumberOfChannels} counts every
 * channel input, present or not; {@code getChannelIndices} gives the enabled channels. Every
 * member records its call.
 */
public interface SimulatedMultiChannel extends MultiChannelProvider {
    /** The converter these members work on. */
    SimulatedConverter simulatedConverter();

    @Override
    default int getNumberOfChannels() {
        CallLog.record(this, "getNumberOfChannels");
        simulatedConverter().presentChannels();
        return CallLog.returned(SimulatedConverter.CHANNELS);
    }

    @Override
    default boolean[] getChannelsPresent() {
        CallLog.record(this, "getChannelsPresent");
        return CallLog.returned(simulatedConverter().channelsPresent());
    }

    @Override
    default boolean isChannelPresent(int c) {
        CallLog.record(this, "isChannelPresent", c);
        return CallLog.returned(simulatedConverter().isPresent(c));
    }

    @Override
    default int getNumberOfEnabledChannels() {
        CallLog.record(this, "getNumberOfEnabledChannels");
        return CallLog.returned(simulatedConverter().numberOfEnabledChannels());
    }

    @Override
    default void setChannels(SpectrometerChannel[] channels) {
        CallLog.record(this, "setChannels", (Object) channels);
        simulatedConverter().setChannels(channels);
    }

    @Override
    default int[] getChannelIndices() {
        CallLog.record(this, "getChannelIndices");
        return CallLog.returned(simulatedConverter().enabledChannels());
    }

    @Override
    default void setChannelMux(int c) {
        CallLog.record(this, "setChannelMux", c);
        simulatedConverter().setMux(c);
    }

    @Override
    default void setChannelStatus(int c, boolean enabled) {
        CallLog.record(this, "setChannelStatus", c, enabled);
        simulatedConverter().setEnabled(c, enabled);
    }

    @Override
    default void setDeepWellStatus(boolean on) {
        CallLog.record(this, "setDeepWellStatus", on);
        simulatedConverter().setDeepWell(on);
    }

    @Override
    default void setChannelPresent(int c, boolean present) {
        CallLog.record(this, "setChannelPresent", c, present);
        simulatedConverter().setPresent(c, present);
    }

    @Override
    default boolean isRotatorEnabled() {
        CallLog.record(this, "isRotatorEnabled");
        return CallLog.returned(simulatedConverter().rotator());
    }

    @Override
    default boolean isDeepWell() {
        CallLog.record(this, "isDeepWell");
        return CallLog.returned(simulatedConverter().deepWell());
    }

    @Override
    default void setRotatorEnabled(boolean on) {
        CallLog.record(this, "setRotatorEnabled", on);
        simulatedConverter().setRotator(on);
    }

    @Override
    default boolean isInterpolationEnabled() {
        CallLog.record(this, "isInterpolationEnabled");
        return CallLog.returned(simulatedConverter().interpolation());
    }

    @Override
    default void setInterpolationEnabled(boolean on) {
        CallLog.record(this, "setInterpolationEnabled", on);
        simulatedConverter().setInterpolation(on);
    }

    @Override
    default void addChannelListener(MultiChannelListener listener) {
        CallLog.record(this, "addChannelListener", listener);
        simulatedConverter().addChannelListener(listener);
    }

    @Override
    default void removeChannelListener(MultiChannelListener listener) {
        CallLog.record(this, "removeChannelListener", listener);
        simulatedConverter().removeChannelListener(listener);
    }
}
