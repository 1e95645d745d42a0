/*
 * Takes a worker file through choosing, reading, code lookup and comparison, and ends by opening
 * the finishing dialog. Each record is converted by the element table into a row of the temporary
 * cursor LorvekXml, whose names then get codes from four mapping tables; records with an
 * untakeable value or missing codes are marked NotZagruz. BuildProtokol matches the remaining rows
 * with the register and fills a second temporary cursor with rows to add, rows found and rows to
 * drop. The register is only read here, while the mapping tables gain and lose rows. Switches and
 * counts pass between the dialogs through intvar, so they must be set before the dialog that reads
 * them is built.
 */
#include "integration/zagruzlrv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <array>
#include <functional>
#include <optional>

#include "integration/formkit.h"
#include "integration/variables.h"
#include "integration/zagruzfinish.h"
#include "platform/core/clock.h"
#include "platform/core/dates.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "register/commonlorvek.h"
#include "report_output/rusfields.h"
#include "shell/commondlg.h"
#include "shell/dictionaries.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/spislpu.h"
#include "shell/tempcursors.h"
#include "shell/utils.h"
#include "shell/variables.h"
#include "shell/xmlline.h"

namespace zagruzlrv {

namespace {

const QString kCr = QStringLiteral("\r");
const QString kCaption = QStringLiteral("Интеграция (загрузка из кадровой программы МО, персонал)");
const QString kStructure = QStringLiteral("Структура файла описана разделе 11 инструкции к программе.");
// Records listed by name in the alarm about values not takeable; the rest are counted.
constexpr int kBadListed = 20;

// Strips trailing blanks only; tabs and leading blanks stay. Names and SNILS are compared in this
// form, so padding to the field width makes no difference.
QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
}

// How an element's text becomes its field.
enum class Conv { Name, Text, NoBlanks, First, Snils, Date, Number, Code };

// One row of the conversion table: the XML element, the cursor field it fills, and how its text is
// turned into a value.
struct Element {
    const char* element;
    const char* field;
    Conv conv;
    // For numbers the width counts the decimal point and a minus sign, see fits().
    int width = 0;  // text width; number width
    int decimals = 0;
    // Must be set for Conv::Code, because convert() uses it there without a null check.
    const LabelArray* labels = nullptr;
};

// The order is a contract: ElementNames(), ElementFields() and XmlWorker::values all use the same
// index, and fio() and ReadWorkers() rely on positions 0, 1 and 2 being Fam, Im and Otch. Add new
// elements after these three, and only with a field that LorvekXml has, since FillLorvekXml looks
// each one up.
const std::vector<Element>& elements() {
    static const std::vector<Element> e = {
        {"Фамилия", "Fam", Conv::Name, 30},
        {"Имя", "Im", Conv::Name, 30},
        {"Отчество", "Otch", Conv::Name, 30},
        {"ДатаРождения", "bDate", Conv::Date},
        {"СНИЛС", "PensN", Conv::Snils, 14},
        {"ИНН", "Inn", Conv::Text, 12},
        {"Отделение", "Otd", Conv::Text, 200},
        {"Должность", "Dol", Conv::Text, 200},
        {"Ставка", "Stav", Conv::Number, 5, 2},
        {"ДатаНазначения", "DateDol", Conv::Date},
        {"НомерПриказа", "NomerPrik", Conv::Text, 7},
        {"ВидОклада", "cVidOkl", Conv::Code, 0, 0, &aVidOkl},
        {"Статус", "cStatusLrv", Conv::Code, 0, 0, &aStatusLrv},
        {"УчебноеЗаведение", "Ucheb", Conv::Text, 220},
        {"СерияДиплома", "SeriaDipl", Conv::Text, 20},
        {"НомерДиплома", "NomerDipl", Conv::Text, 20},
        {"РегистрационныйНомерДиплома", "RegNomDipl", Conv::Number, 6},
        {"ДатаДиплома", "DateDipl", Conv::Date},
        {"СпециальностьПоДиплому", "SpecDipl", Conv::Text, 220},
        {"ДатаИнтернатурыОрдинатуры", "DateDopObr", Conv::Date},
        {"СпециальностьИнтернатурыОрдинатуры", "SpcDopObr", Conv::Text, 220},
        {"Категория", "cKateg", Conv::Code, 0, 0, &aKateg},
        {"ДатаКатегории", "DateKateg", Conv::Date},
        {"СпециальностьКатегории", "SpecKateg", Conv::Text, 220},
        {"УченаяСтепень", "cUchStep", Conv::Code, 0, 0, &aUchStep},
        {"Пол", "Pol", Conv::First, 1},
        {"ДатаПоступления", "DateLpu", Conv::Date},
        {"Гражданство", "cGragd", Conv::Code, 0, 0, &aVidGragdFrmr},
        {"Страна", "cStranaGrd", Conv::Number, 5},
        {"ВидДокумента", "cVidPasp", Conv::Code, 0, 0, &aVidPasp},
        {"СерияДокумента", "SeriaPasp", Conv::NoBlanks, 10},
        {"НомерДокумента", "NomerPasp", Conv::Text, 20},
        {"ДатаДокумента", "DatePasp", Conv::Date},
        {"КемВыданДокумент", "KemVidan", Conv::Text, 100},
        {"Телефон", "TelefonP", Conv::Text, 15},
        {"ВоинскаяОбязанность", "cVoinObyz", Conv::Code, 0, 0, &aVoinObyz},
    };
    return e;
}

// Builds the start of a refusal reason, the element name followed by the offending text in quotes.
QString q(const QString& element, const QString& text) {
    return element + QStringLiteral(" \"") + text + QLatin1Char('"');
}

// The number with which the text begins ("," read as "."), or nullopt when it begins with none.
std::optional<core::Decimal> leadingNumber(const QString& text) {
    // Anchored at the start only, so text after the number is dropped: "0,5 ст" gives 0.5, while
    // "ст 0,5" gives nullopt. A bare fraction such as ".5" is accepted too.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto m = re.match(t);
    if (!m.hasMatch()) return std::nullopt;
    return core::Decimal::parse(m.captured(0));
}

// Whether the value fits a number field of that width and decimals.
bool fits(const core::Decimal& v, int width, int decimals) {
    // The decimal point takes one place of the width. For width 5 with 2 decimals, 5 - 3 leaves 2
    // whole digits and a limit of 100.
    const int whole = width - (decimals > 0 ? decimals + 1 : 0);
    long long limit = 1;
    for (int i = 0; i < whole; ++i) limit *= 10;
    // Rounding comes before the test because the rounded value is what gets stored: 99.996 becomes
    // 100.00 and no longer fits a 5,2 field.
    const core::Decimal d = v.round(decimals);
    if (d >= core::Decimal(limit)) return false;
    // The minus sign takes one more whole place, so in a 5,2 field -9.99 fits and -10 does not.
    long long negLimit = 1;
    for (int i = 0; i < whole - 1; ++i) negLimit *= 10;
    return !(d <= core::Decimal(-negLimit));
}

// Tests only the layout 999-999-999 99; the control digits are not calculated.
bool snilsForm(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^\\d{3}-\\d{3}-\\d{3} \\d{2}$"));
    return re.match(s).hasMatch();
}

// One element's text converted into its field; a reason when it cannot be taken as written.
core::Value convert(const Element& e, const QString& text, QString& reason) {
    const auto el = [&e] { return QString::fromUtf8(e.element); };
    // A value comes back even when a reason is set, so the record can still be shown in the list.
    // Text longer than its field is cut without a reason.
    switch (e.conv) {
        case Conv::Name:
            return core::Value(FormatName(text).left(e.width));
        case Conv::Text:
            return core::Value(text.left(e.width));
        // Blanks are removed before the cut, so inner spaces do not use up the width: "45 08" is
        // stored as "4508".
        case Conv::NoBlanks: {
            QString t = text;
            t.remove(QLatin1Char(' '));
            return core::Value(t.left(e.width));
        }
        case Conv::First:
            return core::Value(text.left(1));
        case Conv::Snils:
            // An empty SNILS is accepted, as are an empty date, number and code; only text that is
            // present but wrong gives a reason.
            if (!text.isEmpty() && !snilsForm(text))
                reason = q(el(), text) + QStringLiteral(" не записан в форме 999-999-999 99");
            return core::Value(text.left(e.width));
        case Conv::Date: {
            const QDate d = core::ctod(text);
            if (!text.isEmpty() && !d.isValid())
                reason = q(el(), text) + QStringLiteral(" не является датой");
            return core::Value(d);
        }
        case Conv::Number: {
            // An empty number is zero and not an error. A file without the rate element therefore
            // passes here and is stopped later by MeanRateFits.
            if (text.isEmpty()) return core::Value(core::Decimal(0));
            const std::optional<core::Decimal> n = leadingNumber(text);
            if (!n) {
                reason = q(el(), text) + QStringLiteral(" не является числом");
                return core::Value(core::Decimal(0));
            }
            if (!fits(*n, e.width, e.decimals)) {
                reason = q(el(), text) + QStringLiteral(" не помещается в поле (%1 знаков)").arg(e.width);
                // Zero replaces the value that does not fit, so the number field never receives an
                // overflowing value.
                return core::Value(core::Decimal(0));
            }
            return core::Value(n->round(e.decimals));
        }
        case Conv::Code: {
            // Code 0 stands for "not found", which is an error only when the element had some
            // text.
            const int code = e.labels->code(text);
            if (!text.isEmpty() && code == 0)
                reason = q(el(), text) + QStringLiteral(" не найден в справочнике");
            return core::Value(code);
        }
    }
    // Reached only if conv holds none of the listed kinds.
    return core::Value();
}

// The outer trim removes the blanks left at the ends when a name part is empty.
QString fio(const XmlWorker& w) {
    return (w.values[0].text().trimmed() + QLatin1Char(' ') + w.values[1].text().trimmed() +
            QLatin1Char(' ') + w.values[2].text().trimmed())
        .trimmed();
}

data::Cursor& cursor(const char* alias) {
    return shell::Sess().cursor(QString::fromLatin1(alias));
}

// The nine codes the mapping tables give a record, in the order of the lookup.
struct MapCodes {
    // These start at 0, meaning not mapped, and keep that value for optional names that are blank
    // in the record.
    int cOtd = 0, cVidOtd = 0, cVidMp = 0, cVidStruct = 0, cDol = 0, cUcheb = 0;
    // The speciality codes are kept as 64-bit numbers, unlike the others, and must not be narrowed
    // to int on the way to the cursor.
    long long cSpecDipl = 0, cSpcDopObr = 0, cSpec = 0;
};

// Only the department with its three kinds and the post decide whether a record can be loaded. An
// unmapped institution or speciality leaves its code at 0 but does not hold the record back.
bool mappedForLoad(int cOtd, int cDol, int cVidOtd, int cVidMp, int cVidStruct) {
    return cOtd > 0 && cDol > 0 && cVidOtd > 0 && cVidMp > 0 && cVidStruct > 0;
}

// A mapping table found by its name tag, the names appended when missing.
class MapTable {
  public:
    // The free function needs its namespace here because the member cursor() hides it. The members
    // are initialised in the order of their declaration, and width_ needs fName_ to be set
    // already.
    MapTable(const char* alias, const char* nameField, const char* codeField)
        : c_(zagruzlrv::cursor(alias)),
          nameField_(QString::fromLatin1(nameField)),
          fName_(c_.field(nameField_)),
          fCode_(c_.field(QString::fromLatin1(codeField))),
          width_(c_.fields()[size_t(fName_)].width) {}
    // Gives callers the cursor for setting its filter and order, both of which the methods below
    // take as they find them.
    data::Cursor& cursor() { return c_; }
    // Marks deleted every visible row whose code is 0.
    void dropUnmapped() {
        // Record numbers are gathered first and the rows deleted afterwards, so deleting cannot
        // disturb the walk through the cursor.
        std::vector<uint32_t> zero;
        for (c_.goTop(); !c_.eof(); c_.skip())
            if (c_.number(fCode_).isZero()) zero.push_back(c_.recno());
        for (uint32_t r : zero) {
            data::RecordLock lock(c_, r);
            c_.deleteRecord();
            lock.commit();
        }
    }
    // The row of the name (its whole name, trailing blanks ignored), appended with zero codes
    // when there is none; the cursor stands on it.
    void find(const QString& name) {
        // The name is cut to the field width because the stored name can be no longer. With the
        // full text the comparison below would fail for a long name and append it again on each
        // import.
        const QString key = rtrim(name.left(width_));
        // A seek may stop on a row that merely begins with the key, so the whole name is compared
        // as well: looking for "Хирургия" must not accept "Хирургия 2". The cursor has to be
        // ordered by the name field before this is called.
        if (c_.seek(core::Value(key)) && rtrim(c_.text(fName_)) == key) return;
        // Only the name is set, so the new row counts as unmapped until someone gives it a code.
        data::Record r;
        r.set(nameField_, core::Value(key));
        c_.appendRecord(r);
    }
    // The codes of the name's row (the code, then for departments the three kinds), found once
    // per name: the later records of a name find what the first found or appended.
    const std::array<long long, 4>& codes(const QString& name) {
        // The cache is keyed by the name as passed, before the cut to width. Two long names that
        // differ only past the width get two entries, both read from the same row.
        if (const auto it = seen_.constFind(name); it != seen_.constEnd()) return *it;
        find(name);
        // Slot 0 holds the code and slots 1 to 3 the kinds; the kinds stay 0 for tables other than
        // sOtd, which do not get them read.
        std::array<long long, 4> v{c_.number(fCode_).toInt64(), 0, 0, 0};
        if (c_.alias().compare(QLatin1String("sOtd"), Qt::CaseInsensitive) == 0)
            for (int k = 0; k < 3; ++k) v[size_t(k + 1)] = c_.value(kKinds[k]).toInt();
        // The reference points into the hash and may become invalid when another new name is
        // inserted, so callers must copy the numbers out before asking the same table again.
        return *seen_.insert(name, v);
    }
    int code() const { return c_.value(fCode_).toInt(); }
    long long code64() const { return c_.number(fCode_).toInt64(); }
    // Leaves the cursor past its last row; the caller has to save and restore the position.
    int count0() {
        int n = 0;
        for (c_.goTop(); !c_.eof(); c_.skip())
            if (c_.number(fCode_).isZero()) ++n;
        return n;
    }

