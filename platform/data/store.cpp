/*
 * Puts one record-oriented interface over two kinds of storage: a dbf::Table opened from a path,
 * and rows kept in a vector. Callers get either one as a Store from the two factory functions at
 * the end, move to a record with goTo(), then read or write fields of that current record by
 * index. The file variant forwards nearly everything to its table. The memory variant does the
 * type checks, rounding and trimming itself when a value is written, so its readers can rely on
 * what is stored. Record numbers start at 1, and in the memory variant 0 means no current record.
 */
#include "platform/data/store.h"

#include <cstring>

#include "platform/core/dates.h"
#include "platform/dbf/error.h"

namespace data::detail {

// Linear search that ignores case. If two names differ only in case the first field wins, and -1
// means no match, so check the result before using it as an index.
int Store::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

// The value a field holds before anything is written to it: zero for the numeric types, false for
// logical, an empty date or date-time, and an empty string for all other types, memos included.
// The memory store also puts it in place of a null.
core::Value blankValue(const dbf::FieldSpec& f) {
    switch (f.type) {
        case 'N':
        case 'F':
        case 'I':
        case 'Y':
        case 'B':
            return core::Value(core::Decimal());
        case 'D':
            return core::Value::emptyDate();
        case 'T':
            return core::Value(QDateTime());
        case 'L':
            return core::Value(false);
        default:
            return core::Value(QString());
    }
}

namespace {

// --- A table file ----------------------------------------------------------------------------

class DbfStore final : public Store {
  public:
    explicit DbfStore(std::unique_ptr<dbf::Table> t) : t_(std::move(t)) {
        // Keeps only the FieldSpec part of each table field, so the inherited field list has the
        // same order and indexes as the table's own.
        for (const auto& f : t_->fields()) fields_.push_back(static_cast<const dbf::FieldSpec&>(f));
    }
    ~DbfStore() override {
        // A destructor must not let an exception out, or the program terminates, so a failure
        // while closing is dropped here. Code that needs to know about it has to call close()
        // itself first.
        try {
            close();
        } catch (...) {
        }
    }
    bool temporary() const override { return false; }
    bool exclusive() const override { return t_->exclusive(); }
    QString path() const override { return t_->path(); }
    QString name() const override { return t_->path(); }
    dbf::Table* table() override { return t_.get(); }
    core::CodePage codePage() const override { return t_->codePage(); }
    uint32_t count() const override { return t_->recordCount(); }
    bool goTo(uint32_t recno) override {
        // Moving to the record that is already current returns at once without calling the table.
        // Number 0 is excluded from the shortcut, so it still reaches the table, which decides the
        // result.
        if (recno == t_->recno() && recno != 0) return true;
        return t_->goTo(recno);
    }
    uint32_t recno() const override { return t_->recno(); }
    bool deleted() const override { return t_->deleted(); }
    core::Value value(int f) const override { return t_->value(f); }
    core::Decimal number(int f) const override { return t_->number(f); }
    QDate date(int f) const override { return t_->date(f); }
    bool logical(int f) const override { return t_->logical(f); }
    void text(int f, QString& out) const override {
        // Character fields fill the caller's string directly and memo types return a new one. Any
        // other type is read as a value and turned into its display form.
        char ty = fields_[f].type;
        if (ty == 'C' || ty == 'V' || ty == 'Q')
            t_->text(f, out);
        else if (ty == 'M' || ty == 'G' || ty == 'W')
            out = t_->text(f);
        else
            out = t_->value(f).toDisplay();
    }
    std::string_view raw(int f) const override { return t_->raw(f); }
    void setValue(int f, const core::Value& v) override { t_->setValue(f, v); }
    void commit() override { t_->commit(); }
    bool dirty() const override { return t_->dirty(); }
    uint32_t appendBlank() override { return t_->appendBlank(); }
    uint32_t append(const std::vector<core::Value>& values) override { return t_->append(values); }
    void deleteRecord() override { t_->deleteRecord(); }
    void recall() override { t_->recall(); }
    Changes poll() override {
        dbf::ChangeSet cs = t_->pollChanges();
        Changes c;
        c.reset = cs.reset;
        c.records = std::move(cs.records);
        return c;
    }
    void close() override {
        // The open check makes a second call harmless, which matters because the destructor closes
        // again after an explicit close().
        if (t_ && t_->isOpen()) t_->close();
    }

