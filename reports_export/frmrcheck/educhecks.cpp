// The address check and the education, certificate and category checks: each walks the register
// in its name order, looks at the worker's rows of the section tables and appends to SpisFrmr.
#include "platform/data/cursor.h"
#include "reports_export/frmrcheck/checks.h"
#include "reports_export/frmrcheck/variables.h"
#include "shell/dolfilters.h"

namespace frmrcheck {
namespace {

// Each check below opens its list under this one name. The ListCursor is a local of the check, so
// the list is closed when the check returns, which in SPIS is after Finish has printed it.
const QString kSpisFrmr = QStringLiteral("SpisFrmr");

// Not excluded, main or external, and for some checks registered and without a register status.
bool Examined(const LorvekRow& r, bool registered, bool noStatus) {
    // A flag passed as false drops its condition: with registered false OkPrsnFrmr is not looked
    // at, with noStatus false any cStatusLrv passes.
    return OsnVneshVkl(r) && (!registered || r.OkPrsnFrmr) && (!noStatus || r.cStatusLrv == 0);
}

// Trims the ends first, then takes out every dash, so " 12-345 " gives "12345".
QString WithoutDashes(const QString& s) {
    QString t = s.trimmed();
    t.remove(u'-');
    return t;
}

}  // namespace

// Gathers four facts from the worker's address rows, then lists the worker once if any of them
// fails. One row with a house number is enough for its kind of address, even if other rows of that
// kind have none.
Counts NeCorrectAdres(Regim regim, FrmrData& d) {
    ShowWait(regim);
    ListCursor c(kSpisFrmr);
    Counts n;
    for (const LorvekRow& r : d.lorvek()) {
        if (!Examined(r, true, false)) continue;
        bool reg = false, prog = false, domReg = false, domProg = false;
        for (const AdresRow& a : RowsOf(d.adres(), r.cPrsnl)) {
            const QString dom = a.Dom.trimmed();
            // A house entered as "0" counts as not entered, the same as blanks.
            const bool house = !dom.isEmpty() && dom != QLatin1String("0");
            if (a.cVidAdres == 1) {
                reg = true;
                domReg = domReg || house;
            } else if (a.cVidAdres == 2) {
                prog = true;
                domProg = domProg || house;
            }
        }
        // Each failing test replaces the comment before it: the last one that fails is shown.
        QString comment;
        // The order of these four tests sets the priority. A missing address also leaves its house
        // flag false, so the tests for a missing address come later and replace the house text.
        // With no address rows all four fail and the missing residence address is shown.
        if (!domReg) comment = QStringLiteral("Дом в адресе регистрации не указан");
        if (!domProg) comment = QStringLiteral("Дом в адресе проживания не указан");
        if (!reg) comment = QStringLiteral("Адрес регистрации не занесен");
        if (!prog) comment = QStringLiteral("Адрес проживания не занесен");
        if (comment.isEmpty()) continue;
        // The braces fill DateDipl, DateUch, DateKateg and Comment by position; an empty pair
        // leaves that column empty.
        AppendSpisFrmr(c, r, {{}, {}, {}, comment});
        ++n.KolCommVse;
    }
    n.KolComm = n.KolCommVse;
    return Finish(regim, c, QStringLiteral("SpisNeCorrectAdres"), n, true);
}

// Counts rows, not workers: one worker can give two rows, for an empty DateDopObr and for a study
// still marked as going on.
Counts BezPosleVuz(Regim regim, FrmrData& d) {
    ShowWait(regim);
    ListCursor c(kSpisFrmr);
    const QString kBezIntern = QStringLiteral("Интернатуры (ординатруры) не было");
    Counts n;
    // Every row goes into KolCommVse, but a row saying that there was no internship is left out of
    // KolComm. An empty comment differs from that text, so it does count.
    auto add = [&](const LorvekRow& r, const QString& comment) {
        AppendSpisFrmr(c, r, {r.DateDipl, {}, {}, comment});
        ++n.KolCommVse;
        if (comment != kBezIntern) ++n.KolComm;
    };
    for (const LorvekRow& r : d.lorvek()) {
        if (!OsnVneshVkl(r) || r.cDol == 4280) continue;
        if (!shell::StrVrach(r.cDol, r.cUtochDol, d.post(r.cDol).Status)) continue;
        const std::vector<PosleVuzRow>& posle = RowsOf(d.posleVuz(), r.cPrsnl);
        if (posle.empty()) {
            add(r, r.BezIntern ? kBezIntern : QString());
            continue;
        }
        if (r.DateDopObr.isNull())
            add(r, QStringLiteral("В реквизитах должности (Лорвек) не указана интернатура (ординатура)."));
        // Looks at the first row alone. With a reporting year of 2024, a sGodPosle of 2021 gives 3
        // and is listed, while 2022 gives 2 and is not.
        const PosleVuzRow& first = posle.front();
        if (first.OkUchNast && d.DateOtch.year() - first.sGodPosle > 2)
            add(r, QStringLiteral("Указано - \"Учится по настоящее время\"."));
    }
    if (regim == Regim::SPIS) var::KolComment = n.KolComm;
    return Finish(regim, c, QStringLiteral("SpisBezPosleVuz"), n, true);
}

// Lists a worker who has certificate rows, none of them current at DateOtch. Workers with no rows
// at all are passed over here, as are those without OkSertif.
Counts ProsrochSertif(Regim regim, FrmrData& d) {
    ShowWait(regim);
    ListCursor c(kSpisFrmr);
    Counts n;
    for (const LorvekRow& r : d.lorvek()) {
        if (!Examined(r, true, true) || !DolProverkiFrmr(r.cDol)) continue;
        const std::vector<SertifRow>& sertif = RowsOf(d.sertif(), r.cPrsnl);
        if (sertif.empty() || !r.OkSertif) continue;
        bool current = false;
        // An examination 1826 days back gives 7304 and is current; 1827 days gives 7308 and is
        // not. An empty DateExamen comes back from Days as a huge number, so such a row never
        // makes the worker current.
        for (const SertifRow& s : sertif)
            if (4 * Days(s.DateExamen, d.DateOtch) < 7305) {
                current = true;
                break;
            }
        if (current) continue;
        QString comment;
        // When both marks are present the expected renewal replaces the refusal. Either text keeps
        // the row out of KolComm, which counts the rows left without an explanation.
        if (r.BezProdl) comment = QStringLiteral("Отказ в продл. сертификата");
        if (!r.DtOgSert.isNull()) comment = QStringLiteral("Ожидается продление");
        AppendSpisFrmr(c, r, {{}, {}, {}, comment});
        ++n.KolCommVse;
        if (comment.isEmpty()) ++n.KolComm;
    }
    // Stored before Finish, because in SPIS Finish prints the list before it returns.
    if (regim == Regim::SPIS) var::KolComment = n.KolComm;
    return Finish(regim, c, QStringLiteral("SpisProsrochSertif"), n, true);
}

// Takes the latest date over five section tables and lists the worker if it lies more than five
// years before DateOtch. A worker with a planned date in DtPlanUch is left out beforehand.
Counts BezPovish(Regim regim, FrmrData& d) {
    ShowWait(regim);
    ListCursor c(kSpisFrmr);
    Counts n;
    for (const LorvekRow& r : d.lorvek()) {
        if (!Examined(r, true, true) || !DolProverkiFrmr(r.cDol) || !r.DtPlanUch.isNull()) continue;
        QDate dateUch;
        QString comment;
        // The comment is that of the last table in which the worker has a row, whichever gave the
        // latest date.
        auto take = [&](const QDate& date, const char* text) {
            // An empty date never replaces a found one, yet its row still sets the comment. The
            // order of the loops below therefore decides which text is shown.
            if (!date.isNull() && (dateUch.isNull() || date > dateUch)) dateUch = date;
            comment = QString::fromUtf8(text);
        };
        for (const ObshObrazRow& x : RowsOf(d.obshObraz(), r.cPrsnl))
            take(x.DateDok, "Дата общего (среднего) образования.");
        for (const ProfObrRow& x : RowsOf(d.profObr(), r.cPrsnl))
            take(x.DateDok, "Дата документа об образовании.");
        for (const AkkredRow& x : RowsOf(d.akkred(), r.cPrsnl)) take(x.DateAkkred, "Дата аккредитации.");
        for (const PosleVuzRow& x : RowsOf(d.posleVuz(), r.cPrsnl))
            take(x.DateDok, "Дата послевузовского обучения.");
        for (const DopProfObrRow& x : RowsOf(d.dopProfObr(), r.cPrsnl))
            take(x.DateDok, "Дата дополнительного профессионального образования.");
        // With no date in any table the worker is listed too, with DateUch empty.
        if (!dateUch.isNull() && !Over5Years(Days(dateUch, d.DateOtch))) continue;
        AppendSpisFrmr(c, r, {{}, dateUch, {}, comment});
        ++n.KolCommVse;
    }
    n.KolComm = n.KolCommVse;
    return Finish(regim, c, QStringLiteral("SpisBezPovish"), n, true);
}

Counts ZakonchKateg(Regim regim, FrmrData& d) {
    ShowWait(regim);
    ListCursor c(kSpisFrmr);
    // Stands for "no dated category". A worker without a dated row keeps it, is listed whatever
    // the reporting date, and shows it in the DateKateg column.
    const QDate kNone(1900, 1, 1);
    Counts n;
    for (const LorvekRow& r : d.lorvek()) {
        if (!Examined(r, false, true) || !DolProverkiFrmr(r.cDol)) continue;
        if (!r.DtProdlKtg.isNull() || r.cKateg <= 0) continue;
        QDate latest = kNone;
        for (const KategRow& k : RowsOf(d.kateg(), r.cPrsnl))
            if (!k.DateKateg.isNull() && k.DateKateg > latest) latest = k.DateKateg;
        // A category runs five years, with 90 days of grace.
        if (latest != kNone && !Over5Years(latest.daysTo(d.DateOtch) - 90)) continue;
        AppendSpisFrmr(c, r, {{}, {}, latest, {}});
        ++n.KolCommVse;
    }
    n.KolComm = n.KolCommVse;
    return Finish(regim, c, QStringLiteral("SpisZakonchKateg"), n, true);
}

// Date and category must agree within the same row; a date from one row and a category from
// another do not make a match. A worker with a category in the register and no rows is listed.
Counts NeSootvKateg(Regim regim, FrmrData& d) {
    ShowWait(regim);
    ListCursor c(kSpisFrmr);
    Counts n;
    for (const LorvekRow& r : d.lorvek()) {
        if (!OsnVneshVkl(r) || !DolProverkiFrmr(r.cDol) || r.cKateg <= 0) continue;
        bool match = false;
        for (const KategRow& k : RowsOf(d.kateg(), r.cPrsnl))
            if (k.DateKateg == r.DateKateg && k.cKateg == r.cKateg) match = true;
        if (match) continue;
        AppendSpisFrmr(c, r);
        ++n.KolCommVse;
    }
    n.KolComm = n.KolCommVse;
    return Finish(regim, c, QStringLiteral("SpisNeSootvKateg"), n, true);
}

// Series and number must both agree in one row, and a worker marked OkSertif who has no
// certificate rows is listed.
Counts NeSootvSertif(Regim regim, FrmrData& d) {
    ShowWait(regim);
    ListCursor c(kSpisFrmr);
    Counts n;
    for (const LorvekRow& r : d.lorvek()) {
        if (!OsnVneshVkl(r) || !DolProverkiFrmr(r.cDol) || !r.OkSertif) continue;
        // Dashes are taken out of the register's values only.
        const QString seria = WithoutDashes(r.SeriaSert), nomer = WithoutDashes(r.NomerSert);
        bool match = false;
        for (const SertifRow& s : RowsOf(d.sertif(), r.cPrsnl))
            if (s.SeriaDok.trimmed() == seria && s.NomerDok.trimmed() == nomer) match = true;
        if (match) continue;
        AppendSpisFrmr(c, r);
        ++n.KolCommVse;
    }
    n.KolComm = n.KolCommVse;
    return Finish(regim, c, QStringLiteral("SpisNeSootvSertif"), n, true);
}

}  // namespace frmrcheck