  private:
    // The order fixes slots 1 to 3 of codes(), and LookupMappings unpacks them in the same order.
    static constexpr const char* kKinds[3] = {"cVidOtd", "cVidMp", "cVidStruct"};
    data::Cursor& c_;
    QString nameField_;
    int fName_, fCode_, width_;
    // Lives as long as the MapTable, so codes changed in the table by others after the first
    // lookup are not noticed by this object.
    QHash<QString, std::array<long long, 4>> seen_;
};

}  // namespace

// ---- Switches ----

Switches SwitchesFor(int cLpu) {
    // One list works by exclusion and two by inclusion: an institution in BezDiplXml loses both
    // the diploma and the appointment groups, while the category and the document issuer with
    // telephone are compared only for institutions listed for them.
    Switches s;
    const bool bezDipl = LpuInList(spislpu::BezDiplXml, cLpu);
    s.dipl = !bezDipl;
    s.dataDolNomPrik = !bezDipl;
    s.kateg = LpuInList(spislpu::KategXml, cLpu);
    s.kemVidTelef = LpuInList(spislpu::KemVidXml, cLpu);
    return s;
}

// The reverse of SetSwitches: the choice made in the first dialog is read back here when the
// comparison starts.
Switches CurrentSwitches() {
    Switches s;
    s.dataDolNomPrik = intvar::OkObnovDataDolNomPrik.get();
    s.dipl = intvar::OkObnovDipl.get();
    s.kateg = intvar::OkObnovKateg.get();
    s.kemVidTelef = intvar::OkOtobrKemVidanTelef.get();
    return s;
}

