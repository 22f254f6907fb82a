// Everything the bridge offers to C++ callers.
#pragma once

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
