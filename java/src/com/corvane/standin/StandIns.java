package com.corvane.standin;

import java.lang.reflect.Array;
import java.lang.reflect.Constructor;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.lang.reflect.Proxy;

/**
 * Objects and values for the plain stand-in classes: distinctive results for each member, and
 * instances of any driver type, interfaces and abstract classes included, so that native tests
 * can bind a proxy of every class and check that values cross unchanged.
 *
 * <p>An interface instance is a dynamic proxy that records every call through {@link CallLog}
 * and answers like a plain stand-in. An abstract class is instantiated through its nested
 * {@code StandIn} subclass, which every generated abstract class has.
 */
public final class StandIns {
    private StandIns() {
    }

    private static final InvocationHandler RECORDER = (proxy, method, args) -> {
        if (method.getDeclaringClass() == Object.class) {
            return objectMethod(proxy, method, args);
        }
        Object[] a = args == null ? new Object[0] : args;
        CallLog.record(proxy, method.getName(), a);
        return CallLog.returned(answer(method.getName(), method.getReturnType()));
    };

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

    /**
     * The failure of a member that the stand-in driver does not simulate on a {@link Simulated}
     * object: {@code <Class>.<member> is not simulated by the stand-in driver}, where Class is the
     * driver's class the object is (the nearest one outside the stand-in's own packages: a
     * simulated feature controller names the driver class it stands for).
     */
    public static UnsupportedOperationException notSimulated(Object self, String member) {
        return new UnsupportedOperationException(
            driverClassOf(self).getSimpleName() + "." + member + " is not simulated by the stand-in driver");
    }

    private static Class<?> driverClassOf(Object self) {
        Class<?> c = self.getClass();
        while (c.getName().startsWith("com.corvane.standin.") && c.getSuperclass() != null
                && c.getSuperclass() != Object.class) {
            c = c.getSuperclass();
        }
        return c;
    }

    /**
     * Throws {@link #notSimulated} when {@code self} is a {@link Simulated} object: called first by
     * each member of a plain class that simulated models derive from, which answers only other
     * objects (those that record calls for the tests).
     */
    public static void refuseSimulated(Object self, String member) {
        if (self instanceof Simulated) {
            throw notSimulated(self, member);
        }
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

    /** A new instance of the named class (binary or JNI name), or null when it has none. */
    public static Object makeNamed(String className) throws ClassNotFoundException {
        return make(Class.forName(className.replace('/', '.')));
    }

    /** A new instance of the type, or null when the type offers no way to make one. */
    public static Object make(Class<?> type) {
        return CallLog.quietly(() -> construct(type));
    }

    private static Object construct(Class<?> type) {
        try {
            if (type.isInterface()) {
                return Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type}, RECORDER);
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
