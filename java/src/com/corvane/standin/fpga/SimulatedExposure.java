package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectra.SpectrometerExposure;

/**
 * An exposure of a cooled model's two-dimensional detector: {@code rows} rows that each read the
 * spectrum it was made from (one row in 1-D mode), 16 bits per pixel, with its integration time.
 */
public final class SimulatedExposure extends SpectrometerExposure {
    private final int[][] image;
    private final int micros;

    SimulatedExposure(double[] spectrum, int rows, int micros) {
        super(null);
        this.micros = micros;
        image = new int[rows][spectrum == null ? 0 : spectrum.length];
        for (int r = 0; r < rows; r++) {
            for (int p = 0; p < image[r].length; p++) {
                image[r][p] = (int) Math.max(0, Math.min(0xFFFF, Math.round(spectrum[p])));
            }
        }
    }

    @Override
    public int[][] getImageData() {
        CallLog.record(this, "getImageData");
        int[][] copy = new int[image.length][];
        for (int r = 0; r < image.length; r++) {
            copy[r] = image[r].clone();
        }
        return CallLog.returned(copy);
    }

    @Override
    public int getBitsPerPixel() {
        CallLog.record(this, "getBitsPerPixel");
        return CallLog.returned(16);
    }

    @Override
    public int getExposureTime() {
        CallLog.record(this, "getExposureTime");
        return CallLog.returned(micros);
    }

    @Override
    public String getStrExposureType() {
        CallLog.record(this, "getStrExposureType");
        return CallLog.returned(image.length > 1 ? "2D" : "1D");
    }
}
