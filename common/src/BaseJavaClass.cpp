#include "BaseJavaClass.h"

#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ThreadState.h"
#include "UlvoErrors.h"

namespace {

// The bridge's one global reference of each class it resolved, made the first
// time and kept for the process's life: the proxies of a class share it
// instead of each making its own.  Each thread keeps an index of the classes
// it has seen, so that once it has seen a class its constructions take no
// lock that other threads take.
class SharedClasses {
public:
    // The shared reference of `local`'s class, found by the class path it was
    // resolved from; null when a class of that name from another class loader
    // holds the path.
    jclass of(JNIEnv* env, const char* classPath, jclass local) {
        ulvo::detail::ThreadState& ts = ulvo::detail::threadState();
        if (!ts.classes) ts.classes = new ulvo::detail::ClassIndex();
        ulvo::detail::ClassIndex& seen = *ts.classes;
        auto it = seen.find(classPath);
        if (it == seen.end()) it = seen.insert(share(env, classPath, local)).first;
        return env->IsSameObject(local, it->second) ? it->second : nullptr;
    }

private:
    std::pair<std::string_view, jclass> share(JNIEnv* env, const char* classPath, jclass local) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = classes_.find(classPath);
        if (it == classes_.end()) {
            auto global = static_cast<jclass>(env->NewGlobalRef(local));
            if (!global) throw ulvo::RuntimeError("the Java virtual machine is out of global references");
            it = classes_.emplace(classPath, global).first;
        }
        return {it->first, it->second};  // the key lives as long as the map: a view of it stays valid
    }

    std::mutex mutex_;
    std::unordered_map<std::string, jclass> classes_;
};

// Never destroyed: proxies may outlive the process's static objects.
SharedClasses& sharedClasses() {
    static SharedClasses* classes = new SharedClasses();
    return *classes;
}

}  // namespace

BaseJavaClass::BaseJavaClass()
    : m_bridge(JNIBridge::getInstance()), m_jclass(nullptr), m_jobject(nullptr), m_env(EnvWrapper::shared()),
      m_ownClass(false) {
    m_classPath[0] = '\0';
}

BaseJavaClass::BaseJavaClass(const BaseJavaClass& other) : BaseJavaClass() {
    setClassPath(other.m_classPath);
    if (other.m_jclass || other.m_jobject) {
        JNIEnv* env = m_env->AttachCurrentThread();
        m_jclass = other.m_ownClass ? static_cast<jclass>(m_env->NewGlobalRef(env, other.m_jclass)) : other.m_jclass;
        m_ownClass = other.m_ownClass;
        rebind(env, other.m_jobject);
        m_env->DetachCurrentThread();
    }
}

BaseJavaClass& BaseJavaClass::operator=(const BaseJavaClass& other) {
    if (this != &other) {
        JNIEnv* env = m_env->AttachCurrentThread();
        rebind(env, other.m_jobject);
        m_env->DetachCurrentThread();
    }
    return *this;
}

BaseJavaClass::~BaseJavaClass() {
    if (m_jobject || m_ownClass) {
        try {
            const EnvWrapper::Call call = m_env->AttachCall();
            m_env->ReleaseGlobalRef(call.env, m_jobject);
            releaseClass(call.env);
            EnvWrapper::EndCall(call);
        } catch (...) {
            // The machine is gone or the thread cannot attach: nothing to release.
        }
    }
}

// Copies only the path and its end (strncpy would fill the rest of the buffer
// with zeros, on every construction).
void BaseJavaClass::setClassPath(const char* path) {
    const char* p = path ? path : "";
    const std::size_t n = strnlen(p, CLASS_PATH_SIZE - 1);
    std::memcpy(m_classPath, p, n);
    m_classPath[n] = '\0';
}

void BaseJavaClass::findClass(JNIEnv* env) {
    jclass local = m_env->FindClass(env, m_classPath);
    jclass shared = sharedClasses().of(env, m_classPath, local);
    auto mine = shared ? shared : static_cast<jclass>(m_env->NewGlobalRef(env, local));
    m_env->DeleteLocalRef(env, local);
    releaseClass(env);
    m_jclass = mine;
    m_ownClass = !shared;
}

void BaseJavaClass::releaseClass(JNIEnv* env) {
    if (m_ownClass) m_env->ReleaseGlobalRef(env, m_jclass);
    m_jclass = nullptr;
    m_ownClass = false;
}

void BaseJavaClass::rebind(JNIEnv* env, jobject obj) {
    jobject mine = m_env->NewGlobalRef(env, obj);
    m_env->ReleaseGlobalRef(env, m_jobject);
    m_jobject = mine;
}

void BaseJavaClass::setObject(JNIEnv* env, jobject obj) { rebind(env, obj); }

void BaseJavaClass::setObjectFirstTime(jobject obj) {
    JNIEnv* env = m_env->AttachCurrentThread();
    rebind(env, obj);
    m_env->DetachCurrentThread();
}
