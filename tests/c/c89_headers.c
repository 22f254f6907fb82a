/* Every public C header, compiled as C89 with -pedantic -Werror by the
 * c89_headers test. */
#include "UlvoExport.h"
#include "UlvoCommon.h"
#include "UlvoDriver.h"
#include "KitProbeC.h"

int main(void) {
    return Ulvo_hasError();
}
