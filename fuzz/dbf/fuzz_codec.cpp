// libFuzzer target of the field codec alone (no file): the input's first byte picks one of a few
// record layouts covering every field type, the rest is a record image. Every field is decoded;
// a decoded value encoded again must decode to a value that encodes to the same bytes (one
// round makes a fixpoint), and encoding a field must touch no byte of another field.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dbf/codec.h"

namespace {

dbf::FieldInfo field(const char* name, char type, int width, int decimals = 0, unsigned char flags = 0) {
    dbf::FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    f.flags = flags;
    return f;
}

std::vector<dbf::RecordLayout> makeLayouts() {
    std::vector<dbf::RecordLayout> out;
    auto add = [&](unsigned char version, core::CodePage cp, std::vector<dbf::FieldInfo> all) {
        dbf::RecordLayout l;
        l.version = version;
        l.codePage = cp;
        int len = 1;
        for (const auto& f : all) len += f.width;
        l.recordLength = len;
        l.assign(all);
        out.push_back(std::move(l));
    };
    // The 0x30 family with every type, nullable fields and variable-length texts.
    add(0x30, core::CodePage::Cp1251,
        {field("NAME", 'C', 12), field("QTY", 'N', 8, 2), field("K", 'F', 6, 0), field("DT", 'D', 8),
         field("OK", 'L', 1), field("NOTE", 'M', 4), field("CNT", 'I', 4), field("SUM", 'Y', 8, 4),
         field("AT", 'T', 8), field("KOEF", 'B', 8, 3), field("BIN", 'C', 5, 0, 0x04)});
    add(0x30, core::CodePage::Cp866,
        {field("VC", 'V', 10, 0, 0x02), field("VB", 'Q', 6), field("NN", 'N', 5, 1, 0x02),
         field("ND", 'D', 8, 0, 0x02), field("NL", 'L', 1, 0, 0x02), field("_NullFlags", '0', 1, 0, 0x05)});
    // dBASE III with ten-digit memo pointers and wide numbers.
    add(0x83, core::CodePage::Cp866,
        {field("FAM", 'C', 20), field("BIG", 'N', 20, 4), field("NEG", 'N', 3, 0), field("MEMO", 'M', 10),
         field("DR", 'D', 8)});
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<dbf::RecordLayout> layouts = makeLayouts();
    if (size < 1) return 0;
    const dbf::RecordLayout& lay = layouts[data[0] % layouts.size()];
    std::vector<char> rec(size_t(lay.recordLength), ' ');
    std::memcpy(rec.data(), data + 1, std::min(size - 1, rec.size()));
    for (int i = 0; i < int(lay.fields.size()); ++i) {
        const dbf::FieldInfo& fi = lay.fields[size_t(i)];
        if (fi.isMemo()) {
            try {
                uint32_t b = lay.memoPointer(rec.data(), fi);
                std::vector<char> copy(rec);
                lay.putMemoPointer(copy.data(), fi, b);
                if (lay.memoPointer(copy.data(), fi) != b) std::abort();
            } catch (const core::Error&) {
            }
            continue;
        }
        core::Value v1;
        try {
            v1 = lay.valueAt(rec.data(), i);
            (void)v1.toDisplay();
        } catch (const core::Error&) {
            std::abort();  // decoding a non-memo field is lenient: it never fails
        }
        std::vector<char> b1(rec), b2;
        try {
            lay.encode(b1.data(), i, v1);
        } catch (const dbf::Error& e) {
            if (e.kind() == dbf::ErrorKind::ValueTooLarge) continue;  // a stored number wider than its field
            std::abort();
        }
        for (int k = 0; k < lay.recordLength; ++k) {
            const bool own = k >= fi.offset && k < fi.offset + fi.width;
            const bool flags = lay.nullFlagsOffset >= 0 && k >= lay.nullFlagsOffset &&
                               k < lay.nullFlagsOffset + lay.nullFlagsWidth;
            if (!own && !flags && b1[size_t(k)] != rec[size_t(k)]) std::abort();
        }
        const core::Value v2 = lay.valueAt(b1.data(), i);
        b2 = b1;
        lay.encode(b2.data(), i, v2);
        if (b2 != b1) std::abort();
        if (!(lay.valueAt(b2.data(), i) == v2)) std::abort();
    }
    return 0;
}