// Has to run before ZagruzLrvLpuXmlForm is built, because its check boxes take their state from
// these variables in the constructor.
void SetSwitches(const Switches& s) {
    intvar::OkObnovDataDolNomPrik.set(s.dataDolNomPrik);
    intvar::OkObnovDipl.set(s.dipl);
    intvar::OkObnovKateg.set(s.kateg);
    intvar::OkOtobrKemVidanTelef.set(s.kemVidTelef);
}

// ---- Reading ----

const QStringList& ElementNames() {
    // Built once on first use, in the order of the element table. The XML reader is given this
    // list, so the values of a record come back by the same index.
    static const QStringList names = [] {
        QStringList n;
        for (const Element& e : elements()) n << QString::fromUtf8(e.element);
        return n;
    }();
    return names;
}

const QStringList& ElementFields() {
    // Parallel to ElementNames(): the same index gives the element, its field and its value.
    static const QStringList fields = [] {
        QStringList n;
        for (const Element& e : elements()) n << QString::fromLatin1(e.field);
        return n;
    }();
    return fields;
}

// Finds a value by field name, ignoring case. An unknown name, or a worker whose values were not
// filled that far, raises core::Error.
const core::Value& XmlWorker::get(const QString& field) const {
    const QStringList& f = ElementFields();
    qsizetype i = 0;
    while (i < f.size() && f[i].compare(field, Qt::CaseInsensitive) != 0) ++i;
    if (i == f.size() || size_t(i) >= values.size()) throw core::Error(QStringLiteral("Нет поля ") + field);
    return values[size_t(i)];
}

// Yields one worker for each record, bad ones included, so that they can be listed by name and
// keep their register rows from being dropped.
std::vector<XmlWorker> ReadWorkers(const QString& text) {
    const std::vector<xmlline::Record> records =
        xmlline::ReadRecords(text, QStringLiteral("Работник"), ElementNames());
    const std::vector<Element>& els = elements();
    std::vector<XmlWorker> out;
    out.reserve(records.size());
    for (const xmlline::Record& rec : records) {
        XmlWorker w;
        w.line = rec.fileLine;
        w.values.reserve(els.size());
        for (size_t i = 0; i < els.size(); ++i) {
            QString reason;
            w.values.push_back(convert(els[i], rec.values[i], reason));
            // Only the first reason is kept, but the remaining elements are still converted so
            // that the row is complete.
            if (w.error.isEmpty() && !reason.isEmpty()) w.error = reason;
        }
        // Otch, the third element.
        if (w.values[2].text().trimmed().isEmpty()) w.values[2] = core::Value(QStringLiteral("-"));
        out.push_back(std::move(w));
    }
    return out;
}

// Returns an empty text when no record is bad, which the caller takes as nothing to report.
QString BadRecordsText(const std::vector<XmlWorker>& workers, const QString& shownPath) {
    QString text;
    int listed = 0, more = 0;
    for (const XmlWorker& w : workers) {
        if (w.error.isEmpty()) continue;
        // Further bad records are only counted: with 23 of them, 20 are named and the text ends
        // with "и еще 3.".
        if (listed == kBadListed) {
            ++more;
            continue;
        }
        ++listed;
        text += kCr + QStringLiteral("строка ") + QString::number(w.line) + QStringLiteral(": ") + fio(w) +
                QStringLiteral(" - ") + w.error;
    }
    if (listed == 0) return QString();
    if (more > 0) text += kCr + QStringLiteral("и еще ") + QString::number(more) + QStringLiteral(".");
    return QStringLiteral("В файле ") + shownPath +
           QStringLiteral(" обнаружены записи, которые не будут загружены:") + text;
}

// Expects the workers from ReadWorkers, whose values follow the element table, because values are
// assigned by position and not by name.
void FillLorvekXml(data::Cursor& lorvekXml, const std::vector<XmlWorker>& workers,
                   const std::function<void()>& step) {
    // Field numbers are looked up once here rather than again for each worker.
    std::vector<int> to;
    for (const QString& f : ElementFields()) to.push_back(lorvekXml.field(f));
    const int fLine = lorvekXml.field(QStringLiteral("NomStr"));
    const int fError = lorvekXml.field(QStringLiteral("Oshibka"));
    const int fNot = lorvekXml.field(QStringLiteral("NotZagruz"));
    for (const XmlWorker& w : workers) {
        lorvekXml.appendBlank();
        for (size_t i = 0; i < to.size(); ++i) lorvekXml.setValue(to[i], w.values[i]);
        lorvekXml.setValue(fLine, core::Value(w.line));
        // The reason is cut to 100 characters. What matters later is whether Oshibka is empty, and
        // the cut cannot make a reason empty.
        lorvekXml.setValue(fError, core::Value(w.error.left(100)));
        // A first setting from the conversion alone; LookupMappings sets the flag again once the
        // codes are known.
        lorvekXml.setValue(fNot, core::Value(!w.error.isEmpty()));
        lorvekXml.commit();
        // The progress callback is optional and runs after the row has been committed.
        if (step) step();
    }
}

