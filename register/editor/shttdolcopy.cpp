/*
 * Moves the editor's working copy between its shapes: a LorvekRow with display texts, a flat
 * data::Record for the binding, and PostValues for the rules. PrepareCopy starts a copy from blank
 * or from the current row, and FillDisplay turns the row's codes into texts through Names.
 * TableNames reads those texts from the session's open dictionaries, putting each cursor back
 * after the read. toRecord, takeRecord and DisplayNames share one set of fifteen display names and
 * have to change together.
 */
#include "register/editor/shttdolcopy.h"

#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/commonlorvek.h"
#include "register/variables.h"
#include "shell/globals.h"

namespace shttdol {

namespace {

// Both conversions below read this table, so a Mode without a row here would turn into an empty
// text and could not be parsed back.
const struct {
    Mode mode;
    const char* text;
} kModes[] = {
    {Mode::Edit, "EDIT"},
    {Mode::Append, "APPEND"},
    {Mode::AppendPodob, "APPENDPODOB"},
    {Mode::AppendFrmr, "APPENDFRMR"},
};

// A dictionary's row by its code tag, read without moving what the caller sees; nullptr when the
// dictionary is not open or has no such row (the cursor is then back where it was).
template <class F>
void withDictionaryRow(const char* alias, const char* tag, const core::Value& key, F&& read) {
    data::Cursor* c = shell::Sess().find(QString::fromLatin1(alias));
    // Callers start from a blank result, so a closed dictionary ends the same way as a code that
    // is not found: the form shows nothing.
    if (!c) return;
    // Has to be taken before the filter and order change, since it holds the state that is put
    // back on every way out.
    data::CursorState keep(*c);
    // A filter set by the caller could hide the row, and a stored code would then look unknown.
    c->clearFilter();
    c->setOrder(QString::fromLatin1(tag));
    if (c->seek(key)) read(*c);
}

}  // namespace

QString ModeText(Mode mode) {
    for (const auto& m : kModes)
        if (m.mode == mode) return QString::fromLatin1(m.text);
    return {};
}

std::optional<Mode> ModeFromText(const QString& text) {
    // Surrounding spaces are ignored but case is not: " EDIT " gives Edit, "edit" gives nullopt.
    for (const auto& m : kModes)
        if (text.trimmed() == QLatin1String(m.text)) return m.mode;
    return std::nullopt;
}

// --- Copy ---------------------------------------------------------------------------------------

lorvekrules::PostValues Copy::post() const {
    // Dol goes out as shown, with the group label already in it, so feeding this result to setPost
    // would add the label a second time. CodPosVse and cDolFrmr keep their defaults because the
    // copy does not store them.
    lorvekrules::PostValues p;
    p.cDol = row.cDol;
    p.Dol = Dol;
    p.Status = Status;
    p.cGrupDol = cGrupDol;
    p.cSpec1 = cSpec1;
    p.cSpec2 = cSpec2;
    p.cSpec3 = cSpec3;
    p.cSpec4 = cSpec4;
    p.cSpec5 = cSpec5;
    return p;
}

void Copy::setPost(const lorvekrules::PostValues& p) {
    row.cDol = p.cDol;
    // DolText adds its brackets even to an empty name, so without the test a cleared post would
    // still show a label.
    Dol = p.cDol > 0 ? DolText(p.Dol, p.Status) : QString();
    Status = p.Status;
    cGrupDol = p.cGrupDol;
    cSpec1 = p.cSpec1;
    cSpec2 = p.cSpec2;
    cSpec3 = p.cSpec3;
    cSpec4 = p.cSpec4;
    cSpec5 = p.cSpec5;
}

void Copy::clearPost() {
    // Default values carry no post code, so this blanks row.cDol and Dol together with the group
    // and the five specialities.
    setPost(lorvekrules::PostValues{});
}

const QStringList& Copy::DisplayNames() {
    static const QStringList names = {
        "Dol", "Status", "cGrupDol", "cSpec1",   "cSpec2",    "cSpec3",  "cSpec4",   "cSpec5",
        "Otd", "Ucheb",  "Spec",     "SpecDipl", "SpcDopObr", "SpecUch", "Prichina",
    };
    return names;
}

data::Record Copy::toRecord() const {
    // The row supplies its own columns; the display values join them under the names listed in
    // DisplayNames.
    data::Record r = row.toRecord();
    r.set(QStringLiteral("Dol"), core::Value(Dol));
    r.set(QStringLiteral("Status"), core::Value(Status));
    r.set(QStringLiteral("cGrupDol"), core::Value(cGrupDol));
    r.set(QStringLiteral("cSpec1"), core::Value(cSpec1));
    r.set(QStringLiteral("cSpec2"), core::Value(cSpec2));
    r.set(QStringLiteral("cSpec3"), core::Value(cSpec3));
    r.set(QStringLiteral("cSpec4"), core::Value(cSpec4));
    r.set(QStringLiteral("cSpec5"), core::Value(cSpec5));
    r.set(QStringLiteral("Otd"), core::Value(Otd));
    r.set(QStringLiteral("Ucheb"), core::Value(Ucheb));
    r.set(QStringLiteral("Spec"), core::Value(Spec));
    r.set(QStringLiteral("SpecDipl"), core::Value(SpecDipl));
    r.set(QStringLiteral("SpcDopObr"), core::Value(SpcDopObr));
    r.set(QStringLiteral("SpecUch"), core::Value(SpecUch));
    r.set(QStringLiteral("Prichina"), core::Value(Prichina));
    return r;
}

void Copy::takeRecord(const data::Record& r) {
    // Starting from the copy's full record is what makes a partial record work: one that holds
    // just Stav changes Stav, and the other values come back as they were. A name the copy does
    // not know is skipped.
    data::Record all = toRecord();
    for (int i = 0; i < r.size(); ++i)
        if (all.has(r.nameAt(i))) all.set(r.nameAt(i), r.valueAt(i));
    row = LorvekRow::fromRecord(all);
    auto text = [&](const char* n) { return all.get(QString::fromLatin1(n)).text(); };
    // Read as 64 bits because the speciality codes are long long; Status and cGrupDol are narrowed
    // afterwards.
    auto num = [&](const char* n) { return all.get(QString::fromLatin1(n)).num().toInt64(); };
    Dol = text("Dol");
    Status = static_cast<int>(num("Status"));
    cGrupDol = static_cast<int>(num("cGrupDol"));
    cSpec1 = num("cSpec1");
    cSpec2 = num("cSpec2");
    cSpec3 = num("cSpec3");
    cSpec4 = num("cSpec4");
    cSpec5 = num("cSpec5");
    Otd = text("Otd");
    Ucheb = text("Ucheb");
    Spec = text("Spec");
    SpecDipl = text("SpecDipl");
    SpcDopObr = text("SpcDopObr");
    SpecUch = text("SpecUch");
    Prichina = text("Prichina");
}

// --- Names --------------------------------------------------------------------------------------

QString DolText(const QString& name, int status) {
    return name.trimmed() + QStringLiteral(" (") + StatusDol(status) + QStringLiteral(")");
}

QString SpecText(const QString& name, int status) {
    return name.trimmed() + QStringLiteral(" (") + StatusSpec(status) + QStringLiteral(")");
}

lorvekrules::PostValues TableNames::post(int cDol) const {
    lorvekrules::PostValues p;
    // Zero and negative codes mean no post and skip the lookup.
    if (cDol <= 0) return p;
    withDictionaryRow("rDol", "cDol", core::Value(cDol), [&](const data::Cursor& c) {
        auto n = [&](const char* f) { return c.value(QString::fromLatin1(f)).num().toInt64(); };
        // Set only when the row is found, so a result with cDol 0 tells the caller that the
        // dictionary lacks the post.
        p.cDol = cDol;
        // Left untrimmed and without a label; setPost passes it to DolText, which does both.
        p.Dol = c.value(QStringLiteral("Dol")).text();
        p.Status = static_cast<int>(n("Status"));
        p.cGrupDol = static_cast<int>(n("cGrupDol"));
        p.CodPosVse = static_cast<int>(n("CodPosVse"));
        p.cSpec1 = n("cSpec1");
        p.cSpec2 = n("cSpec2");
        p.cSpec3 = n("cSpec3");
        p.cSpec4 = n("cSpec4");
        p.cSpec5 = n("cSpec5");
        p.cDolFrmr = static_cast<int>(n("cDolFrmr"));
    });
    return p;
}

QString TableNames::otd(int cOtd) const {
    QString r;
    if (cOtd > 0)
        withDictionaryRow("rOtd", "cOtd", core::Value(cOtd), [&](const data::Cursor& c) {
            r = c.value(QStringLiteral("Otd")).text().trimmed();
        });
    return r;
}

QString TableNames::ucheb(int cUcheb) const {
    QString r;
    if (cUcheb > 0)
        withDictionaryRow("Ucheb", "cUcheb", core::Value(cUcheb), [&](const data::Cursor& c) {
            r = c.value(QStringLiteral("Ucheb")).text().trimmed();
        });
    return r;
}

QString TableNames::prichina(int cPrichina) const {
    QString r;
    if (cPrichina > 0)
        withDictionaryRow("rPrich", "cPrichina", core::Value(cPrichina), [&](const data::Cursor& c) {
            r = c.value(QStringLiteral("Prichina")).text().trimmed();
        });
    return r;
}

QString TableNames::spec(long long cSpec) const {
    QString r;
    if (cSpec > 0)
        withDictionaryRow("rSpec", "cSpec", core::Value(cSpec), [&](const data::Cursor& c) {
            // The label comes from the speciality's own Status, through StatusSpec, not from the
            // status of a post.
            r = SpecText(c.value(QStringLiteral("Spec")).text(),
                         static_cast<int>(c.value(QStringLiteral("Status")).num().toInt64()));
        });
    return r;
}

TmpValues TmpValues::fromVariables() {
    // Reads the globals once into a plain value, so PrepareCopy depends on its arguments alone.
    TmpValues t;
    t.PensN = regvar::PensNTmp;
    t.Fam = regvar::FamTmp;
    t.Im = regvar::ImTmp;
    t.Otch = regvar::OtchTmp;
    t.Inn = regvar::InnTmp;
    t.bDate = regvar::bDateTmp;
    return t;
}

// --- Mode set-up --------------------------------------------------------------------------------

void FillDisplay(Copy& c, const Names& names) {
    const LorvekRow& r = c.row;
    c.Otd = names.otd(r.cOtd);
    c.Prichina = names.prichina(r.cPrichina);
    // r refers to c.row, and setPost overwrites its cDol with the lookup's. For a stored 512 that
    // rDol lacks, post returns cDol 0 and setPost writes 0, so the code saved here is needed to
    // bring 512 back, with Dol left blank.
    const int cDol = r.cDol;
    c.setPost(names.post(cDol));
    c.row.cDol = cDol;  // a post the dictionary lacks stays as stored
    c.Spec = r.cSpec > 0 ? names.spec(r.cSpec) : QString();
    c.Ucheb = names.ucheb(r.cUcheb);
    // The text appears only with a valid DtPlanUch; without one the code stays in the row but is
    // not shown.
    c.SpecUch = r.DtPlanUch.isValid() && r.cSpecUch > 0 ? names.spec(r.cSpecUch) : QString();
    c.SpecDipl = r.cSpecDipl > 0 ? names.spec(r.cSpecDipl) : QString();
    c.SpcDopObr = r.cSpcDopObr > 0 ? names.spec(r.cSpcDopObr) : QString();
}

Copy PrepareCopy(Mode mode, const LorvekRow& current, const TmpValues& tmp, const QDate& today,
                 const Names& names) {
    Copy c;
    // These two modes never read `current`, and they return before FillDisplay because the row has
    // no dictionary codes to show yet.
    if (mode == Mode::Append || mode == Mode::AppendFrmr) {
        c.row.sDateLrv = today;
        c.row.Stav = core::Decimal(1);
        c.row.cVidOkl = 1;
        c.row.cGragd = 1;
        if (mode == Mode::AppendFrmr) {
            c.row.PensN = tmp.PensN;
            c.row.Fam = tmp.Fam;
            c.row.Im = tmp.Im;
            c.row.Otch = tmp.Otch;
            c.row.Inn = tmp.Inn;
            c.row.bDate = tmp.bDate;
        }
        return c;
    }
    c.row = current;
    FillDisplay(c, names);
    // Only what is listed here is reset; the person, the post and the department carry over from
    // the current row. Unlike a blank start, cVidOkl becomes 0 rather than 1.
    if (mode == Mode::AppendPodob) {
        LorvekRow& r = c.row;
        r.sDateLrv = today;
        r.NoLorvek = r.OkBaza = r.sVrachom = r.NoShtt = r.OkPrsnFrmr = r.OkAdrFrmr = r.NoDelUpg = false;
        r.cPrichina = r.cStatusLrv = r.cVidOkl = r.cUtochDol = r.cVidPasp = r.cVoinObyz = 0;
        r.Stav = core::Decimal();
        r.eDateLrv = r.DateDol = QDate();
        r.Primech.clear();
        r.StrUtochn.clear();
        r.NomerPrik.clear();
        // FillDisplay has already run with the old cPrichina, so its text has to be cleared
        // separately.
        c.Prichina.clear();
    }
    return c;
}

}  // namespace shttdol
