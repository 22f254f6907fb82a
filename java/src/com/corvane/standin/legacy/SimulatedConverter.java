package com.corvane.standin.legacy;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.Simulation;
import com.corvane.ulvodriver.constants.ErrorCode;
import com.corvane.ulvodriver.features.multichannelprovider.MultiChannelListener;
import com.corvane.ulvodriver.interfaces.AcquisitionPropertiesListener;
import com.corvane.ulvodriver.interfaces.UlvoDriverDispatchListener;
import com.corvane.ulvodriver.spectrometer.SpectrometerChannel;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;
import java.util.function.Function;

/**
 * The multichannel A/D converter of a converter model: {@value #CHANNELS} channel inputs, each of
 * which may have a spectrometer bench attached (present) and be read (enabled).
 *
 * <p>The converter is spectrometer number n; its switches live in that device ({@link Board}), so
 * every converter object opened on n works on one converter. At first channels 0 and 1 are
 * present and enabled: channel 0 is the converter's own bench (spectrometer n, the master
 * channel), and the bench on channel c &gt; 0 is simulated spectrometer number
 * {@value #BENCH_NUMBER_BASE} + {@value #CHANNELS} n + c ({@link Simulation#device}), with its own
 * detector, calibration and memory. The multiplexer selects the channel that the converter's own
 * spectra read (at first 0); it must be present and enabled. A channel made present is enabled;
 * the master channel stays present. The channel listeners are told of every channel added and
 * removed.
 *
 * <p>Each converter object has its own channel objects, one per present channel (the model's
 * records of them), made when it opens the converter or first meets the channel; their enabled
 * and interpolated flags are the converter's switches of those channels.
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

    /** A switch of each channel: whether the converter reads it, whether its spectra are interpolated. */
    enum ChannelSwitch {
        ENABLED, INTERPOLATED
    }

    /** The converter's switches and listeners, which its device keeps; guarded by the board's lock. */
    static final class Board {
        final boolean[] present = new boolean[CHANNELS];
        final boolean[][] switches = new boolean[ChannelSwitch.values().length][CHANNELS];
        final boolean[] enabled = switches[ChannelSwitch.ENABLED.ordinal()];
        int mux;
        boolean rotator;
        boolean interpolation;
        final List<MultiChannelListener> channelListeners = new ArrayList<>();
        final List<UlvoDriverDispatchListener> dispatchListeners = new ArrayList<>();
        final List<AcquisitionPropertiesListener> propertiesListeners = new ArrayList<>();

        Board() {
            present[0] = enabled[0] = true;
            present[1] = enabled[1] = true;
        }
    }

    private final SimulatedLegacyModel model;
    private final SimulatedChannel[] channels = new SimulatedChannel[CHANNELS];
    private SimulatedSpectrometer master;
    private Board board;
    private int index;
    private int deepWellSlot = -1;

    public SimulatedConverter(SimulatedLegacyModel model) {
        this.model = model;
    }

    // ---- for the model ---------------------------------------------------------------

    /** Opens converter {@code index}, whose own bench is {@code master}, with a channel object per present channel. */
    public void opened(int index, SimulatedSpectrometer master, int deepWellMemorySlot) {
        Board b = master.part(Board.class, Board::new);
        synchronized (this) {
            java.util.Arrays.fill(channels, null);
            this.index = index;
            this.master = master;
            this.board = b;
            deepWellSlot = deepWellMemorySlot;
        }
        for (int c : presentChannels()) {
            channelObject(c);
        }
    }

    public synchronized void closing() {
        java.util.Arrays.fill(channels, null);
        board = null;
        master = null;
    }

    /** The board of the open converter. */
    private synchronized Board board() {
        model.device();
        return board;
    }

    /** Reads the open converter's board under its lock. */
    private <T> T read(Function<Board, T> get) {
        Board b = board();
        synchronized (b) {
            return get.apply(b);
        }
    }

    /** Changes the open converter's board under its lock. */
    private void change(Consumer<Board> set) {
        Board b = board();
        synchronized (b) {
            set.accept(b);
        }
    }

    /** This object's channel object of channel c, made on first use. */
    private synchronized SimulatedChannel channelObject(int c) {
        if (channels[c] == null) {
            SimulatedSpectrometer b = bench(c);
            channels[c] = CallLog.quietly(() -> model.newChannel(b.coefficientsFromBuffer(), c));
        }
        return channels[c];
    }

    private static void checkChannel(int c) {
        if (c < 0 || c >= CHANNELS) {
            throw new IndexOutOfBoundsException("channel " + c + " out of range [0, " + (CHANNELS - 1) + "]");
        }
    }

    /** The bench on channel c, which must be present. */
    public SimulatedSpectrometer bench(int c) {
        checkChannel(c);
        if (!isPresent(c)) {
            throw new IllegalArgumentException("channel " + c + " is not present");
        }
        int number;
        synchronized (this) {
            if (c == 0) {
                return master;
            }
            number = BENCH_NUMBER_BASE + CHANNELS * index + c;
        }
        return CallLog.quietly(() -> Simulation.device(number));
    }

    /** The present channels, in order. */
    public int[] presentChannels() {
        return indices(false);
    }

    private int[] indices(boolean enabledOnly) {
        return read(b -> {
            int n = 0;
            int[] all = new int[CHANNELS];
            for (int c = 0; c < CHANNELS; c++) {
                if (b.present[c] && (!enabledOnly || b.enabled[c])) {
                    all[n++] = c;
                }
            }
            return java.util.Arrays.copyOf(all, n);
        });
    }

    /** The channel objects of the present channels. */
    public SpectrometerChannel[] channelObjects() {
        int[] present = presentChannels();
        SpectrometerChannel[] out = new SpectrometerChannel[present.length];
        for (int i = 0; i < present.length; i++) {
            out[i] = channelObject(present[i]);
        }
        return out;
    }

    /** The channel that the converter's own spectra read: the multiplexer's, when enabled. */
    public int spectrumChannel() {
        return read(b -> {
            if (!b.enabled[b.mux]) {
                throw new IllegalStateException("channel " + b.mux + " (selected by the multiplexer) is disabled");
            }
            return b.mux;
        });
    }

    // ---- channels --------------------------------------------------------------------

    public boolean[] channelsPresent() {
        boolean[] p = new boolean[CHANNELS];
        for (int c : presentChannels()) {
            p[c] = true;
        }
        return p;
    }

    public boolean isPresent(int c) {
        checkChannel(c);
        return read(b -> b.present[c]);
    }

    /**
     * Whether channel c is present on the converter that this object has open; false while it has
     * none open or for a number that names no channel.
     */
    boolean holds(int c) {
        Board b;
        synchronized (this) {
            b = board;
        }
        if (b == null || c < 0 || c >= CHANNELS) {
            return false;
        }
        synchronized (b) {
            return b.present[c];
        }
    }

    public int numberOfEnabledChannels() {
        return indices(true).length;
    }

    /** The enabled channels, in order. */
    public int[] enabledChannels() {
        return indices(true);
    }

    public void setMux(int c) {
        bench(c);
        change(b -> b.mux = c);
    }

    public void setPresent(int c, boolean present) {
        checkChannel(c);
        Board b = board();
        boolean added;
        boolean removed;
        List<MultiChannelListener> told;
        synchronized (b) {
            added = present && !b.present[c];
            removed = !present && b.present[c];
            if (removed && c == 0) {
                throw new IllegalArgumentException("channel 0 is the converter's own bench and stays present");
            }
            if (added) {
                b.present[c] = true;
                b.enabled[c] = true;
                b.switches[ChannelSwitch.INTERPOLATED.ordinal()][c] = false;
            } else if (removed) {
                b.present[c] = false;
                if (b.mux == c) {
                    b.mux = 0;
                }
            }
            told = new ArrayList<>(b.channelListeners);
        }
        if (added || removed) {
            synchronized (this) {
                channels[c] = null;
            }
        }
        if (added) {
            channelObject(c);
        }
        for (MultiChannelListener l : told) {
            if (added) {
                l.addChannel(c);
            } else if (removed) {
                l.removeChannel(c);
            }
        }
    }

    /** Each listed channel of this converter object becomes present, with the given object as its channel. */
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

    public void setEnabled(int c, boolean on) {
        setSwitch(ChannelSwitch.ENABLED, c, on);
    }

    void setSwitch(ChannelSwitch s, int c, boolean on) {
        bench(c);
        change(b -> b.switches[s.ordinal()][c] = on);
    }

    boolean switchOf(ChannelSwitch s, int c) {
        return read(b -> b.switches[s.ordinal()][c]);
    }

    public boolean rotator() {
        return read(b -> b.rotator);
    }

    public void setRotator(boolean on) {
        change(b -> b.rotator = on);
    }

    public boolean interpolation() {
        return read(b -> b.interpolation);
    }

    public void setInterpolation(boolean on) {
        change(b -> b.interpolation = on);
    }

    // ---- deep well -------------------------------------------------------------------

    private synchronized int deepWellSlot() {
        return deepWellSlot;
    }

    /** Whether deep-well mode is on: what the master bench's memory says. */
    public boolean deepWell() {
        return "1".equals(bench(0).eeprom().read(deepWellSlot()).trim());
    }

    /** The shortest integration time in deep-well mode, in µs. */
    public int deepWellMinimum() {
        return Math.max(DEEP_WELL_MINIMUM_MICROS, bench(0).minimumIntegrationMicros());
    }

    public void setDeepWell(boolean on) {
        if (on == deepWell()) {
            return;
        }
        if (on) {
            int minimum = deepWellMinimum();
            for (int c : presentChannels()) {
                SimulatedSpectrometer bench = bench(c);
                if (bench.integrationMicros() < minimum) {
                    bench.setIntegrationMicros(minimum);
                }
            }
        }
        bench(0).eeprom().write(deepWellSlot(), on ? "1" : "0");
        for (AcquisitionPropertiesListener l : copy(b -> b.propertiesListeners)) {
            l.acquisitionPropertiesChange();
        }
    }

    /** Refuses an integration time below the deep-well minimum while in deep-well mode. */
    public void checkIntegrationTime(int micros) {
        if (!deepWell() || micros >= deepWellMinimum()) {
            return;
        }
        int minimum = deepWellMinimum();
        ErrorCode code = CallLog.quietly(() -> new ErrorCode(ErrorCode.ERROR_CODE_DEEPWELL_MODE));
        for (UlvoDriverDispatchListener l : copy(b -> b.dispatchListeners)) {
            l.dispatchError(code, micros);
        }
        throw new IllegalArgumentException("integration time " + micros + " us is below the deep-well minimum of "
            + minimum + " us");
    }

    // ---- listeners: the converter's, whichever object added them ----------------------

    private <L> List<L> copy(Function<Board, List<L>> listeners) {
        return read(b -> new ArrayList<>(listeners.apply(b)));
    }

    private <L> void add(Function<Board, List<L>> listeners, L l) {
        change(b -> {
            if (l != null && !listeners.apply(b).contains(l)) {
                listeners.apply(b).add(l);
            }
        });
    }

    private <L> void remove(Function<Board, List<L>> listeners, L l) {
        change(b -> listeners.apply(b).remove(l));
    }

    public void addChannelListener(MultiChannelListener l) {
        add(b -> b.channelListeners, l);
    }

    public void removeChannelListener(MultiChannelListener l) {
        remove(b -> b.channelListeners, l);
    }

    public void addDispatchListener(UlvoDriverDispatchListener l) {
        add(b -> b.dispatchListeners, l);
    }

    public void removeDispatchListener(UlvoDriverDispatchListener l) {
        remove(b -> b.dispatchListeners, l);
    }

    public void addPropertiesListener(AcquisitionPropertiesListener l) {
        add(b -> b.propertiesListeners, l);
    }

    public void removePropertiesListener(AcquisitionPropertiesListener l) {
        remove(b -> b.propertiesListeners, l);
    }
}
