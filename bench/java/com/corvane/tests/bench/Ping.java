package com.corvane.tests.bench;

/** Returns its argument, so that only the call is measured. */
public class Ping {
    public Ping() {
    }

    public int ping(int value) {
        return value;
    }
}
