// Every member of the Raman classes whose Java side is hand-written (it drives
// the simulated instrument, or keeps a record), checked as the generated every-member test checks
// the others: through the C++ member and through the flat function, the member
// reached on the object's Java object with each argument and the result as
// Java sees them. Objects that stand alone (a stand-in, or a feature built over
// another spectrometer) answer as plain stand-ins.
#include "MemberTest.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

// Checks PellisarSpectrometer, the class raman_c_flow reaches by casting its Pellisar handle. Its
// six process overloads share one C++ name but map to the flat functions
// PellisarSpectrometer_process and _1 to _5. Each line therefore pairs a static_cast, which picks
// one overload by its exact parameter list, with the flat function of that same parameter list. A
// cast that matches no overload does not compile.
TEST(RamanEveryMember, PellisarSpectrometer) {
    ::PellisarSpectrometer constructed;  // every identifier of the class resolves
    (void)constructed;
    ::PellisarSpectrometer object = tk::bound<::PellisarSpectrometer>("com/corvane/ulvodriver/spectrometer/pellisar/ramanspectrometer/PellisarSpectrometer");
    // ASSERT rather than EXPECT: each later line reaches members on this object's Java object, and
    // a failed ASSERT_NE leaves the test before any of them runs on a null object.
    ASSERT_NE(object.getObject(), nullptr);
    tk::copies(object);
    // The constructor line gives only PellisarSpectrometer_Create, which takes no arguments, and
    // passes false where each of the other seven classes here passes true.
    tk::constructor<::PellisarSpectrometer>(false, &PellisarSpectrometer_Create);
    // setEndpoints takes nothing and returns nothing; getEndpoint then returns one
    // USBEndpointDescriptor chosen by an int index.
    tk::member(object, "setEndpoints", static_cast<void (::PellisarSpectrometer::*)()>(&::PellisarSpectrometer::setEndpoints), &PellisarSpectrometer_setEndpoints);
    tk::member(object, "getEndpoint", static_cast<USBEndpointDescriptor (::PellisarSpectrometer::*)(int)>(&::PellisarSpectrometer::getEndpoint), &PellisarSpectrometer_getEndpoint, tk::arg<int>(0));
    // getLaser takes an int index, here 0. raman_c_flow calls the flat function with index 0 and a
    // Laser it created beforehand, then reads that Laser.
    tk::member(object, "getLaser", static_cast<Laser (::PellisarSpectrometer::*)(int)>(&::PellisarSpectrometer::getLaser), &PellisarSpectrometer_getLaser, tk::arg<int>(0));
    // The single-opcode overload, whose flat name has no suffix. RamanTestSupport's
    // reconstruction() and raman_c_flow both send OP_GET_RECONSTRUCTION through it and read the
    // status byte first.
    tk::member(object, "process", static_cast<CharArray (::PellisarSpectrometer::*)(signed char)>(&::PellisarSpectrometer::process), &PellisarSpectrometer_process, tk::arg<signed char>(0));
    // Suffix _1 is the three-signed-char overload. The suffixes follow this listing, not the
    // argument count: _2 has two parameters while _1 has three.
    tk::member(object, "process", static_cast<CharArray (::PellisarSpectrometer::*)(signed char, signed char, signed char)>(&::PellisarSpectrometer::process), &PellisarSpectrometer_process_1, tk::arg<signed char>(0), tk::arg<signed char>(1), tk::arg<signed char>(2));
    // This is the (signed char, int) overload. raman_c_flow sends OP_SET_EXPOSURETIME with 1000
    // through _2 and expects a one-byte reply whose status is 0.
    tk::member(object, "process", static_cast<CharArray (::PellisarSpectrometer::*)(signed char, int)>(&::PellisarSpectrometer::process), &PellisarSpectrometer_process_2, tk::arg<signed char>(0), tk::arg<int>(1));
    // This is the (signed char, int, signed char, signed char) overload. raman_c_flow starts an
    // exposure through _3 with OP_START_EXPOSURE, 2, EXPOSURE_TYPE_LIGHT and SHUTTER_STATE_OPEN,
    // then fetches the reconstruction.
    tk::member(object, "process", static_cast<CharArray (::PellisarSpectrometer::*)(signed char, int, signed char, signed char)>(&::PellisarSpectrometer::process), &PellisarSpectrometer_process_3, tk::arg<signed char>(0), tk::arg<int>(1), tk::arg<signed char>(2), tk::arg<signed char>(3));
    // This is the only overload taking a CharArray. It is taken by non-const reference and placed
    // third, between the int and the two signed chars.
    tk::member(object, "process", static_cast<CharArray (::PellisarSpectrometer::*)(signed char, int, CharArray&, signed char, signed char)>(&::PellisarSpectrometer::process), &PellisarSpectrometer_process_4, tk::arg<signed char>(0), tk::arg<int>(1), tk::arg<CharArray>(2), tk::arg<signed char>(3), tk::arg<signed char>(4));
    // The two USBEndpointDescriptor arguments are given as Java-bound objects from the descriptor
    // class path, as the object under test is, whereas the numeric parameters take tk::arg.
    tk::member(object, "process", static_cast<CharArray (::PellisarSpectrometer::*)(signed char, int, signed char, signed char, USBEndpointDescriptor&, USBEndpointDescriptor&)>(&::PellisarSpectrometer::process), &PellisarSpectrometer_process_5, tk::arg<signed char>(0), tk::arg<int>(1), tk::arg<signed char>(2), tk::arg<signed char>(3), tk::bound<USBEndpointDescriptor>("com/corvane/keshusb/USBEndpointDescriptor"), tk::bound<USBEndpointDescriptor>("com/corvane/keshusb/USBEndpointDescriptor"));
    // trimTrailingNulls takes and returns a JString. It is the only member of this class with a
    // string parameter.
    tk::member(object, "trimTrailingNulls", static_cast<JString (::PellisarSpectrometer::*)(JString&)>(&::PellisarSpectrometer::trimTrailingNulls), &PellisarSpectrometer_trimTrailingNulls, tk::arg<JString>(0));
}

