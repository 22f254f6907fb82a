#include "BaseJavaClass.h"

#include <cstring>

BaseJavaClass::BaseJavaClass()
    : m_bridge(JNIBridge::getInstance()), m_jclass(nullptr), m_jobject(nullptr), m_env(EnvWrapper::shared()) {
    m_classPath[0] = '\0';
}

BaseJavaClass::BaseJavaClass(const BaseJavaClass& other) : BaseJavaClass() {
    setClassPath(other.m_classPath);
    if (other.m_jclass || other.m_jobject) {
        JNIEnv* env = m_env->AttachCurrentThread();
        m_jclass = static_cast<jclass>(m_env->NewGlobalRef(env, other.m_jclass));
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
    if (m_jobject || m_jclass) {
        try {
            JNIEnv* env = m_env->AttachCurrentThread();
            m_env->DeleteGlobalRef(env, m_jobject);
            m_env->DeleteGlobalRef(env, m_jclass);
            m_env->DetachCurrentThread();
        } catch (...) {
            // The machine is gone or the thread cannot attach: nothing to release.
        }
    }
}

void BaseJavaClass::setClassPath(const char* path) {
    std::strncpy(m_classPath, path ? path : "", CLASS_PATH_SIZE - 1);
    m_classPath[CLASS_PATH_SIZE - 1] = '\0';
}

void BaseJavaClass::findClass(JNIEnv* env) {
    jclass local = m_env->FindClass(env, m_classPath);
    jclass global = static_cast<jclass>(m_env->NewGlobalRef(env, local));
    m_env->DeleteGlobalRef(env, local);
    m_env->DeleteGlobalRef(env, m_jclass);
    m_jclass = global;
}

void BaseJavaClass::rebind(JNIEnv* env, jobject obj) {
    jobject mine = m_env->NewGlobalRef(env, obj);
    m_env->DeleteGlobalRef(env, m_jobject);
    m_jobject = mine;
}

void BaseJavaClass::setObject(JNIEnv* env, jobject obj) { rebind(env, obj); }

void BaseJavaClass::setObjectFirstTime(jobject obj) {
    JNIEnv* env = m_env->AttachCurrentThread();
    rebind(env, obj);
    m_env->DetachCurrentThread();
}
