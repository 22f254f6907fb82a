package com.corvane.tests.kit;

import java.util.BitSet;

/** One member per conversion the native runtime kit performs. */
public class KitProbe {
    public static int INT_CONSTANT = 123456;
    public static short SHORT_CONSTANT = -1234;
    public static byte BYTE_CONSTANT = -12;
    public static String NAME = "probe";

    private static String lastCaller = "";
    private final String label;

    public KitProbe() { this("default"); }

    public KitProbe(String label) { this.label = label; }

    public int scalar(int x) { return x + 1; }

    public String echo(String s) { return s == null ? null : "<" + s + ">"; }

    public int length(String s) { return s.length(); }

    public double[] doubles(int n) {
        double[] d = new double[n];
        for (int i = 0; i < n; i++) d[i] = i * 0.5;
        return d;
    }

    public double sum(double[] d) {
        double s = 0;
        for (double x : d) s += x;
        return s;
    }

    public boolean[] flags(int n) {
        boolean[] b = new boolean[n];
        for (int i = 0; i < n; i++) b[i] = i % 2 == 1;
        return b;
    }

    public byte[] bytes(int n) {
        byte[] b = new byte[n];
        for (int i = 0; i < n; i++) b[i] = (byte) (250 + i);
        return b;
    }

    public int[] ints(int n) {
        int[] a = new int[n];
        for (int i = 0; i < n; i++) a[i] = -i * 1000;
        return a;
    }

    public String[] names(int n) {
        String[] s = new String[n];
        for (int i = 0; i < n; i++) s[i] = "name" + i;
        return s;
    }

    public int countChars(String[] s) {
        int n = 0;
        for (String x : s) n += x.length();
        return n;
    }

    public KitItem item(int v) { return new KitItem(v); }

    public KitItem[] items(int n) {
        KitItem[] a = new KitItem[n];
        for (int i = 0; i < n; i++) a[i] = new KitItem(i * 10);
        return a;
    }

    public int sumItems(KitItem[] a) {
        int s = 0;
        for (KitItem x : a) s += x.getValue();
        return s;
    }

    /** Writes value + i into every byte of the buffer; returns the length. */
    public int fill(byte[] buffer, int value) {
        for (int i = 0; i < buffer.length; i++) buffer[i] = (byte) (value + i);
        return buffer.length;
    }

    public int fillIgnored(byte[] buffer, int value) { return fill(buffer, value); }

    public String allTypes(boolean z, byte b, short s, int i, long j, float f, double d) {
        return z + " " + b + " " + s + " " + i + " " + j + " " + f + " " + d + " " + label;
    }

    public boolean negate(boolean z) { return !z; }

    public String nothingString() { return null; }

    public double[] nothingArray() { return null; }

    public KitItem nothingItem() { return null; }

    public KitItem[] nothingItems() { return null; }

    public void fail(String message) { throw new IllegalStateException(message); }

    public double[][] matrix() { return new double[2][2]; }

    public static int twice(int x) {
        lastCaller = Thread.currentThread().getName();
        return 2 * x;
    }

    public static String lastCaller() { return lastCaller; }

    public BitSet bitSet(int bits) {
        BitSet b = new BitSet();
        for (int i = 0; i < 32; i++) if ((bits & (1 << i)) != 0) b.set(i);
        return b;
    }

    public int cardinality(BitSet b) { return b.cardinality(); }
}
