/*
 * Turns a store's current record, or a sought value, into bytes whose unsigned order is the order
 * of the values, and keeps record numbers sorted by them. A key builder chosen by the form of the
 * expression writes the key, and the tag copies it into one flat array at the record's slot. A
 * full build adds the records and sorts once at the end; a single change takes the record out,
 * rebuilds its key and inserts it again. Lookups are binary searches, so both paths must order
 * alike: by key, reversed when descending, then by record number.
 */
#include "platform/data/tag.h"

#include <algorithm>
#include <cstring>

#include "platform/core/pow10.h"
#include "platform/data/store.h"
#include "platform/dbf/error.h"

namespace data::detail {

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

void appendBigEndian64(uint64_t u, std::string& out) {
    char b[8];
    for (int i = 7; i >= 0; --i) {
        b[i] = static_cast<char>(u & 0xFF);
        u >>= 8;
    }
    out.append(b, 8);
}

uint64_t readBigEndian64(const char* p) {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u = (u << 8) | static_cast<unsigned char>(p[i]);
    return u;
}

// Flipping the sign bit maps the signed range onto the unsigned one in the same order: -1 becomes
// 7F FF .. FF, 0 becomes 80 00 .. 00 and 1 becomes 80 00 .. 01, so a byte comparison puts
// negatives first.
void appendInt64Key(int64_t v, std::string& out) {
    appendBigEndian64(static_cast<uint64_t>(v) ^ (uint64_t(1) << 63), out);
}
int64_t readInt64Key(const char* p) {
    return static_cast<int64_t>(readBigEndian64(p) ^ (uint64_t(1) << 63));
}

// A number key from the value in units of 10^-9: big-endian with the sign bit flipped.
void appendScaledKey(i128 v, std::string& out) {
    // The upper half is written first so that the 16 bytes compare as one number. 1.5 arrives as
    // 1500000000, which lies wholly in the lower half.
    u128 u = static_cast<u128>(v) ^ (u128(1) << 127);
    appendBigEndian64(static_cast<uint64_t>(u >> 64), out);
    appendBigEndian64(static_cast<uint64_t>(u), out);
}

// Does not return, so the accessors called after the checks in encodeKey meet only a value of a
// fitting type or a null.
[[noreturn]] void keyMismatch(const QString& tag, const core::Value& v, const char* want) {
    throw dbf::Error(
        dbf::ErrorKind::TypeMismatch, tag,
        QStringLiteral("Ключ типа %1 для тега %2 типа %3")
            .arg(QString::fromLatin1(core::Value::typeName(v.type())), tag, QString::fromLatin1(want)));
}

// The swap puts the first byte in the highest place on a little-endian machine, so comparing two
// results as numbers compares the bytes from left to right.
uint64_t load64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);  // one unaligned load; no library call
    return __builtin_bswap64(v);
}

