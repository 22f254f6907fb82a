package com.corvane.standin.raman;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;

/**
 * The answers of a driver object that stands alone (a stand-in made for a test, or a feature built
 * over a spectrometer that is not a simulated Raman spectrometer): the scripted answer of the
 * member, else a distinctive value of its type, as every plain stand-in class answers.
 */
public final class PlainAnswers {
    private PlainAnswers() {
    }

    public static Object of(String member, Class<?> type) {
        return CallLog.resultFor(member, StandIns.result(type, member));
    }
}
