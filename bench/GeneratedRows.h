// The JNI lookups a proxy's init_ids makes, read from the generator's listing
// of its class's rows (ulvogen.py --rows, written at build time: take and shape
// resolved), so that raw-JNI baselines can make the same ones.
#pragma once

#include <jni.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

struct Row {
    enum Kind { Method, StaticMethod, StaticIntField, OtherField } kind;
    std::string name, sig;
};

// The rows of one class in the order init_ids looks them up: constructors and
// methods in declaration order, then the static fields.  A listing line is
// "<n>  name (SIG)R", "<n>  static name (SIG)R", "<n>  field T NAME", or copy
// or default (no lookup).
inline std::vector<Row> listedRows(const std::string& path) {
    std::ifstream in(path);
    std::vector<Row> rows, fields;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string n, a, b, c;
        words >> n >> a >> b >> c;
        if (a == "field") {
            fields.push_back({b == "I" ? Row::StaticIntField : Row::OtherField, c, b});
        } else if (a == "static") {
            rows.push_back({Row::StaticMethod, b, c});
        } else if (!b.empty() && b[0] == '(') {
            rows.push_back({Row::Method, a, b});
        }
    }
    rows.insert(rows.end(), fields.begin(), fields.end());
    return rows;
}

// Makes the lookups of one init_ids: the class, every identifier, every cached
// static value.  Returns the class as a local reference; the method identifiers
// go to methods when it is given (in row order).
inline jclass lookUp(JNIEnv* e, const char* classPath, const std::vector<Row>& rows,
                     jmethodID* methods = nullptr) {
    jclass cls = e->FindClass(classPath);
    volatile jint sink = 0;
    for (const Row& r : rows) {
        switch (r.kind) {
            case Row::Method: {
                jmethodID id = e->GetMethodID(cls, r.name.c_str(), r.sig.c_str());
                if (methods) *methods++ = id;
                break;
            }
            case Row::StaticMethod: e->GetStaticMethodID(cls, r.name.c_str(), r.sig.c_str()); break;
            case Row::StaticIntField: sink += e->GetStaticIntField(cls, e->GetStaticFieldID(cls, r.name.c_str(), "I")); break;
            case Row::OtherField: e->GetStaticFieldID(cls, r.name.c_str(), r.sig.c_str()); break;
        }
    }
    return cls;
}

}  // namespace bench