// Byte order of two keys of one width, eight bytes at a time.
int compareBytes(const char* a, const char* b, size_t w) {
    // Both pointers need w readable bytes. A width of 20 takes two steps of eight, then four
    // single bytes; the first difference decides.
    size_t i = 0;
    for (; i + 8 <= w; i += 8) {
        uint64_t x = load64(a + i), y = load64(b + i);
        if (x != y) return x < y ? -1 : 1;
    }
    for (; i < w; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// The first eight bytes of a key as a number in key order (zeros past a shorter key).
uint64_t keyPrefix(const char* p, size_t w) {
    if (w >= 8) return load64(p);
    // load64 reads eight bytes whatever the width, so a short key is copied out first. The zero
    // fill cannot disturb the order, because the keys of one tag share a width and are filled
    // alike.
    unsigned char b[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(b, p, w);
    return load64(reinterpret_cast<const char*>(b));
}

// Compares a stored key (width w, conceptually blank-padded) with a sought text; with prefix
// only the sought text's length counts.
int compareText(std::string_view key, std::string_view s, bool prefix) {
    // The common part is compared first, then the shorter side counts as blanks. Key "IVAN  "
    // against "IV" is equal with prefix, as only two bytes count; without it the length is 6 and
    // "A" against a blank makes the key greater.
    size_t w = key.size(), ls = s.size();
    size_t n = std::min(w, ls);
    int c = n ? std::memcmp(key.data(), s.data(), n) : 0;
    if (c != 0) return c;
    size_t len = prefix ? ls : std::max(w, ls);
    for (size_t i = n; i < len; ++i) {
        unsigned char kb = i < w ? static_cast<unsigned char>(key[i]) : ' ';
        unsigned char sb = i < ls ? static_cast<unsigned char>(s[i]) : ' ';
        if (kb != sb) return kb < sb ? -1 : 1;
    }
    return 0;
}

// --- Key builders -------------------------------------------------------------------------------

class ConcatKey final : public KeyBuilder {
  public:
    // The store is held by reference, here and in the other builders fastKey makes, so it must
    // outlive the tag that owns the builder.
    ConcatKey(const Store& s, std::vector<int> f) : s_(s), f_(std::move(f)) { kind_ = KeyKind::Text; }
    void build(std::string& out) override {
        out.clear();
        // raw() pads to the field width, which keeps the parts aligned: fields of widths 3 and 2
        // holding "ab" and "x" give "ab x ".
        for (int f : f_) out.append(s_.raw(f));
    }

  private:
    const Store& s_;
    std::vector<int> f_;
};

class LinearKey final : public KeyBuilder {
  public:
    struct Term {
        int64_t factor;
        int field;  // -1: constant
    };
    LinearKey(const Store& s, std::vector<Term> t) : s_(s), t_(std::move(t)) { kind_ = KeyKind::Number; }
    void build(std::string& out) override {
        out.clear();
        // Summed exactly in the key's own units (10^-9), without Decimal arithmetic per term.
        i128 sum = 0;
        for (const Term& t : t_) {
            if (t.field < 0) {
                sum += static_cast<i128>(t.factor) * core::kPow10[core::Decimal::kMaxScale];
            } else {
                // 2.5 is mantissa 25 at scale 1, so it is multiplied by 10^8 to reach units of
                // 10^-9, and by the factor. The scale must not exceed kMaxScale, or the index into
                // kPow10 turns negative.
                const core::Decimal d = s_.number(t.field);
                sum += static_cast<i128>(t.factor) * d.mantissa() *
                       core::kPow10[core::Decimal::kMaxScale - d.scale()];
            }
        }
        appendScaledKey(sum, out);
    }

  private:
    const Store& s_;
    std::vector<Term> t_;
};

class FieldKey final : public KeyBuilder {
  public:
    FieldKey(const Store& s, int f, KeyKind k) : s_(s), f_(f) { kind_ = k; }
    void build(std::string& out) override {
        out.clear();
        switch (kind_) {
            case KeyKind::Date:
                appendDateKey(s_.date(f_), out);
                break;
            case KeyKind::DateTime:
                appendDateTimeKey(s_.value(f_).dateTime(), out);
                break;
            case KeyKind::Logical:
                out.push_back(s_.logical(f_) ? 'T' : 'F');
                break;
            // fastKey makes this builder for the three kinds above only; another kind would leave
            // the key empty.
            default:
                break;
        }
    }

  private:
    const Store& s_;
    int f_;
};

class ExprKey final : public KeyBuilder {
  public:
    ExprKey(std::function<core::Value()> eval, KeyKind k, core::CodePage cp, const QString& tag)
        : eval_(std::move(eval)), cp_(cp), tag_(tag) {
        kind_ = k;
    }
    // The kind stays the one chosen at construction. An expression that later yields a value that
    // does not fit it throws, so keys of two layouts never meet in one tag.
    void build(std::string& out) override { out = encodeKey(eval_(), kind_, cp_, tag_); }

  private:
    std::function<core::Value()> eval_;
    core::CodePage cp_;
    QString tag_;
};

struct Token {
    enum Kind { Ident, Int, Plus, Star } kind;
    QString text;
    int64_t value = 0;
};

// Knows ASCII names, digits, "+" and "*". A bracket, quote, decimal point or minus gives false, as
// does an expression with no tokens, and fastKey then declines it.
bool tokenize(const QString& s, std::vector<Token>& out) {
    int i = 0, n = s.size();
    while (i < n) {
        QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('+')) {
            out.push_back({Token::Plus, {}, 0});
            ++i;
        } else if (c == QLatin1Char('*')) {
            out.push_back({Token::Star, {}, 0});
            ++i;
        } else if (c.isDigit() && c.unicode() < 128) {
            int j = i;
            while (j < n && s.at(j).isDigit() && s.at(j).unicode() < 128) ++j;
            // Fifteen digits fit in int64_t, so toLongLong cannot overflow on what passes here.
            if (j - i > 15) return false;
            out.push_back({Token::Int, {}, s.mid(i, j - i).toLongLong()});
            i = j;
        } else if ((c.isLetter() && c.unicode() < 128) || c == QLatin1Char('_')) {
            int j = i;
            while (j < n &&
                   ((s.at(j).isLetterOrNumber() && s.at(j).unicode() < 128) || s.at(j) == QLatin1Char('_')))
                ++j;
            out.push_back({Token::Ident, s.mid(i, j - i), 0});
            i = j;
        } else {
            return false;
        }
    }
    return !out.empty();
}

bool isNumericType(char t) {
    return t == 'N' || t == 'F' || t == 'I' || t == 'Y';
}

}  // namespace

void appendNumberKey(const core::Decimal& d, std::string& out) {
    appendScaledKey(static_cast<i128>(d.mantissa()) * core::kPow10[core::Decimal::kMaxScale - d.scale()],
                    out);
}

void appendDateKey(const QDate& d, std::string& out) {
    // An invalid date gets 0, which decodeKey turns back into the empty date. Dates of the common
    // era have positive day numbers and so sort after it.
    appendInt64Key(d.isValid() ? d.toJulianDay() : 0, out);
}

void appendDateTimeKey(const QDateTime& d, std::string& out) {
    int64_t v = 0;
    // Date and clock time are taken as they stand, with no time zone conversion. Midnight on 1
    // January 2000, Julian day 2451545, gives 211813488000000.
    if (d.isValid()) v = d.date().toJulianDay() * 86400000LL + d.time().msecsSinceStartOfDay();
    appendInt64Key(v, out);
}

std::string encodeKey(const core::Value& v, KeyKind kind, core::CodePage cp, const QString& tagName) {
    // A null passes the type check of every kind and is encoded from what the accessor returns for
    // it. Text is not padded here: Tag::store pads the stored keys, and compareText treats a
    // sought text as padded.
    std::string out;
    switch (kind) {
        case KeyKind::Text:
            if (!v.isText() && !v.isNull()) keyMismatch(tagName, v, "C");
            out = core::encode(v.text(), cp).toStdString();
            break;
        case KeyKind::Number:
            if (!v.isNumber() && !v.isNull()) keyMismatch(tagName, v, "N");
            appendNumberKey(v.num(), out);
            break;
        case KeyKind::Date:
            // Date and date-time are accepted for each other's kind, so a plain date can be sought
            // in a date-time tag and the reverse.
            if (!v.isDate() && !v.isDateTime() && !v.isNull()) keyMismatch(tagName, v, "D");
            appendDateKey(v.date(), out);
            break;
        case KeyKind::DateTime:
            if (!v.isDate() && !v.isDateTime() && !v.isNull()) keyMismatch(tagName, v, "T");
            appendDateTimeKey(v.dateTime(), out);
            break;
        case KeyKind::Logical:
            if (!v.isLogical() && !v.isNull()) keyMismatch(tagName, v, "L");
            out.push_back(v.logical() ? 'T' : 'F');
            break;
    }
    return out;
}

// The key must have the full width of its kind: 16 bytes are read for a number, 8 for a date or
// date-time.
core::Value decodeKey(std::string_view key, KeyKind kind, core::CodePage cp) {
    switch (kind) {
        case KeyKind::Text:
            return core::Value(core::decode(key, cp));
        case KeyKind::Number: {
            u128 u = (u128(readBigEndian64(key.data())) << 64) | readBigEndian64(key.data() + 8);
            i128 v = static_cast<i128>(u ^ (u128(1) << 127));
            int scale = core::Decimal::kMaxScale;
            // Trailing zeros are dropped before the value is narrowed to 64 bits. 1500000000 at
            // scale 9 becomes 15 at scale 1; a value of 10^12 is held as 10^21, beyond int64_t,
            // and fits again once it is reduced to scale 0.
            while (scale > 0 && v % 10 == 0) {
                v /= 10;
                --scale;
            }
            return core::Value(core::Decimal::fromMantissa(static_cast<int64_t>(v), scale));
        }
        case KeyKind::Date: {
            int64_t jd = readInt64Key(key.data());
            return jd == 0 ? core::Value::emptyDate() : core::Value(QDate::fromJulianDay(jd));
        }
        case KeyKind::DateTime: {
            int64_t ms = readInt64Key(key.data());
            if (ms == 0) return core::Value(QDateTime());
            return core::Value(QDateTime(QDate::fromJulianDay(ms / 86400000LL),
                                         QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms % 86400000LL))));
        }
        case KeyKind::Logical:
            return core::Value(!key.empty() && key[0] == 'T');
    }
    return {};
}