  private:
    std::unique_ptr<dbf::Table> t_;
};

// --- An in-memory table --------------------------------------------------------------------------

class MemStore final : public Store {
  public:
    MemStore(const QString& name, const std::vector<dbf::FieldSpec>& fields) : name_(name) {
        fields_ = fields;
        for (auto& f : fields_) {
            // Types with a fixed size get their width here, before the check below, so a
            // definition may leave it at 0 for them. A 'C' or 'N' field with width 0 is still
            // rejected.
            if (f.type == 'D') f.width = 8;
            if (f.type == 'L') f.width = 1;
            if (f.type == 'I') f.width = 4;
            if (f.type == 'Y' || f.type == 'T' || f.type == 'B') f.width = 8;
            // The separate test for type 0 is needed because strchr also finds the terminating
            // zero of the list and would accept it.
            if (!std::strchr("CNFDLMIYTBVQGW", f.type) || f.type == 0 || f.width <= 0 || f.name.isEmpty())
                throw dbf::Error(
                    dbf::ErrorKind::BadDefinition, name_,
                    QStringLiteral("Недопустимое поле %1 (%2)").arg(f.name, QString(QLatin1Char(f.type))));
        }
    }
    bool temporary() const override { return true; }
    bool exclusive() const override { return true; }
    QString path() const override { return QString(); }
    QString name() const override { return name_; }
    core::CodePage codePage() const override { return core::CodePage::Cp1251; }
    uint32_t count() const override { return static_cast<uint32_t>(rows_.size()); }
    bool goTo(uint32_t recno) override {
        // A number outside 1..count leaves no current record instead of keeping the old one; field
        // access then throws NoRecord until a successful move or appendBlank().
        if (recno < 1 || recno > rows_.size()) {
            cur_ = 0;
            return false;
        }
        cur_ = recno;
        return true;
    }
    uint32_t recno() const override { return cur_; }
    bool deleted() const override { return cur_ && rows_[cur_ - 1].deleted; }
    // Common access path of the typed readers. The reference points into the row vector, so it
    // must not be kept across an append, which may move the rows.
    const core::Value& at(int f) const {
        if (!cur_) throw dbf::Error(dbf::ErrorKind::NoRecord, name_, QStringLiteral("Нет текущей записи"));
        return rows_[cur_ - 1].values[f];
    }
    core::Value value(int f) const override { return at(f); }
    core::Decimal number(int f) const override {
        const core::Value& v = at(f);
        if (!v.isNumber()) mismatch(f);
        return v.num();
    }
    QDate date(int f) const override {
        const core::Value& v = at(f);
        if (!v.isDate() && !v.isDateTime()) mismatch(f);
        return v.date();
    }
    bool logical(int f) const override {
        const core::Value& v = at(f);
        if (!v.isLogical()) mismatch(f);
        return v.logical();
    }
    void text(int f, QString& out) const override {
        const core::Value& v = at(f);
        out = v.isText() ? v.text() : v.toDisplay();
    }
    // Builds the field's text in a buffer shared by all fields of this store. The returned view is
    // valid only until the next raw() call, so copy it before reading a second field.
    std::string_view raw(int f) const override {
        const core::Value& v = at(f);
        const dbf::FieldSpec& fs = fields_[f];
        switch (fs.type) {
            case 'C':
            case 'V':
            case 'Q': {
                scratch_ = core::encode(v.text(), core::CodePage::Cp1251).toStdString();
                // Restores the trailing spaces that were trimmed on writing, giving exactly the
                // field width. Cp1251 uses one byte per character, so bytes and characters agree.
                scratch_.resize(fs.width, ' ');
                break;
            }
            case 'D':
                scratch_ = core::dtos(v.date()).toStdString();
                break;
            case 'L':
                scratch_.assign(1, v.logical() ? 'T' : 'F');
                break;
            case 'N':
            case 'F': {
                std::string s = v.num().toStdString(fs.decimals);
                // Right-aligns the number: 12.5 in a field of width 8 with 2 decimals becomes
                // "12.50" with three spaces before it.
                scratch_ = std::string(s.size() < size_t(fs.width) ? fs.width - s.size() : 0, ' ') + s;
                break;
            }
            default:
                scratch_ = v.toDisplay().toStdString();
        }
        return scratch_;
    }
    void setValue(int f, const core::Value& v) override {
        if (!cur_) throw dbf::Error(dbf::ErrorKind::NoRecord, name_, QStringLiteral("Нет текущей записи"));
        // The value is checked and converted before the assignment, so a rejected one leaves the
        // old value in place.
        rows_[cur_ - 1].values[f] = normalise(f, v);
    }
    // Writes go straight into the rows, so nothing is ever pending and dirty() stays false.
    void commit() override {}
    bool dirty() const override { return false; }
    uint32_t appendBlank() override {
        Row r;
        r.values.reserve(fields_.size());
        for (const auto& f : fields_) r.values.push_back(blankValue(f));
        rows_.push_back(std::move(r));
        // The new row becomes the current one, so setValue() can fill it right away. append()
        // below leaves the current record where it was.
        cur_ = static_cast<uint32_t>(rows_.size());
        return cur_;
    }
    uint32_t append(const std::vector<core::Value>& values) override {
        Row r;
        r.values.reserve(fields_.size());
        // Values match fields by position. Missing ones at the end become blanks and surplus ones
        // are ignored. The row is added only after all have been converted, so an error leaves the
        // table unchanged.
        for (size_t i = 0; i < fields_.size(); ++i)
            r.values.push_back(i < values.size() ? normalise(static_cast<int>(i), values[i])
                                                 : blankValue(fields_[i]));
        rows_.push_back(std::move(r));
        return static_cast<uint32_t>(rows_.size());
    }
    void deleteRecord() override {
        // Called only for its check: it throws NoRecord when there is no current record, before
        // the index below could wrap around.
        at(0);
        rows_[cur_ - 1].deleted = true;
    }
    void recall() override {
        at(0);
        rows_[cur_ - 1].deleted = false;
    }
    Changes poll() override { return {}; }
    void close() override { rows_.clear(); }

