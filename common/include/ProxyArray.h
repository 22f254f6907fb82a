// The typed proxy array: an owned run of element proxies standing for a Java
// array of the element class.  Each array class is this template plus the
// element's class descriptor:
//
//   class CoefficientsArray : public ProxyArray<Coefficients, CoefficientsArray> {
//   public:
//       using ProxyArray::ProxyArray;
//       static const char* getClassDescriptor() { return "Lcom/.../Coefficients;"; }
//   };
//
// Elements are proxies bound to the same Java objects as their sources; nothing
// is copied on the Java side.  Indices are checked (ulvo::OutOfRange).
#pragma once

#include <jni.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "EnvWrapper.h"
#include "JNIBridge.h"
#include "JavaValues.h"
#include "UlvoErrors.h"

template <typename Elem, typename Self>
class ProxyArray : public AbstractArray {
public:
    using element_type = Elem;

    // Empty; no JNI call.
    ProxyArray() : m_bridge(JNIBridge::getInstance()), m_env(new EnvWrapper(m_bridge)) {}
    // Fresh element proxies bound to the Java objects of elements[0..n-1].
    ProxyArray(const Elem* elements, int n) : ProxyArray() { setObjects(elements, n); }
    // Fresh element proxies bound to the other array's element objects.
    ProxyArray(const ProxyArray& other) : ProxyArray() {
        Call call(m_env);
        fillFrom(call.env, other);
    }
    // Self-assignment changes nothing.  Leaves the thread attached.
    ProxyArray& operator=(const ProxyArray& other) {
        Call call(m_env);
        if (this != &other) fillFrom(call.env, other);
        return *this;
    }
    ~ProxyArray() { delete m_env; }

    // Replaces the elements with fresh proxies bound to the Java objects of
    // elements[0..n-1].  The new run is built before the old one goes, so the
    // source may be this array's own elements.  Leaves the thread attached.
    void setObjects(const Elem* elements, int n) {
        ulvo::checkCount(elements, n);
        Call call(m_env);
        std::unique_ptr<Elem[]> fresh(n > 0 ? new Elem[static_cast<size_t>(n)] : nullptr);
        for (int i = 0; i < n; ++i) fresh[i].setObject(call.env, elements[i].getObject());
        adopt(std::move(fresh), n);
    }
    // The same from element handles (flat C callers): a temporary run of
    // proxies assigned from the handles fills the array.  A null handle is
    // refused before anything changes.
    void setObjectsFrom(Elem* const* handles, int n) {
        ulvo::checkCount(handles, n);
        for (int i = 0; i < n; ++i)
            if (!handles[i]) throw ulvo::NullHandleError("null element handle at " + std::to_string(i));
        std::unique_ptr<Elem[]> run(n > 0 ? new Elem[static_cast<size_t>(n)] : nullptr);
        for (int i = 0; i < n; ++i) run[i] = *handles[i];
        setObjects(run.get(), n);
    }

    // The element storage itself; null when the length is 0.
    Elem* getObjects() { return m_elements.get(); }
    const Elem* getObjects() const { return m_elements.get(); }

    // A second proxy of element i's Java object; throws ulvo::OutOfRange for
    // an index outside the array.
    Elem getElementAt(int i) const {
        if (i < 0 || i >= m_length)
            throw ulvo::OutOfRange(std::string(Self::getClassDescriptor()) + " array index " + std::to_string(i) +
                                   " outside length " + std::to_string(m_length));
        return Elem(m_elements[static_cast<size_t>(i)]);
    }

    // Result conversion: binds a temporary run of element proxies to the
    // elements of a Java array (null: empty), then fills the array from it.
    void assignFromJava(JNIEnv* env, jobjectArray array) {
        const int n = array ? m_env->GetArrayLength(env, array) : 0;
        std::unique_ptr<Elem[]> run(n > 0 ? new Elem[static_cast<size_t>(n)] : nullptr);
        for (int i = 0; i < n; ++i) {
            jobject o = m_env->GetObjectArrayElement(env, array, i);
            run[i].setObject(env, o);
            m_env->DeleteLocalRef(env, o);
        }
        setObjects(run.get(), n);
    }

private:
    // One call of the array's own that leaves the thread attached.
    struct Call {
        EnvWrapper::Call call;
        JNIEnv* env;
        explicit Call(EnvWrapper* w) : call(w->AttachCall()), env(call.env) {}
        ~Call() { EnvWrapper::ReturnCall(call); }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
    };
    void fillFrom(JNIEnv* env, const ProxyArray& other) {
        const int n = other.getLength();
        std::unique_ptr<Elem[]> fresh(n > 0 ? new Elem[static_cast<size_t>(n)] : nullptr);
        for (int i = 0; i < n; ++i) {
            Elem copy = other.getElementAt(i);
            fresh[i].setObject(env, copy.getObject());
        }
        adopt(std::move(fresh), n);
    }
    void adopt(std::unique_ptr<Elem[]> fresh, int n) {
        m_elements = std::move(fresh);
        m_length = n;
    }

    std::unique_ptr<Elem[]> m_elements;  // the element storage, null when empty
    JNIBridge* m_bridge;
    EnvWrapper* m_env;
};
