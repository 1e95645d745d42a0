#include "personal_file/adres/frmradres.h"

#include <QKeyEvent>

#include "personal_file/framework/formlayout.h"
#include "personal_file/framework/lookups.h"
#include "personal_file/variables.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/variables.h"
#include "shell/dictionaries.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/tempcursors.h"
#include "shell/variables.h"

namespace pf {

using fias::AdresMode;
using fias::FiasObject;
using fias::RegionCode;

namespace {

const QString kCR = QStringLiteral("\r");

// The organisation's own region as a table code.
QString lpuRegionCode() {
    return fias::RegionCodeOf(shell::var::cRegionLpu.get()).code;
}

// The region's name in FrmrRegion; empty when it has none.
QString regionName(const QString& code) {
    if (!shell::Sess().find(QStringLiteral("FrmrRegion"))) return QString();
    return SeekByCode<QString>(
               QStringLiteral("FrmrRegion"), QStringLiteral("cRegion"),
               core::Value(core::Decimal(code.toInt())),
               [](const data::Cursor& r) { return r.text(r.field(QStringLiteral("Region"))).trimmed(); })
        .value_or(QString());
}

}  // namespace

const SectionDef& AdresSection() {
    static const SectionDef def = [] {
        SectionDef d;
        d.table = QStringLiteral("FrmrAdres");
        d.columns = {{QStringLiteral("Дата регистр. (прожив.)"), QStringLiteral("DateReg")},
                     {QStringLiteral("Тип адреса"), QStringLiteral("BrowVidAdresFrmr()")},
                     {QStringLiteral("Адрес"), QStringLiteral("AdresPrsnl")}};
        d.kindCreate = QStringLiteral("PersonAddressCreate");
        d.kindUpdate = QStringLiteral("PersonAddressUpdate");
        d.kindDelete = QStringLiteral("PersonAddressDelete");
        return d;
    }();
    return def;
}

// --- Preparing the editor ------------------------------------------------------------------------

std::optional<PreparedAdres> PrepareAdres(AdresMode mode, data::Record row, int kolAdres,
                                          long long otherKind) {
    PreparedAdres p;
    p.mode = mode;
    p.kolAdres = kolAdres;
    p.kindEditable = fias::KindEditable(kolAdres, mode);
    data::Session& s = shell::Sess();
    AdresRow a = AdresColumns().fromRecord(row);
    AdresTexts shown;
    shown.KolAdres = kolAdres;
    if (mode == AdresMode::Add) {
        a.CodRegion = lpuRegionCode();
        if (kolAdres == 1) {
            const long long kind = fias::KindBeside(otherKind);
            a.cVidAdres = static_cast<int>(kind);
            // A partner without a kind leaves the choice to the user.
            if (kind == 0) p.kindEditable = true;
        }
    } else {
        const QString stored = a.CodRegion;
        const RegionCode rc = fias::CheckCodRegion(stored);
        if (rc.kind == RegionCode::Kind::Invalid) {
            // The code names a file: one that is not two digits names none.
            ErrorMes(fias::NoFiasTableMessage(stored.trimmed()));
            return std::nullopt;
        }
        if (rc.kind == RegionCode::Kind::PreFias) {
            a.CodRegion = lpuRegionCode();
            OkMesAlarm(QStringLiteral("Код региона не указан.") + kCR +
                       QStringLiteral("Был произведен переход от справочника КЛАДР на справочник ФИАС."));
        } else {
            a.CodRegion = rc.code;
            try {
                p.table = fias::FiasTable::open(s, rc.code);
            } catch (const fias::FiasTableUnreadable& e) {
                ErrorMes(e.message());
                return std::nullopt;
            }
            if (p.table) {
                std::optional<FiasObject> settlement = p.table->byOid(a.NasPnktOid);
                if (settlement) {
                    shown.NaselPunkt = fias::ObjectText(*settlement);
                    shown.FatherUlica = settlement->id;
                } else {
                    ErrorMes(QStringLiteral("Населенный пункт не определен по ФИАС."));
                }
                std::optional<FiasObject> street;
                if (!a.UlicaOid.trimmed().isEmpty()) {
                    street = p.table->byOid(a.UlicaOid);
                    if (street)
                        shown.Ulica = fias::ObjectText(*street);
                    else
                        ErrorMes(QStringLiteral("Улица не определена по ФИАС."));
                }
                if (street)
                    shown.StrAdresNaselPunktUlica = p.table->pathText(*street);
                else if (settlement)
                    shown.StrAdresNaselPunktUlica = p.table->pathText(*settlement);
            }
        }
        if (mode == AdresMode::AddSimilar) a.cVidAdres = static_cast<int>(fias::SimilarKind(a.cVidAdres));
    }
    const QString code = a.CodRegion;
    shown.Region = regionName(code);
    AdresColumns().intoRecord(a, row);
    AdresTextColumns().intoRecord(shown, row);
    if (!p.table) {
        try {
            if (fias::CheckCodRegion(code).kind == RegionCode::Kind::Valid)
                p.table = fias::FiasTable::open(s, code);
        } catch (const fias::FiasTableUnreadable& e) {
            ErrorMes(e.message());
            return std::nullopt;
        }
        if (!p.table) {
            ErrorMes(fias::NoFiasTableMessage(code));
            return std::nullopt;
        }
    }
    p.row = std::move(row);
    return p;
}

// --- The list ------------------------------------------------------------------------------------

FrmrAdresList::FrmrAdresList(data::Cursor& table)
    : SectionList(AdresSection(), table, QStringLiteral("Адреса регистрации (проживания)"), 860, 430) {
    setObjectName(QStringLiteral("FrmrAdres"));
    grid()->setGeometry(10, 42, 840, 250);
    grid()->setColumnWidth(0, 130);
    grid()->setColumnWidth(1, 200);
    grid()->setColumnWidth(2, 480);
    // Adding follows the section's own rules (the load first, at most two, the kind beside).
    disconnect(Dobavit, &QPushButton::clicked, this, nullptr);
    connect(Dobavit, &QPushButton::clicked, this, &FrmrAdresList::AddAdres);
    Dobavit->setEnabled(true);
    Udalit->setEnabled(true);
    const int y = 430 - 80;
    DobavitPodobn = new QPushButton(QStringLiteral("Добавить подобную"), this);
    DobavitPodobn->setObjectName(QStringLiteral("DobavitPodobn"));
    DobavitPodobn->setGeometry(430, y, 150, 28);
    connect(DobavitPodobn, &QPushButton::clicked, this, &FrmrAdresList::AddSimilar);
    ZagruzFrmr = new QPushButton(QStringLiteral("Загрузить данные с ФРМР"), this);
    ZagruzFrmr->setObjectName(QStringLiteral("ZagruzFrmr"));
    ZagruzFrmr->setGeometry(590, y, 200, 28);
    connect(ZagruzFrmr, &QPushButton::clicked, this, &FrmrAdresList::Zagruzit);
    Hint =
        new QLabel(QStringLiteral("Для занесения корректных адресов необходимо обновить классификатор ФИАС "
                                  "(Сайт ЗЕНТ, Программы ЗЕНТ, Лорвек") +
                       QStringLiteral("  - ") + shell::var::UrlProgZen.get().trimmed() + QStringLiteral(")"),
                   this);
    Hint->setObjectName(QStringLiteral("Hint"));
    Hint->setWordWrap(true);
    Hint->setGeometry(10, 300, 840, 40);
}

int FrmrAdresList::KolAdres() const {
    return int(table().count());
}

void FrmrAdresList::AddAdres() {
    const int n = KolAdres();
    switch (fias::AddOutcomeFor(n, pfvar::OkAdrFrmr.get())) {
        case fias::AddOutcome::Refused:
            ErrorMes(fias::AddBeforeLoadMessage());
            return;
        case fias::AddOutcome::Nothing:
            return;
        case fias::AddOutcome::Open:
            break;
    }
    open(AdresMode::Add, blankRow(), 0);
}

void FrmrAdresList::AddSimilar() {
    if (!rowIsWorkers()) return;
    if (!fias::CanAddSimilar(KolAdres())) return;
    open(AdresMode::AddSimilar, table().scatter(), 0);
}

void FrmrAdresList::openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) {
    // Only the inherited "Редактировать" comes here.
    (void)tipKnopki;
    open(AdresMode::Edit, std::move(row), recno);
}

