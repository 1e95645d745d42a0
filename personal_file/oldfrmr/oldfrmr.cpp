/*
 * Shows the old-format lists of a worker for viewing only. OldLists describes each list as data:
 * its table, dictionary links, order, columns, buttons and viewer fields. The menu form makes a
 * button per description, and Run filters and links the table, opens OldFrmrList over it and then
 * puts the cursors back. From the list, Edit copies the current row into a record, adds the
 * dictionary names and opens a viewer on that copy: EditLichDelo for LichDelo, OldFrmrViewer for
 * the others. The add, delete and save buttons only show a message, so changes in a viewer stay in
 * its copy.
 */
#include "personal_file/oldfrmr/oldfrmr.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

#include "common/resizable.h"
#include "personal_file/framework/workercontext.h"
#include "personal_file/oldfrmr/oldtexts.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "register/commonlorvek.h"
#include "register/variables.h"
#include "shell/dictionaries.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace pf::old {

namespace {

using K = ViewField::Kind;

// The name of a code in a dictionary (looked up in its code order, the dictionary put back);
// empty for 0 or a code it lacks.
QString dictName(const char* alias, const char* code, long long value, const char* nameField,
                 QString* extra = nullptr, const char* extraField = nullptr) {
    // Negative codes count as no code too. On every early return extra is left as the caller
    // passed it, so callers start with an empty string.
    if (value <= 0) return QString();
    data::Cursor* d = shell::Sess().find(QLatin1String(alias));
    if (!d) return QString();
    // The guard must be made before the filter and order change. While a list is open, Run has
    // linked the same dictionaries to the table, so a lookup that left a dictionary in another
    // state would disturb the list's columns.
    data::CursorState keep(*d);
    d->clearFilter();
    d->setOrder(QLatin1String(code));
    // The seek works on the order set just above, so code has to name an order of the dictionary
    // that is keyed by the code itself.
    if (!d->seek(core::Value(core::Decimal(value)))) return QString();
    // Both texts come from the row the seek has found, so they have to be read before the guard
    // restores the cursor on return.
    if (extra) *extra = d->text(d->field(QLatin1String(extraField))).trimmed();
    return d->text(d->field(QLatin1String(nameField))).trimmed();
}

long long num(const data::Record& r, const char* f) {
    return r.get(QLatin1String(f)).toInt();
}

QString specText(long long cFedSpec) {
    QString level;
    const QString name = dictName("FedSpec", "cFedSpec", cFedSpec, "FedSpec", &level, "StrLevel");
    // The condition groups as (name empty and level empty and no code). A positive code that the
    // dictionary lacks therefore still goes through FedSpecText, with two empty parts.
    return name.isEmpty() && level.isEmpty() && cFedSpec <= 0 ? QString() : FedSpecText(name, level);
}

// The combos receive only these texts, so the position in the list is what ties a label to its
// stored code. Inserting or reordering labels would change the meaning of the codes in existing
// rows.
const QStringList kVidOklFed = {"Основная должность", "Совмещение", "Совместительство (внутреннее)",
                                "Совместительство (внешнее)"};
const QStringList kVidMpFed = {"Первичная медико-санитарная помощь", "Специализированная медицинская помощь",
                               "Скорая медицинская помощь", "Реабилитационная медицинская помощь",
                               "Не определено"};
const QStringList kUslMpFed = {"Амбулаторная медицинская помощь",
                               "Стационарная медицинская помощь",
                               "Скорая медицинская помощь",
                               "Дневные стационары: в амбулаторно-поликлиническом учреждении",
                               "Дневные стационары: в больничном учреждении",
                               "Дневные стационары: на дому",
                               "Не определено"};

// Column expressions of the form alias.field read the dictionary row linked to the current table
// row. They depend on the relations that Run sets up from the same description.
const QString kSpec = QStringLiteral("FedSpec.FedSpec");
const QString kUcheb = QStringLiteral("FedUcheb.FedUcheb");

}  // namespace

