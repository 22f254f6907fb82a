package com.corvane.standin;

import java.util.HashMap;
import java.util.Map;

/**
 * The values of a value record that a program makes (a generated class marked {@code record}):
 * each property (a getter and its setter, or a getter that a constructor gives its value) keeps
 * the value last given and hands it back as it is.
 *
 * <p>A property that nothing gave a value yet holds Java's default (0, false, null) when the
 * record was made without arguments or from arguments the description attributes; when it was made
 * from arguments that the stand-in cannot attribute to its properties, it is unknown and fails as
 * not simulated until set. With plain answers on (tests), a property without a value answers
 * plainly instead. A record that a simulation hands out ({@link Simulated}) answers through its
 * own class and refuses the rest. Every member records its call; all are thread-safe.
 */
public final class Record {
    private final Map<String, Object> given = new HashMap<>();
    private boolean unattributed;

    /** A constructor's argument that sets {@code property}. */
    public synchronized void keep(String property, Object value) {
        given.put(property, value);
    }

    /** The record was made from arguments that the stand-in does not attribute to its properties. */
    public synchronized void unattributed() {
        unattributed = true;
    }

    /** The getter {@code member} of {@code property} on {@code self}. */
    public Object get(Object self, String member, String signature, String property) {
        if (self instanceof Simulated) {
            throw StandIns.notSimulated(self, member);
        }
        boolean known;
        Object value;
        boolean unknown;
        synchronized (this) {
            known = given.containsKey(property);
            value = given.get(property);
            unknown = unattributed;
        }
        if (!known && StandIns.plainAnswers()) {
            return StandIns.member(self, member, signature);
        }
        if (!known && unknown) {
            throw StandIns.notSimulated(self, member);
        }
        CallLog.record(self, member);
        Class<?> type = Signature.of(signature).result(self.getClass());
        return CallLog.returned(value != null || !type.isPrimitive() ? value : defaultOf(type));
    }

    /** The setter {@code member} of {@code property} on {@code self}. */
    public void set(Object self, String member, String property, Object value) {
        if (self instanceof Simulated) {
            throw StandIns.notSimulated(self, member);
        }
        CallLog.record(self, member, value);
        keep(property, value);
    }

    private static Object defaultOf(Class<?> type) {
        if (type == boolean.class) return Boolean.FALSE;
        if (type == byte.class) return (byte) 0;
        if (type == char.class) return (char) 0;
        if (type == short.class) return (short) 0;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == float.class) return 0f;
        return 0.0;
    }
}