// Checks Laser. Each is-getter here returns short and each matching setter takes short. Those
// results are marked tk::BoolResult and those arguments tk::Bool, whereas a short that is a
// number, such as RamanExposure's exposures to average, uses the plain tk::arg<short>.
TEST(RamanEveryMember, Laser) {
    ::Laser constructed;  // every identifier of the class resolves
    (void)constructed;
    ::Laser object = tk::bound<::Laser>("com/corvane/ulvodriver/spectrometer/pellisar/ramanspectrometer/Laser");
    ASSERT_NE(object.getObject(), nullptr);
    tk::copies(object);
    // Laser_Create_1 takes a Spectrometer from the general spectrometer class path, not the
    // Pellisar one, and the index 1. raman_c_flow instead makes an empty Laser with Laser_Create
    // and lets getLaser fill it.
    tk::constructor<::Laser>(true, &Laser_Create_1, tk::bound<Spectrometer>("com/corvane/ulvodriver/spectrometer/Spectrometer"), tk::arg<int>(1));
    tk::member(object, "getLaserIndex", static_cast<int (::Laser::*)()>(&::Laser::getLaserIndex), &Laser_getLaserIndex);
    tk::member<tk::BoolResult>(object, "isRemoteEnabled", static_cast<short (::Laser::*)()>(&::Laser::isRemoteEnabled), &Laser_isRemoteEnabled);
    // raman_c_flow sets remote enabled to 1 on laser 0 and then expects isLaserPowered to be true
    // on that same Laser.
    tk::member(object, "setRemoteEnabled", static_cast<void (::Laser::*)(short)>(&::Laser::setRemoteEnabled), &Laser_setRemoteEnabled, tk::arg<tk::Bool>(0));
    tk::member(object, "getLaserWavelength", static_cast<float (::Laser::*)()>(&::Laser::getLaserWavelength), &Laser_getLaserWavelength);
    // setLaserWavelength takes a wavelength followed by an int, while
    // setLaserWavelengthForAllChannels takes the wavelength alone.
    tk::member(object, "setLaserWavelength", static_cast<void (::Laser::*)(float, int)>(&::Laser::setLaserWavelength), &Laser_setLaserWavelength, tk::arg<float>(0), tk::arg<int>(1));
    tk::member(object, "setLaserWavelengthForAllChannels", static_cast<void (::Laser::*)(float)>(&::Laser::setLaserWavelengthForAllChannels), &Laser_setLaserWavelengthForAllChannels, tk::arg<float>(0));
    tk::member<tk::BoolResult>(object, "isSafetyKeyOn", static_cast<short (::Laser::*)()>(&::Laser::isSafetyKeyOn), &Laser_isSafetyKeyOn);
    tk::member(object, "setSafetyKeyOn", static_cast<void (::Laser::*)(short)>(&::Laser::setSafetyKeyOn), &Laser_setSafetyKeyOn, tk::arg<tk::Bool>(0));
    tk::member<tk::BoolResult>(object, "isLaserPresent", static_cast<short (::Laser::*)()>(&::Laser::isLaserPresent), &Laser_isLaserPresent);
    tk::member(object, "setLaserPresent", static_cast<void (::Laser::*)(short)>(&::Laser::setLaserPresent), &Laser_setLaserPresent, tk::arg<tk::Bool>(0));
    tk::member<tk::BoolResult>(object, "isLaserFault", static_cast<short (::Laser::*)()>(&::Laser::isLaserFault), &Laser_isLaserFault);
    tk::member(object, "setLaserFault", static_cast<void (::Laser::*)(short)>(&::Laser::setLaserFault), &Laser_setLaserFault, tk::arg<tk::Bool>(0));
    tk::member<tk::BoolResult>(object, "isLaserTemperatureLock", static_cast<short (::Laser::*)()>(&::Laser::isLaserTemperatureLock), &Laser_isLaserTemperatureLock);
    tk::member(object, "setLaserTemperatureLock", static_cast<void (::Laser::*)(short)>(&::Laser::setLaserTemperatureLock), &Laser_setLaserTemperatureLock, tk::arg<tk::Bool>(0));
    tk::member<tk::BoolResult>(object, "isLaserPowered", static_cast<short (::Laser::*)()>(&::Laser::isLaserPowered), &Laser_isLaserPowered);
    tk::member(object, "setLaserPowered", static_cast<void (::Laser::*)(short)>(&::Laser::setLaserPowered), &Laser_setLaserPowered, tk::arg<tk::Bool>(0));
    // toString is the only member of Laser that returns a JString.
    tk::member(object, "toString", static_cast<JString (::Laser::*)()>(&::Laser::toString), &Laser_toString);
}

