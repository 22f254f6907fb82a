package com.corvane.ulvodriver.spectrometer.pellisar.features.laser;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.standin.raman.RamanInstrument;
import com.corvane.ulvodriver.features.USBFeature;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer.Laser;
import com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer.Pellisar;
import com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer.PellisarSpectrometer;

/**
 * The laser feature. Built over a simulated Raman spectrometer it drives that instrument's lasers
 * ({@link RamanInstrument}; the transport is not used and may be null): the lasers handed out are
 * the instrument's, the lasers set are those the driver counts as fitted (laser i at position i),
 * and the temperature and power settings are those of the laser drive, shared by the lasers.
 * Reading or writing the laser information, and the laser temperature information, exchange the
 * settings with the device, which the simulation holds already. Built over any other
 * spectrometer it is a plain
 * stand-in (see {@link StandIns}): its members fail as not simulated.
 */
public class LaserProviderImpl extends USBFeature implements LaserProvider {
    private final RamanInstrument instrument; // null: a plain stand-in

    protected LaserProviderImpl() {
        instrument = null;
    }

    public LaserProviderImpl(USBInterface transport, PellisarSpectrometer spectrometer) {
        CallLog.record(this, "<init>", transport, spectrometer);
        instrument = Pellisar.instrumentOf(spectrometer);
    }

    @Override
    public Laser getLaser(int index) {
        CallLog.record(this, "getLaser", index);
        if (instrument == null) {
            return CallLog.returned((Laser) StandIns.plainAnswer(this, "getLaser", Laser.class));
        }
        return CallLog.returned(Laser.of(instrument, index));
    }

    @Override
    public Laser[] getLasers() {
        CallLog.record(this, "getLasers");
        if (instrument == null) {
            return CallLog.returned((Laser[]) StandIns.plainAnswer(this, "getLasers", Laser[].class));
        }
        Laser[] lasers = new Laser[instrument.supportedLasers()];
        for (int i = 0; i < lasers.length; i++) {
            lasers[i] = Laser.of(instrument, i);
        }
        return CallLog.returned(lasers);
    }

    @Override
    public void setLasers(Laser[] lasers) {
        CallLog.record(this, "setLasers", (Object) lasers);
        if (instrument == null) {
            StandIns.refusePlain(this, "setLasers");
            return;
        }
        if (lasers == null) {
            throw new IllegalArgumentException("no lasers given");
        }
        for (int i = 0; i < lasers.length; i++) {
            if (lasers[i] == null || lasers[i].instrument() != instrument
                    || CallLog.quietly(lasers[i]::getLaserIndex) != i) {
                throw new IllegalArgumentException("element " + i + " is not laser " + i + " of " + instrument.serialNumber());
            }
        }
        instrument.setSupportedLasers(lasers.length);
    }

    @Override
    public int getNumberOfEnabledLasers() {
        CallLog.record(this, "getNumberOfEnabledLasers");
        return CallLog.returned(instrument != null ? instrument.enabledLasers()
            : (Integer) StandIns.plainAnswer(this, "getNumberOfEnabledLasers", int.class));
    }

    @Override
    public int getNumberOfSupportedLasers() {
        CallLog.record(this, "getNumberOfSupportedLasers");
        return CallLog.returned(instrument != null ? instrument.supportedLasers()
            : (Integer) StandIns.plainAnswer(this, "getNumberOfSupportedLasers", int.class));
    }

    @Override
    public void setNumberOfSupportedLasers(int n) {
        CallLog.record(this, "setNumberOfSupportedLasers", n);
        if (instrument == null) {
            StandIns.refusePlain(this, "setNumberOfSupportedLasers");
        } else {
            instrument.setSupportedLasers(n);
        }
    }

    @Override
    public void getLaserInfo(int laser) {
        CallLog.record(this, "getLaserInfo", laser);
        if (instrument == null) {
            StandIns.refusePlain(this, "getLaserInfo");
        } else {
            instrument.checkFitted(laser);
        }
    }

    @Override
    public void setLaserInfo(int laser) {
        CallLog.record(this, "setLaserInfo", laser);
        if (instrument == null) {
            StandIns.refusePlain(this, "setLaserInfo");
        } else {
            instrument.checkFitted(laser);
        }
    }

    @Override
    public int getDefaultLaser() {
        CallLog.record(this, "getDefaultLaser");
        return CallLog.returned(instrument != null ? instrument.defaultLaser()
            : (Integer) StandIns.plainAnswer(this, "getDefaultLaser", int.class));
    }

    @Override
    public void setDefaultLaser(int laser) {
        CallLog.record(this, "setDefaultLaser", laser);
        if (instrument == null) {
            StandIns.refusePlain(this, "setDefaultLaser");
        } else {
            instrument.setDefaultLaser(laser);
        }
    }

    @Override
    public void setLaserTemperatureRegulation(boolean on) {
        CallLog.record(this, "setLaserTemperatureRegulation", on);
        if (instrument == null) {
            StandIns.refusePlain(this, "setLaserTemperatureRegulation");
        } else {
            instrument.setLaserTemperatureRegulation(on);
        }
    }

