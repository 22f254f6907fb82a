package com.corvane.standin;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.AccessDeniedException;
import java.nio.file.FileSystemException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.time.LocalDateTime;

/**
 * Writes one spectrum as a GRAMS SPC file in the "new" little-endian format, as a single
 * subfile with an explicit X array (wavelengths) and floating-point Y values (intensities).
 *
 * <p>Byte layout (all numbers little-endian; text fields ASCII, NUL-padded, non-ASCII
 * characters written as '?', cut to leave at least one NUL):
 * <pre>
 * Main header, 512 bytes
 *   0   u8      ftflgs    0x80 (TXVALS: an X array follows the header)
 *   1   u8      fversn    0x4B (new format, least significant byte first)
 *   2   u8      fexper    7 (UV-VIS spectrum)
 *   3   i8      fexp      0x80 (Y values are IEEE 32-bit floats)
 *   4   u32     fnpts     number of points n
 *   8   f64     ffirst    first X (wavelength of the first pixel, nm)
 *  16   f64     flast     last X (wavelength of the last pixel, nm)
 *  24   u32     fnsub     1 (one subfile)
 *  28   u8      fxtype    3 (nanometres)
 *  29   u8      fytype    4 (counts)
 *  30   u8      fztype    0
 *  31   u8      fpost     0
 *  32   u32     fdate     local time of writing: minute | hour &lt;&lt; 6 | day &lt;&lt; 11
 *                         | month &lt;&lt; 16 | year &lt;&lt; 20
 *  36   char[9] fres      "" (resolution text)
 *  45   char[9] fsource   source instrument text (the spectrometer's serial number)
 *  54   u16     fpeakpt   0
 *  56   f32[8]  fspare    0
 *  88   char[130] fcmnt   comment: "Serial: &lt;serial&gt;, Model: &lt;model&gt;, User: &lt;user name&gt;"
 * 218   char[30] fcatxt   "" (no custom axis labels)
 * 248   u32     flogoff   0 (no log block)
 * 252   u32     fmods     0
 * 256   u8      fprocs    0
 * 257   u8      flevel    0
 * 258   u16     fsampin   0
 * 260   f32     ffactor   0
 * 264   char[48] fmethod  ""
 * 312   f32     fzinc     0
 * 316   u32     fwplanes  0
 * 320   f32     fwinc     0
 * 324   u8      fwtype    0
 * 325   u8[187] freserv   0
 * X array at 512: n IEEE 32-bit floats (the wavelengths)
 * Subheader at 512 + 4n, 32 bytes
 *   0   u8      subflgs   0
 *   1   i8      subexp    0x80 (float Y)
 *   2   u16     subindx   0
 *   4   f32     subtime   0
 *   8   f32     subnext   0
 *  12   f32     subnois   0
 *  16   u32     subnpts   0 (points are given by fnpts)
 *  20   u32     subscan   0
 *  24   f32     subwlevel 0
 *  28   u8[4]   subresv   0
 * Y array at 544 + 4n: n IEEE 32-bit floats (the intensities)
 * File size: 544 + 8n bytes.
 * </pre>
 */
public final class SpcWriter {
    public static final int MAIN_HEADER_SIZE = 512;
    public static final int SUBHEADER_SIZE = 32;

    private static final int TXVALS = 0x80;
    private static final int NEW_FORMAT_LSB_FIRST = 0x4B;
    private static final int EXPERIMENT_UV_VIS = 7;
    private static final int FLOAT_Y = 0x80;
    private static final int X_NANOMETERS = 3;
    private static final int Y_COUNTS = 4;

    private SpcWriter() {
    }

    /**
     * Writes {@code intensities} over {@code wavelengths} (same length, at least one point) to
     * {@code fileName}, replacing any file there. A file name that cannot be used or a file that
     * cannot be written fails with a message that quotes the name through {@link Quote}.
     */
    public static void write(String fileName, double[] wavelengths, double[] intensities,
            String source, String comment, LocalDateTime time) throws IOException {
        int n = wavelengths.length;
        if (n == 0 || intensities.length != n) {
            throw new IllegalArgumentException(
                "cannot write " + intensities.length + " values over " + n + " wavelengths");
        }
        ByteBuffer b = ByteBuffer.allocate(MAIN_HEADER_SIZE + SUBHEADER_SIZE + 8 * n)
            .order(ByteOrder.LITTLE_ENDIAN);
        b.put(0, (byte) TXVALS);
        b.put(1, (byte) NEW_FORMAT_LSB_FIRST);
        b.put(2, (byte) EXPERIMENT_UV_VIS);
        b.put(3, (byte) FLOAT_Y);
        b.putInt(4, n);
        b.putDouble(8, wavelengths[0]);
        b.putDouble(16, wavelengths[n - 1]);
        b.putInt(24, 1);
        b.put(28, (byte) X_NANOMETERS);
        b.put(29, (byte) Y_COUNTS);
        b.putInt(32, dateWord(time));
        putText(b, 45, 9, source);
        putText(b, 88, 130, comment);

        int x = MAIN_HEADER_SIZE;
        for (int i = 0; i < n; i++) {
            b.putFloat(x + 4 * i, (float) wavelengths[i]);
        }
        int sub = x + 4 * n;
        b.put(sub + 1, (byte) FLOAT_Y);
        int y = sub + SUBHEADER_SIZE;
        for (int i = 0; i < n; i++) {
            b.putFloat(y + 4 * i, (float) intensities[i]);
        }
        Path path;
        try {
            path = Path.of(fileName);
        } catch (InvalidPathException e) {
            throw new IllegalArgumentException("file name " + Quote.text(fileName) + ": " + e.getReason());
        }
        try {
            Files.write(path, b.array());
        } catch (FileSystemException e) {
            // Its message holds the whole path.
            throw new IOException("cannot write " + Quote.text(fileName) + ": " + reason(e));
        }
    }

    private static String reason(FileSystemException e) {
        if (e.getReason() != null) {
            return e.getReason();
        }
        return e instanceof NoSuchFileException ? "no such file or directory"
            : e instanceof AccessDeniedException ? "permission denied" : e.getClass().getSimpleName();
    }

    /** The packed date and time word of the header. */
    static int dateWord(LocalDateTime t) {
        return t.getMinute() | t.getHour() << 6 | t.getDayOfMonth() << 11
            | t.getMonthValue() << 16 | t.getYear() << 20;
    }

    private static void putText(ByteBuffer b, int offset, int size, String text) {
        if (text == null) {
            return;
        }
        byte[] bytes = text.getBytes(StandardCharsets.US_ASCII); // unmappable characters become '?'
        int length = Math.min(bytes.length, size - 1);
        for (int i = 0; i < length; i++) {
            b.put(offset + i, bytes[i] == 0 ? (byte) ' ' : bytes[i]);
        }
    }
}
