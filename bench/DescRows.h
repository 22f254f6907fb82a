// The JNI lookups a proxy's init_ids makes, read from its class description,
// so that raw-JNI baselines can make the same ones.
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

inline std::vector<Row> descRows(const std::string& path) {
    std::ifstream desc(path);
    std::vector<Row> rows, fields;
    std::string line;
    while (std::getline(desc, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string a, b, c;
        if (!(words >> a)) continue;
        words >> b >> c;
        if (a == "field") {
            fields.push_back({b == "int" ? Row::StaticIntField : Row::OtherField, c, b == "int" ? "I" : b});
        } else if (a == "static" && !c.empty() && c[0] == '(') {
            rows.push_back({Row::StaticMethod, b, c});
        } else if (!b.empty() && b[0] == '(') {
            rows.push_back({Row::Method, a, b});
        }
    }
    rows.insert(rows.end(), fields.begin(), fields.end());  // fields are looked up after the methods
    return rows;
}

// Makes the lookups of one init_ids: the class, every identifier, every cached
// static value.  Returns the class as a local reference.
inline jclass lookUp(JNIEnv* e, const char* classPath, const std::vector<Row>& rows) {
    jclass cls = e->FindClass(classPath);
    volatile jint sink = 0;
    for (const Row& r : rows) {
        switch (r.kind) {
            case Row::Method: e->GetMethodID(cls, r.name.c_str(), r.sig.c_str()); break;
            case Row::StaticMethod: e->GetStaticMethodID(cls, r.name.c_str(), r.sig.c_str()); break;
            case Row::StaticIntField: sink += e->GetStaticIntField(cls, e->GetStaticFieldID(cls, r.name.c_str(), "I")); break;
            case Row::OtherField: e->GetStaticFieldID(cls, r.name.c_str(), r.sig.c_str()); break;
        }
    }
    return cls;
}

}  // namespace bench
