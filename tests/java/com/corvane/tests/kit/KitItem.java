package com.corvane.tests.kit;

/** A small record used as the element class of the probe's object arrays. */
public class KitItem {
    private int value;

    public KitItem() {}

    public KitItem(int value) { this.value = value; }

    public KitItem(KitItem other) { this.value = other.value; }

    public int getValue() { return value; }

    public void setValue(int value) { this.value = value; }
}
