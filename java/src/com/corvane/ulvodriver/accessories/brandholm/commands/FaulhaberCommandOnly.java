package com.corvane.ulvodriver.accessories.brandholm.commands;

import com.corvane.keshrs232.KeshRS232;
import com.corvane.standin.CallLog;

/** A command that the node carries out without answering (see {@link FaulhaberCommandBase}). */
public class FaulhaberCommandOnly extends FaulhaberCommandBase {
    protected FaulhaberCommandOnly() {
    }

    public FaulhaberCommandOnly(KeshRS232 serialPort) {
        super(serialPort);
    }

    /** Sends the command buffer to the node. */
    public synchronized void sendCommandOnly(Node target) {
        CallLog.record(this, "sendCommandOnly", target);
        send(target, 0);
    }
}
