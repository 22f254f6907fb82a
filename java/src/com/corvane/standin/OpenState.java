package com.corvane.standin;

/**
 * What a model object has open (null while it is closed), replaced whole in one write and read
 * through {@link OneCall}: {@link #seen} answers what the current call first saw, {@link #set}
 * replaces it and tells the call, so every member of every family takes and changes it one way.
 */
public final class OpenState<S> {
    private volatile S now;

    public OpenState(S initial) {
        now = initial;
    }

    /** What the model has open as the current call sees it (null: closed). */
    public S seen() {
        return OneCall.opened(this, now);
    }

    /** What the model has open at this moment, whatever the current call saw (for opening and closing). */
    public S now() {
        return now;
    }

    /** Opens or closes ({@code null}): from now on, the current call included, the model has {@code state}. */
    public void set(S state) {
        now = state;
        OneCall.changed(this, state);
    }
}
