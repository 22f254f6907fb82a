#!/usr/bin/env python3
"""The flat C interface from Python through ctypes.

    python3 ulvo_ctypes.py [LIBDIR]

LIBDIR holds libcommon.so and libUlvoDriver.so (default: the lib/ directory
next to this script's build tree, or ULVO_LIBDIR).  libcommon is loaded first
with RTLD_GLOBAL: libUlvoDriver does not list it as needed and takes the
bridge's symbols from the process.  Every handle is a pointer: restype and
argtypes say so (c_void_p), or ctypes would cut 64-bit handles to int.
"""
import ctypes
import os
import sys


def load(libdir):
    common = ctypes.CDLL(os.path.join(libdir, "libcommon.so"), mode=ctypes.RTLD_GLOBAL)
    driver = ctypes.CDLL(os.path.join(libdir, "libUlvoDriver.so"))
    return common, driver


def declare(lib, name, restype, *argtypes):
    f = getattr(lib, name)
    f.restype = restype
    f.argtypes = list(argtypes)
    return f


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    libdir = argv[1] if len(argv) > 1 else os.environ.get("ULVO_LIBDIR", os.path.join(here, "..", "build", "lib"))
    common, driver = load(libdir)
    H, I, S = ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p

    # libcommon: value types and the last error.
    last_error = declare(common, "Ulvo_getLastError", S)
    has_error = declare(common, "Ulvo_hasError", I)
    doubles_create = declare(common, "DoubleArray_Create", H)
    doubles_destroy = declare(common, "DoubleArray_Destroy", None, H)
    doubles_length = declare(common, "DoubleArray_getLength", I, H)
    doubles_copy = declare(common, "DoubleArray_copyValues", I, H, ctypes.POINTER(ctypes.c_double), I)
    string_create = declare(common, "JString_Create", H)
    string_destroy = declare(common, "JString_Destroy", None, H)
    string_text = declare(common, "JString_getASCII", S, H)

    # libUlvoDriver: the facade.
    wrapper_create = declare(driver, "Wrapper_Create", H)
    wrapper_destroy = declare(driver, "Wrapper_Destroy", None, H)
    open_all = declare(driver, "Wrapper_openAllSpectrometers", I, H)
    get_name = declare(driver, "Wrapper_getName", None, H, I, H)
    set_time = declare(driver, "Wrapper_setIntegrationTime", None, H, I, I)
    get_time = declare(driver, "Wrapper_getIntegrationTime", I, H, I)
    get_spectrum = declare(driver, "Wrapper_getSpectrum", None, H, I, H)
    get_wavelengths = declare(driver, "Wrapper_getWavelengths", None, H, I, H)
    close_all = declare(driver, "Wrapper_closeAllSpectrometers", None, H)

    def values(handle):
        n = doubles_length(handle)
        buf = (ctypes.c_double * n)()
        return list(buf[:doubles_copy(handle, buf, n)])

    wrapper = wrapper_create()  # starts the Java virtual machine
    if not wrapper:
        print("Wrapper_Create failed:", last_error().decode(), file=sys.stderr)
        return 1
    spectrum, wavelengths, name = doubles_create(), doubles_create(), string_create()
    try:
        count = open_all(wrapper)
        print(f"{count} spectrometer(s)")
        if count < 1:
            return 1
        get_name(wrapper, 0, name)
        set_time(wrapper, 0, 100000)  # microseconds
        print(f"{string_text(name).decode()}: integration time {get_time(wrapper, 0)} us")
        get_spectrum(wrapper, 0, spectrum)
        get_wavelengths(wrapper, 0, wavelengths)
        pairs = list(zip(values(wavelengths), values(spectrum)))
        print(f"{len(pairs)} pixels, first {pairs[0][0]:.2f} nm {pairs[0][1]:.1f}")
        if has_error() or not pairs:
            return 1

        # A bad call: a null out-handle.  It returns, records why, and the
        # next good call clears the error.
        get_spectrum(wrapper, 0, None)
        print("bad call:", last_error().decode())
        if not has_error():
            return 1
        get_time(wrapper, 0)
        if has_error():
            return 1
        close_all(wrapper)
    finally:
        string_destroy(name)
        doubles_destroy(wavelengths)
        doubles_destroy(spectrum)
        wrapper_destroy(wrapper)
    print("ulvo_ctypes: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