// The vector is built once, on the first call, and lives to the end of the program. The menu
// buttons, the lists and OldListOf all hold or return references into it, so it must not be
// changed after it is built. The entries are filled by position, which makes the order of the
// values inside each one significant.
const std::vector<OldList>& OldLists() {
    static const std::vector<OldList> lists = [] {
        // Each pair is a link field and a dictionary alias. The field name does double duty: it is
        // the column of the list's table and also the order that Run sets in the dictionary.
        const std::pair<QString, QString> ucheb{"cFedUcheb", "FedUcheb"}, spec{"cFedSpec", "FedSpec"};
        const std::pair<QString, QString> add{"Dobavit", "Добавить"};
        // Shared by Sertif and Povish, the two lists that have separate buttons for the requisites
        // and for the blank.
        const std::vector<std::pair<QString, QString>> rekvBlank = {{"DobavitRekv", "Добавить (рекв.)"},
                                                                    {"DobavitBlank", "Добавить (бланк)"}};
        std::vector<OldList> v;
        // The diplomas are the one list linked to FedSpcDp for the speciality instead of FedSpec,
        // which is why PrepareOldRow treats this table separately. UchebName, SpecName and
        // RegionName among the viewer fields are entries that PrepareOldRow adds to the copied
        // row.
        v.push_back(
            {"Diplom",
             "Diplom",
             "Дипломы",
             "Дипломы",
             {ucheb, {"cFedSpcDp", "FedSpcDp"}},
             "GodDiplom",
             {{"Учебное заведение", kUcheb},
              {"Специальность", "FedSpcDp.FedSpcDp"},
              {"Год окончания", "GodDiplom"},
              {"Серия диплома", "SeriaDipl"},
              {"Номер диплома", "NomerDipl"},
              {"Тип образования", "VidObrazBrow()"}},
             {add},
             {},
             "EditDiplom",
             "Редактирование диплома",
             {{K::Box, "Учебное заведение", "UchebName"},
              {K::Box, "Специальность", "SpecName"},
              {K::Box, "Регион", "RegionName"},
              {K::Year, "Год окончания", "GodDiplom", {}, "(четыре цифры)"},
              {K::Text, "Серия диплома", "SeriaDipl"},
              {K::Text, "Номер диплома", "NomerDipl"},
              {K::Combo, "Тип образования", "cVidObraz", {"Высшее образование", "Среднее образование"}},
              {K::Check, "Целевой набор", "CelevDip"}}});
        // Besides the diplomas this is the only list whose viewer shows a region; PrepareOldRow
        // takes it from cRegionPv.
        v.push_back({"PosleVuz",
                     "PosleVuz",
                     "Послевузовское образование",
                     "Послевузовское образование",
                     {ucheb, spec},
                     "DateDokum",
                     {{"Базовая организация", kUcheb},
                      {"Тип образования", "VidPosleBrow()"},
                      {"Начало прохождения", "sDatePosle"},
                      {"Окончание прохождения", "eDatePosle"},
                      {"Дата получения документа", "DateDokum"},
                      {"Ученая степень", "UchStepFedBrow()"},
                      {"Серия диплома", "SeriaDipl"},
                      {"Номер диплома", "NomerDipl"},
                      {"Специальность", kSpec}},
                     {add},
                     {},
                     "EditPosleVuz",
                     "Редактирование послевузовского образования",
                     {{K::Box, "Базовая организация", "UchebName"},
                      {K::Box, "Специальность", "SpecName"},
                      {K::Box, "Регион", "RegionName"},
                      {K::Date, "Дата получения документа", "DateDokum"},
                      {K::Combo,
                       "Ученая степень",
                       "cUchStep",
                       {"Кандидат медицинских наук", "Доктор медицинских наук", "Кандидат биологических наук",
                        "Доктор биологических наук"}},
                      {K::Text, "Серия диплома", "SeriaDipl"},
                      {K::Text, "Номер диплома", "NomerDipl"},
                      {K::Combo,
                       "Тип образования",
                       "cVidPosle",
                       {"Интернатура", "Ординатура", "Аспирантура", "Докторантура"}},
                      {K::Date, "Дата начала прохождения", "sDatePosle"},
                      {K::Date, "Дата окончания прохождения", "eDatePosle"},
                      {K::Check, "Целевой набор", "CelevPv"}}});
        v.push_back(
            {"Sertif",
             "Sertif",
             "Сертификат специалиста",
             "Сертификаты специалиста",
             {ucheb, spec},
             "DateSert",
             {{"Учебное заведение", kUcheb},
              {"Дата получения", "DateSert"},
              {"Серия сертификата", "SeriaSert"},
              {"Номер сертификата", "NomerSert"},
              {"Специальность", kSpec}},
             rekvBlank,
             {"Кнопка \"Добавить (рекв.)\" подключает данные о сертификате, которые указаны в реквизитах "
              "текущей должности.",
              "Заносятся все сертификаты, которые есть у работника, по всем специальностям."},
             "EditSertif",
             "Редактирование сертификата специалиста",
             {{K::Box, "Учебное заведение", "UchebName"},
              {K::Box, "Специальность", "SpecName"},
              {K::Date, "Дата получения", "DateSert"},
              {K::Text, "Серия сертификата", "SeriaSert"},
              {K::Text, "Номер сертификата", "NomerSert"}}});
        // A category has no institution, so only the speciality is linked. A new link here would
        // also need its column and viewer field.
        v.push_back(
            {"Kateg",
             "Kateg",
             "Квалификационная категория",
             "Квалификационные категории",
             {spec},
             "DateKateg",
             {{"Категория", "KategFedBrow()"}, {"Специальность", kSpec}, {"Дата присвоения", "DateKateg"}},
             {add, {"DobavitPodobn", "Добавить подобную"}},
             {"В случае продления категории необходимо добавить новую строку (категорию) с точно такими же "
              "реквизитами, а в реквизите \"Дата присвоения\" (новая строка), указать дату продления "
              "категории. Используйте кнопку \"Добавить подобную\".",
              "Заносятся все категории, которые есть у работника, по всем специальностям."},
             "EditKateg",
             "Редактирование квалификационной категории",
             {{K::Box, "Специальность", "SpecName"},
              {K::Date, "Дата присвоения", "DateKateg"},
              {K::Combo, "Категория", "cKategFed", {"Первая", "Вторая", "Высшая"}}}});
        v.push_back({"PerePodg",
                     "PerePodg",
                     "Переподготовка",
                     "Переподготовка",
                     {ucheb, spec},
                     "GodPere",
                     {{"Учебное заведение", kUcheb},
                      {"Год прохождения", "GodPere"},
                      {"Кол-во часов", "ChasPere"},
                      {"Серия документа", "SeriaDokum"},
                      {"Номер документа", "NomerDokum"},
                      {"Специальность", kSpec}},
                     {add},
                     {"Заносятся все переподготовки, которые есть у работника, по всем специальностям."},
                     "EditPerePodg",
                     "Редактирование переподготовки",
                     {{K::Box, "Учебное заведение", "UchebName"},
                      {K::Box, "Специальность", "SpecName"},
                      {K::Text, "Серия документа", "SeriaDokum"},
                      {K::Text, "Номер документа", "NomerDokum"},
                      {K::Hours, "Количество часов", "ChasPere"},
                      {K::Year, "Год прохождения", "GodPere", {}, "(четыре цифры)"}}});
        v.push_back(
            {"Povish",
             "Povish",
             "Повышение квалификации",
             "Повышение квалификации",
             {ucheb, spec},
             "DateUdost",
             {{"Учебное заведение", kUcheb},
              {"Название цикла", "Cikl"},
              {"Кол-во часов", "ChasPovish"},
              {"Год окончания", "GodPovish"},
              {"Дата получения удостоверения", "DateUdost"},
              {"Серия удостоверения", "SeriaUdost"},
              {"Номер удостоверения", "NomerUdost"},
              {"Специальность", kSpec}},
             rekvBlank,
             {"Кнопка \"Добавить (рекв.)\" подключает данные о повышении квалификации, которые указаны в "
              "реквизитах текущей должности.",
              "Заносятся все повышения квалификации, которые есть у работника, по всем специальностям."},
             "EditPovish",
             "Редактирование повышения квалификации",
             {{K::Box, "Учебное заведение", "UchebName"},
              {K::Box, "Специальность", "SpecName"},
              {K::Date, "Дата получения удостоверения", "DateUdost"},
              {K::Text, "Серия удостоверения", "SeriaUdost"},
              {K::Text, "Номер удостоверения", "NomerUdost"},
              {K::Text, "Название цикла", "Cikl"},
              {K::Hours, "Количество часов", "ChasPovish"},
              {K::Year, "Год окончания", "GodPovish", {}, "(четыре цифры)"}}});
        // The field list at the end is empty because Edit opens the hand-built EditLichDelo for
        // this table and not the viewer that is generated from fields. The table name LichDelo is
        // also tested in OldFrmrList, so renaming it here alone would lose the organisation line
        // and the two-page viewer.
        v.push_back(
            {"LichDelo",
             "LichDelo",
             "Личное дело",
             "Личное дело",
             {{"cFedDol", "FedDol"}, {"cFedOtd", "FedOtd"}},
             "sDateTrud",
             {{"Должность", "FedDol.FedDol"},
              {"Дата начала", "sDateTrud"},
              {"Дата окончания", "eDateTrud"},
              {"Вид оклада", "VidOklFedBrow()"},
              {"Тип записи начала", "VidStartBrow()"},
              {"Ставка", "StavFed"},
              {"Подразделение", "FedOtd.FedOtd"},
              {"Номер приказа начала", "sNomerPrik"},
              {"Номер приказа окончания", "eNomerPrik"},
              {"Тип записи окончания", "VidEndBrow()"}},
             {add},
             {"Заносится только медицинская деятельность (медицинские должности), только по текущей МО, "
              "включая текущие: основную должность, внутренние, внешние совместительства, совмещения."},
             "EditLichDelo",
             "Редактирование личного дела",
             {}});
        return v;
    }();
    return lists;
}

