#pragma once
// The monthly export file for the regional centre ("файл Лорвека"): its value formats, the two
// record writers of the closed layout, the sections of the joined layout, and the writer of the
// whole file.
//
// The centre's own reader takes the file field for field, so every line is a fixed table of
// (field, format) and every byte is written as the centre expects: Windows-1251, CR LF after
// every line, TAB between fields. The file is written beside its name under a temporary name,
// every write, the flush and the size checked, and renamed onto its name only when complete, so a
// failed run never leaves a half-written file where the centre's file belongs.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>
#include <vector>

#include "platform/core/decimal.h"
#include "platform/core/value.h"

namespace data {
class Cursor;
}

namespace lrvexport {

// --- Value formats ---
// Whole: rounded half away from zero, no blanks, no leading zeros, "-" when negative.
QString IntegToStr(const core::Decimal& number);
// Digits, a point and exactly two decimals.
QString Dec2(const core::Decimal& number);
// dd.mm.yyyy; an empty date is the mask of blanks "  .  .    ".
QString DateText(const QDate& date);
// ".T." / ".F.".
QString LogicalText(bool value);
// The text trimmed, every double quotation mark an apostrophe.
QString StrToStrText(const QString& text);
// A surname, name or patronymic: the stored value padded (or cut) to 20 characters while its
// trimmed form is shorter than 20, else the trimmed form.
QString Name20(const QString& stored);
// TAB, CR and LF each as one blank: a stored text must not split the centre's line.
QString OneLine(QString text);

// --- The documents of the queue ---
// Trimmed, the exact UTF-8 declaration removed, every double quotation mark as "<MyDQ>".
QString PrepareZapros(const QString& textZapros);
// The prepared document as six pieces of 200 characters (the file carries at most 1200).
std::array<QString, 6> CutZapros(const QString& prepared);
inline constexpr int kZaprosChars = 1200;

// How a field of a line is written.
enum class Fmt { Whole, Dec2, Date, Logical, Text, TextQ, Raw, Name20, Koef };
// One value in its format; `width` is the stored width (Raw pads to it).
QString FormatValue(const core::Value& value, Fmt fmt, int width = 0);

// The lines of the file, collected as Windows-1251 bytes. The closed layout's order check lives in
// AppFileText; the record writers pass the positions of their fixed tables.
class LorvekLines {
  public:
    // Line 1: the version, the reporting month.
    void Header(const QString& myVersion, const QDate& dateOtch);
    // One field of the closed layout: written with a TAB after it when `position` follows the
    // previous field of the line, its quotation marks as apostrophes; otherwise nothing is written,
    // "Сбой в порядке переменных." is shown and the remembered position stays.
    void AppFileText(int position, const QString& text);
    // Starts a closed-layout line (the remembered position 0) / ends any line (CR LF).
    void BeginClosed() { position_ = 0; }
    void EndLine();
    // Line 2 from the variables of the organisation's details, with the program folder (CurDir),
    // the archive folder of this workstation, today and the time.
    void FormRecvLpu();
    // One line of section 1 from the current row of Lorvek.
    void FormVigruz(const data::Cursor& lorvek);
    // A joined-layout line from its fields.
    void Joined(const QStringList& fields);
    // A line as it stands (a title).
    void Line(const QString& text);

    // The finished lines, as Windows-1251 bytes.
    QByteArray& bytes() { return bytes_; }
    int position() const { return position_; }

  private:
    struct ResolvedField {
        int index;
        Fmt fmt;
        int width;
    };
    void put(const QString& text);
    QString line_;  // the line being built, encoded as a whole at its end
    QByteArray bytes_;
    int position_ = 0;
    std::vector<ResolvedField> lorvekFields_;  // section 1's columns, found on its first row
};

// What writing the file gave.
struct OutFileResult {
    bool ok = false;
    QString reason;         // why the file is not there (ok false)
    int longDocuments = 0;  // queued documents longer than the file carries
};

// Writes the export file FileName from the shared tables (the register, the staff schedule, the
// awards, the payroll, the personal-file sections, the queue), through the table engine's file
// system, under a temporary name renamed onto FileName when complete. Nothing in the tables
// changes. On failure the temporary file is removed and the reason returned; nothing is shown
// but the wait message, so the driver decides what the user is told.
OutFileResult OutFileLorvek();

}  // namespace lrvexport
