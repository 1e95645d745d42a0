// The temporary cursors as the system defines them: every layout with its fields, types and
// widths, and every tag with the key it orders by, written here as the system's documents list
// them and checked against what UseTempPrg makes from the catalogue.
#include "shell/tempcursors.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "app/modules.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"

namespace {

// One row of a cursor: every field filled with a value of its own, texts shorter than their
// width so that trimming and padding can be told apart.
class Row {
  public:
    // Values follow from the field's position, counted from 1, so that neighbouring fields of one
    // type differ and a key built from the wrong field is noticed.
    explicit Row(const std::vector<dbf::FieldSpec>& fields) {
        int i = 0;
        for (const auto& f : fields) {
            ++i;
            core::Value v;
            switch (f.type) {
                case 'C':
                    // The field's name behind a Cyrillic letter, cut to two characters less than
                    // the width but to no less than one. Fam C 30 gives "жFam"; Pol C 1 gives just
                    // "ж".
                    v = (QStringLiteral("ж") + f.name).left(std::max(1, f.width - 2));
                    break;
                case 'N':
                    // Runs from 1 to 9, so it fits a column one digit wide and is never zero: the
                    // first field gets 2, the eighth 9, the ninth 1.
                    v = core::Value(i % 9 + 1);
                    break;
                case 'D':
                    // The day stays within 1 to 28, whatever the number of fields; the third field
                    // gets 4 March 2024.
                    v = QDate(2024, 3, i % 28 + 1);
                    break;
                case 'L':
                    v = i % 2 == 0;
                    break;
            }
            // Stored under the lower-case name, so that a tag such as "pensn" finds the field
            // PensN. The spec is kept along with the value because padding needs the width and
            // fill needs the name as spelled.
            values_[f.name.toLower()] = {f, v};
        }
    }
    const core::Value& operator[](const char* name) const { return at(name).second; }
    // Text as stored, blank-padded to the field's width.
    QString padded(const char* name) const {
        // leftJustified adds blanks but does not cut, which is enough here because the constructor
        // keeps texts within the width. Otd C 50 gives the four characters of "жOtd" and 46
        // blanks.
        const auto& [f, v] = at(name);
        return v.text().leftJustified(f.width, QLatin1Char(' '));
    }
    QString trimmed(const char* name) const { return at(name).second.text().trimmed(); }
    // Keys made of several numbers are calculated in 64 bits, so that multiplying a code by 100000
    // cannot overflow.
    qint64 number(const char* name) const { return at(name).second.num().toInt64(); }
    // The key of a tag on one field: padded text, number or date as they are.
    core::Value field(const char* name) const {
        // Serves the tags that have no key function. Text keeps its padding because an index key
        // on a text field has the field's full width.
        const auto& [f, v] = at(name);
        return f.type == 'C' ? core::Value(padded(name)) : v;
    }
    // Goes through the fields in the order of their names, not of the columns, which is harmless
    // since each is set by name. The caller appends the row before this and commits it after.
    void fill(data::Cursor& c) const {
        for (const auto& [name, fv] : values_) c.setValue(fv.first.name, fv.second);
    }