// Checks LaserProviderImpl. Its Create_1 takes a USBInterface and a PellisarSpectrometer, the same
// pair raman_c_flow passes: an unbound USBInterface and the cast Pellisar handle.
TEST(RamanEveryMember, LaserProviderImpl) {
    ::LaserProviderImpl constructed;  // every identifier of the class resolves
    (void)constructed;
    ::LaserProviderImpl object = tk::bound<::LaserProviderImpl>("com/corvane/ulvodriver/spectrometer/pellisar/features/laser/LaserProviderImpl");
    ASSERT_NE(object.getObject(), nullptr);
    tk::copies(object);
    tk::constructor<::LaserProviderImpl>(true, &LaserProviderImpl_Create_1, tk::bound<USBInterface>("com/corvane/ulvodriver/interfaces/USBInterface"), tk::bound<PellisarSpectrometer>("com/corvane/ulvodriver/spectrometer/pellisar/ramanspectrometer/PellisarSpectrometer"));
    // getLaser(int) returns one Laser, and getLasers returns the whole LaserArray, the type that
    // setLasers takes back.
    tk::member(object, "getLaser", static_cast<Laser (::LaserProviderImpl::*)(int)>(&::LaserProviderImpl::getLaser), &LaserProviderImpl_getLaser, tk::arg<int>(0));
    tk::member(object, "getLasers", static_cast<LaserArray (::LaserProviderImpl::*)()>(&::LaserProviderImpl::getLasers), &LaserProviderImpl_getLasers);
    // The LaserArray argument is built with boundArray from the Laser class path, an array of Java
    // objects. FloatArray and DoubleArray arguments elsewhere in this file use tk::arg instead.
    tk::member(object, "setLasers", static_cast<void (::LaserProviderImpl::*)(LaserArray&)>(&::LaserProviderImpl::setLasers), &LaserProviderImpl_setLasers, tk::boundArray<LaserArray>("com/corvane/ulvodriver/spectrometer/pellisar/ramanspectrometer/Laser"));
    // raman_c_flow expects getNumberOfEnabledLasers to be exactly 1 once laser 0 is remote
    // enabled.
    tk::member(object, "getNumberOfEnabledLasers", static_cast<int (::LaserProviderImpl::*)()>(&::LaserProviderImpl::getNumberOfEnabledLasers), &LaserProviderImpl_getNumberOfEnabledLasers);
    tk::member(object, "getNumberOfSupportedLasers", static_cast<int (::LaserProviderImpl::*)()>(&::LaserProviderImpl::getNumberOfSupportedLasers), &LaserProviderImpl_getNumberOfSupportedLasers);
    tk::member(object, "setNumberOfSupportedLasers", static_cast<void (::LaserProviderImpl::*)(int)>(&::LaserProviderImpl::setNumberOfSupportedLasers), &LaserProviderImpl_setNumberOfSupportedLasers, tk::arg<int>(0));
    // getLaserInfo and setLaserInfo both take an int and return nothing. Like
    // getLaserTemperatureInfo, and unlike the other getters of this class, getLaserInfo has no
    // result.
    tk::member(object, "getLaserInfo", static_cast<void (::LaserProviderImpl::*)(int)>(&::LaserProviderImpl::getLaserInfo), &LaserProviderImpl_getLaserInfo, tk::arg<int>(0));
    tk::member(object, "setLaserInfo", static_cast<void (::LaserProviderImpl::*)(int)>(&::LaserProviderImpl::setLaserInfo), &LaserProviderImpl_setLaserInfo, tk::arg<int>(0));
    tk::member(object, "getDefaultLaser", static_cast<int (::LaserProviderImpl::*)()>(&::LaserProviderImpl::getDefaultLaser), &LaserProviderImpl_getDefaultLaser);
    tk::member(object, "setDefaultLaser", static_cast<void (::LaserProviderImpl::*)(int)>(&::LaserProviderImpl::setDefaultLaser), &LaserProviderImpl_setDefaultLaser, tk::arg<int>(0));
    tk::member(object, "setLaserTemperatureRegulation", static_cast<void (::LaserProviderImpl::*)(short)>(&::LaserProviderImpl::setLaserTemperatureRegulation), &LaserProviderImpl_setLaserTemperatureRegulation, tk::arg<tk::Bool>(0));
    // getLaserTemperatureInfo and setLaserTemperatureInfo take no arguments and return nothing.
    tk::member(object, "getLaserTemperatureInfo", static_cast<void (::LaserProviderImpl::*)()>(&::LaserProviderImpl::getLaserTemperatureInfo), &LaserProviderImpl_getLaserTemperatureInfo);
    tk::member(object, "setLaserTemperatureInfo", static_cast<void (::LaserProviderImpl::*)()>(&::LaserProviderImpl::setLaserTemperatureInfo), &LaserProviderImpl_setLaserTemperatureInfo);
    tk::member<tk::BoolResult>(object, "isLaserTemperatureRegulation", static_cast<short (::LaserProviderImpl::*)()>(&::LaserProviderImpl::isLaserTemperatureRegulation), &LaserProviderImpl_isLaserTemperatureRegulation);
    // Setpoint limits are ints, kept in minimum and maximum get and set pairs, for temperature
    // here and for power below.
    tk::member(object, "getMinimumLaserSetpoint", static_cast<int (::LaserProviderImpl::*)()>(&::LaserProviderImpl::getMinimumLaserSetpoint), &LaserProviderImpl_getMinimumLaserSetpoint);
    tk::member(object, "setMinimumLaserSetpoint", static_cast<void (::LaserProviderImpl::*)(int)>(&::LaserProviderImpl::setMinimumLaserSetpoint), &LaserProviderImpl_setMinimumLaserSetpoint, tk::arg<int>(0));
    tk::member(object, "getMaximumLaserSetpoint", static_cast<int (::LaserProviderImpl::*)()>(&::LaserProviderImpl::getMaximumLaserSetpoint), &LaserProviderImpl_getMaximumLaserSetpoint);
    tk::member(object, "setMaximumLaserSetpoint", static_cast<void (::LaserProviderImpl::*)(int)>(&::LaserProviderImpl::setMaximumLaserSetpoint), &LaserProviderImpl_setMaximumLaserSetpoint, tk::arg<int>(0));
    tk::member(object, "setLaserPowerRegulation", static_cast<void (::LaserProviderImpl::*)(short)>(&::LaserProviderImpl::setLaserPowerRegulation), &LaserProviderImpl_setLaserPowerRegulation, tk::arg<tk::Bool>(0));
    // getLaserPowerInfo returns an int and setLaserPowerInfo takes one, whereas the
    // temperature-info pair above carries no value.
    tk::member(object, "getLaserPowerInfo", static_cast<int (::LaserProviderImpl::*)()>(&::LaserProviderImpl::getLaserPowerInfo), &LaserProviderImpl_getLaserPowerInfo);
    tk::member(object, "setLaserPowerInfo", static_cast<void (::LaserProviderImpl::*)(int)>(&::LaserProviderImpl::setLaserPowerInfo), &LaserProviderImpl_setLaserPowerInfo, tk::arg<int>(0));
    tk::member<tk::BoolResult>(object, "isLaserPowerRegulation", static_cast<short (::LaserProviderImpl::*)()>(&::LaserProviderImpl::isLaserPowerRegulation), &LaserProviderImpl_isLaserPowerRegulation);
    tk::member(object, "getMinimumLaserPowerSetpoint", static_cast<int (::LaserProviderImpl::*)()>(&::LaserProviderImpl::getMinimumLaserPowerSetpoint), &LaserProviderImpl_getMinimumLaserPowerSetpoint);
    tk::member(object, "setMinimumLaserPowerSetpoint", static_cast<void (::LaserProviderImpl::*)(int)>(&::LaserProviderImpl::setMinimumLaserPowerSetpoint), &LaserProviderImpl_setMinimumLaserPowerSetpoint, tk::arg<int>(0));
    tk::member(object, "getMaximumLaserPowerSetpoint", static_cast<int (::LaserProviderImpl::*)()>(&::LaserProviderImpl::getMaximumLaserPowerSetpoint), &LaserProviderImpl_getMaximumLaserPowerSetpoint);
    tk::member(object, "setMaximumLaserPowerSetpoint", static_cast<void (::LaserProviderImpl::*)(int)>(&::LaserProviderImpl::setMaximumLaserPowerSetpoint), &LaserProviderImpl_setMaximumLaserPowerSetpoint, tk::arg<int>(0));
    // getFeatureGUIClassnames, returning a JStringArray, appears on each feature class here:
    // LaserProviderImpl, CCDShutterImpl, CCDTemperatureImpl and
    // WavelengthCalibrationImpl_Pellisar.
    tk::member(object, "getFeatureGUIClassnames", static_cast<JStringArray (::LaserProviderImpl::*)()>(&::LaserProviderImpl::getFeatureGUIClassnames), &LaserProviderImpl_getFeatureGUIClassnames);
}