// A term is a name, an integer, or one of each joined by "*" in either order. "100*a+b" gives the
// terms (100, a) and (1, b), so a record with a = 3 and b = 7 gets the key of 307.
std::unique_ptr<KeyBuilder> fastKey(const QString& expression, const Store& store) {
    std::vector<Token> tk;
    if (!tokenize(expression, tk)) return nullptr;
    const auto& fields = store.fields();
    // Split into terms at '+'.
    std::vector<std::vector<Token>> terms(1);
    for (const Token& t : tk) {
        if (t.kind == Token::Plus)
            terms.emplace_back();
        else
            terms.back().push_back(t);
    }
    std::vector<int> textFields;
    std::vector<LinearKey::Term> linear;
    bool allText = true, allNumeric = true;
    for (const auto& term : terms) {
        int64_t factor = 1;
        int field = -1;
        int idents = 0;
        // Two plus signs in a row, or one at either end, leave a term without tokens.
        if (term.empty()) return nullptr;
        if (term.size() == 1) {
            if (term[0].kind == Token::Int)
                factor = term[0].value;
            else if (term[0].kind == Token::Ident) {
                field = store.fieldIndex(term[0].text);
                ++idents;
            } else
                return nullptr;
        } else if (term.size() == 3 && term[1].kind == Token::Star) {
            const Token* num = nullptr;
            const Token* id = nullptr;
            if (term[0].kind == Token::Int && term[2].kind == Token::Ident) num = &term[0], id = &term[2];
            if (term[0].kind == Token::Ident && term[2].kind == Token::Int) num = &term[2], id = &term[0];
            // Two names or two integers around the star leave num null.
            if (!num) return nullptr;
            factor = num->value;
            field = store.fieldIndex(id->text);
            ++idents;
        } else {
            return nullptr;
        }
        if (idents && field < 0) return nullptr;  // a variable or something else: evaluate
        if (field >= 0) {
            char ty = fields[field].type;
            // The size test matters besides the factor: "1*name" also has factor 1, but a product
            // is not a text key and is declined below.
            if (ty == 'C' && factor == 1 && term.size() == 1) {
                textFields.push_back(field);
                allNumeric = false;
                continue;
            }
            if (!isNumericType(ty)) {
                // These kinds have a direct key only when the field is the whole expression; a sum
                // such as a date plus a number is declined.
                if (terms.size() == 1 && term.size() == 1) {
                    if (ty == 'D') return std::make_unique<FieldKey>(store, field, KeyKind::Date);
                    if (ty == 'T') return std::make_unique<FieldKey>(store, field, KeyKind::DateTime);
                    if (ty == 'L') return std::make_unique<FieldKey>(store, field, KeyKind::Logical);
                }
                return nullptr;
            }
        }
        // A text field clears allNumeric and a number clears allText, so a mixture of the two
        // leaves both false and ends at the last nullptr.
        allText = false;
        linear.push_back({factor, field});
    }
    if (allText && !textFields.empty()) return std::make_unique<ConcatKey>(store, std::move(textFields));
    if (allNumeric && !linear.empty()) {
        // Constants alone, as in "5+3", read no field and are declined too.
        bool anyField = std::any_of(linear.begin(), linear.end(), [](const auto& t) { return t.field >= 0; });
        if (anyField) return std::make_unique<LinearKey>(store, std::move(linear));
    }
    return nullptr;
}

