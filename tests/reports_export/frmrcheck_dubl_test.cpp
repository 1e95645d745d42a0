// The duplicate-date, near-duplicate and institution checks, and the register's posts against
// the open post records of the personal file.
#include "tests/reports_export/frmrcheck_fixture.h"

using namespace frmrtest;

namespace {

// Exercises the checks for repeated dates, near repeats, institutions and posts by building small
// registers and comparing what gets listed. The tests add workers, their personal-file rows and
// any dictionary entries to a Staff, and call start once the data is complete. Reports are then
// asked for by name: listRows gives the printed rows, and count gives the number of lines followed
// by the number counted as comments. The expected rows are compared as a whole, so workers who
// must stay off a list are tested as much as those on it.
const QString kProfObr = QStringLiteral("Профессиональное образование");
const QString kPosleVuz = QStringLiteral("Послевузовское образование");
const QString kDop = QStringLiteral("Дополнительное профессиональное образование");
const QString kSertif = QStringLiteral("Сертификат специалиста");
const QString kAkkred = QStringLiteral("Свидетельство об аккредитации специалиста");
const QString kKateg = QStringLiteral("Квалификационная категория");
const QString kOid = QStringLiteral("1.2.643.5.1.13.13.12.2.35.99001.0.1");  // a department of the demo

// First name and patronymic are fixed, so the surname alone identifies a worker in the expected
// rows. Workers of one test need distinct surnames unless the rows are meant for one person.
QString Fio(const char* fam) {
    return QString::fromUtf8(fam) + QStringLiteral(" Анна Ивановна");
}

}  // namespace

// Two rows are near repeats when their specialities are equal and their dates, read as yyyymmdd
// numbers, differ by a small amount other than zero. The result is not a count of days: the same
// day a month later is 100 away. The limit depends on the table: FrmrDopProfObr accepts 5 and
// refuses 10, while FrmrProfObr accepts 495 and refuses 501.
TEST_F(FrmrCheck, NearRepeatsCompareSpecialityAndDateAsNumbers) {
    Staff s;
    // Writes two rows for one new worker, so a case fits in one call. The date goes to DateKateg
    // for FrmrKateg and to DateDok otherwise; a table with other date columns needs its rows
    // written out, as the certificates below are.
    auto pair = [&](const char* fam, const char* table, const char* specField, int spec1, const char* d1,
                    int spec2, const char* d2) {
        const int w = s.worker(QString::fromUtf8(fam));
        const QString t = QString::fromLatin1(table), f = QString::fromLatin1(specField);
        const QString dateField = t == "FrmrKateg" ? "DateKateg" : "DateDok";
        s.row(t, w, {{f, V(spec1)}, {dateField, V(D(d1))}});
        s.row(t, w, {{f, V(spec2)}, {dateField, V(D(d2))}});
    };
    pair("Ахов", "FrmrDopProfObr", "cSpecDop", 5, "10.03.2020", 5, "15.03.2020");   // 5: flagged
    pair("Бахов", "FrmrDopProfObr", "cSpecDop", 5, "10.03.2020", 5, "20.03.2020");  // 10: days only here
    pair("Вахов", "FrmrProfObr", "cSpecObr", 7, "10.03.2020", 7, "20.03.2020");
    // 20200610 - 20200115 = 495 is still near and 20200616 - 20200115 = 501 is not, so this case
    // and the next hold the limit from both sides.
    pair("Гахов", "FrmrProfObr", "cSpecObr", 7, "15.01.2020", 7, "10.06.2020");  // 495
    pair("Дахов", "FrmrProfObr", "cSpecObr", 7, "15.01.2020", 7, "16.06.2020");  // 501
    // 20200105 - 20191231 = 8874: five days apart on the calendar but far apart as numbers, so the
    // change of year keeps this pair off the list.
    pair("Ехов", "FrmrProfObr", "cSpecObr", 7, "31.12.2019", 7, "05.01.2020");   // 8874
    pair("Жохов", "FrmrProfObr", "cSpecObr", 7, "10.03.2020", 7, "10.03.2020");  // equal: the other check's
    pair("Зохов", "FrmrProfObr", "cSpecObr", 7, "10.03.2020", 8, "11.03.2020");  // two specialities
    // 20190201 - 19000101 = 1190100, so a category dated 1900 beside a later one is no near
    // repeat.
    pair("Кохов", "FrmrKateg", "cSpecDop", 3, "01.02.2019", 3, "01.01.1900");
    // A certificate is looked at by its exam date and again by its issue date.
    const int w = s.worker("Ихов");
    s.row("FrmrSertif", w,
          {{"cSpecDop", V(2)}, {"DateExamen", V(D("01.02.2019"))}, {"DateVidach", V(D("01.03.2019"))}});
    // The exam dates differ by 2 and the issue dates by 20190305 - 20190301 = 4. Each is a hit of
    // its own, which is why this worker is expected twice.
    s.row("FrmrSertif", w,
          {{"cSpecDop", V(2)}, {"DateExamen", V(D("03.02.2019"))}, {"DateVidach", V(D("05.03.2019"))}});
    start(s);

    EXPECT_EQ(listRows("OtchetDublRec"), (std::vector<QStringList>{{Fio("Ахов"), kDop},
                                                                   {Fio("Вахов"), kProfObr},
                                                                   {Fio("Гахов"), kProfObr},
                                                                   {Fio("Ихов"), kSertif},
                                                                   {Fio("Ихов"), kSertif}}));
    EXPECT_TRUE(printed.back().others().contains("Всего записей: 5"));
    EXPECT_EQ(count("OtchetDublRec"), (frmrcheck::Counts{5, 5}));
    // A difference of zero belongs to this list alone, so Жохов shows here and is absent from the
    // one above.
    EXPECT_EQ(listRows("OtchetDublDate"), (std::vector<QStringList>{{Fio("Жохов"), kProfObr}}));
}

