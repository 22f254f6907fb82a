package com.corvane.ulvodriver.spectrometer;

import com.corvane.standin.CallLog;
import java.util.Arrays;
import java.util.Locale;

/**
 * The calibration coefficients of one spectrometer channel, as the stand-in driver keeps them:
 * the wavelength polynomial lambda(p) = c0 + c1 p + c2 p^2 + c3 p^3 (nm), the nonlinearity
 * polynomial c0..c7 with the order in use, and the stray-light value with its slope.
 *
 * <p>A new record holds zeros (order 0). The copy constructor copies every value. The array
 * setters copy as many values as the record holds from the start of the given array and set
 * the rest to zero; the array getters return copies.
 *
 * <p>Every member records its call in {@link CallLog}; results go through
 * {@link CallLog#returned}. All members are thread-safe.
 */
public class Coefficients {
    /** Positions of the values in {@link #getDescriptions()}. */
    public static int WL_INTERCEPT = 0;
    public static int WL_FIRST = 1;
    public static int WL_SECOND = 2;
    public static int WL_THIRD = 3;
    public static int STRAY_LIGHT = 4;
    public static int NL_0 = 5;
    public static int NL_1 = 6;
    public static int NL_2 = 7;
    public static int NL_3 = 8;
    public static int NL_4 = 9;
    public static int NL_5 = 10;
    public static int NL_6 = 11;
    public static int NL_7 = 12;
    public static int NL_ORDER = 13;

    private static final String[] DESCRIPTIONS = {
        "Wavelength intercept", "Wavelength first coefficient", "Wavelength second coefficient",
        "Wavelength third coefficient", "Stray light constant",
        "Nonlinearity coefficient 0", "Nonlinearity coefficient 1", "Nonlinearity coefficient 2",
        "Nonlinearity coefficient 3", "Nonlinearity coefficient 4", "Nonlinearity coefficient 5",
        "Nonlinearity coefficient 6", "Nonlinearity coefficient 7", "Nonlinearity order",
    };

    private final double[] wl = new double[4];
    private final double[] nl = new double[8];
    private int nlOrder;
    private double strayLight;
    private double strayLightSlope;

    public Coefficients() {
        CallLog.record(this, "<init>");
    }

    public Coefficients(Coefficients other) {
        CallLog.record(this, "<init>", other);
        synchronized (other) {
            System.arraycopy(other.wl, 0, wl, 0, wl.length);
            System.arraycopy(other.nl, 0, nl, 0, nl.length);
            nlOrder = other.nlOrder;
            strayLight = other.strayLight;
            strayLightSlope = other.strayLightSlope;
        }
    }

    public String[] getDescriptions() {
        CallLog.record(this, "getDescriptions");
        return CallLog.returned(DESCRIPTIONS.clone());
    }

    public synchronized double getWlIntercept() {
        CallLog.record(this, "getWlIntercept");
        return CallLog.returned(wl[0]);
    }

    public synchronized void setWlIntercept(double v) {
        CallLog.record(this, "setWlIntercept", v);
        wl[0] = v;
    }

    public synchronized double getWlFirst() {
        CallLog.record(this, "getWlFirst");
        return CallLog.returned(wl[1]);
    }

    public synchronized void setWlFirst(double v) {
        CallLog.record(this, "setWlFirst", v);
        wl[1] = v;
    }

    public synchronized double getWlSecond() {
        CallLog.record(this, "getWlSecond");
        return CallLog.returned(wl[2]);
    }

    public synchronized void setWlSecond(double v) {
        CallLog.record(this, "setWlSecond", v);
        wl[2] = v;
    }

    public synchronized double getWlThird() {
        CallLog.record(this, "getWlThird");
        return CallLog.returned(wl[3]);
    }

    public synchronized void setWlThird(double v) {
        CallLog.record(this, "setWlThird", v);
        wl[3] = v;
    }

    public synchronized double[] getWlCoefficients() {
        CallLog.record(this, "getWlCoefficients");
        return CallLog.returned(wl.clone());
    }

    public synchronized void setWlCoefficients(double[] values) {
        CallLog.record(this, "setWlCoefficients", (Object) values);
        fill(wl, values);
    }

