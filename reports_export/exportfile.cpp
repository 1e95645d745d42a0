/*
 * Writes the register to one tab-separated text file in code page 1251. OutFileLorvek() opens a
 * temporary file and lets writeAll() send the header, the organisation's line and the numbered
 * sections through LorvekLines, which turns values into text and collects encoded lines. OutFile
 * takes the collected bytes in large writes and checks each one. The finished file gets its real
 * name only at the end, so a failed export leaves an earlier file in place. Failures travel as
 * exceptions up to OutFileLorvek(), which turns them into a result with a reason.
 */
#include "reports_export/exportfile.h"

#include <fcntl.h>

#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/filesystem.h"
#include "platform/forms/dialogs.h"
#include "reports_export/variables.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace lrvexport {

namespace {
// The column separator of the file; OneLine() therefore removes tabs from the values themselves.
const QChar kTab = QLatin1Char('\t');
// Ten characters, as long as a written date, so an empty date keeps its column's width.
const QString kDateMask = QStringLiteral("  .  .    ");
const QString kDeclaration = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");
}  // namespace

// --- Formats ---

QString IntegToStr(const core::Decimal& number) {
    // Rounds rather than cuts: 12.7 becomes "13".
    return number.round(0).toString(0);
}

QString Dec2(const core::Decimal& number) {
    // Two decimals are written even when they are zero: 1.5 becomes "1.50".
    return number.round(2).toString(2);
}

QString DateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : kDateMask;
}

QString LogicalText(bool value) {
    return value ? QStringLiteral(".T.") : QStringLiteral(".F.");
}

QString StrToStrText(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    return t;
}

QString Name20(const QString& stored) {
    const QString trimmed = stored.trimmed();
    // A name of 20 or more characters goes out in full, without its outer spaces. A shorter one is
    // padded or cut to 20 from the stored text: a 6-letter name in a 30-character field comes out
    // as the name and 14 spaces.
    if (trimmed.size() >= 20) return trimmed;
    return stored.leftJustified(20, QLatin1Char(' '), true);
}

QString OneLine(QString text) {
    const auto breaks = [](QChar c) { return c == kTab || c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    // Most texts hold none: they are kept as they are, without a copy.
    if (std::none_of(text.cbegin(), text.cend(), breaks)) return text;
    // Each break is replaced by one space, so the length stays the same and a CR LF pair becomes
    // two spaces.
    for (QChar& c : text)
        if (breaks(c)) c = QLatin1Char(' ');
    return text;
}

QString PrepareZapros(const QString& textZapros) {
    QString t = textZapros.trimmed();
    // The declaration contains quotes itself, so it has to be removed before the quotes are
    // replaced, or it would no longer match. Only this exact spelling is removed.
    t.remove(kDeclaration);
    // One quote grows into six characters, so the text's length is only final after this step.
    t.replace(QLatin1Char('"'), QStringLiteral("<MyDQ>"));
    return t;
}

std::array<QString, 6> CutZapros(const QString& prepared) {
    std::array<QString, 6> pieces;
    // A start past the end gives an empty piece, so there are always six. A text of 450 characters
    // gives pieces of 200, 200 and 50 and three empty ones; what lies beyond 1200 characters is
    // not carried. A quote marker can fall across two pieces, so the pieces have to be joined
    // before they are read.
    for (int i = 0; i < 6; ++i) pieces[i] = prepared.mid(i * 200, 200);
    return pieces;
}

// Turns one stored value into its column text. The width matters only to Raw; the other formats
// ignore it.
QString FormatValue(const core::Value& value, Fmt fmt, int width) {
    switch (fmt) {
        case Fmt::Whole:
            return IntegToStr(value.num());
        case Fmt::Dec2:
            return Dec2(value.num());
        case Fmt::Date:
            return DateText(value.date());
        case Fmt::Logical:
            return LogicalText(value.logical());
        case Fmt::Text:
            return value.text().trimmed();
        case Fmt::TextQ:
            return StrToStrText(value.text());
        case Fmt::Raw:
            // Pads or cuts to the field's stored width, so leading and trailing spaces survive,
            // unlike in Text.
            return value.text().leftJustified(width, QLatin1Char(' '), true);
        case Fmt::Name20:
            return Name20(value.text());
        case Fmt::Koef:
            // Padded on the left to four characters: 1.15 fills them exactly, and 12.5 becomes
            // "12.50" and is not cut.
            return Dec2(value.num()).rightJustified(4, QLatin1Char(' '));
    }
    return QString();
}

// --- Lines ---

void LorvekLines::put(const QString& text) {
    // All text enters a line through here, so no value can add a column or break the line.
    line_ += OneLine(text);
}

void LorvekLines::Header(const QString& myVersion, const QDate& dateOtch) {
    Line(myVersion + QStringLiteral(";Отчетный период:") + DateText(dateOtch));
}

void LorvekLines::AppFileText(int position, const QString& text) {
    // Columns must arrive one by one, each position one above the last. A field out of turn is
    // reported and left out, and the expected position does not move.
    if (position != position_ + 1) {
        ErrorMes(QStringLiteral("Сбой в порядке переменных."));
        return;
    }
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    put(t);
    // The tab follows every field, so these lines end with a tab before the line break, unlike
    // those of Joined().
    line_ += kTab;
    position_ = position;
}

void LorvekLines::EndLine() {
    line_ += QStringLiteral("\r\n");
    // Lines are encoded one at a time and gathered in bytes_, which OutFile::drain() empties.
    bytes_.append(core::encode(line_, core::CodePage::Cp1251));
    line_.truncate(0);
}

void LorvekLines::Line(const QString& text) {
    put(text);
    EndLine();
}

void LorvekLines::Joined(const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // Tabs go only between fields, none after the last. An empty list writes a bare line
        // break.
        if (i) line_ += kTab;
        put(fields[i]);
    }
    EndLine();
}