  private:
    // An unknown name throws, so a misspelt field in the expected keys fails the test instead of
    // comparing blanks.
    const std::pair<dbf::FieldSpec, core::Value>& at(const char* name) const {
        auto it = values_.find(QString::fromLatin1(name).toLower());
        if (it == values_.end()) throw std::runtime_error(std::string("no field ") + name);
        return it->second;
    }
    // Lower-case field name to the field's spec and its value.
    std::map<QString, std::pair<dbf::FieldSpec, core::Value>> values_;
};

using Key = std::function<core::Value(const Row&)>;

// A tag and the key expected of it. The key is calculated here from a Row, independently of the
// expression in the catalogue, so that the two can be checked against each other.
struct Tag {
    const char* name;
    Key key;  // empty: the field of the tag's own name
};

// What one cursor must look like; not to be confused with data::Cursor, the open cursor it is
// compared with. A null field list means the columns come from fLorvekFields. Fields and tags are
// compared in order, so their sequence here matters.
struct Cursor {
    const char* name;
    const char* owner;
    const char* fields;  // "Name C 20, Rate N 10,2, Day D, Flag L", as the layouts are listed
    std::vector<Tag> tags;
};

// "cDol" as five digits with leading zeros, a number right-aligned in n characters.
QString zeros(qint64 n, int width) {
    // zeros(42, 5) is "00042". A number longer than the width is left whole, not cut.
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}
QString str(qint64 n, int width) {
    // str(7, 10) is nine blanks and a 7. With equal lengths, numbers that are not negative sort as
    // text in the order of their values.
    return QString::number(n).rightJustified(width, QLatin1Char(' '));
}

// Turns a written layout into field specs: "StavLrv N 10,2" becomes type N, width 10, 2 decimals.
// Long lists are split over several literals that the compiler joins, so a separator dropped at a
// break would run two fields together; the checks on the position report such text.
std::vector<dbf::FieldSpec> parseFields(const QString& text) {
    // A name, a type letter, an optional width with optional decimals, and then either the
    // separator or the end of the text. The separator belongs to the match, so the next field
    // begins exactly where this one ended.
    static const QRegularExpression re(QStringLiteral(R"((\w+) ([CNDL])(?: (\d+)(?:,(\d+))?)?(?:, |$))"));
    std::vector<dbf::FieldSpec> r;
    int at = 0;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // globalMatch silently skips text it cannot match. Requiring each match to begin where the
        // last one ended turns such a gap into a failure.
        EXPECT_EQ(m.capturedStart(), at) << "cannot read the field list at " << text.mid(at).toStdString();
        at = m.capturedEnd();
        const char type = m.captured(2)[0].toLatin1();
        // D and L are listed without a width, because a DBF table stores them in 8 and 1
        // characters. Decimals that are not given capture as empty text, which toInt reads as 0.
        const int width = type == 'D' ? 8 : type == 'L' ? 1 : m.captured(3).toInt();
        r.push_back({m.captured(1), type, width, m.captured(4).toInt()});
    }
    // Catches unreadable text after the last match, which the check in the loop cannot see.
    EXPECT_EQ(at, text.size()) << text.toStdString();
    return r;
}

// The staging cursor's columns, by ranges of their widths, then the section number.
std::vector<dbf::FieldSpec> fLorvekFields() {
    // The ranges join without a gap from 1 to 99. With the section number that makes 100 columns.
    const struct {
        int from, to, width;
    } ranges[] = {{1, 1, 100},  {2, 2, 120},   {3, 3, 254},   {4, 4, 100},
                  {5, 10, 200}, {11, 37, 100}, {38, 50, 254}, {51, 99, 100}};
    std::vector<dbf::FieldSpec> r;
    for (const auto& g : ranges)
        for (int i = g.from; i <= g.to; ++i) r.push_back({QStringLiteral("f%1").arg(i), 'C', g.width, 0});
    // Has to be added last, because the test compares columns by position.
    r.push_back({QStringLiteral("nSection"), 'N', 2, 0});
    return r;
}

// Shared by the load cursors whose key is simply the PensN field; the empty function makes the
// test take the field of that name. FrmrLichDeloTest has a tag of the same name with a longer key
// and so spells out its own.
const Tag pensn{"pensn", {}};
// The plain Fio field as the key. Cursors that keep the surname, first name and patronymic apart
// define a "fio" of their own, and those differ in padding and blanks.
const Tag fio{"fio", {}};