std::unique_ptr<KeyBuilder> exprKey(std::function<core::Value()> eval, const core::Value& probe,
                                    core::CodePage cp, const QString& tagName) {
    KeyKind k = KeyKind::Text;
    switch (probe.type()) {
        case core::ValueType::Number:
            k = KeyKind::Number;
            break;
        case core::ValueType::Date:
            k = KeyKind::Date;
            break;
        case core::ValueType::DateTime:
            k = KeyKind::DateTime;
            break;
        case core::ValueType::Logical:
            k = KeyKind::Logical;
            break;
        // A null probe, or one of a type not listed, gives a text key. The choice also settles the
        // key width in the Tag constructor, so the probe must have the type the expression yields
        // later.
        default:
            k = KeyKind::Text;
    }
    return std::make_unique<ExprKey>(std::move(eval), k, cp, tagName);
}

// --- Tag ----------------------------------------------------------------------------------------------

Tag::Tag(const TagDef& def, std::unique_ptr<KeyBuilder> key, std::function<bool()> forCond, core::CodePage cp)
    : def_(def), key_(std::move(key)), for_(std::move(forCond)), cp_(cp) {
    switch (key_->kind()) {
        case KeyKind::Number:
            width_ = 16;
            break;
        case KeyKind::Date:
        case KeyKind::DateTime:
            width_ = 8;
            break;
        case KeyKind::Logical:
            width_ = 1;
            break;
        case KeyKind::Text:
            // Text starts without a width and grows to that of the longest key stored.
            width_ = 0;
            break;
    }
}

