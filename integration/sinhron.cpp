/*
 * Compares the occupied rates in the register with those in an XML file and, when they agree,
 * stamps the synchronisation as done. The file takes three shapes: FileRow as parsed, text columns
 * of the temporary cursor fLorvek, which the user may edit in a grid, and SinhRow with a real date
 * and number, read back from the cursor. SobratPersons folds register and file rows into one
 * Person per name and birth date, Sravnit turns the persons into an Outcome, and DoSinhrZanStav
 * prints a protocol or writes success. Match marks go back to the cursor by position, so its row
 * order must hold meanwhile.
 */
#include "integration/sinhron.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <functional>
#include <optional>

#include "integration/formkit.h"
#include "integration/sinhstamp.h"
#include "integration/zagruzshtat.h"
#include "platform/core/codepage.h"
#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "register/commonlorvek.h"
#include "register/statusdates/statusdates.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/spislpu.h"
#include "shell/tempcursors.h"
#include "shell/utils.h"
#include "shell/variables.h"
#include "shell/xmlline.h"

namespace sinhron {

namespace {

const QString kCr = QStringLiteral("\r");
const QString kCaption =
    QStringLiteral("Синхронизация Лорвека с КЛИВ (сравнение со списком занятых ставок МО)");
const QString kSoobsh = QStringLiteral("Подробнее см. раздел 7 инструкции к программе.");
const QString kNeMed = QStringLiteral("Немедицинская должность");
const QString kProtokol = QStringLiteral("Протокол синхронизации");
// BadRowsText names this many faulty rows and counts the rest: with 23 of them the message has 20
// lines and then "и еще 3", which keeps it short enough for a message box.
constexpr int kBadListed = 20;

data::Cursor& cursor(const char* alias) {
    return shell::Sess().cursor(QString::fromLatin1(alias));
}

// Reads the number a text starts with and ignores what follows: "0,5 ст." gives 0.5 and ".25"
// gives 0.25, while "ст. 0,5" and an empty text give nullopt. Keeping nullopt apart from zero lets
// BadRowsText report a rate that cannot be read, where Val takes it as zero. The match is trimmed
// because the pattern lets leading spaces into it.
std::optional<core::Decimal> leadingNumber(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto m = re.match(t);
    if (!m.hasMatch()) return std::nullopt;
    return core::Decimal::parse(m.captured(0).trimmed());
}

// Pass 1 compares names upper-cased, Ё as Е.
QString upperKey(const QString& s) {
    QString u = core::upperRu(s.trimmed());
    u.replace(QChar(0x0401), QChar(0x0415));
    return u;
}

// An invalid date becomes an empty key part. Two entries of one name that both lack a date
// therefore match each other, but an entry without a date does not match the same name with one.
QString dateKey(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString fioOf(const LrvRow& r) {
    QString s = r.fam.trimmed() + QLatin1Char(' ') + r.im.trimmed() + QLatin1Char(' ') + r.otch.trimmed();
    // Cut to the 50 characters of the protocol's Fio column, as fioField does for a file name, so
    // that both shorten a long name alike. Trailing spaces go afterwards, since the cut may fall
    // right behind a word and a missing patronymic leaves a space at the end.
    s = s.left(50);
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

QString fioField(const QString& s) {
    QString f = s.left(50);
    while (f.endsWith(QLatin1Char(' '))) f.chop(1);
    return f;
}

// Folds one more file row into the person. Rates add up, so 0.5 and 0.25 give 0.75, and a flag
// once set stays set whatever later rows say. The words are compared exactly, in lower case; other
// texts in these columns leave the flags alone.
void addFileRow(Person& p, SinhRow& row) {
    p.stavOrg = (p.stavOrg + row.stav).round(2);
    if (row.vid.trimmed() == QStringLiteral("внешний")) p.vneshSinh = true;
    if (row.status.trimmed() == QStringLiteral("декрет")) p.dekretSinh = true;
}

// The counterpart for a register row. cStatusLrv keeps the first non-zero status met, whereas
// dekretLrv looks at each row: statuses 5 and then 2 leave cStatusLrv at 5 and still set
// dekretLrv.
void addLrvRow(Person& p, const LrvRow& r) {
    p.stavLrv = (p.stavLrv + r.stav).round(2);
    if (p.cStatusLrv == 0 && r.cStatusLrv != 0) p.cStatusLrv = r.cStatusLrv;
    if (r.cStatusLrv >= 1 && r.cStatusLrv <= 3) p.dekretLrv = true;
    if (r.cVidOkl == 3) p.vneshLrv = true;
}

// Takes over the identity alone; the caller adds the rate with addLrvRow right after. Department
// and post stay those of the person's first row, so the reading order decides what the protocol
// shows.
Person newLrvPerson(const LrvRow& r) {
    Person p;
    p.fio = fioOf(r);
    p.bDate = r.bDate;
    p.otd = r.otd.left(100);
    p.dol = r.dol.left(100);
    return p;
}

Person newFilePerson(const SinhRow& row) {
    Person p;
    p.fio = fioField(row.f1.trimmed());
    p.bDate = row.bDate;
    p.otd = row.otd.left(100);
    p.dol = row.dol.left(100);
    return p;
}

QString q(const QString& word) {
    return QLatin1Char('"') + word + QLatin1Char('"');
}

}  // namespace

// ---- Reading ----

core::Decimal Val(const QString& text) {
    return leadingNumber(text).value_or(core::Decimal());
}

std::vector<FileRow> ReadSinhron(const QString& text) {
    // The position of a tag in this list is its index in rec.values below, so the list and the
    // numbers 0 to 8 have to change together.
    const QStringList names = {
        QStringLiteral("Фамилия"),      QStringLiteral("Имя"),       QStringLiteral("Отчество"),
        QStringLiteral("ДатаРождения"), QStringLiteral("Отделение"), QStringLiteral("Должность"),
        QStringLiteral("Ставка"),       QStringLiteral("ВидОклада"), QStringLiteral("Статус")};
    const std::vector<xmlline::Record> records =
        xmlline::ReadRecords(text, QStringLiteral("Работник"), names);
    std::vector<FileRow> out;
    out.reserve(records.size());
    for (const xmlline::Record& rec : records) {
        FileRow r;
        QString otch = FormatName(rec.values[2]).trimmed();
        // A missing patronymic is written as a dash, giving "Иванов Иван -". Where the register
        // has just "Иванов Иван", the second pass of SobratPersons takes the dash out again to
        // bring the two together.
        if (otch.isEmpty()) otch = QStringLiteral("-");
        r.f1 = FormatName(rec.values[0]).trimmed() + QLatin1Char(' ') + FormatName(rec.values[1]).trimmed() +
               QLatin1Char(' ') + otch;
        r.f2 = rec.values[3].trimmed();
        r.f3 = rec.values[4].trimmed();
        r.f4 = rec.values[5].trimmed();
        r.f5 = rec.values[6].trimmed();
        r.f5.replace(QLatin1Char(','), QLatin1Char('.'));
        r.f6 = rec.values[7].trimmed();
        r.f7 = rec.values[8].trimmed();
        r.line = rec.fileLine;
        out.push_back(std::move(r));
    }
    return out;
}

// Reports values that are present but unreadable. An empty birth date or rate is passed over, one
// row may be faulted for both, and an empty result means there is nothing to show.
QString BadRowsText(const std::vector<FileRow>& rows, const QString& shownPath) {
    QString text;
    int listed = 0, more = 0;
    for (const FileRow& r : rows) {
        QString why;
        if (!r.f2.isEmpty() && !core::ctod(r.f2).isValid())
            why = QStringLiteral("дата рождения \"") + r.f2 + QStringLiteral("\" не читается как дата");
        if (!r.f5.isEmpty() && !leadingNumber(r.f5)) {
            if (!why.isEmpty()) why += QStringLiteral(", ");
            why += QStringLiteral("ставка \"") + r.f5 + QStringLiteral("\" не читается как число");
        }
        if (why.isEmpty()) continue;
        if (listed == kBadListed) {
            ++more;
            continue;
        }
        ++listed;
        text += kCr + QStringLiteral("строка ") + QString::number(r.line) + QStringLiteral(": ") + r.f1 +
                QStringLiteral(" - ") + why;
    }
    if (listed == 0) return QString();
    if (more > 0) text += kCr + QStringLiteral("и еще ") + QString::number(more) + QStringLiteral(".");
    return QStringLiteral("В файле ") + shownPath +
           QStringLiteral(" обнаружены записи, которые необходимо исправить при просмотре:") + text;
}

void FillFLorvek(data::Cursor& c, const std::vector<FileRow>& rows) {
    const int f[7] = {c.field(QStringLiteral("f1")), c.field(QStringLiteral("f2")),
                      c.field(QStringLiteral("f3")), c.field(QStringLiteral("f4")),
                      c.field(QStringLiteral("f5")), c.field(QStringLiteral("f6")),
                      c.field(QStringLiteral("f7"))};
    for (const FileRow& r : rows) {
        c.appendBlank();
        const QString* v[7] = {&r.f1, &r.f2, &r.f3, &r.f4, &r.f5, &r.f6, &r.f7};
        // A value longer than its column is cut first, so the grid and the comparison may see less
        // than the file holds.
        for (int i = 0; i < 7; ++i) c.setValue(f[i], core::Value(v[i]->left(c.fields()[size_t(f[i])].width)));
        c.commit();
    }
}

bool MeanRateFits(data::Cursor& c) {
    core::Decimal sum;
    long long n = 0;
    const int f = c.field(QStringLiteral("f5"));
    for (c.goTop(); !c.eof(); c.skip()) {
        sum = sum + Val(c.text(f));
        ++n;
    }
    if (n == 0) return false;
    const core::Decimal count(n);
    return !(sum * core::Decimal(4) < count) && !(sum > count * core::Decimal(5));
}

// ---- The comparison ----

std::vector<Person> SobratPersons(const std::vector<LrvRow>& lrv, std::vector<SinhRow>& file) {
    std::vector<Person> persons;
    QHash<QString, size_t> byFio;  // exact name + birth date -> first person
    auto key = [](const QString& fio, const QDate& d) { return fio + QChar(1) + dateKey(d); };
    for (const LrvRow& r : lrv) {
        const QString k = key(fioOf(r), r.bDate);
        auto it = byFio.constFind(k);
        size_t i;
        if (it == byFio.constEnd()) {
            // Positions are stored, not pointers, because persons goes on growing and growth may
            // move its elements.
            i = persons.size();
            persons.push_back(newLrvPerson(r));
            byFio.insert(k, i);
        } else {
            i = *it;
        }
        addLrvRow(persons[i], r);
    }
    // Pass 1: the first file row of each person by the upper-cased name.
    QHash<QString, size_t> firstRow;
    // Runs from the last row to the first because insert replaces the entry under an equal key. If
    // rows 3 and 7 share a name and date, 7 goes in and is then replaced by 3, so the first row in
    // file order is left.
    for (size_t j = file.size(); j-- > 0;) firstRow.insert(key(upperKey(file[j].f1), file[j].bDate), j);
    for (Person& p : persons) {
        const auto it = firstRow.constFind(key(upperKey(p.fio), p.bDate));
        if (it == firstRow.constEnd()) continue;
        SinhRow& row = file[*it];
        addFileRow(p, row);
        // Pass 2 skips rows marked here, or their rate would be added twice. With two file rows of
        // 0.5 for one person, the first is added in this pass and the second in the next, which
        // makes 1.00.
        row.found = true;
    }
    // Pass 2: the rest in file order, by the exact name, then without "-".
    for (SinhRow& row : file) {
        if (row.found) continue;
        const QString name = row.f1.trimmed();
        // Unlike pass 1, this lookup is sensitive to case and to Ё. It takes in a person's second
        // and further rows, and also persons the register lacks, whose later rows then meet under
        // the entry inserted below.
        auto it = byFio.constFind(key(fioField(name), row.bDate));
        if (it == byFio.constEnd()) {
            QString bare = name;
            bare.remove(QLatin1Char('-'));
            it = byFio.constFind(key(fioField(bare.trimmed()), row.bDate));
        }
        size_t i;
        if (it == byFio.constEnd()) {
            i = persons.size();
            persons.push_back(newFilePerson(row));
            const QString k = key(persons[i].fio, row.bDate);
            if (!byFio.contains(k)) byFio.insert(k, i);
        } else {
            i = *it;
        }
        addFileRow(persons[i], row);
    }
    return persons;
}

// Does the work of SobratPersons by searching the lists, with no hash tables, so its time grows
// with the product of their lengths. The matching rules are written out in both functions, and a
// change to one has to be repeated in the other for the two to agree.
std::vector<Person> SobratPersonsScan(const std::vector<LrvRow>& lrv, std::vector<SinhRow>& file) {
    std::vector<Person> persons;
    auto findExact = [&](const QString& fio, const QDate& d) -> Person* {
        for (Person& p : persons)
            if (p.fio == fio && p.bDate == d) return &p;
        return nullptr;
    };
    for (const LrvRow& r : lrv) {
        Person* p = findExact(fioOf(r), r.bDate);
        if (!p) {
            persons.push_back(newLrvPerson(r));
            // Taken after push_back, as growth may move the persons and invalidate older pointers.
            p = &persons.back();
        }
        addLrvRow(*p, r);
    }
    for (Person& p : persons)
        for (SinhRow& row : file)
            if (upperKey(row.f1) == upperKey(p.fio) && row.bDate == p.bDate) {
                addFileRow(p, row);
                row.found = true;
                break;
            }
    for (SinhRow& row : file) {
        if (row.found) continue;
        const QString name = row.f1.trimmed();
        Person* p = findExact(fioField(name), row.bDate);
        if (!p) {
            QString bare = name;
            bare.remove(QLatin1Char('-'));
            p = findExact(fioField(bare.trimmed()), row.bDate);
        }
        if (!p) {
            persons.push_back(newFilePerson(row));
            p = &persons.back();
        }
        addFileRow(*p, row);
    }
    return persons;
}

Outcome Sravnit(const std::vector<Person>& persons) {
    Outcome o;
    for (const Person& p : persons) {
        // The non-medical post is left out of both lists. The test looks at the one post a Person
        // keeps, that of the row it was made from.
        if (p.dol.trimmed() == kNeMed) continue;
        // A person can get up to two marks, one about part-time work and one about leave, because
        // the two tests of each pair exclude each other. Marks do not depend on the rates, so the
        // same person may also land in o.rates.
        auto mark = [&](const QString& text) { o.marks.push_back({p.fio, p.otd, p.dol, text}); };
        if (p.vneshLrv && !p.vneshSinh)
            mark(QStringLiteral(
                     "Работник указан в Лорвеке как внешний совместитель, а в файле Синхрон.xml слово ") +
                 q(QStringLiteral("внешний")) + QStringLiteral(" не указано."));
        if (p.vneshSinh && !p.vneshLrv)
            mark(QStringLiteral(
                "Работник указан в файле Синхрон.xml как внешний совместитель, а в Лорвеке такой "
                "информации не указано."));
        if (p.dekretLrv && !p.dekretSinh)
            mark(QStringLiteral("Работник указан в Лорвеке как находящйся в отпуске по рождению или уходу за "
                                "ребенком, а в файле Синхрон.xml слово ") +
                 q(QStringLiteral("декрет")) + QStringLiteral(" не указано."));
        if (p.dekretSinh && !p.dekretLrv)
            mark(
                QStringLiteral("Работник указан в файле Синхрон.xml как находящйся в отпуске по рождению или "
                               "уходу за ребенком, а в Лорвеке такой информации не указано."));
        if (p.stavLrv != p.stavOrg) o.rates.push_back(p);
    }
    return o;
}

std::vector<LrvRow> ReadLorvek() {
    QHash<int, QString> dolName, otdName;
    for (auto [alias, code, name, map] :
         {std::tuple{"rDol", "cDol", "Dol", &dolName}, std::tuple{"rOtd", "cOtd", "Otd", &otdName}}) {
        data::Cursor& d = cursor(alias);
        data::CursorState keep(d);
        // With the filter off, codes hidden from the current view of the dictionary are found too.
        // Where a code occurs twice, the name met first stays.
        d.clearFilter();
        d.setOrder(QString());
        const int fc = d.field(QString::fromLatin1(code)), fn = d.field(QString::fromLatin1(name));
        for (d.goTop(); !d.eof(); d.skip())
            if (!map->contains(d.value(fc).toInt())) map->insert(d.value(fc).toInt(), d.text(fn).trimmed());
    }
    data::Cursor& l = cursor("Lorvek");
    data::CursorState keep(l);
    l.clearFilter();
    // Persons are made in the sequence of these rows, so the order sets both the sequence of the
    // protocol and which of a person's rows gives the department and post.
    l.setOrder(QStringLiteral("Fio"));
    l.refresh();
    const int fFam = l.field(QStringLiteral("Fam")), fIm = l.field(QStringLiteral("Im")),
              fOtch = l.field(QStringLiteral("Otch")), fB = l.field(QStringLiteral("bDate")),
              fStav = l.field(QStringLiteral("Stav")), fSt = l.field(QStringLiteral("cStatusLrv")),
              fVid = l.field(QStringLiteral("cVidOkl")), fDol = l.field(QStringLiteral("cDol")),
              fOtd = l.field(QStringLiteral("cOtd")), fNo = l.field(QStringLiteral("NoLorvek"));
    std::vector<LrvRow> rows;
    for (l.goTop(); !l.eof(); l.skip()) {
        if (l.logical(fNo)) continue;
        LrvRow r;
        r.fam = l.text(fFam);
        r.im = l.text(fIm);
        r.otch = l.text(fOtch);
        r.bDate = l.date(fB);
        r.stav = l.number(fStav);
        r.cStatusLrv = l.value(fSt).toInt();
        r.cVidOkl = l.value(fVid).toInt();
        r.dol = dolName.value(l.value(fDol).toInt());
        r.otd = otdName.value(l.value(fOtd).toInt());
        rows.push_back(std::move(r));
    }
    return rows;
}

// Reads the cursor and not the rows first parsed, so that the user's corrections count. A rate
// that is not a number becomes zero here. The result has one entry per cursor row, in cursor
// order, which the marking of f10 relies on.
std::vector<SinhRow> ReadFLorvek(data::Cursor& c) {
    std::vector<SinhRow> rows;
    data::CursorState keep(c);
    auto t = [&](const char* f) { return c.text(c.field(QString::fromLatin1(f))); };
    for (c.goTop(); !c.eof(); c.skip()) {
        SinhRow r;
        r.f1 = t("f1");
        r.bDate = core::ctod(t("f2").trimmed());
        r.otd = t("f3").trimmed();
        r.dol = t("f4").trimmed();
        r.stav = Val(t("f5"));
        r.vid = t("f6");
        r.status = t("f7");
        rows.push_back(std::move(r));
    }
    return rows;
}

// Writes the status dates of the register first and the success stamp last, so the stamp is not
// set while dates are missing. If a write throws a std::exception, the dates already written are
// put back, StampSinhr(false) is called and the exception's text goes to reason, which is left
// alone on success.
bool ZapisatUspeh(QString& reason) {
    const QDate month = shell::var::DateOtch.get();
    data::Cursor& l = cursor("Lorvek");
    std::vector<std::pair<uint32_t, QDate>> written;  // the rows and their dates before
    {
        data::CursorState keep(l);
        l.clearFilter();
        l.setOrder(QString());
        l.refresh();
        std::vector<std::pair<uint32_t, QDate>> todo;
        const int fNo = l.field(QStringLiteral("NoLorvek")), fSt = l.field(QStringLiteral("cStatusLrv")),
                  fDs = l.field(QStringLiteral("DateStatus"));
        for (l.goTop(); !l.eof(); l.skip()) {
            const int st = l.value(fSt).toInt();
            if (l.logical(fNo) || st < 1 || st > 3) continue;
            const QDate old = l.date(fDs);
            // Rows are collected here and written in a second loop, so that the walk is not
            // disturbed by writes to the table it goes through. A row whose date would come out
            // the same is not touched.
            if (statusdates::NovDateStatus(st, old, month) != old) todo.push_back({l.recno(), old});
        }
        try {
            for (const auto& [recno, old] : todo) {
                l.goTo(recno);
                const QDate now = statusdates::NovDateStatus(l.value(fSt).toInt(), l.date(fDs), month);
                // A row with another outcome is left out of written, so the undo does not put an
                // old date over something this call did not write.
                if (statusdates::WriteDataStatus(l, recno, now) == statusdates::WriteOutcome::Written)
                    written.push_back({recno, old});
            }
            sinhstamp::StampSinhr(true);
            return true;
        } catch (const std::exception& e) {
            reason = QString::fromUtf8(e.what());
        }
        // Undone from the last to the first, each row under its own try, so that one which cannot
        // be restored does not keep the others from it. The reason reported stays that of the
        // first failure.
        for (auto it = written.rbegin(); it != written.rend(); ++it) {
            try {
                statusdates::WriteDataStatus(l, it->first, it->second);
            } catch (...) {
            }
        }
    }
    try {
        sinhstamp::StampSinhr(false);
    } catch (...) {
    }
    return false;
}

bool DoSinhrZanStav(data::Cursor& fLorvek) {
    data::Session& ses = shell::Sess();
    forms::dialogs().showWait(QStringLiteral("Идет загрузка данных ..."));
    std::vector<SinhRow> file = ReadFLorvek(fLorvek);
    const std::vector<Person> persons = SobratPersons(ReadLorvek(), file);
    {
        // f10 marks the rows matched to a register person.
        data::CursorState keep(fLorvek);
        // Row j of file is taken to be the j-th row of the cursor, which holds as long as nothing
        // is added, deleted or reordered between ReadFLorvek and this loop.
        size_t j = 0;
        const int f10 = fLorvek.field(QStringLiteral("f10"));
        for (fLorvek.goTop(); !fLorvek.eof() && j < file.size(); fLorvek.skip(), ++j) {
            fLorvek.setValue(f10, core::Value(file[j].found ? QStringLiteral("Найден") : QString()));
            fLorvek.commit();
        }
    }
    const Outcome o = Sravnit(persons);
    forms::dialogs().clearWait();
    const int selected = ses.selectedArea();
    auto print = [&](const char* cursorName, const QString& layout,
                     const std::function<void(data::Cursor&)>& fill) {
        data::Cursor& c = UseTempPrg(ses, QString::fromLatin1(cursorName));
        // Lives until the lambda returns, after PrintRep, so the report still finds its cursor.
        // The cursor has to be filled, put on its first row and selected before the report runs.
        formkit::TempCursorScope close(ses, QString::fromLatin1(cursorName), selected);
        fill(c);
        c.goTop();
        ses.select(QString::fromLatin1(cursorName));
        PrintRep(layout, QString(), core::Value(kProtokol));
    };
    // Differences in rates come first. When there are some, that protocol alone is printed and the
    // marks wait until the rates agree, though the flags they rest on are among the columns of
    // SinhStav.
    if (o.rates.empty()) {
        OkMes(QStringLiteral("Несоответствий по количеству занятых ставок не обнаружено."));
        if (!o.marks.empty()) {
            OkMesAlarm(
                QStringLiteral("Синхронизация НЕ проведена, так как выявлены нестыковки внешних "
                               "совместителей и работников, находящихся в отпуске по рождению или уходу "
                               "за ребенком в Лорвеке с содержимым файла Синхрон.xml, далее в протоколе "
                               "синхронизации будут отображены нестыковки, которые необходимо устранить."));
            print("SinhVneshDekret", QStringLiteral("SinhVneshDekret"), [&](data::Cursor& c) {
                for (const Mark& m : o.marks) {
                    data::Record r;
                    r.set(QStringLiteral("Fio"), core::Value(m.fio));
                    r.set(QStringLiteral("Otd"), core::Value(m.otd));
                    r.set(QStringLiteral("Dol"), core::Value(m.dol));
                    r.set(QStringLiteral("CommSinh"), core::Value(m.comment.left(220)));
                    c.appendRecord(r);
                }
            });
        }
    } else {
        OkMesAlarm(
            QStringLiteral("Синхронизация НЕ проведена, так как выявлены отличия занятых ставок в Лорвеке, "
                           "со списком списком занятых ставок в файле Синхрон.xml, далее в протоколе "
                           "синхронизации будут отображены нестыковки, которые необходимо устранить."));
        print("SinhStav", QStringLiteral("SinhZanStav"), [&](data::Cursor& c) {
            for (const Person& p : o.rates) {
                data::Record r;
                r.set(QStringLiteral("Fio"), core::Value(p.fio));
                r.set(QStringLiteral("bDate"), core::Value(p.bDate));
                r.set(QStringLiteral("Otd"), core::Value(p.otd));
                r.set(QStringLiteral("Dol"), core::Value(p.dol));
                r.set(QStringLiteral("StavLrv"), core::Value(p.stavLrv));
                r.set(QStringLiteral("StavOrg"), core::Value(p.stavOrg));
                r.set(QStringLiteral("cStatusLrv"), core::Value(p.cStatusLrv));
                r.set(QStringLiteral("DekretLrv"), core::Value(p.dekretLrv));
                r.set(QStringLiteral("DekretSinh"), core::Value(p.dekretSinh));
                r.set(QStringLiteral("VneshLrv"), core::Value(p.vneshLrv));
                r.set(QStringLiteral("VneshSinh"), core::Value(p.vneshSinh));
                c.appendRecord(r);
            }
        });
    }
    if (!o.success()) {
        sinhstamp::StampSinhr(false);
        return false;
    }
    QString reason;
    if (!ZapisatUspeh(reason)) {
        ErrorMes(QStringLiteral("Синхронизация не записана: ") + reason + QStringLiteral("."));
        return false;
    }
    OkMes(QStringLiteral("Синхронизация УСПЕШНО проведена."));
    return true;
}

// ---- Editing a file row ----

const core::RuleSet<EditState>& SaveRules() {
    using R = core::Rule<EditState>;
    // Built on the first call and shared afterwards. A predicate returns true when its rule is
    // broken, and the text behind it is the message. Rules 1 and 1a exclude each other by
    // svobStav: one demands a value from the list, the other a value from 0 to 2, so 1.3 passes
    // only when svobStav is set.
    static const core::RuleSet<EditState> rules = {
        R(
            "1",
            [](const EditState& e) {
                if (e.svobStav) return false;
                static const char* const allowed[] = {"0",    "0.25", "0.5",  "0.75", "1",
                                                      "1.25", "1.5",  "1.75", "2"};
                for (const char* a : allowed)
                    if (e.stav == *core::Decimal::parse(a)) return false;
                return true;
            },
            "Ставка не совпадает ни с одним из следующих значений : \r0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, "
            "1.75, 2."),
        R(
            "1a",
            [](const EditState& e) {
                return e.svobStav && (e.stav < core::Decimal() || e.stav > core::Decimal(2));
            },
            "Ставка не попадает в диапазон от 0 до 2."),
        R(
            "2",
            [](const EditState& e) {
                if (!e.bDate.isValid()) return true;
                // (month - birth) / 365.25 from 18 to 90: compared in whole quarter days.
                const long long days4 = 4LL * e.bDate.daysTo(e.dateOtch);
                // A year of 365.25 days is 1461 quarter days, so the test stays in whole numbers.
                // The lower limit is 26298: 6574 days make 26296 and are refused, 6575 make 26300
                // and pass. The upper one is 131490: 32872 days still pass and 32873 do not. If
                // dateOtch is invalid, daysTo gives 0 and the row is refused.
                return days4 < 18LL * 1461 || days4 > 90LL * 1461;
            },
            "Возраст работника выходит за переделы 18-90 лет."),
        R(
            "3", [](const EditState& e) { return e.fio.trimmed().isEmpty(); }, "ФИО работника не указано."),
    };
    return rules;
}

QString TestSinhrZanStav(const EditState& e) {
    const core::Verdict v = SaveRules().run(e);
    return v.blocked() ? v.error : QString();
}

// ---- Procedures ----

void Sinhron() {
    QDate dt;
    if (data::Cursor* r = shell::Sess().find(QStringLiteral("RecvLpu")); r) {
        // Read afresh, because the stamp may have changed since the table was opened. Without the
        // table, or with no row in it, dt stays invalid and the form is shown all the same.
        r->refresh();
        r->goTop();
        if (!r->eof()) dt = r->date(r->field(QStringLiteral("DtSinhStav")));
    }
    SinhronForm form(QStringLiteral("Синхронизация была проведена по состоянию на ") + core::dtoc(dt) +
                     QStringLiteral("."));
    form.exec();
}

void DoSinhronXml() {
    const QString path = zagruzshtat::ChooseXmlFile(
        QStringLiteral("Синхрон.xml"), QStringLiteral("Выбор файла Синхрон.xml"), QStringLiteral("Файл"));
    if (!path.isEmpty()) OkDoSinhronXml(path);
}

void OkDoSinhronXml(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const std::optional<QByteArray> file = formkit::ReadImportFile(path);
    if (!file) return;
    const QByteArray& bytes = *file;
    data::Session& ses = shell::Sess();
    // Remembered before UseTempPrg makes its cursor; the scope object below selects it again on
    // each way out after that, the early returns included.
    const int selected = ses.selectedArea();
    forms::dialogs().showWait(QStringLiteral("Идет загрузка файла."));
    const std::vector<FileRow> rows = ReadSinhron(xmlline::DecodeFile(bytes));
    forms::dialogs().clearWait();
    data::Cursor& fl = UseTempPrg(ses, QStringLiteral("fLorvek"));
    formkit::TempCursorScope close(ses, QStringLiteral("fLorvek"), selected);
    FillFLorvek(fl, rows);
    if (fl.recordCount() == 0) {
        OkMes(QStringLiteral("Данных в файле Синхрон.xml не обнаружено.") + kCr + kSoobsh);
        OkMes(QStringLiteral("Процесс завершен."));
        return;
    }
    // Tested before the user sees the rows: a file that fails is turned away as a whole, while
    // single bad rows are merely announced and left to be corrected in the grid.
    if (!MeanRateFits(fl)) {
        OkMes(QStringLiteral("Несоответствие структуры файла.") + kCr +
              QStringLiteral("Синхронизация не проведена.") + kCr + kSoobsh);
        OkMes(QStringLiteral("Процесс завершен."));
        return;
    }
    if (const QString bad = BadRowsText(rows, shown); !bad.isEmpty()) OkMesAlarm(bad);
    // MeanRateFits left the cursor past its end, and the grid takes its row from the cursor.
    fl.goTop();
    ses.select(QStringLiteral("fLorvek"));
    {
        // The block ends the form, with its grid and model, before the comparison walks the
        // cursor. The result of exec is not asked for, so leaving the dialog by its button or by
        // Escape leads on to DoSinhrZanStav either way.
        BrowSinhrZanStavForm form(fl);
        form.exec();
    }
    DoSinhrZanStav(fl);
    OkMes(QStringLiteral("Процесс завершен."));
}

// ---- Dialogs ----

namespace {

QLineEdit* field(QWidget* parent, const char* name, const QString& caption, int y, int w) {
    auto* l = new QLabel(caption, parent);
    l->setGeometry(12, y + 3, 130, 22);
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(150, y, w, 26);
    return e;
}

}  // namespace

SinhronForm::SinhronForm(const QString& dateSinhrDate) : myform(640, 400) {
    setObjectName(QStringLiteral("Sinhron"));
    setWindowTitle(kCaption);
    DateSinhrDate = new QLineEdit(dateSinhrDate, this);
    DateSinhrDate->setObjectName(QStringLiteral("DateSinhrDate"));
    DateSinhrDate->setReadOnly(true);
    DateSinhrDate->setGeometry(12, 12, 616, 26);
    formkit::note(QStringLiteral(
                      "Для синхронизации Лорвека и списка занятых ставок необходим файл Sinhron.xml (КЛИВ)."),
                  this, QRect(12, 50, 616, 40));
    // Complect's row is among the run's variables; an older Complect has no such column.
    const QString prikaz = shell::Vars().isDeclared(QStringLiteral("PrikazSinh"))
                               ? shell::VarText(QStringLiteral("PrikazSinh")).trimmed()
                               : QString();
    formkit::note(
        QStringLiteral("Синхронизацию Лорвека и списка занятых ставок необходимо проводить ежемесячно") +
            (prikaz.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (") + prikaz + QStringLiteral(")")),
        this, QRect(12, 96, 616, 50));
    formkit::note(
        QStringLiteral(
            "При выполнении пункта \"Интеграция (загрузка из кадровой программы МО, персонал)\"  (см. "
            "раздел 10 инструкции к Лорвеку) синхронизация будет проведена автоматически."),
        this, QRect(12, 152, 616, 60));
    formkit::note(
        QStringLiteral(
            "Порядок синхронизации, а также проблемы, которые могут возникнуть, подробно описаны в "
            "разделе 7 инструкции к программе (инструкция вызывается последовательным выбором пунктов "
            "меню \"Сервис\", \"Инструкция к программе\")."),
        this, QRect(12, 218, 616, 80));
    OkSinhron = formkit::button(this, "OkSinhron", QStringLiteral("Выполнить"), QRect(12, 350, 130, 30),
                                [] { DoSinhronXml(); });
    Exit->setGeometry(538, 351, 90, 28);
}

BrowSinhrZanStavForm::BrowSinhrZanStavForm(data::Cursor& c) : myform(1000, 560), c_(c) {
    setObjectName(QStringLiteral("BrowSinhrZanStav"));
    setWindowTitle(QStringLiteral("Редактирование содержимого файла Синхрон.xml"));
    // The model is given the cursor itself, so what is edited here is what ReadFLorvek reads
    // later. The columns are plain texts, which lets an unreadable date or rate be seen as it
    // came.
    model_ = new forms::CursorModel(c, this);
    model_->addColumn(QStringLiteral("ФИО"), QStringLiteral("f1"));
    model_->addColumn(QStringLiteral("Дата рождения"), QStringLiteral("f2"));
    model_->addColumn(QStringLiteral("Отделение"), QStringLiteral("f3"));
    model_->addColumn(QStringLiteral("Должность"), QStringLiteral("f4"));
    model_->addColumn(QStringLiteral("Ставка"), QStringLiteral("f5"));
    model_->addColumn(QStringLiteral("Вид оклада"), QStringLiteral("f6"));
    model_->addColumn(QStringLiteral("Статус в Лорвеке"), QStringLiteral("f7"));
    Grid1 = new forms::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setCursorModel(model_);
    Grid1->setGeometry(10, 10, 980, 470);
    Grid1->setTabKeyNavigation(false);
    Grid1->setWordWrap(false);
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 8);
    const int widths[] = {230, 95, 190, 190, 60, 90, 110};
    for (int i = 0; i < 7; ++i) Grid1->setColumnWidth(i, widths[i]);
    Dobav = formkit::button(this, "Dobav", QStringLiteral("Добавить"), QRect(10, 496, 120, 30),
                            [this] { EditSinhrZanStav(QStringLiteral("APPEND")); });
    Redakt = formkit::button(this, "Redakt", QStringLiteral("Редактировать"), QRect(136, 496, 130, 30),
                             [this] { EditSinhrZanStav(QStringLiteral("EDIT")); });
    Udal = formkit::button(this, "Udal", QStringLiteral("Удалить"), QRect(272, 496, 120, 30),
                           [this] { Delete(); });
    Exit->setText(QStringLiteral("Продолжить"));
    Exit->setGeometry(880, 497, 110, 28);
    connect(Grid1, &forms::Grid::rowChanged, this, [this] { refreshButtons(); });
    Grid1->syncToCursor();
    // Called once directly, as the buttons need their state even if no rowChanged came while the
    // grid was set up.
    refreshButtons();
    setFocusProxy(Grid1);
}

BrowSinhrZanStavForm::~BrowSinhrZanStavForm() {
    // The grid goes before the model it shows. Both are children of the form, which would
    // otherwise delete them itself later; deleting them here takes them off its list of children,
    // so it does not happen twice.
    delete Grid1;
    delete model_;
}

void BrowSinhrZanStavForm::refreshButtons() {
    const bool named = !c_.eof() && !c_.text(c_.field(QStringLiteral("f1"))).trimmed().isEmpty();
    Redakt->setEnabled(named);
    Udal->setEnabled(named);
}

void BrowSinhrZanStavForm::EditSinhrZanStav(const QString& mode) {
    // The keyboard reaches this method through KeyPress without passing the button, so the
    // button's state is asked here as well. Adding does not depend on the current row.
    if (mode == QLatin1String("EDIT") && !Redakt->isEnabled()) return;
    {
        EditSinhrZanStavForm form(c_, mode);
        form.exec();
    }
    Grid1->refresh();
    Grid1->syncToCursor();
    refreshButtons();
    Grid1->setFocus();
}

bool BrowSinhrZanStavForm::Delete() {
    if (!Udal->isEnabled()) return false;
    if (!Continue(QStringLiteral("удалить запись ?"))) return false;
    c_.deleteRecord();
    c_.commit();
    // The deleted row cannot stay current, so the cursor moves to the first one before the grid
    // follows it.
    c_.goTop();
    Grid1->refresh();
    Grid1->syncToCursor();
    refreshButtons();
    OkMes(QStringLiteral("Запись удалена."));
    Grid1->setFocus();
    return true;
}

bool BrowSinhrZanStavForm::KeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return GridListKeys(e, focusWidget(), Grid1, Dobav, [this] { EditSinhrZanStav(QStringLiteral("EDIT")); });
}

EditSinhrZanStavForm::EditSinhrZanStavForm(data::Cursor& c, const QString& mode)
    : myform(560, 330), c_(c), mode_(mode) {
    setObjectName(QStringLiteral("EditSinhrZanStav"));
    setWindowTitle(QStringLiteral("Редактирование записи (синхронизация)"));
    Fio = field(this, "Fio", QStringLiteral("ФИО"), 12, 396);
    bDate = field(this, "bDate", QStringLiteral("Дата рождения"), 46, 110);
    bDate->setInputMask(QStringLiteral("99.99.9999;_"));
    Otd = field(this, "Otd", QStringLiteral("Отделение"), 80, 396);
    Dlgn = field(this, "Dlgn", QStringLiteral("Должность"), 114, 396);
    Stav = field(this, "Stav", QStringLiteral("Ставка"), 148, 60);
    Stav->setInputMask(QStringLiteral("9.99"));
    auto combo = [this](const char* name, const QString& caption, const QString& item, int y) {
        auto* l = new QLabel(caption, this);
        l->setGeometry(12, y + 3, 130, 22);
        auto* b = new QComboBox(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setEditable(true);
        b->addItem(QString());
        b->addItem(item);
        b->setGeometry(150, y, 160, 26);
        return b;
    };
    VidOkl = combo("VidOkl", QStringLiteral("Вид оклада"), QStringLiteral("внешний"), 182);
    StatusLrv = combo("StatusLrv", QStringLiteral("Статус в Лорвеке"), QStringLiteral("декрет"), 216);
    connect(Fio, &QLineEdit::editingFinished, this, [this] { Fio->setText(FormatFio(Fio->text())); });
    if (mode_ == QLatin1String("EDIT") && !c_.eof()) {
        auto t = [&](const char* f) { return c_.text(c_.field(QString::fromLatin1(f))).trimmed(); };
        Fio->setText(t("f1"));
        const QDate d = core::ctod(t("f2"));
        // A date that does not read is shown as an empty field, not as the text in the file. Rule
        // 2 then holds the row back until a date is typed in.
        bDate->setText(d.isValid() ? core::dtoc(d) : QString());
        Otd->setText(t("f3"));
        Dlgn->setText(t("f4"));
        // The mask wants one digit before the point and two behind it, so a rate of 1 from the
        // file is put in as 1.00.
        Stav->setText(Val(t("f5")).round(2).toString(2));
        VidOkl->setCurrentText(t("f6"));
        StatusLrv->setCurrentText(t("f7"));
    } else {
        Stav->setText(QStringLiteral("0.00"));
    }
    Zapis = formkit::button(this, "Zapis", QStringLiteral("Записать"), QRect(12, 280, 130, 30),
                            [this] { SaveSinhrZanStav(); });
    Exit->setGeometry(458, 281, 90, 28);
}

// Gathers what the rules look at, the two values from outside the form included, so that
// TestSinhrZanStav needs neither widgets nor global variables.
EditState EditSinhrZanStavForm::state() const {
    EditState e;
    e.fio = Fio->text().trimmed();
    e.bDate = core::ctod(bDate->text().trimmed());
    e.otd = Otd->text().trimmed();
    e.dlgn = Dlgn->text().trimmed();
    QString s = Stav->text().trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    e.stav = Val(s);
    e.vidOkl = VidOkl->currentText().trimmed();
    e.statusLrv = StatusLrv->currentText().trimmed();
    e.svobStav = LpuInList(spislpu::SvobStav, shell::var::cLpu.get());
    e.dateOtch = shell::var::DateOtch.get();
    return e;
}

bool EditSinhrZanStavForm::SaveSinhrZanStav() {
    const EditState e = state();
    if (const QString err = TestSinhrZanStav(e); !err.isEmpty()) {
        ErrorMes(err);
        return false;
    }
    if (!Continue(QStringLiteral("записать ?"))) return false;
    if (mode_ == QLatin1String("APPEND")) {
        c_.appendBlank();
        // From now on the new row is the one being edited. The form stays open after saving, and a
        // second press of the button must overwrite that row and not append another.
        mode_ = QStringLiteral("EDIT");
    }
    // Values go back as text, since ReadFLorvek parses them again: the date is written by dtoc to
    // be read with ctod, and the rate gets two places, such as 0.50.
    auto set = [&](const char* f, const QString& v) { c_.setValue(QString::fromLatin1(f), core::Value(v)); };
    set("f1", e.fio);
    set("f2", e.bDate.isValid() ? core::dtoc(e.bDate) : QString());
    set("f3", e.otd);
    set("f4", e.dlgn);
    set("f5", e.stav.round(2).toString(2).trimmed());
    set("f6", e.vidOkl);
    set("f7", e.statusLrv);
    c_.commit();
    forms::dialogs().showWait(QStringLiteral("Запись произведена"));
    forms::dialogs().clearWait();
    return true;
}

}  // namespace sinhron
