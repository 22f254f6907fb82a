#!/usr/bin/env python3
"""A simulated motion controller behind a pseudo-terminal, to try the
motion-controller commands without a controller.

    python3 simulated_motion_controller.py

Prints the path of the pseudo-terminal's serial side (what KeshRS232::openPort
opens; raw mode, bytes pass unchanged), then answers until it is stopped
(Ctrl-C, SIGTERM).  It speaks the stand-in driver's line protocol: a command is
"<node>:<text>\\r" or "*:<text>\\r" (every node); a query is answered with one
line "<value>\\r\\n", a program listing (PROG?) with its lines and an empty line,
a move to one node (MOVE.ABS, MOVE.REL) that the node takes with "OK\\r\\n";
other commands, and moves to every node, are carried out without an answer.
The controller has nodes 1 to 3; each keeps a target and an actual position
(the drive, once on, moves there at once), speed, velocity and a stored
program.  What it refuses, a query or a move that reaches none of its nodes
(another number, or no address) and a move beyond the limits, it answers with
its error reply, one line "ERROR <reason>\\r\\n".  A speed outside 1 to
SPEED.MAX or a velocity outside 0 to SPEED.MAX it drops without an answer
(those commands have none): the node keeps its value.
"""
import os
import sys
import tty


class Axis:
    def __init__(self):
        self.target = self.position = self.velocity = 0
        self.speed = 1000
        self.drive = False
        self.recording = None  # the program being stored, between PROG.BEGIN and PROG.END
        self.program = []


NODES = (1, 2, 3)
MOVES = ("MOVE.ABS", "MOVE.REL")
ACCEPTED = "OK\r\n"  # a node's answer to a move it takes
LIMITS = (-1800000, 1800000)
MAXIMUM_SPEED = 30000
# What SPEED and VELOCITY take: a speed of 0 would never bring a move to its
# end, a velocity of 0 stands still.
TAKEN = {"SPEED": (1, MAXIMUM_SPEED), "VELOCITY": (0, MAXIMUM_SPEED)}
FIXED = {"SPEED.MAX?": str(MAXIMUM_SPEED), "LIMIT.NEG?": str(LIMITS[0]), "LIMIT.POS?": str(LIMITS[1]), "TEMP?": "31",
         "TYPE?": "LINEAR STAGE 300"}


def carry_out(axis, node, text):
    """The answer of one node to one command text, "" for none."""
    command, _, argument = text.partition(" ")
    if axis.recording is not None and command != "PROG.END":
        axis.recording.append(text)
        return ACCEPTED if command in MOVES else ""
    value = int(argument) if argument.lstrip("+-").isdigit() else 0
    if command == "PROG.BEGIN":
        axis.recording = []
    elif command == "PROG.END":
        axis.program, axis.recording = axis.recording or [], None
    elif command == "PROG?":
        return "".join(line + "\r\n" for line in axis.program) + "\r\n"
    elif command in ("DRIVE.ON", "DRIVE.OFF"):
        axis.drive = command == "DRIVE.ON"
    elif command in MOVES:
        target = value if command == "MOVE.ABS" else axis.target + value
        if not LIMITS[0] <= target <= LIMITS[1]:
            return "ERROR position %d beyond the limits %d to %d\r\n" % (target, LIMITS[0], LIMITS[1])
        axis.target = target
    elif command == "HOME.SET":
        axis.position = axis.target = 0
    elif command in TAKEN:
        low, high = TAKEN[command]
        if low <= value <= high:
            setattr(axis, command.lower(), value)
    else:
        answers = dict(FIXED)
        answers.update({"POS?": axis.position, "POS.TARGET?": axis.target, "SPEED?": axis.speed,
                        "VELOCITY?": axis.velocity, "VELOCITY.ACTUAL?": axis.velocity if axis.drive else 0,
                        "NODE?": node, "SERIAL?": "SN%d" % (4711 + node)})
        return "%s\r\n" % answers[command] if command in answers else ""
    if axis.drive:
        axis.position = axis.target
    return ACCEPTED if command in MOVES else ""


def main():
    master, serial_side = os.openpty()
    tty.setraw(serial_side)
    print(os.ttyname(serial_side), flush=True)
    axes = {node: Axis() for node in NODES}
    pending = b""
    while True:
        pending += os.read(master, 256)  # the serial side stays open here: no hang-up between clients
        while b"\r" in pending:
            line, pending = pending.split(b"\r", 1)
            address, colon, text = line.decode("ascii", "replace").partition(":")
            if not colon:
                address, text = "", address
            if address == "*":
                for node in axes:
                    carry_out(axes[node], node, text)
                continue
            node = int(address) if address.isdigit() else None
            if node in axes:
                reply = carry_out(axes[node], node, text)
            elif "?" in text or text.partition(" ")[0] in MOVES:  # a query or a move that reaches no node
                reply = "ERROR no node %s (nodes 1 to 3)\r\n" % (address or "without an address")
            else:
                reply = ""  # a command that no node takes
            if reply:
                os.write(master, reply.encode("ascii"))


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        sys.exit(0)