namespace {

// Pairs a column name with its format. The order of such entries is the order of columns in the
// file, so moving one shifts the columns after it.
struct FieldFmt {
    const char* name;
    Fmt fmt;
};

// Line 2. Names starting with '#' are not columns: the title, today, the time of writing.
constexpr FieldFmt kRecvLpu[] = {
    {"#title", Fmt::Text},      {"Lpu", Fmt::Text},        {"Ogrn", Fmt::Text},
    {"InnLpu", Fmt::Text},      {"Kpp", Fmt::Text},        {"DateOsnOrg", Fmt::Date},
    {"RukFio", Fmt::Text},      {"RukTelef", Fmt::Text},   {"MobTelef", Fmt::Text},
    {"OtvFio", Fmt::Text},      {"OtvDol", Fmt::Text},     {"OtvTelef", Fmt::Text},
    {"rKoef", Fmt::Koef},       {"Index", Fmt::Whole},     {"Gorod", Fmt::Text},
    {"Raion", Fmt::Text},       {"NasPunkt", Fmt::Text},   {"Ulica", Fmt::Text},
    {"Dom", Fmt::Text},         {"KodTelef", Fmt::Text},   {"Email1", Fmt::Text},
    {"Email2", Fmt::Text},      {"DtSinhStav", Fmt::Date}, {"KolSinhr", Fmt::Whole},
    {"CheckSinhr", Fmt::Whole}, {"CurDir", Fmt::Text},     {"DateRar", Fmt::Date},
    {"PathBak", Fmt::Text},     {"DtXmlZagr", Fmt::Date},  {"DtXmlZagr", Fmt::Date},
    {"#today", Fmt::Date},      {"DtIntegrMo", Fmt::Date}, {"#time", Fmt::Text},
    {"DtSinhFrmr", Fmt::Date},  {"DtOtdShtt", Fmt::Date},
};
// Catches a column added or dropped by accident; a wanted change has to alter this number as well.
static_assert(std::size(kRecvLpu) == 35);

// Section 1.
constexpr FieldFmt kLorvek[] = {
    {"Fam", Fmt::Name20},       {"Im", Fmt::Name20},          {"Otch", Fmt::Name20},
    {"Pol", Fmt::Raw},          {"bDate", Fmt::Date},         {"PensN", Fmt::Text},
    {"Inn", Fmt::Raw},          {"cPrsnl", Fmt::Whole},       {"cShttLrv", Fmt::Whole},
    {"cUcheb", Fmt::Whole},     {"SeriaDipl", Fmt::Text},     {"NomerDipl", Fmt::Text},
    {"cSpecDipl", Fmt::Whole},  {"DateDipl", Fmt::Date},      {"RegNomDipl", Fmt::Whole},
    {"DateDopObr", Fmt::Date},  {"cSpcDopObr", Fmt::Whole},   {"BezIntern", Fmt::Logical},
    {"cOtd", Fmt::Whole},       {"cVidOtd", Fmt::Whole},      {"cVidMp", Fmt::Whole},
    {"cVidStruct", Fmt::Whole}, {"cDol", Fmt::Whole},         {"DateDol", Fmt::Date},
    {"NomerPrik", Fmt::Text},   {"cSpec", Fmt::Whole},        {"DtPovKv", Fmt::Date},
    {"OkSertif", Fmt::Logical}, {"DtVidProdl", Fmt::Date},    {"SeriaSert", Fmt::Text},
    {"NomerSert", Fmt::Text},   {"RegNomSert", Fmt::Text},    {"NeVozmSert", Fmt::Logical},
    {"BezProdl", Fmt::Logical}, {"DtOgSert", Fmt::Date},      {"Akkred", Fmt::Logical},
    {"cKateg", Fmt::Whole},     {"DateKateg", Fmt::Date},     {"cUchStep", Fmt::Whole},
    {"Stav", Fmt::Dec2},        {"cVidOkl", Fmt::Whole},      {"ChislNas", Fmt::Whole},
    {"NoLorvek", Fmt::Logical}, {"NoDelUpg", Fmt::Logical},   {"sDateLrv", Fmt::Date},
    {"eDateLrv", Fmt::Date},    {"cPrichina", Fmt::Whole},    {"DateSmerti", Fmt::Date},
    {"cStatusLrv", Fmt::Whole}, {"DateStatus", Fmt::Date},    {"OtkazInn", Fmt::Logical},
    {"StrUtochn", Fmt::Text},   {"cUtochDol", Fmt::Whole},    {"sVrachom", Fmt::Logical},
    {"DtPlanUch", Fmt::Date},   {"DniUcheb", Fmt::Whole},     {"cSpecUch", Fmt::Whole},
    {"DtProdlKtg", Fmt::Date},  {"DateLpu", Fmt::Date},       {"cPrichLpu", Fmt::Whole},
    {"cGragd", Fmt::Whole},     {"cStranaGrd", Fmt::Whole},   {"TelefonP", Fmt::Text},
    {"cVoinObyz", Fmt::Whole},  {"cVidPasp", Fmt::Whole},     {"SeriaPasp", Fmt::Text},
    {"NomerPasp", Fmt::Text},   {"DatePasp", Fmt::Date},      {"KemVidan", Fmt::Text},
    {"ChgDate", Fmt::Date},     {"UchebDop", Fmt::Text},      {"Primech", Fmt::Text},
    {"DolDop", Fmt::Text},      {"OtdDop", Fmt::Text},        {"SpecDiplDp", Fmt::Text},
    {"NoShtt", Fmt::Logical},   {"OkPrsnFrmr", Fmt::Logical},
};
// The same guard for section 1: its lines have 77 columns.
static_assert(std::size(kLorvek) == 77);

// A section of the joined layout: its title, its table, the order its rows go out in (empty:
// as stored) and its fields.
struct Section {
    const char* title;
    const char* table;
    const char* order;
    std::vector<FieldFmt> fields;
};

// Built once, on the first call. The list order is the order of sections in the file, and
// writeAll() also looks for FrmrNeIspol in it to place section 22.
const std::vector<Section>& JoinedSections() {
    static const std::vector<Section> sections = {
        {"Секция 3. Штатное расписание.",
         "Shtat",
         "",
         {{"cDol", Fmt::Whole},
          {"cOtd", Fmt::Whole},
          {"StavShtat", Fmt::Dec2},
          {"cVidOtd", Fmt::Whole},
          {"Komment", Fmt::Text}}},
        {"Секция 4. Награды и поощрения.",
         "Nagrad",
         "cPrsnl",
         {{"cPrsnl", Fmt::Whole},
          {"cVidNagr", Fmt::Whole},
          {"DateNagrad", Fmt::Date},
          {"NomDokNagr", Fmt::TextQ},
          {"NagrDrOrg", Fmt::Logical},
          {"VidNagrDr", Fmt::TextQ}}},
        {"Секция 12. Зарплата медперсонала.",
         "Zarpl",
         "cPrsnl",
         {{"cPrsnl", Fmt::Whole},
          {"GodZarpl", Fmt::Whole},
          {"MesecZarpl", Fmt::Whole},
          {"SummVsego", Fmt::Dec2},
          {"SummDop", Fmt::Dec2},
          {"SummNalog", Fmt::Dec2}}},
        {"Секция 13. Аккредитация.",
         "FrmrAkkred",
         "cPrsnl",
         {{"cPrsnl", Fmt::Whole},
          {"NomerDok", Fmt::Text},
          {"SeriaDok", Fmt::Text},
          {"RegNomer", Fmt::Text},
          {"cVidAkkred", Fmt::Whole},
          {"DateAkkred", Fmt::Date},
          {"cVuzSuz", Fmt::Whole},
          {"cSpecObr", Fmt::Whole},
          {"cProfStand", Fmt::Whole},
          {"OkVremSvid", Fmt::Logical},
          {"cSpecDop", Fmt::Whole}}},
        {"Секция 14. Адреса.",
         "FrmrAdres",
         "cPrsnl",
         {{"cPrsnl", Fmt::Whole},
          {"cVidAdres", Fmt::Whole},
          {"DateReg", Fmt::Date},
          {"NasPnktOid", Fmt::Text},
          {"UlicaOid", Fmt::Text},
          {"Dom", Fmt::Text},
          {"Kvartira", Fmt::Text},
          {"AdresPrsnl", Fmt::Text},
          {"CodRegion", Fmt::Text}}},
        {"Секция 15. Среднее (общее) образование.",
         "FrmrObshObraz",
         "cPrsnl",
         {{"cPrsnl", Fmt::Whole},
          {"ObrazovUch", Fmt::Text},
          {"NomerDok", Fmt::Text},
          {"SeriaDok", Fmt::Text},
          {"DateDok", Fmt::Date},
          {"cProfKurs", Fmt::Whole},
          {"DtProfKurs", Fmt::Date}}},
        {"Секция 16. Профессиональное образование.",
         "FrmrProfObr",
         "cPrsnl",
         {{"cPrsnl", Fmt::Whole},      {"cMestoObr", Fmt::Whole},  {"cUrovenObr", Fmt::Whole},
          {"sGodObr", Fmt::Whole},     {"NomerDok", Fmt::Text},    {"SeriaDok", Fmt::Text},
          {"DateDok", Fmt::Date},      {"cVuzSuz", Fmt::Whole},    {"cSpecObr", Fmt::Whole},
          {"cKvalifObr", Fmt::Whole},  {"OkCelev", Fmt::Logical},  {"cRegCelev", Fmt::Whole},
          {"cStranaObr", Fmt::Whole},  {"cRespubObr", Fmt::Whole}, {"InostrVuz", Fmt::Text},
          {"cPrizn", Fmt::Whole},      {"SeriaPrizn", Fmt::Text},  {"NomerPrizn", Fmt::Text},
          {"DatePrizn", Fmt::Date},    {"OkDubl", Fmt::Logical},   {"MesCelev", Fmt::Whole},
          {"OkRastorg", Fmt::Logical}, {"cPrichRast", Fmt::Whole}}},
        {"Секция 17. Послевузовское образование.",
         "FrmrPosleVuz",
         "cPrsnl",
         {{"cPrsnl", Fmt::Whole},      {"cVidPosle", Fmt::Whole},   {"sGodPosle", Fmt::Whole},
          {"OkUchNast", Fmt::Logical}, {"NomerDok", Fmt::Text},     {"SeriaDok", Fmt::Text},
          {"DateDok", Fmt::Date},      {"cVuzSuz", Fmt::Whole},     {"cSpecDop", Fmt::Whole},
          {"OkCelev", Fmt::Logical},   {"cRegCelev", Fmt::Whole},   {"cVidUchStp", Fmt::Whole},
          {"cNaukaOtr", Fmt::Whole},   {"cNaukaSpc1", Fmt::Whole},  {"cNaukaSpc2", Fmt::Whole},
          {"cMestoObr", Fmt::Whole},   {"cStranaObr", Fmt::Whole},  {"cRespubObr", Fmt::Whole},
          {"InostrVuz", Fmt::Text},    {"cPrizn", Fmt::Whole},      {"SeriaPrizn", Fmt::Text},
          {"NomerPrizn", Fmt::Text},   {"DatePrizn", Fmt::Date},    {"OkDubl", Fmt::Logical},
          {"MesCelev", Fmt::Whole},    {"OkRastorg", Fmt::Logical}, {"cPrichRast", Fmt::Whole}}},
        {"Секция 18. Сертификаты.",
         "FrmrSertif",
         "cPrsnl",
         {{"cPrsnl", Fmt::Whole},
          {"DateExamen", Fmt::Date},
          {"NomerDok", Fmt::Text},
          {"SeriaDok", Fmt::Text},
          {"DateVidach", Fmt::Date},
          {"cVuzSuz", Fmt::Whole},
          {"cSpecDop", Fmt::Whole}}},
        {"Секция 19. Дополнительное профессиональное образование.",
         "FrmrDopProfObr",
         "cPrsnl",
         {{"cPrsnl", Fmt::Whole},
          {"cVidDopObr", Fmt::Whole},
          {"NomerDok", Fmt::Text},
          {"SeriaDok", Fmt::Text},
          {"DateDok", Fmt::Date},
          {"cVuzSuz", Fmt::Whole},
          {"cSpecDop", Fmt::Whole},
          {"Tema", Fmt::Text},
          {"KolChasov", Fmt::Whole}}},
        {"Секция 20. Категории.",
         "FrmrKateg",
         "cPrsnl",
         {{"cPrsnl", Fmt::Whole},
          {"cKateg", Fmt::Whole},
          {"DateKateg", Fmt::Date},
          {"cSpecDop", Fmt::Whole},
          {"cDolFrmr", Fmt::Whole}}},
        {"Секция 21. Личное дело.",
         "FrmrLichDelo",
         "cPrsnl",
         {{"cPrsnl", Fmt::Whole},
          {"OtdOid", Fmt::Text},
          {"SubOtdOid", Fmt::Text},
          {"cDolFrmr", Fmt::Whole},
          {"cVidOkl", Fmt::Whole},
          {"Stavka", Fmt::Dec2},
          {"sDate", Fmt::Date},
          {"eDate", Fmt::Date},
          {"cOsnovUvol", Fmt::Whole},
          {"cPrichUvol", Fmt::Whole},
          {"OkCelev", Fmt::Logical},
          {"cLichDelo", Fmt::Whole}}},
        // Section 22, the queue, is written by its own loop between 21 and 23.
        {"Секция 23. Неисполнение обязанностей.",
         "FrmrNeIspol",
         "cPrsnl",
         {{"cPrsnl", Fmt::Whole},
          {"cLichDelo", Fmt::Whole},
          {"sDateNeIs", Fmt::Date},
          {"eDateNeIs", Fmt::Date},
          {"cPrichNeIs", Fmt::Whole}}},
    };
    return sections;
}

// The fields of a table resolved to their indexes once, before its rows.
struct Resolved {
    int index;
    Fmt fmt;
    int width;
};
// A template because the fields come either as a fixed array, as for section 1, or as a section's
// vector.
template <class Fields>
std::vector<Resolved> resolve(const data::Cursor& c, const Fields& fields) {
    std::vector<Resolved> out;
    for (const FieldFmt& f : fields) {
        // Each name has to be a column of the table, since the index is used at once to read the
        // width.
        const int i = c.field(QString::fromLatin1(f.name));
        out.push_back({i, f.fmt, c.fields()[static_cast<size_t>(i)].width});
    }
    return out;
}

}  // namespace

