package com.corvane.standin;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ConcurrentHashMap;

/**
 * A member's JNI signature ({@code (I[DLjava/lang/String;)V}) as Java types, parsed once per
 * signature: what the plain stand-ins answer and which method of a device object answers for them.
 * A type is looked up with the class loader of the class that declares the member.
 */
final class Signature {
    private static final ConcurrentHashMap<String, Signature> PARSED = new ConcurrentHashMap<>();

    private final String text;
    private final List<String> params;
    private final String result;
    private volatile Class<?>[] paramTypes;
    private volatile Class<?> resultType;

    private Signature(String text) {
        this.text = text;
        int close = text.indexOf(')');
        if (!text.startsWith("(") || close < 0) {
            throw new IllegalArgumentException("not a JNI signature: " + text);
        }
        List<String> p = new ArrayList<>();
        for (int i = 1; i < close; ) {
            int end = typeEnd(text, i);
            p.add(text.substring(i, end));
            i = end;
        }
        params = p;
        result = text.substring(close + 1);
    }

    static Signature of(String text) {
        return PARSED.computeIfAbsent(text, Signature::new);
    }

    private static int typeEnd(String s, int i) {
        while (s.charAt(i) == '[') {
            i++;
        }
        return s.charAt(i) == 'L' ? s.indexOf(';', i) + 1 : i + 1;
    }

    Class<?> result(Class<?> owner) {
        Class<?> r = resultType;
        if (r == null) {
            r = type(result, owner);
            resultType = r;
        }
        return r;
    }

    Class<?>[] params(Class<?> owner) {
        Class<?>[] p = paramTypes;
        if (p == null) {
            p = new Class<?>[params.size()];
            for (int i = 0; i < p.length; i++) {
                p[i] = type(params.get(i), owner);
            }
            paramTypes = p;
        }
        return p.clone();
    }

    private static Class<?> type(String t, Class<?> owner) {
        switch (t) {
            case "V": return void.class;
            case "Z": return boolean.class;
            case "B": return byte.class;
            case "C": return char.class;
            case "S": return short.class;
            case "I": return int.class;
            case "J": return long.class;
            case "F": return float.class;
            case "D": return double.class;
            default:
                break;
        }
        String name = t.startsWith("[") ? t.replace('/', '.') : t.substring(1, t.length() - 1).replace('/', '.');
        try {
            return Class.forName(name, false, owner.getClassLoader());
        } catch (ClassNotFoundException e) {
            throw new IllegalStateException("no class " + name + " for a stand-in member", e);
        }
    }

    @Override
    public String toString() {
        return text;
    }
}