void FrmrAdresList::open(AdresMode mode, data::Record row, uint32_t recno) {
    const int n = KolAdres();
    long long other = 0;
    if (mode == AdresMode::Add && n == 1) {
        data::CursorState keep(table());
        table().goTop();
        other = AdresColumns().read(table()).cVidAdres;
    }
    std::optional<PreparedAdres> p = PrepareAdres(mode, std::move(row), n, other);
    if (p) {
        if (editorOpener) {
            editorOpener(*p, recno);
        } else {
            EditFrmrAdres form(table(), std::move(*p), recno);
            form.Show();
        }
    }
    afterEditor();
}

void FrmrAdresList::Zagruzit() {
    if (!Continue(QStringLiteral("отправить запрос на адреса работника ФРМР ?"))) return;
    if (!shell::frmrHooks().zaprosZagruzDataFrmr) {
        OkMes(shell::notAvailableText(QStringLiteral("Загрузить данные с ФРМР")));
        return;
    }
    shell::ZaprosZagruzDataFrmr(QStringLiteral("FrmrAdres"));
    // The load marks the register row when the relay answered; the list follows the row.
    pfvar::OkAdrFrmr = worker().lorvekRow().OkAdrFrmr;
    table().goTop();
    grid()->refresh();
    OkMes(QStringLiteral("Процесс загрузки адресов работника с ФРМР завершен."));
}