// A plausibility test of the whole file: an average rate outside 0.25 to 5 is taken as a sign of a
// wrong structure. Records with untakeable values count too, with a rate of 0 if the rate itself
// was refused.
bool MeanRateFits(data::Cursor& lorvekXml) {
    core::Decimal sum;
    long long n = 0;
    const int f = lorvekXml.field(QStringLiteral("Stav"));
    for (lorvekXml.goTop(); !lorvekXml.eof(); lorvekXml.skip()) {
        sum = sum + lorvekXml.number(f);
        ++n;
    }
    // An empty cursor has no mean and is refused.
    if (n == 0) return false;
    // mean >= 0.25 and mean <= 5, kept exact by comparing the sum.
    const core::Decimal count(n);
    // Ten records with a total rate of 2.5 pass, since 2.5 * 4 is not below 10; a total of 2 gives
    // 8 and fails. The upper bound for ten records is a total of 50.
    return !(sum * core::Decimal(4) < count) && !(sum > count * core::Decimal(5));
}

// Gives the records their codes and decides which can be loaded. Names the tables do not know are
// appended to them with code 0, ready to be mapped in the dialogs.
void LookupMappings(data::Cursor& lorvekXml) {
    MapTable otd("sOtd", "Otd", "cOtd"), dol("sDol", "Dol", "cDol"), ucheb("sUcheb", "Ucheb", "cUcheb"),
        spec("sSpec", "Spec", "cSpec");
    // Old unmapped rows go first, before any name is looked up. The zero rows left at the end are
    // then names from this file, which is what BuildProtokol later counts as unmapped.
    for (MapTable* t : {&otd, &dol, &ucheb, &spec}) {
        data::CursorState keep(t->cursor());
        t->cursor().clearFilter();
        t->dropUnmapped();
    }
    // Holds the saved cursor states until the function returns, unlike the states in the loop
    // above, which end with each pass. The filters and orders set below are needed for the whole
    // lookup.
    std::vector<std::unique_ptr<data::CursorState>> keep;
    for (MapTable* t : {&otd, &dol, &ucheb, &spec}) {
        keep.push_back(std::make_unique<data::CursorState>(t->cursor()));
        t->cursor().clearFilter();
    }
    // MapTable::find seeks by name, so each table must be ordered by its name field before the
    // first lookup.
    otd.cursor().setOrder(QStringLiteral("Otd"));
    dol.cursor().setOrder(QStringLiteral("Dol"));
    ucheb.cursor().setOrder(QStringLiteral("Ucheb"));
    spec.cursor().setOrder(QStringLiteral("Spec"));
    auto text = [&](const char* f) {
        return lorvekXml.text(lorvekXml.field(QString::fromLatin1(f))).trimmed();
    };
    for (lorvekXml.goTop(); !lorvekXml.eof(); lorvekXml.skip()) {
        MapCodes m;
        // Department and post are looked up even when blank, unlike the optional names below. The
        // reference is read out at once, before the next lookup in the same table.
        const auto& o = otd.codes(text("Otd"));
        m.cOtd = int(o[0]);
        m.cVidOtd = int(o[1]);
        m.cVidMp = int(o[2]);
        m.cVidStruct = int(o[3]);
        m.cDol = int(dol.codes(text("Dol"))[0]);
        // A blank institution or speciality is skipped, which leaves its code at 0 and keeps blank
        // rows out of these tables.
        if (const QString u = text("Ucheb"); !u.isEmpty()) m.cUcheb = int(ucheb.codes(u)[0]);
        // The three speciality fields share one table, so a speciality named in two of them is
        // looked up once and gets the same code in both.
        if (const QString sp = text("SpecDipl"); !sp.isEmpty()) m.cSpecDipl = spec.codes(sp)[0];
        if (const QString sp = text("SpcDopObr"); !sp.isEmpty()) m.cSpcDopObr = spec.codes(sp)[0];
        if (const QString sp = text("SpecKateg"); !sp.isEmpty()) m.cSpec = spec.codes(sp)[0];
        // A conversion error outweighs the mappings: such a record stays out even when all its
        // codes are found.
        const bool bad = !text("Oshibka").isEmpty();
        lorvekXml.setValue(QStringLiteral("cOtd"), core::Value(m.cOtd));
        lorvekXml.setValue(QStringLiteral("cVidOtd"), core::Value(m.cVidOtd));
        lorvekXml.setValue(QStringLiteral("cVidMp"), core::Value(m.cVidMp));
        lorvekXml.setValue(QStringLiteral("cVidStruct"), core::Value(m.cVidStruct));
        lorvekXml.setValue(QStringLiteral("cDol"), core::Value(m.cDol));
        lorvekXml.setValue(QStringLiteral("cUcheb"), core::Value(m.cUcheb));
        lorvekXml.setValue(QStringLiteral("cSpecDipl"), core::Value(m.cSpecDipl));
        lorvekXml.setValue(QStringLiteral("cSpcDopObr"), core::Value(m.cSpcDopObr));
        lorvekXml.setValue(QStringLiteral("cSpec"), core::Value(m.cSpec));
        lorvekXml.setValue(
            QStringLiteral("NotZagruz"),
            core::Value(bad || !mappedForLoad(m.cOtd, m.cDol, m.cVidOtd, m.cVidMp, m.cVidStruct)));
        lorvekXml.commit();
    }
    lorvekXml.goTop();
}

// Carries one mapping into the records already read, so the file need not be read again. It visits
// all rows with the filter off, and the guard puts the caller's position and filter back.
void ApplyMapping(data::Cursor& c, sootv::Kind kind, const QString& name, const sootv::Codes& codes) {
    data::CursorState keep(c);
    c.clearFilter();
    const QString key = name.trimmed();
    // Both sides are trimmed, as LookupMappings trims the names it puts into the tables.
    auto is = [&](const char* f) { return c.text(c.field(QString::fromLatin1(f))).trimmed() == key; };
    auto set = [&](const char* f, const core::Value& v) { c.setValue(QString::fromLatin1(f), v); };
    for (c.goTop(); !c.eof(); c.skip()) {
        switch (kind) {
            case sootv::Kind::Otd:
                if (is("Otd")) {
                    set("cOtd", core::Value(codes.code));
                    set("cVidOtd", core::Value(codes.cVidOtd));
                    set("cVidMp", core::Value(codes.cVidMp));
                    set("cVidStruct", core::Value(codes.cVidStruct));
                }
                break;
            case sootv::Kind::Dol:
                if (is("Dol")) set("cDol", core::Value(codes.code));
                break;
            case sootv::Kind::Ucheb:
                if (is("Ucheb")) set("cUcheb", core::Value(codes.code));
                break;
            case sootv::Kind::Spec:
                // The same speciality may stand in one, two or all three fields of a record, so
                // each is tested separately.
                if (is("SpecDipl")) set("cSpecDipl", core::Value(codes.code));
                if (is("SpcDopObr")) set("cSpcDopObr", core::Value(codes.code));
                if (is("SpecKateg")) set("cSpec", core::Value(codes.code));
                break;
        }
        c.commit();
    }
    // Institutions and specialities take no part in mappedForLoad, so mapping them cannot release
    // a record.
    if (kind != sootv::Kind::Otd && kind != sootv::Kind::Dol) return;
    // A record whose value was not takeable stays out whatever its mappings.
    auto n = [&](const char* f) { return c.value(QString::fromLatin1(f)).toInt(); };
    // A second pass releases the records that are now complete. All five codes are needed: mapping
    // a department releases nothing while the post of the record still has code 0.
    for (c.goTop(); !c.eof(); c.skip())
        if (c.logical(c.field(QStringLiteral("NotZagruz"))) &&
            c.text(c.field(QStringLiteral("Oshibka"))).isEmpty() &&
            mappedForLoad(n("cOtd"), n("cDol"), n("cVidOtd"), n("cVidMp"), n("cVidStruct"))) {
            set("NotZagruz", core::Value(false));
            c.commit();
        }
}

