/*
 * Builds the fixed table contents that the export tests run on. PutSections fills a FolderOptions
 * with rows for each table by name, and the two public folder functions differ only in whether
 * three of those tables have rows. Rows of different tables belong together through cPrsnl, and
 * some also through cLichDelo, so these numbers have to be changed together. The Document
 * functions make texts of known length for the queue table, chosen around the 1200 characters that
 * the export can carry. The golden files are compared byte for byte, so a changed value that
 * reaches the export needs a matching change there.
 */
#include "tests/reports_export/exportfixture.h"

namespace exporttest {

namespace {

// The spelling has to match, character for character, the declaration that PrepareZapros removes.
// With another spelling it would stay in the prepared text, and the 1200-character document would
// no longer fit.
const QString kDeclaration = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");

// The single row about the organisation. All dates are constants, so the exported line does not
// depend on the day of the run. The name holds quotation marks and a numero sign, which
// Windows-1251 can represent; other characters added here must be in that code page too.
mkdata::Row RecvLpuRow() {
    return {{"cLpu", core::Value(7)},
            {"cTypeUcher", core::Value(5)},
            {"Lpu", T("ГБУЗ \"Городская больница № 7\"")},
            {"Ogrn", T("1023500000007")},
            {"InnLpu", T("3500000007")},
            {"Kpp", T("350001001")},
            {"DateOsnOrg", D(1990, 2, 1)},
            {"RukFio", T("Петров Петр Петрович")},
            {"RukTelef", T("22-33-44")},
            {"OtvFio", T("Иванова Анна Сергеевна")},
            {"OtvDol", T("специалист по кадрам")},
            {"OtvTelef", T("22-33-45")},
            {"KodTelef", T("8172")},
            {"rKoef", N(1.15)},
            {"Index", core::Value(160000)},
            {"Gorod", T("Вологда")},
            {"Ulica", T("Ленина")},
            {"Dom", T("7")},
            {"Email1", T("gb7@example.ru")},
            {"DateRar", D(2026, 6, 8)},
            {"DateRecv1", D(2026, 6, 1)},
            {"DateRecv2", D(2026, 6, 1)},
            {"DtSinhStav", D(2026, 6, 2)},
            {"CheckSinhr", core::Value(123456)},
            {"KolSinhr", core::Value(3)},
            {"DtSinhFrmr", D(2026, 6, 5)},
            {"DtIntegrMo", D(2026, 1, 15)}};
}

// Four workers, numbered 1 to 4 in cPrsnl. The other tables refer to workers 1 and 2 only. The
// first three appear in this order on sheet rows 4, 5 and 6 of the converted golden file, and the
// tests find the fourth by its surname in order to delete it, so that surname must stay unique and
// unchanged.
std::vector<mkdata::Row> LorvekRows() {
    // The surnames are chosen for the 20-character name field: 5 and 7 letters are padded, while
    // 24 letters are longer than the field and stay whole. Columns that a row does not name are
    // left to the folder builder, which is how the second worker comes to have no INN and no
    // dates.
    return {
        // surname of 5 letters, a note holding quotation marks, a TAB and a line break
        {{"cPrsnl", core::Value(1)},
         {"cShttLrv", core::Value(1)},
         {"Fam", T("Белов")},
         {"Im", T("Иван")},
         {"Otch", T("Петрович")},
         {"Pol", T("М")},
         {"bDate", D(1980, 3, 12)},
         {"PensN", T("123-456-789 01")},
         {"Inn", T("350100000001")},
         {"cDol", core::Value(4001)},
         {"cOtd", core::Value(1)},
         {"cVidOtd", core::Value(1)},
         {"cVidMp", core::Value(2)},
         {"cVidStruct", core::Value(1)},
         {"cVidOkl", core::Value(1)},
         {"Stav", N(1)},
         {"DateDol", D(2010, 2, 1)},
         {"NomerPrik", T("12-к")},
         {"cUcheb", core::Value(15)},
         {"SeriaDipl", T("ВСА")},
         {"NomerDipl", T("0012345")},
         {"RegNomDipl", core::Value(4567)},
         {"DateDipl", D(2003, 6, 30)},
         {"cSpecDipl", core::Value(60101)},
         {"OkSertif", core::Value(true)},
         {"sDateLrv", D(2010, 2, 1)},
         {"DateLpu", D(2010, 2, 1)},
         {"cPrichLpu", core::Value(1)},
         {"cGragd", core::Value(1)},
         {"cVidPasp", core::Value(1)},
         {"SeriaPasp", T("1905")},
         {"NomerPasp", T("123456")},
         {"DatePasp", D(2005, 4, 1)},
         {"KemVidan", T("УВД г. Вологды")},
         {"ChgDate", D(2026, 5, 20)},
         {"OkPrsnFrmr", core::Value(true)},
         {"Primech", T("Примечание \"в кавычках\"\tи\nперенос")}},
        // surname of 24 letters, no INN, blank sex, empty dates
        {{"cPrsnl", core::Value(2)},
         {"cShttLrv", core::Value(2)},
         {"Fam", T("Преображенская-Голенищев")},
         {"Im", T("Анна")},
         {"Otch", T("-")},
         {"cDol", core::Value(4101)},
         {"cOtd", core::Value(1)},
         {"cVidOtd", core::Value(2)},
         {"cVidOkl", core::Value(1)},
         {"Stav", N(0.25)},
         {"NomerPrik", T("15")}},
        // an excluded worker
        {{"cPrsnl", core::Value(3)},
         {"cShttLrv", core::Value(3)},
         {"Fam", T("Сидоров")},
         {"Im", T("Олег")},
         {"Otch", T("Ильич")},
         {"Pol", T("М")},
         {"bDate", D(1975, 11, 5)},
         {"cDol", core::Value(4001)},
         {"cOtd", core::Value(1)},
         {"cVidOkl", core::Value(3)},
         {"Stav", N(0.5)},
         {"NoLorvek", core::Value(true)},
         {"eDateLrv", D(2026, 5, 31)},
         {"cPrichina", core::Value(3)}},
        // deleted by the test after the start: never written
        {{"cPrsnl", core::Value(4)},
         {"cShttLrv", core::Value(4)},
         {"Fam", T("Удаленный")},
         {"Im", T("Петр")}},
    };
}

// Fills in the rows of all sections. The flag decides about Shtat, Nagrad and Zarpl alone;
// everything else is the same in both folders, so their golden files should differ only where
// those three tables matter.
void PutSections(mkdata::FolderOptions& o, bool withShtatNagradZarpl) {
    // Each entry holds the complete list of rows for one table, even when there is just one row,
    // as here.
    o.replace["RecvLpu"] = {RecvLpuRow()};
    o.replace["Lorvek"] = LorvekRows();
    if (withShtatNagradZarpl) {
        // The cDol and cOtd pairs are those of the workers: 4001 for the first and third, 4101 for
        // the second. The amounts 2.5 and 0.75 have one and two decimals, and the first row's
        // comment holds quotation marks inside the text.
        o.replace["Shtat"] = {
            {{"cDol", core::Value(4001)},
             {"cOtd", core::Value(1)},
             {"StavShtat", N(2.5)},
             {"cVidOtd", core::Value(1)},
             {"Komment", T("Ставки \"сверх\" плана")}},
            {{"cDol", core::Value(4101)},
             {"cOtd", core::Value(1)},
             {"StavShtat", N(0.75)},
             {"cVidOtd", core::Value(2)}},
        };
        // In these nested braces the outermost pair is the list of rows, the next one a row and
        // the innermost ones a column name with its value. Both texts contain quotation marks, one
        // of them at the very end.
        o.replace["Nagrad"] = {{{"cPrsnl", core::Value(1)},
                                {"cVidNagr", core::Value(12)},
                                {"DateNagrad", D(2020, 5, 15)},
                                {"NomDokNagr", T("Приказ \"123\"")},
                                {"NagrDrOrg", core::Value(true)},
                                {"VidNagrDr", T("Грамота \"Отличник здравоохранения\"")}}};
        // The three sums have one, no and two digits after the point, so a two-decimal format has
        // to pad the first two, 1200 to 1200.00, and leave the third as it is.
        o.replace["Zarpl"] = {{{"cPrsnl", core::Value(1)},
                               {"GodZarpl", core::Value(2026)},
                               {"MesecZarpl", core::Value(5)},
                               {"SummVsego", N(55000.5)},
                               {"SummDop", N(1200)},
                               {"SummNalog", N(16610.15)}}};
    } else {
        // The keys are still set, each with an empty list: the table is given with no rows, which
        // is not the same as having no entry for it.
        o.replace["Shtat"] = {};
        o.replace["Nagrad"] = {};
        o.replace["Zarpl"] = {};
    }
    // cVuzSuz 55 and cSpecDop 28 come back in several tables below. Because the codes are equal, a
    // golden line can be told apart by its document number, which differs from table to table.
    o.replace["FrmrAkkred"] = {{{"cPrsnl", core::Value(1)},
                                {"NomerDok", T("A-1")},
                                {"RegNomer", T("R77")},
                                {"cVidAkkred", core::Value(1)},
                                {"DateAkkred", D(2021, 7, 1)},
                                {"cVuzSuz", core::Value(55)},
                                {"cProfStand", core::Value(3)},
                                {"cSpecDop", core::Value(28)}}};
    // The address is there twice, in parts and as one text, and the house number 5 agrees in both.
    // CodRegion is text here, whereas cRegCelev in FrmrProfObr holds 35 as a number.
    o.replace["FrmrAdres"] = {{{"cPrsnl", core::Value(1)},
                               {"cVidAdres", core::Value(1)},
                               {"DateReg", D(2000, 1, 1)},
                               {"NasPnktOid", T("4f2a-oid")},
                               {"Dom", T("5")},
                               {"Kvartira", T("12")},
                               {"AdresPrsnl", T("г. Вологда, ул. Мира, д. 5")},
                               {"CodRegion", T("35")}}};
    // This row belongs to worker 2, while most of the tables around it describe worker 1, so a
    // section that always took the first worker would show up in the golden file.
    o.replace["FrmrObshObraz"] = {{{"cPrsnl", core::Value(2)},
                                   {"ObrazovUch", T("Школа № 1")},
                                   {"NomerDok", T("123")},
                                   {"SeriaDok", T("А")},
                                   {"DateDok", D(1997, 6, 25)}}};
    // Series and date repeat those of the diploma in worker 1's Lorvek row, but the number does
    // not: D-5 here, 0012345 there. The number therefore shows which of the two tables an exported
    // value came from.
    o.replace["FrmrProfObr"] = {{{"cPrsnl", core::Value(1)},
                                 {"cMestoObr", core::Value(1)},
                                 {"cUrovenObr", core::Value(2)},
                                 {"sGodObr", core::Value(1997)},
                                 {"NomerDok", T("D-5")},
                                 {"SeriaDok", T("ВСА")},
                                 {"DateDok", D(2003, 6, 30)},
                                 {"cVuzSuz", core::Value(55)},
                                 {"cSpecObr", core::Value(10)},
                                 {"cKvalifObr", core::Value(3)},
                                 {"OkCelev", core::Value(true)},
                                 {"cRegCelev", core::Value(35)},
                                 {"MesCelev", core::Value(36)}}};
    // The years continue worker 1's story: the start in 2003 is the year of the diploma, and the
    // document follows in 2005.
    o.replace["FrmrPosleVuz"] = {{{"cPrsnl", core::Value(1)},
                                  {"cVidPosle", core::Value(2)},
                                  {"sGodPosle", core::Value(2003)},
                                  {"NomerDok", T("P-1")},
                                  {"DateDok", D(2005, 8, 31)},
                                  {"cVuzSuz", core::Value(55)},
                                  {"cSpecDop", core::Value(28)},
                                  {"cMestoObr", core::Value(1)}}};
    // The two dates are one day apart on purpose of comparison: 10.10.2019 for DateExamen and
    // 11.10.2019 for DateVidach, so swapped fields would change the golden line. The series is
    // text, which keeps its leading zero.
    o.replace["FrmrSertif"] = {{{"cPrsnl", core::Value(1)},
                                {"DateExamen", D(2019, 10, 10)},
                                {"NomerDok", T("S-9")},
                                {"SeriaDok", T("0135")},
                                {"DateVidach", D(2019, 10, 11)},
                                {"cVuzSuz", core::Value(55)},
                                {"cSpecDop", core::Value(28)}}};
    // The subject ends in a quotation mark, so the character sits both inside the value and at its
    // edge.
    o.replace["FrmrDopProfObr"] = {{{"cPrsnl", core::Value(1)},
                                    {"cVidDopObr", core::Value(1)},
                                    {"NomerDok", T("U-2")},
                                    {"DateDok", D(2024, 3, 20)},
                                    {"cVuzSuz", core::Value(55)},
                                    {"cSpecDop", core::Value(28)},
                                    {"Tema", T("Терапия \"новое\"")},
                                    {"KolChasov", core::Value(144)}}};
    // cDolFrmr 120 is the same code as in worker 1's FrmrLichDelo row; keep the two equal.
    o.replace["FrmrKateg"] = {{{"cPrsnl", core::Value(1)},
                               {"cKateg", core::Value(1)},
                               {"DateKateg", D(2022, 12, 1)},
                               {"cSpecDop", core::Value(28)},
                               {"cDolFrmr", core::Value(120)}}};
    // Worker 2 with cLichDelo 502 stands before worker 1 with 501, so stored order and key order
    // differ and the golden file shows which one the export follows. The first row has no end
    // date; the second has eDate together with both dismissal codes.
    o.replace["FrmrLichDelo"] = {{{"cPrsnl", core::Value(2)},
                                  {"OtdOid", T("1.2.643.5.1.13")},
                                  {"SubOtdOid", T("1.2.643.5.1.14")},
                                  {"cDolFrmr", core::Value(180)},
                                  {"cVidOkl", core::Value(1)},
                                  {"Stavka", N(0.25)},
                                  {"sDate", D(2015, 9, 1)},
                                  {"cLichDelo", core::Value(502)}},
                                 {{"cPrsnl", core::Value(1)},
                                  {"OtdOid", T("1.2.643.5.1.13")},
                                  {"cDolFrmr", core::Value(120)},
                                  {"cVidOkl", core::Value(1)},
                                  {"Stavka", N(1)},
                                  {"sDate", D(2010, 2, 1)},
                                  {"eDate", D(2026, 5, 31)},
                                  {"cOsnovUvol", core::Value(1)},
                                  {"cPrichUvol", core::Value(4)},
                                  {"cLichDelo", core::Value(501)}}};
    // Three documents for the three cases of cutting into six pieces of 200: 150 characters fit in
    // the first piece, 1200 fill all six, and 1500 leave 300 over. The last is the one counted in
    // longDocuments. Optional columns vary as well: the second row alone has cLichDelo, and the
    // third has TimeDelete but no PensNZapr.
    o.replace["ZaprosFrmr"] = {{{"cZapros", core::Value(1)},
                                {"DateZapros", D(2026, 6, 1)},
                                {"PensNZapr", T("123-456-789 01")},
                                {"NameZapros", T("person.update")},
                                {"TextZapros", core::Value(Document150())}},
                               {{"cZapros", core::Value(2)},
                                {"DateZapros", D(2026, 6, 2)},
                                {"PensNZapr", T("123-456-789 01")},
                                {"NameZapros", T("professional.education.create")},
                                {"TextZapros", core::Value(Document1200With40Quotes())},
                                {"cLichDelo", core::Value(501)}},
                               {{"cZapros", core::Value(3)},
                                {"DateZapros", D(2026, 6, 3)},
                                {"NameZapros", T("person.card.update")},
                                {"TextZapros", core::Value(Document1500())},
                                {"TimeDelete", T("12:30:00")}}};
    // Points at worker 1's FrmrLichDelo row through 501. The start date, 1 March 2026, lies inside
    // that row's period of 1 February 2010 to 31 May 2026.
    o.replace["FrmrNeIspol"] = {{{"cPrsnl", core::Value(1)},
                                 {"cLichDelo", core::Value(501)},
                                 {"sDateNeIs", D(2026, 3, 1)},
                                 {"cPrichNeIs", core::Value(2)}}};
}

}  // namespace

// 3 + 143 + 4 = 150 characters. The filler is a Cyrillic letter that takes two bytes in UTF-8, so
// a length counted in UTF-8 bytes would give 293 instead.
QString Document150() {
    return QStringLiteral("<d>") + QString(143, QChar(0x436)) + QStringLiteral("</d>");
}

// The 1200 is the length after preparation, not the stored one. The element has 2 + 20 * 8 + 1 +
// 833 + 4 = 1000 characters, and each of its 40 quotation marks grows from one character to the
// six of <MyDQ>, adding 200. That fills the six pieces exactly, so one character more would make
// the document count as long.
QString Document1200With40Quotes() {
    QString body = QStringLiteral("<e");
    // The two-digit, zero-padded number gives names a00 to a19, so every attribute takes the same
    // 8 characters with its leading blank. Without the padding the first ten would be one shorter
    // and the sum would miss 1200.
    for (int i = 0; i < 20; ++i) body += QStringLiteral(" a%1=\"x\"").arg(i, 2, 10, QLatin1Char('0'));
    body += QStringLiteral(">") + QString(833, QChar(0x431)) + QStringLiteral("</e>");
    // The outer blanks and the declaration are not part of the 1200: preparation has to take them
    // off before the text is cut.
    return QStringLiteral("  ") + kDeclaration + body + QStringLiteral(" ");
}

// 1500 characters both stored and prepared, because nothing in it is removed or replaced.
QString Document1500() {
    // Apostrophes in place of quotation marks, and no standalone part: the declaration does not
    // match the one that is removed, and no markers lengthen it.
    const QString declaration = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>");
    // The filler is computed from the declaration: 1500 - 38 - 7 = 1455 letters, where 7 covers
    // the opening and closing tags. The total stays 1500 if the declaration is edited, but not if
    // the tag name changes length.
    return declaration + QStringLiteral("<f>") + QString(1500 - declaration.size() - 7, QLatin1Char('z')) +
           QStringLiteral("</f>");
}

// Returns a new set of options on each call, so a test may alter its copy without touching another
// test's data.
mkdata::FolderOptions GoldenFolder() {
    mkdata::FolderOptions o;
    PutSections(o, true);
    return o;
}

// The folder for the test of empty sections: the three tables are given without rows, and the
// workers and the other sections are those of GoldenFolder.
mkdata::FolderOptions FolderWithoutShtatNagradZarpl() {
    mkdata::FolderOptions o;
    PutSections(o, false);
    return o;
}

}  // namespace exporttest
