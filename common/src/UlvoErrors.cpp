/*
 * Defines the constructors, destructors and what() of the bridge's exception types. The ones built
 * on a standard exception pass their message to that base and return its what(). JavaException
 * builds its message from the Java class, message and context, and keeps each part on its own. The
 * remaining errors are RuntimeErrors that carry the given message.
 */
#include "UlvoErrors.h"

namespace ulvo {

// Each class's first out-of-line virtual member (its destructor) is defined
// here, so that its vtable and type_info live in libcommon alone: one type for
// a throw in one shared library and a catch in another.
Error::~Error() = default;

RuntimeError::RuntimeError(const std::string& what) : std::runtime_error(what) {}
RuntimeError::~RuntimeError() = default;
const char* RuntimeError::what() const noexcept { return std::runtime_error::what(); }

InvalidArgument::InvalidArgument(const std::string& what) : std::invalid_argument(what) {}
InvalidArgument::~InvalidArgument() = default;
const char* InvalidArgument::what() const noexcept { return std::invalid_argument::what(); }

LengthError::LengthError(const std::string& what) : std::length_error(what) {}
LengthError::~LengthError() = default;
const char* LengthError::what() const noexcept { return std::length_error::what(); }

OutOfRange::OutOfRange(const std::string& what) : std::out_of_range(what) {}
OutOfRange::~OutOfRange() = default;
const char* OutOfRange::what() const noexcept { return std::out_of_range::what(); }

namespace {
// Joins the parts, leaving out the empty ones: ("Cls", "bad", "in f") gives "Cls: bad (in f)", and
// ("Cls", "", "in f") gives "Cls (in f)".
std::string describe(const std::string& cls, const std::string& msg, const std::string& context) {
    std::string s = cls;
    if (!msg.empty()) s += ": " + msg;
    if (!context.empty()) s += " (" + context + ")";
    return s;
}
}  // namespace

// The base is built first, so describe reads javaClass and message before they are moved into the
// members; the message text stays complete.
JavaException::JavaException(std::string javaClass, std::string message, std::string stackTrace,
                             const std::string& context)
    : RuntimeError(describe(javaClass, message, context)),
      javaClass_(std::move(javaClass)),
      message_(std::move(message)),
      stackTrace_(std::move(stackTrace)) {}
JavaException::~JavaException() = default;

UnboundProxyError::UnboundProxyError(const std::string& what) : RuntimeError(what) {}
UnboundProxyError::~UnboundProxyError() = default;

NullHandleError::NullHandleError(const std::string& what) : RuntimeError(what) {}
NullHandleError::~NullHandleError() = default;

JvmStartError::JvmStartError(const std::string& what) : RuntimeError(what) {}
JvmStartError::~JvmStartError() = default;

}  // namespace ulvo