// The comparison ignores case, so "diplom" finds Diplom. An unknown name throws instead of
// returning an empty description, and the returned reference stays valid because the lists are
// static.
const OldList& OldListOf(const QString& table) {
    for (const OldList& l : OldLists())
        if (l.table.compare(table, Qt::CaseInsensitive) == 0) return l;
    throw core::Error(QStringLiteral("Нет списка ") + table);
}

// --- Opening a row -------------------------------------------------------------------------------

data::Record PrepareOldRow(const OldList& def, const data::Cursor& table) {
    // The viewer works on this copy of the current row. The names set below are extra entries
    // beside the copied ones, and the read-only boxes of the viewer bind to them by exactly these
    // names.
    data::Record r = table.scatter();
    const QString& t = def.table;
    r.set(QStringLiteral("UchebName"), dictName("FedUcheb", "cFedUcheb", num(r, "cFedUcheb"), "FedUcheb"));
    if (t == QLatin1String("Diplom")) {
        QString parent;
        const long long code = num(r, "cFedSpcDp");
        // Parent is fetched in the same lookup as the name, because the search for the group moves
        // the dictionary to another row.
        const QString name = dictName("FedSpcDp", "cFedSpcDp", code, "FedSpcDp", &parent, "Parent");
        QString group;
        if (code > 0) {
            // The group row is the one whose Id is the speciality's Parent.
            data::Cursor* d = shell::Sess().find(QStringLiteral("FedSpcDp"));
            if (d) {
                // The same dictionary is moved a second time here, so it needs its own guard; the
                // one inside dictName has already done its work.
                data::CursorState keep(*d);
                d->clearFilter();
                const int fId = d->field(QStringLiteral("Id"));
                // Parent arrives as text. An empty or non-numeric one converts to 0, and the
                // search is then for an Id of 0.
                const core::Decimal want(parent.toLongLong());
                // A plain scan by condition, as the search is by Id while the seek in dictName
                // goes by cFedSpcDp. If no row matches, group stays empty and the text is built
                // from the name alone.
                if (d->locate([fId, want](const data::Cursor& c) { return c.number(fId) == want; }))
                    group = d->text(d->field(QStringLiteral("FedSpcDp"))).trimmed();
            }
        }
        r.set(QStringLiteral("SpecName"), code > 0 ? FedSpcDpText(group, name) : QString());
    } else {
        r.set(QStringLiteral("SpecName"), num(r, "cFedSpec") > 0 ? specText(num(r, "cFedSpec")) : QString());
    }
    // The field chosen for the other tables matters only for PosleVuz; the condition below keeps
    // the remaining lists from reading a region at all.
    const char* regionField = t == QLatin1String("Diplom") ? "cRegionDip" : "cRegionPv";
    r.set(QStringLiteral("RegionName"), (t == QLatin1String("Diplom") || t == QLatin1String("PosleVuz"))
                                            ? dictName("Region", "cRegion", num(r, regionField), "Region")
                                            : QString());
    return r;
}

