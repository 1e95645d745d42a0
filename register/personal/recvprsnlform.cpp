#include "register/personal/recvprsnlform.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/resizable.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/controls.h"
#include "register/personal/recvprsnlbuttons.h"
#include "register/pickers/selectors.h"
#include "register/variables.h"
#include "shell/dictionaries.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace recvprsnl {

namespace {

constexpr int kRow = 30;     // between two inputs
constexpr int kHeight = 24;  // of an input
constexpr int kLabelX = 10;

QLabel* label(QWidget* page, const QString& caption, int y, int width) {
    auto* l = new QLabel(caption, page);
    l->setGeometry(kLabelX, y, width, kHeight);
    return l;
}

QLineEdit* readOnly(QLineEdit* e) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

void SelectStranaStep(PrsnlCopy& copy, const StranaPicker& picker) {
    regvar::ModiKarta = true;
    data::Variables& vars = shell::Vars();
    vars.assign(QStringLiteral("cStrana"), core::Value(0));
    vars.assign(QStringLiteral("Strana"), core::Value(QString()));
    regvar::StrPoisk = QString();
    {
        data::Cursor* strana = shell::Sess().find(QStringLiteral("Strana"));
        std::optional<data::CursorState> keep;
        if (strana) {
            keep.emplace(*strana);
            strana->setOrder(QStringLiteral("Strana"));
            strana->clearFilter();
        }
        picker();
    }
    const core::Value* code = vars.find(QStringLiteral("cStrana"));
    const core::Value* name = vars.find(QStringLiteral("Strana"));
    copy.row.cStranaGrd = code ? code->toInt() : 0;
    copy.StranaGrd = name ? name->text().trimmed() : QString();
}

RecvPrsnlForm::RecvPrsnlForm(PrsnlEditor& editor, data::Cursor& lorvek, const PrsnlNames& names,
                             RecvPrsnlSetup setup, QWidget* parent)
    : myform(kDesignWidth, kDesignHeight, parent),
      ed_(editor),
      lorvek_(lorvek),
      names_(names),
      setup_(std::move(setup)),
      record_(editor.copy.toRecord()),
      binding_(this, record_, [](const QString& procedure, const std::function<void()>& f) {
          shell::RunHandler(procedure, f);
      }) {
    setObjectName(QStringLiteral("RecvPrsnl"));
    setWindowTitle(QStringLiteral("Реквизиты персонала"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    PageFrame1 = new forms::PageFrame(this);
    PageFrame1->setObjectName(QStringLiteral("PageFrame1"));
    PageFrame1->setGeometry(5, 5, 750, 395);
    QWidget* p1 = PageFrame1->addPage(QStringLiteral("Page1"),
                                      QStringLiteral("Реквизиты документа, удостоверяющего личность"));
    QWidget* p2 = PageFrame1->addPage(QStringLiteral("Page2"), QStringLiteral("Дополнительные сведения"));

    // The worker, on both pages; the second page's copies carry a suffix in their names, as one
    // name is bound once.
    auto identity = [&](QWidget* page, int inputX, bool first) {
        const QString s = first ? QString() : QStringLiteral("2");
        label(page, QStringLiteral("Фамилия"), 10, inputX - 20);
        label(page, QStringLiteral("Имя"), 10 + kRow, inputX - 20);
        label(page, QStringLiteral("Отчество"), 10 + 2 * kRow, inputX - 20);
        label(page, QStringLiteral("Дата рождения"), 10 + 3 * kRow, inputX - 20);
        QLineEdit* fam = readOnly(new QLineEdit(page));
        QLineEdit* im = readOnly(new QLineEdit(page));
        QLineEdit* otch = readOnly(new QLineEdit(page));
        auto* bDate = new forms::DateEdit(page);
        readOnly(bDate);
        fam->setGeometry(inputX, 10, 300, kHeight);
        im->setGeometry(inputX, 10 + kRow, 300, kHeight);
        otch->setGeometry(inputX, 10 + 2 * kRow, 300, kHeight);
        bDate->setGeometry(inputX, 10 + 3 * kRow, 100, kHeight);
        if (first) {
            binding_.bind(fam, QStringLiteral("Fam"));
            binding_.bind(im, QStringLiteral("Im"));
            binding_.bind(otch, QStringLiteral("Otch"));
            binding_.bind(bDate, QStringLiteral("bDate"));
        } else {
            fam->setObjectName(QStringLiteral("Fam") + s);
            im->setObjectName(QStringLiteral("Im") + s);
            otch->setObjectName(QStringLiteral("Otch") + s);
            bDate->setObjectName(QStringLiteral("bDate") + s);
        }
    };

    // --- Page 1 ---
    constexpr int x1 = 190;
    identity(p1, x1, true);
    label(p1, QStringLiteral("Должность"), 130, 170);
    binding_.bind(readOnly(new QLineEdit(p1)), QStringLiteral("Dol"))->setGeometry(x1, 130, 540, kHeight);
    label(p1, QStringLiteral("Отделение"), 160, 170);
    binding_.bind(readOnly(new QLineEdit(p1)), QStringLiteral("Otd"))->setGeometry(x1, 160, 540, kHeight);

    label(p1, QStringLiteral("Вид документа"), 200, 170);
    auto* vidPasp = new forms::CodeCombo(p1);
    vidPasp->setLabels(aVidPasp.labels());
    binding_.bind(vidPasp, QStringLiteral("cVidPasp"));
    vidPasp->setMaxVisibleItems(10);
    vidPasp->setGeometry(x1, 200, 400, kHeight);
    label(p1, QStringLiteral("Серия документа"), 230, 170);
    auto* seria = binding_.bind(new QLineEdit(p1), QStringLiteral("SeriaPasp"));
    seria->setMaxLength(10);
    seria->setGeometry(x1, 230, 120, kHeight);
    label(p1, QStringLiteral("Номер документа"), 260, 170);
    auto* nomer = binding_.bind(new QLineEdit(p1), QStringLiteral("NomerPasp"));
    nomer->setMaxLength(20);
    nomer->setGeometry(x1, 260, 200, kHeight);
    label(p1, QStringLiteral("Дата выдачи"), 290, 170);
    auto* datePasp = binding_.bind(new forms::DateEdit(p1), QStringLiteral("DatePasp"));
    datePasp->setGeometry(x1, 290, 100, kHeight);
    label(p1, QStringLiteral("Кем выдан"), 320, 170);
    auto* kemVidan = binding_.bind(new QLineEdit(p1), QStringLiteral("KemVidan"));
    kemVidan->setGeometry(x1, 320, 540, kHeight);

    IzBazy = new QPushButton(QStringLiteral("Из базы"), p1);
    IzBazy->setObjectName(QStringLiteral("IzBazy"));
    IzBazy->setGeometry(610, 229, 120, 26);

    // --- Page 2 ---
    constexpr int x2 = 270;
    identity(p2, x2, false);
    label(p2, QStringLiteral("Дата поступления в организацию"), 140, 250);
    binding_.bind(new forms::DateEdit(p2), QStringLiteral("DateLpu"))->setGeometry(x2, 140, 100, kHeight);
    label(p2, QStringLiteral("Причина поступления"), 170, 250);
    auto* prichLpu = new forms::CodeCombo(p2);
    prichLpu->setLabels(aPrichLpu.labels());
    binding_.bind(prichLpu, QStringLiteral("cPrichLpu"));
    prichLpu->setGeometry(x2, 170, 460, kHeight);
    label(p2, QStringLiteral("Гражданство"), 200, 250);
    auto* gragd = new forms::CodeCombo(p2);
    gragd->setLabels(aVidGragdFrmr.labels());
    binding_.bind(gragd, QStringLiteral("cGragd"));
    gragd->setMaxVisibleItems(12);
    gragd->setGeometry(x2, 200, 300, kHeight);
    label(p2, QStringLiteral("Страна"), 230, 250);
    binding_.bind(readOnly(new QLineEdit(p2)), QStringLiteral("StranaGrd"))
        ->setGeometry(x2, 230, 340, kHeight);
    SelectStrana = new QPushButton(QStringLiteral("Выбрать"), p2);
    SelectStrana->setObjectName(QStringLiteral("SelectStrana"));
    SelectStrana->setGeometry(620, 229, 110, 26);
    label(p2, QStringLiteral("Телефон (+7)"), 260, 250);
    auto* telefon = binding_.bind(new forms::MaskedEdit(p2), QStringLiteral("TelefonP"));
    telefon->setSystemMask(QStringLiteral("9999999999"));
    telefon->setGeometry(x2, 260, 120, kHeight);
    label(p2, QStringLiteral("Отношение к воинской обязанности"), 290, 250);
    auto* voin = new forms::CodeCombo(p2);
    voin->setLabels(aVoinObyz.labels());
    binding_.bind(voin, QStringLiteral("cVoinObyz"));
    voin->setGeometry(x2, 290, 460, kHeight);
    label(p2, QStringLiteral("Пол"), 320, 250);
    auto* pol = new QComboBox(p2);
    pol->addItems({QStringLiteral("М"), QStringLiteral("Ж")});
    binding_.bind(pol, QStringLiteral("Pol"))->setGeometry(x2, 320, 60, kHeight);

    // --- Below the pages ---
    ZagruzPasportFrmr =
        binding_.addButton(QStringLiteral("ZagruzPasportFrmr"), ZagruzPasportCaption(), {10, 410, 230, 30},
                           [this] { step([this] { ZagruzPasport(ed_.copy); }); });
    SaveRecvPrsnl = binding_.addButton(
        QStringLiteral("SaveRecvPrsnl"), QStringLiteral("Записать"), {255, 410, 120, 30},
        [this] { step([this] { recvprsnl::SaveRecvPrsnl(ed_, lorvek_, setup_.rules); }); });
    ZagruzDopDataFrmr = binding_.addButton(
        QStringLiteral("ZagruzDopDataFrmr"), ZagruzDopDataCaption(), {390, 410, 250, 30},
        [this] { step([this] { SelectStrana->setEnabled(ZagruzDopData(ed_.copy, names_)); }); });
    Exit->setGeometry(kDesignWidth - 105, 410, 95, 30);

    // Inputs: a change typed or chosen marks the copy; leaving applies the input's own step.
    for (const QString& name : EditedColumns()) {
        QWidget* w = binding_.control(name);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textEdited, this, [] { regvar::ModiKarta = true; });
        else if (auto* c = qobject_cast<QComboBox*>(w))
            connect(c, &QComboBox::activated, this, [] { regvar::ModiKarta = true; });
    }
    connect(seria, &QLineEdit::editingFinished, this,
            [this] { step([this] { ed_.copy.row.SeriaPasp = SeriaPaspLeave(ed_.copy.row.SeriaPasp); }); });
    connect(kemVidan, &QLineEdit::editingFinished, this,
            [this] { step([this] { ed_.copy.row.KemVidan = KemVidanLeave(ed_.copy.row.KemVidan); }); });
    // The combo boxes of the document kind, the reason, the citizenship and the military duty show
    // the form again when left; the citizenship brings the country rule.
    for (QComboBox* c :
         {static_cast<QComboBox*>(vidPasp), static_cast<QComboBox*>(prichLpu), static_cast<QComboBox*>(voin)})
        connect(c, &QComboBox::activated, this, [this] { step([] {}); });
    connect(gragd, &QComboBox::activated, this, [this] { step([this] { countryRule(); }); });

    connect(IzBazy, &QPushButton::clicked, this, [this] {
        shell::RunHandler(QStringLiteral("RecvPrsnl.IzBazy"), [this] {
            step([this] {
                const IzBazyResult r =
                    recvprsnl::IzBazy(ed_.copy, setup_.programDir, setup_.emailZent, names_);
                if (IzBazyCloses(r)) IzBazy->setEnabled(false);
                if (r == IzBazyResult::Found) SelectStrana->setEnabled(StranaNeeded(ed_.copy.row.cGragd));
            });
        });
    });
    connect(SelectStrana, &QPushButton::clicked, this, [this] {
        shell::RunHandler(QStringLiteral("RecvPrsnl.SelectStrana"), [this] {
            if (!setup_.selectStrana) {
                OkMes(shell::notAvailableText(QStringLiteral("Выбрать")));
                return;
            }
            step([this] { SelectStranaStep(ed_.copy, setup_.selectStrana); });
        });
    });
    AttachResizeObjects(PageFrame1);
}

RecvPrsnlForm::~RecvPrsnlForm() {
    // Hiding a dialog that goes takes the focus from its input, which would run a leave handler
    // over a copy that is already gone.
    for (QWidget* w : findChildren<QWidget*>()) disconnect(w, nullptr, this, nullptr);
}

void RecvPrsnlForm::Init() {
    MyInit();
    // The first page's set-up: "Из базы" only while there is nothing to lose; the second's: the
    // country rule.
    IzBazy->setVisible(IzBazyShown(setup_.cLpu, ed_.copy.row));
    step([this] { countryRule(); }, false);
}

void RecvPrsnlForm::countryRule() {
    SelectStrana->setEnabled(ApplyStranaRule(ed_.copy));
}

void RecvPrsnlForm::step(const std::function<void()>& f, bool fromControls) {
    if (fromControls) {
        binding_.store();
        ed_.copy.takeRecord(record_);
    }
    f();
    record_ = ed_.copy.toRecord();
    binding_.load();
    // The second page shows the worker as the first does.
    for (const char* n : {"Fam", "Im", "Otch"})
        if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(n) + QLatin1Char('2')))
            e->setText(record_.get(QString::fromLatin1(n)).text());
    if (auto* d = findChild<forms::DateEdit*>(QStringLiteral("bDate2"))) d->setValue(ed_.copy.row.bDate);
    if (auto* pol = qobject_cast<QComboBox*>(binding_.control(QStringLiteral("Pol"))))
        if (ed_.copy.row.Pol.trimmed().isEmpty()) pol->setCurrentIndex(-1);
}