const std::vector<Cursor>& cursors() {
    // Built once, on the first call, when the shared tags above already exist.
    static const std::vector<Cursor> list = {
        {"ErrorOut",
         "register",
         "cLpu N 3, Fam C 20, Im C 20, Otch C 20, Dol C 150, Otd C 50, StrText C 254, cStatusLrv N 1",
         {{"fio",
           [](const Row& r) {
               // Trimmed parts with one blank between them: the filled row gives "жFam жIm жOtch".
               return core::Value(r.trimmed("Fam") + " " + r.trimmed("Im") + " " + r.trimmed("Otch"));
           }},
          {"otdfio",
           [](const Row& r) {
               // The department keeps its 50 characters, so the surname begins at the 52nd in each
               // key and people are sorted by name within a department.
               return core::Value(r.padded("Otd") + " " + r.trimmed("Fam") + " " + r.trimmed("Im") + " " +
                                  r.trimmed("Otch"));
           }},
          {"otdstrtext",
           [](const Row& r) { return core::Value(r.padded("Otd") + " " + r.padded("StrText").left(10)); }},
          {"strtextotd",
           [](const Row& r) { return core::Value(r.padded("StrText").left(10) + " " + r.padded("Otd")); }},
          {"strtext",
           [](const Row& r) { return core::Value(r.padded("StrText").left(20) + r.padded("Fam")); }}}},
        {"SvodNeSootvLorvek",
         "reports_export",
         "cDol N 5, cOtd N 4, cVidOtd N 1, StavLrv N 10,2, StavShtat N 10,2",
         {{"cdolotd",
           [](const Row& r) {
               // The department code has up to four digits and its kind one, so together they fill
               // the five digits below the post's and the parts cannot overlap. In the filled row
               // the codes are 2, 3 and 4, which gives 200034.
               return core::Value(100000 * r.number("cDol") + 10 * r.number("cOtd") + r.number("cVidOtd"));
           }}}},
        {"FrmrShttTmp",
         "federal_exchange",
         "StrPosShtt C 181, StrPosDol C 181, OtdOid C 50, OtdFrmr C 254, SubOtd C 254, SubOtdOid C 50, "
         "cDolFrmr N 5, "
         "DolFrmr C 200, Stavka N 10,2",
         {{"strposshtt", {}}, {"strposdol", {}}}},
        {"SpisPrsnlNoShttFrmo",
         "reports_export",
         "Fio C 50, cPrsnl N 7, OtdOid C 50, SubOtdOid C 50, cDolFrmr N 5, Otd C 254, SubOtd C 254, DolFrmr "
         "C 200",
         {}},
        {"PlanUch",
         "reports_export",
         "Fam C 30, Im C 30, Otch C 30, bDate D, cDol N 4, cOtd N 4, DtPovKv D, DateDipl D, DateDopObr D, "
         "DtPlanUch D, "
         "cSpecUch N 10",
         {{"fio",
           [](const Row& r) { return core::Value(r.padded("Fam") + r.padded("Im") + r.padded("Otch")); }},
          {"dtplanuch", {}},
          {"cspecuch", {}}}},
        {"KolVse",
         "reports_export",
         "cDol N 5, CodPosVse N 5, cGrupDol N 2, Status N 1, KolVkl N 5, KolIskl N 5, Kol N 5, KolGrup N 5",
         {{"cdol", {}}, {"codposvse", {}}}},
        {"SpisNagr",
         "reports_export",
         "Fio C 50, cDol N 4, cVidNagr N 5, VidNagrDr C 100, DateNagrad D, NomDokNagr C 100, NagrDrOrg L",
         {fio, {"cvidnagr", {}}, {"datenagrad", {}}}},
        {"SvodNagr",
         "reports_export",
         "cVidNagr N 5, KolNagrad N 5, CodPos N 5",
         {{"cvidnagr", {}}, {"codpos", {}}}},
        {"SpisPrsnlAhd",
         "reports_export",
         "Fio C 50, SummVsego N 12,2, SummDop N 12,2, SummNalog N 12,2",
         {fio}},
        {"Ukompl",
         "reports_export",
         "cDol N 4, CodPosVse N 5, Status N 1, StavShtat N 10,2, StavPolikl N 10,2, StavStac N 10,2, PhizLic "
         "N 5, "
         "PhizPolikl N 5, PhizStac N 5, ZanStav N 10,2, ZanPolikl N 10,2, ZanStac N 10,2",
         {{"cdol", {}}, {"codposvse", {}}}},
        {"SvodStav",
         "reports_export",
         "cDol N 5, CodPosVse N 5, Status N 1, Zanyat N 10,2, Polikl N 10,2, Stacionar N 10,2, Drugoe N "
         "10,2, "
         "Neopred N 10,2",
         {{"cdol", {}}, {"codposvse", {}}}},
        {"Svod17",
         "reports_export",
         "cDol N 5, CodPosVse N 5, Status N 1, Vsego N 5, KolKatVish N 5, KolKat1 N 5, KolKat2 N 5, "
         "KolSertif N 5",
         {{"cdol", {}}, {"codposvse", {}}}},
        {"ShtatOtd",
         "reports_export",
         "cOtd N 4, Otd C 50, cDol N 4, Status N 1, StavShtat N 10,2, CodPosVse N 5",
         {{"cotdcdol", [](const Row& r) { return core::Value(10000 * r.number("cOtd") + r.number("cDol")); }},
          {"otddol",
           [](const Row& r) {
               // The code is right-aligned in ten characters so that 3 comes before 12; without
               // the blanks the text "12" would sort first.
               return core::Value(r.padded("Otd").left(50) + str(r.number("CodPosVse"), 10));
           }}}},
        {"SvodFrmr", "reports_export", "NazvStr C 220, KolCommVse N 5, KolComm N 5", {}},
        {"SpisFrmr",
         "reports_export",
         "Fio C 50, cDol N 4, cOtd N 4, DateDipl D, DateUch D, DateKateg D, Comment C 254",
         {fio}},
        {"FrmrLichDeloTest",
         "reports_export",
         "Fam C 30, Im C 30, Otch C 30, PensN C 14, cDolFrmr N 5, DolFrmr C 100, cVidOkl N 1, Stavka N 5,2, "
         "sDate D, "
         "eDate D, OkLorvek L, NoProvStav L, OkNoFrmr L",
         {{"pensn",
           [](const Row& r) { return core::Value(r.padded("PensN") + zeros(r.number("cDolFrmr"), 5)); }}}},
        {"SpisNeSootvLrvLichDelo",
         "reports_export",
         "Fam C 30, Im C 30, Otch C 30, Dolgnost C 100, Date D, OkNoFrmr L, StrComment C 100",
         {{"fio",
           [](const Row& r) {
               // Joined without any blanks, "жFamжImжOtch", unlike the "fio" of ErrorOut. The
               // difference belongs to the definitions and should not be evened out.
               return core::Value(r.trimmed("Fam") + r.trimmed("Im") + r.trimmed("Otch"));
           }}}},
        {"OtchetVuzSuzTmp", "reports_export", "Fio C 50, DateDok D, NazvSpis C 50, StrText C 200", {fio}},
        {"SpisDublDateTmp", "reports_export", "Fio C 50, NazvSpis C 50", {fio}},
        {"SpisDublRecTmp", "reports_export", "Fio C 50, NazvSpis C 50", {fio}},
        {"fLorvek", "shell", nullptr, {}},
        {"FrmrOtdShttTmp",
         "federal_exchange",
         "OtdOid C 50, FatherOid C 50, OtdFrmr C 254, OtdOidShtat C 50, SubOtdOidShtat C 50, cDolFrmrShtat N "
         "5, "
         "StavkaFrmrShtat N 5,2",
         {}},
        {"ZagruzPrsnl",
         "federal_exchange",
         "PensN C 14, Fam C 30, Im C 20, Otch C 20, bDate D, Inn C 12, Pol C 1, cGragd N 1, cStranaGrd N 3, "
         "cVoinObyz N 1, TelefonP C 10",
         {}},
        {"ZagruzDocument",
         "federal_exchange",
         "PensN C 14, SeriaPasp C 10, NomerPasp C 20, DatePasp D, KemVidan C 100, cVidPasp N 1",
         {pensn}},
        {"ZagruzAdres",
         "federal_exchange",
         "PensN C 14, cVidAdres N 1, DateReg D, CodRegion C 2, NasPnktOid C 36, UlicaOid C 36, Dom C 10, "
         "Kvartira C 10, AdresPrsnl C 220",
         {pensn}},
        {"ZagruzObshObraz",
         "federal_exchange",
         "PensN C 14, ObrazovUch C 200, NomerDok C 20, SeriaDok C 10, DateDok D, cProfKurs N 3, DtProfKurs D",
         {pensn}},
        {"ZagruzProfObr",
         "federal_exchange",
         "PensN C 14, cMestoObr N 1, cUrovenObr N 1, sGodObr N 4, NomerDok C 20, SeriaDok C 10, DateDok D, "
         "cVuzSuz N 5, cSpecObr N 5, cKvalifObr N 5, OkCelev L, cRegCelev N 5, cStranaObr N 5, cRespubObr N "
         "5, "
         "InostrVuz C 254, cPrizn N 1, SeriaPrizn C 2, NomerPrizn C 9, DatePrizn D, OkDubl L, MesCelev N 3, "
         "OkRastorg L, cPrichRast N 1",
         {pensn}},
        {"ZagruzPosleVuz",
         "federal_exchange",
         "PensN C 14, cVidPosle N 1, sGodPosle N 4, OkUchNast L, NomerDok C 10, SeriaDok C 10, DateDok D, "
         "cVuzSuz N 5, cSpecDop N 5, OkCelev L, cRegCelev N 5, cVidUchStp N 1, cNaukaOtr N 3, cNaukaSpc1 N "
         "3, "
         "cNaukaSpc2 N 3, cMestoObr N 1, cStranaObr N 5, cRespubObr N 5, InostrVuz C 254, cPrizn N 1, "
         "SeriaPrizn C 2, NomerPrizn C 9, DatePrizn D, OkDubl L, MesCelev N 3, OkRastorg L, cPrichRast N 1",
         {pensn}},
        {"ZagruzSertif",
         "federal_exchange",
         "PensN C 14, DateExamen D, NomerDok C 20, SeriaDok C 10, DateVidach D, cVuzSuz N 5, cSpecDop N 5",
         {pensn}},
        {"ZagruzDopProfObr",
         "federal_exchange",
         "PensN C 14, cVidDopObr N 1, NomerDok C 20, SeriaDok C 10, DateDok D, cVuzSuz N 5, cSpecDop N 5, "
         "Tema C 250, KolChasov N 5",
         {pensn}},
        {"ZagruzAkkred",
         "federal_exchange",
         "PensN C 14, NomerDok C 20, SeriaDok C 10, RegNomer C 20, cVidAkkred N 1, DateAkkred D, cVuzSuz N "
         "5, "
         "cSpecObr N 5, cProfStand N 2, cSpecDop N 5, OkVremSvid L",
         {pensn}},
        {"ZagruzKateg",
         "federal_exchange",
         "PensN C 14, cKateg N 1, DateKateg D, cSpecDop N 5, cDolFrmr N 5",
         {pensn}},
        {"ZagruzLichDelo",
         "federal_exchange",
         "PensN C 14, OtdOid C 50, SubOtdOid C 50, cDolFrmr N 5, cVidOkl N 1, Stavka N 5,2, sDate D, eDate "
         "D, "
         "cOsnovUvol N 1, cPrichUvol N 3, OkCelev L, cLichDelo N 7",
         {pensn}},
        {"ZagruzNeIspol",
         "federal_exchange",
         "PensN C 14, cLichDelo N 7, sDateNeis D, eDateNeis D, cPrichNeis N 1",
         {pensn}},
        {"SinhronFrmrTmp",
         "federal_exchange",
         "PensN C 14, Fio C 60, Otd C 250, Dlgn C 250, cDol N 5, OkNoFrmr L, OkFrmr L, NoLorvek L, "
         "RegSinhron N 1",
         {{"fio",
           [](const Row& r) { return core::Value(str(r.number("RegSinhron"), 1) + r.padded("Fio")); }}}},
        {"RaitingMo", "federal_exchange", "Mo C 254, Kol N 5", {{"kol", {}}}},
        {"SpisPrsnlShtatFrmr", "federal_exchange", "Fio C 50, Stavka N 10,2, OkNeIspol L", {fio}},
        {"LorvekXml",
         "integration",
         "Fam C 30, Im C 30, Otch C 30, bDate D, PensN C 14, Inn C 12, NomerPrik C 7, DateDol D, Otd C 200, "
         "cOtd N 4, Dol C 200, cDol N 4, Stav N 5,2, cVidOtd N 1, cVidMp N 1, cVidStruct N 1, cVidOkl N 1, "
         "cStatusLrv N 1, Ucheb C 220, cUcheb N 4, SpecDipl C 220, cSpecDipl N 10, SeriaDipl C 20, NomerDipl "
         "C 20, "
         "RegNomDipl N 6, DateDipl D, DateDopObr D, SpcDopObr C 220, cSpcDopObr N 10, cKateg N 1, DateKateg "
         "D, "
         "SpecKateg C 220, cSpec N 10, cUchStep N 1, Pol C 1, cVidPasp N 1, SeriaPasp C 10, NomerPasp C 20, "
         "DatePasp D, KemVidan C 100, TelefonP C 15, cVoinObyz N 1, DateLpu D, cGragd N 2, cStranaGrd N 5, "
         "NotZagruz L, NomStr N 7, Oshibka C 100",
         {}},
        {"ProtokolZagrLrvXml",
         "integration",
         "Fam C 30, Im C 30, Otch C 30, bDate D, PensN C 14, Inn C 12, NomerPrik C 7, DateDol D, cOtd N 4, "
         "cDol N 4, "
         "cVidOkl N 1, Stav N 5,2, cStatusLrv N 1, cVidOtd N 1, cVidMp N 1, cVidStruct N 1, cUcheb N 4, "
         "cSpecDipl N 10, SeriaDipl C 20, NomerDipl C 20, RegNomDipl N 6, DateDipl D, DateDopObr D, "
         "cSpcDopObr N 10, "
         "cKateg N 1, DateKateg D, cSpec N 10, cUchStep N 1, Pol C 1, cVidPasp N 1, SeriaPasp C 10, "
         "NomerPasp C 20, "
         "DatePasp D, KemVidan C 100, TelefonP C 15, cVoinObyz N 1, DateLpu D, cGragd N 2, cStranaGrd N 5, "
         "StrChange C 254, Found L, Append L, RegimView N 1, cShttLrvSootv N 5, DolSootv C 150, cShttLrv N 5",
         {}},
        {"ShtatXml",
         "integration",
         "Otd C 200, cOtd N 4, Dol C 200, cDol N 4, StavShtat N 5,2, cVidOtd N 1, NotZagruz L",
         {}},
        {"Sootv",
         "integration",
         "NameLpu C 220, NameLrv C 220, cNameLrv N 10, cVidOtd N 1, cVidMp N 1, cVidStruct N 1",
         {}},
        {"SinhStav",
         "integration",
         "Fio C 50, bDate D, Otd C 100, Dol C 100, StavLrv N 5,2, StavOrg N 5,2, cStatusLrv N 1, DekretLrv "
         "L, "
         "DekretSinh L, VneshLrv L, VneshSinh L",
         {fio}},
        {"SinhVneshDekret", "integration", "Fio C 50, Otd C 100, Dol C 100, CommSinh C 220", {fio}},
        {"RaionNaselPunkt", "personal_file", "Str C 250, FiasOid C 36, Id N 6, Name C 60", {}},
        // The column chooser's cursor of the free-form Excel output, made by CreateExcelFld.
        {"ExcelFld", "shell", "StrField C 50, StrRusFld C 50, Activ L, Porydok N 3", {{"Porydok", {}}}},
    };
    return list;
}

