// The address check and the education, certificate and category checks over small registers at
// the reporting month 01.03.2021: which workers each list shows, with what, and what it counts.
#include "tests/reports_export/frmrcheck_fixture.h"

using namespace frmrtest;

namespace {

// Runs the checks over invented workers and compares each printed list as a whole. A test fills a
// Staff with workers and their personal-file rows, calls start, then reads the lists with listRows
// and the totals with count or the frmrcheck counters. One register may serve several reports, so
// a worker added for one check can also turn up in the list of another unless a field keeps him
// out. Many cases come in pairs, one on each side of a limit.
const QString kNurse = QStringLiteral("Медицинская сестра участковая");
const QString kDoctor = QStringLiteral("Врач-терапевт участковый");
const QString kAdm = QStringLiteral("Администрация");

// The name, post and department open every expected row, and rest holds the columns that differ
// between reports. An empty string in rest is still a cell, so {""} and {} expect rows of
// different lengths.
QStringList Row(const char* fam, const QString& post, std::initializer_list<QString> rest) {
    QStringList r = {QString::fromUtf8(fam) + QStringLiteral(" Анна Ивановна"), post, kAdm};
    for (const QString& s : rest) r << s;
    return r;
}

}  // namespace

// Ages are counted in days back from the reporting month. Certificates and training are current at
// 1826 days and expired at 1827. Categories have 90 days more: current at 1916, expired at 1917.
TEST_F(FrmrCheck, BoundariesOfTheFiveYearsAndOfStillStudying) {
    Staff s;
    const V plan(QDate(2021, 6, 1));  // a planned training keeps a worker out of the training check
    int w = s.worker("Акулов", {{"OkSertif", V(true)}, {"DtPlanUch", plan}});
    s.row("FrmrSertif", w, {{"DateExamen", V(D("01.03.2016"))}});  // 1826 days: current
    w = s.worker("Баранов", {{"OkSertif", V(true)}, {"DtPlanUch", plan}});
    s.row("FrmrSertif", w, {{"DateExamen", V(D("29.02.2016"))}});  // 1827 days: expired
    // This worker and the next have no DtPlanUch, because they must reach the training check.
    // Their dates are the two used for the certificates, 1826 and 1827 days back.
    w = s.worker("Воронов");
    s.row("FrmrDopProfObr", w, {{"DateDok", V(D("01.03.2016"))}});
    w = s.worker("Гаврилов");
    s.row("FrmrDopProfObr", w, {{"DateDok", V(D("29.02.2016"))}});
    // Five years from 02.12.2015 make 1827 days, with two leap days among them, and 89 more reach
    // 01.03.2021. That gives 1916, the last age that is still current.
    w = s.worker("Демин", {{"cKateg", V(1)}, {"DateKateg", V(D("02.12.2015"))}, {"DtPlanUch", plan}});
    s.row("FrmrKateg", w, {{"cKateg", V(1)}, {"DateKateg", V(D("02.12.2015"))}});  // 1916 days
    w = s.worker("Егоров", {{"cKateg", V(1)}, {"DtPlanUch", plan}});
    s.row("FrmrKateg", w, {{"cKateg", V(1)}, {"DateKateg", V(D("01.12.2015"))}});  // 1917 days
    s.row("FrmrKateg", w, {{"cKateg", V(1)}, {"DateKateg", V(QDate())}});          // never the latest
    // Жаров, studying since 2019, stays off the list, and Зотов, studying since 2018, is on it.
    // Their diploma dates also lie a year apart, so each pair of values forms one case and should
    // be changed together.
    w = s.worker("Жаров", {{"cDol", V(4001)}, {"DtPlanUch", plan}, {"DateDipl", V(D("30.06.2016"))}});
    s.row("FrmrPosleVuz", w, {{"OkUchNast", V(true)}, {"sGodPosle", V(2019)}});
    w = s.worker("Зотов", {{"cDol", V(4001)}, {"DtPlanUch", plan}, {"DateDipl", V(D("30.06.2015"))}});
    s.row("FrmrPosleVuz", w, {{"OkUchNast", V(true)}, {"sGodPosle", V(2018)}});
    // A category without any row of the personal file is listed with the first day of 1900; one
    // with an extension date, or on long leave, is not looked at.
    s.worker("Иголкин", {{"cKateg", V(2)}, {"DtPlanUch", plan}});
    s.worker("Кузин", {{"cKateg", V(1)}, {"DtProdlKtg", V(D("01.01.2021"))}, {"DtPlanUch", plan}});
    s.worker("Лужин", {{"cKateg", V(1)}, {"cStatusLrv", V(1)}, {"DtPlanUch", plan}});
    start(s);

    EXPECT_EQ(listRows("ProsrochSertif"), std::vector<QStringList>{Row("Баранов", kNurse, {""})});
    EXPECT_EQ(
        listRows("BezPovish"),
        std::vector<QStringList>{
            Row("Гаврилов", kNurse, {"29.02.2016", "Дата дополнительного профессионального образования."})});
    EXPECT_EQ(listRows("ZakonchKateg"), (std::vector<QStringList>{Row("Егоров", kNurse, {"01.12.2015"}),
                                                                  Row("Иголкин", kNurse, {"01.01.1900"})}));
    EXPECT_EQ(listRows("BezPosleVuz"),
              std::vector<QStringList>{
                  Row("Зотов", kDoctor, {"30.06.2015", "Указано - \"Учится по настоящее время\"."})});
    // The text in Баранов's line is empty and the line is still counted, so the second number is
    // not a count of filled texts.
    EXPECT_EQ(count("ProsrochSertif"), (frmrcheck::Counts{1, 1}));
    EXPECT_EQ(count("ZakonchKateg"), (frmrcheck::Counts{2, 2}));
    // Both counters hold the figure of the latest count, 2, and not the 1 + 2 = 3 of the two
    // reports together.
    EXPECT_EQ(frmrcheck::var::KolCommVse.get(), 2);
    EXPECT_EQ(frmrcheck::var::KolComm.get(), 2);
}

