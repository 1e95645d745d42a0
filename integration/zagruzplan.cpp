/*
 * Turns a compared protocol into register writes in two passes. MakePlan loads the register, the
 * file's usable records and the owners of two lists into memory, then walks the protocol and
 * builds a step per row that needs one: changeStep compares a matched pair, addStep assembles a
 * whole new row, and an exclusion is put together in place. ApplyPlan performs the steps in order,
 * checking planned rows again under their locks, and calls CopyLists when a new row has a donor.
 * The steps carry record numbers and identifiers rather than cursor positions, so the plan can
 * wait between the two passes.
 */
#include "integration/zagruzplan.h"

#include <QHash>
#include <QSet>
#include <functional>

#include "personal_file/adres/adresrow.h"
#include "personal_file/akkred/akkredrow.h"
#include "personal_file/kateg/kategrow.h"
#include "personal_file/nagrad/nagradrow.h"
#include "personal_file/sertif/sertifrow.h"
#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/appendlorvek.h"
#include "register/list/fulldelete.h"
#include "register/statusdates/statusdates.h"
#include "shell/messages.h"

namespace zagruzplan {

// Both the copying and the clean-up after a failed copy walk this list, so a table added here is
// covered by both. It must have a cPrsnl column, because CopyLists resolves that field in each
// table.
const QStringList& CopiedLists() {
    static const QStringList l = {"Nagrad",     "Diplom",         "PosleVuz",    "Sertif",
                                  "Povish",     "Kateg",          "PerePodg",    "LichDelo",
                                  "FrmrAdres",  "FrmrObshObraz",  "FrmrProfObr", "FrmrPosleVuz",
                                  "FrmrSertif", "FrmrDopProfObr", "FrmrKateg",   "FrmrAkkred"};
    return l;
}

// Holds the diploma and the category columns together. addStep lays them over the base row before
// it takes its snapshot of the two groups, so a switched-off group falls back to the corresponding
// row and not to the donor.
const QStringList& SootvFields() {
    static const QStringList f = {
        "cUcheb",     "UchebDop",   "SeriaDipl",  "NomerDipl", "RegNomDipl", "DateDipl",  "cSpecDipl",
        "SpecDiplDp", "DateDopObr", "cSpcDopObr", "cSpec",     "DtPovKv",    "OkSertif",  "DtVidProdl",
        "SeriaSert",  "NomerSert",  "RegNomSert", "cKateg",    "DateKateg",  "cUchStep",  "NeVozmSert",
        "BezProdl",   "DtOgSert",   "DtPlanUch",  "DniUcheb",  "cSpecUch",   "DtProdlKtg"};
    return f;
}

namespace {

// addStep saves these before the file's values arrive and puts them back when the diploma switch
// is off.
const QStringList& diplGroup() {
    static const QStringList f = {"cUcheb",   "UchebDop",  "SeriaDipl",  "NomerDipl",  "RegNomDipl",
                                  "DateDipl", "cSpecDipl", "SpecDiplDp", "DateDopObr", "cSpcDopObr"};
    return f;
}
// cSpec is the speciality that the category belongs to, so the three travel together in a new row.
// In a matched row ChangeFields leaves them out of the plain comparison, and changeStep decides on
// the category after comparing cSpec.
const QStringList& kategGroup() {
    static const QStringList f = {"cKateg", "DateKateg", "cSpec"};
    return f;
}
// A change of these on a main or external post's row must reach the federal register anew.
const QSet<QString>& identityFields() {
    static const QSet<QString> f = {"Fam",       "Im",       "Otch",       "Inn",      "bDate",
                                    "Pol",       "cGragd",   "cStranaGrd", "TelefonP", "SeriaPasp",
                                    "NomerPasp", "DatePasp", "KemVidan",   "cVidPasp"};
    return f;
}
// The compared fields a matched row takes only with the diploma switch on.
const QSet<QString>& diplCompared() {
    // UchebDop and SpecDiplDp are absent because changeStep fills them from the file's name texts,
    // not from columns compared one to one.
    static const QSet<QString> f = {"cUcheb",   "SeriaDipl", "NomerDipl",  "RegNomDipl",
                                    "DateDipl", "cSpecDipl", "DateDopObr", "cSpcDopObr"};
    return f;
}

// With this department code the file's own department text is kept in OtdDop, since the code by
// itself does not tell which department is meant.
constexpr int kOtdProch = 392;
constexpr long long kSpecProch = 10000007;
bool dolProch(int cDol) {
    return cDol == 4279 || cDol == 4053 || cDol == 4299;
}
// Both ends belong to the range: 4709, 4710 and 4711 give true, 4712 gives false.
bool uchebProch(int cUcheb) {
    return cUcheb >= 4709 && cUcheb <= 4711;
}

// Cuts spaces at the end and leaves tabs and leading spaces alone; a text of spaces becomes empty.
// Padded and unpadded forms of one value thus compare equal.
QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

// The bars keep neighbouring numbers apart: codes 1 and 23 give "|1|23", codes 12 and 3 give
// "|12|3". The file's records and the protocol's rows must both build their keys here, or they
// would not meet.
QString matchKey(const QString& pensN, int cDol, int cOtd, int cVidOkl) {
    return rtrim(pensN) + QLatin1Char('|') + QString::number(cDol) + QLatin1Char('|') +
           QString::number(cOtd) + QLatin1Char('|') + QString::number(cVidOkl);
}

int intOf(const data::Record& r, const char* name) {
    return r.get(QString::fromLatin1(name)).toInt();
}

// The register read once: its rows in name order with the ways the plan finds them. Whole rows
// are read only for the few the new rows take values from.
struct Register {
    // The few values needed for each register row; its position in `rows` is what the hashes below
    // store.
    struct Row {
        uint32_t recno;
        int cShttLrv;
        int cPrsnl;
        bool noLorvek;
    };
    std::vector<Row> rows;
    // Excluded rows are indexed too, and rows without a number gather under the empty key, which
    // addStep refuses to use.
    QHash<QString, std::vector<int>> bySnils;  // in name order
    QHash<int, int> byShtt;
    QHash<int, int> byPrsnl;     // the first row in name order
    // Keyed by the lower-case column name, as fit looks it up.
    QHash<QString, int> widths;  // text columns
    std::vector<dbf::FieldSpec> fields;
    // Borrowed, not owned: the cursor must outlive the Register, and readRegister sets it before
    // rec is called.
    data::Cursor* lorvek = nullptr;
    QHash<int, data::Record> whole;

