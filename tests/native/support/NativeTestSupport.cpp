/*
 * Runs static Java methods through JNI with descriptors 1 and 2 redirected into unlinked temporary
 * files, and returns the String result, the exception text and what was written. OutputCapture
 * flushes Java's and C's streams, swaps the descriptors for the files, and on finish restores
 * them, reads the files back and writes their text on to the real descriptors. invoke builds the
 * JNI signature from the Arg list, makes the call, then finishes the capture so that out and err
 * are filled before it returns. g_activeCapture lets a sanitizer death callback put the streams
 * back and pass on what a capture held when the process dies inside it.
 */
#include "NativeTestSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "EnvWrapper.h"

// Present in sanitizer builds only.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace nativetest {

namespace {
// The capture whose files hold descriptors 1 and 2 right now, null outside one; set by the
// constructor, cleared by finish and rescueActive.
OutputCapture* g_activeCapture = nullptr;

// A sanitizer report written while a capture runs would die with the process
// in the capture's file: have it passed on first.
const bool kRescueRegistered = [] {
    // The weak declaration resolves to null in builds without a sanitizer, hence the check before
    // calling.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(&OutputCapture::rescueActive);
    return true;
}();
}  // namespace

JNIEnv* env() { return EnvWrapper::shared()->AttachCurrentThread(); }

