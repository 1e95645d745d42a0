/*
 * Works out what a worker's education says about him on the day a post begins. ReadWorkerEducation
 * copies his rows from four sections into plain lists, and ObrazFacts then decides from those
 * lists alone, without the tables. Row order carries meaning, because the first and second dated
 * rows are found by position, so the lists must not be sorted in between.
 */
#include "personal_file/lichdelo/edufacts.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"

namespace lichdelo {

namespace {

// An empty date lies before every date, as the tables compare them.
bool onOrBefore(const QDate& doc, const QDate& start) {
    // An undated document therefore passes for any start, while an empty start admits undated
    // documents only.
    if (!doc.isValid()) return true;
    if (!start.isValid()) return false;
    return doc <= start;
}

bool in(int v, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

// The speciality groups of the medical specialities.
bool medicalGroup(int parent) {
    return in(parent, {2, 5, 8, 12, 21});
}

// Five years of 365.25 days: a certificate is valid this long after its examination.
constexpr double kSertifDays = 365.25 * 5;
const QDate kSertifExtended(2020, 4, 6);

bool validSertif(const SertifRow& s, const QDate& start) {
    if (!s.DateExamen.isValid()) return false;
    // The limit is 1826.25 days, so 1826 days after the examination still pass and 1827 do not. An
    // empty start has to be excluded first: daysTo() gives 0 for an invalid date, which would pass
    // every certificate.
    if (start.isValid() && static_cast<double>(s.DateExamen.daysTo(start)) < kSertifDays) return true;
    // Does not depend on the start: counted back from 6 April 2020, an examination on 7 April 2015
    // (1826 days) passes and one on 6 April 2015 (1827 days) does not.
    return static_cast<double>(kSertifExtended.toJulianDay() - s.DateExamen.toJulianDay()) < kSertifDays;
}

data::Cursor& cursorOf(data::Session& s, const char* alias) {
    data::Cursor* c = s.find(QString::fromLatin1(alias));
    // A table that is not open stops the reading with an error, so it cannot be mistaken for a
    // worker without rows.
    if (!c) throw core::Error(QStringLiteral("Таблица %1 не открыта").arg(QString::fromLatin1(alias)));
    return *c;
}

// Visits the worker's rows of a section in its order cPrsnl (which keeps them in stored order).
void forWorkerRows(data::Cursor& c, int cPrsnl, const std::function<void(data::Cursor&)>& visit) {
    // Puts the cursor back on every way out, the early return included.
    data::CursorState keep(c);
    // The filter goes before the seek, or rows it hides would be missed.
    c.clearFilter();
    c.setOrder(QStringLiteral("cPrsnl"));
    if (!c.seek(core::Value(cPrsnl))) return;
    const int owner = c.field(QStringLiteral("cPrsnl"));
    // In this order the worker's rows lie together, so the first foreign cPrsnl ends the walk.
    // `visit` must not move this cursor.
    for (; !c.eof() && c.value(owner).toInt() == cPrsnl; c.skip()) visit(c);
}

}  // namespace

EduFacts ObrazFacts(const WorkerEducation& edu, const QDate& start) {
    EduFacts f;
    for (const ObshObrazRow& r : edu.obshObraz)
        if (onOrBefore(r.DateDok, start)) {
            f.profession = r.cProfKurs;
            break;
        }
    // Counts dated rows only: with rows dated after, before and before the start, the second gives
    // firstKval and the third secondKval.
    int dated = 0;
    for (const ProfObrRow& r : edu.profObr) {
        if (!onOrBefore(r.DateDok, start)) continue;
        if (dated == 0) f.firstKval = r.cKvalifObr;
        if (dated == 1) f.secondKval = r.cKvalifObr;
        ++dated;
        // The levels add up over all dated rows, and one row can set several: level 4 with Parent
        // 5 sets both specialitet and higherMed.
        if (r.cUrovenObr == 4) f.specialitet = true;
        if (r.cUrovenObr == 2 || r.cUrovenObr == 3) f.bakalavrMagistr = true;
        if (in(r.cUrovenObr, {2, 3, 4}) && medicalGroup(r.Parent)) f.higherMed = true;
        if (r.cUrovenObr == 6 && medicalGroup(r.Parent)) f.incompleteHigherMed = true;
    }
    f.validSertif = std::any_of(edu.sertif.begin(), edu.sertif.end(),
                                [&](const SertifRow& s) { return validSertif(s, start); });
    // Separate flags mark that the first row was found, since its cProfStand may itself be 0 and a
    // later row must not replace it.
    bool primary = false, specialised = false;
    for (const AkkredRow& r : edu.akkred) {
        if (!onOrBefore(r.DateAkkred, start)) continue;
        if (r.cVidAkkred == 1 && !primary) {
            primary = true;
            f.standPrimary = r.cProfStand;
        }
        if (r.cVidAkkred == 2 && !specialised) {
            specialised = true;
            f.standSpecialised = r.cProfStand;
        }
    }
    return f;
}

WorkerEducation ReadWorkerEducation(data::Session& s, int cPrsnl) {
    WorkerEducation e;
    {
        data::Cursor& c = cursorOf(s, "FrmrObshObraz");
        const int date = c.field(QStringLiteral("DateDok")), prof = c.field(QStringLiteral("cProfKurs"));
        forWorkerRows(c, cPrsnl, [&](data::Cursor& r) {
            e.obshObraz.push_back({r.date(date), r.value(prof).toInt()});
        });
    }
    {
        data::Cursor& spec = cursorOf(s, "FrmrSpecObr");
        // FrmrSpecObr is moved by a seek for each education row, so its state is kept for the
        // whole block.
        data::CursorState keepSpec(spec);
        spec.clearFilter();
        spec.setOrder(QStringLiteral("cSpecObr"));
        const int parent = spec.field(QStringLiteral("Parent"));
        data::Cursor& c = cursorOf(s, "FrmrProfObr");
        const int date = c.field(QStringLiteral("DateDok")), kval = c.field(QStringLiteral("cKvalifObr")),
                  level = c.field(QStringLiteral("cUrovenObr")), code = c.field(QStringLiteral("cSpecObr"));
        forWorkerRows(c, cPrsnl, [&](data::Cursor& r) {
            ProfObrRow row{r.date(date), r.value(kval).toInt(), r.value(level).toInt(), 0};
            // A code that is not found leaves Parent at 0, which is not among the medical groups,
            // so such a row still counts for its level but not as medical.
            if (spec.seek(r.value(code))) row.Parent = spec.value(parent).toInt();
            e.profObr.push_back(row);
        });
    }
    {
        data::Cursor& c = cursorOf(s, "FrmrSertif");
        const int date = c.field(QStringLiteral("DateExamen"));
        forWorkerRows(c, cPrsnl, [&](data::Cursor& r) { e.sertif.push_back({r.date(date)}); });
    }
    {
        data::Cursor& c = cursorOf(s, "FrmrAkkred");
        const int date = c.field(QStringLiteral("DateAkkred")), kind = c.field(QStringLiteral("cVidAkkred")),
                  stand = c.field(QStringLiteral("cProfStand"));
        forWorkerRows(c, cPrsnl, [&](data::Cursor& r) {
            e.akkred.push_back({r.date(date), r.value(kind).toInt(), r.value(stand).toInt()});
        });
    }
    return e;
}

}  // namespace lichdelo