// width_ and expected_ are kept, so a text tag is rebuilt at the width it had reached. The tag is
// empty until the records are added again and finish() has run.
void Tag::clear() {
    keys_.clear();
    in_.clear();
    order_.clear();
    built_ = false;
    ++version_;
}

void Tag::ensure(uint32_t recno) {
    // in_ and keys_ grow together, because store() counts on keys_ holding in_.size() * width_
    // bytes. Slots skipped on the way are blank and marked as outside the tag.
    if (in_.size() < recno) {
        in_.resize(recno, 0);
        keys_.resize(size_t(recno) * width_, ' ');
    }
}

void Tag::store(uint32_t recno, const std::string& k) {
    if (static_cast<int>(k.size()) > width_) {
        // Widen every stored key; blank padding keeps their order.
        int nw = static_cast<int>(k.size());
        std::string wider(in_.size() * size_t(nw), ' ');
        // Going from width 3 to 5 moves the key of record 2 from offset 3 to offset 5 and leaves
        // two blanks behind it. order_ needs no change.
        for (size_t r = 0; r < in_.size(); ++r)
            std::memcpy(&wider[r * nw], keys_.data() + r * width_, width_);
        keys_.swap(wider);
        width_ = nw;
        // The first text key sets the width, so the space announced to reserve() can only be set
        // aside now.
        if (in_.size() <= 1 && expected_ > 0) keys_.reserve(size_t(expected_) * width_);
    }
    char* p = &keys_[size_t(recno - 1) * width_];
    std::memcpy(p, k.data(), k.size());
    // The fill also wipes what a longer earlier key of this record left in the slot.
    if (static_cast<int>(k.size()) < width_) std::memset(p + k.size(), ' ', width_ - k.size());
}

void Tag::add(uint32_t recno) {
    // The store must stand on recno, since the builder reads its current record and is not told
    // the number. order_ is left alone: finish() or rekey() puts the record in its place.
    ensure(recno);
    key_->build(buf_);
    store(recno, buf_);
    // The key is stored even when the condition fails, so keyOf and keyValue still answer for a
    // record outside the order.
    in_[recno - 1] = for_ ? for_() : true;
}

// Reads width_ bytes from both sides, so a shorter sought text must go through compareText
// instead.
int Tag::compareKeys(std::string_view a, std::string_view b) const {
    int c = compareBytes(a.data(), b.data(), size_t(width_));
    return def_.descending ? -c : c;
}

bool Tag::less(uint32_t a, uint32_t b) const {
    int c = compareKeys(keyOf(a), keyOf(b));
    if (c != 0) return c < 0;
    // Equal keys fall back to the record number, ascending in a descending tag as well. No two
    // records then compare equal, which lets find() land on exactly one entry. The comparison in
    // finish() must keep the same rule.
    return a < b;
}

