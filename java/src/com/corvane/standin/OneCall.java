package com.corvane.standin;

import java.util.Arrays;

/**
 * One call, one device: what each model object has open, as one call that reaches the stand-in
 * sees it. The first time a call asks what a model has open ({@link OpenState#seen}) it takes what
 * the model has at that moment, and every later look of the same call (the member's own, those of
 * the members it calls on the model, and those of the objects it drives) gets that same answer,
 * whatever another thread opens meanwhile. So every answer comes from one device as a whole: a
 * spectrum's values, its dark pixels and its size; a buffer and the pixel count it is written for.
 *
 * <p>A call is bounded by {@link CallLog}, which every member enters through: it begins where a
 * member records itself outside any call on the thread, and ends where that member hands its
 * result back ({@link #returned}). A member that returns nothing or throws leaves its call open
 * until the thread's next record, which tells itself apart: the same member of the same object
 * begins a new call; another member begins one unless the call's member is still running below it
 * (the bottom frame of the thread's Java stack, where the call came in from outside), in which
 * case it is a record made within the call (a device's exchange, a feature's member). A model that
 * opens or closes within the call tells it ({@link OpenState#set}), so the rest of the call sees
 * the new opening.
 */
public final class OneCall {
    /** Stands for a model that was closed when the call looked. */
    private static final Object CLOSED = new Object();

    private static final StackWalker STACK = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE);

    /** One thread's call: the member it came in through, and the models it has looked at. */
    private static final class Call {
        Object self;
        String member; // null: no call open
        /** Whether records were made within the call (their results are not the call's). */
        boolean recordsWithin;
        Object[] models = new Object[4];
        Object[] states = new Object[4];
        int size;

        void start(Object self, String member) {
            Arrays.fill(models, 0, size, null);
            Arrays.fill(states, 0, size, null);
            size = 0;
            this.self = self;
            this.member = member;
            recordsWithin = false;
        }

        int find(Object model) {
            for (int i = 0; i < size; i++) {
                if (models[i] == model) {
                    return i;
                }
            }
            return -1;
        }

        void put(Object model, Object state) {
            int i = find(model);
            if (i < 0) {
                if (size == models.length) {
                    models = Arrays.copyOf(models, 2 * size);
                    states = Arrays.copyOf(states, 2 * size);
                }
                i = size++;
                models[i] = model;
            }
            states[i] = state == null ? CLOSED : state;
        }
    }

    private static final ThreadLocal<Call> CALL = ThreadLocal.withInitial(Call::new);

    private OneCall() {
    }

    /** {@code member} of {@code self} (null: a static member) records itself on this thread. */
    static void recorded(Object self, String member) {
        Call c = CALL.get();
        if (c.member == null || (c.self == self && c.member.equals(member)) || !running(c.self, c.member)) {
            c.start(self, member);
        } else {
            c.recordsWithin = true;
        }
    }

    /** A recorded member hands its result back on this thread: where it is the call's own, the call ends. */
    static void returned() {
        Call c = CALL.get();
        if (c.member != null && !c.recordsWithin) {
            c.start(null, null);
        }
    }

    /** Whether {@code member} of {@code self} is where this thread's Java stack came in from outside. */
    private static boolean running(Object self, String member) {
        StackWalker.StackFrame bottom = STACK.walk(frames -> frames.reduce((above, below) -> below)).orElse(null);
        return bottom != null && bottom.getMethodName().equals(member)
            && (self == null || bottom.getDeclaringClass().isInstance(self));
    }

    /**
     * What {@code model} has open as this call sees it: {@code now} (what the model has open at
     * this moment, null while it is closed) the first time the call asks, the same answer after.
     */
    @SuppressWarnings("unchecked")
    static <S> S opened(Object model, S now) {
        Call c = CALL.get();
        if (c.member == null) {
            return now; // no call: a look of its own
        }
        int i = c.find(model);
        if (i >= 0) {
            Object state = c.states[i];
            return state == CLOSED ? null : (S) state;
        }
        c.put(model, now);
        return now;
    }

    /** The call itself opened or closed {@code model}: from now on it sees {@code state} (null: closed). */
    static void changed(Object model, Object state) {
        Call c = CALL.get();
        if (c.member != null) {
            c.put(model, state);
        }
    }
}