data::Record PrepareLichDelo(const data::Cursor& table) {
    data::Record r = table.scatter();
    QString level;
    const QString dol = dictName("FedDol", "cFedDol", num(r, "cFedDol"), "FedDol", &level, "StrLevel");
    // The test is on the code, not on the name found, so an empty post gives an empty box and not
    // the text FedDolText would build from two empty parts.
    r.set(QStringLiteral("DolName"), num(r, "cFedDol") > 0 ? FedDolText(dol, level) : QString());
    r.set(QStringLiteral("OtdName"), dictName("FedOtd", "cFedOtd", num(r, "cFedOtd"), "FedOtd"));
    // The type of record decides which place is shown. For the start, 7 brings the region and 8
    // the country; for the end it is 10 and 11. With cVidStart equal to 8, a code left in
    // cRegionSt is ignored, RegionSt stays empty and only StranaSt is looked up.
    const long long start = num(r, "cVidStart"), end = num(r, "cVidEnd");
    r.set(QStringLiteral("RegionSt"),
          start == 7 ? dictName("Region", "cRegion", num(r, "cRegionSt"), "Region") : "");
    r.set(QStringLiteral("StranaSt"),
          start == 8 ? dictName("Strana", "cStrana", num(r, "cStranaSt"), "Strana") : "");
    r.set(QStringLiteral("RegionEnd"),
          end == 10 ? dictName("Region", "cRegion", num(r, "cRegionEnd"), "Region") : "");
    r.set(QStringLiteral("StranaEnd"),
          end == 11 ? dictName("Strana", "cStrana", num(r, "cStranaEnd"), "Strana") : "");
    // The flag is shared between forms, so it is cleared for each row that is opened. Otherwise a
    // change made in an earlier viewer would make Escape ask for confirmation in an untouched one.
    regvar::ModiKarta = false;
    return r;
}

// --- The lists -----------------------------------------------------------------------------------

OldFrmrList::OldFrmrList(const OldList& def, data::Cursor& table)
    : myform(900, 470), def_(def), table_(table) {
    setObjectName(def.table);
    setWindowTitle(def.listCaption);
    if (def.table == QLatin1String("LichDelo")) setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    auto* label = new QLabel(QStringLiteral("Ф.И.О. работника"), this);
    label->setGeometry(10, 12, 120, 22);
    Fio = new QLineEdit(this);
    Fio->setObjectName(QStringLiteral("Fio"));
    Fio->setReadOnly(true);
    Fio->setText(WorkerContext::current().fio);
    Fio->setGeometry(135, 10, 755, 24);
    // The upper edge of the grid. LichDelo has one more line above it, for the organisation, and
    // moves the grid down from 42 to 74.
    int top = 42;
    if (def.table == QLatin1String("LichDelo")) {
        auto* l = new QLabel(QStringLiteral("Организация"), this);
        l->setGeometry(10, 44, 120, 22);
        Organiz = new QLineEdit(this);
        Organiz->setObjectName(QStringLiteral("Organiz"));
        Organiz->setReadOnly(true);
        Organiz->setGeometry(135, 42, 755, 24);
        top = 74;
    }
    grid_ = new forms::Grid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    auto* model = new forms::CursorModel(table_, grid_);
    // The expressions are resolved against the linked dictionaries, so the form has to be created
    // while the relations made by Run are in force.
    for (const auto& [header, expression] : def.columns) model->addColumn(header, expression);
    grid_->setCursorModel(model);
    // A long text takes two lines.
    auto heightOf = [](const QString& t) { return t.size() > 130 ? 36 : 20; };
    int textHeight = 0;
    for (const QString& t : def.texts) textHeight += heightOf(t);
    // The grid gives up the height of the notes. For Sertif two short notes take 40, so the grid
    // is 470 - 42 - 90 - 40 = 298 high and ends at 340; the notes run from 346 to 386 and the
    // buttons start at 394. The constants 90, 84 and 76 have to be changed together.
    grid_->setGeometry(10, top, 880, 470 - top - 90 - textHeight);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first column names the institution or the post: it takes the most room.
    const int n = int(def.columns.size());
    // A single column takes the full width; the loop below then does not run, so its division by n
    // - 1 cannot meet a zero.
    const int first = n > 1 ? 240 : 860;
    grid_->setColumnWidth(0, first);
    // Many columns scroll rather than cut their headers.
    for (int c = 1; c < n; ++c) grid_->setColumnWidth(c, std::max(130, (860 - first) / (n - 1)));
    int y = 470 - 84 - textHeight;
    for (const QString& t : def.texts) {
        auto* l = new QLabel(t, this);
        l->setWordWrap(true);
        l->setGeometry(10, y, 880, heightOf(t));
        y += heightOf(t);
    }
    int x = 10;
    for (const auto& [name, caption] : def.addButtons) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(x, 470 - 76, 140, 28);
        x += 150;
        // Every add button, whatever its caption, answers with the same refusal.
        connect(b, &QPushButton::clicked, this, [] { ErrorMes(kNoAdd); });
        // The order of this list counts: KeyPress sends the focus from the grid to its first
        // button.
        addButtons.push_back(b);
    }
    // After the loop x is the next free place. With two add buttons it is 310, so this button
    // stands at 310 and the delete button at 460.
    Redaktirovat = new QPushButton(QStringLiteral("Редактировать"), this);
    Redaktirovat->setObjectName(QStringLiteral("Redaktirovat"));
    Redaktirovat->setGeometry(x, 470 - 76, 140, 28);
    connect(Redaktirovat, &QPushButton::clicked, this, &OldFrmrList::Edit);
    Udalit = new QPushButton(QStringLiteral("Удалить"), this);
    Udalit->setObjectName(QStringLiteral("Udalit"));
    Udalit->setGeometry(x + 150, 470 - 76, 140, 28);
    connect(Udalit, &QPushButton::clicked, this, [] { ErrorMes(kNoDelete); });
    // Only LichDelo has the Organiz box; the other lists need no update when the row changes.
    if (Organiz) connect(grid_, &forms::Grid::rowChanged, this, [this](int) { showOrganiz(); });
}