// This check looks for equal dates within one table of one worker, whatever the speciality, and
// prints one line for the worker and table.
TEST_F(FrmrCheck, RepeatedDatesOncePerWorkerAndTableExcludedWorkersIncluded) {
    Staff s;
    int w = s.worker("Аров");  // the same exam date, issue dates far apart
    s.row("FrmrSertif", w,
          {{"cSpecDop", V(2)}, {"DateExamen", V(D("01.02.2019"))}, {"DateVidach", V(D("01.03.2019"))}});
    // The issue dates are 20191201 - 20190301 = 900 apart, so only the equal exam dates put this
    // worker on a list.
    s.row("FrmrSertif", w,
          {{"cSpecDop", V(2)}, {"DateExamen", V(D("01.02.2019"))}, {"DateVidach", V(D("01.12.2019"))}});
    w = s.worker("Боров");  // two empty dates are equal
    // DateDok is left out of both rows and the specialities differ, so the two empty dates are all
    // that makes the repeat.
    s.row("FrmrProfObr", w, {{"cSpecObr", V(7)}});
    s.row("FrmrProfObr", w, {{"cSpecObr", V(9)}});
    w = s.worker("Варов");
    // Three equal rows can be paired in three ways, yet one line is expected.
    for (int i = 0; i < 3; ++i) s.row("FrmrKateg", w, {{"cKateg", V(1)}, {"DateKateg", V(D("01.02.2019"))}});
    // NoLorvek and a cleared OkPrsnFrmr take workers off other lists, such as the address one, but
    // not off this one. The cVidOkl of 2 on the next worker does take him off.
    w = s.worker("Гаров", {{"NoLorvek", V(true)}, {"OkPrsnFrmr", V(false)}});
    s.row("FrmrAkkred", w, {{"DateAkkred", V(D("01.02.2019"))}});
    s.row("FrmrAkkred", w, {{"DateAkkred", V(D("01.02.2019"))}});
    w = s.worker("Даров", {{"cVidOkl", V(2)}});
    s.row("FrmrAkkred", w, {{"DateAkkred", V(D("01.02.2019"))}});
    s.row("FrmrAkkred", w, {{"DateAkkred", V(D("01.02.2019"))}});
    w = s.worker("Еров");  // distinct dates: nothing
    s.row("FrmrPosleVuz", w, {{"DateDok", V(D("01.02.2019"))}});
    s.row("FrmrPosleVuz", w, {{"DateDok", V(D("01.02.2020"))}});
    start(s);

    EXPECT_EQ(listRows("OtchetDublDate"), (std::vector<QStringList>{{Fio("Аров"), kSertif},
                                                                    {Fio("Боров"), kProfObr},
                                                                    {Fio("Варов"), kKateg},
                                                                    {Fio("Гаров"), kAkkred}}));
    EXPECT_EQ(count("OtchetDublDate"), (frmrcheck::Counts{4, 4}));
    // Nothing is close enough for the near-repeat check: an empty list is a message, not a report.
    EXPECT_EQ(list("OtchetDublRec"), nullptr);
    // The whole message list is compared, so the listRows and count calls above must not have
    // raised a message either.
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Записи для отчета отсутствуют.")});
}

