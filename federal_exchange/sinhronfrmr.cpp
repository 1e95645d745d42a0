/*
 * Compares the staff register with a workbook exported from the federal portal and reports who is
 * missing on either side. The form starts DoSinhronFrmr, which loads the workbook, blanks the
 * organisation on rows of other organisations and stores the rows in the temporary table fLorvek.
 * OkDoSinhronFrmr reads them back, so it needs that table open, and passes them with the
 * register's rows to sinhron::Compare, which works on plain vectors without tables or dialogs.
 * Without differences today's date is stamped into the organisation's row; otherwise a protocol is
 * printed. The two options travel through shared variables bound to the check boxes.
 */
#include "federal_exchange/sinhronfrmr.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <unordered_map>

#include "federal_exchange/variables.h"
#include "platform/core/clock.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/office/sheet.h"
#include "register/commonlorvek.h"
#include "register/lorvekrow.h"
#include "shell/commondlg.h"
#include "shell/dolfilters.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/recvlpu.h"
#include "shell/tempcursors.h"
#include "shell/variables.h"

namespace sinhron {

const QStringList kPersonTitles = {QStringLiteral("СНИЛС"), QStringLiteral("ФИО"),
                                   QStringLiteral("Мед. организация по основной должности"),
                                   QStringLiteral("Основная должность")};

namespace {

// A column is taken only when the workbook holds it as text: a SNILS stored as a number is no
// SNILS of the register's form.
QString textCell(const std::vector<core::Value>& row, size_t col) {
    // Rows may be shorter than four cells; a missing cell reads as empty text.
    if (col >= row.size()) return QString();
    const core::Value& v = row[col];
    return v.type() == core::ValueType::Text ? v.text() : QString();
}

// Texts are compared without surrounding blanks, letters by case.
struct Key {
    // Both parts must agree for a match, so the right SNILS under a differently spelt name counts
    // as another person. The fields hold texts already trimmed by whoever builds the key.
    QString snils;
    QString fio;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    // The multiplier keeps the two halves apart: without it, a key whose texts are equal would
    // hash to 0, and swapping the texts would give the same hash.
    size_t operator()(const Key& k) const { return qHash(k.snils) ^ (qHash(k.fio) * 31u); }
};

}  // namespace

// Turns the raw cells into rows and tells whether the title row was there. Titles are looked for
// in the very first row; columns A, B and D are compared and column C is not. An empty sheet
// leaves titlesOk at its default and gives no rows.
PersonSheet ReadPersonSheet(const office::ReadSheet& sheet) {
    PersonSheet out;
    if (!sheet.rows.empty()) {
        const auto& first = sheet.rows.front();
        out.titlesOk = textCell(first, 0).trimmed() == kPersonTitles[0] &&
                       textCell(first, 1).trimmed() == kPersonTitles[1] &&
                       textCell(first, 3).trimmed() == kPersonTitles[3];
    }
    for (const auto& row : sheet.rows) {
        PortalRow r;
        r.snils = textCell(row, 0);
        r.fio = textCell(row, 1);
        r.mo = textCell(row, 2);
        r.post = textCell(row, 3);
        // Without a SNILS or a name there is nothing to match by. This also drops a row whose
        // SNILS cell is a number, since textCell gives empty text for it.
        if (r.snils.trimmed().isEmpty() || r.fio.trimmed().isEmpty()) continue;
        // The title row would otherwise pass as a person. It is recognised by its first cell
        // wherever it stands, so a repeated title row is skipped too.
        if (r.snils.trimmed() == kPersonTitles[0]) continue;
        out.rows.push_back(std::move(r));
    }
    return out;
}

PersonSheet ReadPersonXls(const QString& nativePath) {
    const std::vector<office::ReadSheet> sheets = office::readXls(nativePath);
    // Only the first sheet is used. A workbook without sheets gives an empty result, which the
    // caller reports like a sheet without data.
    if (sheets.empty()) return {};
    return ReadPersonSheet(sheets.front());
}

// Guesses whose export this is: the organisation named on the most rows. The tally is left in
// counts when the caller passes it, in the order of first appearance, and any earlier content is
// cleared. The result is empty when no row names an organisation.
QString OwnOrganisation(const std::vector<PortalRow>& rows, std::vector<std::pair<QString, int>>* counts) {
    std::vector<std::pair<QString, int>> local;
    std::vector<std::pair<QString, int>>& c = counts ? *counts : local;
    c.clear();
    // Maps a name to its position in the tally. Positions are kept rather than pointers, because
    // push_back may move the elements.
    QHash<QString, size_t> at;
    for (const PortalRow& r : rows) {
        const QString mo = r.mo.trimmed();
        if (mo.isEmpty()) continue;  // no organisation named: counts for none
        auto it = at.find(mo);
        if (it == at.end()) {
            at.insert(mo, c.size());
            c.push_back({mo, 1});
        } else {
            ++c[*it].second;
        }
    }
    // Ascending by count, equal counts in the order of first appearance: the last one wins.
    QString own;
    int best = -1;
    for (const auto& [mo, n] : c)
        if (n >= best) {
            best = n;
            own = mo;
        }
    return own;
}

// Marks foreign rows by emptying their organisation instead of deleting them. Compare relies on
// this: a non-empty organisation means the own one, while the emptied rows remain available for
// checking external part-timers.
void KeepOwnOrganisation(std::vector<PortalRow>& rows, const QString& own) {
    for (PortalRow& r : rows)
        if (r.mo.trimmed() != own) r.mo.clear();
}

// Builds the name in the form the workbook is compared with: non-blank parts, trimmed, one space
// between them. A dash for the patronymic counts as none, so "Petrov ", "Ivan" and "-" give
// "Petrov Ivan". Blanks inside a part are left alone.
QString SinhronFio(const QString& fam, const QString& im, const QString& otch) {
    QStringList parts;
    const QString o = otch.trimmed() == QStringLiteral("-") ? QString() : otch;
    for (const QString& p : {fam, im, o})
        if (!p.trimmed().isEmpty()) parts << p.trimmed();
    return parts.join(QLatin1Char(' '));
}

// Works in passes whose order matters: main posts are listed first, then matched against the
// workbook, then the unmatched workbook rows are added, then missing external part-timers, and the
// options are applied last. It sets the found flag in portal but neither adds, removes nor
// reorders its rows; the caller relies on that to get back to its records by index.
Outcome Compare(std::vector<PortalRow>& portal, const std::vector<RegisterRow>& reg, const Options& options,
                const std::function<bool(int cDol)>& reported) {
    Outcome out;
    std::vector<SinhronRow>& rows = out.rows;
    // Main posts, a person once (the first row by name).
    QSet<QString> snilsSeen;
    for (const RegisterRow& r : reg) {
        // Excluded rows are passed over before their SNILS is remembered, so an excluded row does
        // not hide a later valid one of the same person.
        if (r.excluded || r.cVidOkl != 1) continue;
        const QString snils = r.snils.trimmed();
        if (snilsSeen.contains(snils)) continue;
        snilsSeen.insert(snils);
        SinhronRow s;
        s.pensN = r.snils;
        s.fio = r.fio;
        s.otd = r.otd;
        s.dlgn = r.dlgn;
        s.cDol = r.cDol;
        s.okNoFrmr = r.okNoFrmr;
        rows.push_back(std::move(s));
    }
    // The first workbook row of the own organisation for each SNILS and name.
    std::unordered_map<Key, size_t, KeyHash> firstOwn;
    std::unordered_map<Key, size_t, KeyHash> firstAny;
    for (size_t i = 0; i < portal.size(); ++i) {
        const Key k{portal[i].snils.trimmed(), portal[i].fio.trimmed()};
        // try_emplace keeps the index already there, so the earliest row wins for each key. This
        // map takes every row, the other one only rows whose organisation survived
        // KeepOwnOrganisation.
        firstAny.try_emplace(k, i);
        if (!portal[i].mo.trimmed().isEmpty()) firstOwn.try_emplace(k, i);
    }
    for (SinhronRow& s : rows) {
        // A match marks both sides: the workbook row, so that the next pass does not report it as
        // unknown to the register, and the result row as present on the portal.
        const auto it = firstOwn.find(Key{s.pensN.trimmed(), s.fio.trimmed()});
        if (it == firstOwn.end()) continue;
        portal[it->second].found = true;
        s.okFrmr = true;
    }
    // Workers of the own organisation on the portal that the register does not hold so.
    for (const PortalRow& p : portal) {
        // Runs after the matching pass, since before it no row would carry the found mark and the
        // whole organisation would be reported.
        if (p.mo.trimmed().isEmpty() || p.found) continue;
        SinhronRow s;
        s.pensN = p.snils;
        s.fio = p.fio;
        // The post comes as the workbook words it, because these rows have no code to look a name
        // up by.
        s.dlgn = p.post;
        s.noLorvek = true;
        rows.push_back(std::move(s));
    }
    // External part-timers: their main post lies elsewhere, so every workbook row counts.
    for (const RegisterRow& r : reg) {
        if (r.excluded || r.cVidOkl != 3) continue;
        // Part-timers found on the portal are not listed at all; those added below are missing
        // there and keep okFrmr unset. Unlike main posts they are not reduced to one row per
        // person.
        if (firstAny.count(Key{r.snils.trimmed(), r.fio.trimmed()})) continue;
        SinhronRow s;
        s.pensN = r.snils;
        s.fio = r.fio;
        s.otd = r.otd;
        s.dlgn = r.dlgn;
        s.cDol = r.cDol;
        s.okNoFrmr = r.okNoFrmr;
        rows.push_back(std::move(s));
    }
    // The options; portal rows carry post code 0 and are never left out for their post.
    std::erase_if(rows, [&](const SinhronRow& s) {
        if (!options.vseDlgn && s.cDol != 0 && !reported(s.cDol)) return true;
        if (!options.sinhrNoFrmr && !s.okFrmr && s.okNoFrmr) return true;
        return false;
    });
    for (SinhronRow& s : rows) {
        if (!s.differs()) continue;
        // The group decides where a row stands in the protocol: 1 for someone missing on the
        // portal, 2 for someone missing in the register. Rows without a difference skip this and
        // are hidden later by the filter on RegSinhron.
        s.regSinhron = s.noLorvek ? 2 : 1;
        if (s.noLorvek)
            ++out.kolNoLorvek;
        else
            ++out.kolNoFrmr;
    }
    return out;
}

}  // namespace sinhron