// Checks CCDShutterImpl, built over the same USBInterface and PellisarSpectrometer pair as the
// laser provider.
TEST(RamanEveryMember, CCDShutterImpl) {
    ::CCDShutterImpl constructed;  // every identifier of the class resolves
    (void)constructed;
    ::CCDShutterImpl object = tk::bound<::CCDShutterImpl>("com/corvane/ulvodriver/spectrometer/pellisar/features/ccdshutter/CCDShutterImpl");
    ASSERT_NE(object.getObject(), nullptr);
    tk::copies(object);
    tk::constructor<::CCDShutterImpl>(true, &CCDShutterImpl_Create_1, tk::bound<USBInterface>("com/corvane/ulvodriver/interfaces/USBInterface"), tk::bound<PellisarSpectrometer>("com/corvane/ulvodriver/spectrometer/pellisar/ramanspectrometer/PellisarSpectrometer"));
    // getShutterState returns a signed char, the type RamanExposure's shutter state uses and the
    // type raman_c_flow's SHUTTER_STATE_OPEN is sent as. isShutterOpen returns a short marked as a
    // boolean result.
    tk::member(object, "getShutterState", static_cast<signed char (::CCDShutterImpl::*)()>(&::CCDShutterImpl::getShutterState), &CCDShutterImpl_getShutterState);
    tk::member<tk::BoolResult>(object, "isShutterOpen", static_cast<short (::CCDShutterImpl::*)()>(&::CCDShutterImpl::isShutterOpen), &CCDShutterImpl_isShutterOpen);
    // openShutter and closeShutter take no arguments and return nothing.
    tk::member(object, "openShutter", static_cast<void (::CCDShutterImpl::*)()>(&::CCDShutterImpl::openShutter), &CCDShutterImpl_openShutter);
    tk::member(object, "closeShutter", static_cast<void (::CCDShutterImpl::*)()>(&::CCDShutterImpl::closeShutter), &CCDShutterImpl_closeShutter);
    tk::member(object, "getFeatureGUIClassnames", static_cast<JStringArray (::CCDShutterImpl::*)()>(&::CCDShutterImpl::getFeatureGUIClassnames), &CCDShutterImpl_getFeatureGUIClassnames);
}

