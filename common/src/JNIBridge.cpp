#include "JNIBridge.h"

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>

#include "ThreadState.h"
#include "UlvoErrors.h"

namespace {

std::mutex g_startMutex;
std::string g_startError;  // set once when starting failed; later calls fail alike

std::string getenvString(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Directory of this library (libcommon.so), from which the default class path
// and library path are found.
std::string ownDirectory() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ownDirectory), &info) && info.dli_fname) {
        std::string path(info.dli_fname);
        auto slash = path.rfind('/');
        if (slash != std::string::npos) return path.substr(0, slash);
    }
    return ".";
}

bool fileExists(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// The first entry of a class path that names nothing readable, or "".  A
// wildcard entry ("dir/*") names its directory; empty entries are skipped.
std::string missingClassPathEntry(const std::string& classPath) {
    std::istringstream entries(classPath);
    for (std::string entry; std::getline(entries, entry, ':');) {
        if (entry.empty()) continue;
        std::string file = entry;
        if (file == "*") file = ".";
        else if (file.size() > 1 && file.compare(file.size() - 2, 2, "/*") == 0) file.resize(file.size() - 2);
        if (!fileExists(file)) return entry;
    }
    return std::string();
}

// Some start-up failures (a heap too small, an agent that cannot be loaded) the
// JVM does not return from JNI_CreateJavaVM: it prints its reason, calls the
// "abort" hook and ends the process with exit(1).  While the bridge creates the
// machine, the hook names the options the JVM was given and where each came
// from (one of them is the likely cause; the JVM printed which).  The message
// is made beforehand and written with write(2): the JVM also calls the hook
// when it crashes later, where little else is safe (and where it says nothing).
std::atomic<bool> g_creating{false};
std::string g_endingMessage;

// The options the bridge gives the JVM whatever the settings say.
std::vector<std::string> bridgeOptions() {
    // -Xrs: the host program owns its signals (Ctrl-C and friends).
    return {"-Djava.class.path=" + JNIBridge::classPath(), "-Djava.library.path=" + ownDirectory(), "-Xrs"};
}

// Where the options the JVM starts with come from: the bridge's own, the
// ULVODRIVER_JVM_OPTIONS setting, and the variables the JVM reads itself
// (JAVA_TOOL_OPTIONS before the bridge's, _JAVA_OPTIONS after them).
std::string optionSources(const std::vector<std::string>& bridgeOwn) {
    std::string text;
    const char* settings = std::getenv("ULVODRIVER_JVM_OPTIONS");
    text += settings ? "ULVODRIVER_JVM_OPTIONS=\"" + std::string(settings) + "\"" : "ULVODRIVER_JVM_OPTIONS is not set";
    for (const char* jvmOwn : {"JAVA_TOOL_OPTIONS", "_JAVA_OPTIONS"}) {
        const char* value = std::getenv(jvmOwn);
        if (value) text += std::string(", ") + jvmOwn + "=\"" + value + "\" (read by the JVM itself)";
    }
    text += "; the bridge's own:";
    for (const std::string& option : bridgeOwn) text += " " + option;
    return text;
}

// JNI's name of a JNI_CreateJavaVM result.
const char* jniErrorName(jint rc) {
    switch (rc) {
        case JNI_ERR: return "JNI_ERR";
        case JNI_EVERSION: return "JNI_EVERSION";
        case JNI_ENOMEM: return "JNI_ENOMEM";
        case JNI_EEXIST: return "JNI_EEXIST";
        case JNI_EINVAL: return "JNI_EINVAL";
        default: return "unknown";
    }
}

extern "C" void JNICALL endingWhileStarting() {
    if (!g_creating.load()) return;
    const ssize_t written = write(STDERR_FILENO, g_endingMessage.data(), g_endingMessage.size());
    (void)written;
}

}  // namespace

JNIBridge* JNIBridge::getInstance() {
    static JNIBridge instance;
    return &instance;
}

std::string JNIBridge::classPath() {
    std::string cp = getenvString("ULVODRIVER_CLASSPATH");
    if (!cp.empty()) return cp;
    std::string installed = ownDirectory() + "/" + ULVO_INSTALL_JAR_RELATIVE;
    if (fileExists(installed)) return installed;
    return ULVO_BUILD_JAR;
}

std::vector<std::string> JNIBridge::vmOptions() {
    std::vector<std::string> options = bridgeOptions();
    std::istringstream extra(getenvString("ULVODRIVER_JVM_OPTIONS"));
    for (std::string opt; extra >> opt;) options.push_back(opt);
    return options;
}

JavaVM* JNIBridge::getJavaVM() {
    JavaVM* vm = __atomic_load_n(&vm_, __ATOMIC_ACQUIRE);
    if (vm) return vm;

    std::lock_guard<std::mutex> lock(g_startMutex);
    if (vm_) return vm_;
    if (!g_startError.empty()) throw ulvo::JvmStartError(g_startError);

    // Join a machine that already runs in this process.
    JavaVM* existing = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&existing, 1, &count) == JNI_OK && count > 0) {
        __atomic_store_n(&vm_, existing, __ATOMIC_RELEASE);
        return existing;
    }

    // A class-path entry that does not exist would surface only later, as a
    // class that cannot be found; name it now.
    const std::string cp = classPath();
    const std::string missing = missingClassPathEntry(cp);
    if (!missing.empty()) {
        g_startError = "class path entry " + missing + " does not exist (class path: " + cp +
                       "; set ULVODRIVER_CLASSPATH to the Java driver)";
        throw ulvo::JvmStartError(g_startError);
    }

    std::vector<std::string> opts = vmOptions();
    std::vector<JavaVMOption> jopts(opts.size() + 1);
    jopts[0].optionString = const_cast<char*>("abort");
    jopts[0].extraInfo = reinterpret_cast<void*>(&endingWhileStarting);
    for (size_t i = 0; i < opts.size(); ++i) {
        jopts[i + 1].optionString = const_cast<char*>(opts[i].c_str());
        jopts[i + 1].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(jopts.size());
    args.options = jopts.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JNIEnv* env = nullptr;
    const std::string sources = optionSources(bridgeOptions());
    g_endingMessage = "ulvodriver: the Java virtual machine ends the process while starting; check its options: " +
                      sources + "\n";
    g_creating = true;
    jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    g_creating = false;
    if (rc != JNI_OK) {
        std::ostringstream msg;
        msg << "could not create the Java virtual machine (JNI error " << rc << ", " << jniErrorName(rc)
            << "); its options: " << sources;
        g_startError = msg.str();
        throw ulvo::JvmStartError(g_startError);
    }
    created_ = true;
    // JNI_CreateJavaVM attached the creating thread: the bridge's attachment,
    // ended with the thread like any other it makes.
    ulvo::detail::ThreadState& ts = ulvo::detail::threadState();
    ts.env = env;
    ts.attachedByBridge = true;
    __atomic_store_n(&vm_, vm, __ATOMIC_RELEASE);
    return vm;
}

long long JNIBridge::liveGlobalRefs() { return ulvo::detail::liveGlobalRefs(); }
long long JNIBridge::threadAttachCalls() { return ulvo::detail::threadState().attachCalls; }
long long JNIBridge::threadDetachCalls() { return ulvo::detail::threadState().detachCalls; }
bool JNIBridge::threadAttachedByBridge() { return ulvo::detail::threadState().attachedByBridge; }
