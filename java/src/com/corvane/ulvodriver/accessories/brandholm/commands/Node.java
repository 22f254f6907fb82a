package com.corvane.ulvodriver.accessories.brandholm.commands;

import com.corvane.standin.CallLog;

/**
 * The node of a motion controller that a command addresses: one axis of a multi-axis controller
 * (its node number), the single node of a controller that takes no address, or every node at
 * once. A command goes out as {@code <prefix><command text>}, the prefix being
 * {@link #addressPrefix()}.
 *
 * <p>Node numbers run from 1 to {@value #MAXIMUM_NODE}; {@link #AXIS_SINGLE} (0) addresses the
 * one node of a single-axis controller and {@link #AXIS_ALL} every node (a broadcast, which no
 * node answers). Every call is recorded in the stand-in's {@link CallLog}.
 */
public class Node {
    public static final int AXIS_SINGLE = 0;
    public static final int AXIS_X = 1;
    public static final int AXIS_Y = 2;
    public static final int AXIS_Z = 3;
    public static final int AXIS_ALL = 255;
    /** The highest node number of a controller network. */
    static final int MAXIMUM_NODE = 127;

    private int index = AXIS_SINGLE;

    /** A node with the index of {@code other}. */
    public Node(Node other) {
        CallLog.record(this, "<init>", other);
        if (other == null) {
            throw new IllegalArgumentException("no node to copy");
        }
        index = other.getIndexQuietly();
    }

    /** What the node is, in words: "X axis", "single node", "all nodes", "node 7". */
    public synchronized String getDesc() {
        CallLog.record(this, "getDesc");
        return CallLog.returned(describe(index));
    }

    /** The single node of a controller that takes no address. */
    public Node() {
        CallLog.record(this, "<init>");
    }

    public synchronized int getIndex() {
        CallLog.record(this, "getIndex");
        return CallLog.returned(index);
    }

    /** Addresses node {@code value}: 1 to {@value #MAXIMUM_NODE}, {@link #AXIS_SINGLE} or {@link #AXIS_ALL}. */
    public synchronized void setIndex(int value) {
        CallLog.record(this, "setIndex", value);
        if (!valid(value)) {
            throw new IllegalArgumentException("node " + value + " out of range: 1 to " + MAXIMUM_NODE
                + ", " + AXIS_SINGLE + " (single node) or " + AXIS_ALL + " (all nodes)");
        }
        index = value;
    }

    public static Node XAXIS() {
        return factory("XAXIS", AXIS_X);
    }

    public static Node YAXIS() {
        return factory("YAXIS", AXIS_Y);
    }

    public static Node ZAXIS() {
        return factory("ZAXIS", AXIS_Z);
    }

    public static Node SINGLE() {
        return factory("SINGLE", AXIS_SINGLE);
    }

    public static Node ALL() {
        return factory("ALL", AXIS_ALL);
    }

    @Override
    public synchronized String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned("Node " + index + " (" + describe(index) + ")");
    }

    // ---- for the commands -------------------------------------------------------------

    /** What a command to this node begins with: "" for the single node, "*:" for all, else "n:". */
    synchronized String addressPrefix() {
        return index == AXIS_SINGLE ? "" : index == AXIS_ALL ? "*:" : index + ":";
    }

    synchronized boolean isAll() {
        return index == AXIS_ALL;
    }

    private synchronized int getIndexQuietly() {
        return index;
    }

    private static Node factory(String name, int index) {
        CallLog.record(null, name);
        Node n = CallLog.quietly(Node::new);
        n.index = index;
        return CallLog.returned(n);
    }

    private static boolean valid(int value) {
        return value == AXIS_SINGLE || value == AXIS_ALL || (value >= 1 && value <= MAXIMUM_NODE);
    }

    private static String describe(int index) {
        switch (index) {
            case AXIS_SINGLE: return "single node";
            case AXIS_X: return "X axis";
            case AXIS_Y: return "Y axis";
            case AXIS_Z: return "Z axis";
            case AXIS_ALL: return "all nodes";
            default: return "node " + index;
        }
    }
}
