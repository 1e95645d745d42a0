/*
 * Describes the sections of a text import and turns each split line into a record for staging.
 * TitleSection recognises a section's title line and gives its number, SectionOf gives the column
 * list for a number, and StageRow pairs the line's fields with those columns by position and
 * passes each through Convert. The column lists are built once on first use and then only read,
 * while the LrvLoad handed in by the caller is passed on to the date conversions. PersonReadRow is
 * a separate layout outside the numbered list.
 */
#include "federal_exchange/staging.h"

#include <QHash>

#include "personal_file/akkred/akkredrow.h"
#include "platform/core/decimal.h"
#include "register/commonlorvek.h"

namespace staging {

namespace {

using C = Conv;

// An entry's place has to match its number, because SectionOf takes number - 1 as the index. The
// order of the columns is the order of the fields in a line after the first one, so moving a
// column shifts the values read. The title has to match the file's text exactly, and the number
// after a conversion is the width, followed for Stavka by the decimals. Section 12 has a title but
// no names or columns, so its title is still recognised.
std::vector<Section> makeSections() {
    return {
        {1,
         "Секция 1. Персонал.",
         "ZagruzPrsnl",
         nullptr,
         {{"Fam", C::Text, 30}, {"Im", C::Text, 20}, {"Otch", C::Text, 20}}},
        {2,
         "Секция 2. Документы.",
         "ZagruzDocument",
         nullptr,
         {{"SeriaPasp", C::Text, 10},
          {"NomerPasp", C::Text, 20},
          {"DatePasp", C::Date},
          {"KemVidan", C::Text, 100},
          {"cVidPasp", C::Number, 1}}},
        {3,
         "Секция 3. Адреса.",
         "ZagruzAdres",
         "FrmrAdres",
         {{"cVidAdres", C::Number, 1},
          {"DateReg", C::Date},
          {"CodRegion", C::Text, 2},
          {"NasPnktOid", C::Text, 36},
          {"UlicaOid", C::Text, 36},
          {"Dom", C::Text, 10},
          {"Kvartira", C::Text, 10},
          {"AdresPrsnl", C::Text, 220}}},
        {4,
         "Секция 4. Среднее (общее) образование.",
         "ZagruzObshObraz",
         "FrmrObshObraz",
         {{"ObrazovUch", C::Text, 200},
          {"NomerDok", C::Text, 20},
          {"SeriaDok", C::Text, 10},
          {"DateDok", C::Date},
          {"cProfKurs", C::Number, 3},
          {"DtProfKurs", C::DateOrEmpty}}},
        {5,
         "Секция 5. Профессиональное образование.",
         "ZagruzProfObr",
         "FrmrProfObr",
         {{"cMestoObr", C::Number, 1},  {"cUrovenObr", C::Number, 1}, {"sGodObr", C::Number, 4},
          {"NomerDok", C::Text, 20},    {"SeriaDok", C::Text, 10},    {"DateDok", C::Date},
          {"cVuzSuz", C::Number, 5},    {"cSpecObr", C::Number, 5},   {"cKvalifObr", C::Number, 5},
          {"OkCelev", C::Logic},        {"cRegCelev", C::Number, 5},  {"cStranaObr", C::Number, 5},
          {"cRespubObr", C::Number, 5}, {"InostrVuz", C::Text, 254},  {"cPrizn", C::Number, 1},
          {"SeriaPrizn", C::Text, 2},   {"NomerPrizn", C::Text, 9},   {"DatePrizn", C::DateOrEmpty},
          {"OkDubl", C::Logic},         {"MesCelev", C::Number, 3},   {"OkRastorg", C::Logic},
          {"cPrichRast", C::Number, 1}}},
        {6,
         "Секция 6. Послевузовское образование.",
         "ZagruzPosleVuz",
         "FrmrPosleVuz",
         {{"cVidPosle", C::Number, 1},   {"sGodPosle", C::Number, 4},  {"OkUchNast", C::Logic},
          {"NomerDok", C::Text, 10},     {"SeriaDok", C::Text, 10},    {"DateDok", C::DateOrEmpty},
          {"cVuzSuz", C::Number, 5},     {"cSpecDop", C::Number, 5},   {"OkCelev", C::Logic},
          {"cRegCelev", C::Number, 5},   {"cVidUchStp", C::Number, 1}, {"cNaukaOtr", C::Number, 3},
          {"cNaukaSpc1", C::Number, 3},  {"cNaukaSpc2", C::Number, 3}, {"cMestoObr", C::Number, 1},
          {"cStranaObr", C::Number, 5},  {"cRespubObr", C::Number, 5}, {"InostrVuz", C::Text, 254},
          {"cPrizn", C::Number, 1},      {"SeriaPrizn", C::Text, 2},   {"NomerPrizn", C::Text, 9},
          {"DatePrizn", C::DateOrEmpty}, {"OkDubl", C::Logic},         {"MesCelev", C::Number, 3},
          {"OkRastorg", C::Logic},       {"cPrichRast", C::Number, 1}}},
        {7,
         "Секция 7. Сертификаты.",
         "ZagruzSertif",
         "FrmrSertif",
         {{"DateExamen", C::Date},
          {"NomerDok", C::Text, 20},
          {"SeriaDok", C::Text, 10},
          {"DateVidach", C::DateOrEmpty},
          {"cVuzSuz", C::Number, 5},
          {"cSpecDop", C::Number, 5}}},
        {8,
         "Секция 8. Дополнительное профессиональное образование.",
         "ZagruzDopProfObr",
         "FrmrDopProfObr",
         {{"cVidDopObr", C::Number, 1},
          {"NomerDok", C::Text, 20},
          {"SeriaDok", C::Text, 10},
          {"DateDok", C::Date},
          {"cVuzSuz", C::Number, 5},
          {"cSpecDop", C::Number, 5},
          {"Tema", C::Text, 250},
          {"KolChasov", C::Hours, 5}}},
        {9,
         "Секция 9. Аккредитация.",
         "ZagruzAkkred",
         "FrmrAkkred",
         {{"NomerDok", C::Text, 20},
          {"SeriaDok", C::Text, 10},
          {"RegNomer", C::Text, 20},
          {"cVidAkkred", C::Number, 1},
          {"DateAkkred", C::Date},
          {"cVuzSuz", C::Number, 5},
          {"cSpecObr", C::Number, 5},
          {"cProfStand", C::Number, 2},
          {"cSpecDop", C::Number, 5}}},
        {10,
         "Секция 10. Категории.",
         "ZagruzKateg",
         "FrmrKateg",
         {{"cKateg", C::Number, 1},
          {"DateKateg", C::Date},
          {"cSpecDop", C::Number, 5},
          {"cDolFrmr", C::Number, 5}}},
        {11,
         "Секция 11. Личное дело.",
         "ZagruzLichDelo",
         "FrmrLichDelo",
         {{"OtdOid", C::Id, 50},
          {"SubOtdOid", C::Id, 50},
          {"cDolFrmr", C::Number, 5},
          {"cVidOkl", C::Number, 1},
          {"Stavka", C::Number, 2, 2},
          {"sDate", C::Date},
          {"eDate", C::DateOrEmpty},
          {"cOsnovUvol", C::Number, 1},
          {"cPrichUvol", C::Number, 3},
          {"OkCelev", C::Logic},
          {"cLichDelo", C::Number, 7}}},
        {12, "Секция 12. Награды.", nullptr, nullptr, {}},
        {13,
         "Секция 13. Неисполнение обязанностей.",
         "ZagruzNeIspol",
         "FrmrNeIspol",
         {{"cLichDelo", C::Number, 7},
          {"sDateNeis", C::Date},
          {"eDateNeis", C::DateOrEmpty},
          {"cPrichNeis", C::Number, 1}}},
    };
}

// Strips only the ordinary blank, whereas QString::trimmed would also remove tabs, line breaks and
// other white space. A text of blanks alone gives an empty one, because the first loop then runs
// to the end and the second does not start.
QString blanksTrimmed(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ') ++b;
    while (e > b && s.at(e - 1) == u' ') --e;
    return s.mid(b, e - b);
}

// Accepts only 0 to 9; QChar::isDigit would also let through the digits of other scripts.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The number at the start of the text, kept within a numeric column of that many digits before
// the point and decimals after it: the leading digits are what the file's producer wrote.
core::Decimal leadingNumber(const QString& text, int width, int decimals) {
    // Reading stops at the first character that does not fit, and the rest is ignored. With width
    // 2 and 2 decimals, " 1.257 abc" gives 1.25, cut and not rounded; "12,5" gives 12, because
    // only a point starts the fraction.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ') ++i;
    QString digits;
    while (i < n && isDigit(text.at(i))) digits += text.at(i++);
    QString fraction;
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (i < n && isDigit(text.at(i))) fraction += text.at(i++);
    }
    // An empty text, a word or a number with a minus sign in front ends here as zero, so a column
    // cannot tell a missing number from a written 0.
    if (digits.isEmpty() && fraction.isEmpty()) return core::Decimal(0);
    // Leading zeros take no place in the column.
    while (digits.size() > 1 && digits.at(0) == u'0') digits.remove(0, 1);
    // The cut comes after the zeros are removed, so with width 3 the text "00123" gives 123 and
    // not 001.
    digits = digits.left(width);
    // Covers a text such as ".5", which has a fraction but no whole part: it becomes 0.5 with
    // decimals allowed and 0 without.
    if (digits.isEmpty()) digits = QStringLiteral("0");
    QString number = digits;
    // The point is added only when digits follow it, so "7." is parsed as 7.
    if (decimals > 0 && !fraction.isEmpty()) number += u'.' + fraction.left(decimals);
    const std::optional<core::Decimal> v = core::Decimal::parse(number);
    return v ? *v : core::Decimal(0);
}

}  // namespace

