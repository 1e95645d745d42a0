/*
 * Turns the current worker's identity and professional education into tab-separated text rows and
 * posts them to the relay as Base64 of Windows-1251 bytes. The rows and the SNILS both come from
 * the current worker context, so they must describe the same person. The relay client shows the
 * messages for a call that brings no decoded answer; here the decoded text alone decides what
 * follows. Queued requests are withdrawn only after the answer that confirms the send.
 */
#include "federal_exchange/otpravfrmr.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "federal_exchange/kadrizapros.h"
#include "federal_exchange/relay.h"
#include "federal_exchange/zaprosfrmr.h"
#include "personal_file/framework/workercontext.h"
#include "platform/core/codepage.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace {

const QChar kCr(13);

// An invalid date becomes the ten-character blank date, two dots among spaces, so it is as long as
// a real dd.MM.yyyy value.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  .  .    ");
}

QString numberText(long long n) {
    return QString::number(n);
}

QString logicText(bool b) {
    return b ? QStringLiteral(".T.") : QStringLiteral(".F.");
}

// Empty values keep their tabs, so the later fields of a row do not shift.
QString row(const QStringList& fields) {
    return fields.join(u'\t') + QStringLiteral("\r\n");
}

// The order here is the order of the values after the ProfObr mark, and it matches the columns
// after PensN in the ZagruzProfObr cursor. Moving a name moves its value in the text sent.
const char* const kProfObr[] = {
    "cMestoObr",  "cUrovenObr", "sGodObr",   "NomerDok",   "SeriaDok",   "DateDok",   "cVuzSuz", "cSpecObr",
    "cKvalifObr", "OkCelev",    "cRegCelev", "cStranaObr", "cRespubObr", "InostrVuz", "cPrizn",  "SeriaPrizn",
    "NomerPrizn", "DatePrizn",  "OkDubl",    "MesCelev",   "OkRastorg",  "cPrichRast"};

// The field's declared type picks the text form, so StrDataRows can walk kProfObr without a case
// for each column. A number field declared without decimals is written with none.
QString fieldText(const data::Cursor& c, int field) {
    const dbf::FieldSpec& f = c.fields()[static_cast<size_t>(field)];
    switch (f.type) {
        case 'N':
        case 'F':
            return c.number(field).toString(f.decimals > 0 ? -1 : 0);
        case 'D':
            return dateText(c.date(field));
        case 'L':
            return logicText(c.logical(field));
        default:
            return c.text(field).trimmed();
    }
}

}  // namespace

QByteArray StrDataRows() {
    const pf::WorkerContext w = pf::WorkerContext::current();
    const LorvekRow p = w.lorvekRow();
    // Pol and Inn have fixed widths: the last argument of leftJustified cuts longer values, and
    // shorter ones get spaces. An empty Pol is sent as one space, an Inn of 10 characters with two
    // spaces behind it.
    QString text = row({QStringLiteral("Prsnl"), p.Fam.trimmed(), p.Im.trimmed(), p.Otch.trimmed(),
                        p.Pol.leftJustified(1, u' ', true), dateText(p.bDate), p.PensN.trimmed(),
                        p.Inn.leftJustified(12, u' ', true), numberText(p.cGragd), numberText(p.cStranaGrd),
                        numberText(p.cVoinObyz), p.TelefonP.trimmed()});
    // Every row of the worker, not only those from the list's current row on: a success
    // withdraws all of the worker's requests of this kind.
    data::Cursor& c = shell::Sess().cursor(QStringLiteral("FrmrProfObr"));
    // Taken before the filter and order are dropped and the walk moves the current row, since the
    // cursor belongs to the session and others use it too.
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QString());
    const int owner = c.field(QStringLiteral("cPrsnl"));
    const int dateDok = c.field(QStringLiteral("DateDok"));
    std::vector<int> cols;
    for (const char* name : kProfObr) cols.push_back(c.field(QLatin1String(name)));
    struct Line {
        QDate date;
        QString text;
    };
    std::vector<Line> lines;
    for (c.goTop(); !c.eof(); c.skip()) {
        if (c.deleted() || c.number(owner).toInt64() != w.cPrsnl) continue;
        QStringList f{QStringLiteral("ProfObr")};
        for (int col : cols) f << fieldText(c, col);
        lines.push_back({c.date(dateDok), row(f)});
    }
    // Rows with equal dates keep the order in which they were read. An invalid QDate is less than
    // a valid one, so rows dated 2010, blank and 2001 go out as blank, 2001, 2010.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.date < b.date; });
    for (const Line& l : lines) text += l.text;
    return core::encode(text, core::CodePage::Cp1251);
}

void OtpravOsnDataProfObrFrmr() {
    const QByteArray rows = StrDataRows();
    OkOtpravOsnDataProfObrFrmr(rows, pf::WorkerContext::current().pensN);
}

void OkOtpravOsnDataProfObrFrmr(const QByteArray& rows, const QString& pensN) {
    // The relay gets the digits alone: "123-456-789 01" is sent as "12345678901". The withdrawal
    // below uses pensN as it was passed in.
    QString snils;
    for (QChar ch : pensN)
        if (ch >= u'0' && ch <= u'9') snils += ch;
    const QString service = QStringLiteral("ToFrmrZapros");
    const ZentAnswer a =
        ZentZapros(RelayTransport(), service,
                   {{QStringLiteral("cLpu"), QString::number(shell::var::cLpu.get())},
                    {QStringLiteral("Snils"), snils},
                    {QStringLiteral("StrData"), Base64(rows)}});
    // For the other kinds ZentZapros has already shown its message, and the queue stays as it was.
    if (a.kind != ZentAnswer::Kind::Decoded) return;
    if (a.text == QLatin1String("OkOtpravFrmr")) {
        // The data has been sent by now, so a failed withdrawal is reported on its own and must
        // not hide the success message that follows.
        try {
            OtzivZaprosFrmr(pensN, QStringLiteral("person_education_prof."));
        } catch (const core::Error& e) {
            ErrorMes(QStringLiteral("Запросы к ФРМР по отправленным данным не отозваны: ") + e.message());
        }
        OkMes(QStringLiteral("Данные успешно отправлены на портал ФРМР."));
    } else if (a.text == QLatin1String("OkPoluchZent")) {
        // Nothing is withdrawn in this case, so the worker's requests stay queued for the repeat.
        ErrorMes(QStringLiteral("Данные получены, обработаны, но не отправлены на портал ФРМР (ЕГИСЗ "
                                "временно не работает).") +
                 kCr + QStringLiteral("Рекомендуется сразу же повторить запрос, но не более двух-трех раз."));
    } else {
        // An answer the relay does not give for this service: the clerk sees it, nothing changes.
        ErrorMes(FindZentCaller(service)->failure + kCr + ZentFailureComment(a.text));
    }
}
