package com.corvane.standin;

import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.legacy.SimulatedChannel;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import com.corvane.ulvodriver.spectrometer.Spectrometer;
import com.corvane.ulvodriver.spectrometer.SpectrometerChannel;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.Optional;
import java.util.concurrent.ConcurrentHashMap;

/**
 * A channel or feature implementation that a program made on a simulated spectrometer model (a
 * generated class marked {@code made-on-device}, given a {@link DeviceModel} among its constructor's
 * arguments): its members answer from that model's simulated spectrometer.
 *
 * <p>A channel answers through a simulated channel of the model ({@link SimulatedChannel}) with the
 * coefficient record and the channel index it was made with. A feature implementation answers
 * through the device's feature object of the same feature: the first class up from the object's
 * own that implements driver interfaces names them, and the device's feature object that
 * implements one of them answers. The device object is found on the first call, so a model that
 * is not open yet fails then, not at construction. A member that the device's object does not
 * simulate, or one of an object whose device lacks the feature, fails as not simulated, naming the
 * object's own class (with plain answers on, it answers plainly).
 */
public final class MadeOn {
    private static final Object NONE = new Object();
    /** The method of a device object's class that simulates a member, by class, name and signature. */
    private static final ConcurrentHashMap<String, Optional<Method>> SIMULATED = new ConcurrentHashMap<>();

    private final DeviceModel model;
    private final Coefficients coefficients;
    private final int index;
    private Object target;

    private MadeOn(DeviceModel model, Coefficients coefficients, int index) {
        this.model = model;
        this.coefficients = coefficients;
        this.index = index;
    }

    /**
     * What an object made from these constructor arguments answers from: null when none of them is
     * a simulated model. A channel takes the first coefficient record and the last number among
     * them as its record and index.
     */
    public static MadeOn of(Object... args) {
        DeviceModel model = null;
        Coefficients coefficients = null;
        int index = 0;
        for (Object a : args) {
            if (a instanceof DeviceModel && model == null) {
                model = (DeviceModel) a;
            } else if (a instanceof Coefficients && coefficients == null) {
                coefficients = (Coefficients) a;
            } else if (a instanceof Integer) {
                index = (Integer) a;
            }
        }
        return model == null ? null : new MadeOn(model, coefficients, index);
    }

    /** The device's object that answers for {@code self}, or null when the device has none. */
    private synchronized Object target(Object self) {
        if (target == null) {
            target = self instanceof SpectrometerChannel
                ? SimulatedChannel.of((Spectrometer) model, coefficients, index)
                : feature(self.getClass(), model.channelDevice(0));
            if (target == null) {
                target = NONE;
            }
        }
        return target == NONE ? null : target;
    }

    private static Object feature(Class<?> c, SimulatedSpectrometer device) {
        for (; c != null && c != Object.class; c = c.getSuperclass()) {
            Class<?>[] features = c.getInterfaces();
            if (features.length == 0) {
                continue;
            }
            for (FeatureKind kind : FeatureKind.values()) {
                Object f = device.feature(kind);
                for (Class<?> feature : features) {
                    if (feature.isInstance(f)) {
                        return f;
                    }
                }
            }
            return null;
        }
        return null;
    }

    /** The member {@code member} of {@code self}, answered by the device. */
    Object answer(Object self, String member, String signature, Object[] args) {
        Object t = target(self);
        Optional<Method> simulated =
            t == null ? Optional.empty() : simulated(t.getClass(), member, signature, self.getClass());
        if (simulated.isEmpty()) {
            return StandIns.member(self, member, signature, args);
        }
        Method m = simulated.get();
        CallLog.record(self, member, args);
        Object result = CallLog.quietly(() -> invoke(m, t, args));
        return m.getReturnType() == void.class ? null : CallLog.returned(result);
    }

    /**
     * The method of the device object's class that answers the member: one that a class of the
     * simulation declares (the plain stand-in's own member has nothing behind it).
     */
    private static Optional<Method> simulated(Class<?> c, String member, String signature, Class<?> owner) {
        return SIMULATED.computeIfAbsent(c.getName() + " " + member + signature, k -> {
            try {
                Method m = c.getMethod(member, Signature.of(signature).params(owner));
                if (!m.getDeclaringClass().getName().startsWith("com.corvane.standin.")) {
                    return Optional.empty();
                }
                m.setAccessible(true);
                return Optional.of(m);
            } catch (NoSuchMethodException e) {
                return Optional.empty();
            }
        });
    }

    private static Object invoke(Method m, Object target, Object[] args) {
        try {
            return m.invoke(target, args);
        } catch (InvocationTargetException e) {
            Throwable cause = e.getCause();
            if (cause instanceof RuntimeException) {
                throw (RuntimeException) cause;
            }
            if (cause instanceof Error) {
                throw (Error) cause;
            }
            throw new IllegalStateException(cause);
        } catch (IllegalAccessException e) {
            throw new IllegalStateException(e);
        }
    }
}
