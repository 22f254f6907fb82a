/* Drives pin 3 of the first spectrometer's GPIO port and reads it back. */
#include <UlvoDriver.h>
#include <stdio.h>

int main(void) {
    Wrapper* w = Wrapper_Create();
    GPIO* gpio = NULL;
    int ok = 0;
    if (!w) {
        fprintf(stderr, "%s\n", Ulvo_getLastError());
        return 1;
    }
    gpio = GPIO_Create();                     /* empty: bound by the accessor */
    if (Wrapper_openAllSpectrometers(w) > 0 && Wrapper_isFeatureSupportedGPIO(w, 0)) {
        Wrapper_getFeatureControllerGPIO(w, 0, gpio);
        GPIO_setDirectionBit(gpio, 3, 1);     /* pin 3 drives */
        GPIO_setValueBit(gpio, 3, 1);
        ok = GPIO_getValueBit(gpio, 3) == 1;
        printf("%d pins, pin 3 reads %d\n", GPIO_getNumberOfPins(gpio), ok);
        Wrapper_closeAllSpectrometers(w);
    }
    GPIO_Destroy(gpio);
    Wrapper_Destroy(w);
    return ok ? 0 : 1;
}