// A later failing test replaces the text of an earlier one, so a worker gets a single line however
// much is wrong. Адамов lacks both addresses and is listed for the residence, which is tested
// after the registration.
TEST_F(FrmrCheck, AddressesTheLastFailingTestNamesTheComment) {
    Staff s;
    s.worker("Адамов");  // no address at all
    int w = s.worker("Белов");
    // As the expected texts show, cVidAdres 1 is the registration address and 2 the residence. A
    // house of "0" counts as not given.
    s.row("FrmrAdres", w, {{"cVidAdres", V(1)}, {"Dom", V("0")}});
    s.row("FrmrAdres", w, {{"cVidAdres", V(2)}, {"Dom", V("5")}});
    w = s.worker("Веселов");  // two zeros are a house
    // The house is judged as text: read as a number, "00" would equal 0 and be reported.
    s.row("FrmrAdres", w, {{"cVidAdres", V(1)}, {"Dom", V("00")}});
    s.row("FrmrAdres", w, {{"cVidAdres", V(2)}, {"Dom", V("5")}});
    w = s.worker("Гуров");
    s.row("FrmrAdres", w, {{"cVidAdres", V(1)}, {"Dom", V("5")}});
    w = s.worker("Данилов");
    s.row("FrmrAdres", w, {{"cVidAdres", V(2)}, {"Dom", V("5")}});
    w = s.worker("Ершов");  // both houses missing: the residence one is named
    // Surrounding blanks do not count, so "  " is an empty house and the " 0 " below is the same
    // as "0".
    s.row("FrmrAdres", w, {{"cVidAdres", V(1)}, {"Dom", V("  ")}});
    s.row("FrmrAdres", w, {{"cVidAdres", V(2)}, {"Dom", V(" 0 ")}});
    w = s.worker("Жуков");  // a row of another kind changes nothing
    s.row("FrmrAdres", w, {{"cVidAdres", V(1)}, {"Dom", V("7")}});
    s.row("FrmrAdres", w, {{"cVidAdres", V(2)}, {"Dom", V("8")}});
    s.row("FrmrAdres", w, {{"cVidAdres", V(3)}, {"Dom", V("0")}});
    // This worker and the next three have no address either. They would be listed like Адамов if
    // NoLorvek, cVidOkl or OkPrsnFrmr did not take them out.
    s.worker("Зуев", {{"NoLorvek", V(true)}});
    s.worker("Иванов", {{"cVidOkl", V(2)}});
    s.worker("Котов", {{"cVidOkl", V(4)}});
    s.worker("Лосев", {{"OkPrsnFrmr", V(false)}});
    start(s);

    EXPECT_EQ(listRows("NeCorrectAdres"), (std::vector<QStringList>{
                                              Row("Адамов", kNurse, {"Адрес проживания не занесен"}),
                                              Row("Белов", kNurse, {"Дом в адресе регистрации не указан"}),
                                              Row("Гуров", kNurse, {"Адрес проживания не занесен"}),
                                              Row("Данилов", kNurse, {"Адрес регистрации не занесен"}),
                                              Row("Ершов", kNurse, {"Дом в адресе проживания не указан"}),
                                          }));
    EXPECT_TRUE(printed.back().others().contains("Всего записей: 5"));
    EXPECT_EQ(count("NeCorrectAdres"), (frmrcheck::Counts{5, 5}));
}

