package com.corvane.standin;

import java.util.ArrayDeque;
import java.util.Arrays;
import java.util.HashMap;
import java.util.Map;

/**
 * Records the calls that reach the stand-in driver so that native tests can check, on the
 * Java side, which member was called with which arguments and what it answered.
 *
 * <p>A member records itself at entry with {@link #record} and hands its result through
 * {@link #returned} ({@code return CallLog.returned(x);}), which also bound the call that
 * {@link OneCall} answers from one opening of each model. The log keeps the last
 * {@value #CAPACITY} entries in a ring and a count per member name; recording is O(1) and
 * allocates nothing beyond the caller's argument array. Older entries keep their member name
 * and arguments; only the newest keeps its object and result, which can be large (driver
 * instances, spectra) and are read only through {@link #lastSelf()} and {@link #lastResult()}.
 *
 * <p>Where a test switches plain answers on ({@link StandIns#setPlainAnswers}), the plain
 * stand-ins answer with {@link #resultFor}, which the test scripts beforehand with
 * {@link #willReturn}.
 *
 * <p>All operations are thread-safe. {@link #returned} attaches its value to the newest entry
 * only when the calling thread recorded that entry, so a call on another thread in between
 * cannot take a foreign result.
 */
public final class CallLog {
    /** How many entries the log keeps; older ones are overwritten. */
    public static final int CAPACITY = 1024;

    private static final class Entry {
        Object self;
        String member;
        Object[] args;
        Object result;
        boolean hasResult;
        long threadId;
        long serial; // which recording fills the slot; 0 once cleared
    }

    /** A thread's newest recording, so that its result finds it whatever other threads record meanwhile. */
    private static final class Own {
        Entry slot;
        long serial;
        Entry mine;
    }

    /** Stands for a scripted null in the queues, which hold no nulls themselves. */
    private static final Object NULL = new Object();
    private static final Object[] NO_ARGS = new Object[0];

    private static final Entry[] ring = new Entry[CAPACITY];
    private static long recorded; // entries recorded since the last clear
    private static long serials;  // entries recorded ever
    private static final ThreadLocal<Own> OWN = ThreadLocal.withInitial(Own::new);
    private static final Map<String, int[]> counts = new HashMap<>();
    private static final Map<String, ArrayDeque<Object>> scripted = new HashMap<>();
    /** The newest call of each member, with its object and result, until the next clear. */
    private static final Map<String, Entry> newestOf = new HashMap<>();

    static {
        for (int i = 0; i < CAPACITY; i++) {
            ring[i] = new Entry();
        }
    }

    /** Per thread: how many {@link #quietly} sections are open. */
    private static final ThreadLocal<int[]> QUIET = ThreadLocal.withInitial(() -> new int[1]);

    private CallLog() {
    }

    /**
     * Runs work without recording the calls it makes on this thread, nor their results (stand-ins
     * made for results, values the simulation reads from records it was given).
     */
    public static <T> T quietly(java.util.function.Supplier<T> work) {
        int[] depth = QUIET.get();
        depth[0]++;
        try {
            return work.get();
        } finally {
            depth[0]--;
        }
    }

    /** Appends an entry: the object called (null for static members), the member name and its arguments as given. */
    public static void record(Object self, String member, Object... args) {
        if (QUIET.get()[0] > 0) {
            return;
        }
        OneCall.recorded(self, member);
        append(self, member, args);
    }

    private static synchronized void append(Object self, String member, Object[] args) {
        if (recorded > 0) {
            Entry previous = newest();
            previous.self = null;   // only the newest entry's object and result are ever read;
            previous.result = null; // dropping them keeps driver objects and spectra collectable
        }
        Entry e = ring[(int) (recorded % CAPACITY)];
        e.self = self;
        e.member = member;
        e.args = args == null ? NO_ARGS : args;
        e.result = null;
        e.hasResult = false;
        e.threadId = Thread.currentThread().getId();
        recorded++;
        Entry mine = new Entry();
        mine.self = self;
        mine.member = member;
        mine.args = e.args;
        mine.threadId = e.threadId;
        newestOf.put(member, mine);
        e.serial = ++serials;
        Own own = OWN.get();
        own.slot = e;
        own.serial = e.serial;
        own.mine = mine;
        int[] n = counts.get(member);
        if (n == null) {
            counts.put(member, new int[] {1});
        } else {
            n[0]++;
        }
    }

    /** Remembers {@code value} as the result of the newest entry and returns it. */
    public static synchronized <T> T returned(T value) {
        keep(value);
        return value;
    }

    public static synchronized int returned(int value) {
        keep(value);
        return value;
    }

    public static synchronized long returned(long value) {
        keep(value);
        return value;
    }

    public static synchronized short returned(short value) {
        keep(value);
        return value;
    }

    public static synchronized byte returned(byte value) {
        keep(value);
        return value;
    }

    public static synchronized double returned(double value) {
        keep(value);
        return value;
    }

    public static synchronized float returned(float value) {
        keep(value);
        return value;
    }

    public static synchronized boolean returned(boolean value) {
        keep(value);
        return value;
    }

