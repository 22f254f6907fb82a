package com.corvane.standin.legacy;

/**
 * The small legacy models with autonulling (Fendal, Halvek): the scan status and value and the
 * configuration record of the open spectrometer's autonulling ({@link SimulatedAutonulling}),
 * which every model object opened on that spectrometer shares. The model works with the record it
 * was given (not a copy); writing it to the spectrometer keeps that record in the device, and
 * reading it back gives that record, at first the factory's
 * ({@link SimulatedAutonullingConfiguration}).
 */
public abstract class SimulatedAutonullingModel extends SimulatedLegacyModel implements SimulatedAutonullingMembers {
    @Override
    public SimulatedAutonulling simulatedAutonulling() {
        return SimulatedAutonulling.of(device());
    }
}
