// Support for the tests of the native-method libraries: the embedded JVM (one
// per process, through the bridge), calls of the Java test drivers with the
// standard streams captured, and direct access to libnatusb's exported
// symbols.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace nativetest {

// The calling thread's JNI environment; the first call starts the JVM.
JNIEnv* env();

// Redirects file descriptors 1 and 2 into temporary files from construction
// to finish() (or destruction).  Java's System.out/System.err and C stdio are
// flushed at both ends.  What was captured is written on to the restored
// descriptors as well, so that nothing (JNI check warnings included) is lost
// to the test log.
class OutputCapture {
public:
    // flushStdioAtEnd false leaves C stdio's buffers alone at the end, so
    // that only what the code under test flushed itself is captured.
    explicit OutputCapture(bool flushStdioAtEnd = true);
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    void finish();
    std::string out;
    std::string err;

    // Puts the streams back and passes on what the active capture holds;
    // for a process that is dying inside a capture (a sanitizer report).
    static void rescueActive();

private:
    bool flushStdioAtEnd_;
    int savedOut_ = -1;
    int savedErr_ = -1;
    int fileOut_ = -1;
    int fileErr_ = -1;
};

// An argument of a driver call: int (I), long (J) or String.
struct Arg {
    char type;
    long long number;
    std::string text;
};
inline Arg I(int v) { return Arg{'I', v, {}}; }
inline Arg J(long long v) { return Arg{'J', v, {}}; }
inline Arg Str(std::string v) { return Arg{'S', 0, std::move(v)}; }

// What a driver call did: its String result (in modified UTF-8), the
// toString() of the exception it threw ("" for none), and what it wrote.
struct Outcome {
    std::string value;
    std::string exception;
    std::string out;
    std::string err;
};

// Calls the static method `name` of the class `className` ("a/b/C"), which
// takes args and returns a String, with the streams captured.
Outcome call(const char* className, const char* name, const std::vector<Arg>& args);

// The same without capturing (the streams stay as they are).
Outcome callQuietly(const char* className, const char* name, const std::vector<Arg>& args);

// toString() of the pending exception, which is cleared; "" when none.
std::string takeException(JNIEnv* env);

// The modified UTF-8 text of a Java string ("" for null).
std::string utf(JNIEnv* env, jstring s);

// Number of lines of text equal to line.
int countLines(const std::string& text, const std::string& line);

}  // namespace nativetest