// A worker can give more than one line here, and one of the five lines is not counted as a
// comment, so lines and comments are checked separately.
TEST_F(FrmrCheck, DoctorsWithoutPostgraduateEducationAndTheUncountedRow) {
    Staff s;
    const V dipl(D("30.06.2010"));
    // DateDopObr is emptied in the register while the personal file has an unfinished postgraduate
    // row. Each of the two gives its own line, so Антонов is expected twice.
    int w = s.worker("Антонов", {{"cDol", V(4001)}, {"DateDopObr", V(QDate())}, {"DateDipl", dipl}});
    s.row("FrmrPosleVuz", w, {{"OkUchNast", V(true)}, {"sGodPosle", V(2015)}});
    s.worker("Борисов", {{"cDol", V(4001)}, {"BezIntern", V(true)}, {"DateDipl", dipl}});
    s.worker("Власов", {{"cDol", V(4001)}, {"DateDipl", dipl}});
    w = s.worker("Глебов", {{"cDol", V(4049)}});  // only the first postgraduate row is looked at
    // This row has a document date and the next one is still being studied for. Since the first
    // row decides, the order of these two calls is what the case tests.
    s.row("FrmrPosleVuz", w, {{"sGodPosle", V(2001)}, {"DateDok", V(D("31.08.2002"))}});
    s.row("FrmrPosleVuz", w, {{"OkUchNast", V(true)}, {"sGodPosle", V(2010)}});
    // The list still prints the nurse's post; cUtochDol only changes whether the worker is
    // checked. For the next worker a value of 2 works the other way and takes a doctor's post out.
    s.worker("Денисов", {{"cUtochDol", V(1)}, {"DateDipl", dipl}});  // a nurse's post refined as a doctor's
    s.worker("Ефимов", {{"cDol", V(4001)}, {"cUtochDol", V(2)}});
    // Like Власов, this worker and the next have no postgraduate row, but cVidOkl 2 and NoLorvek
    // keep them off the list.
    s.worker("Жилин", {{"cDol", V(4001)}, {"cVidOkl", V(2)}});
    s.worker("Зорин", {{"cDol", V(4001)}, {"NoLorvek", V(true)}});
    start(s);

    EXPECT_EQ(listRows("BezPosleVuz"),
              (std::vector<QStringList>{
                  Row("Антонов", kDoctor,
                      {"30.06.2010", "В реквизитах должности (Лорвек) не указана интернатура (ординатура)."}),
                  Row("Антонов", kDoctor, {"30.06.2010", "Указано - \"Учится по настоящее время\"."}),
                  Row("Борисов", kDoctor, {"30.06.2010", "Интернатуры (ординатруры) не было"}),
                  Row("Власов", kDoctor, {"30.06.2010", ""}),
                  Row("Денисов", kNurse, {"30.06.2010", ""}),
              }));
    // back() is the report printed last, so the totals have to be read before another list is
    // printed.
    const QStringList totals = printed.back().others();
    EXPECT_TRUE(totals.contains("Всего записей: 5")) << totals.join("|").toStdString();
    EXPECT_TRUE(totals.contains("Из них комментариев: 4"));
    EXPECT_EQ(frmrcheck::var::KolComment.get(), 4);
    EXPECT_EQ(count("BezPosleVuz"), (frmrcheck::Counts{5, 4}));
}