    public synchronized double getNlCoef0() {
        CallLog.record(this, "getNlCoef0");
        return CallLog.returned(nl[0]);
    }

    public synchronized void setNlCoef0(double v) {
        CallLog.record(this, "setNlCoef0", v);
        nl[0] = v;
    }

    public synchronized double getNlCoef1() {
        CallLog.record(this, "getNlCoef1");
        return CallLog.returned(nl[1]);
    }

    public synchronized void setNlCoef1(double v) {
        CallLog.record(this, "setNlCoef1", v);
        nl[1] = v;
    }

    public synchronized double getNlCoef2() {
        CallLog.record(this, "getNlCoef2");
        return CallLog.returned(nl[2]);
    }

    public synchronized void setNlCoef2(double v) {
        CallLog.record(this, "setNlCoef2", v);
        nl[2] = v;
    }

    public synchronized double getNlCoef3() {
        CallLog.record(this, "getNlCoef3");
        return CallLog.returned(nl[3]);
    }

    public synchronized void setNlCoef3(double v) {
        CallLog.record(this, "setNlCoef3", v);
        nl[3] = v;
    }

    public synchronized double getNlCoef4() {
        CallLog.record(this, "getNlCoef4");
        return CallLog.returned(nl[4]);
    }

    public synchronized void setNlCoef4(double v) {
        CallLog.record(this, "setNlCoef4", v);
        nl[4] = v;
    }

    public synchronized double getNlCoef5() {
        CallLog.record(this, "getNlCoef5");
        return CallLog.returned(nl[5]);
    }

    public synchronized void setNlCoef5(double v) {
        CallLog.record(this, "setNlCoef5", v);
        nl[5] = v;
    }

    public synchronized double getNlCoef6() {
        CallLog.record(this, "getNlCoef6");
        return CallLog.returned(nl[6]);
    }

    public synchronized void setNlCoef6(double v) {
        CallLog.record(this, "setNlCoef6", v);
        nl[6] = v;
    }

    public synchronized double getNlCoef7() {
        CallLog.record(this, "getNlCoef7");
        return CallLog.returned(nl[7]);
    }

    public synchronized void setNlCoef7(double v) {
        CallLog.record(this, "setNlCoef7", v);
        nl[7] = v;
    }

    public synchronized int getNlOrder() {
        CallLog.record(this, "getNlOrder");
        return CallLog.returned(nlOrder);
    }

    public synchronized void setNlOrder(int order) {
        CallLog.record(this, "setNlOrder", order);
        nlOrder = order;
    }

    public synchronized double[] getNlCoefficients() {
        CallLog.record(this, "getNlCoefficients");
        return CallLog.returned(nl.clone());
    }

    public synchronized void setNlCoefficients(double[] values) {
        CallLog.record(this, "setNlCoefficients", (Object) values);
        fill(nl, values);
    }

    public synchronized double getStrayLight() {
        CallLog.record(this, "getStrayLight");
        return CallLog.returned(strayLight);
    }

    public synchronized double getStrayLightSlope() {
        CallLog.record(this, "getStrayLightSlope");
        return CallLog.returned(strayLightSlope);
    }

    /** Sets the stray-light value; the slope becomes 0. */
    public synchronized void setStrayLight(double value) {
        CallLog.record(this, "setStrayLight", value);
        strayLight = value;
        strayLightSlope = 0.0;
    }

    public synchronized void setStrayLight(double value, double slope) {
        CallLog.record(this, "setStrayLight", value, slope);
        strayLight = value;
        strayLightSlope = slope;
    }

    @Override
    public synchronized String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned(String.format(Locale.ROOT,
            "Coefficients[wl=%s, nl=%s, nlOrder=%d, strayLight=%s, strayLightSlope=%s]",
            Arrays.toString(wl), Arrays.toString(nl), nlOrder, strayLight, strayLightSlope));
    }

    private static void fill(double[] target, double[] values) {
        int n = values == null ? 0 : Math.min(values.length, target.length);
        for (int i = 0; i < target.length; i++) {
            target[i] = i < n ? values[i] : 0.0;
        }
    }
}
