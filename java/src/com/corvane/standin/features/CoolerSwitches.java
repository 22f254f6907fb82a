package com.corvane.standin.features;

/**
 * The switches of a simulated cooler, which the driver's cooling feature sets but has no getter
 * of: a cooling feature object of the simulation implements this, so that the facade around it
 * ({@code ThermoElectricWrapper}) answers what the device has, whoever switched it.
 */
public interface CoolerSwitches {
    /** Whether the cooler is on. */
    boolean coolerOn();

    /** Whether the cooler's fan is on. */
    boolean fanOn();
}