// The one comment counted among the four lines is Горин's, whose text is empty. A line explained
// by a refusal or by an awaited extension is listed but not counted.
TEST_F(FrmrCheck, ExpiredCertificatesAndWhichCommentsCount) {
    Staff s;
    const V old(D("01.01.2010"));
    const mkdata::Row sert = {{"OkSertif", V(true)}};
    // Adds the case's own fields to the certificate mark and stores one certificate from 2010,
    // long expired. The id is returned so that a caller can give the worker further rows, as is
    // done for Ефремов.
    auto expired = [&](const char* fam, mkdata::Row more) {
        mkdata::Row f = sert;
        f.insert(f.end(), more.begin(), more.end());
        const int w = s.worker(QString::fromUtf8(fam), f);
        s.row("FrmrSertif", w, {{"DateExamen", old}});
        return w;
    };
    expired("Аксенов", {{"BezProdl", V(true)}});
    // Both fields are set, and the text expected is that of DtOgSert: the awaited extension wins
    // over the refusal.
    expired("Быков", {{"BezProdl", V(true)}, {"DtOgSert", V(D("01.05.2021"))}});
    expired("Волгин", {{"DtOgSert", V(D("01.05.2021"))}});
    expired("Горин", {});
    s.row("FrmrSertif", s.worker("Дьяков"), {{"DateExamen", old}});  // the register says no certificate
    const int w = expired("Ефремов", {});                            // one current certificate is enough
    s.row("FrmrSertif", w, {{"DateExamen", V(D("01.06.2020"))}});
    s.worker("Жданов", sert);  // no certificate row: not listed
    // Зимин and the two after him hold the same expired certificate; the leave status, the cleared
    // OkPrsnFrmr and the post take them off the list.
    expired("Зимин", {{"cStatusLrv", V(1)}});
    expired("Ильин", {{"OkPrsnFrmr", V(false)}});
    expired("Кулик", {{"cDol", V(4281)}});  // an accountant's post is not checked
    start(s);

    EXPECT_EQ(listRows("ProsrochSertif"), (std::vector<QStringList>{
                                              Row("Аксенов", kNurse, {"Отказ в продл. сертификата"}),
                                              Row("Быков", kNurse, {"Ожидается продление"}),
                                              Row("Волгин", kNurse, {"Ожидается продление"}),
                                              Row("Горин", kNurse, {""}),
                                          }));
    EXPECT_TRUE(printed.back().others().contains("Из них комментариев: 1"));
    EXPECT_EQ(count("ProsrochSertif"), (frmrcheck::Counts{4, 1}));
}

// The date shown is the latest one found in the education tables, while the text names the last
// table that had a row. The two can therefore come from different tables.
TEST_F(FrmrCheck, TrainingTheLatestDateAndTheCommentOfTheLastTable) {
    Staff s;
    int w = s.worker("Абрамов");
    s.row("FrmrProfObr", w, {{"DateDok", V(D("10.01.2020"))}});
    // The older date from this table does not replace 10.01.2020, which is less than five years
    // back, so Абрамов is not listed.
    s.row("FrmrObshObraz", w, {{"DateDok", V(D("01.06.2005"))}});
    w = s.worker("Бурин");
    // This gives the date in the list, 10.01.2014, although the text names the table of the next
    // row, whose own date is 2010.
    s.row("FrmrProfObr", w, {{"DateDok", V(D("10.01.2014"))}});
    s.row("FrmrDopProfObr", w, {{"DateDok", V(D("01.01.2010"))}});
    // Without a single education row the worker counts as untrained and is listed with an empty
    // date and an empty text. The next two would be listed the same way but for the planned
    // training and the leave status.
    s.worker("Валов");
    s.worker("Гнедин", {{"DtPlanUch", V(D("01.09.2021"))}});
    s.worker("Дронов", {{"cStatusLrv", V(2)}});
    w = s.worker("Ежов");  // an empty date is earlier than any
    s.row("FrmrAkkred", w, {{"DateAkkred", V(D("01.02.2015"))}});
    // DateDok is empty here, so 01.02.2015 from the row above remains the latest date, yet this
    // table still supplies the text.
    s.row("FrmrPosleVuz", w, {{"sGodPosle", V(2014)}});
    start(s);

    EXPECT_EQ(listRows("BezPovish"),
              (std::vector<QStringList>{
                  Row("Бурин", kNurse, {"10.01.2014", "Дата дополнительного профессионального образования."}),
                  Row("Валов", kNurse, {"", ""}),
                  Row("Ежов", kNurse, {"01.02.2015", "Дата послевузовского обучения."}),
              }));
    EXPECT_EQ(count("BezPovish"), (frmrcheck::Counts{3, 3}));
}

