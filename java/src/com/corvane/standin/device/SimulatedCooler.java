package com.corvane.standin.device;

import java.util.Locale;

/**
 * The thermo-electric cooler of a simulated detector, with its fan.
 *
 * <p>The detector starts at the ambient {@value #AMBIENT_CELSIUS} °C with the cooler off and the
 * fan on. Its temperature approaches the target exponentially with a time constant of
 * {@value #TIME_CONSTANT_SECONDS} s of wall-clock time: the set point while the cooler is on (but
 * no lower than the ambient less what the cooler can pump: {@value #REACH_WITH_FAN} K with the fan,
 * {@value #REACH_WITHOUT_FAN} K without), the ambient while it is off. Set points lie in
 * [{@value #SET_POINT_MINIMUM}, {@value #SET_POINT_MAXIMUM}] °C in steps of
 * {@value #SET_POINT_INCREMENT}.
 *
 * <p>All operations are thread-safe.
 */
public final class SimulatedCooler {
    public static final double AMBIENT_CELSIUS = 25.0;
    public static final double SET_POINT_MINIMUM = -15.0;
    public static final double SET_POINT_MAXIMUM = 25.0;
    public static final double SET_POINT_INCREMENT = 0.1;
    public static final double DEFAULT_SET_POINT = 10.0;
    public static final double TIME_CONSTANT_SECONDS = 2.0;
    public static final double REACH_WITH_FAN = 45.0;
    public static final double REACH_WITHOUT_FAN = 12.0;

    private double temperature = AMBIENT_CELSIUS;
    private long updatedNanos = System.nanoTime();
    private boolean coolerOn;
    private boolean fanOn = true;
    private double setPoint = DEFAULT_SET_POINT;

    /** The detector temperature now. */
    public synchronized double temperatureCelsius() {
        advance();
        return temperature;
    }

    public synchronized boolean coolerOn() {
        return coolerOn;
    }

    public synchronized void setCoolerOn(boolean on) {
        advance();
        coolerOn = on;
    }

    public synchronized boolean fanOn() {
        return fanOn;
    }

    public synchronized void setFanOn(boolean on) {
        advance();
        fanOn = on;
    }

    public synchronized double setPointCelsius() {
        return setPoint;
    }

    /** Sets the set point, rounded to the step; a value outside the range is refused. */
    public synchronized void setSetPointCelsius(double celsius) {
        if (!(celsius >= SET_POINT_MINIMUM && celsius <= SET_POINT_MAXIMUM)) {
            throw new IllegalArgumentException(String.format(Locale.ROOT,
                "set point %s °C out of range [%s, %s] °C", celsius, SET_POINT_MINIMUM, SET_POINT_MAXIMUM));
        }
        advance();
        setPoint = Math.round(celsius / SET_POINT_INCREMENT) * SET_POINT_INCREMENT;
    }

    /** The state that {@code saveTECState} keeps in the device: "1;-10.0" (cooler on, set point). */
    public synchronized String savedState() {
        return (coolerOn ? "1" : "0") + ";" + setPoint;
    }

    /** Restores a state written by {@link #savedState()}; other texts are ignored. */
    synchronized void restore(String state) {
        String[] parts = state == null ? new String[0] : state.split(";");
        if (parts.length != 2) {
            return;
        }
        try {
            double point = Double.parseDouble(parts[1]);
            if (point >= SET_POINT_MINIMUM && point <= SET_POINT_MAXIMUM) {
                setPoint = point;
                coolerOn = parts[0].equals("1");
            }
        } catch (NumberFormatException e) {
            // a slot the user overwrote: keep the defaults
        }
    }

    private double target() {
        if (!coolerOn) {
            return AMBIENT_CELSIUS;
        }
        return Math.max(setPoint, AMBIENT_CELSIUS - (fanOn ? REACH_WITH_FAN : REACH_WITHOUT_FAN));
    }

    private void advance() {
        long now = System.nanoTime();
        double seconds = (now - updatedNanos) / 1e9;
        double target = target();
        temperature = target + (temperature - target) * StrictMath.exp(-seconds / TIME_CONSTANT_SECONDS);
        updatedNanos = now;
    }
}
