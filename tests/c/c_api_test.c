/* The flat C interface from a C program: create, call, read out-handles,
 * errors, destroy. */
#include <stdio.h>
#include <string.h>

#include "UlvoDriver.h"

/* Counts failed checks; main returns 1 if any CHECK failed. */
static int failures = 0;
/* CHECK reports the failing expression with its file and line and carries on instead of stopping.
   The do/while(0) makes it a single statement. */
#define CHECK(cond)                                                      \
    do {                                                                 \
        if (!(cond)) {                                                   \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                                  \
        }                                                                \
    } while (0)

/* These wrappers share one signature so the destroy-null calls can sit in a single table of
   function pointers. */
static void destroyNoWrapper(void) { Wrapper_Destroy(NULL); }
static void destroyNoArray(void) { DoubleArray_Destroy(NULL); }
static void destroyNoText(void) { JString_Destroy(NULL); }

int main(void) {
    Wrapper* wrapper = Wrapper_Create();
    DoubleArray* spectrum = DoubleArray_Create();
    JString* name = JString_Create();
    int count;

    CHECK(wrapper != NULL);
    /* Exactly one spectrometer is expected in this environment, and index 0 is used throughout. */
    count = Wrapper_openAllSpectrometers(wrapper);
    CHECK(count == 1);
    Wrapper_setIntegrationTime(wrapper, 0, 20000);
    CHECK(Wrapper_getIntegrationTime(wrapper, 0) == 20000);
    Wrapper_getSpectrum(wrapper, 0, spectrum);
    /* getSpectrum resizes the caller's array to one value per pixel. */
    CHECK(DoubleArray_getLength(spectrum) == Wrapper_getNumberOfPixels(wrapper, 0));
    Wrapper_getName(wrapper, 0, name);
    CHECK(strlen(JString_getASCII(name)) > 0);
    CHECK(!Ulvo_hasError());

    /* Errors are recorded, never crash. */
    CHECK(Wrapper_getIntegrationTime(NULL, 0) == 0);
    CHECK(Ulvo_hasError());
    CHECK(strcmp(Ulvo_getLastError(), "Wrapper_getIntegrationTime: null handle") == 0);
    /* A null out-handle gets its own message, distinct from a null object handle. */
    Wrapper_getSpectrum(wrapper, 0, NULL);
    CHECK(Ulvo_hasError());
    CHECK(strcmp(Ulvo_getLastError(), "Wrapper_getSpectrum: null out-handle") == 0);

    /* Destroying nothing does nothing, as free(NULL): no failure is recorded
     * (and, as every call does, it clears the one before). */
    {
        void (*const destroyNothing[])(void) = {destroyNoWrapper, destroyNoArray, destroyNoText};
        size_t i;
        for (i = 0; i < sizeof destroyNothing / sizeof destroyNothing[0]; ++i) {
            /* Each pass first records an error, so a destroy that did not clear it would be
               caught. */
            Wrapper_getSpectrum(wrapper, 0, NULL);
            destroyNothing[i]();
            CHECK(!Ulvo_hasError());
            CHECK(strcmp(Ulvo_getLastError(), "") == 0);
        }
    }

    Wrapper_closeAllSpectrometers(wrapper);
    JString_Destroy(name);
    DoubleArray_Destroy(spectrum);
    Wrapper_Destroy(wrapper);
    if (failures == 0) printf("c_api_test: 1 passed, 0 failed\n");
    return failures == 0 ? 0 : 1;
}