// An institution is reported when the dictionary lacks its code or when the document's date falls
// outside its period of operation, whose last day still counts as inside. For a worker who is
// still studying, the institution must also be open now.
TEST_F(FrmrCheck, InstitutionsMissingOrNotInOperationOnTheDate) {
    Staff s;
    // There is no eDateVzSz here, so institution 90 has no closing day, while institution 91
    // closes on 30.06.2019.
    s.dictionary("FrmrVuzSuz",
                 {{"cVuzSuz", V(90)}, {"VuzSuz", V("Институт А")}, {"sDateVzSz", V(D("01.09.2010"))}});
    s.dictionary("FrmrVuzSuz", {{"cVuzSuz", V(91)},
                                {"VuzSuz", V("Институт Б")},
                                {"sDateVzSz", V(D("01.09.2010"))},
                                {"eDateVzSz", V(D("30.06.2019"))}});
    int w = s.worker("Авдеев");
    s.row("FrmrPosleVuz", w, {{"OkUchNast", V(true)}, {"sGodPosle", V(2015)}, {"cVuzSuz", V(90)}});
    w = s.worker("Бабкин");  // still studying where the institution has closed
    // The year 2015 lies within the life of institution 91, so the line comes from its being
    // closed now. The row holds only a year, and the list shows the last day of it, 31.12.2015.
    s.row("FrmrPosleVuz", w, {{"OkUchNast", V(true)}, {"sGodPosle", V(2015)}, {"cVuzSuz", V(91)}});
    w = s.worker("Ванин");
    s.row("FrmrProfObr", w, {{"cVuzSuz", V(999)}, {"DateDok", V(D("28.06.2012"))}});
    w = s.worker("Гуляев");
    // This is one day after institution 91 closed. The certificate two rows down is the opposite
    // edge, one day before institution 90 opened.
    s.row("FrmrProfObr", w, {{"cVuzSuz", V(91)}, {"DateDok", V(D("01.07.2019"))}});
    s.row("FrmrDopProfObr", w, {{"cVuzSuz", V(91)}, {"DateDok", V(D("30.06.2019"))}});  // its last day
    s.row("FrmrSertif", w, {{"cVuzSuz", V(90)}, {"DateExamen", V(D("31.08.2010"))}});
    // Code 0 is not in the dictionary entries added here, yet unlike 999 it gives no line, even
    // with a date long before either institution opened.
    s.row("FrmrAkkred", w, {{"cVuzSuz", V(0)}, {"DateAkkred", V(D("01.01.1990"))}});
    w = s.worker("Дудин", {{"NoLorvek", V(true)}});
    s.row("FrmrAkkred", w, {{"cVuzSuz", V(999)}, {"DateAkkred", V(D("12.05.2020"))}});
    start(s);

    const QString onDate =
        QStringLiteral("Недействующее образовательное учреждение на дату, указанную в документе.");
    const QString missing = QStringLiteral("Образовательное учреждение не найдено.");
    EXPECT_EQ(
        listRows("OtchetVuzSuzFrmr"),
        (std::vector<QStringList>{
            {Fio("Бабкин"), kPosleVuz, "31.12.2015",
             "Недействующее образовательное учреждение на данный момент, либо на год поступления, указанный "
             "в документе."},
            {Fio("Ванин"), kProfObr, "28.06.2012", missing},
            {Fio("Гуляев"), kProfObr, "01.07.2019", onDate},
            {Fio("Гуляев"), kSertif, "31.08.2010", onDate},
            {Fio("Дудин"), kAkkred, "12.05.2020", missing},
        }));
    // Listed, never counted as comments.
    EXPECT_EQ(count("OtchetVuzSuzFrmr"), (frmrcheck::Counts{5, 0}));
}

namespace {

// A post record of the personal file.
mkdata::Row Record(int cLichDelo, int cDolFrmr, int cVidOkl, const char* stavka, const char* eDate = "") {
    // Callers depend on the order of these fields: records() overwrites element 0, cLichDelo, and
    // the unknown-department test overwrites element 1, OtdOid. With the default empty eDate the
    // record is open.
    return {{"cLichDelo", V(cLichDelo)}, {"OtdOid", V(kOid)},     {"cDolFrmr", V(cDolFrmr)},
            {"cVidOkl", V(cVidOkl)},     {"Stavka", Num(stavka)}, {"sDate", V(D("01.09.2015"))},
            {"eDate", V(D(eDate))}};
}

}  // namespace

