package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.spibus.SPIBusImplFPGA;

/**
 * The SPI bus, with a shift register on the other end: a transfer clocks out the given bytes and
 * clocks in the bytes of the transfer before (zeros at first and beyond its length). The count
 * is the number of bytes clocked, from 0 to the length of the given array.
 */
final class SimulatedSPIBus extends SPIBusImplFPGA implements Simulated {
    private byte[] register = new byte[0];

    @Override
    public synchronized byte[] getSPIBytes(byte[] out, int count) {
        CallLog.record(this, "getSPIBytes", out, count);
        byte[] sent = out == null ? new byte[0] : out;
        Features.checkRange("SPI byte count", count, 0, sent.length);
        byte[] in = new byte[count];
        System.arraycopy(register, 0, in, 0, Math.min(count, register.length));
        register = java.util.Arrays.copyOf(sent, count);
        return CallLog.returned(in);
    }
}
