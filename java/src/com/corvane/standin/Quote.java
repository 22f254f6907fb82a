package com.corvane.standin;

/**
 * A caller's text as an error message quotes it: in double quotes, whole when it is short, else
 * its first {@value #SHOWN} characters followed by "..." and its length, so that a message stays
 * short whatever a program passes ({@code "abc"}, {@code "aaaa...aaa..." (10485760 characters)}).
 * A carriage return or line feed in the text shows as {@code \r} or {@code \n}, so that the
 * message keeps to one line. Characters are Unicode code points; a surrogate pair is never cut.
 */
public final class Quote {
    /** The characters of a text that a message shows at most. */
    public static final int SHOWN = 64;

    private Quote() {
    }

    /** The quoted text ("null" for none). */
    public static String text(String s) {
        if (s == null) {
            return "null";
        }
        int length = s.length() <= SHOWN ? s.length() : s.codePointCount(0, s.length());
        if (length <= SHOWN) {
            return '"' + oneLine(s) + '"';
        }
        return '"' + oneLine(s.substring(0, s.offsetByCodePoints(0, SHOWN))) + "...\" (" + length + " characters)";
    }

    private static String oneLine(String s) {
        return s.replace("\r", "\\r").replace("\n", "\\n");
    }
}
