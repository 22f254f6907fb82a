package com.corvane.standin.device;

/**
 * The trigger modes of the FPGA models by number, as their trigger-mode classes name them: 0
 * normal (free running), 1 software, 2 external synchronization (on the Tresko, normal with the
 * shutter), 3 external hardware level, 4 external hardware edge.
 */
public final class TriggerModeNames {
    public static final int NORMAL = 0;
    public static final int SOFTWARE = 1;
    public static final int SYNC = 2;
    public static final int LEVEL = 3;
    public static final int EDGE = 4;

    private TriggerModeNames() {
    }

    public static String name(int mode, boolean shuttered) {
        switch (mode) {
            case NORMAL: return "Normal";
            case SOFTWARE: return "Software";
            case SYNC: return shuttered ? "Normal (Shuttered)" : "External Synchronization";
            case LEVEL: return "External Hardware Level";
            case EDGE: return "External Hardware Edge";
            default: return "Unknown (" + mode + ")";
        }
    }
}
