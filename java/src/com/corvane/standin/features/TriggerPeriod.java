package com.corvane.standin.features;

/**
 * The period of a simulated internal trigger, which the driver's feature sets but has no getter
 * of: the simulation's internal trigger implements this, so that the facade around it
 * ({@code InternalTriggerWrapper}) answers the period the device has, whoever set it.
 */
public interface TriggerPeriod {
    /** The period, µs. */
    int periodMicros();
}