// The list is built on the first call and lives until the program ends without changing, so
// references to it and the pointers from SectionOf stay valid.
const std::vector<Section>& Sections() {
    static const std::vector<Section> sections = makeSections();
    return sections;
}

const Section* SectionOf(int number) {
    const std::vector<Section>& s = Sections();
    // Numbers outside the list, including the 0 that TitleSection gives for an ordinary line,
    // yield null, so the caller has to test the pointer. Section 12 yields an entry with an empty
    // column list, not null.
    if (number < 1 || number > static_cast<int>(s.size())) return nullptr;
    return &s[number - 1];
}

// Number 0 keeps this layout out of reach of SectionOf and TitleSection. It shares the name
// ZagruzPrsnl with section 1 but has more columns and allows 30 characters for Im and Otch where
// section 1 allows 20. Inn and TelefonP are taken as Id and not as Number, so their leading zeros
// survive.
const Section& PersonReadRow() {
    static const Section row{0,
                             "",
                             "ZagruzPrsnl",
                             nullptr,
                             {{"Fam", C::Text, 30},
                              {"Im", C::Text, 30},
                              {"Otch", C::Text, 30},
                              {"bDate", C::Date},
                              {"Inn", C::Id, 12},
                              {"Pol", C::Id, 1},
                              {"cGragd", C::Number, 1},
                              {"cStranaGrd", C::Number, 3},
                              {"cVoinObyz", C::Number, 1},
                              {"TelefonP", C::Id, 10}}};
    return row;
}