// A category agrees when one row of the personal file has both its code and its date. A
// certificate agrees when series and number are both equal, after a clean-up that is not the same
// on the two sides.
TEST_F(FrmrCheck, CategoriesAndCertificatesOfTheRegisterAgainstThePersonalFile) {
    Staff s;
    int w = s.worker("Агеев", {{"cKateg", V(1)}, {"DateKateg", V(D("01.02.2019"))}});
    // Right date, wrong category. The second row matches in both, and one matching row is enough
    // to keep Агеев off the list.
    s.row("FrmrKateg", w, {{"cKateg", V(2)}, {"DateKateg", V(D("01.02.2019"))}});
    s.row("FrmrKateg", w, {{"cKateg", V(1)}, {"DateKateg", V(D("01.02.2019"))}});
    w = s.worker("Бобров", {{"cKateg", V(1)}, {"DateKateg", V(D("01.02.2019"))}});
    // A single day's difference is already a mismatch. Гришин below is listed too, as he has a
    // category but no row to support it.
    s.row("FrmrKateg", w, {{"cKateg", V(1)}, {"DateKateg", V(D("02.02.2019"))}});
    s.worker("Вавилов");
    s.worker("Гришин", {{"cKateg", V(3)}, {"DateKateg", V(D("01.02.2019"))}});
    s.worker("Давыдов", {{"cKateg", V(1)}, {"cDol", V(4281)}});
    // Takes the register's series and number first and the personal file's after them. With ok
    // false the register claims no certificate, so the pair is not compared even though it
    // differs, as for Дубов.
    auto sert = [&](const char* fam, const char* seria, const char* nomer, const char* seriaDok,
                    const char* nomerDok, bool ok = true) {
        const int id = s.worker(QString::fromUtf8(fam), {{"OkSertif", V(ok)},
                                                         {"SeriaSert", V(QString::fromUtf8(seria))},
                                                         {"NomerSert", V(QString::fromUtf8(nomer))}});
        s.row("FrmrSertif", id,
              {{"SeriaDok", V(QString::fromUtf8(seriaDok))}, {"NomerDok", V(QString::fromUtf8(nomerDok))}});
    };
    sert("Астахов", "АБ-1", "12-34", "АБ1", "1234");  // the register's dashes are taken out
    sert("Белкин", "АБ1", "1234", "АБ-1", "1234");    // the personal file's are not
    sert("Вишняков", "аб1", "1234", "АБ1", "1234");   // letter case counts
    // Outer blanks are dropped on both sides, so this pair agrees.
    sert("Горбунов", " АБ1", "1234 ", " АБ1 ", " 1234");
    sert("Дубов", "ЯЯ", "1", "АБ1", "1234", false);
    start(s);

    EXPECT_EQ(listRows("NeSootvKateg"),
              (std::vector<QStringList>{Row("Бобров", kNurse, {}), Row("Гришин", kNurse, {})}));
    EXPECT_EQ(listRows("NeSootvSertif"),
              (std::vector<QStringList>{Row("Белкин", kNurse, {}), Row("Вишняков", kNurse, {})}));
    EXPECT_TRUE(printed.back().others().contains("Всего записей: 2"));
    EXPECT_EQ(count("NeSootvSertif"), (frmrcheck::Counts{2, 2}));
}
