package com.corvane.standin.features;

/**
 * The feature a facade ({@code ThermoElectricWrapper}, {@code PixelBinningWrapper}, ...) was made
 * over. A facade made over no feature (an unbound proxy of the feature) has nothing to answer
 * from: every one of its members, setters included, fails with {@code "<Facade>: made over no
 * <Feature> feature"}.
 */
public final class FacadeFeature {
    private FacadeFeature() {
    }

    /**
     * The feature of {@code facade}, to be called first in each of its members.
     *
     * @param facade the facade asking (its class names it in the failure)
     * @param feature the feature it was made over, or null
     * @param kind the feature interface the facade takes
     */
    public static <F> F of(Object facade, F feature, Class<F> kind) {
        if (feature == null) {
            throw new IllegalStateException(facade.getClass().getSimpleName() + ": made over no "
                + kind.getSimpleName() + " feature");
        }
        return feature;
    }
}
