package com.corvane.ulvodriver.accessories.brandholm.commands;

import com.corvane.keshrs232.KeshRS232;
import com.corvane.standin.CallLog;

/** A command that the node answers with text (see {@link FaulhaberCommandBase}). */
public class FaulhaberCommandStringResponse extends FaulhaberCommandBase {
    protected FaulhaberCommandStringResponse() {
    }

    public FaulhaberCommandStringResponse(KeshRS232 serialPort) {
        super(serialPort);
    }

    /** Reads {@code lines} answer lines that arrive within {@code timeout} ms, joined by LF. */
    public synchronized String getStringResponse(int lines, int timeout) {
        CallLog.record(this, "getStringResponse", lines, timeout);
        return CallLog.returned(readLines(lines, timeout));
    }

    /** Reads one answer line that arrives within {@code timeout} ms. */
    public synchronized String getStringResponse(int timeout) {
        CallLog.record(this, "getStringResponse", timeout);
        return CallLog.returned(readLines(1, timeout));
    }

    /** Sends the command buffer to the node and reads its one-line answer within {@code timeout} ms. */
    public synchronized String sendCommandStringResponse(Node target, int timeout) {
        CallLog.record(this, "sendCommandStringResponse", target, timeout);
        return CallLog.returned(query(target, 1, timeout));
    }
}
