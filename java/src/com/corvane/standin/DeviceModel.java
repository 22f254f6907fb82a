package com.corvane.standin;

import com.corvane.standin.device.SimulatedSpectrometer;

/**
 * A simulated spectrometer model object (a legacy, FPGA or binary-protocol model): the simulated
 * spectrometer behind each of its channels. Channels and feature implementations that a program
 * makes on such a model answer from that spectrometer ({@link MadeOn}).
 */
public interface DeviceModel extends Simulated {
    /**
     * The simulated spectrometer behind channel {@code channel}; a channel the model does not have
     * throws {@link IndexOutOfBoundsException}, a model that has no spectrometer open
     * {@link IllegalStateException}.
     */
    SimulatedSpectrometer channelDevice(int channel);
}
