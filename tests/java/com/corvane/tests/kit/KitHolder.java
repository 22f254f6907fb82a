package com.corvane.tests.kit;

/** A holder with only its no-argument constructor (its proxy mirrors an int one too). */
public class KitHolder {
    public KitHolder() {}
}
