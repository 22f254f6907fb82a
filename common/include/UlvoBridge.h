// Everything the bridge offers to C++ callers.
#pragma once

// The C++ headers use C++17 (std::is_void_v, inline variables, ...): say so
// before anything else fails in an older language mode.
#if defined(__cplusplus) && __cplusplus < 201703L
#error "libUlvoDriver's C++ headers need C++17 or later (-std=c++17)"
#endif

#include "BaseJavaClass.h"
#include "EnvWrapper.h"
#include "JNIBridge.h"
#include "JavaConvert.h"
#include "JavaObjects.h"
#include "JavaValues.h"
#include "ProxyArray.h"
#include "UlvoCommon.h"
#include "UlvoErrors.h"
#include "UlvoGuard.h"
