// The spectrometer plug-ins on the simulated spectrometers: a plug-in built on
// a spectrometer is that spectrometer's device, which its facade controllers
// show too; the light-source plug-in keeps info texts and coefficients in its
// own memory (saved, reloaded, read back).
#include <cmath>
#include <string>

#include "AccessoryTestSupport.h"

namespace {

using namespace accessory_test;
using testing_support::same;

constexpr const char* kUSBSpectrometer = "com/corvane/ulvodriver/spectrometer/USBSpectrometer";

// Three simulated spectrometers opened through the facade (the third, SIM00003,
// has the plug-ins), and a spectrometer object and transport to build plug-ins on.
class PlugIns : public ::testing::Test {
protected:
    void SetUp() override {
        CallLog::clear();  // no answer scripted by an earlier test is left
        testing_support::setSimulatedSpectrometers(3);
        ASSERT_EQ(wrapper.openAllSpectrometers(), 3);
    }
    void TearDown() override {
        wrapper.closeAllSpectrometers();
        testing_support::resetSimulation();
    }
    // The spectrometer object answers this serial number next (the plug-in asks once).
    void pluggedInto(const char* serialNumber) {
        jstring s = testing_support::env()->NewStringUTF(serialNumber);
        testing_support::willReturn("getSerialNumber", s);
        testing_support::env()->DeleteLocalRef(s);
    }

