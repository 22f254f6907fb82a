// Shared precompiled header of the proxy sources.
#pragma once

#include <jni.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "UlvoBridge.h"
#include "kit/ProxyKit.h"
