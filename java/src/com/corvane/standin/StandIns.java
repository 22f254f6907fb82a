package com.corvane.standin;

import java.lang.reflect.Array;
import java.lang.reflect.Constructor;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.lang.reflect.Proxy;

/**
 * How the members of the plain stand-in classes answer, and objects and values for them.
 *
 * <p>A plain stand-in class (one that the generator writes, and the parts of the hand-written
 * classes that no simulation stands behind) knows nothing that a program could trust: each of its
 * members fails with {@link #notSimulated} unless plain answers are switched on. Tests switch
 * them on ({@link #setPlainAnswers}, or the system property {@value #PLAIN_ANSWERS_PROPERTY} for a
 * whole run) to check that values cross unchanged: a member then records its call in
 * {@link CallLog} and answers its scripted value ({@link CallLog#willReturn}) or a distinctive one
 * ({@link #result}). Objects that a simulation stands behind ({@link Simulated}) never answer
 * plainly.
 *
 * <p>{@link #make} makes an instance of any driver type, interfaces and abstract classes
 * included. An interface instance is a dynamic proxy whose members answer like a plain stand-in's
 * ({@link #makeNamed} makes a test's double, which answers always).
 * An abstract class is instantiated through its nested {@code StandIn} subclass, which every
 * generated abstract class has.
 */
public final class StandIns {
    private StandIns() {
    }

    /** The system property that switches plain answers on for a whole run ("true"). */
    public static final String PLAIN_ANSWERS_PROPERTY = "com.corvane.standin.plainAnswers";

    private static volatile boolean plainAnswers = Boolean.getBoolean(PLAIN_ANSWERS_PROPERTY);

    /** Answers the members of an interface instance as a plain stand-in's. */
    private static final InvocationHandler PLAIN = (proxy, method, args) -> {
        if (method.getDeclaringClass() != Object.class && !plainAnswers) {
            throw notSimulated(proxy, method.getName());
        }
        return record(proxy, method, args);
    };

    /** Records and answers every member of an interface instance that a test made: the test's double. */
    private static final InvocationHandler RECORDER = StandIns::record;

