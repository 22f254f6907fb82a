#include "UlvoErrors.h"

namespace ulvo {

Error::Error(const std::string& what) : std::runtime_error(what) {}
Error::~Error() = default;

namespace {
std::string describe(const std::string& cls, const std::string& msg, const std::string& context) {
    std::string s = cls;
    if (!msg.empty()) s += ": " + msg;
    if (!context.empty()) s += " (" + context + ")";
    return s;
}
}  // namespace

JavaException::JavaException(std::string javaClass, std::string message, std::string stackTrace,
                             const std::string& context)
    : Error(describe(javaClass, message, context)),
      javaClass_(std::move(javaClass)),
      message_(std::move(message)),
      stackTrace_(std::move(stackTrace)) {}
JavaException::~JavaException() = default;

UnboundProxyError::UnboundProxyError(const std::string& what) : Error(what) {}
UnboundProxyError::~UnboundProxyError() = default;

NullHandleError::NullHandleError(const std::string& what) : Error(what) {}
NullHandleError::~NullHandleError() = default;

JvmStartError::JvmStartError(const std::string& what) : Error(what) {}
JvmStartError::~JvmStartError() = default;

}  // namespace ulvo
