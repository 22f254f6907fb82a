package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import com.corvane.ulvodriver.features.USBFeature;
import com.corvane.ulvodriver.features.boardtemperature.BoardTemperature;
import com.corvane.ulvodriver.spectrometer.FPGARegisters;
import java.util.BitSet;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/** Members of {@link SimulatedFpgaModel}: strobes, clocks and triggers; GPIO. */
abstract class FpgaRegisterMembers extends FpgaSpectrometerMembers {
    FpgaRegisterMembers(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        super(modelName, triggerMode, triggerModes, status);
    }

    // ---- strobes, clocks, triggers ---------------------------------------------------------

    /** Continuous strobe: a 32-bit period in microseconds over the CSTROBE MSW and LSW registers. */
    public double continuousStrobeCountsToMicros(int counts) {
        rec("continuousStrobeCountsToMicros", counts);
        return CallLog.returned((double) counts);
    }

    public void setContinuousStrobeDelay(int counts) {
        rec("setContinuousStrobeDelay", counts);
        checkRange("continuous strobe delay", counts, 0, Integer.MAX_VALUE);
        device().setContinuousStrobeCounts(counts);
    }

    public int getContinuousStrobeDelayMinimum() {
        rec("getContinuousStrobeDelayMinimum");
        return CallLog.returned(0);
    }

    public int getContinuousStrobeDelayMaximum() {
        rec("getContinuousStrobeDelayMaximum");
        return CallLog.returned(Integer.MAX_VALUE);
    }

    public int getContinuousStrobeDelayIncrement(int counts) {
        rec("getContinuousStrobeDelayIncrement", counts);
        return CallLog.returned(1);
    }

    public void setAdvancedIntegrationTime(long micros) {
        rec("setAdvancedIntegrationTime", micros);
        setIntegration(micros);
    }

    /** Microseconds per period of the integration timer's base clock (1 or 1000). */
    public int getIntegrationTimeBaseClock() {
        rec("getIntegrationTimeBaseClock");
        return CallLog.returned(registers().read(FPGARegisters.FPGA_INT_BASE_CLOCK));
    }

    public int getIntegrationClockTimer() {
        rec("getIntegrationClockTimer");
        return CallLog.returned(registers().read(FPGARegisters.FPGA_INT_CLOCK));
    }

    public long getAdvancedIntegrationTimeMinimum() {
        rec("getAdvancedIntegrationTimeMinimum");
        return CallLog.returned((long) device().minimumIntegrationMicros());
    }

    public long getAdvancedIntegrationTimeMaximum() {
        rec("getAdvancedIntegrationTimeMaximum");
        return CallLog.returned((long) device().maximumIntegrationMicros());
    }

    public long getAdvancedIntegrationTimeIncrement() {
        rec("getAdvancedIntegrationTimeIncrement");
        return CallLog.returned((long) registers().read(FPGARegisters.FPGA_INT_BASE_CLOCK));
    }

    /** Takes the modes of the model's class, as the Wrapper does on a device that this class opened last. */
    public void setExternalTriggerMode(int mode) {
        rec("setExternalTriggerMode", mode);
        device().setTriggerMode(triggerModes, mode);
    }

    /**
     * The current mode first, then the others in the model's order (all in that order while the
     * device is in a mode that another object set and this model does not have).
     */
    public ExternalTriggerMode[] getExternalTriggerModes() {
        rec("getExternalTriggerModes");
        int current = registers().read(FPGARegisters.FPGA_HARDWARE_TRIG_MODE);
        int[] order = triggerModes.modes();
        for (int k = 0; k < order.length; k++) {
            if (order[k] == current) {
                System.arraycopy(order, 0, order, 1, k);
                order[0] = current;
            }
        }
        ExternalTriggerMode[] modes = new ExternalTriggerMode[order.length];
        for (int k = 0; k < order.length; k++) {
            int m = order[k];
            modes[k] = CallLog.quietly(() -> triggerMode.apply(m));
        }
        return CallLog.returned(modes);
    }

    public void setShutterClock(int counts) {
        rec("setShutterClock", counts);
        checkRange("shutter clock", counts, 0, TIMER_MAXIMUM);
        registers().write(FPGARegisters.FPGA_SHUTTER_CLOCK, counts);
    }

    public int getShutterClock() {
        rec("getShutterClock");
        return CallLog.returned(registers().read(FPGARegisters.FPGA_SHUTTER_CLOCK));
    }

    public void setSingleStrobeLow(int counts) {
        rec("setSingleStrobeLow", counts);
        checkRange("single strobe low", counts, 0, TIMER_MAXIMUM);
        registers().write(FPGARegisters.FPGA_SINGLE_STROBE_LOW, counts);
    }

    public void setSingleStrobeHigh(int counts) {
        rec("setSingleStrobeHigh", counts);
        checkRange("single strobe high", counts, 0, TIMER_MAXIMUM);
        registers().write(FPGARegisters.FPGA_SINGLE_STROBE_HIGH, counts);
    }

    /** The single strobe counts periods of the master clock (1 us) times the divisor. */
    public double getSingleStrobeCountsToMicros(int counts) {
        rec("getSingleStrobeCountsToMicros", counts);
        return CallLog.returned((double) counts * registers().read(FPGARegisters.FPGA_MASTER_CLOCK));
    }

