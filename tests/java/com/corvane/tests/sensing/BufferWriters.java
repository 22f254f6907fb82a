package com.corvane.tests.sensing;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.features.jopal.Jopal;
import com.corvane.ulvodriver.features.jopal.JopalImpl;
import com.corvane.ulvodriver.features.spibus.SPIBus;
import com.corvane.ulvodriver.features.spibus.SPIBusImplFPGA;

/**
 * Features whose members write into the byte array they are given: byte i becomes 'a' + i. Each
 * call records a copy of the array as it arrived, before the write. A native caller must get
 * the written bytes back from an EEPROM read, and must not from an EEPROM write or an SPI
 * transfer (which answers with the bytes it clocked in instead).
 */
public final class BufferWriters {
    private BufferWriters() {}

    static void overwrite(byte[] data) {
        for (int i = 0; i < data.length; i++) data[i] = (byte) ('a' + i);
    }

    /** The Jopal accessory, as its implementation class and as its interface. */
    public static class WritingJopal extends JopalImpl implements Jopal {
        public WritingJopal() {}

        @Override
        public int readJopalEEPROM(byte[] data, int slot, int length) {
            CallLog.record(this, "readJopalEEPROM", data.clone(), slot, length);
            overwrite(data);
            return CallLog.returned(slot * 100 + length);
        }

        @Override
        public int writeJopalEEPROM(byte[] data, int slot, int length) {
            CallLog.record(this, "writeJopalEEPROM", data.clone(), slot, length);
            overwrite(data);
            return CallLog.returned(-(slot * 100 + length));
        }
    }

    /** An SPI bus that answers with the bytes it was given in reverse order. */
    public static class WritingSPIBus extends SPIBusImplFPGA implements SPIBus {
        public WritingSPIBus() {}

        @Override
        public byte[] getSPIBytes(byte[] data, int count) {
            CallLog.record(this, "getSPIBytes", data.clone(), count);
            byte[] in = new byte[data.length];
            for (int i = 0; i < data.length; i++) in[i] = data[data.length - 1 - i];
            overwrite(data);
            return CallLog.returned(in);
        }
    }
}