void OpenFrmrAdres() {
    FrmrAdresList list(shell::Sess().cursor(QStringLiteral("FrmrAdres")));
    list.Show();
}

// --- The pickers ---------------------------------------------------------------------------------

const pickers::PickerSection& FiasRegionSection() {
    static const pickers::PickerSection s = pickers::RecordSection(
        QStringLiteral("FiasRegion"), QStringLiteral("Выбор региона"), QStringLiteral("FrmrRegion"),
        QStringLiteral("cRegion"), QStringLiteral("Region"),
        {{QStringLiteral("Наименование"), QStringLiteral("Region"), 510}}, {560, 460});
    return s;
}

namespace {

// The FIAS pickers: a table's objects in stored order, searched as the table searches its names.
pickers::PickerSection fiasSection(const char* form, const QString& caption, int height,
                                   std::function<bool(const data::Cursor&, const QString&)> matches) {
    pickers::PickerSection p = pickers::RecordSection(
        QString::fromLatin1(form), caption, QString(), QStringLiteral("FiasOid"), QStringLiteral("Name"),
        {{QStringLiteral("Наименование"), QStringLiteral("Name"), 440},
         {QStringLiteral("Вид"), QStringLiteral("ShortName"), 110}},
        {620, height});
    p.matches = std::move(matches);
    return p;
}

}  // namespace

FiasNaselPunktForm::FiasNaselPunktForm(fias::FiasTable& table)
    : pickers::PickerForm(
          fiasSection("FiasNaselPunkt", QStringLiteral("Выбор населенного пункта (территории) ФИАС"), 500,
                      [&table](const data::Cursor& c, const QString& search) {
                          return table.settlementRow(c, search);
                      }),
          table.cursor()),
      table_(table) {
    grid()->setGeometry(10, 40, 600, 370);
    auto* hint =
        new QLabel(QStringLiteral("Для отображения результата поиска с названиями районов необходимо "
                                  "нажать кнопку \"Названия районов\"."),
                   this);
    hint->setObjectName(QStringLiteral("HintRaion"));
    hint->setWordWrap(true);
    hint->setGeometry(10, 414, 600, 36);
    NazvRaion = new QPushButton(QStringLiteral("Названия районов"), this);
    NazvRaion->setObjectName(QStringLiteral("NazvRaion"));
    NazvRaion->setGeometry(10, 464, 150, 27);
    connect(NazvRaion, &QPushButton::clicked, this, &FiasNaselPunktForm::RaionNames);
}

