package com.corvane.ulvodriver.spectrometer.velmorusb;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.legacy.SimulatedChannel;
import com.corvane.standin.legacy.SimulatedConverter;
import com.corvane.standin.legacy.SimulatedLegacyModel;
import com.corvane.standin.legacy.SimulatedMultiChannel;
import com.corvane.ulvodriver.features.continuousstrobe.ContinuousStrobe;
import com.corvane.ulvodriver.features.multichannelprovider.MultiChannelImpl;
import com.corvane.ulvodriver.interfaces.AcquisitionPropertiesListener;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.UlvoDriverDispatchListener;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import com.corvane.ulvodriver.spectrometer.SpectrometerChannel;
import com.corvane.ulvodriver.spectrometer.SpectrometerStatus;
import java.util.List;

/**
 * The VelmorUSB multichannel A/D converter of the stand-in driver (see
 * {@link SimulatedLegacyModel} and {@link SimulatedConverter}): its channels are
 * {@link VelmorChannel}s, the calibration members cover the present channels in order, and the
 * integration time applies to every present channel. The continuous strobe is the master
 * bench's. Made with a number, it opens that spectrometer. The rotator is the converter's switch
 * while the object has it open; closed, the object keeps the switch it had, and a setting made
 * meanwhile goes to the converter it opens next.
 */
public class VelmorUSB extends SimulatedLegacyModel implements SimulatedMultiChannel {
    /** The memory slot of the master bench that keeps the deep-well mode ("1" on). */
    public static byte DW_INFO_SLOT = 19;

    private final SimulatedConverter converter = new SimulatedConverter(this);

    public VelmorUSB(int index) {
        CallLog.record(this, "<init>", index);
        open(index);
    }

    public VelmorUSB() {
        CallLog.record(this, "<init>");
    }

    @Override
    public SimulatedConverter simulatedConverter() {
        return converter;
    }

    // ---- the converter's channels as the model's -----------------------------------------

    @Override
    protected Object opened(int index, SimulatedSpectrometer device) {
        return converter.opened(index, device, DW_INFO_SLOT);
    }

    @Override
    protected void closing(Object part, boolean reopening) {
        converter.closing(part, reopening);
    }

    @Override
    protected int[] channelNumbers() {
        return converter.presentChannels();
    }

    @Override
    public SimulatedSpectrometer channelDevice(int c) {
        return converter.bench(c);
    }

    @Override
    protected int spectrumChannel() {
        return converter.spectrumChannel();
    }

    @Override
    protected SimulatedSpectrometer spectrumBench() {
        return converter.spectrumBench();
    }

    @Override
    protected SimulatedSpectrometer[] benches() {
        return converter.presentBenches();
    }

    @Override
    protected SimulatedChannel newChannel(Coefficients record, int c) {
        return new VelmorChannel(this, record, c);
    }

    @Override
    protected SpectrometerChannel[] channelObjects() {
        return converter.channelObjects();
    }

    @Override
    protected void setIntegrationMicros(int micros) {
        converter.setIntegrationTime(micros);
    }

    @Override
    protected List<GUIProvider> guiFeatures() {
        List<GUIProvider> g = super.guiFeatures();
        g.add(new MultiChannelImpl(quietly(super::getKeshUsb), this, 0));
        return g;
    }

    // ---- own members -----------------------------------------------------------------

    public int getDeepWellMinimumIntegrationTime() {
        CallLog.record(this, "getDeepWellMinimumIntegrationTime");
        return CallLog.returned(converter.deepWellMinimum());
    }

    public void addUlvoDriverDispatchListener(UlvoDriverDispatchListener listener) {
        CallLog.record(this, "addUlvoDriverDispatchListener", listener);
        converter.addDispatchListener(listener);
    }

    public void removeUlvoDriverDispatchListener(UlvoDriverDispatchListener listener) {
        CallLog.record(this, "removeUlvoDriverDispatchListener", listener);
        converter.removeDispatchListener(listener);
    }

    public void addAcquisitionPropertiesListener(AcquisitionPropertiesListener listener) {
        CallLog.record(this, "addAcquisitionPropertiesListener", listener);
        converter.addPropertiesListener(listener);
    }

    public void removeAcquisitionPropertiesListener(AcquisitionPropertiesListener listener) {
        CallLog.record(this, "removeAcquisitionPropertiesListener", listener);
        converter.removePropertiesListener(listener);
    }

    /** The status of the master channel. */
    public SpectrometerStatus readStatus() {
        CallLog.record(this, "readStatus");
        return CallLog.returned(quietly(super::getStatus));
    }

    public void setDeepWell(boolean on) {
        CallLog.record(this, "setDeepWell", on);
        converter.setDeepWell(on);
    }

    // Members that Spectrometer declares too: the converter's answer, not the inherited one.

    @Override
    public int getNumberOfChannels() {
        return SimulatedMultiChannel.super.getNumberOfChannels();
    }

    @Override
    public int getNumberOfEnabledChannels() {
        return SimulatedMultiChannel.super.getNumberOfEnabledChannels();
    }

    @Override
    public int[] getChannelIndices() {
        return SimulatedMultiChannel.super.getChannelIndices();
    }

    @Override
    public boolean isRotatorEnabled() {
        return SimulatedMultiChannel.super.isRotatorEnabled();
    }

    @Override
    public void setRotatorEnabled(boolean on) {
        SimulatedMultiChannel.super.setRotatorEnabled(on);
    }

    private ContinuousStrobe strobe() {
        return (ContinuousStrobe) device().feature(FeatureKind.CONTINUOUS_STROBE);
    }

    public void setContinuousStrobeDelay(int counts) {
        CallLog.record(this, "setContinuousStrobeDelay", counts);
        ContinuousStrobe s = strobe();
        quietly(() -> s.setContinuousStrobeDelay(counts));
    }

    public int getContinuousStrobeDelayMinimum() {
        CallLog.record(this, "getContinuousStrobeDelayMinimum");
        ContinuousStrobe s = strobe();
        return CallLog.returned(quietly(s::getContinuousStrobeDelayMinimum));
    }

    public int getContinuousStrobeDelayMaximum() {
        CallLog.record(this, "getContinuousStrobeDelayMaximum");
        ContinuousStrobe s = strobe();
        return CallLog.returned(quietly(s::getContinuousStrobeDelayMaximum));
    }

    public int getContinuousStrobeDelayIncrement(int counts) {
        CallLog.record(this, "getContinuousStrobeDelayIncrement", counts);
        ContinuousStrobe s = strobe();
        return CallLog.returned(quietly(() -> s.getContinuousStrobeDelayIncrement(counts)));
    }

    public double continuousStrobeCountsToMicros(int counts) {
        CallLog.record(this, "continuousStrobeCountsToMicros", counts);
        ContinuousStrobe s = strobe();
        return CallLog.returned(quietly(() -> s.continuousStrobeCountsToMicros(counts)));
    }

}
