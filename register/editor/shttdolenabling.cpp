/*
 * Decides which inputs are open and, on the way, changes the copy itself. ApplyEnabling first
 * settles the exclusion and the internship, then normalises the row, and only then reads most of
 * the flags, so they describe the values that remain. The step passed in limits when data is
 * emptied or a default date filled. BezInternStep handles the internship boxes separately.
 */
#include "register/editor/shttdolenabling.h"

#include "platform/core/dates.h"
#include "register/normrowlorvek.h"
#include "shell/dolfilters.h"

namespace shttdol {

namespace {

// Lets a number made up of just spaces or dashes count as blank.
bool hasDigits(const QString& s) {
    for (QChar ch : s)
        if (ch.isDigit()) return true;
    return false;
}

// The normaliser's invariants, except the personal details of kinds 2 and 4: this editor does not
// show them and the save empties them, so switching the kind back and forth loses nothing.
void normalise(Copy& c) {
    // The ten fields put back below come from this snapshot. A further personal field emptied by
    // the normaliser would need a line here too, or switching the kind would lose it.
    const LorvekRow before = c.row;
    LorvekRow n = NormRowLorvek(c.row, c.post());
    n.SeriaPasp = before.SeriaPasp;
    n.NomerPasp = before.NomerPasp;
    n.KemVidan = before.KemVidan;
    n.TelefonP = before.TelefonP;
    n.Pol = before.Pol;
    n.cVoinObyz = before.cVoinObyz;
    n.cGragd = before.cGragd;
    n.cPrichLpu = before.cPrichLpu;
    n.DatePasp = before.DatePasp;
    n.DateLpu = before.DateLpu;
    c.row = n;
    // The normaliser works on the row alone, so the text beside a reason it zeroed would otherwise
    // stay on screen.
    if (c.row.cPrichina == 0) c.Prichina.clear();
}

void emptyInternship(Copy& c) {
    // BezIntern is left alone: ApplyEnabling resets it, while BezInternStep has to keep it set.
    c.row.DateDopObr = QDate();
    c.row.cSpcDopObr = 0;
    c.SpcDopObr.clear();
}

}  // namespace

bool PharmOrDoctor(const Copy& c) {
    if (c.row.cDol <= 0) return false;
    return c.Status == 4 || shell::StrVrach(c.row.cDol, c.row.cUtochDol, c.Status);
}

Enabling ApplyEnabling(Copy& c, Mode openedAs, const EnablingContext& ctx, Step step) {
    Enabling e;
    LorvekRow& r = c.row;

    // Exclusion: a new row is added included.
    const bool canExclude = !(openedAs == Mode::Append || openedAs == Mode::AppendFrmr);
    e.enabled[QStringLiteral("NoLorvek")] = canExclude;
    if (!canExclude) r.NoLorvek = false;
    // On other steps a blank date stays blank, so a user who clears it is not overruled while
    // editing elsewhere.
    if (r.NoLorvek && !r.eDateLrv.isValid() && (step == Step::Open || step == Step::Exclusion))
        r.eDateLrv = ctx.CurDate;

    // Internship of a post that is neither a pharmacist's nor a doctor's.
    const bool test = PharmOrDoctor(c);
    if (!test && (step == Step::Open || step == Step::Post)) {
        emptyInternship(c);
        r.BezIntern = false;
    }

    // Assigns into c.row, which r refers to, so the checks below see the normalised values.
    normalise(c);

    // Population: a district-service doctor post without status.
    e.enabled[QStringLiteral("ChislNas")] = c.cGrupDol == 1 && c.Status == 2 && r.cStatusLrv == 0;

    // Either diploma speciality opens the internship even when the post fails the test, but
    // BezIntern closes it in every case.
    const bool internship = !r.BezIntern && (test || r.cSpecDipl == 10000029 || r.cSpecDipl == 10000031);
    for (const char* n : {"DateDopObr", "SpcDopObr", "SelectSpcDopObr"})
        e.enabled[QString::fromLatin1(n)] = internship;

    e.enabled[QStringLiteral("UchebDop")] = r.cUcheb == 4709 || r.cUcheb == 4710 || r.cUcheb == 4711;

    for (const char* n : {"DtVidProdl", "SeriaSert", "NomerSert", "RegNomSert"})
        e.enabled[QString::fromLatin1(n)] = r.OkSertif;
    e.enabled[QStringLiteral("DateKateg")] = r.cKateg != 0;

    // With DateOtch 1 March 2024, statuses 1 to 3 give 28 August 2024 (180 days) and the rest 30
    // April 2024 (60 days).
    const bool leave = r.cStatusLrv >= 1 && r.cStatusLrv <= 3;
    e.StatusLine = QStringLiteral("Максимальное значение контрольной даты - ") +
                   core::dtoc(ctx.DateOtch.addDays(leave ? 180 : 60));
    e.enabled[QStringLiteral("DateStatus")] = r.cStatusLrv > 0;
    e.enabled[QStringLiteral("Stav")] = !(r.cStatusLrv == 2 || r.cStatusLrv == 3);

    for (const char* n : {"NoDelUpg", "cPrichina", "eDateLrv"})
        e.enabled[QString::fromLatin1(n)] = r.NoLorvek;
    e.enabled[QStringLiteral("DopRecvIskl")] = r.cPrichina == 5;

    // Anything known about the person hides the button; a single digit in Inn is enough.
    e.IzBazy = ctx.cLpu == 0 && r.Fam.trimmed().isEmpty() && r.Im.trimmed().isEmpty() &&
               r.Otch.trimmed().isEmpty() && !r.bDate.isValid() && !hasDigits(r.Inn) && !hasDigits(r.PensN);
    return e;
}

bool BezInternStep(Copy& c) {
    if (!c.row.BezIntern) return false;
    // Has to be read before emptyInternship clears the date.
    const bool given = c.row.DateDopObr.isValid();
    emptyInternship(c);
    return given;
}

QString InternshipRemovedText() {
    return QStringLiteral("Данные об интернатуре (ординатуре) удалены из реквизиитов должности.");
}

}  // namespace shttdol
