// The duplicate-date, near-duplicate and institution checks of the section tables, and the
// comparison of the register's posts with the open post records of the personal file.
#include <algorithm>
#include <unordered_map>

#include "platform/data/cursor.h"
#include "reports_export/frmrcheck/checks.h"
#include "reports_export/frmrcheck/variables.h"
#include "shell/dolfilters.h"
#include "shell/messages.h"

namespace frmrcheck {
namespace {

// These titles go into the NazvSpis column of a finding and tell the reader which table of the
// personal file it came from. They are plain UTF-8 bytes, so the rows convert them with fromUtf8
// when they are appended.
const char* const kProfObr = "Профессиональное образование";
const char* const kPosleVuz = "Послевузовское образование";
const char* const kDopProfObr = "Дополнительное профессиональное образование";
const char* const kSertif = "Сертификат специалиста";
const char* const kAkkred = "Свидетельство об аккредитации специалиста";
const char* const kKateg = "Квалификационная категория";

// The three checks of the personal file alone look at every main or external post, excluded
// workers and workers not registered in the federal register included.
bool OsnVnesh(const LorvekRow& r) {
    // Unlike OsnVneshVkl this tests the kind of post alone. The callers loop over register rows,
    // so the scans run once for every row that passes here, not once per distinct worker.
    return r.cVidOkl == 1 || r.cVidOkl == 3;
}

// The rows of one worker in one table, as one of the checks sees them.
template <class Row, class F>
auto Map(const std::vector<Row>& rows, F&& f) {
    // The element type comes from decltype, which never evaluates rows.front(), so a worker
    // without rows in a table simply gives an empty vector.
    std::vector<decltype(f(rows.front()))> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(f(r));
    return out;
}

// ---- Institutions ----

struct VuzItem {
    // Zero or less means the row names no institution, and ScanFrmrSpis passes over it.
    int cVuzSuz = 0;
    QDate date;            // the date the test uses
    bool uchNast = false;  // a postgraduate row still studying
};

void AppendOtchetVuzSuz(ListCursor& c, const QString& fio, const VuzItem& item, const char* title,
                        const QString& finding) {
    c.append({{"Fio", core::Value(fio)},
              {"DateDok", core::Value(item.date)},
              {"NazvSpis", core::Value(QString::fromUtf8(title))},
              {"StrText", core::Value(finding)}});
}

// An empty date lies before any other.
bool NotAfter(const QDate& a, const QDate& b) {
    // An empty b with a filled a gives false, and two empty dates give true. As a <= b is
    // inclusive, a document dated on the very day an institution opened or closed still lies
    // within its term.
    return a.isNull() || (!b.isNull() && a <= b);
}

// Returns the number of rows appended, at most one per item, so the caller's total equals the
// number of rows in the list.
int ScanFrmrSpis(ListCursor& c, FrmrData& d, const QString& fio, const std::vector<VuzItem>& items,
                 const char* title) {
    int found = 0;
    for (const VuzItem& item : items) {
        if (item.cVuzSuz <= 0) continue;
        const auto it = d.vuzSuz().find(item.cVuzSuz);
        QString finding;
        // A code missing from the dictionary has no term to compare, so this case must come before
        // the branches that read it->second.
        if (it == d.vuzSuz().end()) {
            finding = QStringLiteral("Образовательное учреждение не найдено.");
        } else if (item.uchNast) {
            // For someone still studying, the institution must have opened by the end of the entry
            // year and have no closing date at all. Entry in 2020 arrives as 31.12.2020, so an
            // opening on 01.09.2020 passes, while a closing date, even one still to come, gives a
            // finding.
            if (!NotAfter(it->second.sDateVzSz, item.date) || !it->second.eDateVzSz.isNull())
                finding = QStringLiteral(
                    "Недействующее образовательное учреждение на данный момент, либо на год поступления, "
                    "указанный в документе.");
        } else if (!NotAfter(it->second.sDateVzSz, item.date) ||
                   !(it->second.eDateVzSz.isNull() || NotAfter(item.date, it->second.eDateVzSz))) {
            // Reached when the document date lies outside the term, both ends included. With a
            // term of 01.01.2000 to 31.12.2010, a document of 31.12.2010 passes and one of
            // 01.01.2011 does not. An empty end leaves the term open. An empty document date
            // counts as earlier than a filled start and so gives a finding.
            finding =
                QStringLiteral("Недействующее образовательное учреждение на дату, указанную в документе.");
        }
        if (finding.isEmpty()) continue;
        AppendOtchetVuzSuz(c, fio, item, title, finding);
        ++found;
    }
    return found;
}

// ---- Repeated dates ----

// True when two of the dates are equal (two empty dates are).
bool ScanFrmrDate(ListCursor& c, const QString& fio, std::vector<QDate> dates, const char* title) {
    // Sorting brings equal dates together, so comparing neighbours is enough; the vector is taken
    // by value so that it can be reordered here. However many dates repeat, the table gives one
    // row, and the callers add the returned bool to their count as 0 or 1.
    std::sort(dates.begin(), dates.end());
    if (std::adjacent_find(dates.begin(), dates.end()) == dates.end()) return false;
    c.append({{"Fio", core::Value(fio)}, {"NazvSpis", core::Value(QString::fromUtf8(title))}});
    return true;
}

// ---- Near repeats ----

struct SpecDate {
    // The speciality code, taken from cSpecObr or cSpecDop depending on the table.
    int spec = 0;
    QDate date;
};

// Speciality and date as one number: speciality × 10^8 + yyyymmdd (an empty date 0).
long long SortValue(const SpecDate& x) {
    // Speciality 12 on 05.03.2021 becomes 1220210305. The date part stays below 10^8 for
    // four-digit years, so it cannot spill into the speciality. The LL factors matter: from
    // speciality 22 on, the product no longer fits 32 bits.
    const long long ymd = x.date.isNull() ? 0 : x.date.year() * 10000LL + x.date.month() * 100 + x.date.day();
    return x.spec * 100000000LL + ymd;
}

// The values are compared as numbers: within a speciality, a difference below 7 is a few days of
// one month, below 500 the same year; different specialities and year ends never come that close.
bool ScanFrmrDublRec(ListCursor& c, const QString& fio, const std::vector<SpecDate>& rows, const char* title,
                     bool daysOnly) {
    std::vector<long long> values;
    values.reserve(rows.size());
    for (const SpecDate& r : rows) values.push_back(SortValue(r));
    std::sort(values.begin(), values.end());
    // In sorted order the smallest non-zero difference always lies between neighbours, so no other
    // pairs need comparing. The first hit ends the scan, and one call therefore adds at most one
    // row.
    for (size_t i = 1; i < values.size(); ++i) {
        const long long diff = values[i] - values[i - 1];
        // Within one speciality, 05.03.2021 and 10.03.2021 differ by 5 and are reported in both
        // modes. 30.03.2021 and 02.04.2021 differ by 72 and are reported only when daysOnly is
        // false. A difference of 0, the same speciality on the same date, is passed over here. An
        // empty date is millions away from a filled one and never comes near it.
        if (diff != 0 && (diff < 7 || (!daysOnly && diff < 500))) {
            c.append({{"Fio", core::Value(fio)}, {"NazvSpis", core::Value(QString::fromUtf8(title))}});
            return true;
        }
    }
    return false;
}

}  // namespace

// Turns five tables of the personal file into VuzItem lists and tests them all with ScanFrmrSpis.
// Categories take no part, and each table supplies its own date for the test.
Counts OtchetVuzSuzFrmr(Regim regim, FrmrData& d) {
    ShowWait(regim);
    ListCursor c(QStringLiteral("OtchetVuzSuzTmp"));
    Counts n;
    for (const LorvekRow& r : d.lorvek()) {
        if (!OsnVnesh(r)) continue;
        const QString fio = FioOf(r);
        n.KolCommVse += ScanFrmrSpis(c, d, fio,
                                     Map(RowsOf(d.profObr(), r.cPrsnl),
                                         [](const ProfObrRow& x) {
                                             return VuzItem{x.cVuzSuz, x.DateDok};
                                         }),
                                     kProfObr);
        n.KolCommVse += ScanFrmrSpis(c, d, fio,
                                     Map(RowsOf(d.posleVuz(), r.cPrsnl),
                                         [](const PosleVuzRow& x) {
                                             // Still studying: the institution must work in the year of entry
                                             // and still now.
                                             return x.OkUchNast
                                                        ? VuzItem{x.cVuzSuz, QDate(x.sGodPosle, 12, 31), true}
                                                        : VuzItem{x.cVuzSuz, x.DateDok};
                                         }),
                                     kPosleVuz);
        n.KolCommVse += ScanFrmrSpis(c, d, fio,
                                     Map(RowsOf(d.dopProfObr(), r.cPrsnl),
                                         [](const DopProfObrRow& x) {
                                             return VuzItem{x.cVuzSuz, x.DateDok};
                                         }),
                                     kDopProfObr);
        n.KolCommVse += ScanFrmrSpis(c, d, fio,
                                     Map(RowsOf(d.sertif(), r.cPrsnl),
                                         [](const SertifRow& x) {
                                             // A certificate is tested on the date of the
                                             // examination, not on the date of issue.
                                             return VuzItem{x.cVuzSuz, x.DateExamen};
                                         }),
                                     kSertif);
        n.KolCommVse += ScanFrmrSpis(c, d, fio,
                                     Map(RowsOf(d.akkred(), r.cPrsnl),
                                         [](const AkkredRow& x) {
                                             return VuzItem{x.cVuzSuz, x.DateAkkred};
                                         }),
                                     kAkkred);
    }
    // The export gate counts these rows on their own; they are never comments.
    n.KolComm = 0;
    // The rows carry their texts themselves and have no cDol or cOtd, so no dictionaries are
    // related for the printing.
    return Finish(regim, c, QStringLiteral("NeSootvVuzSuzFrmr"), n, false);
}

// Six tables are scanned for each qualifying register row, and each adds 0 or 1, so one register
// row contributes at most 6. Two rows of a table that both lack a date count as a repeat too.
Counts OtchetDublDate(Regim regim, FrmrData& d) {
    ShowWait(regim);
    ListCursor c(QStringLiteral("SpisDublDateTmp"));
    Counts n;
    for (const LorvekRow& r : d.lorvek()) {
        if (!OsnVnesh(r)) continue;
        const QString fio = FioOf(r);
        const int p = r.cPrsnl;
        n.KolCommVse += ScanFrmrDate(
            c, fio, Map(RowsOf(d.profObr(), p), [](const ProfObrRow& x) { return x.DateDok; }), kProfObr);
        n.KolCommVse += ScanFrmrDate(
            c, fio, Map(RowsOf(d.posleVuz(), p), [](const PosleVuzRow& x) { return x.DateDok; }), kPosleVuz);
        n.KolCommVse += ScanFrmrDate(
            c, fio, Map(RowsOf(d.dopProfObr(), p), [](const DopProfObrRow& x) { return x.DateDok; }),
            kDopProfObr);
        n.KolCommVse += ScanFrmrDate(
            c, fio, Map(RowsOf(d.sertif(), p), [](const SertifRow& x) { return x.DateExamen; }), kSertif);
        n.KolCommVse += ScanFrmrDate(
            c, fio, Map(RowsOf(d.akkred(), p), [](const AkkredRow& x) { return x.DateAkkred; }), kAkkred);
        n.KolCommVse += ScanFrmrDate(
            c, fio, Map(RowsOf(d.kateg(), p), [](const KategRow& x) { return x.DateKateg; }), kKateg);
    }
    n.KolComm = n.KolCommVse;
    return Finish(regim, c, QStringLiteral("SpisDublDate"), n, false);
}

// Makes seven scans over six tables for each qualifying register row. As in the date check, a scan
// adds 0 or 1 whatever the number of near repeats it holds.
Counts OtchetDublRec(Regim regim, FrmrData& d) {
    ShowWait(regim);
    ListCursor c(QStringLiteral("SpisDublRecTmp"));
    Counts n;
    for (const LorvekRow& r : d.lorvek()) {
        if (!OsnVnesh(r)) continue;
        const QString fio = FioOf(r);
        const int p = r.cPrsnl;
        n.KolCommVse += ScanFrmrDublRec(c, fio,
                                        Map(RowsOf(d.profObr(), p),
                                            [](const ProfObrRow& x) {
                                                return SpecDate{x.cSpecObr, x.DateDok};
                                            }),
                                        kProfObr, false);
        n.KolCommVse += ScanFrmrDublRec(c, fio,
                                        Map(RowsOf(d.posleVuz(), p),
                                            [](const PosleVuzRow& x) {
                                                return SpecDate{x.cSpecDop, x.DateDok};
                                            }),
                                        kPosleVuz, false);
        // Only this table is scanned with daysOnly. Courses of one speciality on 10.03.2021 and
        // 12.04.2021 differ by 102 and are not reported, though the same pair would be in the
        // other tables.
        n.KolCommVse += ScanFrmrDublRec(c, fio,
                                        Map(RowsOf(d.dopProfObr(), p),
                                            [](const DopProfObrRow& x) {
                                                return SpecDate{x.cSpecDop, x.DateDok};
                                            }),
                                        kDopProfObr, true);
        const std::vector<SertifRow>& sertif = RowsOf(d.sertif(), p);
        n.KolCommVse += ScanFrmrDublRec(c, fio,
                                        Map(sertif,
                                            [](const SertifRow& x) {
                                                return SpecDate{x.cSpecDop, x.DateExamen};
                                            }),
                                        kSertif, false);
        // Certificates are scanned a second time by date of issue, so the same title can appear
        // twice for one worker: once for close examinations and once for close issues.
        n.KolCommVse += ScanFrmrDublRec(c, fio,
                                        Map(sertif,
                                            [](const SertifRow& x) {
                                                return SpecDate{x.cSpecDop, x.DateVidach};
                                            }),
                                        kSertif, false);
        n.KolCommVse += ScanFrmrDublRec(c, fio,
                                        Map(RowsOf(d.akkred(), p),
                                            [](const AkkredRow& x) {
                                                return SpecDate{x.cSpecObr, x.DateAkkred};
                                            }),
                                        kAkkred, false);
        n.KolCommVse += ScanFrmrDublRec(c, fio,
                                        Map(RowsOf(d.kateg(), p),
                                            [](const KategRow& x) {
                                                return SpecDate{x.cSpecDop, x.DateKateg};
                                            }),
                                        kKateg, false);
    }
    n.KolComm = n.KolCommVse;
    return Finish(regim, c, QStringLiteral("SpisDublRec"), n, false);
}

// ---- Register posts against the open post records ----

namespace {

// The key of FrmrLichDeloTest's order: PensN, then the federal post as five digits.
QString TestKey(const QString& pensN, int cDolFrmr) {
    // PensN is padded or cut to 14 characters so that the post digits always start at the same
    // place; post 73 gives "00073". Both the building of the test rows and the search for a
    // register post must use this key, otherwise seek finds nothing.
    return pensN.leftJustified(14, u' ', true) + QStringLiteral("%1").arg(cDolFrmr, 5, 10, QLatin1Char('0'));
}

// Column numbers looked up once, so that the loops over the test cursor need not search by name
// for every row.
struct TestFields {
    explicit TestFields(const data::Cursor& c)
        : Stavka(c.field(QStringLiteral("Stavka"))),
          cVidOkl(c.field(QStringLiteral("cVidOkl"))),
          eDate(c.field(QStringLiteral("eDate"))),
          OkLorvek(c.field(QStringLiteral("OkLorvek"))),
          NoProvStav(c.field(QStringLiteral("NoProvStav"))) {}
    int Stavka, cVidOkl, eDate, OkLorvek, NoProvStav;
};

const QString kIntegr =
    QStringLiteral("Необходимо заново провести интеграцию Лорвека с ФРМР/ФРМО (см. раздел 2 инструкции).");

}  // namespace

// Works as a balance. Stavka of a test row first collects the rates of the open personal-file
// records, then the matching register posts are subtracted. Zero at the end means that the rates
// agree. A remainder, a row never matched, or a register post without a row becomes a line of the
// list.
Counts NeSootvLorvekLichDelo(Regim regim, FrmrData& d) {
    ShowWait(regim);
    const std::vector<LorvekRow>& lorvek = d.lorvek();

    // 1. The open post records, one test row per worker and federal post.
    ListCursor test(QStringLiteral("FrmrLichDeloTest"));
    // The order must be set before the first seek, since the key from TestKey is looked up in it.
    test->setOrder(QStringLiteral("pensn"));
    const TestFields tf(*test);
    // Flags rather than immediate messages, so that each message is shown at most once however
    // many records are affected.
    bool noOtd = false, noDol = false;
    for (const LorvekRow& r : lorvek) {
        if (!OsnVneshVkl(r) || !DolFrmr(r.cDol)) continue;
        for (const lichdelo::LichDeloRow& rec : RowsOf(d.lichDelo(), r.cPrsnl)) {
            // Closed records too: their departments must still be known.
            const QString otd = rec.OtdOid.trimmed(), sub = rec.SubOtdOid.trimmed();
            // An empty identifier is not an error; only a filled one that the dictionary lacks
            // raises the flag.
            if (!otd.isEmpty() && !d.frmrOtd().count(otd)) noOtd = true;
            if (!sub.isEmpty() && !d.frmrOtd().count(sub)) noOtd = true;
            if (!rec.eDate.isNull()) continue;
            const auto dol = d.frmrDol().find(rec.cDolFrmr);
            if (dol == d.frmrDol().end()) {
                // Without a dictionary entry no test row is made, and the record takes no part in
                // the comparison; only the message after the loop tells of it.
                noDol = true;
                continue;
            }
            // A record with an open period of non-performance keeps its post out of the rate test,
            // whichever of the worker's records of that post is stored last.
            const bool noProv = d.openNeIspol().count(rec.cLichDelo) > 0;
            // Several open records of one post share a row: rates of 0.50 and 0.25 give one row
            // with 0.75. Name, start date and kind of post stay those of the first record. The
            // lines after the branch write to the current row, whether found or just appended.
            if (!test->seek(core::Value(TestKey(r.PensN, rec.cDolFrmr)))) {
                test.append({{"Fam", core::Value(r.Fam)},
                             {"Im", core::Value(r.Im)},
                             {"Otch", core::Value(r.Otch)},
                             {"PensN", core::Value(r.PensN)},
                             {"OkNoFrmr", core::Value(r.OkNoFrmr)},
                             {"cDolFrmr", core::Value(rec.cDolFrmr)},
                             {"DolFrmr", core::Value(dol->second)},
                             {"sDate", core::Value(rec.sDate)},
                             {"eDate", core::Value(rec.eDate)},
                             {"cVidOkl", core::Value(rec.cVidOkl)}});
            }
            test->setValue(tf.Stavka, core::Value(test->number(tf.Stavka) + rec.Stavka));
            // The mark is only ever set, never cleared, so a later record without such a period
            // leaves it in place.
            if (noProv) test->setValue(tf.NoProvStav, core::Value(true));
            test->commit();
        }
    }

    // 2. Identifiers the federal dictionaries lack mean the integration must be run again.
    if (noOtd) ErrorMes(QStringLiteral("Обнаружен несуществующий OID отделения личного дела \r") + kIntegr);
    if (noDol) ErrorMes(QStringLiteral("Обнаружен несуществующий код должности личного дела \r") + kIntegr);

    // 3. The register against the test rows.
    ListCursor spis(QStringLiteral("SpisNeSootvLrvLichDelo"));
    // The pointers lead into the vector behind d.lorvek(), which must not change while the map is
    // in use. emplace keeps the first entry, so later rows of the same PensN do not replace it.
    std::unordered_map<QString, const LorvekRow*> mainRow;  // the first main or external row of a PensN
    for (const LorvekRow& r : lorvek)
        if (OsnVneshVkl(r)) mainRow.emplace(r.PensN, &r);
    for (const LorvekRow& r : lorvek) {
        // Such a row is neither subtracted from a rate nor reported as missing.
        if (r.NoLorvek) continue;
        const PostRow& post = d.post(r.cDol);
        bool matched = false;
        if (test->seek(core::Value(TestKey(r.PensN, post.cDolFrmr))) && test->date(tf.eDate).isNull()) {
            const int kind = static_cast<int>(test->number(tf.cVidOkl).toInt64());
            // A main post never matches an external record, nor the reverse. Other kinds of
            // register post do not clash with either.
            const bool clash = (r.cVidOkl == 1 && kind == 3) || (r.cVidOkl == 3 && kind == 1);
            if (!clash) {
                matched = true;
                // Marks the row as shown in the register even when its rate is not subtracted
                // below. With 1.00 in the records and 0.75 in the register, 0.25 remains and is
                // printed with its sign turned, as -0.25.
                test->setValue(tf.OkLorvek, core::Value(true));
                // A combined post takes no rate of a main record.
                if (r.cVidOkl != 4 || kind == 3)
                    test->setValue(tf.Stavka, core::Value(test->number(tf.Stavka) - r.Stav));
                // One register row with a positive status takes the whole test row out of the rate
                // comparison, just as a period of non-performance does.
                if (r.cStatusLrv > 0) test->setValue(tf.NoProvStav, core::Value(true));
                test->commit();
            }
        }
        // 4. A register post the personal file does not hold.
        if (matched || !DolFrmr(r.cDol)) continue;
        const auto m = mainRow.find(r.PensN);
        // Test rows come only from main or external posts that DolFrmr accepts. If the worker's
        // main row has no such post, the personal file may not have been read, so a missing record
        // proves nothing. OkNoFrmr on the main row or on this one also excuses the post. Without a
        // main row only this row's own flag counts.
        const bool held =
            m == mainRow.end() ? r.OkNoFrmr : !DolFrmr(m->second->cDol) || m->second->OkNoFrmr || r.OkNoFrmr;
        if (held) continue;
        spis.append(
            {{"Fam", core::Value(r.Fam)},
             {"Im", core::Value(r.Im)},
             {"Otch", core::Value(r.Otch)},
             {"OkNoFrmr", core::Value(r.OkNoFrmr)},
             {"Dolgnost", core::Value(post.Dol)},
             {"Date", core::Value(r.DateDol)},
             {"StrComment", core::Value(QStringLiteral("Запись Лорвека не найдена в личном деле."))}});
    }

    // 5 and 6. Records the register does not show, and rates that differ.
    const int fFam = test->field(QStringLiteral("Fam")), fIm = test->field(QStringLiteral("Im")),
              fOtch = test->field(QStringLiteral("Otch")), fDol = test->field(QStringLiteral("DolFrmr")),
              fS = test->field(QStringLiteral("sDate"));
    for (test->goTop(); !test->eof(); test->skip()) {
        if (!test->date(tf.eDate).isNull()) continue;
        QString comment;
        // The match is tested first, so a row never matched gets this comment alone and its
        // untouched rate is not reported as a difference as well.
        if (!test->logical(tf.OkLorvek)) {
            comment = QStringLiteral("Запись личного дела не отображена в Лорвеке.");
        } else if (!test->number(tf.Stavka).isZero() && !test->logical(tf.NoProvStav)) {
            // The register's rate minus the personal file's.
            comment = QStringLiteral("Не соответствие ставок Лорвека и личного дела (") +
                      (-test->number(tf.Stavka)).toString(2).trimmed() + QStringLiteral(").");
        }
        if (comment.isEmpty()) continue;
        spis.append({{"Fam", test->value(fFam)},
                     {"Im", test->value(fIm)},
                     {"Otch", test->value(fOtch)},
                     {"Dolgnost", test->value(fDol)},
                     {"Date", test->value(fS)},
                     {"StrComment", core::Value(comment)}});
    }

    // 7.
    spis->setOrder(QStringLiteral("fio"));
    Counts n;
    // Counted from the finished list, so register posts without a record and test rows with a
    // comment are both included, and every row counts as a comment.
    n.KolCommVse = n.KolComm = static_cast<int>(spis->count());
    var::KolNesootv = n.KolCommVse;
    return Finish(regim, spis, QStringLiteral("NeSootvLrvLichDeloFrmr"), n, false);
}

}  // namespace frmrcheck
