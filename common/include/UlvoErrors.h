// Exceptions raised by the bridge and the proxies.
//
// Every failure reaches C++ callers as an exception derived from ulvo::Error
// (itself a std::runtime_error).  A Java exception never stays pending: the
// bridge clears it and throws ulvo::JavaException carrying the Java class,
// message and stack trace.
#pragma once

#include <stdexcept>
#include <string>

#include "UlvoExport.h"

namespace ulvo {

class ULVO_EXPORT Error : public std::runtime_error {
public:
    explicit Error(const std::string& what);
    ~Error() override;
};

// A Java method (or a JNI lookup) threw.
class ULVO_EXPORT JavaException : public Error {
public:
    JavaException(std::string javaClass, std::string message, std::string stackTrace,
                  const std::string& context = std::string());
    ~JavaException() override;

    // Binary name of the Java exception class, e.g. "java.lang.IllegalArgumentException".
    const std::string& javaClass() const noexcept { return javaClass_; }
    // The Java message; empty when the exception had none.
    const std::string& javaMessage() const noexcept { return message_; }
    // printStackTrace() output of the Java exception.
    const std::string& stackTrace() const noexcept { return stackTrace_; }

private:
    std::string javaClass_;
    std::string message_;
    std::string stackTrace_;
};

// An instance member was called on a proxy that holds no Java object.
class ULVO_EXPORT UnboundProxyError : public Error {
public:
    explicit UnboundProxyError(const std::string& what);
    ~UnboundProxyError() override;
};

// A flat C function got a null handle, out-handle or argument pointer.
class ULVO_EXPORT NullHandleError : public Error {
public:
    explicit NullHandleError(const std::string& what);
    ~NullHandleError() override;
};

// The Java virtual machine could not be created or joined.
class ULVO_EXPORT JvmStartError : public Error {
public:
    explicit JvmStartError(const std::string& what);
    ~JvmStartError() override;
};

}  // namespace ulvo