// The table of titles is filled from Sections() once. Blanks around the field are ignored, but
// otherwise the match is exact, including letter case and the final full stop: "Секция 7.
// Сертификаты." gives 7, and the same text without its last point gives 0. Since section numbers
// start at 1, 0 can only mean that the line is no title.
int TitleSection(const QString& firstField) {
    static const QHash<QString, int> titles = [] {
        QHash<QString, int> h;
        for (const Section& s : Sections()) h.insert(QString::fromUtf8(s.title), s.number);
        return h;
    }();
    return titles.value(blanksTrimmed(firstField), 0);
}

QString PensN(const QString& text) {
    // Fourteen characters hold a SNILS written with its separators, as in 000-000-000 00.
    return StrToStrDbf(text).left(14);
}

// Only the date conversions receive `load` and the column name; the other results depend on the
// text and the column's description alone. Text is converted before it is cut, so the width counts
// the characters of the converted text, while Id skips that conversion and loses only its outer
// blanks. Hours does not use the width given in the table.
core::Value Convert(const Field& f, const QString& text, LrvLoad& load) {
    const QString name = QString::fromLatin1(f.name);
    switch (f.conv) {
        case Conv::Text:
            return core::Value(StrToStrDbf(text).left(f.width));
        case Conv::Id:
            return core::Value(blanksTrimmed(text).left(f.width));
        case Conv::Number:
            return core::Value(leadingNumber(text, f.width, f.decimals));
        case Conv::Date:
            return core::Value(LrvCtoD(load, text, name));
        case Conv::DateOrEmpty:
            return core::Value(LrvCtoDEmpty(load, text, name));
        case Conv::Logic:
            return core::Value(StrToLogic(text));
        case Conv::Hours:
            return core::Value(KolChasovFrmr(text));
    }
    // Every conversion named in the tables above has its case; a new one added without a case
    // would end here with a default value.
    return core::Value();
}

// Field 0 is the SNILS, so column i takes field i + 1: in section 10, field 1 is cKateg and field
// 4 is cDolFrmr. QStringList::value gives an empty text beyond the end, so a short line still
// fills every column, its missing numbers as 0, and surplus fields are ignored.
data::Record StageRow(const Section& s, const QStringList& fields, LrvLoad& load) {
    data::Record r;
    r.set(QStringLiteral("PensN"), core::Value(PensN(fields.value(0))));
    for (size_t i = 0; i < s.fields.size(); ++i)
        r.set(QString::fromLatin1(s.fields[i].name), Convert(s.fields[i], fields.value(int(i) + 1), load));
    // This has to follow the loop, since the test reads the converted values. One filled column of
    // the three is enough to make the flag false, and a school code without leading digits counts
    // as 0. The flag is set in either case, so every record of section 9 has the column and
    // records of other sections do not.
    if (s.number == 9) {
        // A temporary certificate carries no document and no issuing school.
        // The staging row has the section's columns but its owner (the SNILS stands for it).
        const pf::AkkredRow a = pf::AkkredColumns().fromRecord(r);
        const bool temp = a.NomerDok.isEmpty() && a.SeriaDok.isEmpty() && a.cVuzSuz == 0;
        r.set(QStringLiteral("OkVremSvid"), core::Value(temp));
    }
    return r;
}

}  // namespace staging