// ---- Comparison ----

const QStringList& ZagrFlds() {
    // The order matters: BuildProtokol treats index 24, "Pol", and everything after it as data
    // compared only for some records. A field inserted before "Pol" moves that boundary, and the
    // number there has to change with it.
    static const QStringList f = {
        "Fam",       "Im",         "Otch",       "bDate",     "Inn",        "DateDol",    "NomerPrik",
        "cVidOtd",   "cVidMp",     "cVidStruct", "Stav",      "cStatusLrv", "cUcheb",     "SeriaDipl",
        "NomerDipl", "RegNomDipl", "DateDipl",   "cSpecDipl", "DateDopObr", "cSpcDopObr", "cKateg",
        "DateKateg", "cSpec",      "cUchStep",   "Pol",       "DateLpu",    "cGragd",     "cStranaGrd",
        "cVidPasp",  "SeriaPasp",  "NomerPasp",  "DatePasp",  "KemVidan",   "TelefonP"};
    return f;
}

void FormSpisZagrFlds() {
    // The shared array has 100 places, and those after the names stay empty text. The list must
    // not outgrow it, because the loop does not check the size.
    std::vector<core::Value> a(100, core::Value(QString()));
    const QStringList& f = ZagrFlds();
    for (int i = 0; i < f.size(); ++i) a[size_t(i)] = core::Value(f[i]);
    shell::Vars().setArray(QStringLiteral("aZagrFlds"), std::move(a));
}

namespace {

// Says which switch governs the comparison of a field; fields in Always are compared whatever the
// switches are.
enum Group { Always, Dipl, DataDol, Kateg, KemVid };

// The names are compared with case, so they must be spelled exactly as in ZagrFlds(). A name not
// recognised here falls into Always and can no longer be switched off.
Group groupOf(const QString& f) {
    static const QSet<QString> dipl = {"cUcheb",   "SeriaDipl", "NomerDipl",  "RegNomDipl",
                                       "DateDipl", "cSpecDipl", "DateDopObr", "cSpcDopObr"};
    if (dipl.contains(f)) return Dipl;
    if (f == QLatin1String("DateDol") || f == QLatin1String("NomerPrik")) return DataDol;
    if (f == QLatin1String("cKateg") || f == QLatin1String("DateKateg") || f == QLatin1String("cSpec"))
        return Kateg;
    if (f == QLatin1String("KemVidan") || f == QLatin1String("TelefonP")) return KemVid;
    return Always;
}

// The kind of either side decides how both are compared, text before number before date. Trailing
// blanks do not count as a difference, so an empty text equals a field full of blanks.
bool sameValue(const core::Value& a, const core::Value& b) {
    if (a.isText() || b.isText()) return rtrim(a.text()) == rtrim(b.text());
    if (a.isNumber() || b.isNumber()) return a.num() == b.num();
    if (a.isDate() || b.isDate()) return a.date() == b.date();
    return a == b;
}

// Identifies a person's job by SNILS, post, department and kind of salary. The separators keep the
// codes apart: post 1 with department 23 gives "1|23", and post 12 with department 3 gives "12|3".
QString matchKey(const QString& pensN, int cDol, int cOtd, int cVidOkl) {
    return rtrim(pensN) + QLatin1Char('|') + QString::number(cDol) + QLatin1Char('|') +
           QString::number(cOtd) + QLatin1Char('|') + QString::number(cVidOkl);
}

// Pairs of field indexes of the same name in two cursors.
std::vector<std::pair<int, int>> sameNamed(const data::Cursor& from, const data::Cursor& to) {
    std::vector<std::pair<int, int>> out;
    // Fields that only one of the cursors has are left out, so the two layouts may differ.
    for (int i = 0; i < to.fieldCount(); ++i) {
        const int j = from.fieldIndex(to.fields()[size_t(i)].name);
        if (j >= 0) out.push_back({j, i});
    }
    return out;
}

// Appends a row to `to` with the same-named fields of `from`; the caller commits it.
void copyRow(const data::Cursor& from, data::Cursor& to, const std::vector<std::pair<int, int>>& pairs) {
    // Reads the current row of the source. Target fields without a counterpart keep the blank
    // values of the new row.
    to.appendBlank();
    for (const auto& [j, i] : pairs) to.setValue(i, from.value(j));
}

}  // namespace