    // Reads a whole row on first demand and keeps it for later calls. It moves the register cursor
    // when it reads, and the reference may become invalid at the next insertion into the hash, so
    // callers copy the record at once.
    const data::Record& rec(int i) {
        auto it = whole.find(i);
        if (it == whole.end()) {
            lorvek->goTo(rows[size_t(i)].recno);
            it = whole.insert(i, lorvek->scatter());
        }
        return *it;
    }
};

// Leaves the cursor without filter or relations and in name order; MakePlan holds the CursorState
// that undoes this. The order matters, because "first row" in the hashes means first by name.
void readRegister(data::Cursor& lorvek, Register& reg) {
    reg.lorvek = &lorvek;
    lorvek.clearRelations();
    lorvek.clearFilter();
    lorvek.refresh();
    lorvek.setOrder(QStringLiteral("Fio"));
    reg.fields = lorvek.fields();
    for (const dbf::FieldSpec& f : reg.fields)
        if (f.type == 'C') reg.widths.insert(f.name.toLower(), f.width);
    // Field positions are looked up before the loop, so the walk over the whole register does no
    // search by name.
    const int fPens = lorvek.field(QStringLiteral("PensN"));
    const int fShtt = lorvek.field(QStringLiteral("cShttLrv"));
    const int fPrsnl = lorvek.field(QStringLiteral("cPrsnl"));
    const int fNo = lorvek.field(QStringLiteral("NoLorvek"));
    QString pens;
    for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
        const int i = int(reg.rows.size());
        const int prsnl = lorvek.value(fPrsnl).toInt();
        reg.rows.push_back({lorvek.recno(), lorvek.value(fShtt).toInt(), prsnl, lorvek.logical(fNo)});
        lorvek.text(fPens, pens);
        reg.bySnils[rtrim(pens)].push_back(i);
        // QHash::insert replaces an existing entry, so if an identifier occurred twice the later
        // row would be found.
        reg.byShtt.insert(reg.rows.back().cShttLrv, i);
        // The check keeps the earliest row of a person who holds several posts; a plain insert
        // would leave the last one.
        if (!reg.byPrsnl.contains(prsnl)) reg.byPrsnl.insert(prsnl, i);
    }
}

// The owners of the rows of a list (an absent table owns none).
QSet<int> owners(data::Session& s, const char* table) {
    QSet<int> out;
    data::Cursor* c = s.find(QString::fromLatin1(table));
    if (!c) return out;
    // Restores the table's own order, filter and position when the function returns, since other
    // code shares this cursor.
    data::CursorState keep(*c);
    c->clearRelations();
    c->clearFilter();
    c->refresh();
    c->setOrder(QString());
    const int f = c->field(QStringLiteral("cPrsnl"));
    // The result is a set, so the order of the walk is of no matter and an owner with many rows
    // counts once.
    for (c->goTop(); !c->eof(); c->skip()) out.insert(c->value(f).toInt());
    return out;
}

// A file value as the register column takes it: texts cut to the column's width.
core::Value fit(const Register& reg, const QString& name, const core::Value& v) {
    // Numbers, dates and logicals pass unchanged.
    if (!v.isText()) return v;
    const auto it = reg.widths.constFind(name.toLower());
    if (it == reg.widths.constEnd()) return v;
    const QString t = rtrim(v.text());
    // Trailing spaces go before the length is measured, so padding does not cause a cut. For a
    // width of 10, "ab" with twenty spaces becomes "ab", and a text of 12 letters keeps its first
    // 10. Without the cut, a long text would differ from its stored form at every load and be
    // planned as a change again.
    return t.size() > *it ? core::Value(t.left(*it)) : core::Value(t);
}

// Lets addStep pass over file columns that the register does not have; the case of the name is
// ignored.
bool columnOf(const Register& reg, const QString& name) {
    for (const dbf::FieldSpec& f : reg.fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The same message as kategText, built from a scattered record because addStep has no file cursor.
// Keep the two wordings alike.
QString kategRecordText(const data::Record& x) {
    return QStringLiteral("У работника ") + x.get(QStringLiteral("Fam")).text().trimmed() + QLatin1Char(' ') +
           x.get(QStringLiteral("Im")).text().trimmed() + QLatin1Char(' ') +
           x.get(QStringLiteral("Otch")).text().trimmed() +
           QStringLiteral(" специальности по категории не совпадают, данные по категории не обновились.");
}

// The companion texts of the catch-all codes; `with` receives each column and its value.
template <typename F>
void companions(const data::Record& x, bool dipl, F with) {
    // The code is read from the file's record, not from the row being built, so a text is handed
    // over when the file itself uses a catch-all code. Other codes produce no call, and the
    // caller's earlier value stays.
    if (intOf(x, "cOtd") == kOtdProch) with(QStringLiteral("OtdDop"), x.get(QStringLiteral("Otd")));
    if (dolProch(intOf(x, "cDol"))) with(QStringLiteral("DolDop"), x.get(QStringLiteral("Dol")));
    if (dipl) {
        if (x.get(QStringLiteral("cSpecDipl")).num().toInt64() == kSpecProch)
            with(QStringLiteral("SpecDiplDp"), x.get(QStringLiteral("SpecDipl")));
        if (uchebProch(intOf(x, "cUcheb"))) with(QStringLiteral("UchebDop"), x.get(QStringLiteral("Ucheb")));
    }
}

// The columns a matched row may take, resolved once in both cursors.
struct ChangeFields {
    // `x` is the column's position in the file's cursor and `l` its position in the register; the
    // same letters prefix the fields below.
    struct F {
        QString name;
        int x, l;
        bool identity;
    };
    std::vector<F> zagr;
    int lOkPrsnFrmr, lStatus, lDateStatus, lSpec, lKateg, lDateKateg;
    int xSpec, xKateg, xDateKateg, xCOtd, xCDol, xCSpecDipl, xCUcheb, xOtd, xDol, xSpecDipl, xUcheb;
    int lOtdDop, lDolDop, lSpecDiplDp, lUchebDop, lVidOkl;
    // Resolves the positions and applies the switches beforehand, so changeStep sees just the
    // columns it may take. One object serves the whole plan and fits just the two cursors it was
    // made from.
    ChangeFields(const data::Cursor& x, const data::Cursor& l, const Settings& set) {
        for (const QString& f : zagruzlrv::ZagrFlds()) {
            if (diplCompared().contains(f) && !set.sw.dipl) continue;
            if ((f == QLatin1String("DateDol") || f == QLatin1String("NomerPrik")) && !set.sw.dataDolNomPrik)
                continue;
            // The category may not be taken by plain comparison: it is valid for one speciality,
            // which changeStep checks first.
            if (kategGroup().contains(f)) continue;
            // The identity mark is worked out here, which saves a set lookup for each column of
            // each matched row.
            zagr.push_back({f, x.field(f), l.field(f), identityFields().contains(f)});
        }
        auto lf = [&](const char* n) { return l.field(QString::fromLatin1(n)); };
        auto xf = [&](const char* n) { return x.field(QString::fromLatin1(n)); };
        lOkPrsnFrmr = lf("OkPrsnFrmr");
        lStatus = lf("cStatusLrv");
        lDateStatus = lf("DateStatus");
        lSpec = lf("cSpec");
        lKateg = lf("cKateg");
        lDateKateg = lf("DateKateg");
        lOtdDop = lf("OtdDop");
        lDolDop = lf("DolDop");
        lSpecDiplDp = lf("SpecDiplDp");
        lUchebDop = lf("UchebDop");
        lVidOkl = lf("cVidOkl");
        xSpec = xf("cSpec");
        xKateg = xf("cKateg");
        xDateKateg = xf("DateKateg");
        xCOtd = xf("cOtd");
        xCDol = xf("cDol");
        xCSpecDipl = xf("cSpecDipl");
        xCUcheb = xf("cUcheb");
        xOtd = xf("Otd");
        xDol = xf("Dol");
        xSpecDipl = xf("SpecDipl");
        xUcheb = xf("Ucheb");
    }
};

QString kategText(const data::Cursor& x) {
    return QStringLiteral("У работника ") + x.text(x.field(QStringLiteral("Fam"))).trimmed() +
           QLatin1Char(' ') + x.text(x.field(QStringLiteral("Im"))).trimmed() + QLatin1Char(' ') +
           x.text(x.field(QStringLiteral("Otch"))).trimmed() +
           QStringLiteral(" специальности по категории не совпадают, данные по категории не обновились.");
}

// The matched row's changes, both cursors on their records; only what differs is planned, so a
// row the file leaves as it is takes no write.
Step changeStep(const Register& reg, const Register::Row& r, const data::Cursor& x, const data::Cursor& l,
                const ChangeFields& cf, const Settings& set) {
    // Compares the file's record under `x` with the register row under `l` and collects the
    // differences by column name. The caller must have moved both cursors; nothing here moves or
    // writes them.
    Step st;
    st.kind = Kind::Change;
    st.recno = r.recno;
    st.cShttLrv = r.cShttLrv;
    // Taken from the register row as it stands, before any change of this step.
    const int vidOkl = l.value(cf.lVidOkl).toInt();
    const bool person = vidOkl == 1 || vidOkl == 3;
    data::Record& v = st.values;
    bool frmrLost = false;
    // For columns outside the general list; the same test for difference keeps equal values out of
    // the step.
    auto put = [&](const QString& name, int li, const core::Value& nv) {
        if (!SameColumnValue(l.value(li), nv)) v.set(name, nv);
    };
    // Begins with the status the row has now, so the date below is right even when the file's
    // columns do not include a status.
    int status = l.value(cf.lStatus).toInt();
    for (const ChangeFields::F& f : cf.zagr) {
        const core::Value nv = fit(reg, f.name, x.value(f.x));
        const bool differs = !SameColumnValue(l.value(f.l), nv);
        if (differs) {
            if (person && f.identity) frmrLost = true;
            v.set(f.name, nv);
        }
        // The status is noted whether or not it differs, because DateStatus depends on the status
        // the row will have after the step.
        if (f.l == cf.lStatus) status = nv.toInt();
    }
    // The mark is dropped just when it is set. Writing false over false would turn an otherwise
    // unchanged row into a write.
    if (frmrLost && l.logical(cf.lOkPrsnFrmr)) v.set(QStringLiteral("OkPrsnFrmr"), core::Value(false));
    if (x.value(cf.xCOtd).toInt() == kOtdProch)
        put(QStringLiteral("OtdDop"), cf.lOtdDop, fit(reg, QStringLiteral("OtdDop"), x.value(cf.xOtd)));
    if (dolProch(x.value(cf.xCDol).toInt()))
        put(QStringLiteral("DolDop"), cf.lDolDop, fit(reg, QStringLiteral("DolDop"), x.value(cf.xDol)));
    if (set.sw.dipl) {
        if (x.number(cf.xCSpecDipl).toInt64() == kSpecProch)
            put(QStringLiteral("SpecDiplDp"), cf.lSpecDiplDp,
                fit(reg, QStringLiteral("SpecDiplDp"), x.value(cf.xSpecDipl)));
        if (uchebProch(x.value(cf.xCUcheb).toInt()))
            put(QStringLiteral("UchebDop"), cf.lUchebDop,
                fit(reg, QStringLiteral("UchebDop"), x.value(cf.xUcheb)));
    }
    // The old date goes into the calculation with the new status, and a result equal to it adds no
    // column to the step.
    const QDate old = l.date(cf.lDateStatus);
    const QDate nov = statusdates::NovDateStatus(status, old, set.dateOtch);
    if (nov != old) v.set(QStringLiteral("DateStatus"), core::Value(nov));
    // A speciality of zero in the file means there is nothing to match, so the category stays and
    // no message is given.
    if (set.sw.kateg && x.number(cf.xSpec).toInt64() > 0) {
        // If the row has speciality 12 with a category and the file brings 12, the category and
        // its date are compared and taken. If the file brings 15, both stay and the user is told.
        if (x.number(cf.xSpec) == l.number(cf.lSpec)) {
            put(QStringLiteral("cKateg"), cf.lKateg, x.value(cf.xKateg));
            put(QStringLiteral("DateKateg"), cf.lDateKateg, x.value(cf.xDateKateg));
        } else {
            // A step may hold a message and no columns; MakePlan keeps such a step so that the
            // message is shown.
            st.messages << kategText(x);
        }
    }
    return st;
}

Step addStep(Register& reg, const data::Record& x, int sootvShtt, const QSet<int>& withLichDelo,
             const QSet<int>& withFrmr, const Settings& set) {
    // Builds the new row in layers, where a later one overrides an earlier: blank, donor or
    // namesake row, corresponding row, the file, the groups put back by the switches, and last the
    // fields that must start fresh. Changing this order changes which source wins.
    Step st;
    st.kind = Kind::Add;
    const QString snils = rtrim(x.get(QStringLiteral("PensN")).text());
    const std::vector<int>* same = nullptr;
    // Rows with an empty number are not one person, so an empty number finds no relatives.
    if (const auto it = reg.bySnils.constFind(snils); it != reg.bySnils.constEnd() && !snils.isEmpty())
        same = &*it;

    // The donor: the first person number owning a federal post record, else the last owning an
    // older one; only a main or external post takes lists.
    int donor = 0;
    const int vidOkl = intOf(x, "cVidOkl");
    if ((vidOkl == 1 || vidOkl == 3) && same) {
        // Say the person's rows have numbers 7, 9 and 12 in name order. If 7 and 9 own rows in
        // LichDelo and 12 owns one in FrmrLichDelo, the donor goes 7, 9, 12 and the loop ends.
        // Without an owner in FrmrLichDelo it stays at 9.
        for (int i : *same) {
            const int p = reg.rows[size_t(i)].cPrsnl;
            if (withFrmr.contains(p)) {
                donor = p;
                break;
            }
            if (withLichDelo.contains(p)) donor = p;
        }
    }
    st.listDonor = donor;

    // A blank record of the register's columns gives the kept groups below something to read even
    // when no source row is found.
    data::Record v = data::Cursor::blankRecord(reg.fields);
    bool fromRow = false;
    if (donor != 0) {
        // The donor number was read from `rows`, so byPrsnl has it; its first row by name supplies
        // the values.
        v = reg.rec(reg.byPrsnl.value(donor));
        fromRow = true;
    } else if (same && !same->empty()) {
        // With no donor the person's first row still supplies the values, but listDonor stays 0
        // and no lists are copied.
        v = reg.rec(same->front());
        fromRow = true;
    }
    bool sootv = false;
    if (sootvShtt > 0) {
        if (const auto it = reg.byShtt.constFind(sootvShtt); it != reg.byShtt.constEnd()) {
            const data::Record c = reg.rec(*it);
            // Just the correspondence columns come from this row; the rest of the layer below
            // remains.
            for (const QString& f : SootvFields()) v.set(f, c.get(f));
            sootv = true;
        }
    }
    // Taken before the file's values overwrite the groups, and after the corresponding row has had
    // its say.
    data::Record keptDipl, keptKateg;
    for (const QString& f : diplGroup()) keptDipl.set(f, v.get(f));
    for (const QString& f : kategGroup()) keptKateg.set(f, v.get(f));
    for (int i = 0; i < x.size(); ++i)
        if (columnOf(reg, x.nameAt(i))) v.set(x.nameAt(i), fit(reg, x.nameAt(i), x.valueAt(i)));
    // Without a source row the kept groups are blank. Putting them back would wipe the file's
    // values, so then the file's values stay even with the switches off.
    if (fromRow || sootv) {
        if (!set.sw.dipl)
            for (int i = 0; i < keptDipl.size(); ++i) v.set(keptDipl.nameAt(i), keptDipl.valueAt(i));
        bool putBack = !set.sw.kateg;
        // All three columns return on a mismatch, the speciality included: with 12 kept and 15 in
        // the file, the row ends with 12 and the category that goes with it.
        if (set.sw.kateg &&
            x.get(QStringLiteral("cSpec")).num() != keptKateg.get(QStringLiteral("cSpec")).num()) {
            putBack = true;
            st.messages << kategRecordText(x);
        }
        if (putBack)
            for (int i = 0; i < keptKateg.size(); ++i) v.set(keptKateg.nameAt(i), keptKateg.valueAt(i));
    }
    const core::Value empty{QString()};
    // These may have come with the source row and belong to that post. They are emptied before
    // companions runs, which may fill some of them again from the file.
    for (const char* f : {"StrUtochn", "OtdDop", "DolDop", "SpecDiplDp"})
        v.set(QString::fromLatin1(f), empty);
    for (const char* f : {"cUtochDol", "cPrichina", "ChislNas"})
        v.set(QString::fromLatin1(f), core::Value(core::Decimal(0)));
    // NoLorvek in particular must be reset: the source row may be an excluded one, and the new row
    // would inherit the exclusion. ApplyPlan sets it again for the time of the list copy.
    for (const char* f : {"sVrachom", "NoLorvek", "NoDelUpg", "NoShtt", "OkBaza", "OkPrsnFrmr", "OkAdrFrmr"})
        v.set(QString::fromLatin1(f), core::Value(false));
    v.set(QStringLiteral("sDateLrv"), core::Value(set.today));
    v.set(QStringLiteral("ChgDate"), core::Value(set.today));
    v.set(QStringLiteral("eDateLrv"), core::Value(QDate()));
    companions(x, set.sw.dipl, [&](const QString& f, const core::Value& val) { v.set(f, fit(reg, f, val)); });
    // The row is new, so there is no former date to carry on from and an empty one is passed.
    v.set(QStringLiteral("DateStatus"),
          core::Value(statusdates::NovDateStatus(intOf(v, "cStatusLrv"), QDate(), set.dateOtch)));
    st.row = LorvekRow::fromRecord(v);
    // The source row's numbers came along with the copy and must not reach the new row.
    st.row.cPrsnl = 0;
    st.row.cShttLrv = 0;
    return st;
}

}  // namespace

// Needs a protocol already compared with the same file, whose records carry their NotZagruz marks.
// The three cursors are moved during the work and put back by their CursorState objects.
Plan MakePlan(data::Session& session, data::Cursor& protokol, data::Cursor& lorvekXml, const Settings& set) {
    Plan plan;
    data::Cursor& lorvek = session.cursor(QStringLiteral("Lorvek"));
    data::CursorState keepLorvek(lorvek);
    Register reg;
    readRegister(lorvek, reg);
    const QSet<int> withLichDelo = owners(session, "LichDelo");
    const QSet<int> withFrmr = owners(session, "FrmrLichDelo");

    // The first record of the file with each key that is to be loaded.
    data::CursorState keepX(lorvekXml);
    QHash<QString, uint32_t> records;
    {
        const int fNot = lorvekXml.field(QStringLiteral("NotZagruz"));
        const int fPens = lorvekXml.field(QStringLiteral("PensN")),
                  fDol = lorvekXml.field(QStringLiteral("cDol")),
                  fOtd = lorvekXml.field(QStringLiteral("cOtd")),
                  fOkl = lorvekXml.field(QStringLiteral("cVidOkl"));
        for (lorvekXml.goTop(); !lorvekXml.eof(); lorvekXml.skip()) {
            // A record left out here is not found by recordOf, so its protocol row gives no step.
            if (lorvekXml.logical(fNot)) continue;
            const QString key = matchKey(lorvekXml.text(fPens), lorvekXml.value(fDol).toInt(),
                                         lorvekXml.value(fOtd).toInt(), lorvekXml.value(fOkl).toInt());
            // When the file repeats a key, the first usable record is the one loaded.
            if (!records.contains(key)) records.insert(key, lorvekXml.recno());
        }
    }
    const ChangeFields cf(lorvekXml, lorvek, set);

    data::CursorState keep(protokol);
    const int pFound = protokol.field(QStringLiteral("Found"));
    const int pAppend = protokol.field(QStringLiteral("Append"));
    const int pRegim = protokol.field(QStringLiteral("RegimView"));
    const int pShtt = protokol.field(QStringLiteral("cShttLrv"));
    const int pSootv = protokol.field(QStringLiteral("cShttLrvSootv"));
    const int pPens = protokol.field(QStringLiteral("PensN")), pDol = protokol.field(QStringLiteral("cDol")),
              pOtd = protokol.field(QStringLiteral("cOtd")), pOkl = protokol.field(QStringLiteral("cVidOkl"));
    // Zero stands for "no record", as record numbers start at 1.
    auto recordOf = [&]() -> uint32_t {
        return records.value(matchKey(protokol.text(pPens), protokol.value(pDol).toInt(),
                                      protokol.value(pOtd).toInt(), protokol.value(pOkl).toInt()),
                             0);
    };
    // The register row of a protocol row, when it is still there and in use.
    auto rowOf = [&]() -> const Register::Row* {
        const auto it = reg.byShtt.constFind(protokol.value(pShtt).toInt());
        if (it == reg.byShtt.constEnd()) return nullptr;
        const Register::Row& r = reg.rows[size_t(*it)];
        // An excluded row counts as gone, so neither a change nor a second exclusion is planned
        // for it.
        return r.noLorvek ? nullptr : &r;
    };
    for (protokol.goTop(); !protokol.eof(); protokol.skip()) {
        if (protokol.logical(pFound)) {
            const uint32_t x = recordOf();
            // No usable file record means nothing to load; this is not counted in `skipped`, which
            // is for register rows that have vanished.
            if (x == 0) continue;
            const Register::Row* r = rowOf();
            if (!r) {
                ++plan.skipped;
                continue;
            }
            // changeStep reads from both cursors where they stand, and addStep may have moved the
            // register cursor while handling an earlier protocol row.
            lorvekXml.goTo(x);
            lorvek.goTo(r->recno);
            Step st = changeStep(reg, *r, lorvekXml, lorvek, cf, set);
            // A row without differences and without a message leaves no step at all.
            if (st.values.size() > 0 || !st.messages.isEmpty()) plan.steps.push_back(std::move(st));
        } else if (protokol.logical(pAppend)) {
            const uint32_t x = recordOf();
            if (x == 0) continue;
            lorvekXml.goTo(x);
            plan.steps.push_back(addStep(reg, lorvekXml.scatter(), protokol.value(pSootv).toInt(),
                                         withLichDelo, withFrmr, set));
        } else if (protokol.value(pRegim).toInt() == 1) {
            const Register::Row* r = rowOf();
            if (!r) {
                ++plan.skipped;
                continue;
            }
            Step st;
            st.kind = Kind::Exclude;
            st.recno = r->recno;
            st.cShttLrv = r->cShttLrv;
            // Exclusion is a mark and an end date; the row itself remains in the register.
            st.values.set(QStringLiteral("NoLorvek"), core::Value(true));
            st.values.set(QStringLiteral("eDateLrv"), core::Value(set.today));
            plan.steps.push_back(std::move(st));
        }
    }
    return plan;
}

namespace {

using RowCopy = std::function<data::Record(const data::Cursor&)>;

// The new row's copy of the donor's current row of a list, owned by `cPrsnl`: a section of the
// personal file through its typed row, any other list as every column it holds.
RowCopy rowCopy(const QString& list, const data::Cursor& c, int cPrsnl) {
    // The field positions are found once and kept in the function. The map is held by reference,
    // so it must outlive the returned copy function, as must the table layout the positions were
    // taken from.
    const auto typed = [&](const auto& map) -> RowCopy {
        return [&map, f = map.fields(c), cPrsnl](const data::Cursor& r) {
            auto row = map.read(r, f);
            row.cPrsnl = cPrsnl;
            return map.toRecord(row);
        };
    };
    if (list == QLatin1String("FrmrSertif")) return typed(pf::SertifColumns());
    if (list == QLatin1String("FrmrKateg")) return typed(pf::KategColumns());
    if (list == QLatin1String("FrmrAkkred")) return typed(pf::AkkredColumns());
    if (list == QLatin1String("Nagrad")) return typed(pf::NagradColumns());
    if (list == QLatin1String("FrmrAdres")) return typed(pf::AdresColumns());
    // The other lists have no typed row here: the record is copied column by column with just its
    // owner replaced.
    const core::Value owner{core::Decimal(cPrsnl)};
    return [owner](const data::Cursor& r) {
        data::Record rec = r.scatter();
        rec.set(QStringLiteral("cPrsnl"), owner);
        rec.clearImage();
        return rec;
    };
}

}  // namespace

// `cPrsnl` must be a number that owns nothing yet, because the clean-up after a failure goes by
// that number alone.
void CopyLists(data::Session& session, int donor, int cPrsnl) {
    try {
        for (const QString& name : CopiedLists()) {
            data::Cursor& c = session.cursor(name);
            data::CursorState keep(c);
            c.clearRelations();
            c.clearFilter();
            c.refresh();
            const int f = c.field(QStringLiteral("cPrsnl"));
            const RowCopy copy = rowCopy(name, c, cPrsnl);
            // The donor's rows are gathered first and appended after the walk. Appending during it
            // would move the cursor and put new rows into the table being read.
            std::vector<data::Record> rows;
            const bool tagged = c.tagNames().contains(QStringLiteral("cPrsnl"), Qt::CaseInsensitive);
            if (tagged) {
                c.setOrder(QStringLiteral("cPrsnl"));
                // In cPrsnl order the donor's rows stand together, so the walk starts at the first
                // and ends at the first other owner; a donor without rows ends it at once.
                for (c.seek(core::Value(core::Decimal(donor))); !c.eof() && c.value(f).toInt() == donor;
                     c.skip())
                    rows.push_back(copy(c));
            } else {
                c.setOrder(QString());
                for (c.goTop(); !c.eof(); c.skip())
                    if (c.value(f).toInt() == donor) rows.push_back(copy(c));
            }
            for (const data::Record& r : rows) c.appendRecord(r);
        }
    } catch (...) {
        // Nothing of the copy may stay for a number that the new row will not keep.
        for (const QString& name : CopiedLists()) {
            // A guard for each list: a table that cannot be cleaned must not keep the rest from
            // being cleaned.
            try {
                reglist::DeleteTableDel(session, name, cPrsnl);
            } catch (...) {
            }
        }
        // Passes on the original error, so the caller learns why the copy failed and not how the
        // clean-up went.
        throw;
    }
}

namespace {

// A core::Error carries its text as a QString; other exceptions have bytes in the local encoding.
QString reasonOf(const std::exception& e) {
    if (const auto* ce = dynamic_cast<const core::Error*>(&e)) return ce->message();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

// Rows written before a failing step stay written, and `written` tells how many there were.
Outcome ApplyPlan(data::Session& session, const Plan& plan) {
    Outcome out;
    data::Cursor& lorvek = session.cursor(QStringLiteral("Lorvek"));
    data::CursorState keep(lorvek);
    lorvek.clearRelations();
    lorvek.clearFilter();
    lorvek.setOrder(QString());
    const int fShtt = lorvek.field(QStringLiteral("cShttLrv"));
    const int fNo = lorvek.field(QStringLiteral("NoLorvek"));
    for (const Step& st : plan.steps) {
        // Shown ahead of the test for empty values, so a step that is just a message still reaches
        // the user.
        for (const QString& m : st.messages) ErrorMes(m);
        try {
            if (st.kind != Kind::Add) {
                if (st.values.size() == 0) continue;
                data::RecordLock lock(lorvek, st.recno);
                // Time may have passed since the plan was made. The record number alone is no
                // proof of identity, so the identifier is compared as well, and a mismatch counts
                // as skipped without stopping the load.
                if (lorvek.deleted() || lorvek.value(fShtt).toInt() != st.cShttLrv || lorvek.logical(fNo)) {
                    ++out.skipped;
                    continue;
                }
                for (int i = 0; i < st.values.size(); ++i)
                    lorvek.setValue(st.values.nameAt(i), st.values.valueAt(i));
                lock.commit();
                // Counted after the commit, so a write that throws is not included.
                ++out.written;
                continue;
            }
            // A copy, since the plan is constant and the numbers AppendLorvek assigns are needed
            // below.
            LorvekRow row = st.row;
            // A row that takes lists goes in excluded and is put in use once its lists are
            // complete: cut before that, it stays out of every later comparison, so the next
            // import adds the worker afresh instead of finding a row with half its lists.
            const bool lists = st.listDonor != 0;
            if (lists) row.NoLorvek = true;
            if (!AppendLorvek(session, row)) {
                out.ok = false;
                out.reason = QStringLiteral("Исчерпаны номера записей Лорвека (не более 99999).");
                break;
            }
            if (lists) {
                // Noted while the cursor stands on the new row, so that the later steps can return
                // to it whatever moved the cursor meanwhile.
                const uint32_t recno = lorvek.recno();
                try {
                    CopyLists(session, st.listDonor, row.cPrsnl);
                    data::RecordLock lock(lorvek, recno);
                    lorvek.setValue(fNo, core::Value(false));
                    lock.commit();
                } catch (...) {
                    try {
                        // CopyLists cleans up after its own failure, but the error may also come
                        // from lifting the exclusion, when the lists are already complete. The
                        // lists go first, then the row.
                        for (const QString& name : CopiedLists())
                            reglist::DeleteTableDel(session, name, row.cPrsnl);
                        data::RecordLock lock(lorvek, recno);
                        // The row is removed if it still carries the identifier just given to it;
                        // a different one means the place holds another row.
                        if (lorvek.value(fShtt).toInt() == row.cShttLrv) lorvek.deleteRecord();
                    } catch (...) {
                    }
                    throw;
                }
            }
            ++out.written;
        } catch (const std::exception& e) {
            out.ok = false;
            out.reason = reasonOf(e);
            // The remaining steps are left undone, with the reason in the outcome.
            break;
        }
    }
    return out;
}

}  // namespace zagruzplan
