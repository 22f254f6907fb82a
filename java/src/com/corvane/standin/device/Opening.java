package com.corvane.standin.device;

/**
 * What a model object has open where that is one device and its number: made at each opening and
 * replaced whole, so that a call that takes it ({@link com.corvane.standin.OneCall}) has one
 * device and the number it was opened with.
 */
public final class Opening<D> {
    public final D device;
    public final int index;

    public Opening(D device, int index) {
        this.device = device;
        this.index = index;
    }
}