// Compares the records with the register in three steps: copy the register rows into the protocol,
// match each loadable record against them, then give each row its outcome and count it. The
// protocol must be empty at the start, as the last step counts all its rows. Both cursors end on
// their first row.
Counts BuildProtokol(data::Cursor& lorvekXml, data::Cursor& protokol, const Switches& sw) {
    Counts n;
    {
        MapTable otd("sOtd", "Otd", "cOtd"), dol("sDol", "Dol", "cDol"), ucheb("sUcheb", "Ucheb", "cUcheb"),
            spec("sSpec", "Spec", "cSpec");
        for (MapTable* t : {&otd, &dol, &ucheb, &spec}) {
            // Restores the table's position and filter at the end of each pass, after count0 has
            // run to the end.
            data::CursorState keep(t->cursor());
            t->cursor().clearFilter();
            const int k = t->count0();
            if (t == &otd) n.kolNeSootvOtd = k;
            if (t == &dol) n.kolNeSootvDol = k;
            if (t == &ucheb) n.kolNeSootvUcheb = k;
            if (t == &spec) n.kolNeSootvSpec = k;
        }
    }

    // The register's rows in use, by name.
    data::Cursor& lorvek = cursor("Lorvek");
    QHash<QString, uint32_t> first;  // match key -> first protocol row
    {
        // The guard covers only this block, so the register is back in its former state before the
        // matching begins.
        data::CursorState keep(lorvek);
        lorvek.clearRelations();
        lorvek.clearFilter();
        // Rows are appended in this order, which gives the protocol its order by name.
        lorvek.setOrder(QStringLiteral("Fio"));
        const auto pairs = sameNamed(lorvek, protokol);
        const int fNo = lorvek.field(QStringLiteral("NoLorvek"));
        for (lorvek.goTop(); !lorvek.eof(); lorvek.skip())
            if (!lorvek.logical(fNo)) {
                copyRow(lorvek, protokol, pairs);
                protokol.commit();
            }
    }
    const int pKeyPens = protokol.field(QStringLiteral("PensN")),
              pKeyDol = protokol.field(QStringLiteral("cDol")),
              pKeyOtd = protokol.field(QStringLiteral("cOtd")),
              pKeyOkl = protokol.field(QStringLiteral("cVidOkl"));
    for (protokol.goTop(); !protokol.eof(); protokol.skip()) {
        const QString key = matchKey(protokol.text(pKeyPens), protokol.value(pKeyDol).toInt(),
                                     protokol.value(pKeyOtd).toInt(), protokol.value(pKeyOkl).toInt());
        // When several register rows share a key, the first one stands for it and is the only one
        // a record can be matched with.
        if (!first.contains(key)) first.insert(key, protokol.recno());
    }

    FormSpisZagrFlds();
    const QStringList& flds = ZagrFlds();
    // The field numbers of one compared field in both cursors, with its caption for the list of
    // changes. Prepared once so that the record loop makes no lookups by name.
    struct Cmp {
        int x, p;
        QString caption;
        Group group;
    };
    std::vector<Cmp> cmp;
    for (const QString& f : flds)
        cmp.push_back({lorvekXml.field(f), protokol.field(f), RusFields(f.toUpper()), groupOf(f)});
    const auto appendPairs = sameNamed(lorvekXml, protokol);

    // The SNILS of records left out for a value not takeable: their register rows stay.
    QSet<QString> kept;
    const int xNot = lorvekXml.field(QStringLiteral("NotZagruz"));
    const int xErr = lorvekXml.field(QStringLiteral("Oshibka"));
    const int xPens = lorvekXml.field(QStringLiteral("PensN"));
    const int pFound = protokol.field(QStringLiteral("Found"));
    const int pAppend = protokol.field(QStringLiteral("Append"));
    const int xDol = lorvekXml.field(QStringLiteral("cDol")), xOtd = lorvekXml.field(QStringLiteral("cOtd")),
              xOkl = lorvekXml.field(QStringLiteral("cVidOkl"));
    for (lorvekXml.goTop(); !lorvekXml.eof(); lorvekXml.skip()) {
        // Tested before NotZagruz, which is set for these records as well. Otherwise they would be
        // counted as unmapped, and their register rows would be marked for removal.
        if (!lorvekXml.text(xErr).isEmpty()) {
            kept.insert(rtrim(lorvekXml.text(xPens)));
            continue;
        }
        // Counts only records held back by missing codes; the finishing dialog uses this number to
        // refuse the load.
        if (lorvekXml.logical(xNot)) {
            ++n.kolNotZagruz;
            continue;
        }
        const int vidOkl = lorvekXml.value(xOkl).toInt();
        const QString key = matchKey(lorvekXml.text(xPens), lorvekXml.value(xDol).toInt(),
                                     lorvekXml.value(xOtd).toInt(), vidOkl);
        const auto it = first.constFind(key);
        // No register row has this key, so the record becomes a row to add, with no corresponding
        // register row chosen yet.
        if (it == first.constEnd()) {
            copyRow(lorvekXml, protokol, appendPairs);
            protokol.setValue(pAppend, core::Value(true));
            protokol.setValue(QStringLiteral("cShttLrvSootv"), core::Value(0));
            protokol.commit();
            // The new key is remembered, so a second record with the same key is reported as a
            // duplicate and not added twice.
            first.insert(key, protokol.recno());
            continue;
        }
        protokol.goTo(*it);
        // Fields from index 24 on are compared only for kinds of salary 1 and 3.
        const bool person = vidOkl == 1 || vidOkl == 3;
        QString change;
        for (int i = 0; i < int(cmp.size()); ++i) {
            if (i >= 24 && !person) break;
            const Cmp& c = cmp[size_t(i)];
            // A field whose group is switched off is skipped altogether, so a difference in it
            // does not make the row a changed one.
            if ((c.group == Dipl && !sw.dipl) || (c.group == DataDol && !sw.dataDolNomPrik) ||
                (c.group == Kateg && !sw.kateg) || (c.group == KemVid && !sw.kemVidTelef))
                continue;
            if (!sameValue(lorvekXml.value(c.x), protokol.value(c.p))) change += c.caption + QLatin1Char(';');
        }
        // The row was already matched or added by an earlier record of the file. The later record
        // is reported and dropped, and the changes found for the first one stay as they are.
        if (protokol.logical(pFound) || protokol.logical(pAppend)) {
            OkMes(QStringLiteral("Дублирование в Лорвеке: ") +
                  lorvekXml.text(lorvekXml.field(QStringLiteral("Fam"))).trimmed() + QLatin1Char(' ') +
                  lorvekXml.text(lorvekXml.field(QStringLiteral("Im"))).trimmed() + QLatin1Char(' ') +
                  lorvekXml.text(lorvekXml.field(QStringLiteral("Otch"))).trimmed() +
                  QStringLiteral(" с одинаковым отделением, должностью и видом оклада."));
            continue;
        }
        // Found also tells the last pass that the row stays in the register; an empty StrChange
        // then means that nothing differs.
        protokol.setValue(pFound, core::Value(true));
        // Cut to 254 characters, so a long list of captions may end in the middle of one. Whether
        // the row counts as changed does not depend on the cut.
        protokol.setValue(QStringLiteral("StrChange"), core::Value(change.left(254)));
        protokol.commit();
    }

    const int pChange = protokol.field(QStringLiteral("StrChange"));
    const int pRegim = protokol.field(QStringLiteral("RegimView"));
    const int pPens = protokol.field(QStringLiteral("PensN"));
    // Each row goes to at most one count: to add, matching, changed or to drop. A row that was not
    // found but whose SNILS is in kept goes to none, and its RegimView is left alone.
    for (protokol.goTop(); !protokol.eof(); protokol.skip()) {
        if (protokol.logical(pAppend)) {
            protokol.setValue(pRegim, core::Value(2));
            protokol.commit();
            ++n.kolApp;
        } else if (protokol.logical(pFound)) {
            if (protokol.text(pChange).isEmpty())
                ++n.kolSovp;
            else
                ++n.kolChange;
        } else if (!kept.contains(rtrim(protokol.text(pPens)))) {
            // Neither found nor added, and no bad record has this SNILS: the register row has no
            // counterpart in the file.
            protokol.setValue(pRegim, core::Value(1));
            protokol.commit();
            ++n.kolDel;
        }
    }
    // The sum of added and dropped rows, which the refusal check receives next to the matching and
    // changed ones.
    n.kolAppDel = n.kolApp + n.kolDel;
    protokol.goTop();
    lorvekXml.goTop();
    return n;
}

// Publishes the result for the finishing dialog, which gets no arguments; it must be called before
// that dialog is built.
void SetCounts(const Counts& c) {
    intvar::KolDel.set(c.kolDel);
    intvar::KolApp.set(c.kolApp);
    intvar::KolSovp.set(c.kolSovp);
    intvar::KolChange.set(c.kolChange);
    intvar::KolAppDel.set(c.kolAppDel);
    intvar::KolNeSootvOtd.set(c.kolNeSootvOtd);
    intvar::KolNeSootvDol.set(c.kolNeSootvDol);
    intvar::KolNeSootvSpec.set(c.kolNeSootvSpec);
    intvar::KolNeSootvUcheb.set(c.kolNeSootvUcheb);
    intvar::KolNotZagruz.set(c.kolNotZagruz);
}

// ---- Procedures ----

