package com.corvane.standin.legacy;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.constants.ErrorCode;
import com.corvane.ulvodriver.features.multichannelprovider.MultiChannelListener;
import com.corvane.ulvodriver.interfaces.AcquisitionPropertiesListener;
import com.corvane.ulvodriver.interfaces.UlvoDriverDispatchListener;
import com.corvane.ulvodriver.spectrometer.SpectrometerChannel;
import java.util.ArrayList;
import java.util.List;

/**
 * The multichannel A/D converter of a converter model: {@value #CHANNELS} channel inputs, each of
 * which may have a spectrometer bench attached (present) and be read (enabled).
 *
 * <p>When the converter (spectrometer number n) is opened, channels 0 and 1 are present and
 * enabled: channel 0 is the converter's own bench (spectrometer n, the master channel), and the
 * bench on channel c &gt; 0 is simulated as spectrometer number
 * {@value #BENCH_NUMBER_BASE} + {@value #CHANNELS} n + c, with its own detector, calibration and
 * memory. The multiplexer selects the channel that the converter's own spectra read (at first
 * 0); it must be present and enabled. A channel made present gets a new bench and channel object
 * and is enabled; the master channel stays present. The channel listeners are told of every
 * channel added and removed.
 *
 * <p>Deep-well mode (kept in the master bench's memory slot that the model names) needs an
 * integration time of at least {@link #deepWellMinimum()}: switching it on raises shorter ones,
 * and every change tells the acquisition-properties listeners; an integration time below the
 * minimum is refused and reported to the dispatch listeners with the deep-well error code.
 *
 * <p>The converter model owns one; its multichannel feature works on the model's
 * ({@link SimulatedMultiChannel}). Nothing here records calls. Thread-safe.
 */
public final class SimulatedConverter {
    public static final int CHANNELS = 8;
    public static final int BENCH_NUMBER_BASE = 1000;
    public static final int DEEP_WELL_MINIMUM_MICROS = 20_000;

    private final SimulatedLegacyModel model;
    private final SimulatedSpectrometer[] benches = new SimulatedSpectrometer[CHANNELS];
    private final SimulatedChannel[] channels = new SimulatedChannel[CHANNELS];
    private int deepWellSlot = -1;
    private int mux;
    private boolean deepWell;
    private boolean rotator;
    private boolean interpolation;
    private final List<MultiChannelListener> channelListeners = new ArrayList<>();
    private final List<UlvoDriverDispatchListener> dispatchListeners = new ArrayList<>();
    private final List<AcquisitionPropertiesListener> propertiesListeners = new ArrayList<>();

    public SimulatedConverter(SimulatedLegacyModel model) {
        this.model = model;
    }

    // ---- for the model ---------------------------------------------------------------

    /** Sets up the channels of converter {@code index}, whose own bench is {@code master}. */
    public synchronized void opened(int index, SimulatedSpectrometer master, int deepWellMemorySlot) {
        java.util.Arrays.fill(benches, null);
        java.util.Arrays.fill(channels, null);
        benches[0] = master;
        attach(1, index);
        channels[0] = channelFor(0);
        mux = 0;
        rotator = false;
        interpolation = false;
        deepWellSlot = deepWellMemorySlot;
        deepWell = "1".equals(master.eeprom().read(deepWellSlot).trim());
    }

    public synchronized void closing() {
        java.util.Arrays.fill(benches, null);
        java.util.Arrays.fill(channels, null);
    }

    private void attach(int c, int index) {
        benches[c] = CallLog.quietly(() -> new SimulatedSpectrometer(BENCH_NUMBER_BASE + CHANNELS * index + c));
        channels[c] = channelFor(c);
    }

    private SimulatedChannel channelFor(int c) {
        SimulatedSpectrometer b = benches[c];
        return CallLog.quietly(() -> model.newChannel(b.coefficientsFromBuffer(), c));
    }

    private static void checkChannel(int c) {
        if (c < 0 || c >= CHANNELS) {
            throw new IndexOutOfBoundsException("channel " + c + " out of range [0, " + (CHANNELS - 1) + "]");
        }
    }

    /** The bench on channel c, which must be present. */
    public synchronized SimulatedSpectrometer bench(int c) {
        model.device();
        checkChannel(c);
        if (benches[c] == null) {
            throw new IllegalArgumentException("channel " + c + " is not present");
        }
        return benches[c];
    }

    /** The present channels, in order. */
    public synchronized int[] presentChannels() {
        model.device();
        return indices(false);
    }

    private int[] indices(boolean enabledOnly) {
        int n = 0;
        int[] all = new int[CHANNELS];
        for (int c = 0; c < CHANNELS; c++) {
            if (benches[c] != null && (!enabledOnly || channels[c].enabledFlag())) {
                all[n++] = c;
            }
        }
        return java.util.Arrays.copyOf(all, n);
    }

    /** The channel objects of the present channels. */
    public synchronized SpectrometerChannel[] channelObjects() {
        int[] present = presentChannels();
        SpectrometerChannel[] out = new SpectrometerChannel[present.length];
        for (int i = 0; i < present.length; i++) {
            out[i] = channels[present[i]];
        }
        return out;
    }

    /** The channel that the converter's own spectra read: the multiplexer's, when enabled. */
    public synchronized int spectrumChannel() {
        model.device();
        if (!channels[mux].enabledFlag()) {
            throw new IllegalStateException("channel " + mux + " (selected by the multiplexer) is disabled");
        }
        return mux;
    }

