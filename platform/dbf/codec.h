#pragma once
// The field codec: typed values to and from the bytes of a record image, with no file behind
// it (so it can be fuzzed on its own). A RecordLayout says where each field lies; the header
// parser (header.h) builds it from a table's field list. Memo fields hold only their pointer
// here: the memo files (memo.h) hold the values. Internal to platform/dbf.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/decimal.h"
#include "platform/core/value.h"
#include "platform/dbf/table.h"

namespace dbf {

struct RecordLayout {
    QString path;  // named in the errors
    unsigned char version = 0x30;
    core::CodePage codePage = core::CodePage::Cp1251;
    int recordLength = 1;
    std::vector<FieldInfo> fields;  // user fields
    std::vector<int> nullBit;       // per user field, -1 when not nullable
    std::vector<int> varBit;        // per user field, -1 when not V/Q
    int nullFlagsOffset = -1;
    int nullFlagsWidth = 0;

    // Lays the fields out from their widths (offset 1 on) and assigns the _NullFlags bits.
    // `all` is the descriptor list including any _NullFlags and other system fields.
    void assign(const std::vector<FieldInfo>& all);

    [[noreturn]] void fail(ErrorKind k, const QString& detail) const;
    const FieldInfo& fieldAt(int i) const {
        if (i < 0 || i >= int(fields.size())) failNoField(i);
        return fields[size_t(i)];
    }
    [[noreturn]] void failNoField(int i) const;

    // --- decoding (lenient: garbage numbers read as 0, bad dates as the empty date) ---------
    bool nullAt(const char* rec, int i) const {
        int bit = nullBit[size_t(i)];
        if (bit < 0 || nullFlagsOffset < 0) return false;
        return (static_cast<unsigned char>(rec[nullFlagsOffset + bit / 8]) >> (bit % 8)) & 1;
    }
    core::Decimal numberAt(const char* rec, const FieldInfo& fi) const;  // TypeMismatch if no number
    QDate dateAt(const char* rec, const FieldInfo& fi) const;            // TypeMismatch if no date
    void textAt(const char* rec, int i, QString& out) const;             // C V Q
    static bool logicalAt(const char* rec, const FieldInfo& fi) {
        char c = rec[fi.offset];
        return c == 'T' || c == 't' || c == 'Y' || c == 'y';
    }
    // Any field; a memo's bytes come from memo (TypeMismatch for a memo field without one).
    struct MemoSource {
        virtual QByteArray memoBytes(const char* rec, const FieldInfo& fi) = 0;

      protected:
        ~MemoSource() = default;
    };
    core::Value valueAt(const char* rec, int i, MemoSource* memo = nullptr) const;
    // The block a memo field points to, 0 for none; Corrupt for a pointer that is no number.
    uint32_t memoPointer(const char* rec, const FieldInfo& fi) const;
    // A memo's bytes as text.
    QString memoText(const FieldInfo& fi, const QByteArray& bytes) const;

    // --- encoding (throws TypeMismatch / ValueTooLarge before touching rec) -----------------
    // A non-memo field.
    void encode(char* rec, int i, const core::Value& v) const;
    // The bytes a memo value is stored as (empty for null or an empty text).
    QByteArray memoData(const FieldInfo& fi, const core::Value& v) const;
    void putMemoPointer(char* rec, const FieldInfo& fi, uint32_t block) const;
    void setBit(char* rec, int bit, bool on) const {
        if (bit < 0 || nullFlagsOffset < 0) return;
        auto& b = reinterpret_cast<unsigned char&>(rec[nullFlagsOffset + bit / 8]);
        if (on)
            b = static_cast<unsigned char>(b | (1u << (bit % 8)));
        else
            b = static_cast<unsigned char>(b & ~(1u << (bit % 8)));
    }
    // A record of blank fields (spaces, zeros for binary fields, no null bits).
    std::vector<char> blankRecord() const;
};

bool isFamily30(unsigned char version);

}  // namespace dbf
