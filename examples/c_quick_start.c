/* Opens every spectrometer and reads a spectrum of the first through the flat
 * C functions.  Every flat call clears the last error first: read it right
 * after the call that failed. */
#include <UlvoDriver.h>
#include <stdio.h>

int main(void) {
    Wrapper* w = Wrapper_Create();
    DoubleArray* spectrum = NULL;
    int pixels = 0;
    if (!w) {                                 /* before any other call */
        fprintf(stderr, "%s\n", Ulvo_getLastError());
        return 1;
    }
    spectrum = DoubleArray_Create();
    if (Wrapper_openAllSpectrometers(w) > 0) {
        Wrapper_setIntegrationTime(w, 0, 100000);   /* microseconds */
        Wrapper_getSpectrum(w, 0, spectrum);  /* out-handle made by the caller */
        if (Ulvo_hasError()) fprintf(stderr, "%s\n", Ulvo_getLastError());
        pixels = DoubleArray_getLength(spectrum);
        printf("%d pixels\n", pixels);
        Wrapper_closeAllSpectrometers(w);
    }
    DoubleArray_Destroy(spectrum);
    Wrapper_Destroy(w);
    return pixels > 0 ? 0 : 1;
}
