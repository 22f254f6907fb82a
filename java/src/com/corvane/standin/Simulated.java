package com.corvane.standin;

/**
 * An object of the stand-in driver that a simulated device answers (a spectrometer model, a
 * network spectrometer, a plug-in), or that such an object hands out (a feature controller, a
 * channel, a trigger mode, a record the simulation makes). Members that its class does not
 * simulate, its own and those of the plain stand-in classes it derives from, throw
 * {@link StandIns#notSimulated} instead of answering a made-up value: a program cannot mistake
 * them for the device's answers.
 */
public interface Simulated {
}