class TempCursors : public ::testing::Test {
  protected:
    // UseTempPrg and FindTempCursorDef look their definitions up in the catalogue, so it has to be
    // filled first. This runs again before each test of the fixture.
    void SetUp() override { app::InstallTables(); }
};

}  // namespace

// Each cursor is taken through the same steps: definition, creation, layout, tags, starting order,
// then one filled row to compare the keys. A cursor added to the catalogue has to be added to
// cursors() too, or the comparison of names fails.
TEST_F(TempCursors, EveryCursorHasItsLayoutAndTagsAndStartsEmptySelectedInEntryOrder) {
    // Exactly these cursors are temporary in the catalogue.
    QStringList declared, expected;
    for (const auto& d : data::Catalogue::instance().definitions())
        if (d.temporary) declared << d.name;
    for (const Cursor& e : cursors()) expected << QString::fromLatin1(e.name);
    // The catalogue's own order is of no interest, so both lists are sorted before they are
    // compared.
    declared.sort(Qt::CaseInsensitive);
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(declared, expected);

    data::Session s;
    for (const Cursor& e : cursors()) {
        SCOPED_TRACE(e.name);
        const data::TableDef* def = FindTempCursorDef(QString::fromLatin1(e.name));
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->owner, QString::fromLatin1(e.owner));
        // ExcelFld has its own function, which also chooses its starting order. The std::string is
        // needed because e.name is a plain pointer, and comparing it with a literal would compare
        // addresses.
        data::Cursor& c = e.name == std::string("ExcelFld") ? CreateExcelFld(s) : UseTempPrg(s, e.name);
        EXPECT_EQ(&s.current(), &c);
        EXPECT_EQ(c.alias(), QString::fromLatin1(e.name));
        EXPECT_TRUE(c.isTemporary());
        EXPECT_EQ(c.recordCount(), 0u);
        const std::vector<dbf::FieldSpec> want =
            e.fields ? parseFields(QString::fromLatin1(e.fields)) : fLorvekFields();
        // Stops the test on a different count, since the loop below uses one index for both lists.
        ASSERT_EQ(c.fields().size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const auto& got = c.fields()[i];
            EXPECT_EQ(got.name, want[i].name) << i;
            EXPECT_TRUE(got.type == want[i].type && got.width == want[i].width &&
                        got.decimals == want[i].decimals)
                << want[i].name.toStdString() << ": " << got.type << got.width << "," << got.decimals;
        }
        QStringList tags;
        for (const Tag& t : e.tags) tags << QString::fromLatin1(t.name);
        // Compares names, their case and their sequence; a cursor without tags must give an empty
        // list.
        EXPECT_EQ(c.tagNames(), tags);
        // ExcelFld starts out ordered by Porydok. The others start with no tag chosen, so their
        // rows stand in entry order.
        if (e.name == std::string("ExcelFld"))
            EXPECT_EQ(c.order().compare("Porydok", Qt::CaseInsensitive), 0);
        else
            EXPECT_EQ(c.order(), "");

        // Every tag's key over a filled row is the one its definition gives.
        const Row row(want);
        // Append, fill and commit come in this order so that the keys below are read from a row
        // already written.
        c.appendBlank();
        row.fill(c);
        c.commit();
        for (const Tag& t : e.tags) {
            c.setOrder(QString::fromLatin1(t.name));
            c.goTop();
            // With one row in the cursor, reaching the end at once means that the tag does not
            // contain it.
            ASSERT_FALSE(c.eof()) << t.name;
            // An empty function counts as false, and the key is then the field with the tag's own
            // name.
            const core::Value key = t.key ? t.key(row) : row.field(t.name);
            // Comparing the display form lets one check serve text, number and date keys.
            EXPECT_EQ(c.currentKey().toDisplay(), key.toDisplay()) << t.name;
        }
        // Frees the work area before the next cursor is made in the same session.
        s.close(c.area());
    }
}