// Register posts are matched with the open records of the same person. A post left without a
// record gives a line with its DateDol, and a record left without a post gives one with its sDate.
// Where both exist, the records' rates are summed and subtracted from the register's, and a
// difference gives a line too.
TEST_F(FrmrCheck, RegisterPostsAgainstOpenPostRecords) {
    Staff s;
    int next = 0;
    // Numbers the records across all workers of the test, so no cLichDelo repeats. Afterwards next
    // is the number of the last record written, which the FrmrNeIspol rows below rely on when they
    // use next and next - 1.
    auto records = [&](int w, std::vector<mkdata::Row> rows) {
        for (mkdata::Row& r : rows) {
            r[0].second = V(++next);
            s.row("FrmrLichDelo", w, r);
        }
    };
    // Differs from the 01.09.2015 that Record puts in sDate, so the date of a printed line tells
    // which side it came from.
    const V dateDol(D("01.02.2010"));
    // Two main records of one post against one register post: the rates differ by 0.25.
    records(s.worker("Азаров", {{"cDol", V(4001)}, {"DateDol", dateDol}}),
            {Record(0, 201, 1, "0.50"), Record(0, 201, 1, "0.25"), Record(0, 201, 1, "1.00", "31.08.2015")});
    // The same on maternity leave: no rate test.
    records(s.worker("Баев", {{"cDol", V(4001)}, {"cStatusLrv", V(1)}}),
            {Record(0, 201, 1, "0.50"), Record(0, 201, 1, "0.25")});
    // A main post against an external record: neither finds the other.
    records(s.worker("Вдовин", {{"cDol", V(4001)}, {"DateDol", dateDol}}), {Record(0, 201, 3, "1.00")});
    // A combined post matches a main record and leaves its rate as it is.
    const int gusev = s.worker("Гусев", {{"cDol", V(4002)}});
    records(gusev, {Record(0, 202, 1, "1.00"), Record(0, 201, 1, "0.50")});
    // A second register row for the same person, tied to the first by PensN. The 104 follows the
    // 100 + id pattern used further down and depends on Гусев being the fourth worker added, so a
    // worker inserted above him would break the tie.
    s.worker("Гусев",
             {{"cDol", V(4001)}, {"cVidOkl", V(4)}, {"Stav", Num("0.25")}, {"PensN", V("104-000-000 00")}});
    // An open period of non-performance keeps the post out of the rate test, whichever record is
    // stored last.
    for (const char* fam : {"Жаров", "Зайцев"}) {
        const int w = s.worker(QString::fromUtf8(fam), {{"cDol", V(4001)}});
        const bool openFirst = QString::fromUtf8(fam) == QStringLiteral("Жаров");
        records(w, {Record(0, 201, 1, "0.50"), Record(0, 201, 1, "0.25")});
        // Жаров has the open period on his first record and Зайцев on his second, with the ended
        // period on the other one. Without the open period, 0.50 + 0.25 against 1.00 would print a
        // difference of 0.25, as it does for Азаров.
        s.row("FrmrNeIspol", w,
              {{"cLichDelo", V(openFirst ? next - 1 : next)}, {"sDateNeis", V(D("01.01.2021"))}});
        s.row("FrmrNeIspol", w,
              {{"cLichDelo", V(openFirst ? next : next - 1)},
               {"sDateNeis", V(D("01.01.2020"))},
               {"eDateNeis", V(D("01.02.2020"))}});
    }
    // Held back: the register row's own mark, or a main post the federal register does not hold.
    s.worker("Кириллов", {{"cDol", V(4001)}, {"OkNoFrmr", V(true)}});
    // Neither of Лаптев's posts has a record, yet neither is listed: the main post 4279 also holds
    // back the part-time post of the same person.
    const int laptev = s.worker("Лаптев", {{"cDol", V(4279)}});
    s.worker("Лаптев", {{"cDol", V(4101)},
                        {"cVidOkl", V(2)},
                        {"PensN", V(QStringLiteral("%1-000-000 00").arg(100 + laptev))}});
    // An internal part-time post the personal file lacks, beside a main post it holds.
    const int mukhin = s.worker("Мухин", {{"cDol", V(4001)}});
    records(mukhin, {Record(0, 201, 1, "1.00")});
    // The part-time post is 4101, as for Лаптев, but the main post here is not held back, so the
    // missing record is reported.
    s.worker("Мухин", {{"cDol", V(4101)},
                       {"cVidOkl", V(2)},
                       {"Stav", Num("0.50")},
                       {"DateDol", dateDol},
                       {"PensN", V(QStringLiteral("%1-000-000 00").arg(100 + mukhin))}});
    start(s);

    const QString notInFile = QStringLiteral("Запись Лорвека не найдена в личном деле.");
    const QString notInLorvek = QStringLiteral("Запись личного дела не отображена в Лорвеке.");
    const QString doctor = QStringLiteral("Врач-терапевт участковый");
    // Азаров gives 1.00 - (0.50 + 0.25) = 0.25, with his closed record left out of the sum. Гусев
    // gives 0 - 0.50 = -0.50, because the 0.25 of his combined post is not added to the register's
    // side.
    EXPECT_EQ(
        listRows("NeSootvLorvekLichDelo"),
        (std::vector<QStringList>{
            {Fio("Азаров"), doctor, "01.09.2015", "Не соответствие ставок Лорвека и личного дела (0.25)."},
            {Fio("Вдовин"), doctor, "01.02.2010", notInFile},
            {Fio("Вдовин"), doctor, "01.09.2015", notInLorvek},
            {Fio("Гусев"), doctor, "01.09.2015", "Не соответствие ставок Лорвека и личного дела (-0.50)."},
            {Fio("Мухин"), QStringLiteral("Медицинская сестра участковая"), "01.02.2010", notInFile},
        }));
    // Counts lines and not workers: Вдовин adds two, one for each side that found no partner.
    EXPECT_EQ(frmrcheck::var::KolNesootv.get(), 5);
    EXPECT_TRUE(script.messages() == QStringList()) << script.messages().join("|").toStdString();
    EXPECT_EQ(count("NeSootvLorvekLichDelo"), (frmrcheck::Counts{5, 5}));
    // FrmrNeIspol has its own order back.
    EXPECT_EQ(shell::Sess().cursor("FrmrNeIspol").order().toLower(), "cprsnl");
}

