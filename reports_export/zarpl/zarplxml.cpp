// The payroll XML file of one month, in UTF-8, through the indented line writer.
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

#include "platform/core/clock.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "register/lorvekrow.h"
#include "reports_export/zarpl/zarpl.h"
#include "shell/messages.h"
#include "shell/variables.h"
#include "shell/xmlline.h"

namespace zarpl {

namespace {

// Line break inside the closing message; the lines of the file itself get their CR LF from
// utf8Lines.
constexpr QChar kCR(13);

// Serves both the amounts in the file and the totals in the closing message, so the two can be
// compared digit for digit.
QString sum2(const core::Decimal& d) {
    return d.toString(2);
}

// Every line in UTF-8, ending in CR LF; a refused write is an error naming the file.
xmlline::LineWriter utf8Lines(const QString& shown) {
    // The name is captured by value because the returned function is called long after this one
    // has returned.
    return [shown](QIODevice& d, const QString& line) {
        // The size to compare with is counted in bytes after encoding, not in characters: a
        // Cyrillic letter takes two bytes in UTF-8, so "Вторая" with its line end is 14 bytes.
        const QByteArray bytes = line.toUtf8() + "\r\n";
        if (d.write(bytes) != bytes.size()) throw core::Error(shown + QStringLiteral(": ") + d.errorString());
    };
}

// Codes outside 1 to 3, zero included, fall to the default, so the category element is never left
// without text.
QString kategText(int cKateg) {
    switch (cKateg) {
        case 1:
            return QStringLiteral("Первая");
        case 2:
            return QStringLiteral("Вторая");
        case 3:
            return QStringLiteral("Высшая");
        default:
            return QStringLiteral("Без категории");
    }
}

// The first group of digits of a SNILS read as a number.
bool snilsGiven(const QString& pensN) {
    // Digits are taken up to the first other character: "123-456" gives 123 and passes, "000-456"
    // gives 0 and fails, and a text that starts with a letter or is empty does not match. A digit
    // group too long for the number type converts to 0 and fails as well.
    static const QRegularExpression lead(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch m = lead.match(pensN);
    return m.hasMatch() && m.captured(1).toLongLong() > 0;
}

// An id of 0 stands for "no speciality"; OkVigruzAhd relies on this default when a lookup finds
// nothing.
struct Speciality {
    long long id = 0;
    long long parent = 0;
    QString name;
};

// What the file needs of the register and the personal file, read once.
struct Sources {
    QHash<int, LorvekRow> worker;       // the first register row of each cPrsnl in name order
    QHash<int, int> lastDiplomSpec;     // cFedSpcDp of the last diploma of each cPrsnl
    QHash<int, Speciality> speciality;  // by cFedSpcDp
    QHash<int, int> postGroup;          // rDol.Status by cDol
};

// Walks each table once from top to end and keeps what is needed in hashes, so the export loop
// looks people up by code without moving these cursors. Each table has its own block, so its
// CursorState ends before the next table is read.
Sources readSources() {
    data::Session& s = shell::Sess();
    Sources out;
    {
        data::Cursor& lorvek = s.cursor(QStringLiteral("Lorvek"));
        data::CursorState keep(lorvek);
        lorvek.clearRelations();
        lorvek.clearFilter();
        // This order decides which row counts as the first for a person with several rows.
        lorvek.setOrder(QStringLiteral("Fio"));
        const LorvekFields fields(lorvek);
        for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
            LorvekRow r = ReadLorvekRow(lorvek, fields);
            // The test keeps the first row, since insert alone would replace it with a later one.
            // The rate, post and category in the export all come from that single row.
            if (!out.worker.contains(r.cPrsnl)) out.worker.insert(r.cPrsnl, std::move(r));
        }
    }
    {
        data::Cursor& diplom = s.cursor(QStringLiteral("Diplom"));
        data::CursorState keep(diplom);
        diplom.clearFilter();
        diplom.setOrder(QStringLiteral("cPrsnl"));
        const int fPrsnl = diplom.field(QStringLiteral("cPrsnl"));
        const int fSpec = diplom.field(QStringLiteral("cFedSpcDp"));
        // There is deliberately no contains test here: insert overwrites, so the last row read for
        // a person stays. With codes 5 and then 8 for one cPrsnl, 8 remains.
        for (diplom.goTop(); !diplom.eof(); diplom.skip())
            out.lastDiplomSpec.insert(static_cast<int>(diplom.number(fPrsnl).toInt64()),
                                      static_cast<int>(diplom.number(fSpec).toInt64()));
    }
    {
        data::Cursor& spec = s.cursor(QStringLiteral("FedSpcDp"));
        data::CursorState keep(spec);
        spec.clearFilter();
        spec.setOrder(QString());
        for (spec.goTop(); !spec.eof(); spec.skip()) {
            const int code = static_cast<int>(spec.value(QStringLiteral("cFedSpcDp")).num().toInt64());
            // Here the first row of a repeated code wins, the opposite of the diplomas above.
            if (out.speciality.contains(code)) continue;
            out.speciality.insert(code, {spec.value(QStringLiteral("Id")).num().toInt64(),
                                         spec.value(QStringLiteral("Parent")).num().toInt64(),
                                         spec.value(QStringLiteral("FedSpcDp")).text()});
        }
    }
    {
        data::Cursor& dol = s.cursor(QStringLiteral("rDol"));
        data::CursorState keep(dol);
        dol.clearFilter();
        dol.setOrder(QString());
        for (dol.goTop(); !dol.eof(); dol.skip()) {
            const int code = static_cast<int>(dol.value(QStringLiteral("cDol")).num().toInt64());
            // The first row of a repeated cDol wins, as with the specialities.
            if (!out.postGroup.contains(code))
                out.postGroup.insert(code,
                                     static_cast<int>(dol.value(QStringLiteral("Status")).num().toInt64()));
        }
    }
    return out;
}

}  // namespace

// Takes year and month from GodZarpl and MesecZarpl, gathers the payroll rows of that month, joins
// them with the hashes of readSources and writes one Record for each row that passes the checks.
// Errors of type core::Error while writing end in one message and no file; success ends in a
// message with the count and totals.
void OkVigruzAhd() {
    forms::Dialogs& d = forms::dialogs();
    // The file's name is made of the stored INN: only the ten digits the column holds may go
    // into a path.
    const QString inn = shell::var::InnLpu.get().trimmed();
    // The anchor $ would also accept a line break at the end, but trimmed() has already removed
    // it.
    static const QRegularExpression tenDigits(QStringLiteral("^\\d{10}$"));
    if (!tenDigits.match(inn).hasMatch()) {
        ErrorMes(QStringLiteral("ИНН организации указан некорректно."));
        return;
    }
    const int year = GodZarpl.get();
    const int month = MesecZarpl.get();
    d.showWait(QStringLiteral("Идет выгрузка файла ..."));
    // The date in the name is the day of the export, not the payroll month. A second export on the
    // same day gets the same name and replaces the earlier file.
    const QString name = QStringLiteral("zarplata") + inn + u'_' +
                         core::today().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".XML");
    const QString fixed = QStringLiteral("C:\\") + name;
    // One form is for messages, the other for opening the file; keep them apart, since the mapped
    // path may differ from what the user knows.
    const QString shown = core::shownPath(fixed);
    const QString path = core::mapPath(fixed);

