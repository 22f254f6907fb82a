/*
 * Renders C++ values and Java objects as the same text so that the member checks can compare them
 * as strings. javaRepr builds that text from a Java object by unboxing it or by reading its array.
 * The arg specializations build distinctive string and array arguments from the position k. Expect
 * reads the recorder's newest call of one member and keeps every global reference it fetches until
 * it is destroyed.
 */
#include "MemberTest.h"

#include <cstdio>

namespace tk {

namespace {
// 9 significant digits for a float and 17 for a double read back as the same value, so equal text
// means equal values; 48 bytes holds either.
std::string format(const char* fmt, double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

JNIEnv* env() { return testing_support::env(); }

using testing_support::isInstance;

// Resolves an instance method of a box class, lets call invoke it, then turns a Java exception
// into ulvo::JavaException. The class's local reference is dropped as soon as the ID is resolved.
template <typename R, typename Call>
R unbox(const char* cls, const char* name, const char* sig, Call call) {
    jclass c = env()->FindClass(cls);
    jmethodID id = env()->GetMethodID(c, name, sig);
    env()->DeleteLocalRef(c);
    R r = call(id);
    ulvo::checkJava(env());
    return r;
}

// Copies the whole array in one region read and prints each element through repr of T. Booleans
// pass as short and print as 0 or 1; bytes pass as char and print as signed numbers, so the byte
// 0xFE gives -2.
template <typename J, typename T, typename A>
std::string arrayRepr(jobject o, void (JNIEnv::*region)(A, jsize, jsize, J*)) {
    auto a = static_cast<A>(o);
    std::vector<J> v(static_cast<size_t>(env()->GetArrayLength(a)));
    (env()->*region)(a, 0, static_cast<jsize>(v.size()), v.data());
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + repr(static_cast<T>(v[i]));
    return s + "]";
}
}  // namespace

std::string repr(int v) { return std::to_string(v); }
std::string repr(short v) { return std::to_string(v); }
std::string repr(signed char v) { return std::to_string(v); }
// Printed as a signed number to match a Java byte, whatever the signedness of char:
// static_cast<char>(-2) gives "-2".
std::string repr(char v) { return std::to_string(static_cast<signed char>(v)); }
std::string repr(long long v) { return std::to_string(v); }
std::string repr(float v) { return format("%.9g", v); }
std::string repr(double v) { return format("%.17g", v); }
std::string repr(const JString& s) { return s.getASCII(); }
std::string repr(const JStringArray& a) {
    std::string s = "[";
    for (int i = 0; i < a.getLength(); ++i) s += (i ? "," : "") + std::string(a.getObjects()[i].getASCII());
    return s + "]";
}

// The type tests run in a fixed order and the first match decides. A Boolean gives 1 or 0, as
// repr(Bool) does. An unmatched object gives its String.valueOf text inside "<object ...>".
std::string javaRepr(jobject o) {
    JNIEnv* e = env();
    if (!o) return "null";
    if (isInstance(o, "java/lang/Integer"))
        return repr(static_cast<int>(unbox<jint>("java/lang/Integer", "intValue", "()I", [&](jmethodID id) { return e->CallIntMethod(o, id); })));
    if (isInstance(o, "java/lang/Short"))
        return repr(static_cast<short>(unbox<jshort>("java/lang/Short", "shortValue", "()S", [&](jmethodID id) { return e->CallShortMethod(o, id); })));
    if (isInstance(o, "java/lang/Byte"))
        return repr(static_cast<signed char>(unbox<jbyte>("java/lang/Byte", "byteValue", "()B", [&](jmethodID id) { return e->CallByteMethod(o, id); })));
    if (isInstance(o, "java/lang/Long"))
        return repr(static_cast<long long>(unbox<jlong>("java/lang/Long", "longValue", "()J", [&](jmethodID id) { return e->CallLongMethod(o, id); })));
    if (isInstance(o, "java/lang/Float"))
        return repr(unbox<jfloat>("java/lang/Float", "floatValue", "()F", [&](jmethodID id) { return e->CallFloatMethod(o, id); }));
    if (isInstance(o, "java/lang/Double"))
        return repr(unbox<jdouble>("java/lang/Double", "doubleValue", "()D", [&](jmethodID id) { return e->CallDoubleMethod(o, id); }));
    if (isInstance(o, "java/lang/Boolean"))
        return unbox<jboolean>("java/lang/Boolean", "booleanValue", "()Z", [&](jmethodID id) { return e->CallBooleanMethod(o, id); }) ? "1" : "0";
    if (isInstance(o, "java/lang/String")) return testing_support::javaString(static_cast<jstring>(o));
    if (isInstance(o, "[Z")) return arrayRepr<jboolean, short>(o, &JNIEnv::GetBooleanArrayRegion);
    if (isInstance(o, "[B")) return arrayRepr<jbyte, char>(o, &JNIEnv::GetByteArrayRegion);
    if (isInstance(o, "[S")) return arrayRepr<jshort, short>(o, &JNIEnv::GetShortArrayRegion);
    if (isInstance(o, "[I")) return arrayRepr<jint, int>(o, &JNIEnv::GetIntArrayRegion);
    if (isInstance(o, "[J")) return arrayRepr<jlong, long long>(o, &JNIEnv::GetLongArrayRegion);
    if (isInstance(o, "[F")) return arrayRepr<jfloat, float>(o, &JNIEnv::GetFloatArrayRegion);
    if (isInstance(o, "[D")) return arrayRepr<jdouble, double>(o, &JNIEnv::GetDoubleArrayRegion);
    if (isInstance(o, "[Ljava/lang/String;")) {
        auto a = static_cast<jobjectArray>(o);
        std::string s = "[";
        for (jsize i = 0; i < e->GetArrayLength(a); ++i) {
            jobject x = e->GetObjectArrayElement(a, i);
            s += (i ? "," : "") + testing_support::javaString(static_cast<jstring>(x));
            // Deleting each element's local reference keeps a long array from filling the local
            // reference table.
            e->DeleteLocalRef(x);
        }
        return s + "]";
    }
    return "<object " + testing_support::toString(o) + ">";
}

// k = 2 gives "s2".
template <> JString arg<JString>(int k) { return JString(("s" + std::to_string(k)).c_str()); }
template <> JStringArray arg<JStringArray>(int k) {
    JString items[] = {JString(("a" + std::to_string(k)).c_str()), JString("b")};
    return JStringArray(items, 2);
}
template <> DoubleArray arg<DoubleArray>(int k) {
    double v[] = {1.5 + k, -2.25, 1e-3};
    return DoubleArray(v, 3);
}
template <> FloatArray arg<FloatArray>(int k) {
    float v[] = {0.5f + static_cast<float>(k), -8.25f};
    return FloatArray(v, 2);
}
template <> ShortArray arg<ShortArray>(int k) {
    short v[] = {static_cast<short>(-1 - k), 2, 30000};
    return ShortArray(v, 3);
}
// k = 0 gives the bytes 1, -2 and 127, printed as [1,-2,127].
template <> CharArray arg<CharArray>(int k) {
    char v[] = {static_cast<char>(1 + k), static_cast<char>(-2), 127};
    return CharArray(v, 3);
}

// Clears both the recorder and the flat last error, so the checks that follow see only the next
// call.
void beginCall() {
    testing_support::CallLog::clear();
    Ulvo_clearLastError();
}

// Checks the last recorded call of any member, unlike Expect, which checks the newest call of one
// member. The result is compared only when the expected text is non-empty.
void expectReached(const BaseJavaClass& object, const std::string& reaches, const std::string& result) {
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    EXPECT_EQ(testing_support::CallLog::last(), reaches);
    testing_support::Global self(testing_support::CallLog::lastSelf());
    EXPECT_TRUE(testing_support::same(self.o, object.getObject())) << "reached another object";
    if (!result.empty()) {
        testing_support::Global answered(testing_support::CallLog::lastResult());
        EXPECT_EQ(result, javaRepr(answered.o));
    }
}

Expect::Expect(const std::string& member, jobject self) : member_(member) {
    // Exactly one call of a member; constructions of result objects may follow
    // it.  (A construction may also run constructors of its bases and arguments.)
    if (member != "<init>") {
        EXPECT_EQ(testing_support::CallLog::count(member.c_str()), 1) << member << " called once";
    }
    // selfOf returns a global reference, kept in held_ until the destructor.
    jobject recorded = testing_support::CallLog::selfOf(member.c_str());
    held_.push_back(recorded);
    EXPECT_TRUE(env()->IsSameObject(recorded, self)) << "called on another object";
}

Expect::~Expect() {
    for (jobject o : held_)
        if (o) env()->DeleteGlobalRef(o);
}

// Each call fetches a new global reference, even for the same i, and keeps it until destruction.
jobject Expect::argument(int i) {
    jobject a = testing_support::CallLog::argOf(member_.c_str(), i);
    held_.push_back(a);
    return a;
}

jobject Expect::lastResult() {
    jobject r = testing_support::CallLog::resultOf(member_.c_str());
    held_.push_back(r);
    return r;
}

void Expect::arg(int i, const std::string& text) { EXPECT_EQ(javaRepr(argument(i)), text) << "argument " << i; }

void Expect::argObject(int i, const BaseJavaClass& p) {
    EXPECT_TRUE(env()->IsSameObject(argument(i), p.getObject())) << "argument " << i << " is another object";
}

void Expect::result(const std::string& text) { EXPECT_EQ(text, javaRepr(lastResult())) << "result"; }

void Expect::resultObject(const BaseJavaClass& p) {
    EXPECT_TRUE(env()->IsSameObject(lastResult(), p.getObject())) << "result bound to another object";
}

// A null array, or a length that differs from objects, ends the check through ASSERT. Elements are
// compared by identity, not by equality.
void Expect::checkArray(jobject javaArray, const std::vector<jobject>& objects, const std::string& what) {
    ASSERT_NE(javaArray, nullptr) << what;
    auto a = static_cast<jobjectArray>(javaArray);
    ASSERT_EQ(env()->GetArrayLength(a), static_cast<jsize>(objects.size())) << what;
    for (size_t j = 0; j < objects.size(); ++j) {
        jobject x = env()->GetObjectArrayElement(a, static_cast<jsize>(j));
        EXPECT_TRUE(env()->IsSameObject(x, objects[j])) << what << " element " << j;
        env()->DeleteLocalRef(x);
    }
}

}  // namespace tk