// Unknown references in the personal file raise one message per kind, both for the list and for
// the ITOG summary. The message about having no rows comes from the list alone.
TEST_F(FrmrCheck, UnknownDepartmentsAndPostsAreReportedInEveryMode) {
    Staff s;
    const int w = s.worker("Иванов", {{"cDol", V(4001)}});
    mkdata::Row closed = Record(1, 201, 1, "1.00", "31.08.2015");
    closed[1].second = V("9.9.9");  // a closed record's department counts too
    s.row("FrmrLichDelo", w, closed);
    // Agrees with the register post in both post and rate, so nothing is left to list once record
    // 3 is dropped.
    s.row("FrmrLichDelo", w, Record(2, 201, 1, "1.00"));
    s.row("FrmrLichDelo", w, Record(3, 9999, 1, "0.50"));  // a post the dictionary lacks is left out
    start(s);

    const QStringList expected = {
        QStringLiteral(
            "Ошибочное действие!\rОбнаружен несуществующий OID отделения личного дела \rНеобходимо "
            "заново провести интеграцию Лорвека с ФРМР/ФРМО (см. раздел 2 инструкции)."),
        QStringLiteral(
            "Ошибочное действие!\rОбнаружен несуществующий код должности личного дела \rНеобходимо "
            "заново провести интеграцию Лорвека с ФРМР/ФРМО (см. раздел 2 инструкции)."),
        QStringLiteral("Записи для отчета отсутствуют."),
    };
    EXPECT_EQ(list("NeSootvLorvekLichDelo"), nullptr);
    EXPECT_EQ(script.messages(), expected);
    // Without this, the three messages of the list would still stand before the two of the
    // summary, and the next comparison would fail.
    script.clear();
    const frmrcheck::SvodResult r = frmrcheck::SvodOtchetFrmr(frmrcheck::Regim::ITOG);
    EXPECT_EQ(script.messages(), expected.mid(0, 2));
    EXPECT_EQ(r.KolFrmrLichDelo, 0);
    // Neither the empty list nor the summary prints anything.
    EXPECT_TRUE(printed.empty());
}
