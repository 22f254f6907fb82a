package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.analogin.AnalogInImpl;

/** The analog input, wired back from analog output pin 0: it reads that pin's voltage. */
final class SimulatedAnalogIn extends AnalogInImpl implements Simulated {
    private final SimulatedAnalogOut source;

    SimulatedAnalogIn(SimulatedAnalogOut source) {
        this.source = source;
    }

    @Override
    public double getVoltageIn() {
        CallLog.record(this, "getVoltageIn");
        return CallLog.returned(source == null ? 0.0 : source.volts(0));
    }
}
