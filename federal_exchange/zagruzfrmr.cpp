/*
 * Builds the integration dialog and prepares the printed list of workers not yet registered.
 * ZagruzFrmr owns the transport and runs the form over it modally; each button's handler runs
 * through shell::RunHandler under the form's and the button's name. The list is the Lorvek cursor
 * itself, filtered, sorted and linked to its dictionaries, then given to PrintRep; guards put the
 * cursors and the selected area back afterwards.
 */
#include "federal_exchange/zagruzfrmr.h"

#include <memory>

#include "federal_exchange/browfrmrshtt.h"
#include "federal_exchange/frmootdshtat.h"
#include "federal_exchange/fullload.h"
#include "platform/core/dates.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/net/transport.h"
#include "shell/dolfilters.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/printrep.h"
#include "shell/variables.h"

namespace {

// An invalid date, as when no integration has been recorded, shows as an empty date mask.
QString shownDate(const QDate& d) {
    return d.isValid() ? core::dtoc(d) : QStringLiteral("  .  .    ");
}

}  // namespace

ZagruzFrmrForm::ZagruzFrmrForm(net::Transport& transport, QWidget* parent)
    : myform(600, 330, parent), transport_(transport) {
    setObjectName(QStringLiteral("ZagruzFrmr"));
    setWindowTitle(QStringLiteral("Интеграция (загрузка из ФРМР/ФРМО)"));
    const QDate last = shell::var::DtIntegrMo.get();
    const int days = shell::var::DniIntegrFrmr.get();
    // The planned date is the last one plus DniIntegrFrmr days: 01.03.2024 with 365 gives
    // 01.03.2025. Without a last date an invalid one is passed on, so both labels show the mask.
    DatePlanIntegr =
        new QLabel(QStringLiteral("Дата следующей плановой (ежегодной) интеграции - ") +
                       shownDate(last.isValid() ? last.addDays(days) : QDate()) + QStringLiteral("."),
                   this);
    DatePlanIntegr->setGeometry(20, 14, 560, 22);
    DateIntegr = new QLabel(
        QStringLiteral("Дата проведенной интеграции - ") + shownDate(last) + QStringLiteral("."), this);
    DateIntegr->setGeometry(20, 38, 560, 22);
    auto* howTo = new QLabel(
        QStringLiteral("Порядок интеграции с ФРМР изложен в разделе 2 инструкции к программе."), this);
    howTo->setWordWrap(true);
    howTo->setGeometry(20, 62, 560, 22);
    // Takes the member pointer by reference in order to fill it. The procedure name and the
    // handler are copied into the connection, because this helper and its arguments are gone by
    // the time of a click.
    const auto button = [this](QPushButton*& b, const char* name, const char* caption, int top,
                               std::function<void()> handler) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(40, top, 520, 32);
        const QString procedure = QStringLiteral("ZagruzFrmr.") + QString::fromLatin1(name);
        connect(b, &QPushButton::clicked, this,
                [procedure, handler] { shell::RunHandler(procedure, handler); });
    };
    button(OkFrmoOtdShtat, "OkFrmoOtdShtat", "Загрузить справочник отделений и штатное расписание (ФРМО)", 96,
           [this] {
               FrmoOtdShtat f(transport_, this);
               f.exec();
           });
    button(OkZagruzFrmr, "OkZagruzFrmr", "Загрузить кадровые данные: дипломы, учебы и другое (ФРМР)", 136,
           [] { fullload::OkZagruzFrmr(); });
    // The leading :: is needed: inside the class the plain name means the button member, which
    // hides the free function.
    button(OkPrintZagruz, "OkPrintZagruz", "Печать работников, НЕ выгруженных на ФРМР", 176,
           [] { ::OkPrintZagruz(); });
    button(OkProsmotrShttFrmr, "OkProsmotrShttFrmr", "Просмотр штатного расписания, загруженного с ФРМО", 216,
           [] { ProsmotrFrmrShtt(); });
    Exit->setGeometry(240, 282, 120, 28);
}

void ZagruzFrmr() {
    // Declared before the form, so it is destroyed after it; the form keeps only a reference.
    const std::unique_ptr<net::Transport> transport = net::makeCurlTransport();
    ZagruzFrmrForm f(*transport);
    f.exec();
}

void OkPrintZagruz() {
    data::Session& s = shell::Sess();
    data::Cursor& lorvek = s.cursor(QStringLiteral("Lorvek"));
    // The guards unwind in reverse order, on an exception too: dictionaries first, then the
    // selected area, then Lorvek's own state.
    data::CursorState keep(lorvek);
    const int keepArea = s.selectedArea();
    struct Reselect {
        data::Session& s;
        int area;
        ~Reselect() { s.select(area); }
    } reselect{s, keepArea};
    s.select(QStringLiteral("Lorvek"));
    lorvek.clearRelations();
    lorvek.clearFilter();
    lorvek.setOrder(QStringLiteral("Fio"));
    const int ok = lorvek.field(QStringLiteral("OkPrsnFrmr")), vid = lorvek.field(QStringLiteral("cVidOkl")),
              dol = lorvek.field(QStringLiteral("cDol")), no = lorvek.field(QStringLiteral("NoLorvek"));
    // Counted before the filter is set, since the filter drops every row with OkPrsnFrmr and the
    // count would be 0. It takes in registered rows of any cVidOkl.
    const long long registered = lorvek.count([ok](const data::Cursor& c) { return c.logical(ok); });
    // Captures the field numbers by value because the cursor keeps using the filter after this
    // statement. With both flags off and a post DolFrmr accepts, a row with cVidOkl 3 is listed
    // and one with 2 is not.
    lorvek.setFilter([=](const data::Cursor& c) {
        const int v = static_cast<int>(c.number(vid).toInt64());
        return (v == 1 || v == 3) && DolFrmr(static_cast<int>(c.number(dol).toInt64())) && !c.logical(ok) &&
               !c.logical(no);
    });
    const long long missing = lorvek.count();
    std::vector<std::unique_ptr<data::CursorState>> keepDictionaries;
    // Each dictionary is ordered by the same key the relation looks up. One that is not open is
    // skipped, and the list is printed without that link.
    for (const auto& [key, alias] : {std::pair{"cOtd", "rOtd"}, std::pair{"cDol", "rDol"}}) {
        data::Cursor* dict = s.find(QString::fromLatin1(alias));
        if (!dict) continue;
        keepDictionaries.push_back(std::make_unique<data::CursorState>(*dict));
        dict->clearFilter();
        dict->setOrder(QString::fromLatin1(key));
        lorvek.setRelation(QString::fromLatin1(key), *dict);
    }
    // With 12 missing and 340 registered the total reads "ВСЕГО не выгружено на ФРМР: 12
    // (выгружено - 340)".
    shell::Vars().assign(
        QStringLiteral("StrItogo"),
        core::Value(QStringLiteral("ВСЕГО не выгружено на ФРМР: ") + QString::number(missing) +
                    QStringLiteral(" (выгружено - ") + QString::number(registered) + QStringLiteral(")")));
    lorvek.goTop();
    PrintRep(QStringLiteral("SpisZagruzFrmr"), QString(), core::Value(), true);
}
