#pragma once
// A field of a table file as its descriptor gives it.
#include <QString>

namespace dbf {

struct FieldSpec {
    QString name;      // up to 10 ASCII characters, case kept as declared
    char type = 'C';   // C N F D L M I Y T B (G W Q V kept binary)
    int width = 10;    // bytes in the record
    int decimals = 0;  // N and F only
};

}  // namespace dbf
