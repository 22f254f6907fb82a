package com.corvane.ulvodriver.accessories.brandholm.commands;

import java.util.HashMap;
import java.util.Map;

/**
 * The command texts of the motion controller, by the operation of the command implementation that
 * sends them, with what the node answers. A value goes out after the text and a space
 * ({@code "MOVE.ABS -500"}).
 */
final class MotionCommands {
    enum Answer { NONE, INTEGER, TEXT, LINES }

    static final class Command {
        final String text;
        final Answer answer;
        final boolean hasValue;
        final long minimum;
        final long maximum;
        /**
         * Whether one node answers it with one line: "OK" when it takes it, its error reply when it
         * refuses it (a move beyond its limits).
         */
        final boolean acknowledged;

        Command(String text, Answer answer, boolean hasValue, long minimum, long maximum, boolean acknowledged) {
            this.text = text;
            this.answer = answer;
            this.hasValue = hasValue;
            this.minimum = minimum;
            this.maximum = maximum;
            this.acknowledged = acknowledged;
        }
    }

    private static final Map<String, Command> COMMANDS = new HashMap<>();

    private static void none(String operation, String text) {
        COMMANDS.put(operation, new Command(text, Answer.NONE, false, 0, 0, false));
    }

    private static void value(String operation, String text, long minimum, long maximum) {
        COMMANDS.put(operation, new Command(text, Answer.NONE, true, minimum, maximum, false));
    }

    /**
     * A move: a value command that one node answers, "OK" when it takes it, its error reply when
     * the move would leave the node's limits.
     */
    private static void move(String operation, String text) {
        COMMANDS.put(operation, new Command(text, Answer.NONE, true, Integer.MIN_VALUE, Integer.MAX_VALUE, true));
    }

    private static void query(String operation, String text, Answer answer) {
        COMMANDS.put(operation, new Command(text, answer, false, 0, 0, false));
    }

    static {
        none("beginProgrammingSequence", "PROG.BEGIN");
        none("clearDigitalOutput", "OUT.CLEAR");
        none("disableDrive", "DRIVE.OFF");
        none("disableProgram", "PROG.OFF");
        none("enableDrive", "DRIVE.ON");
        none("enableProgram", "PROG.ON");
        none("endProgramSequence", "PROG.END");
        none("notifyPositionDisable", "NOTIFY.OFF");
        none("notifyPositionEnable", "NOTIFY.ON");
        none("resetNode", "RESET");
        none("resumeProgram", "PROG.RESUME");
        none("runHallHoming", "HOME.HALL");
        none("runHomingSequence", "HOME.RUN");
        none("saveToEEPROM", "EEPROM.SAVE");
        none("setDigitalOutput", "OUT.SET");
        none("setHomePosition", "HOME.SET");
        none("setOutputDigital", "OUT.DIGITAL");
        none("setOutputError", "OUT.ERROR");
        none("toggleDigitalOutput", "OUT.TOGGLE");

        move("loadAbsolutePosition", "MOVE.ABS");
        move("loadRelativePosition", "MOVE.REL");
        value("setResponseMode", "RESPONSE", 0, 2); // off, notify, all
        value("setSpeed", "SPEED", Integer.MIN_VALUE, Integer.MAX_VALUE);
        value("setVelocity", "VELOCITY", Integer.MIN_VALUE, Integer.MAX_VALUE);

        query("getControllerSerialNumber", "SERIAL?", Answer.TEXT);
        query("getControllerType", "TYPE?", Answer.TEXT);
        query("getCurrentActualVelocity", "VELOCITY.ACTUAL?", Answer.INTEGER);
        query("getMaximumSpeed", "SPEED.MAX?", Answer.INTEGER);
        query("getNegativeLimit", "LIMIT.NEG?", Answer.INTEGER);
        query("getNodeNumber", "NODE?", Answer.INTEGER);
        query("getPosition", "POS?", Answer.INTEGER);
        query("getPositiveLimit", "LIMIT.POS?", Answer.INTEGER);
        query("getProgramSequence", "PROG?", Answer.LINES);
        query("getSpeed", "SPEED?", Answer.INTEGER);
        query("getTargetPosition", "POS.TARGET?", Answer.INTEGER);
        query("getTemperature", "TEMP?", Answer.INTEGER);
        query("getVelocity", "VELOCITY?", Answer.INTEGER);
    }

    private MotionCommands() {
    }

    static Command of(String operation) {
        Command c = COMMANDS.get(operation);
        if (c == null) {
            throw new IllegalStateException("no motion-controller command for " + operation);
        }
        return c;
    }
}