void LorvekLines::FormRecvLpu() {
    BeginClosed();
    const QDateTime now = core::now();
    int position = 0;
    for (const FieldFmt& f : kRecvLpu) {
        const QString name = QString::fromLatin1(f.name);
        QString text;
        if (name == QLatin1String("#title"))
            text = QStringLiteral("Реквизиты организации");
        else if (name == QLatin1String("#today"))
            text = DateText(core::today());
        else if (name == QLatin1String("#time"))
            text = now.time().toString(QStringLiteral("HH:mm:ss"));
        else
            text = FormatValue(shell::Var(name), f.fmt);
        // Counting from 1 in step with the list meets the order that AppFileText() demands.
        AppFileText(++position, text);
    }
    EndLine();
}

void LorvekLines::FormVigruz(const data::Cursor& lorvek) {
    // The columns are looked up by name on the first row only and reused for later ones. One
    // LorvekLines must therefore be given rows of the same table structure throughout.
    if (lorvekFields_.empty())
        for (const Resolved& f : resolve(lorvek, kLorvek)) lorvekFields_.push_back({f.index, f.fmt, f.width});
    BeginClosed();
    int position = 0;
    for (const ResolvedField& f : lorvekFields_)
        AppFileText(++position, FormatValue(lorvek.value(f.index), f.fmt, f.width));
    EndLine();
}