bool RecvPrsnlForm::KeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (!regvar::ModiKarta.get() || Continue(QStringLiteral("выйти БЕЗ ЗАПИСИ ДАННЫХ ?"))) reject();
        return true;
    }
    // The comma rule of the base class.
    return myform::KeyPress(e);
}

void RecvPrsnl(const QString& mode) {
    Q_UNUSED(mode);  // one edition in this system: the organisation's
    if (shell::var::DateOtch.get().isValid() && shell::var::DateOtch.get().daysTo(core::today()) >= 15)
        OkMes(QStringLiteral("Скорее всего отчетный месяц необходимо изменить."));
    data::Session& s = shell::Sess();
    data::Cursor& lorvek = s.cursor(QStringLiteral("Lorvek"));
    s.select(QStringLiteral("Lorvek"));
    // The list's order, filter, relations and record come back when the editor closes.
    data::CursorState keep(lorvek);
    const TablePrsnlNames names;
    PrsnlEditor ed = PrsnlEditor::open(lorvek, names);
    lorvek.clearRelations();
    regvar::ModiKarta = false;
    RecvPrsnlSetup setup;
    setup.cLpu = shell::var::cLpu.get();
    setup.programDir = shell::ProgramDir();
    setup.emailZent = shell::var::EmailZent;
    setup.rules = TablePrsnlRules();
    setup.selectStrana = [] { pickers::SelectStrana(); };
    RecvPrsnlForm form(ed, lorvek, names, std::move(setup), shell::MainWindowPtr());
    form.Show();
}

}  // namespace recvprsnl