    public int getSingleStrobeLow() {
        rec("getSingleStrobeLow");
        return CallLog.returned(registers().read(FPGARegisters.FPGA_SINGLE_STROBE_LOW));
    }

    public int getSingleStrobeHigh() {
        rec("getSingleStrobeHigh");
        return CallLog.returned(registers().read(FPGARegisters.FPGA_SINGLE_STROBE_HIGH));
    }

    public int getSingleStrobeMinimum() {
        rec("getSingleStrobeMinimum");
        return CallLog.returned(0);
    }

    public int getSingleStrobeMaximum() {
        rec("getSingleStrobeMaximum");
        return CallLog.returned(TIMER_MAXIMUM);
    }

    public int getSingleStrobeIncrement() {
        rec("getSingleStrobeIncrement");
        return CallLog.returned(1);
    }

    public void setMasterClockDivisor(int divisor) {
        rec("setMasterClockDivisor", divisor);
        checkRange("master clock divisor", divisor, 1, TIMER_MAXIMUM);
        registers().write(FPGARegisters.FPGA_MASTER_CLOCK, divisor);
    }

    public int getMasterClockDivisor() {
        rec("getMasterClockDivisor");
        return CallLog.returned(registers().read(FPGARegisters.FPGA_MASTER_CLOCK));
    }

    public void setExternalTriggerDelay(int counts) {
        rec("setExternalTriggerDelay", counts);
        checkRange("external trigger delay", counts, 0, TIMER_MAXIMUM);
        registers().write(FPGARegisters.FPGA_HARDWARE_TRIG_DELAY, counts);
    }

    /** The trigger delay counts periods of 500 ns. */
    public double triggerDelayCountsToMicroseconds(int counts) {
        rec("triggerDelayCountsToMicroseconds", counts);
        return CallLog.returned(counts * 0.5);
    }

    public int getExternalTriggerDelayMinimum() {
        rec("getExternalTriggerDelayMinimum");
        return CallLog.returned(0);
    }

    public int getExternalTriggerDelayMaximum() {
        rec("getExternalTriggerDelayMaximum");
        return CallLog.returned(TIMER_MAXIMUM);
    }

    public int getExternalTriggerDelayIncrement() {
        rec("getExternalTriggerDelayIncrement");
        return CallLog.returned(1);
    }

    // ---- GPIO ------------------------------------------------------------------------------

    public void setDirectionAllBits(BitSet b) {
        rec("setDirectionAllBits", b);
        quiet(() -> gpio().setDirectionAllBits(b));
    }

    public void setMuxAllBits(BitSet b) {
        rec("setMuxAllBits", b);
        quiet(() -> gpio().setMuxAllBits(b));
    }

    public void setValueAllBits(BitSet b) {
        rec("setValueAllBits", b);
        quiet(() -> gpio().setValueAllBits(b));
    }

    public void setDirectionBitmask(short m) {
        rec("setDirectionBitmask", m);
        quiet(() -> gpio().setDirectionBitmask(m));
    }

    public void setMuxBitmask(short m) {
        rec("setMuxBitmask", m);
        quiet(() -> gpio().setMuxBitmask(m));
    }

    public void setValueBitmask(short m) {
        rec("setValueBitmask", m);
        quiet(() -> gpio().setValueBitmask(m));
    }

    public void setDirectionBit(int pin, boolean on) {
        rec("setDirectionBit", pin, on);
        quiet(() -> gpio().setDirectionBit(pin, on));
    }

    public void setMuxBit(int pin, boolean on) {
        rec("setMuxBit", pin, on);
        quiet(() -> gpio().setMuxBit(pin, on));
    }

    public void setValueBit(int pin, boolean on) {
        rec("setValueBit", pin, on);
        quiet(() -> gpio().setValueBit(pin, on));
    }

    public int getTotalGPIOBits() {
        rec("getTotalGPIOBits");
        return CallLog.returned(CallLog.quietly(() -> gpio().getTotalGPIOBits()));
    }

    public BitSet getDirectionBits() {
        rec("getDirectionBits");
        return CallLog.returned(CallLog.quietly(() -> gpio().getDirectionBits()));
    }

    public BitSet getMuxBits() {
        rec("getMuxBits");
        return CallLog.returned(CallLog.quietly(() -> gpio().getMuxBits()));
    }

    public int getValueBit(int pin) {
        rec("getValueBit", pin);
        return CallLog.returned(CallLog.quietly(() -> gpio().getValueBit(pin)));
    }

    public BitSet getValueBits() {
        rec("getValueBits");
        return CallLog.returned(CallLog.quietly(() -> gpio().getValueBits()));
    }

    public int getNumberOfPins() {
        rec("getNumberOfPins");
        return CallLog.returned(CallLog.quietly(() -> gpio().getNumberOfPins()));
    }

    /** The GPIO feature of the model: a GPIO implementation over the same FPGA registers. */
    public USBFeature getFeatureControllerGPIO() {
        rec("getFeatureControllerGPIO");
        return CallLog.returned(gpio());
    }

    public double getBoardTemperatureCelsius() {
        rec("getBoardTemperatureCelsius");
        BoardTemperature t = (BoardTemperature) unit(FeatureKind.BOARD_TEMPERATURE);
        return CallLog.returned(CallLog.quietly(t::getBoardTemperatureCelsius));
    }
}