namespace {

// The file under its temporary name: bytes go out in large writes, each checked.
class OutFile {
  public:
    explicit OutFile(const QString& path) : path_(path), fs_(dbf::fileSystem()) {
        // A temporary file left by an earlier run is emptied, not appended to.
        fd_ = fs_.open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd_ < 0) throw failure(QStringLiteral("не удалось создать файл"));
    }
    ~OutFile() {
        // Closes the file when an exception cuts the export short. After finish() the descriptor
        // is -1, so it is not closed twice.
        if (fd_ >= 0) fs_.close(fd_);
    }
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;
    // Writes what the lines hold once they are large enough (all of it with `all`).
    void drain(QByteArray& bytes, bool all = false) {
        // Called after every row, but it does nothing until about a megabyte has gathered, which
        // keeps both the number of writes and the memory in use low.
        if (bytes.isEmpty() || (!all && bytes.size() < kChunk)) return;
        if (!fs_.writeAt(fd_, bytes.constData(), bytes.size(), offset_)) throw failure(QString());
        offset_ += bytes.size();
        // The caller's buffer is emptied only after a successful write, and offset_ then marks
        // where the next one begins.
        bytes.clear();
    }
    void finish() {
        // The data is forced to disk before the caller renames the file, so that the final name
        // does not appear ahead of its contents.
        if (!fs_.sync(fd_)) throw failure(QString());
        // Compares the real size with the sum of all writes, so a file of another length is not
        // accepted.
        if (fs_.size(fd_) != offset_) throw failure(QStringLiteral("размер файла не совпадает с записанным"));
        fs_.close(fd_);
        fd_ = -1;
    }
    // Builds the exception without throwing it. errno is read here, so its value at the moment of
    // the call ends up in the text.
    static std::runtime_error failure(const QString& what) {
        const QString reason = what.isEmpty() ? dbf::io::errnoText(errno)
                                              : what + QStringLiteral(": ") + dbf::io::errnoText(errno);
        return std::runtime_error(reason.toStdString());
    }

