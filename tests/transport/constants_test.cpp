// The static constants of the transport classes: every proxy reads them from
// its Java class at construction, by their Java names (misspellings and mixed
// case included), and no proxy needs a bound object for them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TransportTestSupport.h"

namespace {

using namespace transport_test;

struct Constant {
    JavaStatic java;
    std::function<int()> cached;  // the value a freshly constructed proxy holds
};

#define ULVO_CONSTANT(Class, path, sig, name) \
    Constant { JavaStatic{path, #name, sig}, [] { Class p; return static_cast<int>(p.name); } }

const char* const kSerial = "com/corvane/keshrs232/KeshRS232";
const char* const kUsbConstants = "com/corvane/ulvodriver/constants/USBConstants";
const char* const kProducts = "com/corvane/ulvodriver/constants/USBProductInfo";

#define SERIAL(name) ULVO_CONSTANT(KeshRS232, kSerial, "B", name)
#define ENDPOINT(name) ULVO_CONSTANT(USBConstants, kUsbConstants, "I", name)
#define PRODUCT(name) ULVO_CONSTANT(USBProductInfo, kProducts, "I", name)

std::vector<Constant> constants() {
    return {
        SERIAL(errSuccess), SERIAL(errPortNotOpened), SERIAL(errOpenNoTty), SERIAL(errOpenFailed),
        SERIAL(errSpeedInvalid), SERIAL(errFlowInvalid), SERIAL(errParityInvalid), SERIAL(errCharsizeInvalid),
        SERIAL(errStopbitsInvalid), SERIAL(errOptionInvalid), SERIAL(errResourceFailure), SERIAL(errOutput),
        SERIAL(errInput), SERIAL(errTimeout), SERIAL(errExtended), SERIAL(errBadDeviceName),
        SERIAL(flowControlNone), SERIAL(flowControlSoft), SERIAL(flowControlHarware), SERIAL(flowControlBoth),
        SERIAL(parityNone), SERIAL(parityOdd), SERIAL(parityEven),
        SERIAL(dataBits8), SERIAL(dataBits7), SERIAL(dataBits6), SERIAL(dataBits5),
        ENDPOINT(EP_DATA_OUT), ENDPOINT(EP_HIGH_SPEED_IN_1), ENDPOINT(EP_HIGH_SPEED_IN_2), ENDPOINT(EP_DATA_IN),
        PRODUCT(QZR_VENDOR_ID), PRODUCT(PEMRICK_PRODUCT_ID), PRODUCT(VELMORUSB_PRODUCT_ID), PRODUCT(IRLET_PRODUCT_ID),
        PRODUCT(HESTLE_PRODUCT_ID), PRODUCT(QUENDRA_PRODUCT_ID), PRODUCT(PASTREL_PRODUCT_ID), PRODUCT(SORVIK_PRODUCT_ID),
        PRODUCT(ISTREN_PRODUCT_ID), PRODUCT(Mornet_PRODUCT_ID), PRODUCT(JORVALE_PRODUCT_ID), PRODUCT(Tolvane_PRODUCT_ID),
        PRODUCT(TRESKO_PRODUCT_ID), PRODUCT(GORRIN_PRODUCT_ID), PRODUCT(FENDAL_PRODUCT_ID), PRODUCT(HALVEK_PRODUCT_ID),
        PRODUCT(NUBREL_PRODUCT_ID), PRODUCT(QUORLIN_PRODUCT_ID), PRODUCT(ESKELI_USB_PRODUCT_ID), PRODUCT(MAVRIN_PRODUCT_ID),
        PRODUCT(LUNDER_PRODUCT_ID), PRODUCT(BRISKEN_PRODUCT_ID), PRODUCT(LUNSEL_PRODUCT_ID), PRODUCT(FENNOW_PRODUCT_ID),
        PRODUCT(OMBRELA_PRODUCT_ID), PRODUCT(OMBRELB_PRODUCT_ID), PRODUCT(GILVET_PRODUCT_ID), PRODUCT(KESTIN_PRODUCT_ID),
        PRODUCT(DORMIK_PRODUCT_ID), PRODUCT(KALVERN_PRODUCT_ID), PRODUCT(DEFAULT_PRODUCT_ID), PRODUCT(CENTICE_VENDOR_ID),
        PRODUCT(PELLISAR_PRODUCT_ID), PRODUCT(MEVIK_ID), PRODUCT(LOTREL_ID), PRODUCT(MEVIK_UV_ID),
    };
}

// Each value is Java's: changed in Java, it is what the next proxy reads (a
// byte of 0x80 or above reads negative, as the Java byte is).
TEST(TransportConstants, EveryProxyReadsItsConstantsFromJava) {
    const std::vector<Constant> all = constants();
    ASSERT_EQ(all.size(), 27u + 4u + 36u);
    for (const Constant& c : all) {
        SCOPED_TRACE(c.java.name);
        const int original = c.java.get();
        EXPECT_EQ(c.cached(), original);
        const int changed = c.java.sig[0] == 'B' ? static_cast<signed char>(original ^ 0xD5) : original ^ 0x5A5A;
        c.java.set(changed);
        EXPECT_EQ(c.cached(), changed);
        c.java.set(original);
    }
}

}  // namespace