void ZagruzLrvLpu() {
    // The institution's name is refreshed only when RecvLpu is open and stands on a row; otherwise
    // the earlier value remains.
    if (data::Cursor* r = shell::Sess().find(QStringLiteral("RecvLpu")); r && !r->eof())
        shell::var::Lpu.set(r->value(QStringLiteral("Lpu")).text());
    RegimZagruzLrvLpuForm form;
    form.exec();
}

// Returns the absolute path, or an empty text after telling the user why the choice was refused.
QString ChooseLorvekXml() {
    const QString remembered = QDir::currentPath();
    // The destructor puts the current folder back on each way out, the refusals included.
    struct Back {
        QString dir;
        ~Back() { QDir::setCurrent(dir); }
    } back{remembered};
    // The open-file dialog starts in "C:\", which is also the current folder while it is open.
    const QString start = core::mapPath(QStringLiteral("C:\\"));
    // When the mapped folder does not exist, the dialog opens in the current one.
    if (QFileInfo(start).isDir()) QDir::setCurrent(start);
    QString path = shell::PickFixedFile(QStringLiteral("C:\\Lorvek.xml"),
                                        QStringLiteral("Выбор файла Lorvek.xml для загрузки"),
                                        QStringLiteral("Имя файла (*.xml)"));
    // Must happen while the current folder is still the dialog's. A relative path resolved after
    // the folder is restored would point somewhere else.
    if (!path.isEmpty()) path = QFileInfo(path).absoluteFilePath();
    const QString shown = QDir::toNativeSeparators(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() ||
        !shown.contains(QStringLiteral("Lorvek.xml"), Qt::CaseInsensitive)) {
        ErrorMes(QStringLiteral("Файл Lorvek.xml не выбран."));
        return QString();
    }
    // Judged by the file's modification date: 29 days old is accepted and 30 is refused.
    const QDate written = QFileInfo(path).lastModified().date();
    if (written.daysTo(core::today()) >= 30) {
        ErrorMes(QStringLiteral("Выбранный файл сформирован слишком давно (") + core::dtoc(written) +
                 QStringLiteral(")."));
        return QString();
    }
    return path;
}

void OkZagruzLrvLpuXml() {
    const QString path = ChooseLorvekXml();
    if (!path.isEmpty()) DoZagruzLrvLpuXml(path);
}

// True means that the list of workers was shown, not that anything reached the register. A file
// that cannot be read, holds no records or fails the rate test gives false.
bool DoZagruzLrvLpuXml(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const std::optional<QByteArray> file = formkit::ReadImportFile(path);
    if (!file) return false;
    const QByteArray& bytes = *file;

    data::Session& ses = shell::Sess();
    // Remembered before the temporary cursor is opened, so that the scope below can return to this
    // work area.
    const int selected = ses.selectedArea();
    forms::dialogs().showWait(QStringLiteral("Идет считывание файла ..."));
    const std::vector<XmlWorker> workers = ReadWorkers(xmlline::DecodeFile(bytes));
    forms::dialogs().clearWait();
    data::Cursor& lx = UseTempPrg(ses, QStringLiteral("LorvekXml"));
    // Declared before the target and the form, so it is destroyed after them and the cursor
    // outlives everything that uses it.
    formkit::TempCursorScope close(ses, QStringLiteral("LorvekXml"), selected);
    // The progress counters are global and must be reset before the fill, whose callback shows the
    // percentage. AllRec is kept at 1 or more, so an empty file cannot give a total of zero.
    NoRec = 0;
    PercentPre = core::Decimal(0);
    AllRec = std::max<int>(1, int(workers.size()));
    FillLorvekXml(lx, workers, [] { PerCentMesFix(QStringLiteral("Идет считывание файла")); });
    forms::dialogs().clearWait();
    // Bad records are announced but do not stop the import; the others go on.
    if (const QString bad = BadRecordsText(workers, shown); !bad.isEmpty()) OkMesAlarm(bad);
    if (lx.recordCount() == 0) {
        ErrorMes(QStringLiteral("Данных в файле Lorvek.xml не обнаружено.") + kCr + kStructure);
        return false;
    }
    // Has to come before LookupMappings, which would otherwise write names from a wrongly
    // structured file into the mapping tables.
    if (!MeanRateFits(lx)) {
        ErrorMes(QStringLiteral("Несоответствие структуры файла.") + kCr +
                 QStringLiteral("Загрузка не выполнена.") + kCr + kStructure);
        return false;
    }
    forms::dialogs().showWait(QStringLiteral("Идет проверка таблиц соответствия ..."));
    LookupMappings(lx);
    forms::dialogs().clearWait();
    lx.goTop();
    ses.select(QStringLiteral("LorvekXml"));
    LorvekXmlTarget target(lx);
    // Registered under the same name "Lorvek" that the department and post buttons pass to their
    // dialogs. It must stay in place while the form runs, since the mapping dialogs are opened
    // from there.
    sootv::ImportTargetScope scope(QStringLiteral("Lorvek"), target);
    BrowZagruzForm form(lx);
    form.exec();
    return true;
}

// Builds a new protocol on each call, so mappings changed since the last comparison are taken into
// account. LorvekXml must still be open.
void ZagruzToLrv() {
    data::Session& ses = shell::Sess();
    data::Cursor& lx = ses.cursor(QStringLiteral("LorvekXml"));
    const int selected = ses.selectedArea();
    forms::dialogs().showWait(QStringLiteral("Идет сравнение данных ..."));
    data::Cursor& p = UseTempPrg(ses, QStringLiteral("ProtokolZagrLrvXml"));
    // Closes the protocol on return, after the form declared below it is gone.
    formkit::TempCursorScope close(ses, QStringLiteral("ProtokolZagrLrvXml"), selected);
    SetCounts(BuildProtokol(lx, p, CurrentSwitches()));
    forms::dialogs().clearWait();
    zagruzfinish::XmlLrvFinshForm form;
    form.exec();
}

// NotZagruz covers both untakeable values and missing codes, so 10 records with 1 bad and 2
// unmapped give 7 to load and 3 not. The cursor position is kept for the grid.
QString SpravkaText(data::Cursor& c) {
    data::CursorState keep(c);
    int all = 0, out = 0;
    const int f = c.field(QStringLiteral("NotZagruz"));
    for (c.goTop(); !c.eof(); c.skip()) {
        ++all;
        if (c.logical(f)) ++out;
    }
    return QStringLiteral("Всего обнаружено записей в файле Lorvek.xml: ") + QString::number(all) +
           QStringLiteral(".") + kCr + QStringLiteral("Будет загружено записей: ") +
           QString::number(all - out) + QStringLiteral(".") + kCr +
           QStringLiteral("НЕ будет загружено записей: ") + QString::number(out) + QStringLiteral(".");
}

// ---- Dialogs ----

namespace {}  // namespace

