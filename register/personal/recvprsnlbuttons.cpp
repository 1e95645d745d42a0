#include "register/personal/recvprsnlbuttons.h"

#include <QDir>

#include "platform/core/drive.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "register/lorvekappmsg.h"
#include "register/readonlyarea.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/messages.h"

namespace recvprsnl {

namespace {

// A file of the folder by its name in any case; empty when it is not there.
QString fileInFolder(const QString& folder, const QString& name) {
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

bool sameText(const QString& a, const QString& b) {
    return a.trimmed() == b.trimmed();
}

// The copy into the variables named after its columns, the load, and back the columns `names`.
void loadInto(PrsnlCopy& copy, const QString& kind, const QStringList& names) {
    data::Variables& vars = shell::Vars();
    copy.row.toVariables(vars);
    shell::ZaprosZagruzDataFrmr(kind);
    data::Record loaded = copy.row.toRecord();
    for (const QString& n : names)
        if (const core::Value* v = vars.find(n)) loaded.set(n, *v);
    copy.row = LorvekRow::fromRecord(loaded);
}

bool loadAvailable(const QString& caption) {
    if (shell::frmrHooks().zaprosZagruzDataFrmr) return true;
    OkMes(shell::notAvailableText(caption));
    return false;
}

}  // namespace

IzBazyResult IzBazy(PrsnlCopy& copy, const QString& programDir, const QString& emailZent,
                    const PrsnlNames& names) {
    const QString dbf = fileInFolder(programDir, QStringLiteral("LorvekApp.dbf"));
    const QString cdx = fileInFolder(programDir, QStringLiteral("LorvekApp.cdx"));
    if (dbf.isEmpty() || cdx.isEmpty()) {
        ErrorMes(lorvekapp::FilesMissingText(emailZent));
        return IzBazyResult::FilesMissing;
    }
    if (!DocumentEmpty(copy.row)) {
        ErrorMes(lorvekapp::PartlyTypedText());
        return IzBazyResult::PartlyTyped;
    }
    std::optional<LorvekRow> found;
    try {
        ReadOnlyArea app(shell::Sess(), dbf, QStringLiteral("LorvekApp"), false);
        data::Cursor& c = *app;
        // A base without a column would read it as blank and copy the blank over the copy's value.
        for (const char* n : {"Fam", "Im", "Otch", "bDate", "PensN", "cVidPasp", "SeriaPasp", "NomerPasp",
                              "DatePasp", "KemVidan", "TelefonP", "cVoinObyz", "cGragd", "cStranaGrd", "Pol"})
            if (c.fieldIndex(QLatin1String(n)) < 0) {
                ErrorMes(lorvekapp::NoFieldText(core::shownPath(dbf), QLatin1String(n)));
                return IzBazyResult::Unreadable;
            }
        const LorvekFields fields(c);
        for (c.goTop(); !c.eof(); c.skip()) {
            const LorvekRow r = ReadLorvekRow(c, fields);
            if (sameText(r.Fam, copy.row.Fam) && sameText(r.Im, copy.row.Im) &&
                sameText(r.Otch, copy.row.Otch) && r.bDate == copy.row.bDate &&
                sameText(r.PensN, copy.row.PensN)) {
                found = r;
                break;
            }
        }
    } catch (const dbf::Error& e) {
        ErrorMes(lorvekapp::UnreadableText(core::shownPath(dbf), e.message()));
        return IzBazyResult::Unreadable;
    }
    if (!found) {
        ErrorMes(lorvekapp::NotFoundText());
        return IzBazyResult::NotFound;
    }
    LorvekRow& row = copy.row;
    row.cVidPasp = found->cVidPasp;
    row.SeriaPasp = found->SeriaPasp;
    row.NomerPasp = found->NomerPasp;
    row.DatePasp = found->DatePasp;
    row.KemVidan = found->KemVidan;
    row.TelefonP = found->TelefonP;
    row.cVoinObyz = found->cVoinObyz;
    row.cGragd = found->cGragd;
    row.cStranaGrd = found->cStranaGrd;
    row.Pol = found->Pol;
    row.cPrichLpu = 2;
    RefreshStranaGrd(copy, names);
    ApplyStranaRule(copy);
    return IzBazyResult::Found;
}

QString ZagruzPasportCaption() {
    return QStringLiteral("Загрузить документ с ФРМР");
}
QString ZagruzDopDataCaption() {
    return QStringLiteral("Загрузить доп. сведения с ФРМР");
}

void ZagruzPasport(PrsnlCopy& copy) {
    if (!loadAvailable(ZagruzPasportCaption())) return;
    if (!Continue(QStringLiteral("отправить запрос на документ, удостоверяющий личность работника ФРМР ?")))
        return;
    loadInto(copy, QStringLiteral("LorvekPasport"),
             {QStringLiteral("SeriaPasp"), QStringLiteral("NomerPasp"), QStringLiteral("DatePasp"),
              QStringLiteral("KemVidan"), QStringLiteral("cVidPasp")});
    OkMes(QStringLiteral("Процесс загрузки документа, удостоверяющий личность работника с ФРМР завершен."));
}

bool ZagruzDopData(PrsnlCopy& copy, const PrsnlNames& names) {
    auto rule = [&] {
        PrsnlCopy probe = copy;
        return ApplyStranaRule(probe);
    };
    if (!loadAvailable(ZagruzDopDataCaption())) return rule();
    if (!Continue(QStringLiteral("отправить запрос на дополнительные сведения работника ФРМР ?")))
        return rule();
    loadInto(copy, QStringLiteral("LorvekDopData"),
             {QStringLiteral("Pol"), QStringLiteral("cGragd"), QStringLiteral("cStranaGrd"),
              QStringLiteral("cVoinObyz"), QStringLiteral("TelefonP")});
    RefreshStranaGrd(copy, names);
    const bool open = ApplyStranaRule(copy);
    OkMes(QStringLiteral("Процесс загрузки дополнительных сведений работника с ФРМР завершен."));
    return open;
}

}  // namespace recvprsnl
