// Root of every proxy: the JNI class path, the resolved class, the bound Java
// object and the object's EnvWrapper.
#pragma once

#include <jni.h>

#include "EnvWrapper.h"
#include "JNIBridge.h"
#include "UlvoExport.h"

class ULVO_EXPORT BaseJavaClass {
public:
    enum { CLASS_PATH_SIZE = 1000 };

    // Leaves a usable EnvWrapper; nothing resolved, nothing bound.  No JNI call.
    BaseJavaClass();
    // A second proxy of the same Java object (and class); nothing is copied in Java.
    BaseJavaClass(const BaseJavaClass& other);
    BaseJavaClass& operator=(const BaseJavaClass& other);
    // Releases the class and the bound object.
    virtual ~BaseJavaClass();

    // Resolves the class named by the class path buffer; the class stays valid on
    // every thread for the object's life (it is the bridge's one reference of
    // the class, kept for the process's life).  Throws ulvo::JavaException when
    // the class cannot be found.
    void findClass(JNIEnv* env);
    // Binds obj (null unbinds).  The proxy takes a reference of its own, valid on
    // every thread; the previous one is released.  obj stays its owner's.
    void setObject(JNIEnv* env, jobject obj);
    // The same, attaching the calling thread itself (used to fill out-handles).
    void setObjectFirstTime(jobject obj);
    // The bound Java object, or null.
    jobject getObject() const { return m_jobject; }

    jclass getJavaClass() const { return m_jclass; }
    const char* getClassPath() const { return m_classPath; }
    EnvWrapper* getEnvWrapper() const { return m_env; }
    // Writes the JNI class path (at most CLASS_PATH_SIZE - 1 characters).
    void setClassPath(const char* path);

protected:
    JNIBridge* m_bridge;
    char m_classPath[CLASS_PATH_SIZE];
    jclass m_jclass;
    jobject m_jobject;
    EnvWrapper* m_env;

private:
    void rebind(JNIEnv* env, jobject obj);
    void releaseClass(JNIEnv* env);
    // m_jclass is this proxy's own global reference, not the bridge's shared
    // one (a class of the same name from another class loader).
    bool m_ownClass;
};
