package com.corvane.standin.accessories;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.Simulation;
import com.corvane.standin.features.Features;
import com.corvane.standin.fpga.SimulatedFpgaModel;
import com.corvane.ulvodriver.spectrometer.USBSpectrometer;

/**
 * What a spectrometer plug-in object drives: the plug-in of the simulated spectrometer it is
 * plugged into (a model's own device, or the spectrometer opened last under that spectrometer's
 * serial number), so that the plug-in object and the other controllers of that spectrometer show
 * one device. On a spectrometer whose serial number the simulated bus does not know (a network
 * or Raman spectrometer; in tests, a plain stand-in scripted to answer one), the plug-in is a
 * simulated unit of its own.
 */
public final class PlugIns {
    /** The spectrometer a plug-in is plugged into, asked for its serial number once. */
    public static final class Socket {
        public final String serialNumber;
        private final SimulatedSpectrometer simulated; // null: not one of the simulation's

        private Socket(String serialNumber, SimulatedSpectrometer simulated) {
            this.serialNumber = serialNumber;
            this.simulated = simulated;
        }

        /**
         * The feature object of the plug-in device {@code kind}; a simulated spectrometer whose
         * model has no such device ({@code what}) is refused.
         */
        public Object feature(FeatureKind kind, String what) {
            if (simulated == null) {
                return CallLog.quietly(() -> Features.make(kind, null));
            }
            if (!simulated.model().has(kind)) {
                throw new IllegalArgumentException("spectrometer " + serialNumber + " ("
                    + simulated.modelName() + ") has no " + what);
            }
            return simulated.feature(kind);
        }
    }

    private PlugIns() {
    }

    /** The socket of spectrometer {@code s}. */
    public static Socket socketOf(USBSpectrometer s) {
        if (s == null) {
            throw new IllegalArgumentException("no spectrometer given");
        }
        if (s instanceof SimulatedFpgaModel) { // a model opened through its class: its own device
            SimulatedSpectrometer device = ((SimulatedFpgaModel) s).device();
            return new Socket(device.serialNumber(), device);
        }
        String serial = CallLog.quietly(s::getSerialNumber);
        return new Socket(serial, Simulation.openedWithSerialNumber(serial));
    }

    /** Runs an operation of a plug-in's device without recording its inner calls. */
    public static void quietly(Runnable work) {
        CallLog.quietly(() -> {
            work.run();
            return null;
        });
    }
}
