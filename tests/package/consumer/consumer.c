/* Opens the simulated spectrometers through the installed flat C functions. */
#include <UlvoDriver.h>
#include <stdio.h>

int main(void) {
    Wrapper* w = Wrapper_Create();
    DoubleArray* spectrum = DoubleArray_Create();
    int found = 0, ok = 0;
    /* A failed creation is reported through the library's last-error text. */
    if (!w || !spectrum) {
        fprintf(stderr, "%s\n", Ulvo_getLastError());
        return 1;
    }
    found = Wrapper_openAllSpectrometers(w);
    Wrapper_getSpectrum(w, 0, spectrum);
    /* Success needs at least one spectrometer, no error flagged after getSpectrum, and a non-empty
       spectrum for device 0. */
    ok = found > 0 && !Ulvo_hasError() && DoubleArray_getLength(spectrum) > 0;
    printf("C consumer: %d spectrometer(s), %d pixels\n", found, DoubleArray_getLength(spectrum));
    Wrapper_closeAllSpectrometers(w);
    DoubleArray_Destroy(spectrum);
    Wrapper_Destroy(w);
    return ok ? 0 : 1;
}