RegimZagruzLrvLpuForm::RegimZagruzLrvLpuForm() : myform(620, 190) {
    setObjectName(QStringLiteral("RegimZagruzLrvLpu"));
    setWindowTitle(kCaption);
    formkit::note(QStringLiteral(
                      "При интеграции (загрузке данных в Лорвек) синхронизация будет проведена автоматически "
                      "(см. подробнее раздел 11 инструкции к Лорвеку)"),
                  this, QRect(12, 12, 596, 60));
    Zagruz = formkit::button(this, "Zagruz", QStringLiteral("Загрузить данные"), QRect(12, 140, 170, 30), [] {
        // The switches come first, because the next form reads them while it is being built.
        SetSwitches(SwitchesFor(shell::var::cLpu.get()));
        ZagruzLrvLpuXmlForm form;
        form.exec();
    });
    Exit->setGeometry(518, 141, 90, 28);
}

ZagruzLrvLpuXmlForm::ZagruzLrvLpuXmlForm() : myform(620, 250) {
    setObjectName(QStringLiteral("ZagruzLrvLpuXml"));
    setWindowTitle(kCaption);
    auto* head = formkit::note(QStringLiteral("Загрузка данных в лорвек (файл Lorvek.xml)"), this,
                               QRect(12, 12, 596, 24));
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    formkit::note(
        QStringLiteral("Порядок загрузки описан в разделе 11 инструкции к программе (меню \"Сервис\", "
                       "\"Инструкция к программе\")."),
        this, QRect(12, 40, 596, 44));
    auto check = [this](const char* name, const QString& text, bool on, int y) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(on);
        // The boxes only show what the institution's lists have decided; the user cannot change
        // them here.
        c->setEnabled(false);
        c->setGeometry(12, y, 596, 24);
        return c;
    };
    check("OkObnovDipl",
          QStringLiteral(
              "Обновлять закладку \"Образование\" реквизитов должности (дипломы, интернатура, ординатура)"),
          intvar::OkObnovDipl.get(), 96);
    check("OkObnovDataDolNomPrik", QStringLiteral("Обновлять дату назначения на должность и номер приказа"),
          intvar::OkObnovDataDolNomPrik.get(), 126);
    OkZagruz = formkit::button(this, "OkZagruzLrvLpuXml", QStringLiteral("Загрузить"),
                               QRect(12, 200, 130, 30), [] { OkZagruzLrvLpuXml(); });
    Exit->setGeometry(518, 201, 90, 28);
}

// Shows the records read and leads on to the mappings and the comparison. The form keeps a
// reference to the cursor, which must stay open until the form is destroyed.
BrowZagruzForm::BrowZagruzForm(data::Cursor& c) : myform(1000, 560), c_(c) {
    setObjectName(QStringLiteral("BrowZagruz"));
    setWindowTitle(QStringLiteral("Список работников для загрузки"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    model_ = new formkit::CheckFirstModel(c, this);
    // The first column is an expression giving "1" for a record that will not be loaded and an
    // empty text otherwise.
    model_->addColumn(QStringLiteral("Не загр."), QStringLiteral("IIF(NotZagruz, \"1\", \"\")"));
    model_->addColumn(QStringLiteral("Фамилия"), QStringLiteral("Fam"));
    model_->addColumn(QStringLiteral("Имя"), QStringLiteral("Im"));
    model_->addColumn(QStringLiteral("Отчество"), QStringLiteral("Otch"));
    model_->addColumn(QStringLiteral("Дата рождения"), QStringLiteral("bDate"));
    model_->addColumn(QStringLiteral("Должность"), QStringLiteral("Dol"));
    model_->addColumn(QStringLiteral("Отделение"), QStringLiteral("Otd"));
    model_->addColumn(QStringLiteral("Ставка"), QStringLiteral("Stav"));
    model_->addColumn(QStringLiteral("Вид оклада"), QStringLiteral("VidOklBrow()"));
    model_->addColumn(QStringLiteral("Статус в Лорвеке"), QStringLiteral("StatusLrvBrow()"));
    model_->addColumn(QStringLiteral("СНИЛС"), QStringLiteral("PensN"));
    model_->addColumn(QStringLiteral("ИНН"), QStringLiteral("Inn"));
    Grid1 = new forms::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setCursorModel(model_);
    Grid1->setGeometry(10, 10, 980, 470);
    // Leaves Tab to the form, so that KeyPress can move the focus to the buttons instead of the
    // next cell.
    Grid1->setTabKeyNavigation(false);
    Grid1->setWordWrap(false);
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 8);
    // One width for each column added above, in the same order; adding a column means extending
    // this list and the loop bound.
    const int widths[] = {60, 100, 80, 100, 85, 170, 170, 50, 110, 110, 100, 95};
    for (int i = 0; i < 12; ++i) Grid1->setColumnWidth(i, widths[i]);

    // Wraps a mapping dialog so that the grid is redrawn afterwards, as the mapping may have
    // changed the codes and the not-loaded marks of many rows.
    auto mapping = [this](std::function<void()> open) {
        return [this, open] {
            open();
            Grid1->refresh();
            Grid1->setFocus();
        };
    };
    const QString lorvek = QStringLiteral("Lorvek");
    SootvOtd = formkit::button(this, "SootvOtd", QStringLiteral("Отделения"), QRect(10, 496, 110, 30),
                               mapping([lorvek] { sootv::SootvOtd(lorvek); }));
    SootvDol = formkit::button(this, "SootvDol", QStringLiteral("Должности"), QRect(126, 496, 110, 30),
                               mapping([lorvek] { sootv::SootvDol(lorvek); }));
    SootvUcheb = formkit::button(this, "SootvUcheb", QStringLiteral("Учебные заведения"),
                                 QRect(242, 496, 150, 30), mapping([] { sootv::SootvUcheb(); }));
    SootvSpec = formkit::button(this, "SootvSpec", QStringLiteral("Специальности"), QRect(398, 496, 130, 30),
                                mapping([] { sootv::SootvSpec(); }));
    ZagruzToLrv = formkit::button(this, "ZagruzToLrv", QStringLiteral("Продолжить загрузку"),
                                  QRect(548, 496, 170, 30), [this] {
                                      // The comparison walks through this same cursor and leaves
                                      // it on the first row, so the user's row is remembered and
                                      // restored. Zero stands for no current row.
                                      const uint32_t at = c_.eof() ? 0 : c_.recno();
                                      zagruzlrv::ZagruzToLrv();
                                      if (at != 0) c_.goTo(at);
                                      Grid1->refresh();
                                      Grid1->setFocus();
                                  });
    Spravka = formkit::button(this, "Spravka", QStringLiteral("Справочно"), QRect(724, 496, 110, 30), [this] {
        OkMes(SpravkaText(c_));
        Grid1->setFocus();
    });
    Exit->setGeometry(890, 497, 100, 28);
    Grid1->syncToCursor();
    setFocusProxy(Grid1);
}

BrowZagruzForm::~BrowZagruzForm() {
    // The grid goes before the model it displays. Deleting both here, rather than leaving it to
    // the parent, fixes that order.
    delete Grid1;
    delete model_;
}

// Returns true when the key has been dealt with. Tab leaves the grid for the first mapping button,
// and Escape closes the form from anywhere in it.
bool BrowZagruzForm::KeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (focusWidget() == Grid1 && e->key() == Qt::Key_Tab) {
        SootvOtd->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

}  // namespace zagruzlrv
