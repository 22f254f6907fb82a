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

    /**
     * One opening of a converter by this object: its number, master bench, board and deep-well
     * slot, and this object's channel objects on it (guarded by this record's lock). The model
     * keeps it with the rest of its opening, so a member that takes it once works on one converter.
     */
    static final class Open {
        final int index;
        final SimulatedSpectrometer master;
        final Board board;
        final int deepWellSlot;
        final SimulatedChannel[] channels = new SimulatedChannel[CHANNELS];

        Open(int index, SimulatedSpectrometer master, Board board, int deepWellSlot) {
            this.index = index;
            this.master = master;
            this.board = board;
            this.deepWellSlot = deepWellSlot;
        }
    }

    private final SimulatedLegacyModel model;
    /** The rotator switch this object keeps while closed; guarded by the model's lock. */
    private boolean keptRotator;
    /** Whether the kept switch was set while closed, for the converter opened next to take. */
    private boolean rotatorSetWhileClosed;

    public SimulatedConverter(SimulatedLegacyModel model) {
        this.model = model;
    }

    // ---- for the model ---------------------------------------------------------------

    /**
     * Opens converter {@code index}, whose own bench is {@code master}, with a channel object per
     * present channel; the model keeps what this returns with its opening (and calls it under its
     * lock). A rotator setting made while the object was closed goes to the converter.
     */
    public Object opened(int index, SimulatedSpectrometer master, int deepWellMemorySlot) {
        Board b = master.part(Board.class, Board::new);
        Open o = new Open(index, master, b, deepWellMemorySlot);
        synchronized (model) {
            if (rotatorSetWhileClosed) {
                synchronized (b) {
                    b.rotator = keptRotator;
                }
                rotatorSetWhileClosed = false;
            }
        }
        for (int c : indices(o, false)) {
            channelObject(o, c);
        }
        return o;
    }

    /** Lets go of the converter that {@code part} opened; closed, the object keeps its rotator switch. */
    public void closing(Object part, boolean reopening) {
        if (reopening) {
            return;
        }
        Board b = ((Open) part).board;
        boolean rotator;
        synchronized (b) {
            rotator = b.rotator;
        }
        synchronized (model) {
            keptRotator = rotator;
            rotatorSetWhileClosed = false;
        }
    }

    /** The opening of the converter; refused as the model is while it is not open. */
    private Open open() {
        return (Open) model.openPart();
    }

    /** The board of the open converter. */
    private Board board() {
        return open().board;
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

    /** This object's channel object of channel c on one opening, made on first use. */
    private SimulatedChannel channelObject(Open o, int c) {
        synchronized (o) {
            if (o.channels[c] == null) {
                SimulatedSpectrometer b = bench(o, c);
                o.channels[c] = CallLog.quietly(() -> model.newChannel(b.coefficientsFromBuffer(), c));
            }
            return o.channels[c];
        }
    }

    private static void checkChannel(int c) {
        if (c < 0 || c >= CHANNELS) {
            throw new IndexOutOfBoundsException("channel " + c + " out of range [0, " + (CHANNELS - 1) + "]");
        }
    }

    /** The bench on channel c, which must be present. */
    public SimulatedSpectrometer bench(int c) {
        return bench(open(), c);
    }

    private static SimulatedSpectrometer bench(Open o, int c) {
        checkChannel(c);
        boolean present;
        synchronized (o.board) {
            present = o.board.present[c];
        }
        if (!present) {
            throw new IllegalArgumentException("channel " + c + " is not present");
        }
        if (c == 0) {
            return o.master;
        }
        int number = BENCH_NUMBER_BASE + CHANNELS * o.index + c;
        return CallLog.quietly(() -> Simulation.device(number));
    }

    /** The bench that the converter's own spectra read, channel and bench of one opening. */
    public SimulatedSpectrometer spectrumBench() {
        Open o = open();
        return bench(o, spectrumChannel(o));
    }

    /** The benches of the present channels, in order, of one opening. */
    public SimulatedSpectrometer[] presentBenches() {
        Open o = open();
        int[] present = indices(o, false);
        SimulatedSpectrometer[] benches = new SimulatedSpectrometer[present.length];
        for (int i = 0; i < present.length; i++) {
            benches[i] = bench(o, present[i]);
        }
        return benches;
    }

    /** The present channels, in order. */
    public int[] presentChannels() {
        return indices(open(), false);
    }

    private static int[] indices(Open o, boolean enabledOnly) {
        Board b = o.board;
        synchronized (b) {
            int n = 0;
            int[] all = new int[CHANNELS];
            for (int c = 0; c < CHANNELS; c++) {
                if (b.present[c] && (!enabledOnly || b.enabled[c])) {
                    all[n++] = c;
                }
            }
            return java.util.Arrays.copyOf(all, n);
        }
    }

    /** The channel objects of the present channels. */
    public SpectrometerChannel[] channelObjects() {
        Open o = open();
        int[] present = indices(o, false);
        SpectrometerChannel[] out = new SpectrometerChannel[present.length];
        for (int i = 0; i < present.length; i++) {
            out[i] = channelObject(o, present[i]);
        }
        return out;
    }

    /** The channel that the converter's own spectra read: the multiplexer's, when enabled. */
    public int spectrumChannel() {
        return spectrumChannel(open());
    }

    private static int spectrumChannel(Open o) {
        Board b = o.board;
        synchronized (b) {
            if (!b.enabled[b.mux]) {
                throw new IllegalStateException("channel " + b.mux + " (selected by the multiplexer) is disabled");
            }
            return b.mux;
        }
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
        Object part = model.openPartOrNull();
        if (!(part instanceof Open) || c < 0 || c >= CHANNELS) {
            return false;
        }
        Board b = ((Open) part).board;
        synchronized (b) {
            return b.present[c];
        }
    }

    public int numberOfEnabledChannels() {
        return indices(open(), true).length;
    }

    /** The enabled channels, in order. */
    public int[] enabledChannels() {
        return indices(open(), true);
    }

    public void setMux(int c) {
        Open o = open();
        bench(o, c);
        synchronized (o.board) {
            o.board.mux = c;
        }
    }

    public void setPresent(int c, boolean present) {
        setPresent(open(), c, present);
    }

    private void setPresent(Open o, int c, boolean present) {
        checkChannel(c);
        Board b = o.board;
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
            synchronized (o) {
                o.channels[c] = null;
            }
        }
        if (added) {
            channelObject(o, c);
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
        Open o = open();
        for (SpectrometerChannel ch : list) {
            SimulatedChannel sc = (SimulatedChannel) ch;
            setPresent(o, sc.index(), true);
            synchronized (o) {
                o.channels[sc.index()] = sc;
            }
        }
    }

    public void setEnabled(int c, boolean on) {
        setSwitch(ChannelSwitch.ENABLED, c, on);
    }

    void setSwitch(ChannelSwitch s, int c, boolean on) {
        Open o = open();
        bench(o, c);
        synchronized (o.board) {
            o.board.switches[s.ordinal()][c] = on;
        }
    }

    boolean switchOf(ChannelSwitch s, int c) {
        return read(b -> b.switches[s.ordinal()][c]);
    }

    /** The converter's rotator switch; while closed, the one this object keeps. */
    public boolean rotator() {
        Board b;
        synchronized (model) {
            Object part = model.openPartOrNull();
            if (part == null) {
                return keptRotator;
            }
            b = ((Open) part).board;
        }
        synchronized (b) {
            return b.rotator;
        }
    }

    /** Sets the converter's rotator switch; while closed, the object keeps it for the converter it opens. */
    public void setRotator(boolean on) {
        Board b;
        synchronized (model) {
            Object part = model.openPartOrNull();
            keptRotator = on;
            if (part == null) {
                rotatorSetWhileClosed = true;
                return;
            }
            b = ((Open) part).board;
        }
        synchronized (b) {
            b.rotator = on;
        }
    }

    public boolean interpolation() {
        return read(b -> b.interpolation);
    }

    public void setInterpolation(boolean on) {
        change(b -> b.interpolation = on);
    }

    // ---- deep well -------------------------------------------------------------------

    /** Whether deep-well mode is on: what the master bench's memory says. */
    public boolean deepWell() {
        return deepWell(open());
    }

    private static boolean deepWell(Open o) {
        return "1".equals(bench(o, 0).eeprom().read(o.deepWellSlot).trim());
    }

    /** The shortest integration time in deep-well mode, in µs. */
    public int deepWellMinimum() {
        return deepWellMinimum(open());
    }

    private static int deepWellMinimum(Open o) {
        return Math.max(DEEP_WELL_MINIMUM_MICROS, bench(o, 0).minimumIntegrationMicros());
    }

    public void setDeepWell(boolean on) {
        Open o = open();
        if (on == deepWell(o)) {
            return;
        }
        if (on) {
            int minimum = deepWellMinimum(o);
            for (int c : indices(o, false)) {
                SimulatedSpectrometer bench = bench(o, c);
                if (bench.integrationMicros() < minimum) {
                    bench.setIntegrationMicros(minimum);
                }
            }
        }
        bench(o, 0).eeprom().write(o.deepWellSlot, on ? "1" : "0");
        for (AcquisitionPropertiesListener l : copy(o, b -> b.propertiesListeners)) {
            l.acquisitionPropertiesChange();
        }
    }

    /**
     * Sets the integration time of every present channel of one opening; below the deep-well
     * minimum in deep-well mode it is refused and reported to the dispatch listeners.
     */
    public void setIntegrationTime(int micros) {
        Open o = open();
        if (deepWell(o) && micros < deepWellMinimum(o)) {
            int minimum = deepWellMinimum(o);
            ErrorCode code = CallLog.quietly(() -> new ErrorCode(ErrorCode.ERROR_CODE_DEEPWELL_MODE));
            for (UlvoDriverDispatchListener l : copy(o, b -> b.dispatchListeners)) {
                l.dispatchError(code, micros);
            }
            throw new IllegalArgumentException("integration time " + micros + " us is below the deep-well minimum of "
                + minimum + " us");
        }
        for (int c : indices(o, false)) {
            bench(o, c).setIntegrationMicros(micros);
        }
    }

    // ---- listeners: the converter's, whichever object added them ----------------------

    private static <L> List<L> copy(Open o, Function<Board, List<L>> listeners) {
        synchronized (o.board) {
            return new ArrayList<>(listeners.apply(o.board));
        }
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
