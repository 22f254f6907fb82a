package com.corvane.ulvodriver.plugin;

import com.corvane.standin.StandIns;
import com.corvane.standin.accessories.PlugInBase;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.USBSpectrometer;

/**
 * The plug-in that offers only GUI features, on the simulated spectrometer it is plugged into: its
 * name and spectrometer are simulated, its GUI features are not ({@link StandIns#notSimulated}).
 */
public class USB_Mevik extends PlugInBase {
    public USB_Mevik(USBSpectrometer spectrometer, USBInterface usb) {
        super("USB_Mevik", spectrometer, usb);
    }

    public GUIProvider[] getGUIFeatures() {
        throw StandIns.notSimulated(this, "getGUIFeatures");
    }
}