bool FiasNaselPunktForm::Choose() {
    if (table_.cursor().eof()) return false;
    object = table_.current();
    path = table_.pathText(*object);
    regvar::ModiKarta = true;
    accept();
    return true;
}

void FiasNaselPunktForm::RaionNames() {
    const QString search = StrPoisk ? StrPoisk->text() : QString();
    std::optional<std::vector<fias::RaionRow>> rows = table_.raionList(search);
    if (!rows) {
        ErrorMes(fias::TooManyRaionMessage());
        reject();
        return;
    }
    data::Session& s = shell::Sess();
    const int selected = s.selectedArea();
    data::Cursor& list = UseTempPrg(s, QStringLiteral("RaionNaselPunkt"));
    const int area = list.area();
    for (const fias::RaionRow& r : *rows) {
        data::Record rec;
        rec.set(QStringLiteral("Str"), r.str.left(250));
        rec.set(QStringLiteral("FiasOid"), r.oid);
        rec.set(QStringLiteral("Id"), r.id);
        rec.set(QStringLiteral("Name"), r.name.left(60));
        list.appendRecord(rec);
    }
    list.goTop();
    {
        // The list is a temporary cursor of this form's own, not a dictionary of the session.
        pickers::PickerSection p = pickers::RecordSection(
            QStringLiteral("FiasRaionNaselPunkt"), QStringLiteral("Населенные пункты, территории"), QString(),
            QStringLiteral("FiasOid"), QStringLiteral("Name"),
            {{QStringLiteral("Наименование"), QStringLiteral("Str"), 710}}, {760, 460});
        p.searchBox = false;
        p.gridTop = 10;
        pickers::PickerForm picker(p, list);
        picker.Show();
        if (!picker.chosen.get(QStringLiteral("FiasOid")).isNull()) {
            object = table_.byId(list.value(QStringLiteral("Id")).toInt());
            if (object) path = list.value(QStringLiteral("Str")).text().trimmed() + QStringLiteral(", ");
        }
    }
    s.close(area);
    s.select(selected);
    if (object)
        accept();
    else
        reject();
}

FiasUlicaForm::FiasUlicaForm(fias::FiasTable& table, long long father)
    : pickers::PickerForm(fiasSection("FiasUlica", QStringLiteral("Выбор улицы (участка) ФИАС"), 460,
                                      [&table, father](const data::Cursor& c, const QString& search) {
                                          return table.streetRow(c, father, search);
                                      }),
                          table.cursor()),
      table_(table) {}

bool FiasUlicaForm::Choose() {
    if (table_.cursor().eof()) return false;
    object = table_.current();
    regvar::ModiKarta = true;
    accept();
    return true;
}

// --- The edit form -------------------------------------------------------------------------------