namespace {

using shell::Sess;

constexpr QChar kCR(13);

// The names of a dictionary by code, read once (the dictionary is given back as it was).
QHash<int, QString> namesOf(const QString& alias, const QString& codeField, const QString& nameField) {
    QHash<int, QString> names;
    data::Cursor& c = Sess().cursor(alias);
    data::CursorState keep(c);
    // The list must be complete and free of whatever order and filter a screen has set; the saved
    // state puts both back on return.
    c.clearFilter();
    c.setOrder(QString());
    const int fc = c.field(codeField);
    const int fn = c.field(nameField);
    for (c.goTop(); !c.eof(); c.skip()) {
        const int code = static_cast<int>(c.number(fc).toInt64());
        // If a code occurs more than once, the first row met gives the name.
        if (!names.contains(code)) names.insert(code, c.text(fn));
    }
    return names;
}

// The register's rows in its order by name, every row that is not deleted whatever filter the
// list set; the register is given back as it was.
std::vector<sinhron::RegisterRow> registerRows() {
    const QHash<int, QString> dol =
        namesOf(QStringLiteral("rDol"), QStringLiteral("cDol"), QStringLiteral("Dol"));
    const QHash<int, QString> otd =
        namesOf(QStringLiteral("rOtd"), QStringLiteral("cOtd"), QStringLiteral("Otd"));
    std::vector<sinhron::RegisterRow> out;
    data::Cursor& lorvek = Sess().cursor(QStringLiteral("Lorvek"));
    data::CursorState keep(lorvek);
    // Relations are dropped along with the filter, as this walk needs the register's own fields
    // and takes the names from the two dictionaries read above.
    lorvek.clearRelations();
    lorvek.clearFilter();
    // The order matters to Compare, which keeps the first main post it meets for each SNILS.
    lorvek.setOrder(QStringLiteral("Fio"));
    const LorvekFields fields(lorvek);
    for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
        const LorvekRow r = ReadLorvekRow(lorvek, fields);
        sinhron::RegisterRow s;
        s.snils = r.PensN;
        s.fio = sinhron::SinhronFio(r.Fam, r.Im, r.Otch);
        // A code missing from the dictionary gives an empty name rather than an error.
        s.otd = otd.value(r.cOtd);
        s.dlgn = dol.value(r.cDol);
        s.cDol = r.cDol;
        s.cVidOkl = r.cVidOkl;
        // Excluded workers are passed on with their flag; leaving them out is up to Compare.
        s.excluded = r.NoLorvek;
        s.okNoFrmr = r.OkNoFrmr;
        out.push_back(std::move(s));
    }
    return out;
}