namespace {

// Flushes System.out and System.err.
void flushJava(JNIEnv* e) {
    // The frame frees the class, field and stream references; any failure aborts instead of
    // leaving an exception pending.
    if (e->PushLocalFrame(8) != 0) std::abort();
    jclass system = e->FindClass("java/lang/System");
    jclass printStream = e->FindClass("java/io/PrintStream");
    if (!system || !printStream) std::abort();
    jmethodID flush = e->GetMethodID(printStream, "flush", "()V");
    for (const char* name : {"out", "err"}) {
        jfieldID id = e->GetStaticFieldID(system, name, "Ljava/io/PrintStream;");
        jobject stream = e->GetStaticObjectField(system, id);
        e->CallVoidMethod(stream, flush);
        if (e->ExceptionCheck()) std::abort();
    }
    e->PopLocalFrame(nullptr);
}

void flushAll() {
    flushJava(env());
    // fflush(nullptr) flushes every open C output stream.
    std::fflush(nullptr);
}

int redirect(int fd, int* saved) {
    char path[] = "/tmp/nativetest-XXXXXX";
    int file = mkstemp(path);
    if (file < 0) throw std::runtime_error("mkstemp failed");
    // Unlinked at once, the file lives only through its descriptor and disappears when that is
    // closed.
    unlink(path);
    *saved = dup(fd);
    dup2(file, fd);
    return file;
}

std::string readAll(int file) {
    std::string text;
    char buf[4096];
    // fd and file share one offset after dup2, so it sits at the end of what was written and must
    // be rewound.
    lseek(file, 0, SEEK_SET);
    for (ssize_t n; (n = read(file, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    return text;
}

void writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        // An error or a zero-length write stops the loop and drops the rest rather than spinning.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}

std::string restore(int fd, int saved, int file) {
    // The descriptor is restored before writeAll, so the text goes to the original target and not
    // back into the file.
    dup2(saved, fd);
    close(saved);
    std::string text = readAll(file);
    close(file);
    // Pass it on, so the test log (and CTest's output checks) still see it.
    writeAll(fd, text);
    return text;
}

Outcome invoke(const char* className, const char* name, const std::vector<Arg>& args, OutputCapture* capture) {
    JNIEnv* e = env();
    if (e->PushLocalFrame(16) != 0) std::abort();
    std::string sig = "(";
    std::vector<jvalue> values(args.size());
    // Example: {I(1), J(2), Str("a")} gives "(IJLjava/lang/String;)Ljava/lang/String;"; any type
    // other than 'I' or 'J' is sent as a String.
    for (size_t i = 0; i < args.size(); ++i) {
        switch (args[i].type) {
        case 'I':
            sig += "I";
            values[i].i = static_cast<jint>(args[i].number);
            break;
        case 'J':
            sig += "J";
            values[i].j = static_cast<jlong>(args[i].number);
            break;
        default:
            sig += "Ljava/lang/String;";
            values[i].l = e->NewStringUTF(args[i].text.c_str());
            break;
        }
    }
    sig += ")Ljava/lang/String;";
    Outcome outcome;
    jclass cls = e->FindClass(className);
    jmethodID method = cls ? e->GetStaticMethodID(cls, name, sig.c_str()) : nullptr;
    // A missing class or method throws instead of returning an Outcome; the pending exception is
    // taken first so its text goes into the message.
    if (!method) {
        outcome.exception = takeException(e);
        e->PopLocalFrame(nullptr);
        throw std::runtime_error(std::string("no method ") + className + "." + name + sig + ": " + outcome.exception);
    }
    auto result = static_cast<jstring>(e->CallStaticObjectMethodA(cls, method, values.data()));
    outcome.exception = takeException(e);
    // When the method threw, value stays empty.
    if (outcome.exception.empty()) outcome.value = utf(e, result);
    e->PopLocalFrame(nullptr);
    if (capture) {
        // Finishing here fills out and err; the destructor's later finish then returns at once.
        capture->finish();
        outcome.out = capture->out;
        outcome.err = capture->err;
    }
    return outcome;
}

}  // namespace

OutputCapture::OutputCapture(bool flushStdioAtEnd) : flushStdioAtEnd_(flushStdioAtEnd) {
    // Flushing before redirecting keeps output buffered earlier out of the capture.
    flushAll();
    fileOut_ = redirect(1, &savedOut_);
    fileErr_ = redirect(2, &savedErr_);
    g_activeCapture = this;
}

void OutputCapture::rescueActive() {
    OutputCapture* c = g_activeCapture;
    // fileOut_ below zero means the capture has already finished.
    if (!c || c->fileOut_ < 0) return;
    g_activeCapture = nullptr;
    // Only C stdio is flushed here; the files are read as they stand and nothing is closed.
    std::fflush(nullptr);
    dup2(c->savedOut_, 1);
    dup2(c->savedErr_, 2);
    writeAll(1, readAll(c->fileOut_));
    writeAll(2, readAll(c->fileErr_));
}

OutputCapture::~OutputCapture() { finish(); }

void OutputCapture::finish() {
    // This check makes finish safe to call twice, as call does through invoke and the destructor.
    if (fileOut_ < 0) return;
    g_activeCapture = nullptr;
    flushJava(env());
    if (flushStdioAtEnd_) std::fflush(nullptr);
    out = restore(1, savedOut_, fileOut_);
    err = restore(2, savedErr_, fileErr_);
    fileOut_ = fileErr_ = -1;
}

Outcome call(const char* className, const char* name, const std::vector<Arg>& args) {
    OutputCapture capture;
    return invoke(className, name, args, &capture);
}

Outcome callQuietly(const char* className, const char* name, const std::vector<Arg>& args) {
    return invoke(className, name, args, nullptr);
}

std::string takeException(JNIEnv* e) {
    jthrowable t = e->ExceptionOccurred();
    if (!t) return std::string();
    e->ExceptionClear();
    // toString is looked up on Object, but the call dispatches to the throwable's own, giving e.g.
    // "java.io.IOException: No Device Found".
    jclass cls = e->FindClass("java/lang/Object");
    jmethodID toString = e->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(e->CallObjectMethod(t, toString));
    // An exception thrown by toString itself cannot be reported, so the process aborts.
    if (e->ExceptionCheck()) std::abort();
    std::string result = utf(e, text);
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(cls);
    e->DeleteLocalRef(t);
    return result;
}

std::string utf(JNIEnv* e, jstring s) {
    if (!s) return std::string();
    const char* chars = e->GetStringUTFChars(s, nullptr);
    // Null here means the JVM could not make the copy.
    if (!chars) std::abort();
    std::string text(chars);
    e->ReleaseStringUTFChars(s, chars);
    return text;
}

int countLines(const std::string& text, const std::string& line) {
    int n = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Example: text "a\nab\na" with line "a" gives 2; a trailing newline adds no empty last
        // line, since the loop ends at text.size().
        if (text.compare(start, end - start, line) == 0 && end - start == line.size()) ++n;
        start = end + 1;
    }
    return n;
}

}  // namespace nativetest