void OldFrmrList::Init() {
    myform::Init();
    // Run has already put the cursor on the first row in order; the grid takes its position from
    // there.
    grid_->syncToCursor();
    grid_->setFocus();
    // The first row needs its organisation without the user having moved in the grid.
    showOrganiz();
}

void OldFrmrList::showOrganiz() {
    if (!Organiz) return;
    // The cursor stands at the end when the worker has no rows, and then no field may be read: the
    // box is simply emptied. Otherwise the shown text depends on both the row's own organisation
    // and the current Lpu.
    const QString organiz = table_.eof() ? QString() : table_.value(QStringLiteral("Organiz")).text();
    Organiz->setText(table_.eof() ? QString() : OrganizLichDelo(organiz, shell::var::Lpu.get()));
}

void OldFrmrList::Edit() {
    // Nothing opens on an empty list or on a row of another worker. The filter set by Run already
    // limits the rows; this test holds even if the cursor has been moved off them.
    if (table_.eof() || table_.value(QStringLiteral("cPrsnl")).toInt() != WorkerContext::current().cPrsnl)
        return;
    // The notice depends on the table and on the worker's current row, and it comes before the
    // viewer so that it is read first. An empty one means there is nothing to tell.
    const QString notice = OldNotice(def_.table, WorkerContext::current().lorvekRow());
    if (!notice.isEmpty()) OkMes(notice);
    if (def_.table == QLatin1String("LichDelo")) {
        // The record is prepared before the form exists, which also clears the changed flag before
        // any input can set it. The viewer lives on the stack and its copy goes with it; nothing
        // is carried back to the table.
        EditLichDelo viewer(PrepareLichDelo(table_));
        // When viewerShown is set it receives the finished form in place of Show, so the caller
        // decides what to do with it. The reference is valid only during that call.
        if (viewerShown)
            viewerShown(viewer);
        else
            viewer.Show();
    } else {
        OldFrmrViewer viewer(def_, PrepareOldRow(def_, table_));
        if (viewerShown)
            viewerShown(viewer);
        else
            viewer.Show();
    }
    // The dictionary lookups for the viewer moved linked cursors, so the grid and the organisation
    // are brought up to date again.
    grid_->refresh();
    showOrganiz();
}

bool OldFrmrList::KeyPress(QKeyEvent* e) {
    // These keys are special only while the grid has the focus; on the buttons they keep their
    // usual meaning from myform.
    if (focusWidget() == grid_) {
        if (e->key() == Qt::Key_Tab) {
            // This relies on every list having at least one add button, as all descriptions in
            // OldLists do. A list without one would make front() invalid here.
            addButtons.front()->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Enter does the same as the button "Редактировать", including the checks at the start
            // of Edit.
            Edit();
            return true;
        }
    }
    return myform::KeyPress(e);
}

// --- The viewers ---------------------------------------------------------------------------------