    private static Object record(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            return objectMethod(proxy, method, args);
        }
        Object[] a = args == null ? new Object[0] : args;
        CallLog.record(proxy, method.getName(), a);
        return CallLog.returned(answer(method.getName(), method.getReturnType()));
    }

    private static Object objectMethod(Object proxy, Method method, Object[] args) {
        switch (method.getName()) {
            case "hashCode":
                return System.identityHashCode(proxy);
            case "equals":
                return proxy == args[0];
            default:
                return proxy.getClass().getInterfaces()[0].getSimpleName() + "@"
                        + Integer.toHexString(System.identityHashCode(proxy));
        }
    }

    /** Whether the plain stand-ins answer (tests) instead of failing as not simulated. */
    public static boolean plainAnswers() {
        return plainAnswers;
    }

    /** Switches plain answers on or off for every thread; tests only. */
    public static void setPlainAnswers(boolean on) {
        plainAnswers = on;
    }

    /**
     * The failure of a member that the stand-in driver does not simulate:
     * {@code <Class>.<member> is not simulated by the stand-in driver}, where Class is the driver's
     * class the object is (the nearest one outside the stand-in's own packages: a simulated feature
     * controller names the driver class it stands for; an interface instance its interface).
     */
    public static UnsupportedOperationException notSimulated(Object self, String member) {
        return notSimulated(self.getClass(), member);
    }

    /** The same for a member of the class {@code c} (a static member, or one of an object of c). */
    public static UnsupportedOperationException notSimulated(Class<?> c, String member) {
        return new UnsupportedOperationException(
            driverClassOf(c).getSimpleName() + "." + member + " is not simulated by the stand-in driver");
    }

    private static Class<?> driverClassOf(Class<?> c) {
        if (Proxy.isProxyClass(c) && c.getInterfaces().length > 0) {
            return c.getInterfaces()[0];
        }
        while ((c.getName().startsWith("com.corvane.standin.") || isStandIn(c)) && c.getSuperclass() != null
                && c.getSuperclass() != Object.class) {
            c = c.getSuperclass();
        }
        return c;
    }

    /** The nested StandIn subclass of an abstract driver class, which stands for it. */
    private static boolean isStandIn(Class<?> c) {
        return c.getSimpleName().equals("StandIn") && c.getEnclosingClass() == c.getSuperclass();
    }

    /**
     * Throws {@link #notSimulated} unless {@code self} may answer plainly: plain answers are on and
     * no simulation stands behind it.
     */
    public static void refusePlain(Object self, String member) {
        if (!plainAnswers || self instanceof Simulated) {
            throw notSimulated(self, member);
        }
    }

    /**
     * A member of a generated stand-in class, called on {@code self} with the member's JNI
     * signature and its arguments: fails as not simulated, or (plain answers on) records the call
     * and answers a scripted or distinctive value (null for void).
     */
    public static Object member(Object self, String member, String signature, Object... args) {
        refusePlain(self, member);
        return plain(self, member, Signature.of(signature).result(self.getClass()), args);
    }

    /**
     * {@link #member} for an object that may have been made on a simulated device: where it was
     * ({@code device} is not null), the device answers.
     */
    public static Object memberOn(MadeOn device, Object self, String member, String signature, Object... args) {
        if (device != null) {
            return device.answer(self, member, signature, args);
        }
        return member(self, member, signature, args);
    }

    /** A static member of the generated class {@code c}: as {@link #member}, recorded without an object. */
    public static Object staticMember(Class<?> c, String member, String signature, Object... args) {
        if (!plainAnswers) {
            throw notSimulated(c, member);
        }
        return plain(null, member, Signature.of(signature).result(c), args);
    }

    /**
     * The plain answer of a hand-written class's member that no simulation stands behind on
     * {@code self}: fails as not simulated, or (plain answers on) answers as {@link #answer}. The
     * caller has recorded the call.
     */
    public static Object plainAnswer(Object self, String member, Class<?> type) {
        refusePlain(self, member);
        return answer(member, type);
    }

    static Object plain(Object self, String member, Class<?> type, Object[] args) {
        CallLog.record(self, member, args);
        if (type == void.class) {
            return null;
        }
        return CallLog.returned(answer(member, type));
    }

    /**
     * The answer of a plain stand-in's member: its scripted answer (see {@link CallLog#willReturn}),
     * else {@link #result}.
     */
    public static Object answer(String member, Class<?> type) {
        return CallLog.resultFor(member, result(type, member));
    }

    /** A distinctive result of the given type for the given member (null for void). */
    public static Object result(Class<?> type, String member) {
        int seed = (member.hashCode() & 0x7fff) + 1;
        if (type == void.class) return null;
        if (type == boolean.class) return Boolean.TRUE;
        if (type == byte.class) return (byte) -(seed % 100 + 1);
        if (type == short.class) return (short) -seed;
        if (type == char.class) return (char) ('a' + seed % 26);
        if (type == int.class) return seed * 3 + 7;
        if (type == long.class) return seed * 1000000007L;
        if (type == float.class) return seed + 0.5f;
        if (type == double.class) return seed + 0.25;
        if (type == String.class) return "r:" + member;
        if (type.isArray()) {
            Class<?> element = type.getComponentType();
            Object array = Array.newInstance(element, 3);
            for (int i = 0; i < 3; i++) {
                Array.set(array, i, element(element, member, i));
            }
            return array;
        }
        return make(type);
    }

    private static Object element(Class<?> type, String member, int i) {
        if (type == boolean.class) return i % 2 == 1;
        if (type == String.class) return "e" + i + ":" + member;
        if (type.isPrimitive()) {
            Object base = result(type, member + i);
            return base;
        }
        return result(type, member);
    }

    /**
     * A new instance of the named class (binary or JNI name) for a test, or null when it has none.
     * An interface instance is the test's double: it records its calls and answers plainly whether
     * or not plain answers are on (a listener that a test hands to a simulated model, say).
     */
    public static Object makeNamed(String className) throws ClassNotFoundException {
        Class<?> type = Class.forName(className.replace('/', '.'));
        return CallLog.quietly(() -> construct(type, RECORDER));
    }

    /** A new instance of the type, or null when the type offers no way to make one. */
    public static Object make(Class<?> type) {
        return CallLog.quietly(() -> construct(type, PLAIN));
    }

    private static Object construct(Class<?> type, InvocationHandler handler) {
        try {
            if (type.isInterface()) {
                return Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type}, handler);
            }
            Class<?> concrete = type;
            if (Modifier.isAbstract(type.getModifiers())) {
                concrete = Class.forName(type.getName() + "$StandIn", true, type.getClassLoader());
            }
            Constructor<?> c = concrete.getDeclaredConstructor();
            c.setAccessible(true);
            return c.newInstance();
        } catch (ReflectiveOperationException | RuntimeException e) {
            return null;
        }
    }
}