void Tag::finish() {
    // Sorted as (first sixteen key bytes as two numbers, record) entries, kept together in one
    // array so that most comparisons never reach the key store (numbers and dates fit whole);
    // the rest of a longer key decides only between equal beginnings, and equal keys stay in
    // record order.
    struct Entry {
        uint64_t hi, lo;
        uint32_t recno;
    };
    // Read after the last add(), since a longer text key may have widened the tag until then.
    const size_t w = size_t(width_);
    const bool desc = def_.descending;
    std::vector<Entry> e;
    e.reserve(in_.size());
    for (uint32_t r = 1; r <= in_.size(); ++r)
        if (in_[r - 1]) {
            const char* k = keys_.data() + size_t(r - 1) * w;
            // At width 12, hi takes eight bytes and lo the other four followed by zeros; at width
            // 8 or less lo is 0.
            uint64_t hi = keyPrefix(k, w), lo = w > 8 ? keyPrefix(k + 8, w - 8) : 0;
            // Complementing reverses unsigned order, so the comparison below can test hi and lo
            // the same way in both directions.
            e.push_back({desc ? ~hi : hi, desc ? ~lo : lo, r});
        }
    const char* keys = keys_.data();
    auto before = [&](const Entry& a, const Entry& b) {
        if (a.hi != b.hi) return a.hi < b.hi;
        if (a.lo != b.lo) return a.lo < b.lo;
        if (w > 16) {
            // The tail comes from the key store uncomplemented, so here the direction has to be
            // applied by hand.
            int c = compareBytes(keys + size_t(a.recno - 1) * w + 16, keys + size_t(b.recno - 1) * w + 16,
                                 w - 16);
            if (c != 0) return desc ? c > 0 : c < 0;
        }
        return a.recno < b.recno;
    };
    // Code tags of dictionaries and owner tags of lists mostly come in order already.
    if (!std::is_sorted(e.begin(), e.end(), before)) std::sort(e.begin(), e.end(), before);
    order_.clear();
    order_.reserve(e.size());
    for (const Entry& x : e) order_.push_back(x.recno);
    built_ = true;
    ++version_;
}

void Tag::reserve(uint32_t records) {
    expected_ = records;
    in_.reserve(records);
    if (width_ > 0) keys_.reserve(size_t(records) * width_);
}

size_t Tag::find(uint32_t recno) const {
    if (!contains(recno)) return npos;
    // The search goes by the key now stored for recno, so it finds the record only while that is
    // the key by which it was placed in order_.
    auto it = std::lower_bound(order_.begin(), order_.end(), recno,
                               [this](uint32_t a, uint32_t b) { return less(a, b); });
    if (it != order_.end() && *it == recno) return static_cast<size_t>(it - order_.begin());
    return npos;
}

// key must hold width_ bytes, as one from keyOf does. The result is size() when every entry comes
// before it.
size_t Tag::lowerBoundOfKey(std::string_view key) const {
    auto it = std::lower_bound(order_.begin(), order_.end(), key, [this](uint32_t a, std::string_view k) {
        return compareKeys(keyOf(a), k) < 0;
    });
    return static_cast<size_t>(it - order_.begin());
}

void Tag::rekey(uint32_t recno) {
    // The old position must be looked up before add() overwrites the key, or the search would go
    // by the new key and miss the entry. The erase comes before the insert so that the record is
    // held once; if it now fails the condition, it stays out.
    size_t pos = find(recno);
    if (pos != npos) order_.erase(order_.begin() + pos);
    add(recno);
    if (in_[recno - 1]) {
        auto it = std::lower_bound(order_.begin(), order_.end(), recno,
                                   [this](uint32_t a, uint32_t b) { return less(a, b); });
        order_.insert(it, recno);
    }
    ++version_;
}

std::string Tag::encode(const core::Value& v) const {
    return encodeKey(v, kind(), cp_, def_.name);
}

core::Value Tag::keyValue(uint32_t recno) const {
    // A record that fails the condition still gives its value; only a number outside the stored
    // records gives an empty one.
    if (!contains(recno) && (recno < 1 || recno > in_.size())) return {};
    return decodeKey(keyOf(recno), kind(), cp_);
}

bool Tag::matches(size_t pos, std::string_view sought, bool prefix) const {
    // pos must be below size(), so a result of seekLowerBound has to be checked first. prefix
    // affects text only; other kinds need the whole key to be equal.
    std::string_view k = keyOf(order_[pos]);
    if (kind() == KeyKind::Text) return compareText(k, sought, prefix) == 0;
    return k == sought;
}

size_t Tag::seekLowerBound(std::string_view sought, bool prefix) const {
    bool text = kind() == KeyKind::Text;
    bool desc = def_.descending;
    // Must be true for a leading run of the order and false after it, or the halving below goes
    // wrong. With prefix, all keys that begin with the sought text compare equal and so stand
    // together. For kinds other than text, sought must hold width_ bytes.
    auto before = [&](uint32_t r) {
        std::string_view k = keyOf(r);
        int c = text ? compareText(k, sought, prefix) : compareBytes(k.data(), sought.data(), size_t(width_));
        return desc ? c > 0 : c < 0;
    };
    size_t lo = 0, hi = order_.size();
    // For keys 10, 20, 20, 30 and a sought 20, mid is 2, then 1, and both pull hi down; mid 0 then
    // moves lo to 1, the first of the equal keys. If all keys come before the sought one, the
    // result is size().
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (before(order_[mid]))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace data::detail
