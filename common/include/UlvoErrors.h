// Exceptions raised by the bridge and the proxies.
//
// Every failure reaches C++ callers as an exception derived from ulvo::Error,
// the library's mark, and from exactly one standard exception type that tells
// what kind of failure it is: catch (const ulvo::Error&) or
// catch (const std::exception&) catches each of them, and so does its standard
// type (std::invalid_argument for a negative count, ...).  A Java exception
// never stays pending: the bridge clears it and throws ulvo::JavaException
// carrying the Java class, message and stack trace.
#pragma once

#include <stdexcept>
#include <string>

#include "UlvoExport.h"

namespace ulvo {

// The base of every exception the library throws; not itself a
// std::exception (each concrete type is one, once), so that a type can be
// both a ulvo::Error and, say, a std::invalid_argument while
// catch (const std::exception&) still matches it unambiguously.
class ULVO_EXPORT Error {
public:
    virtual ~Error();
    // The reason, the same text as the standard base's what().
    virtual const char* what() const noexcept = 0;

protected:
    Error() = default;
    Error(const Error&) = default;
    Error& operator=(const Error&) = default;
};

// A failure found at run time: the Java side, the machine, a handle.
class ULVO_EXPORT RuntimeError : public std::runtime_error, public Error {
public:
    explicit RuntimeError(const std::string& what);
    ~RuntimeError() override;
    const char* what() const noexcept override;
};

// An argument outside what the call accepts (a negative count or capacity, a
// null source with a positive count).
class ULVO_EXPORT InvalidArgument : public std::invalid_argument, public Error {
public:
    explicit InvalidArgument(const std::string& what);
    ~InvalidArgument() override;
    const char* what() const noexcept override;
};

// Text longer than a Java string (or JString's int length) holds.
class ULVO_EXPORT LengthError : public std::length_error, public Error {
public:
    explicit LengthError(const std::string& what);
    ~LengthError() override;
    const char* what() const noexcept override;
};

// An index outside a typed array or a JStringArray.
class ULVO_EXPORT OutOfRange : public std::out_of_range, public Error {
public:
    explicit OutOfRange(const std::string& what);
    ~OutOfRange() override;
    const char* what() const noexcept override;
};

// A Java method (or a JNI lookup) threw.
class ULVO_EXPORT JavaException : public RuntimeError {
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
class ULVO_EXPORT UnboundProxyError : public RuntimeError {
public:
    explicit UnboundProxyError(const std::string& what);
    ~UnboundProxyError() override;
};

// A flat C function got a null handle, out-handle, argument pointer or buffer.
class ULVO_EXPORT NullHandleError : public RuntimeError {
public:
    explicit NullHandleError(const std::string& what);
    ~NullHandleError() override;
};

// The Java virtual machine could not be created or joined.
class ULVO_EXPORT JvmStartError : public RuntimeError {
public:
    explicit JvmStartError(const std::string& what);
    ~JvmStartError() override;
};

}  // namespace ulvo