// Besides the order of rows, this checks that a text field takes its full width in Cyrillic
// letters.
TEST_F(TempCursors, TagsOrderTheRowsAndEntryOrderHoldsUntilOneIsChosen) {
    data::Session s;
    // The department as stored (50 characters), then the post's position code.
    data::Cursor& shtat = UseTempPrg(s, "ShtatOtd");
    // Entered so that entry order and tag order differ, with one department twice to bring the
    // second part of the key into play.
    const struct {
        const char* otd;
        int pos;
    } rows[] = {{"Хирургия", 7}, {"Терапия", 12}, {"Терапия", 3}};
    for (const auto& r : rows) {
        shtat.appendBlank();
        shtat.setValue("Otd", QString::fromUtf8(r.otd));
        shtat.setValue("CodPosVse", r.pos);
    }
    shtat.commit();
    // Walks from the top to the end in whatever order is chosen at the moment and leaves the
    // cursor past its last row.
    auto positions = [&] {
        QList<int> order;
        for (shtat.goTop(); !shtat.eof(); shtat.skip()) order << shtat.value("CodPosVse").toInt();
        return order;
    };
    EXPECT_EQ(positions(), QList<int>({7, 12, 3}));
    shtat.setOrder("otddol");
    // "Терапия" sorts before "Хирургия", and within it 3 stands before 12 because the key
    // right-aligns the code.
    EXPECT_EQ(positions(), QList<int>({3, 12, 7}));

    // The surname of a federal load keeps 30 characters, as in the register.
    data::Cursor& prs = UseTempPrg(s, "ZagruzPrsnl");
    // Thirty Cyrillic letters are 60 bytes in UTF-8, so the value comes back whole only if the
    // width is counted in characters.
    const QString fam = QString(30, QChar(u'Щ'));
    prs.appendBlank();
    prs.setValue("Fam", fam);
    prs.commit();
    EXPECT_EQ(prs.value("Fam").text(), fam);
}