EditFrmrAdres::EditFrmrAdres(data::Cursor& table, PreparedAdres prepared, uint32_t recno)
    : SectionEditor(AdresSection(), table, std::move(prepared.row),
                    prepared.mode == AdresMode::Edit ? QStringLiteral("EDIT") : QStringLiteral("APPEND"),
                    recno, 720, 400),
      table_(std::move(prepared.table)),
      mode_(prepared.mode) {
    setObjectName(QStringLiteral("EditFrmrAdres"));
    setWindowTitle(QStringLiteral("Редактирование адреса ФИАС"));
    forms::Binding& b = binding();
    auto label = [this](const char* text, int y) { return FieldLabel(this, text, 10, y, 215); };
    auto readOnly = [&b, this](const char* name, const QRect& g) {
        auto* e = b.bind(new QLineEdit(this), QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setGeometry(g);
        return e;
    };
    auto button = [this](const char* name, int y, void (EditFrmrAdres::*fn)()) {
        return PickButton(this, name, QRect(620, y, 90, 24), fn);
    };
    const int x = 230;
    label("Тип адреса", 12);
    cVidAdres = new forms::CodeCombo(this);
    cVidAdres->setLabels(aVidAdresFrmr.labels());
    b.bind(cVidAdres, QStringLiteral("cVidAdres"))->setGeometry(x, 12, 280, 24);
    cVidAdres->setEnabled(prepared.kindEditable);
    label("Дата регистрации (проживания)", 46);
    DateReg = b.bind(new forms::DateEdit(this), QStringLiteral("DateReg"));
    DateReg->setGeometry(x, 46, 100, 24);
    label("Регион", 80);
    Region = readOnly("Region", {x, 80, 380, 24});
    VibratRegion = button("VibratRegion", 80, &EditFrmrAdres::PickRegion);
    label("Населенный пункт (территория)", 114);
    NaselPunkt = readOnly("NaselPunkt", {x, 114, 380, 24});
    VibratNaselPunkt = button("VibratNaselPunkt", 114, &EditFrmrAdres::PickNaselPunkt);
    label("Улица (участок)", 148);
    Ulica = readOnly("Ulica", {x, 148, 380, 24});
    VibratUlica = button("VibratUlica", 148, &EditFrmrAdres::PickUlica);
    label("Дом", 182);
    Dom = b.bind(new QLineEdit(this), QStringLiteral("Dom"));
    Dom->setMaxLength(10);
    Dom->setGeometry(x, 182, 100, 24);
    label("Квартира", 216);
    Kvartira = b.bind(new QLineEdit(this), QStringLiteral("Kvartira"));
    Kvartira->setMaxLength(10);
    Kvartira->setGeometry(x, 216, 100, 24);
    label("Полный адрес", 250);
    AdresPrsnl = b.bind(new QLineEdit(this), QStringLiteral("AdresPrsnl"));
    AdresPrsnl->setReadOnly(true);
    AdresPrsnl->setGeometry(x, 250, 480, 24);
    const QString hints[][2] = {{QStringLiteral("cVidAdres"), QStringLiteral("Тип адреса")},
                                {QStringLiteral("DateReg"), QStringLiteral("Дата регистрации (проживания)")},
                                {QStringLiteral("Dom"), QStringLiteral("Номер дома")},
                                {QStringLiteral("Kvartira"), QStringLiteral("Номер квартиры")}};
    for (const auto& h : hints)
        if (QWidget* w = b.control(h[0])) w->setToolTip(h[1]);
    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(510, 364, 100, 27);
    connect(Zapisat, &QPushButton::clicked, this, [this] {
        const bool adding = TipKnopki() == QLatin1String("APPEND");
        if (Save() && adding) {
            copy_.update([](AdresRow&, AdresTexts& t) { ++t.KolAdres; });
            mode_ = AdresMode::Edit;
        }
    });
    on(QStringLiteral("rebuild"), [this] { Rebuild(); });
    connect(Dom, &QLineEdit::editingFinished, this, [this] { fire(QStringLiteral("rebuild")); });
    connect(Kvartira, &QLineEdit::editingFinished, this, [this] { fire(QStringLiteral("rebuild")); });
    AdresPrsnl->setToolTip(copy_.row().AdresPrsnl);
}

void EditFrmrAdres::Rebuild() {
    copy_.update([](AdresRow& a, AdresTexts& t) {
        a.AdresPrsnl = fias::StrDomKvartira(t.StrAdresNaselPunktUlica, a.Dom, a.Kvartira);
    });
    AdresPrsnl->setToolTip(copy_.row().AdresPrsnl);
}

void EditFrmrAdres::takeObject(const FiasObject& o, bool street, const QString& path) {
    copy_.update([&](AdresRow& a, AdresTexts& t) {
        if (street) {
            a.UlicaOid = o.oid;
            t.Ulica = fias::ObjectText(o);
        } else {
            a.NasPnktOid = o.oid;
            t.NaselPunkt = fias::ObjectText(o);
            t.FatherUlica = o.id;
        }
        t.StrAdresNaselPunktUlica = path;
    });
    Rebuild();
}

void EditFrmrAdres::clearPlace(bool region) {
    copy_.update([region](AdresRow& a, AdresTexts& t) {
        if (region) {
            a.CodRegion.clear();
            t.Region.clear();
            t.StrAdresNaselPunktUlica.clear();
        }
        a.NasPnktOid.clear();
        a.UlicaOid.clear();
        t.NaselPunkt.clear();
        t.Ulica.clear();
        t.FatherUlica = 0;
    });
}

void EditFrmrAdres::PickRegion() {
    binding().store();
    clearPlace(true);
    binding().load();
    pickers::PickOptions o;
    o.extra = [t = shell::Sess().cursor(QStringLiteral("FrmrRegion")).field(QStringLiteral("cTerritory"))](
                  const data::Cursor& c) { return c.number(t) > core::Decimal(0); };
    const data::Record chosen = pickers::PickFrom(FiasRegionSection(), o);
    if (!chosen.get(QStringLiteral("cRegion")).isNull()) {
        const long long n = chosen.get(QStringLiteral("cRegion")).toInt();
        const RegionCode rc = fias::RegionCodeOf(n);
        table_.reset();
        try {
            if (rc.kind == RegionCode::Kind::Valid) table_ = fias::FiasTable::open(shell::Sess(), rc.code);
        } catch (const fias::FiasTableUnreadable& e) {
            // The editor stays as it was, without a region's table to pick from.
            ErrorMes(e.message());
            binding().load();
            return;
        }
        if (!table_) {
            ErrorMes(
                fias::NoFiasTableMessage(rc.kind == RegionCode::Kind::Valid ? rc.code : QString::number(n)));
        } else {
            const QString name = chosen.get(QStringLiteral("Region")).text().trimmed();
            copy_.update([&](AdresRow& a, AdresTexts& t) {
                t.Region = name;
                a.CodRegion = rc.code;
            });
        }
    }
    binding().load();
}

void EditFrmrAdres::PickNaselPunkt() {
    binding().store();
    if (fias::CheckCodRegion(copy_.row().CodRegion).kind != RegionCode::Kind::Valid || !table_) {
        ErrorMes(QStringLiteral("Регион не указан."));
        return;
    }
    clearPlace(false);
    binding().load();
    regvar::StrPoisk = QString();
    {
        FiasNaselPunktForm form(*table_);
        form.Show();
        if (form.object) takeObject(*form.object, false, form.path);
    }
    table_->clearFilter();
    binding().load();
}

void EditFrmrAdres::PickUlica() {
    binding().store();
    const long long father = copy_.texts().FatherUlica;
    if (father <= 0 || !table_) {
        ErrorMes(QStringLiteral("Населенный пункт не указан."));
        return;
    }
    copy_.update([](AdresRow& a, AdresTexts& t) {
        a.UlicaOid.clear();
        t.Ulica.clear();
    });
    binding().load();
    regvar::StrPoisk = QString();
    {
        FiasUlicaForm form(*table_, father);
        form.Show();
        if (form.object) takeObject(*form.object, true, table_->pathText(*form.object));
    }
    table_->clearFilter();
    binding().load();
}

void EditFrmrAdres::normalise() {
    copy_.update([](AdresRow& a, AdresTexts&) { a.AdresPrsnl = fias::CutAdresPrsnl(a.AdresPrsnl); });
}

core::Verdict EditFrmrAdres::check(const core::RuleHooks& hooks) {
    const AdresRow r = copy_.row();
    fias::AdresCheck a;
    a.cVidAdres = r.cVidAdres;
    a.codRegion = r.CodRegion;
    a.nasPnktOid = r.NasPnktOid;
    a.ulicaOid = r.UlicaOid;
    const long long father = copy_.texts().FatherUlica;
    a.settlementHasStreets = [this, father] {
        return table_ && father > 0 && table_->hasCurrentStreets(father);
    };
    a.dateReg = r.DateReg;
    a.dateOtch = shell::var::DateOtch.get();
    a.bDate = regvar::bDate.get();
    a.today = core::today();
    a.dom = r.Dom;
    core::Verdict verdict;
    fias::AdresRules().run(a, verdict, hooks);
    return verdict;
}

}  // namespace pf