OldFrmrViewer::OldFrmrViewer(const OldList& def, data::Record copy)
    : myform(720, 80 + 34 * int(def.fields.size())), copy_(std::move(copy)), binding_(this, copy_) {
    setObjectName(def.viewer);
    setWindowTitle(def.viewerCaption);
    // Each field takes a row of 34, and the form height is computed from the same step. For the
    // eight fields of Diplom the form is 80 + 34 * 8 = 352 high; the button starts at 12 + 272 +
    // 32 = 316 and ends at 343. A changed step must be changed in both places.
    int y = 12;
    const int x = 230;
    for (const ViewField& f : def.fields) {
        // The name is the key of the value in the copied row, so it must match a table field or an
        // entry added by PrepareOldRow.
        const QString name = QString::fromLatin1(f.name);
        // A check box carries its caption itself, so it gets no label on the left.
        if (f.kind != K::Check) {
            auto* l = new QLabel(QString::fromUtf8(f.label), this);
            l->setGeometry(10, y, 215, 24);
        }
        QWidget* w = nullptr;
        switch (f.kind) {
            case K::Box: {
                auto* e = binding_.bind(new QLineEdit(this), name);
                // Boxes show names found in dictionaries. Typing over one would not change the
                // code behind it, so they are read-only.
                e->setReadOnly(true);
                e->setGeometry(x, y, 480, 24);
                w = e;
                break;
            }
            case K::Text:
                w = binding_.bind(new QLineEdit(this), name);
                // The name of a training cycle is long and gets the full width; the other texts
                // are series and numbers.
                w->setGeometry(x, y, name == QLatin1String("Cikl") ? 480 : 200, 24);
                break;
            case K::Date:
                w = binding_.bind(new forms::DateEdit(this), name);
                w->setGeometry(x, y, 100, 24);
                break;
            case K::Year:
            case K::Hours:
                w = binding_.bind(new forms::NumberEdit(this, 4, 0), name);
                w->setGeometry(x, y, 60, 24);
                break;
            case K::Combo: {
                auto* c = new forms::CodeCombo(this);
                // The labels come from the field description in the order of the codes, as for the
                // lists near the top.
                c->setLabels(f.items);
                w = binding_.bind(c, name);
                w->setGeometry(x, y, 300, 24);
                break;
            }
            case K::Check:
                w = binding_.bind(new forms::CheckBox(QString::fromUtf8(f.label), this), name);
                w->setGeometry(x, y, 200, 24);
                break;
        }
        // Only the year fields have a hint. It is placed for their input of width 60; beside a
        // wider input it would lie on top of it.
        if (f.hint) {
            auto* h = new QLabel(QString::fromUtf8(f.hint), this);
            h->setGeometry(x + 70, y, 150, 24);
        }
        y += 34;
    }
    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(720 - 210, y + 32, 100, 27);
    // The inputs can be edited, yet the button only reports that saving is not available.
    connect(Zapisat, &QPushButton::clicked, this, [] { ErrorMes(kNoSave); });
}