// Making a cursor a second time discards its rows but keeps its work area, and cursors in other
// areas stay open.
TEST_F(TempCursors, CreatingAgainReplacesTheOpenCursorAndKeepsOtherAreas) {
    data::Session s;
    data::Cursor& first = UseTempPrg(s, "SpisDublRecTmp");
    // The number is copied now because the cursor behind the reference is replaced further down;
    // first is not used after that.
    const int area = first.area();
    first.appendBlank();
    first.commit();
    // Takes over as the current area, so the later check that the remade cursor is current tests a
    // real change.
    data::Cursor& other = UseTempPrg(s, "ErrorOut");
    EXPECT_NE(other.area(), area);
    // Spelled in another case on purpose: it must find the cursor already open instead of taking a
    // new area.
    data::Cursor& again = UseTempPrg(s, "spisDUBLrectmp");
    EXPECT_EQ(again.area(), area);
    // The row committed above is gone, which shows that the cursor was made anew and not merely
    // selected.
    EXPECT_EQ(again.recordCount(), 0u);
    EXPECT_EQ(&s.current(), &again);
    EXPECT_NE(s.find("ErrorOut"), nullptr);
}

// One name is unknown to the catalogue and two belong to ordinary tables. Both kinds are refused
// with the same error, so a program table cannot be opened as an empty temporary cursor by
// mistake.
TEST_F(TempCursors, OnlyTemporaryDefinitionsOfTheCatalogueAreMade) {
    data::Session s;
    for (const char* name : {"NoSuchCursor", "Lorvek", "RecvLpu"}) {
        try {
            UseTempPrg(s, name);
            // Reached when nothing was thrown. It records the failure and lets the remaining names
            // be tried.
            ADD_FAILURE() << name << " was made";
        } catch (const data::Error& e) {
            EXPECT_EQ(e.kind(), data::Error::Kind::NoDefinition) << name;
        }
        // The lookup answers the same question without an exception: null stands for "not a
        // temporary cursor".
        EXPECT_EQ(FindTempCursorDef(name), nullptr) << name;
    }
    // A refused call must not leave a work area taken.
    EXPECT_TRUE(s.usedAreas().empty());
}

// Replacing an open cursor, as in the test of creating again, is limited to temporary ones. A
// table file that holds the alias makes the call throw, because closing it would pull the table
// from under the code using it.
TEST_F(TempCursors, NeverClosesATableFileUnderTheSameAlias) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    data::TableDef file;
    // The same name as a temporary cursor of the catalogue, so the alias of the opened file
    // collides with it.
    file.name = "Sootv";
    file.fields = {{"NameLpu", 'C', 220, 0}};
    data::create(file, tmp.path());
    data::Session s;
    data::UseOptions o;
    // Passed as an explicit empty list, matching the file, which was created without tags.
    o.tags = std::vector<data::TagDef>{};
    data::Cursor& table = s.use(data::tablePath(file, tmp.path()), o);
    EXPECT_THROW(UseTempPrg(s, "Sootv"), data::Error);
    // Compares addresses: the very cursor opened before the refused call must still be there, not
    // one reopened under its name.
    EXPECT_EQ(s.find("Sootv"), &table);
    EXPECT_FALSE(table.isTemporary());
}
