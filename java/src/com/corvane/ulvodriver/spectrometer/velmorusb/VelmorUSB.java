package com.corvane.ulvodriver.spectrometer.velmorusb;

import com.corvane.standin.CallLog;
import com.corvane.standin.FeatureKind;
import com.corvane.standin.SimulatedSpectrometer;
import com.corvane.standin.models.SimulatedChannel;
import com.corvane.standin.models.SimulatedConverter;
import com.corvane.standin.models.SimulatedLegacyModel;
import com.corvane.ulvodriver.features.continuousstrobe.ContinuousStrobe;
import com.corvane.ulvodriver.features.multichannelprovider.MultiChannelImpl;
import com.corvane.ulvodriver.features.multichannelprovider.MultiChannelListener;
import com.corvane.ulvodriver.interfaces.AcquisitionPropertiesListener;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.UlvoDriverDispatchListener;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import com.corvane.ulvodriver.spectrometer.SpectrometerChannel;
import com.corvane.ulvodriver.spectrometer.SpectrometerStatus;
import java.util.List;

/**
 * The VelmorUSB multichannel A/D converter of the stand-in driver (see
 * {@link SimulatedLegacyModel} and {@link SimulatedConverter}): its channels are
 * {@link VelmorChannel}s, the calibration members cover the present channels in order, and the
 * integration time applies to every present channel. The continuous strobe is the master
 * bench's. Made with a number, it opens that spectrometer.
 */
public class VelmorUSB extends SimulatedLegacyModel {
    /** The memory slot of the master bench that keeps the deep-well mode ("1" on). */
    public static byte DW_INFO_SLOT = 19;

    private final SimulatedConverter converter = SimulatedConverter.of(this);

    public VelmorUSB(int index) {
        CallLog.record(this, "<init>", index);
        open(index);
    }

    public VelmorUSB() {
        CallLog.record(this, "<init>");
    }

    // ---- the converter's channels as the model's -----------------------------------------

    @Override
    protected void opened(int index) {
        converter.opened(index, device(), DW_INFO_SLOT);
    }

    @Override
    protected void closing() {
        converter.closing();
    }

    @Override
    protected int[] channelNumbers() {
        return converter.presentChannels();
    }

    @Override
    protected SimulatedSpectrometer channelDevice(int c) {
        return converter.bench(c);
    }

    @Override
    protected int spectrumChannel() {
        return converter.spectrumChannel();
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
    protected void checkIntegrationTime(int micros) {
        converter.checkIntegrationTime(micros);
    }

    @Override
    protected List<GUIProvider> guiFeatures() {
        List<GUIProvider> g = super.guiFeatures();
        g.add(new MultiChannelImpl(quietly(super::getKeshUsb), this, 0));
        return g;
    }

    // ---- own members -----------------------------------------------------------------

    @Override
    public Spectrum getSpectrum() {
        return super.getSpectrum();
    }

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

    public boolean isDeepWell() {
        CallLog.record(this, "isDeepWell");
        return CallLog.returned(converter.deepWell());
    }

    public void setDeepWell(boolean on) {
        CallLog.record(this, "setDeepWell", on);
        converter.setDeepWell(on);
    }

    /** The number of channel inputs ({@value SimulatedConverter#CHANNELS}), present or not. */
    @Override
    public int getNumberOfChannels() {
        CallLog.record(this, "getNumberOfChannels");
        device();
        return CallLog.returned(SimulatedConverter.CHANNELS);
    }

    public boolean[] getChannelsPresent() {
        CallLog.record(this, "getChannelsPresent");
        return CallLog.returned(converter.channelsPresent());
    }

    @Override
    public int getNumberOfEnabledChannels() {
        CallLog.record(this, "getNumberOfEnabledChannels");
        return CallLog.returned(converter.numberOfEnabledChannels());
    }

    public void setChannelMux(int c) {
        CallLog.record(this, "setChannelMux", c);
        converter.setMux(c);
    }

    public void setChannelPresent(int c, boolean present) {
        CallLog.record(this, "setChannelPresent", c, present);
        converter.setPresent(c, present);
    }

    public boolean isChannelPresent(int c) {
        CallLog.record(this, "isChannelPresent", c);
        return CallLog.returned(converter.isPresent(c));
    }

    public void setChannels(SpectrometerChannel[] channels) {
        CallLog.record(this, "setChannels", (Object) channels);
        converter.setChannels(channels);
    }

    public void setChannelStatus(int c, boolean enabled) {
        CallLog.record(this, "setChannelStatus", c, enabled);
        converter.setEnabled(c, enabled);
    }

    public void setDeepWellStatus(boolean on) {
        CallLog.record(this, "setDeepWellStatus", on);
        converter.setDeepWell(on);
    }

    /** The enabled channels, in order. */
    @Override
    public int[] getChannelIndices() {
        CallLog.record(this, "getChannelIndices");
        return CallLog.returned(converter.enabledChannels());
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

    public boolean isInterpolationEnabled() {
        CallLog.record(this, "isInterpolationEnabled");
        return CallLog.returned(converter.interpolation());
    }

    public void setInterpolationEnabled(boolean on) {
        CallLog.record(this, "setInterpolationEnabled", on);
        converter.setInterpolation(on);
    }

    public void addChannelListener(MultiChannelListener listener) {
        CallLog.record(this, "addChannelListener", listener);
        converter.addChannelListener(listener);
    }

    public void removeChannelListener(MultiChannelListener listener) {
        CallLog.record(this, "removeChannelListener", listener);
        converter.removeChannelListener(listener);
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

    @Override
    public void setMasterClock(int kHz) {
        super.setMasterClock(kHz);
    }
}
