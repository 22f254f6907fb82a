package com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.standin.raman.RamanInstrument;
import com.corvane.ulvodriver.spectrometer.Spectrometer;

/**
 * One laser of a Raman spectrometer. A laser built from (or handed out by) a simulated Raman
 * spectrometer is that instrument's laser: remote enable and wavelength are the software's to set;
 * safety key, presence, fault, temperature lock and power are what the interlock senses, so the
 * setters of those write only the driver's copy, which the next reading (every getter reads)
 * replaces. A laser built from another spectrometer is a plain
 * stand-in (see {@link StandIns}): its members fail as not simulated.
 */
public class Laser {
    private final RamanInstrument instrument; // null: a plain stand-in
    private final int index;

    protected Laser() {
        instrument = null;
        index = 0;
    }

    public Laser(Spectrometer spectrometer, int index) {
        CallLog.record(this, "<init>", spectrometer, index);
        this.instrument = Pellisar.instrumentOf(spectrometer);
        this.index = instrument == null ? index : instrument.checkFitted(index);
    }

    private Laser(RamanInstrument instrument, int index) {
        this.instrument = instrument;
        this.index = instrument.checkFitted(index);
    }

    /** Laser {@code index} of the instrument, as the instrument's driver hands it out. */
    public static Laser of(RamanInstrument instrument, int index) {
        return new Laser(instrument, index);
    }

    /** The instrument this laser belongs to, or null for a plain stand-in. */
    public RamanInstrument instrument() {
        return instrument;
    }

    public int getLaserIndex() {
        CallLog.record(this, "getLaserIndex");
        return CallLog.returned(instrument != null ? index : (Integer) StandIns.plainAnswer(this, "getLaserIndex", int.class));
    }

    public boolean isRemoteEnabled() {
        CallLog.record(this, "isRemoteEnabled");
        return CallLog.returned(instrument != null ? instrument.enabled(index) : plain("isRemoteEnabled"));
    }

    public void setRemoteEnabled(boolean on) {
        CallLog.record(this, "setRemoteEnabled", on);
        if (instrument == null) {
            StandIns.refusePlain(this, "setRemoteEnabled");
        } else {
            instrument.setEnabled(index, on);
        }
    }

    public float getLaserWavelength() {
        CallLog.record(this, "getLaserWavelength");
        return CallLog.returned(instrument != null ? instrument.laserWavelength(index)
            : (Float) StandIns.plainAnswer(this, "getLaserWavelength", float.class));
    }

    public void setLaserWavelength(float nm, int channel) {
        CallLog.record(this, "setLaserWavelength", nm, channel);
        if (instrument == null) {
            StandIns.refusePlain(this, "setLaserWavelength");
        } else {
            instrument.setLaserWavelength(index, nm, channel);
        }
    }

    public void setLaserWavelengthForAllChannels(float nm) {
        CallLog.record(this, "setLaserWavelengthForAllChannels", nm);
        if (instrument == null) {
            StandIns.refusePlain(this, "setLaserWavelengthForAllChannels");
        } else {
            instrument.setLaserWavelength(index, nm, 0);
        }
    }

    public boolean isSafetyKeyOn() {
        CallLog.record(this, "isSafetyKeyOn");
        return CallLog.returned(instrument != null ? instrument.safetyKeyOn() : plain("isSafetyKeyOn"));
    }

    public void setSafetyKeyOn(boolean on) {
        CallLog.record(this, "setSafetyKeyOn", on);
        if (instrument == null) {
            StandIns.refusePlain(this, "setSafetyKeyOn");
        }
    }

    public boolean isLaserPresent() {
        CallLog.record(this, "isLaserPresent");
        return CallLog.returned(instrument != null ? instrument.laserPresent(index) : plain("isLaserPresent"));
    }

    public void setLaserPresent(boolean present) {
        CallLog.record(this, "setLaserPresent", present);
        if (instrument == null) {
            StandIns.refusePlain(this, "setLaserPresent");
        }
    }

    public boolean isLaserFault() {
        CallLog.record(this, "isLaserFault");
        return CallLog.returned(instrument != null ? instrument.laserFault(index) : plain("isLaserFault"));
    }

    public void setLaserFault(boolean fault) {
        CallLog.record(this, "setLaserFault", fault);
        if (instrument == null) {
            StandIns.refusePlain(this, "setLaserFault");
        }
    }

    public boolean isLaserTemperatureLock() {
        CallLog.record(this, "isLaserTemperatureLock");
        return CallLog.returned(instrument != null ? instrument.laserTemperatureLock(index)
            : plain("isLaserTemperatureLock"));
    }

    public void setLaserTemperatureLock(boolean locked) {
        CallLog.record(this, "setLaserTemperatureLock", locked);
        if (instrument == null) {
            StandIns.refusePlain(this, "setLaserTemperatureLock");
        }
    }

    /** Whether the laser emits. */
    public boolean isLaserPowered() {
        CallLog.record(this, "isLaserPowered");
        return CallLog.returned(instrument != null ? instrument.emitting(index) : plain("isLaserPowered"));
    }

    public void setLaserPowered(boolean powered) {
        CallLog.record(this, "setLaserPowered", powered);
        if (instrument == null) {
            StandIns.refusePlain(this, "setLaserPowered");
        }
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned(instrument != null ? instrument.describeLaser(index)
            : (String) StandIns.plainAnswer(this, "toString", String.class));
    }

    private boolean plain(String member) {
        return (Boolean) StandIns.plainAnswer(this, member, boolean.class);
    }
}
