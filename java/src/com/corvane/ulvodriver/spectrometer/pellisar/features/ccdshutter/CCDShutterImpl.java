package com.corvane.ulvodriver.spectrometer.pellisar.features.ccdshutter;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.standin.raman.RamanInstrument;
import com.corvane.ulvodriver.features.USBFeature;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer.Pellisar;
import com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer.PellisarSpectrometer;

/**
 * The CCD shutter. Built over a simulated Raman spectrometer it moves that instrument's shutter
 * ({@link RamanInstrument}; the transport is not used and may be null), which the exposures see;
 * built over any other spectrometer it is a plain
 * stand-in (see {@link StandIns}): its members fail as not simulated.
 */
public class CCDShutterImpl extends USBFeature implements CCDShutter {
    private final RamanInstrument instrument; // null: a plain stand-in

    protected CCDShutterImpl() {
        instrument = null;
    }

    public CCDShutterImpl(USBInterface transport, PellisarSpectrometer spectrometer) {
        CallLog.record(this, "<init>", transport, spectrometer);
        instrument = Pellisar.instrumentOf(spectrometer);
    }

    /** SHUTTER_STATE_OPEN or SHUTTER_STATE_CLOSE of the constants. */
    @Override
    public byte getShutterState() {
        CallLog.record(this, "getShutterState");
        return CallLog.returned(instrument != null ? instrument.shutterState()
            : (Byte) StandIns.plainAnswer(this, "getShutterState", byte.class));
    }

    @Override
    public boolean isShutterOpen() {
        CallLog.record(this, "isShutterOpen");
        return CallLog.returned(instrument != null ? instrument.shutterOpen()
            : (Boolean) StandIns.plainAnswer(this, "isShutterOpen", boolean.class));
    }

    @Override
    public void openShutter() {
        CallLog.record(this, "openShutter");
        if (instrument == null) {
            StandIns.refusePlain(this, "openShutter");
        } else {
            instrument.setShutterOpen(true);
        }
    }

    @Override
    public void closeShutter() {
        CallLog.record(this, "closeShutter");
        if (instrument == null) {
            StandIns.refusePlain(this, "closeShutter");
        } else {
            instrument.setShutterOpen(false);
        }
    }

    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        return CallLog.returned(instrument != null ? new String[] {CCDShutterGUIProvider.class.getName()}
            : (String[]) StandIns.plainAnswer(this, "getFeatureGUIClassnames", String[].class));
    }
}