    @Override
    public void getLaserTemperatureInfo() {
        CallLog.record(this, "getLaserTemperatureInfo");
        if (instrument == null) {
            StandIns.refusePlain(this, "getLaserTemperatureInfo");
        }
    }

    @Override
    public void setLaserTemperatureInfo() {
        CallLog.record(this, "setLaserTemperatureInfo");
        if (instrument == null) {
            StandIns.refusePlain(this, "setLaserTemperatureInfo");
        }
    }

    @Override
    public boolean isLaserTemperatureRegulation() {
        CallLog.record(this, "isLaserTemperatureRegulation");
        return CallLog.returned(instrument != null ? instrument.laserTemperatureRegulation()
            : (Boolean) StandIns.plainAnswer(this, "isLaserTemperatureRegulation", boolean.class));
    }

    @Override
    public int getMinimumLaserSetpoint() {
        CallLog.record(this, "getMinimumLaserSetpoint");
        return CallLog.returned(instrument != null ? instrument.minimumLaserSetpoint()
            : (Integer) StandIns.plainAnswer(this, "getMinimumLaserSetpoint", int.class));
    }

    @Override
    public void setMinimumLaserSetpoint(int celsius) {
        CallLog.record(this, "setMinimumLaserSetpoint", celsius);
        if (instrument == null) {
            StandIns.refusePlain(this, "setMinimumLaserSetpoint");
        } else {
            instrument.setMinimumLaserSetpoint(celsius);
        }
    }

    @Override
    public int getMaximumLaserSetpoint() {
        CallLog.record(this, "getMaximumLaserSetpoint");
        return CallLog.returned(instrument != null ? instrument.maximumLaserSetpoint()
            : (Integer) StandIns.plainAnswer(this, "getMaximumLaserSetpoint", int.class));
    }

    @Override
    public void setMaximumLaserSetpoint(int celsius) {
        CallLog.record(this, "setMaximumLaserSetpoint", celsius);
        if (instrument == null) {
            StandIns.refusePlain(this, "setMaximumLaserSetpoint");
        } else {
            instrument.setMaximumLaserSetpoint(celsius);
        }
    }

    @Override
    public void setLaserPowerRegulation(boolean on) {
        CallLog.record(this, "setLaserPowerRegulation", on);
        if (instrument == null) {
            StandIns.refusePlain(this, "setLaserPowerRegulation");
        } else {
            instrument.setLaserPowerRegulation(on);
        }
    }

    /** The laser power set point, mW. */
    @Override
    public int getLaserPowerInfo() {
        CallLog.record(this, "getLaserPowerInfo");
        return CallLog.returned(instrument != null ? instrument.laserPower()
            : (Integer) StandIns.plainAnswer(this, "getLaserPowerInfo", int.class));
    }

    @Override
    public void setLaserPowerInfo(int milliwatts) {
        CallLog.record(this, "setLaserPowerInfo", milliwatts);
        if (instrument == null) {
            StandIns.refusePlain(this, "setLaserPowerInfo");
        } else {
            instrument.setLaserPower(milliwatts);
        }
    }

    @Override
    public boolean isLaserPowerRegulation() {
        CallLog.record(this, "isLaserPowerRegulation");
        return CallLog.returned(instrument != null ? instrument.laserPowerRegulation()
            : (Boolean) StandIns.plainAnswer(this, "isLaserPowerRegulation", boolean.class));
    }

    @Override
    public int getMinimumLaserPowerSetpoint() {
        CallLog.record(this, "getMinimumLaserPowerSetpoint");
        return CallLog.returned(instrument != null ? instrument.minimumLaserPower()
            : (Integer) StandIns.plainAnswer(this, "getMinimumLaserPowerSetpoint", int.class));
    }

    @Override
    public void setMinimumLaserPowerSetpoint(int milliwatts) {
        CallLog.record(this, "setMinimumLaserPowerSetpoint", milliwatts);
        if (instrument == null) {
            StandIns.refusePlain(this, "setMinimumLaserPowerSetpoint");
        } else {
            instrument.setMinimumLaserPower(milliwatts);
        }
    }

    @Override
    public int getMaximumLaserPowerSetpoint() {
        CallLog.record(this, "getMaximumLaserPowerSetpoint");
        return CallLog.returned(instrument != null ? instrument.maximumLaserPower()
            : (Integer) StandIns.plainAnswer(this, "getMaximumLaserPowerSetpoint", int.class));
    }

    @Override
    public void setMaximumLaserPowerSetpoint(int milliwatts) {
        CallLog.record(this, "setMaximumLaserPowerSetpoint", milliwatts);
        if (instrument == null) {
            StandIns.refusePlain(this, "setMaximumLaserPowerSetpoint");
        } else {
            instrument.setMaximumLaserPower(milliwatts);
        }
    }

    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        return CallLog.returned(instrument != null ? new String[] {LaserGUIProvider.class.getName()}
            : (String[]) StandIns.plainAnswer(this, "getFeatureGUIClassnames", String[].class));
    }
}