EditLichDelo::EditLichDelo(data::Record copy)
    : myform(800, 470), copy_(std::move(copy)), binding_(this, copy_) {
    setObjectName(QStringLiteral("EditLichDelo"));
    setWindowTitle(QStringLiteral("Редактирование личного дела"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    PageFrame1 = new forms::PageFrame(this);
    PageFrame1->setObjectName(QStringLiteral("PageFrame1"));
    PageFrame1->setGeometry(5, 5, 790, 420);
    QWidget* p1 = PageFrame1->addPage(QStringLiteral("Page1"), QStringLiteral("Основные реквизиты"));
    QWidget* p2 =
        PageFrame1->addPage(QStringLiteral("Page2"), QStringLiteral("Начало/окончание трудовых отношений"));
    auto label = [](QWidget* page, const QString& text, const QRect& g) {
        auto* l = new QLabel(text, page);
        l->setGeometry(g);
        return l;
    };
    // Creates a read-only box for a name that PrepareLichDelo has put into the copy, under the
    // same rule as Box in the other viewer.
    auto box = [this](QWidget* page, const char* name, const QRect& g) {
        auto* e = binding_.bind(new QLineEdit(page), QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setGeometry(g);
        return e;
    };
    auto combo = [this](QWidget* page, const char* name, const QStringList& labels, const QRect& g) {
        auto* c = new forms::CodeCombo(page);
        c->setLabels(labels);
        // The drop-down list is made long enough to show all its labels without scrolling.
        c->setMaxVisibleItems(int(labels.size()));
        binding_.bind(c, QString::fromLatin1(name))->setGeometry(g);
        return c;
    };
    // Page 1.
    label(p1, QStringLiteral("Должность"), {10, 14, 200, 24});
    box(p1, "DolName", {215, 14, 560, 24});
    label(p1, QStringLiteral("Подразделение"), {10, 48, 200, 24});
    box(p1, "OtdName", {215, 48, 560, 24});
    label(p1, QStringLiteral("Тип занятия должности"), {10, 82, 200, 24});
    cVidOklFed = combo(p1, "cVidOklFed", kVidOklFed, {215, 82, 300, 24});
    label(p1, QStringLiteral("Ставка"), {10, 116, 200, 24});
    StavFed = binding_.bind(new forms::NumberEdit(p1, 4, 2), QStringLiteral("StavFed"));
    StavFed->setGeometry(215, 116, 60, 24);
    label(p1, QStringLiteral("штатных единиц"), {285, 116, 150, 24});
    label(p1, QStringLiteral("Вид медицинской помощи"), {10, 150, 200, 24});
    cVidMpFed = combo(p1, "cVidMpFed", kVidMpFed, {215, 150, 400, 24});
    label(p1, QStringLiteral("Условия медицинской помощи"), {10, 184, 200, 24});
    cUslMpFed = combo(p1, "cUslMpFed", kUslMpFed, {215, 184, 460, 24});
    // Page 2, two groups.
    auto* g1 = new QLabel(QStringLiteral("Начало трудовых отношений"), p2);
    g1->setObjectName(QStringLiteral("GroupStart"));
    g1->setGeometry(10, 6, 400, 22);
    QFont bold = g1->font();
    bold.setBold(true);
    g1->setFont(bold);
    label(p2, QStringLiteral("Дата начала трудовых отношений"), {10, 32, 230, 24});
    sDateTrud = binding_.bind(new forms::DateEdit(p2), QStringLiteral("sDateTrud"));
    sDateTrud->setGeometry(245, 32, 100, 24);
    label(p2, QStringLiteral("Тип записи"), {10, 62, 230, 24});
    cVidStart = combo(p2, "cVidStart", aVidStart.labels(), {245, 62, 530, 24});
    label(p2, QStringLiteral("Приказ"), {10, 92, 230, 24});
    sNomerPrik = binding_.bind(new QLineEdit(p2), QStringLiteral("sNomerPrik"));
    sNomerPrik->setGeometry(245, 92, 120, 24);
    label(p2, QStringLiteral("Регион"), {10, 122, 230, 24});
    RegionSt = box(p2, "RegionSt", {245, 122, 250, 24});
    label(p2, QStringLiteral("Страна"), {505, 122, 60, 24});
    StranaSt = box(p2, "StranaSt", {570, 122, 205, 24});
    label(p2, QStringLiteral("Послевузовское обучение"), {10, 152, 230, 24});
    cUchStart = combo(p2, "cUchStart", aUchStart.labels(), {245, 152, 400, 24});
    CelevStart =
        binding_.bind(new forms::CheckBox(QStringLiteral("Целевой набор"), p2), QStringLiteral("CelevStart"));
    CelevStart->setGeometry(655, 152, 130, 24);
    auto* g2 = new QLabel(QStringLiteral("Окончание трудовых отношений"), p2);
    g2->setObjectName(QStringLiteral("GroupEnd"));
    g2->setFont(bold);
    g2->setGeometry(10, 200, 400, 22);
    label(p2, QStringLiteral("Дата окончания трудовых отношений"), {10, 226, 230, 24});
    eDateTrud = binding_.bind(new forms::DateEdit(p2), QStringLiteral("eDateTrud"));
    eDateTrud->setGeometry(245, 226, 100, 24);
    label(p2, QStringLiteral("Тип записи"), {10, 256, 230, 24});
    cVidEnd = combo(p2, "cVidEnd", aVidEnd.labels(), {245, 256, 530, 24});
    label(p2, QStringLiteral("Приказ"), {10, 286, 230, 24});
    eNomerPrik = binding_.bind(new QLineEdit(p2), QStringLiteral("eNomerPrik"));
    eNomerPrik->setGeometry(245, 286, 120, 24);
    label(p2, QStringLiteral("Регион"), {10, 316, 230, 24});
    RegionEnd = box(p2, "RegionEnd", {245, 316, 250, 24});
    label(p2, QStringLiteral("Страна"), {505, 316, 60, 24});
    StranaEnd = box(p2, "StranaEnd", {570, 316, 205, 24});
    AttachResizeObjects(PageFrame1);

    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(560, 434, 100, 27);
    connect(Zapisat, &QPushButton::clicked, this, [] { ErrorMes(kNoSave); });
    // Run once before the form is shown, so that the inputs match the record types of the opened
    // row from the start. All controls of page 2 that the rules touch must exist by now.
    Page2Rules();
    // Qt sends activated only for a choice by the user. Page2Rules reloads the inputs itself, and
    // with a signal that also follows changes made by code it would call itself again.
    connect(cVidStart, qOverload<int>(&QComboBox::activated), this, [this](int) { Page2Rules(); });
    connect(cVidEnd, qOverload<int>(&QComboBox::activated), this, [this](int) { Page2Rules(); });
    // Every input marks the copy as changed.
    auto changed = [] { regvar::ModiKarta = true; };
    // The signals used here and below come from user actions, so filling the inputs from the copy
    // does not count as a change. The read-only boxes are left out, as they cannot be typed in.
    for (forms::CodeCombo* c : {cVidOklFed, cVidMpFed, cUslMpFed, cVidStart, cUchStart, cVidEnd})
        connect(c, qOverload<int>(&QComboBox::activated), this, changed);
    // The list type is spelled out because the number, date and text inputs have different
    // classes, from which the compiler cannot deduce a common one.
    for (QLineEdit* e :
         std::initializer_list<QLineEdit*>{StavFed, sDateTrud, eDateTrud, sNomerPrik, eNomerPrik})
        connect(e, &QLineEdit::textEdited, this, changed);
    connect(CelevStart, &QCheckBox::clicked, this, changed);
}

// Brings page 2 in line with the chosen record types. The values pass from the inputs to the copy,
// from there into a plain LichDeloPage2, through ApplyLichDeloRules and back the same way, so the
// rules themselves know nothing of widgets.
void EditLichDelo::Page2Rules() {
    // Must come first: the rules read the copy, and without this step they would see the values
    // from before the user's choice. The load at the end would then also overwrite what has been
    // typed.
    binding_.store();
    LichDeloPage2 p;
    p.cVidStart = int(num(copy_, "cVidStart"));
    p.cUchStart = int(num(copy_, "cUchStart"));
    p.celevStart = copy_.get(QStringLiteral("CelevStart")).logical();
    // The places travel as the texts already in the copy; no dictionary is read again when the
    // record type changes.
    p.regionSt = copy_.get(QStringLiteral("RegionSt")).text();
    p.stranaSt = copy_.get(QStringLiteral("StranaSt")).text();
    p.cVidEnd = int(num(copy_, "cVidEnd"));
    p.eDateTrud = copy_.get(QStringLiteral("eDateTrud")).date();
    p.eNomerPrik = copy_.get(QStringLiteral("eNomerPrik")).text();
    p.regionEnd = copy_.get(QStringLiteral("RegionEnd")).text();
    p.stranaEnd = copy_.get(QStringLiteral("StranaEnd")).text();
    ApplyLichDeloRules(p);
    // The two record types are not written back, as they are what the rules start from. The
    // remaining eight values may have been altered by the rules.
    copy_.set(QStringLiteral("cUchStart"), p.cUchStart);
    copy_.set(QStringLiteral("CelevStart"), p.celevStart);
    copy_.set(QStringLiteral("RegionSt"), p.regionSt);
    copy_.set(QStringLiteral("StranaSt"), p.stranaSt);
    copy_.set(QStringLiteral("eDateTrud"), p.eDateTrud);
    copy_.set(QStringLiteral("eNomerPrik"), p.eNomerPrik);
    copy_.set(QStringLiteral("RegionEnd"), p.regionEnd);
    copy_.set(QStringLiteral("StranaEnd"), p.stranaEnd);
    // One flag governs the study and its check box, another the end date and the end order. The
    // region and country boxes need none because they are read-only.
    cUchStart->setEnabled(p.studyEnabled);
    CelevStart->setEnabled(p.studyEnabled);
    eDateTrud->setEnabled(p.endEnabled);
    eNomerPrik->setEnabled(p.endEnabled);
    // Last, so that the inputs show the values the rules have left in the copy.
    binding_.load();
}

bool EditLichDelo::KeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // An untouched form closes at once; after a change the user must agree to leave without
        // saving. The order of the test matters: the question is not asked when the flag is clear.
        if (!regvar::ModiKarta.get() || Continue(QStringLiteral("выйти БЕЗ ЗАПИСИ ДАННЫХ ?"))) reject();
        // Escape ends here even if the user chose to stay, so the base form does not get the key
        // and cannot close the window.
        return true;
    }
    return myform::KeyPress(e);
}

// --- The menu ------------------------------------------------------------------------------------

PrsnlSpisOldFrmrForm::PrsnlSpisOldFrmrForm() : myform(560, 420) {
    setObjectName(QStringLiteral("PrsnlSpisOldFrmr"));
    setWindowTitle(QStringLiteral("Списки для старого ФРМР (формат 2010 года)"));
    auto* text =
        new QLabel(QStringLiteral("На данный момент занесение данных по старому ФРМР прекращено (формат 2010 "
                                  "года). Оставлена возможность просмотра данных."),
                   this);
    text->setObjectName(QStringLiteral("Text"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(10, 10, 540, 44);
    int y = 66;
    for (const OldList& l : OldLists()) {
        auto* b = new QPushButton(l.caption, this);
        b->setObjectName(l.button);
        b->setGeometry(130, y, 300, 30);
        y += 38;
        // The description is captured by reference. That holds after the loop because l refers to
        // an element of the static list and not to a local copy.
        connect(b, &QPushButton::clicked, this, [this, &l] { Run(l); });
        buttons.push_back(b);
    }
}

void PrsnlSpisOldFrmrForm::Run(const OldList& def) {
    forms::showWaitForDialog(QStringLiteral("Идет просмотр данных ..."));
    data::Session& s = shell::Sess();
    data::Cursor& t = s.cursor(def.table);
    // Remembered before anything is selected, so that the caller's area can be selected again
    // after the list closes.
    const int selected = s.selectedArea();
    // The dictionaries stand in their code order for the links; each is put back afterwards.
    std::vector<std::unique_ptr<data::CursorState>> dictionaries;
    // Declared after the saved dictionary states, so it is destroyed before them: the relations
    // are cut first, and only then do the dictionaries return to their former filter and order.
    struct Scope {
        data::Cursor& t;
        ~Scope() {
            // An exception that left a destructor would end the program, so a failed reset is
            // swallowed. The table is not returned to its earlier order but is left in the order
            // cPrsnl.
            try {
                t.clearFilter();
                t.clearRelations();
                t.setOrder(QStringLiteral("cPrsnl"));
            } catch (...) {
            }
        }
    } scope{t};
    // The column is looked up once, outside the filter, which is evaluated row by row. Both it and
    // the worker's code are captured by value, so the filter does not depend on the context
    // changing later.
    const int owner = t.field(QStringLiteral("cPrsnl"));
    const core::Decimal cPrsnl(WorkerContext::current().cPrsnl);
    t.setFilter([owner, cPrsnl](const data::Cursor& c) { return c.number(owner) == cPrsnl; });
    for (const auto& [field, alias] : def.relations) {
        data::Cursor* d = s.find(alias);
        // A dictionary that is not open is skipped and its link left out; the list opens all the
        // same.
        if (!d) continue;
        // The state is saved before the filter and order are touched; what is saved later would be
        // the changed state.
        dictionaries.push_back(std::make_unique<data::CursorState>(*d));
        d->clearFilter();
        // For PosleVuz this puts FedUcheb in the order cFedUcheb and FedSpec in the order
        // cFedSpec, so the relation can find the row by the code held in the field of the same
        // name.
        d->setOrder(field);
        t.setRelation(field, *d);
    }
    t.setOrder(def.order);
    s.select(def.table);
    // After the filter and the order are both set, so that the list starts on the worker's first
    // row in the order of the description.
    t.goTop();
    {
        // The list has a block of its own so that it is destroyed while the filter and relations
        // still stand; its grid reads the table through them.
        OldFrmrList list(def, t);
        // Works like viewerShown in the list: a set listShown gets the form in place of Show.
        if (listShown)
            listShown(list);
        else
            list.Show();
    }
    s.select(selected);
}

void PrsnlSpisOldFrmr() {
    PrsnlSpisOldFrmrForm form;
    form.Show();
}

}  // namespace pf::old