    // ---- channels --------------------------------------------------------------------

    public boolean[] channelsPresent() {
        boolean[] p = new boolean[CHANNELS];
        for (int c : presentChannels()) {
            p[c] = true;
        }
        return p;
    }

    public synchronized boolean isPresent(int c) {
        model.device();
        checkChannel(c);
        return benches[c] != null;
    }

    public synchronized int numberOfEnabledChannels() {
        model.device();
        return indices(true).length;
    }

    /** The enabled channels, in order. */
    public synchronized int[] enabledChannels() {
        model.device();
        return indices(true);
    }

    public synchronized void setMux(int c) {
        bench(c);
        mux = c;
    }

    public void setPresent(int c, boolean present) {
        boolean added;
        boolean removed;
        synchronized (this) {
            model.device();
            checkChannel(c);
            added = present && benches[c] == null;
            removed = !present && benches[c] != null;
            if (removed && c == 0) {
                throw new IllegalArgumentException("channel 0 is the converter's own bench and stays present");
            }
            if (added) {
                attach(c, model.deviceIndex());
            } else if (removed) {
                benches[c] = null;
                channels[c] = null;
                if (mux == c) {
                    mux = 0;
                }
            }
        }
        for (MultiChannelListener l : copy(channelListeners)) {
            if (added) {
                l.addChannel(c);
            } else if (removed) {
                l.removeChannel(c);
            }
        }
    }

    /** Each listed channel of this converter becomes present, with the given object as its channel. */
    public void setChannels(SpectrometerChannel[] list) {
        if (list == null) {
            throw new IllegalArgumentException("no channel list given");
        }
        for (SpectrometerChannel ch : list) {
            if (!(ch instanceof SimulatedChannel) || ((SimulatedChannel) ch).model() != model) {
                throw new IllegalArgumentException("a channel of the list is not a channel of this converter");
            }
            checkChannel(((SimulatedChannel) ch).index());
        }
        for (SpectrometerChannel ch : list) {
            SimulatedChannel sc = (SimulatedChannel) ch;
            setPresent(sc.index(), true);
            synchronized (this) {
                channels[sc.index()] = sc;
            }
        }
    }

    public synchronized void setEnabled(int c, boolean on) {
        bench(c);
        channels[c].setEnabledFlag(on);
    }

    public synchronized boolean rotator() {
        return rotator;
    }

    public synchronized void setRotator(boolean on) {
        rotator = on;
    }

    public synchronized boolean interpolation() {
        return interpolation;
    }

    public synchronized void setInterpolation(boolean on) {
        interpolation = on;
    }

    // ---- deep well -------------------------------------------------------------------

    public synchronized boolean deepWell() {
        model.device();
        return deepWell;
    }

    /** The shortest integration time in deep-well mode, in µs. */
    public synchronized int deepWellMinimum() {
        return Math.max(DEEP_WELL_MINIMUM_MICROS, bench(0).minimumIntegrationMicros());
    }

    public void setDeepWell(boolean on) {
        synchronized (this) {
            SimulatedSpectrometer master = bench(0);
            if (on == deepWell) {
                return;
            }
            if (on) {
                int minimum = deepWellMinimum();
                for (int c : indices(false)) {
                    if (benches[c].integrationMicros() < minimum) {
                        benches[c].setIntegrationMicros(minimum);
                    }
                }
            }
            deepWell = on;
            master.eeprom().write(deepWellSlot, on ? "1" : "0");
        }
        for (AcquisitionPropertiesListener l : copy(propertiesListeners)) {
            l.acquisitionPropertiesChange();
        }
    }

    /** Refuses an integration time below the deep-well minimum while in deep-well mode. */
    public void checkIntegrationTime(int micros) {
        int minimum;
        synchronized (this) {
            if (!deepWell() || micros >= deepWellMinimum()) {
                return;
            }
            minimum = deepWellMinimum();
        }
        ErrorCode code = CallLog.quietly(() -> new ErrorCode(ErrorCode.ERROR_CODE_DEEPWELL_MODE));
        for (UlvoDriverDispatchListener l : copy(dispatchListeners)) {
            l.dispatchError(code, micros);
        }
        throw new IllegalArgumentException("integration time " + micros + " us is below the deep-well minimum of "
            + minimum + " us");
    }

    // ---- listeners -------------------------------------------------------------------

    private synchronized <L> List<L> copy(List<L> listeners) {
        return new ArrayList<>(listeners);
    }

    private synchronized <L> void add(List<L> listeners, L l) {
        if (l != null && !listeners.contains(l)) {
            listeners.add(l);
        }
    }

    public void addChannelListener(MultiChannelListener l) {
        add(channelListeners, l);
    }

    public synchronized void removeChannelListener(MultiChannelListener l) {
        channelListeners.remove(l);
    }

    public void addDispatchListener(UlvoDriverDispatchListener l) {
        add(dispatchListeners, l);
    }

    public synchronized void removeDispatchListener(UlvoDriverDispatchListener l) {
        dispatchListeners.remove(l);
    }

    public void addPropertiesListener(AcquisitionPropertiesListener l) {
        add(propertiesListeners, l);
    }

    public synchronized void removePropertiesListener(AcquisitionPropertiesListener l) {
        propertiesListeners.remove(l);
    }
}