// Checks CCDTemperatureImpl. raman_c_flow creates it with Create_1 over its transport and the cast
// spectrometer.
TEST(RamanEveryMember, CCDTemperatureImpl) {
    ::CCDTemperatureImpl constructed;  // every identifier of the class resolves
    (void)constructed;
    ::CCDTemperatureImpl object = tk::bound<::CCDTemperatureImpl>("com/corvane/ulvodriver/spectrometer/pellisar/features/ccdtemperature/CCDTemperatureImpl");
    ASSERT_NE(object.getObject(), nullptr);
    tk::copies(object);
    tk::constructor<::CCDTemperatureImpl>(true, &CCDTemperatureImpl_Create_1, tk::bound<USBInterface>("com/corvane/ulvodriver/interfaces/USBInterface"), tk::bound<PellisarSpectrometer>("com/corvane/ulvodriver/spectrometer/pellisar/ramanspectrometer/PellisarSpectrometer"));
    tk::member(object, "getCCDTemperatureInfo", static_cast<void (::CCDTemperatureImpl::*)()>(&::CCDTemperatureImpl::getCCDTemperatureInfo), &CCDTemperatureImpl_getCCDTemperatureInfo);
    // setCCDTemperatureInfo takes the regulation flag, then a float setpoint. raman_c_flow passes
    // 1 and -20.0f, then expects isTemperatureRegulation to be true and getCCDSetpoint to be
    // exactly -20.0f, a value a float holds exactly.
    tk::member(object, "setCCDTemperatureInfo", static_cast<void (::CCDTemperatureImpl::*)(short, float)>(&::CCDTemperatureImpl::setCCDTemperatureInfo), &CCDTemperatureImpl_setCCDTemperatureInfo, tk::arg<tk::Bool>(0), tk::arg<float>(1));
    tk::member(object, "setTemperatureRegulation", static_cast<void (::CCDTemperatureImpl::*)(short)>(&::CCDTemperatureImpl::setTemperatureRegulation), &CCDTemperatureImpl_setTemperatureRegulation, tk::arg<tk::Bool>(0));
    tk::member<tk::BoolResult>(object, "isTemperatureRegulation", static_cast<short (::CCDTemperatureImpl::*)()>(&::CCDTemperatureImpl::isTemperatureRegulation), &CCDTemperatureImpl_isTemperatureRegulation);
    // The setpoint itself is a float, but its minimum and maximum are ints.
    tk::member(object, "getCCDSetpoint", static_cast<float (::CCDTemperatureImpl::*)()>(&::CCDTemperatureImpl::getCCDSetpoint), &CCDTemperatureImpl_getCCDSetpoint);
    tk::member(object, "setCCDSetpoint", static_cast<void (::CCDTemperatureImpl::*)(float)>(&::CCDTemperatureImpl::setCCDSetpoint), &CCDTemperatureImpl_setCCDSetpoint, tk::arg<float>(0));
    tk::member(object, "getMinimumCCDSetpoint", static_cast<int (::CCDTemperatureImpl::*)()>(&::CCDTemperatureImpl::getMinimumCCDSetpoint), &CCDTemperatureImpl_getMinimumCCDSetpoint);
    tk::member(object, "setMinimumCCDSetpoint", static_cast<void (::CCDTemperatureImpl::*)(int)>(&::CCDTemperatureImpl::setMinimumCCDSetpoint), &CCDTemperatureImpl_setMinimumCCDSetpoint, tk::arg<int>(0));
    tk::member(object, "getMaximumCCDSetpoint", static_cast<int (::CCDTemperatureImpl::*)()>(&::CCDTemperatureImpl::getMaximumCCDSetpoint), &CCDTemperatureImpl_getMaximumCCDSetpoint);
    tk::member(object, "setMaximumCCDSetpoint", static_cast<void (::CCDTemperatureImpl::*)(int)>(&::CCDTemperatureImpl::setMaximumCCDSetpoint), &CCDTemperatureImpl_setMaximumCCDSetpoint, tk::arg<int>(0));
    // getThermistor returns a float. isThermFault and isTempLock are short flags with no setter in
    // this class.
    tk::member(object, "getThermistor", static_cast<float (::CCDTemperatureImpl::*)()>(&::CCDTemperatureImpl::getThermistor), &CCDTemperatureImpl_getThermistor);
    tk::member<tk::BoolResult>(object, "isThermFault", static_cast<short (::CCDTemperatureImpl::*)()>(&::CCDTemperatureImpl::isThermFault), &CCDTemperatureImpl_isThermFault);
    tk::member<tk::BoolResult>(object, "isTempLock", static_cast<short (::CCDTemperatureImpl::*)()>(&::CCDTemperatureImpl::isTempLock), &CCDTemperatureImpl_isTempLock);
    tk::member(object, "toString", static_cast<JString (::CCDTemperatureImpl::*)()>(&::CCDTemperatureImpl::toString), &CCDTemperatureImpl_toString);
    tk::member(object, "getFeatureGUIClassnames", static_cast<JStringArray (::CCDTemperatureImpl::*)()>(&::CCDTemperatureImpl::getFeatureGUIClassnames), &CCDTemperatureImpl_getFeatureGUIClassnames);
}