    data::Session& s = shell::Sess();
    const Sources src = readSources();
    data::Cursor& zarpl = s.cursor(QStringLiteral("Zarpl"));
    data::CursorState keep(zarpl);
    zarpl.clearFilter();
    zarpl.setOrder(QStringLiteral("cPrsnl"));
    std::vector<ZarplRow> rows;
    for (zarpl.goTop(); !zarpl.eof(); zarpl.skip()) {
        const ZarplRow r = ReadZarplRow(zarpl);
        // The rows are copied out before writing starts, because the percentage needs their
        // number. They keep the cPrsnl order, which becomes the order of the records.
        if (r.god == year && r.mesec == month) rows.push_back(r);
    }

    // Declared outside the try block because the closing message after it needs them.
    int written = 0;
    core::Decimal vsego, dop, nalog;
    try {
        // Written under a temporary name and put in place only once every line and the close
        // succeeded: a failed write leaves no half file for the centre.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw core::Error(shown + QStringLiteral(": ") + file.errorString());
        xmlline::Writer w(file, utf8Lines(shown));
        // The byte order mark must be the very first character; utf8Lines turns it into the bytes
        // EF BB BF.
        w.WriteLine(QChar(0xFEFF) + QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        w.MainXmlTag(QStringLiteral("Exchange"), QStringLiteral("version=\"1.0\""));
        // Going to the next month and one day back gives the right month end without a table of
        // lengths: month 2 leads to 1 March and then to 28 or 29 February.
        const QDate last = QDate(year, month, 1).addMonths(1).addDays(-1);
        w.XmlRodDop(2, QStringLiteral("Payroll"),
                    QStringLiteral("Version=\"1.0\" date=\"") + XmlAttr(FederalDate(last)) +
                        QStringLiteral("\" period=\"") + XmlAttr(Win1251toUtf8(QStringLiteral("Месяц"))) +
                        u'"');
        w.XmlRodDop(3, QStringLiteral("Organization"),
                    QStringLiteral("INN=\"") + XmlAttr(inn) + QStringLiteral("\" KPP=\"") +
                        XmlAttr(shell::VarText(QStringLiteral("Kpp")).trimmed()) + u'"');
        // The name's quotation marks as entities, as the centre reads them; & < > escaped too.
        QString lpu = XmlText(Win1251toUtf8(shell::var::Lpu.get()));
        // Must follow XmlText: done earlier, the ampersand of each entity would itself be escaped.
        lpu.replace(u'"', QStringLiteral("&quot;"));
        w.XmlInf(4, QStringLiteral("Name"), lpu);
        w.XmlInf(4, QStringLiteral("type"), Win1251toUtf8(QStringLiteral("Бюджетное")));
        if (!rows.empty()) w.XmlRod(3, QStringLiteral("Records"));
        int done = 0, shownPct = -1;
        for (const ZarplRow& z : rows) {
            // Counted before the checks below, so skipped rows move the percentage too and it ends
            // at 100: three rows give 33, 66 and 100. The factor 100LL keeps the product out of
            // int range trouble.
            const int pct = static_cast<int>(100LL * ++done / static_cast<long long>(rows.size()));
            // The window is refreshed only when the whole percent changes, at most 101 times
            // however many rows there are. The start value -1 lets 0 % be shown.
            if (pct != shownPct) {
                shownPct = pct;
                d.showWait(QStringLiteral("Идет выгрузка файла ... %1 %").arg(pct));
            }
            const auto wIt = src.worker.constFind(z.cPrsnl);
            // People absent from the register, or whose rate is zero or negative, are left out.
            if (wIt == src.worker.constEnd() || !(wIt->Stav > core::Decimal())) continue;
            const LorvekRow& worker = *wIt;
            // A fresh value for each row, so nothing carries over from the person before. No
            // diploma, or a code not in the table, both leave id at 0.
            Speciality spec;
            if (const auto dIt = src.lastDiplomSpec.constFind(z.cPrsnl); dIt != src.lastDiplomSpec.constEnd())
                spec = src.speciality.value(*dIt);
            const QString vidDol = VidDolAhd(src.postGroup.value(worker.cDol, 0));
            // All checks come before the Record tag is opened, so a rejected person leaves no
            // partial record and does not enter the totals.
            if (!snilsGiven(worker.PensN) || spec.id <= 0 || vidDol.isEmpty()) continue;
            w.XmlRodDop(4, QStringLiteral("Record"),
                        QStringLiteral("SNILS=\"") + XmlAttr(worker.PensN) + u'"');
            w.XmlInf(5, QStringLiteral("QualificationCategory"), Win1251toUtf8(kategText(worker.cKateg)));
            // The text passed here holds the attributes, the bracket that ends the start tag and
            // then the escaped name, all in one string.
            w.XmlInfDop2(5, QStringLiteral("Speciality"),
                         QStringLiteral("ID=\"%1\" Parent=\"%2\">").arg(spec.id).arg(spec.parent) +
                             XmlText(Win1251toUtf8(spec.name)));
            w.XmlInf(5, QStringLiteral("VidDolzhnost"), Win1251toUtf8(vidDol));
            w.XmlInf(5, QStringLiteral("Salary"), sum2(z.vsego));
            w.XmlInf(5, QStringLiteral("Bonus"), sum2(z.dop));
            w.XmlInf(5, QStringLiteral("Accruals"), sum2(z.nalog));
            ++written;
            vsego = vsego + z.vsego;
            dop = dop + z.dop;
            nalog = nalog + z.nalog;
        }
        // Has to come before commit, which closes the file to further lines.
        w.CloseTag(1);
        // Errors that show up only when the data are flushed or the file is renamed are caught
        // here.
        if (!file.commit()) throw core::Error(shown + QStringLiteral(": ") + file.errorString());
    } catch (const core::Error& e) {
        // By now the stack is unwound and the uncommitted QSaveFile has discarded its temporary
        // file, so an earlier export of the same name is still intact.
        d.clearWait();
        ErrorMes(QStringLiteral("Файл не сформирован (ошибка записи: ") + e.message() + QStringLiteral(")."));
        return;
    }
    d.clearWait();
    OkMes(QStringLiteral("Файл ") + QDir::toNativeSeparators(shown) + QStringLiteral(" сформирован.") + kCR +
          QStringLiteral("Выгружено записей по АХД: ") + QString::number(written) +
          QStringLiteral(" (Суммы: ") + sum2(vsego) + QStringLiteral(", ") + sum2(dop) +
          QStringLiteral(", ") + sum2(nalog) + QStringLiteral(")"));
}

}  // namespace zarpl