  private:
    // 1 << 20 is 1,048,576 bytes.
    static constexpr qsizetype kChunk = 1 << 20;
    QString path_;
    dbf::FileSystem& fs_;
    int fd_ = -1;
    int64_t offset_ = 0;
};

// A shared table in the order its rows go out in, given back as it stood.
void eachRow(const char* table, const char* order, const std::function<void(data::Cursor&)>& row) {
    data::Cursor& c = shell::Sess().cursor(QString::fromLatin1(table));
    // Made before the relations, filter and order are changed, so the shared table returns to its
    // former state even if a row's callback throws.
    data::CursorState keep(c);
    c.clearRelations();
    c.clearFilter();
    c.setOrder(QString::fromLatin1(order));
    // The callback gets the same cursor that the loop moves, so it must leave the position alone.
    for (c.goTop(); !c.eof(); c.skip()) row(c);
}

// Fixes the order of the whole file: header, organisation, section 1, then the joined sections
// with the queue put in between. longDocuments is only added to, so the caller has to start it at
// zero.
void writeAll(LorvekLines& lines, OutFile& out, int& longDocuments) {
    lines.Header(shell::var::MyVersion.get(), shell::var::DateOtch.get());
    lines.FormRecvLpu();
    lines.Line(QStringLiteral("Секция 1. Список медицинских и фармацевтических работников."));
    eachRow("Lorvek", "Fio", [&](data::Cursor& c) {
        lines.FormVigruz(c);
        out.drain(lines.bytes());
    });
    // Writes a section's title and then its rows. The title goes out even when the table is empty.
    const auto joined = [&](const Section& s) {
        lines.Line(QString::fromUtf8(s.title));
        // Column names are resolved before the walk, so no row has to search for them again.
        const std::vector<Resolved> fields =
            resolve(shell::Sess().cursor(QString::fromLatin1(s.table)), s.fields);
        QStringList values;
        eachRow(s.table, s.order, [&](data::Cursor& c) {
            values.clear();
            for (const Resolved& f : fields) values << FormatValue(c.value(f.index), f.fmt, f.width);
            lines.Joined(values);
            out.drain(lines.bytes());
        });
    };
    const auto& sections = JoinedSections();
    for (const Section& s : sections) {
        // The queue has no entry in the list and is tied to this table: section 22 goes out just
        // before section 23. Without FrmrNeIspol in the list it would not be written.
        if (QLatin1String(s.table) == QLatin1String("FrmrNeIspol")) {
            lines.Line(QStringLiteral("Секция 22. Запросы ФРМР."));
            eachRow("ZaprosFrmr", "", [&](data::Cursor& c) {
                const QString prepared = PrepareZapros(c.value(QStringLiteral("TextZapros")).text());
                // Measured after the quotes were replaced, the same text that is cut below. A long
                // text is counted, but its row is still written.
                if (prepared.size() > kZaprosChars) ++longDocuments;
                QStringList values{IntegToStr(c.value(QStringLiteral("cZapros")).num()),
                                   DateText(c.value(QStringLiteral("DateZapros")).date()),
                                   c.value(QStringLiteral("PensNZapr")).text().trimmed(),
                                   c.value(QStringLiteral("NameZapros")).text().trimmed()};
                // Always six columns, empty ones included, so that each row has twelve: four
                // before the pieces and two after them.
                for (const QString& piece : CutZapros(prepared)) values << piece;
                values << IntegToStr(c.value(QStringLiteral("cLichDelo")).num())
                       << c.value(QStringLiteral("TimeDelete")).text().trimmed();
                lines.Joined(values);
                out.drain(lines.bytes());
            });
        }
        joined(s);
    }
    // Sends the remainder, which is usually smaller than a full chunk and would otherwise stay in
    // memory.
    out.drain(lines.bytes(), true);
}

}  // namespace

OutFileResult OutFileLorvek() {
    OutFileResult result;
    const QString fileName = expvar::FileName.get();
    // The temporary file lies beside the final one, so the rename stays within one directory.
    const QString temporary = fileName + QStringLiteral(".tmp");
    dbf::FileSystem& fs = dbf::fileSystem();
    forms::Dialogs& d = forms::dialogs();
    d.showWait(QStringLiteral("Идет выгрузка данных"));
    try {
        {
            // This block closes the file before it is renamed or, after an exception, removed.
            OutFile out(temporary);
            LorvekLines lines;
            writeAll(lines, out, result.longDocuments);
            // Must come after the last drain, because it compares the file's size with everything
            // written.
            out.finish();
        }
        if (!fs.rename(temporary, fileName))
            throw OutFile::failure(QStringLiteral("не удалось переименовать файл"));
        // Set only once the file stands under its final name.
        result.ok = true;
    } catch (const std::exception& e) {
        // Removes the unfinished file after any failure above, a failed rename included.
        fs.unlink(temporary);
        result.reason = QString::fromUtf8(e.what());
    }
    // Reached after success and after a caught failure alike, so the wait message does not stay on
    // screen.
    d.clearWait();
    return result;
}

}  // namespace lrvexport
