package com.corvane.ulvodriver.spectra;

import com.corvane.standin.CallLog;
import java.util.Arrays;

/**
 * The stand-in's spectrum record: the values (counts per pixel) and wavelengths it was made with or
 * given, its size (the number of values and of dark pixels, the first values) and whether it is
 * saturated. {@code Spectrum(pixels, darkPixels)} holds that many zero values, the first
 * {@code darkPixels} of them dark (a negative count, or more dark pixels than pixels, is refused);
 * {@code Spectrum(wavelengths, values)} holds both arrays, without dark pixels.
 *
 * <p>Saturation is judged from the values: a spectrum is saturated when one of them reaches
 * {@value #FULL_SCALE} counts, the full scale of a 16-bit detector, until {@link #setSaturated}
 * says otherwise; new values are judged again. Spectra that a simulated spectrometer acquires carry
 * the device's own judgement instead ({@code SimulatedSpectrum}).
 *
 * <p>Every member records its call ({@link #checkSize}, the stand-in's own, excepted); all are
 * thread-safe.
 */
public class Spectrum {
    /** The count at which a value saturates a 16-bit detector. */
    private static final double FULL_SCALE = 65535;

    private double[] values = new double[0];
    private double[] wavelengths = new double[0]; // kept; the driver's class has no member that hands them out
    private int darkPixels;
    private Boolean saturated; // null: judged from the values

    /** For the spectra that simulated spectrometers make (the driver's class has no such constructor). */
    protected Spectrum() {
    }

    public Spectrum(int pixels, int darkPixels) {
        CallLog.record(this, "<init>", pixels, darkPixels);
        checkSize(pixels, darkPixels);
        this.values = new double[pixels];
        this.darkPixels = darkPixels;
    }

    /**
     * Refuses a size that no spectrum has, saying why: fewer than 0 pixels, or dark pixels outside
     * 0 to the pixels. This constructor and the models' {@code getUnfilledSpectrum(pixels,
     * darkPixels)} check with it, so that both refuse a size in the same words. The stand-in's own
     * (the driver's class has no such member): it records no call.
     */
    public static void checkSize(int pixels, int darkPixels) {
        if (pixels < 0) {
            throw new IllegalArgumentException("a spectrum cannot have " + pixels + " pixels");
        }
        if (darkPixels < 0 || darkPixels > pixels) {
            throw new IllegalArgumentException("a spectrum of " + pixels + " pixels cannot have " + darkPixels
                + " dark pixels (0 to " + pixels + ")");
        }
    }

    public Spectrum(double[] wavelengths, double[] values) {
        CallLog.record(this, "<init>", wavelengths, values);
        this.wavelengths = wavelengths == null ? new double[0] : wavelengths;
        this.values = values == null ? new double[0] : values;
    }

    /** Takes values acquired by a simulated spectrometer, with its judgement of their saturation. */
    protected final synchronized void hold(double[] values, int darkPixels, boolean saturated) {
        this.values = values;
        this.darkPixels = darkPixels;
        this.saturated = saturated;
    }

    public synchronized double[] getSpectrum() {
        CallLog.record(this, "getSpectrum");
        return CallLog.returned(values);
    }

    public synchronized void setSpectrum(double[] v) {
        CallLog.record(this, "setSpectrum", (Object) v);
        values = v == null ? new double[0] : v;
        saturated = null;
    }

    public synchronized boolean isOfSize(int pixels, int dark) {
        CallLog.record(this, "isOfSize", pixels, dark);
        return CallLog.returned(values.length == pixels && darkPixels == dark);
    }

    public synchronized int getNumberOfDarkPixels() {
        CallLog.record(this, "getNumberOfDarkPixels");
        return CallLog.returned(darkPixels);
    }

    public synchronized double[] getDarkPixels() {
        CallLog.record(this, "getDarkPixels");
        return CallLog.returned(Arrays.copyOf(values, Math.min(darkPixels, values.length)));
    }

    public boolean isSameSizeAs(Spectrum other) {
        CallLog.record(this, "isSameSizeAs", other);
        if (other == null) {
            return CallLog.returned(false);
        }
        int[] size = CallLog.quietly(() -> new int[] {other.getSpectrum().length, other.getNumberOfDarkPixels()});
        synchronized (this) {
            return CallLog.returned(values.length == size[0] && darkPixels == size[1]);
        }
    }

    public synchronized boolean isSaturated() {
        CallLog.record(this, "isSaturated");
        if (saturated != null) {
            return CallLog.returned(saturated.booleanValue());
        }
        for (double v : values) {
            if (v >= FULL_SCALE) {
                return CallLog.returned(true);
            }
        }
        return CallLog.returned(false);
    }

    public synchronized void setSaturated(boolean on) {
        CallLog.record(this, "setSaturated", on);
        saturated = on;
    }
}
