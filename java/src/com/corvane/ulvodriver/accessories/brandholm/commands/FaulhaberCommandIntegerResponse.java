package com.corvane.ulvodriver.accessories.brandholm.commands;

import com.corvane.keshrs232.KeshRS232;
import com.corvane.standin.CallLog;

/** A command that the node answers with an integer (see {@link FaulhaberCommandBase}). */
public class FaulhaberCommandIntegerResponse extends FaulhaberCommandBase {
    protected FaulhaberCommandIntegerResponse() {
    }

    public FaulhaberCommandIntegerResponse(KeshRS232 serialPort) {
        super(serialPort);
    }

    /** Reads an integer answer that arrives within {@code timeout} ms. */
    public synchronized int getIntResponse(int timeout) {
        CallLog.record(this, "getIntResponse", timeout);
        return CallLog.returned(readInt(timeout));
    }

    /** Reads an integer answer that arrives within the serial port's read time-out. */
    public synchronized int getIntResponse() {
        CallLog.record(this, "getIntResponse");
        return CallLog.returned(readInt(portTimeout()));
    }

    /** Sends the command buffer to the node and reads its integer answer within the port's read time-out. */
    public synchronized int sendCommandIntResponse(Node target) {
        CallLog.record(this, "sendCommandIntResponse", target);
        return CallLog.returned(queryInt(target, portTimeout()));
    }
}