// Checks RamanExposure. Its Create_1 takes a Pellisar bound from the Pellisar class path, not a
// PellisarSpectrometer.
TEST(RamanEveryMember, RamanExposure) {
    ::RamanExposure constructed;  // every identifier of the class resolves
    (void)constructed;
    ::RamanExposure object = tk::bound<::RamanExposure>("com/corvane/ulvodriver/spectrometer/pellisar/spectra/RamanExposure");
    ASSERT_NE(object.getObject(), nullptr);
    tk::copies(object);
    tk::constructor<::RamanExposure>(true, &RamanExposure_Create_1, tk::bound<Pellisar>("com/corvane/ulvodriver/spectrometer/pellisar/ramanspectrometer/Pellisar"));
    // Shutter state and exposure type are signed char values, the same type as the byte parameters
    // of the process overloads.
    tk::member(object, "getShutterState", static_cast<signed char (::RamanExposure::*)()>(&::RamanExposure::getShutterState), &RamanExposure_getShutterState);
    tk::member(object, "setShutterState", static_cast<void (::RamanExposure::*)(signed char)>(&::RamanExposure::setShutterState), &RamanExposure_setShutterState, tk::arg<signed char>(0));
    tk::member(object, "getExposureType", static_cast<signed char (::RamanExposure::*)()>(&::RamanExposure::getExposureType), &RamanExposure_getExposureType);
    tk::member(object, "setExposureType", static_cast<void (::RamanExposure::*)(signed char)>(&::RamanExposure::setExposureType), &RamanExposure_setExposureType, tk::arg<signed char>(0));
    // getExposuresToAverage returns short and its setter takes short. The argument is given as
    // tk::arg<short>, a number, not tk::Bool.
    tk::member(object, "getExposuresToAverage", static_cast<short (::RamanExposure::*)()>(&::RamanExposure::getExposuresToAverage), &RamanExposure_getExposuresToAverage);
    tk::member(object, "setExposuresToAverage", static_cast<void (::RamanExposure::*)(short)>(&::RamanExposure::setExposuresToAverage), &RamanExposure_setExposuresToAverage, tk::arg<short>(0));
    // getStrExposureType returns a JString and has no setter.
    tk::member(object, "getStrExposureType", static_cast<JString (::RamanExposure::*)()>(&::RamanExposure::getStrExposureType), &RamanExposure_getStrExposureType);
    // Bits per pixel and exposure time are both int get and set pairs.
    tk::member(object, "getBitsPerPixel", static_cast<int (::RamanExposure::*)()>(&::RamanExposure::getBitsPerPixel), &RamanExposure_getBitsPerPixel);
    tk::member(object, "setBitsPerPixel", static_cast<void (::RamanExposure::*)(int)>(&::RamanExposure::setBitsPerPixel), &RamanExposure_setBitsPerPixel, tk::arg<int>(0));
    tk::member(object, "getExposureTime", static_cast<int (::RamanExposure::*)()>(&::RamanExposure::getExposureTime), &RamanExposure_getExposureTime);
    tk::member(object, "setExposureTime", static_cast<void (::RamanExposure::*)(int)>(&::RamanExposure::setExposureTime), &RamanExposure_setExposureTime, tk::arg<int>(0));
}

