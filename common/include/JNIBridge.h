// The process-wide bridge to the Java virtual machine.
//
// The bridge creates the virtual machine on first use, or joins the one that
// already runs in the process.  Settings (read once, when the machine is made):
//
//   ULVODRIVER_CLASSPATH    class path of the Java driver; default: the
//                           stand-in driver jar of the build or install tree
//   ULVODRIVER_JVM_OPTIONS  further JVM options, separated by white space
//                           (for example "-Xcheck:jni -Xmx256m")
//
// A joined machine keeps the class path it was started with.  Before creating
// a machine, the bridge checks every class-path entry: one that does not exist
// fails the start (ulvo::JvmStartError naming the entry), and every later use.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "UlvoExport.h"

class ULVO_EXPORT JNIBridge {
public:
    // The process-wide instance.  Cheap; starts nothing.
    static JNIBridge* getInstance();

    // The virtual machine, created or joined on the first call.
    // Throws ulvo::JvmStartError when neither is possible.
    JavaVM* getJavaVM();

    // True when this bridge created the machine (false when it joined one).
    bool createdJavaVM() const { return created_; }

    // The class path the bridge starts a machine with.
    static std::string classPath();
    // Every option the bridge starts a machine with.
    static std::vector<std::string> vmOptions();

    // Accounting, for tests and diagnostics.
    // Global references the bridge holds right now (made by NewGlobalRef through
    // the bridge and not yet released), summed over the threads' own counts.
    // The one reference per class that proxies share is not counted: the
    // bridge keeps it for the process's life.
    static long long liveGlobalRefs();
    // Calls of EnvWrapper::AttachCurrentThread / DetachCurrentThread made on the
    // calling thread.
    static long long threadAttachCalls();
    static long long threadDetachCalls();
    // True when the calling thread is attached to the machine by the bridge; the
    // bridge detaches such a thread when it ends.
    static bool threadAttachedByBridge();

private:
    JNIBridge() = default;
    JavaVM* vm_ = nullptr;
    bool created_ = false;
};
