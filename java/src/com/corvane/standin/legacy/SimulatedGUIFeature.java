package com.corvane.standin.legacy;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.interfaces.GUIProvider;

/** The GUI of one feature of a simulated model: the class names of its GUI classes. */
public final class SimulatedGUIFeature implements GUIProvider {
    private final String[] classNames;

    private SimulatedGUIFeature(String... classNames) {
        this.classNames = classNames;
    }

    /** The GUI of the feature whose GUI-provider class is {@code packageAndClass} below the features. */
    static GUIProvider of(String packageAndClass) {
        return new SimulatedGUIFeature("com.corvane.ulvodriver.features." + packageAndClass);
    }

    @Override
    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        return CallLog.returned(classNames.clone());
    }
}