    /** The newest entry as {@code member(arg, arg, ...)}; empty when there is none. */
    public static synchronized String last() {
        if (recorded == 0) {
            return "";
        }
        Entry e = newest();
        StringBuilder sb = new StringBuilder(e.member).append('(');
        for (int i = 0; i < e.args.length; i++) {
            if (i > 0) {
                sb.append(", ");
            }
            sb.append(format(e.args[i]));
        }
        return sb.append(')').toString();
    }

    /** A copy of the newest entry's argument array; empty when there is none. */
    public static synchronized Object[] lastArgs() {
        return recorded == 0 ? NO_ARGS : newest().args.clone();
    }

    /** The object of the newest entry; null when there is none or the member is static. */
    public static synchronized Object lastSelf() {
        return recorded == 0 ? null : newest().self;
    }

    /** The newest entry's result (primitives boxed); null for void members and when there is none. */
    public static synchronized Object lastResult() {
        return recorded == 0 ? null : newest().result;
    }

    /** The newest entry's member name; empty when there is none. */
    public static synchronized String lastMember() {
        return recorded == 0 ? "" : newest().member;
    }

    /**
     * The object of the newest call of {@code member}, also when later calls (of other members)
     * followed it; null when there was none since the last clear, or the member is static.
     */
    public static synchronized Object selfOf(String member) {
        Entry e = newestOf.get(member);
        return e == null ? null : e.self;
    }

    /** The arguments of the newest call of {@code member}; empty when there was none. */
    public static synchronized Object[] argsOf(String member) {
        Entry e = newestOf.get(member);
        return e == null ? NO_ARGS : e.args.clone();
    }

    /** The result of the newest call of {@code member}; null when there was none. */
    public static synchronized Object resultOf(String member) {
        Entry e = newestOf.get(member);
        return e == null ? null : e.result;
    }

    /** How many entries the log holds (at most {@value #CAPACITY}). */
    public static synchronized int size() {
        return (int) Math.min(recorded, CAPACITY);
    }

    /** Forgets every entry, every count and every scripted result. */
    public static synchronized void clear() {
        for (Entry e : ring) {
            e.self = null;
            e.member = null;
            e.args = null;
            e.result = null;
            e.hasResult = false;
            e.serial = 0;
        }
        recorded = 0;
        counts.clear();
        newestOf.clear();
        scripted.clear();
    }

    /** How many calls of {@code member} were recorded since the last clear (also those no longer in the ring). */
    public static synchronized int count(String member) {
        int[] n = counts.get(member);
        return n == null ? 0 : n[0];
    }

    /** Queues {@code value} as the next answer of {@code member}; values queue up in order. */
    public static synchronized void willReturn(String member, Object value) {
        scripted.computeIfAbsent(member, m -> new ArrayDeque<>()).addLast(value == null ? NULL : value);
    }

    /** Takes the next scripted answer of {@code member}, or {@code fallback} when none is queued. */
    public static synchronized Object resultFor(String member, Object fallback) {
        ArrayDeque<Object> queue = scripted.get(member);
        if (queue == null || queue.isEmpty()) {
            return fallback;
        }
        Object value = queue.pollFirst();
        if (queue.isEmpty()) {
            scripted.remove(member);
        }
        return value == NULL ? null : value;
    }

    private static Entry newest() {
        return ring[(int) ((recorded - 1) % CAPACITY)];
    }

    private static void keep(Object value) {
        if (QUIET.get()[0] > 0) {
            return; // a quiet section's results belong to no recorded entry
        }
        OneCall.returned();
        if (recorded == 0) {
            return;
        }
        // The result belongs to this thread's newest entry, unless a nested call on this thread
        // has already answered it or a clear has emptied its slot; an entry another thread
        // recorded in between does not take it.
        Own own = OWN.get();
        Entry e = own.slot;
        if (e != null && e.serial == own.serial && !e.hasResult) {
            e.result = value;
            e.hasResult = true;
            own.mine.result = value;
        }
    }

    private static String format(Object o) {
        if (o == null) {
            return "null";
        }
        if (o instanceof String) {
            return "\"" + o + "\"";
        }
        if (o instanceof Number || o instanceof Boolean) {
            return o.toString(); // Double and Float print through Double.toString / Float.toString
        }
        if (o instanceof Character) {
            return "'" + o + "'";
        }
        if (o instanceof Object[]) {
            return Arrays.toString((Object[]) o);
        }
        if (o instanceof int[]) {
            return Arrays.toString((int[]) o);
        }
        if (o instanceof double[]) {
            return Arrays.toString((double[]) o);
        }
        if (o instanceof byte[]) {
            return Arrays.toString((byte[]) o);
        }
        if (o instanceof short[]) {
            return Arrays.toString((short[]) o);
        }
        if (o instanceof long[]) {
            return Arrays.toString((long[]) o);
        }
        if (o instanceof float[]) {
            return Arrays.toString((float[]) o);
        }
        if (o instanceof boolean[]) {
            return Arrays.toString((boolean[]) o);
        }
        if (o instanceof char[]) {
            return Arrays.toString((char[]) o);
        }
        String name = o.getClass().getSimpleName();
        if (name.isEmpty()) {
            name = o.getClass().getName();
        }
        return name + "@" + Integer.toHexString(System.identityHashCode(o));
    }
}