// Checks RamanReconstruction, built with the argument-free RamanReconstruction_Create under the
// true flag.
TEST(RamanEveryMember, RamanReconstruction) {
    ::RamanReconstruction constructed;  // every identifier of the class resolves
    (void)constructed;
    ::RamanReconstruction object = tk::bound<::RamanReconstruction>("com/corvane/ulvodriver/spectrometer/pellisar/spectra/RamanReconstruction");
    ASSERT_NE(object.getObject(), nullptr);
    tk::copies(object);
    tk::constructor<::RamanReconstruction>(true, &RamanReconstruction_Create);
    // Algorithm and reconstruction type are signed char. RamanTestSupport's reconstruction() reads
    // the algorithm from byte 1 of the reply and expects TRANSFORM_ALGORITHM_HADAMARD.
    tk::member(object, "getAlgorithm", static_cast<signed char (::RamanReconstruction::*)()>(&::RamanReconstruction::getAlgorithm), &RamanReconstruction_getAlgorithm);
    tk::member(object, "setAlgorithm", static_cast<void (::RamanReconstruction::*)(signed char)>(&::RamanReconstruction::setAlgorithm), &RamanReconstruction_setAlgorithm, tk::arg<signed char>(0));
    tk::member(object, "getReconstructionType", static_cast<signed char (::RamanReconstruction::*)()>(&::RamanReconstruction::getReconstructionType), &RamanReconstruction_getReconstructionType);
    tk::member(object, "setReconstructionType", static_cast<void (::RamanReconstruction::*)(signed char)>(&::RamanReconstruction::setReconstructionType), &RamanReconstruction_setReconstructionType, tk::arg<signed char>(0));
    // isSaturated returns a short marked as a boolean result, and setSaturated takes tk::Bool.
    tk::member<tk::BoolResult>(object, "isSaturated", static_cast<short (::RamanReconstruction::*)()>(&::RamanReconstruction::isSaturated), &RamanReconstruction_isSaturated);
    tk::member(object, "setSaturated", static_cast<void (::RamanReconstruction::*)(short)>(&::RamanReconstruction::setSaturated), &RamanReconstruction_setSaturated, tk::arg<tk::Bool>(0));
    // getIntensities returns a FloatArray and setIntensities takes one by reference. The tests'
    // reconstruction() instead decodes the floats from the reply bytes, column c at offset 8 + 4c;
    // column 20, for example, starts at byte 88.
    tk::member(object, "getIntensities", static_cast<FloatArray (::RamanReconstruction::*)()>(&::RamanReconstruction::getIntensities), &RamanReconstruction_getIntensities);
    tk::member(object, "setIntensities", static_cast<void (::RamanReconstruction::*)(FloatArray&)>(&::RamanReconstruction::setIntensities), &RamanReconstruction_setIntensities, tk::arg<FloatArray>(0));
}