  private:
    struct Row {
        std::vector<core::Value> values;
        bool deleted = false;
    };
    [[noreturn]] void mismatch(int f) const {
        throw dbf::Error(dbf::ErrorKind::TypeMismatch, name_,
                         QStringLiteral("Несоответствие типа значения полю %1").arg(fields_[f].name));
    }
    // Turns an incoming value into the form the field stores, or throws. Nulls become blanks, so
    // no row ever holds a null and the typed readers find the type they expect.
    core::Value normalise(int f, const core::Value& v) const {
        const dbf::FieldSpec& fs = fields_[f];
        if (v.isNull()) return blankValue(fs);
        switch (fs.type) {
            case 'C':
            case 'V':
            case 'Q': {
                if (!v.isText()) mismatch(f);
                // Cuts to the width first and trims spaces after, since the cut can expose new
                // ones: "AB  C" in a width of 4 becomes "AB  " and then "AB". Overlong text is
                // shortened silently, unlike numbers.
                QString s = v.text().left(fs.width);
                int n = s.size();
                while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
                s.truncate(n);
                return core::Value(s);
            }
            case 'M':
            case 'G':
            case 'W':
                if (!v.isText()) mismatch(f);
                return v;
            case 'N':
            case 'F': {
                if (!v.isNumber()) mismatch(f);
                core::Decimal d = v.num().round(fs.decimals).withScale(fs.decimals);
                // The width counts the decimal point and any minus sign. With width 5 and 2
                // decimals, 12.34 fits, while 123.45 takes six characters and throws.
                if (d.toStdString(fs.decimals).size() > size_t(fs.width))
                    throw dbf::Error(
                        dbf::ErrorKind::ValueTooLarge, name_,
                        QStringLiteral("Число %1 не помещается в поле %2").arg(d.toString(), fs.name));
                return core::Value(d);
            }
            case 'I': {
                if (!v.isNumber()) mismatch(f);
                // Rounds before the range test, so the limits apply to the whole number that will
                // be stored.
                core::Decimal d = v.num().round(0);
                if (d > core::Decimal(2147483647LL) || d < core::Decimal(-2147483648LL))
                    throw dbf::Error(
                        dbf::ErrorKind::ValueTooLarge, name_,
                        QStringLiteral("Число %1 не помещается в поле %2").arg(d.toString(), fs.name));
                return core::Value(d.withScale(0));
            }
            case 'Y':
                if (!v.isNumber()) mismatch(f);
                return core::Value(v.num().round(4));
            case 'B':
                if (!v.isNumber()) mismatch(f);
                return v;
            case 'D':
                if (!v.isDate() && !v.isDateTime()) mismatch(f);
                // A date-time is accepted too, but only its date part is kept.
                return core::Value(v.date());
            case 'T':
                if (!v.isDate() && !v.isDateTime()) mismatch(f);
                return core::Value(v.dateTime());
            case 'L':
                if (!v.isLogical()) mismatch(f);
                return v;
        }
        return v;
    }

    QString name_;
    std::vector<Row> rows_;
    uint32_t cur_ = 0;
    mutable std::string scratch_;
};

}  // namespace

std::unique_ptr<Store> openDbf(const QString& path, const dbf::OpenOptions& o) {
    return std::make_unique<DbfStore>(dbf::Table::open(path, o));
}

std::unique_ptr<Store> makeMemory(const QString& name, const std::vector<dbf::FieldSpec>& fields) {
    return std::make_unique<MemStore>(name, fields);
}

}  // namespace data::detail