// Fits a text to its column by characters. The comparison later reads the cut text back from the
// table, not the workbook's full one.
core::Value cut(const QString& text, int width) {
    return core::Value(text.left(width));
}

// Today and its seal into the organisation's row, these two columns alone.
void stampSinhronFrmr() {
    const QDate today = core::today();
    data::Record cols;
    cols.set(QStringLiteral("DtSinhFrmr"), core::Value(today));
    cols.set(QStringLiteral("CheckFrmr"),
             core::Value(core::Decimal(
                 CheckMod(shell::var::cLpu.get(), today, shell::var::DateOsnOrg.get()))));
    shell::WriteRecvLpuColumns(cols);
    shell::var::DtSinhFrmr.set(today);
}

// Common end of each run that got as far as creating fLorvek. A run stopped earlier has no table
// to close and does not come here.
void endRun() {
    Sess().close(QStringLiteral("fLorvek"));
    forms::dialogs().clearWait();
    OkMes(QStringLiteral("Процесс завершен."));
}

}  // namespace

// Fills the shared variables before the form is created, because its controls are bound to them.
// Both options are set to true on every opening, so choices from an earlier run are not kept.
// Without an earlier run the date appears as blanks between the dots.
void SinhronFrmr() {
    using namespace fxvar;
    const QDate last = shell::var::DtSinhFrmr.get();
    StrSinhrLrvFrmrInfo =
        QStringLiteral("Синхронизация Лорвека с ФРМР была проведена - ") +
        (last.isValid() ? last.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  .  .    ")) +
        QStringLiteral(".");
    StrSoobshTmp = QStringLiteral("Подробнее см. раздел 2 инструкции к программе.");
    OkVseDlgn = true;
    OkSinhrNoFrmr = true;
    SinhronFrmrForm dlg;
    dlg.exec();
}

// Loads the workbook and continues straight into OkDoSinhronFrmr. Each early return first shows a
// message, and the wait notice is cleared before any message that follows it.
void DoSinhronFrmr() {
    forms::Dialogs& d = forms::dialogs();
    const QString path =
        shell::PickFixedFile(QStringLiteral("C:\\Person.xls"), QStringLiteral("Выбор файла Person.xls"),
                             QStringLiteral("Книга Excel (*.xls)"));
    const QFileInfo file(path);
    // The name only has to contain Person.xls in any letter case: "my_person.xls" is accepted,
    // while "person (1).xls" is refused.
    if (path.isEmpty() || !file.isFile() ||
        !file.fileName().contains(QStringLiteral("Person.xls"), Qt::CaseInsensitive)) {
        ErrorMes(QStringLiteral("Файл Person.xls не выбран."));
        return;
    }
    const QString shown = QDir::toNativeSeparators(file.absoluteFilePath());

    d.showWait(QStringLiteral("Идет загрузка..."));
    sinhron::PersonSheet sheet;
    // A damaged or unsupported workbook is reported with the reader's own message. The temporary
    // table does not exist yet, so the closing message is shown here directly instead of through
    // endRun.
    try {
        sheet = sinhron::ReadPersonXls(file.absoluteFilePath());
    } catch (const core::Error& e) {
        d.clearWait();
        ErrorMes(QStringLiteral("Файл ") + shown + QStringLiteral(" не может быть прочитан: ") + e.message() +
                 QStringLiteral("."));
        OkMes(QStringLiteral("Процесс завершен."));
        return;
    }
    data::Cursor& f = UseTempPrg(Sess(), QStringLiteral("fLorvek"));
    const int f1 = f.field(QStringLiteral("f1")), f2 = f.field(QStringLiteral("f2")),
              f3 = f.field(QStringLiteral("f3")), f4 = f.field(QStringLiteral("f4"));
    const QString soobsh = fxvar::StrSoobshTmp.get();
    if (!sheet.titlesOk) {
        QStringList quoted;
        for (const QString& t : sinhron::kPersonTitles)
            quoted << QStringLiteral("\"") + t + QStringLiteral("\"");
        d.clearWait();
        ErrorMes(QStringLiteral("В файле person.xls отсутствует верхняя строка с названием полей: ") +
                 quoted.join(QStringLiteral(", ")) + QStringLiteral(".") + kCR + soobsh);
    }
    // Missing titles stop the run even if rows were read, and the user then sees both messages,
    // the one about titles and this one.
    if (!sheet.titlesOk || sheet.rows.empty()) {
        d.clearWait();
        ErrorMes(QStringLiteral("Данных в файле Person.xls не обнаружено.") + kCR + soobsh);
        endRun();
        return;
    }
    // The organisation of the export; column C of other organisations' rows is emptied.
    std::vector<std::pair<QString, int>> counts;
    const QString own = sinhron::OwnOrganisation(sheet.rows, &counts);
    // Must happen before the rows are stored: after the reload from fLorvek, an empty organisation
    // is all that tells foreign rows from own ones.
    sinhron::KeepOwnOrganisation(sheet.rows, own);
    for (const sinhron::PortalRow& r : sheet.rows) {
        data::Record rec;
        rec.set(QStringLiteral("f1"), cut(r.snils, f.fields()[f1].width));
        rec.set(QStringLiteral("f2"), cut(r.fio, f.fields()[f2].width));
        rec.set(QStringLiteral("f3"), cut(r.mo, f.fields()[f3].width));
        rec.set(QStringLiteral("f4"), cut(r.post, f.fields()[f4].width));
        f.appendRecord(rec);
    }
    data::Cursor& raiting = UseTempPrg(Sess(), QStringLiteral("RaitingMo"));
    for (const auto& [mo, n] : counts) {
        data::Record rec;
        rec.set(QStringLiteral("Mo"), core::Value(mo.left(254)));
        rec.set(QStringLiteral("Kol"), core::Value(n));
        raiting.appendRecord(rec);
    }
    raiting.setOrder(QStringLiteral("Kol"));
    Sess().close(QStringLiteral("RaitingMo"));
    OkDoSinhronFrmr();
}

void OkDoSinhronFrmr() {
    forms::Dialogs& d = forms::dialogs();
    d.showWait(QStringLiteral("Идет загрузка данных ..."));
    data::Cursor& f = Sess().cursor(QStringLiteral("fLorvek"));
    const int f1 = f.field(QStringLiteral("f1")), f2 = f.field(QStringLiteral("f2")),
              f3 = f.field(QStringLiteral("f3")), f4 = f.field(QStringLiteral("f4")),
              f10 = f.field(QStringLiteral("f10"));
    std::vector<sinhron::PortalRow> portal;
    // Record numbers run parallel to portal: recnos[i] is the record that portal[i] was read from.
    std::vector<uint32_t> recnos;
    for (f.goTop(); !f.eof(); f.skip()) {
        portal.push_back({f.text(f1), f.text(f2), f.text(f3), f.text(f4), false});
        recnos.push_back(f.recno());
    }
    sinhron::Options options;
    // The options are read at this point, so they are the check boxes' state at the time of the
    // run.
    options.vseDlgn = fxvar::OkVseDlgn.get();
    options.sinhrNoFrmr = fxvar::OkSinhrNoFrmr.get();
    const sinhron::Outcome out =
        sinhron::Compare(portal, registerRows(), options, [](int cDol) { return DolFrmr(cDol); });
    for (size_t i = 0; i < portal.size(); ++i)
        if (portal[i].found) {
            // The scan above left the cursor at the end of the table, so each matched record is
            // visited again by its number.
            f.goTo(recnos[i]);
            f.setValue(f10, core::Value(QStringLiteral("Найден")));
            f.commit();
        }

    data::Cursor& t = UseTempPrg(Sess(), QStringLiteral("SinhronFrmrTmp"));
    for (const sinhron::SinhronRow& s : out.rows) {
        data::Record rec;
        // Texts are cut to fixed lengths here: 14 characters for the SNILS, 60 for the name and
        // 250 for department and post.
        rec.set(QStringLiteral("PensN"), core::Value(s.pensN.left(14)));
        rec.set(QStringLiteral("Fio"), core::Value(s.fio.left(60)));
        rec.set(QStringLiteral("Otd"), core::Value(s.otd.left(250)));
        rec.set(QStringLiteral("Dlgn"), core::Value(s.dlgn.left(250)));
        rec.set(QStringLiteral("cDol"), core::Value(s.cDol));
        rec.set(QStringLiteral("OkNoFrmr"), core::Value(s.okNoFrmr));
        rec.set(QStringLiteral("OkFrmr"), core::Value(s.okFrmr));
        rec.set(QStringLiteral("NoLorvek"), core::Value(s.noLorvek));
        rec.set(QStringLiteral("RegSinhron"), core::Value(s.regSinhron));
        t.appendRecord(rec);
    }
    fxvar::KolNoFrmr = out.kolNoFrmr;
    fxvar::KolNoLorvek = out.kolNoLorvek;
    fxvar::KolNoSinhronFrmr = out.kolNoSinhronFrmr();
    d.clearWait();
    // Success means no difference left after the options were applied, not that every worker was
    // compared. Only this branch moves the date of the last synchronisation; the other one leaves
    // it as it was.
    if (out.kolNoSinhronFrmr() == 0) {
        Sess().close(QStringLiteral("SinhronFrmrTmp"));
        stampSinhronFrmr();
        OkMes(QStringLiteral("Синхронизация УСПЕШНО проведена."));
    } else {
        OkMesAlarm(QStringLiteral("Синхронизация НЕ проведена, так как выявлены отличия Лорвека и ФРМР.") +
                   kCR + QStringLiteral("Далее будет выведен протокол синхронизации."));
        // PrintRep gets a report name and no cursor, so the area, order, filter and position are
        // prepared beforehand.
        Sess().select(QStringLiteral("SinhronFrmrTmp"));
        t.setOrder(QStringLiteral("fio"));
        // A filter rather than a condition of the print: every output walks what the cursor shows.
        const int group = t.field(QStringLiteral("RegSinhron"));
        // Matched rows carry group 0 and are hidden. The field index is captured by value, because
        // the filter is called after this statement has finished.
        t.setFilter([group](const data::Cursor& c) { return c.number(group) != 0; });
        t.goTop();
        // The temporary table is closed whether printing succeeds or throws, and the exception
        // then travels on to the caller.
        try {
            PrintRep(QStringLiteral("SinhronFrmr"));
        } catch (...) {
            Sess().close(QStringLiteral("SinhronFrmrTmp"));
            throw;
        }
        Sess().close(QStringLiteral("SinhronFrmrTmp"));
    }
    endRun();
}

// Binds the controls to the variables that SinhronFrmr has filled, so the form must be created
// after them. Controls get this form as their Qt parent and are deleted with it.
SinhronFrmrForm::SinhronFrmrForm() : myform(560, 400), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("SinhronFrmr"));
    setWindowTitle(QStringLiteral("Сравнение Лорвека с ФРМР (синхронизация)"));
    StrSinhrLrvFrmrInfo = binding_.bind(new QLineEdit(this), QStringLiteral("StrSinhrLrvFrmrInfo"));
    StrSinhrLrvFrmrInfo->setReadOnly(true);
    StrSinhrLrvFrmrInfo->setGeometry(15, 12, 530, 24);
    OkVseDlgn =
        binding_.bind(new forms::CheckBox(QStringLiteral("Сравнивать все должности Лорвека и ФРМР"), this),
                      QStringLiteral("OkVseDlgn"));
    OkVseDlgn->setGeometry(15, 46, 530, 22);
    OkSinhrNoFrmr = binding_.bind(
        new forms::CheckBox(
            QStringLiteral("Сравнивать всех (без учета списка \"Невозможность занесения на ФРМР\")"), this),
        QStringLiteral("OkSinhrNoFrmr"));
    OkSinhrNoFrmr->setGeometry(15, 72, 530, 22);
    // Positions are fixed pixels, so a longer text needs its height and all later tops adjusted.
    // The first note ends at 104 + 40 = 144 and the next starts at 150; the last ends at 296, well
    // above the buttons at 356.
    const struct {
        const char* text;
        int top, height;
        bool bold;
    } notes[] = {
        {"Синхронизацию (сравнение) Лорвека с порталом ФРМР необходимо проводить ежемесячно ПОСЛЕ "
         "отправки файла Лорвека в ЗЕНТ !!!",
         104, 40, true},
        {"Для синхронизации необходим файл person.xls, выгруженный с портала ФРМР кнопкой "
         "\"Экспорт в Excel\" (подробнее см. раздел 2 инструкции к программе).",
         150, 40, false},
        {"Если при загрузке файла программа зависает, файл не является книгой типа \"Книга Microsoft "
         "Excel 5.0/95\": откройте его в Excel и сохраните в этом типе командой \"Сохранить как\".",
         196, 54, false},
        {"После любого редактирования файла person.xls его также необходимо сохранить в типе "
         "\"Книга Microsoft Excel 5.0/95\" командой \"Сохранить как\".",
         256, 40, false},
    };
    for (const auto& n : notes) {
        auto* l = new QLabel(QString::fromUtf8(n.text), this);
        l->setWordWrap(true);
        l->setGeometry(15, n.top, 530, n.height);
        if (n.bold) {
            QFont font = l->font();
            font.setBold(true);
            l->setFont(font);
        }
    }
    // The button calls DoSinhronFrmr directly, and the form stays open during the run, so the
    // comparison can be repeated with other options.
    OkSinhron = binding_.addButton(QStringLiteral("OkSinhron"), QStringLiteral("Выполнить"),
                                   QRect(150, 356, 120, 28), [] { DoSinhronFrmr(); });
    Exit->setGeometry(290, 356, 120, 28);
}