// Checks WavelengthCalibrationImpl_Pellisar, built over a USBInterface and a PellisarSpectrometer
// like the other feature classes.
TEST(RamanEveryMember, WavelengthCalibrationImpl_Pellisar) {
    ::WavelengthCalibrationImpl_Pellisar constructed;  // every identifier of the class resolves
    (void)constructed;
    ::WavelengthCalibrationImpl_Pellisar object = tk::bound<::WavelengthCalibrationImpl_Pellisar>("com/corvane/ulvodriver/spectrometer/pellisar/features/wavelengthcalibration/WavelengthCalibrationImpl_Pellisar");
    ASSERT_NE(object.getObject(), nullptr);
    tk::copies(object);
    tk::constructor<::WavelengthCalibrationImpl_Pellisar>(true, &WavelengthCalibrationImpl_Pellisar_Create_1, tk::bound<USBInterface>("com/corvane/ulvodriver/interfaces/USBInterface"), tk::bound<PellisarSpectrometer>("com/corvane/ulvodriver/spectrometer/pellisar/ramanspectrometer/PellisarSpectrometer"));
    // Coefficient arrays are given with boundArray from the Coefficients class path, both for
    // writing to the spectrometer here and for setWavelengthCalibrationCoefficients below.
    tk::member(object, "writeWavelengthCoefficientsToSpectrometer", static_cast<void (::WavelengthCalibrationImpl_Pellisar::*)(CoefficientsArray&)>(&::WavelengthCalibrationImpl_Pellisar::writeWavelengthCoefficientsToSpectrometer), &WavelengthCalibrationImpl_Pellisar_writeWavelengthCoefficientsToSpectrometer, tk::boundArray<CoefficientsArray>("com/corvane/ulvodriver/spectrometer/Coefficients"));
    // readWavelengthCalibrationCoefficientsFromSpectrometer and
    // getWavelengthCalibrationCoefficients both take nothing and return a CoefficientsArray.
    tk::member(object, "readWavelengthCalibrationCoefficientsFromSpectrometer", static_cast<CoefficientsArray (::WavelengthCalibrationImpl_Pellisar::*)()>(&::WavelengthCalibrationImpl_Pellisar::readWavelengthCalibrationCoefficientsFromSpectrometer), &WavelengthCalibrationImpl_Pellisar_readWavelengthCalibrationCoefficientsFromSpectrometer);
    tk::member(object, "setWavelengthCalibrationCoefficients", static_cast<void (::WavelengthCalibrationImpl_Pellisar::*)(CoefficientsArray&)>(&::WavelengthCalibrationImpl_Pellisar::setWavelengthCalibrationCoefficients), &WavelengthCalibrationImpl_Pellisar_setWavelengthCalibrationCoefficients, tk::boundArray<CoefficientsArray>("com/corvane/ulvodriver/spectrometer/Coefficients"));
    tk::member(object, "getWavelengthCalibrationCoefficients", static_cast<CoefficientsArray (::WavelengthCalibrationImpl_Pellisar::*)()>(&::WavelengthCalibrationImpl_Pellisar::getWavelengthCalibrationCoefficients), &WavelengthCalibrationImpl_Pellisar_getWavelengthCalibrationCoefficients);
    // getWavelengths takes an int and returns a DoubleArray. setWavelengths takes a DoubleArray by
    // reference, followed by an int.
    tk::member(object, "getWavelengths", static_cast<DoubleArray (::WavelengthCalibrationImpl_Pellisar::*)(int)>(&::WavelengthCalibrationImpl_Pellisar::getWavelengths), &WavelengthCalibrationImpl_Pellisar_getWavelengths, tk::arg<int>(0));
    tk::member(object, "setWavelengths", static_cast<void (::WavelengthCalibrationImpl_Pellisar::*)(DoubleArray&, int)>(&::WavelengthCalibrationImpl_Pellisar::setWavelengths), &WavelengthCalibrationImpl_Pellisar_setWavelengths, tk::arg<DoubleArray>(0), tk::arg<int>(1));
    tk::member(object, "getFeatureGUIClassnames", static_cast<JStringArray (::WavelengthCalibrationImpl_Pellisar::*)()>(&::WavelengthCalibrationImpl_Pellisar::getFeatureGUIClassnames), &WavelengthCalibrationImpl_Pellisar_getFeatureGUIClassnames);
}

}  // namespace