    // The spectrometer object below is a plain stand-in that the tests script (pluggedInto).
    testing_support::PlainAnswers plain;
    Wrapper wrapper;
    USBSpectrometer spectrometer = testing_support::bound<USBSpectrometer>(kUSBSpectrometer);
    USBInterface usb = testing_support::bound<USBInterface>(testing_support::kUSBInterface);
};

TEST_F(PlugIns, TheUvVisPlugInIsTheLampOfItsSpectrometer) {
    pluggedInto("SIM00003");
    USB_Mevik_UV uv(spectrometer, usb);
    UV_VIS_LightSource facade = wrapper.getFeatureController_UV_VIS_LightSource(2);

    struct Switch {
        short value;
        short reads;
    };
    for (Switch s : {Switch{2, 1}, Switch{0, 0}, Switch{-1, 1}}) {
        SCOPED_TRACE(s.value);
        uv.setLampOn(s.value);  // any non-zero value switches on
        EXPECT_EQ(uv.isLampOn(), s.reads);
        EXPECT_EQ(facade.isLampOn(), s.reads);
        USB_Mevik_UV_setVisLampOn(&uv, s.value);
        EXPECT_EQ(CallLog::last(), s.reads ? "setVisLampOn(true)" : "setVisLampOn(false)");
        EXPECT_EQ(USB_Mevik_UV_isVisLampOn(&uv), s.reads);
    }

    uv.setUVLampIntensity(200);
    USB_Mevik_UV_setVisLampIntensity(&uv, 30);
    EXPECT_EQ(uv.getUVLampIntensity(), 200);
    EXPECT_EQ(facade.getVisLampIntensity(), 30);
    CharArray pots = uv.getPOTValues();
    ASSERT_EQ(pots.getLength(), 2);
    EXPECT_EQ(static_cast<unsigned char>(pots.getCharValues()[0]), 200);  // potentiometer 0: UV
    EXPECT_EQ(static_cast<unsigned char>(pots.getCharValues()[1]), 30);
    uv.setPOTValue(1, 255);
    EXPECT_EQ(USB_Mevik_UV_getVisLampIntensity(&uv), 255);
    uv.setPowerUpPOTValues();
    EXPECT_EQ((std::vector<int>{uv.getLampIntensityMinimum(), uv.getLampIntensityMaximum(),
                                uv.getLampIntensityIncrement()}),
              (std::vector<int>{0, 255, 1}));
    EXPECT_EQ(flatError(), "");

    // Settings the lamp does not take change nothing.
    EXPECT_NE(failure([&] { uv.setUVLampIntensity(256); }).find("out of range [0, 255]"), std::string::npos);
    USB_Mevik_UV_setPOTValue(&uv, 2, 10);
    EXPECT_NE(flatError().find("potentiometer 2 out of range"), std::string::npos) << flatError();
    EXPECT_EQ(uv.getUVLampIntensity(), 200);

    // What the plug-in offers and where it sits.
    GUIProviderArray gui = uv.getGUIFeatures();
    ASSERT_EQ(gui.getLength(), 1);
    JStringArray names = gui.getElementAt(0).getFeatureGUIClassnames();
    EXPECT_EQ(std::string(names.getObjects()[0].getASCII()),
              "com.corvane.ulvodriver.features.uvvislightsource.UV_VIS_LightSourceGUIProvider");
    EXPECT_EQ(uv.getName().str(), "USB_Mevik_UV");
    USBSpectrometer owner = uv.getUSBSpectrometer();
    EXPECT_TRUE(same(owner.getObject(), spectrometer.getObject()));
}

TEST_F(PlugIns, TheLightSourcePlugInSavesReloadsAndReadsBackItsInfoAndCoefficients) {
    pluggedInto("SIM00003");
    USB_Lotrel* lotrel = USB_Lotrel_Create_1(&spectrometer, &usb);
    ASSERT_NE(lotrel, nullptr) << flatError();

    // Info texts: saved, changed, reloaded.
    JString probe("probe A, 4 mm"), scratch("scratch");
    lotrel->setLotrelInfo(3, probe);
    lotrel->saveInfo();
    USB_Lotrel_setLotrelInfo(lotrel, 3, &scratch);
    EXPECT_EQ(lotrel->getLotrelInfo(3).str(), "scratch");
    USB_Lotrel_loadInfo(lotrel);
    JString* text = JString_Create();
    USB_Lotrel_getLotrelInfo(lotrel, 3, text);
    EXPECT_STREQ(JString_getASCII(text), "probe A, 4 mm");
    const int slots = LotrelCoefficients().NUM_SLOTS;  // the plug-in's slots are 0 to NUM_SLOTS - 1
    EXPECT_EQ(slots, 20);
    USB_Lotrel_getLotrelInfo(lotrel, slots - 1, text);
    EXPECT_EQ(flatError(), "");
    USB_Lotrel_getLotrelInfo(lotrel, 3, text);
    USB_Lotrel_getLotrelInfo(lotrel, slots, text);
    EXPECT_NE(flatError().find("slot 20 out of range [0, 19]"), std::string::npos) << flatError();
    EXPECT_STREQ(JString_getASCII(text), "probe A, 4 mm");

    // Coefficients: the record saved is the one that the plug-in's memory gives back.
    LotrelCoefficients saved, later;
    lotrel->setLotrelCoefficients(saved);
    lotrel->saveInfo();
    USB_Lotrel_setLotrelCoefficients(lotrel, &later);
    EXPECT_TRUE(same(lotrel->getLotrelCoefficients().getObject(), later.getObject()));
    lotrel->loadLotrelCoefficientsFromEEPROM();
    LotrelCoefficients* out = LotrelCoefficients_Create();  // its own Java record is replaced
    jobject own = testing_support::env()->NewGlobalRef(out->getObject());
    USB_Lotrel_getLotrelCoefficients(lotrel, out);
    EXPECT_FALSE(same(out->getObject(), own));
    EXPECT_TRUE(same(out->getObject(), saved.getObject()));
    USB_Lotrel_getAllLotrelInfo(lotrel, out);  // what was saved last
    EXPECT_TRUE(same(out->getObject(), saved.getObject()));
    USB_Lotrel_setAllLotrelInfo(lotrel, &later);  // set and saved at once
    USB_Lotrel_getAllLotrelInfo(lotrel, out);
    EXPECT_TRUE(same(out->getObject(), later.getObject()));
    testing_support::env()->DeleteGlobalRef(own);
    EXPECT_EQ(flatError(), "");

    // A second plug-in object on the same spectrometer, and the facade, see the same memory.
    pluggedInto("SIM00003");
    USB_Lotrel second(spectrometer, usb);
    EXPECT_EQ(second.getLotrelInfo(3).str(), "probe A, 4 mm");
    EXPECT_TRUE(same(second.getAllLotrelInfo().getObject(), later.getObject()));
    EXPECT_EQ(wrapper.getFeatureControllerLotrel(2).getLotrelInfo(3).str(), "probe A, 4 mm");

    // O2 probe calibration, an empty array included.
    double c[] = {0.25, -1.5, 3.0};
    DoubleArray coefficients(c, 3);
    lotrel->setO2ProbeCalibrationCoefficients(coefficients);
    DoubleArray back = second.getO2ProbeCalibrationCoefficients();
    ASSERT_EQ(back.getLength(), 3);
    EXPECT_EQ(back.getDoubleValues()[1], -1.5);
    DoubleArray none;
    lotrel->setO2ProbeCalibrationCoefficients(none);
    EXPECT_EQ(lotrel->getO2ProbeCalibrationCoefficients().getLength(), 0);

    // LED mode: any non-zero value is on.
    USB_Lotrel_setLEDMode(lotrel, -1);
    EXPECT_EQ(CallLog::last(), "setLEDMode(true)");
    lotrel->setLEDMode(0);
    EXPECT_EQ(CallLog::last(), "setLEDMode(false)");

    // The current output: 4 mA at 0 counts, 20 mA at full scale.
    EXPECT_EQ(lotrel->getDACMinimum(), 0);
    EXPECT_EQ(USB_Lotrel_getDACMaximum(lotrel), 4095);
    EXPECT_EQ(lotrel->getDACIncrement(), 1);
    EXPECT_EQ(lotrel->analogOutCountsToMilliamps(0), 4.0);
    EXPECT_EQ(USB_Lotrel_analogOutCountsToMilliamps(lotrel, 4095), 20.0);
    lotrel->setDACCounts(2048);
    USB_Lotrel_setDACCounts(lotrel, 4096);
    EXPECT_NE(flatError().find("out of range [0, 4095]"), std::string::npos) << flatError();
    const double celsius = lotrel->getExternalTemperatureCelsius();
    EXPECT_GT(celsius, -40.0);
    EXPECT_LT(celsius, 85.0);

    JString_Destroy(text);
    LotrelCoefficients_Destroy(out);
    USB_Lotrel_Destroy(lotrel);
}

TEST_F(PlugIns, APlugInOnASpectrometerThatHasNoneIsRefused) {
    pluggedInto("SIM00001");
    EXPECT_EQ(USB_Lotrel_Create_1(&spectrometer, &usb), nullptr);
    EXPECT_NE(flatError().find("spectrometer SIM00001 (SIM2048) has no plug-in lamp"), std::string::npos)
        << flatError();
    pluggedInto("SIM00002");
    EXPECT_NE(failure([&] { USB_Mevik_UV(spectrometer, usb); }).find("SIM00002 (SIM3648) has no UV-VIS lamp"),
              std::string::npos);
    EXPECT_EQ(USB_Mevik_UV_Create_1(nullptr, &usb), nullptr);
    EXPECT_NE(flatError().find("null handle"), std::string::npos);
    USBInterface noTransport;
    pluggedInto("SIM00003");
    EXPECT_NE(failure([&] { USB_Lotrel(spectrometer, noTransport); }).find("no USB transport"), std::string::npos);
}

// A model opened through its own class is a spectrometer of the simulation:
// the plug-ins built on it are the devices of the model's spectrometer.
TEST_F(PlugIns, PlugInsOnAModelOpenedThroughItsClass) {
    Tresko closed;
    EXPECT_NE(failure([&] { USB_Lotrel(closed, usb); }).find("Tresko is not open"), std::string::npos);
    Tresko model(2);  // opens SIM00003, which has both plug-ins
    USB_Mevik_UV first(model, usb), second(model, usb);
    first.setVisLampIntensity(77);
    EXPECT_EQ(second.getVisLampIntensity(), 77);
    USB_Lotrel* lotrel = USB_Lotrel_Create_1(&model, &usb);
    ASSERT_NE(lotrel, nullptr) << flatError();
    JString text("on the model");
    USB_Lotrel_setLotrelInfo(lotrel, 5, &text);
    EXPECT_EQ(USB_Lotrel(model, usb).getLotrelInfo(5).str(), "on the model");
    JString* shown = JString_Create();
    USB_Lotrel_toString(lotrel, shown);
    EXPECT_STREQ(JString_getASCII(shown), "USB_Lotrel on SIM00003");
    EXPECT_EQ(flatError(), "");
    JString_Destroy(shown);
    USB_Lotrel_Destroy(lotrel);
    model.closeSpectrometer();
}

// On a spectrometer object that the simulation does not know, the plug-in is a unit of its own.
TEST_F(PlugIns, APlugInBesideAnUnknownSpectrometerIsAUnitOfItsOwn) {
    pluggedInto("SN-ELSEWHERE");
    USB_Lotrel lotrel(spectrometer, usb);
    EXPECT_EQ(lotrel.getLotrelInfo(0).str(), "LOTREL-SIM");
    JString mine("mine");
    lotrel.setLotrelInfo(0, mine);
    EXPECT_EQ(wrapper.getFeatureControllerLotrel(2).getLotrelInfo(0).str(), "LOTREL-SIM");
}

TEST_F(PlugIns, DefaultConstructedPlugInsHoldNothing) {
    USB_Lotrel* lotrel = USB_Lotrel_Create();
    USB_Mevik_UV* uv = USB_Mevik_UV_Create();
    USB_Mevik* mevik = USB_Mevik_Create();
    ASSERT_TRUE(lotrel && uv && mevik);
    EXPECT_EQ(USB_Lotrel_getDACMaximum(lotrel), 0);
    EXPECT_NE(flatError().find("USB_Lotrel.getDACMaximum: the proxy holds no Java object"), std::string::npos)
        << flatError();
    EXPECT_EQ(USB_Mevik_UV_isLampOn(uv), 0);
    EXPECT_NE(flatError().find("holds no Java object"), std::string::npos);
    JString* name = JString_Create();
    SpectrometerPlugIn_getName_1(lotrel, name);  // an inherited member needs the object too
    EXPECT_NE(flatError().find("holds no Java object"), std::string::npos) << flatError();
    EXPECT_THROW(USB_Mevik().getGUIFeatures(), ulvo::UnboundProxyError);

    // The plug-in with only GUI features, on stand-in objects: its name is simulated, its GUI
    // features are not.
    USB_Mevik* made = USB_Mevik_Create_1(&spectrometer, &usb);
    ASSERT_NE(made, nullptr) << flatError();
    SpectrometerPlugIn_getName_1(made, name);
    EXPECT_EQ(flatError(), "");
    EXPECT_STREQ(JString_getASCII(name), "USB_Mevik");
    GUIProviderArray* gui = GUIProviderArray_Create();
    USB_Mevik_getGUIFeatures(made, gui);
    EXPECT_NE(flatError().find("USB_Mevik.getGUIFeatures is not simulated by the stand-in driver"), std::string::npos)
        << flatError();
    EXPECT_EQ(GUIProviderArray_getLength(gui), 0);
    GUIProviderArray_Destroy(gui);
    USB_Mevik_Destroy(made);
    JString_Destroy(name);
    USB_Mevik_Destroy(mevik);
    USB_Mevik_UV_Destroy(uv);
    USB_Lotrel_Destroy(lotrel);
}

}  // namespace
