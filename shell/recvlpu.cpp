/*
 * Edits, saves and checks the single row of the organisation's details. RecvLpu loads the row into
 * the globals, the form binds its controls to those globals by name, and the save writes the
 * edited columns back under a record lock and reloads the globals. The checks read the globals,
 * not the controls or the table, so they can also run without the dialog. One table of fields
 * drives the layout and the binding, and one table of rules drives the checks.
 */
#include "shell/recvlpu.h"

#include <QLabel>

#include "platform/core/rules.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "shell/checkdigits.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/startup.h"
#include "shell/utils.h"
#include "shell/variables.h"

namespace shell {
namespace {

// Separates the lines within a message.
const QChar kCr(13);

// Decides which control makeControl builds for a field. Text and Fio share a plain line edit; Fio
// also reshapes the name when editing ends.
enum class Input { Text, Fio, Digits, Date, Koef, Index };

struct FieldDef {
    const char* label;
    const char* name;
    Input input;
    int digits = 0;  // Input::Digits: how many
};

// The order here is the order on the form, top to bottom. The names must match the globals and the
// columns of RecvLpu, because binding, width lookup and saving all go by them. The 21 rows fill
// the 640 high window: they end at 12 + 21 * 27 = 579 and the buttons take 591 to 619. One more
// row would push the buttons to 646, so the window height must grow with the table.
const FieldDef kFields[] = {
    {"Наименование МО", "Lpu", Input::Text},
    {"ОГРН", "Ogrn", Input::Digits, 13},
    {"ИНН", "InnLpu", Input::Digits, 10},
    {"КПП", "Kpp", Input::Digits, 9},
    {"Дата основания МО", "DateOsnOrg", Input::Date},
    {"ФИО руководителя МО", "RukFio", Input::Fio},
    {"Телефон руководителя МО", "RukTelef", Input::Text},
    {"Мобильный телефон ", "MobTelef", Input::Text},
    {"ФИО ответственного за ведение Лорвека", "OtvFio", Input::Fio},
    {"Должность ответственного за ведение Лорвека", "OtvDol", Input::Text},
    {"Телефон ответственного за ведение Лорвека", "OtvTelef", Input::Text},
    {"Почтовый индекс", "Index", Input::Index},
    {"Район", "Raion", Input::Text},
    {"Город", "Gorod", Input::Text},
    {"Населенный пункт", "NasPunkt", Input::Text},
    {"Улица", "Ulica", Input::Text},
    {"Дом", "Dom", Input::Text},
    {"Телефонный код города", "KodTelef", Input::Text},
    {"Районный коэффициент", "rKoef", Input::Koef},
    {"Основной eMail", "Email1", Input::Text},
    {"Дополнительный eMail", "Email2", Input::Text},
};

// Width of a text column of RecvLpu as the catalogue declares it (0 when unknown), so that no
// field holds more than its column can store.
int columnWidth(const QString& name) {
    // The comparison ignores case, so a column declared in another letter case than the field
    // table still gives its width.
    if (const data::TableDef* def = data::Catalogue::instance().find(QStringLiteral("RecvLpu")))
        for (const auto& f : def->fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0) return f.width;
    return 0;
}

// The numeric value of a text as VAL() reads it: leading blanks skipped, then digits; zero when
// the text does not begin with a digit.
bool valIsZero(const QString& text) {
    const QString t = text.trimmed();
    // Stops at the first character that is not a digit. "0071" gives false at the 7, while "000",
    // "abc", "-5" and an empty text all give true, so a caller cannot tell a missing number from
    // one that starts with a letter.
    for (QChar c : t) {
        if (c < u'0' || c > u'9') break;
        if (c != u'0') return false;
    }
    return true;
}

// The control of one field of the dialog, at its design place.
QWidget* makeControl(const FieldDef& f, QWidget* parent, int top) {
    switch (f.input) {
        case Input::Date: {
            auto* w = new forms::DateEdit(parent);
            w->setGeometry(350, top, 110, 22);
            return w;
        }
        case Input::Koef: {
            auto* w = new forms::NumberEdit(parent, 4, 2);
            w->setGeometry(350, top, 60, 22);
            return w;
        }
        case Input::Index: {
            auto* w = new forms::NumberEdit(parent, 6, 0);
            w->setGeometry(350, top, 80, 22);
            return w;
        }
        case Input::Digits: {
            auto* m = new forms::MaskedEdit(parent);
            // One 9 for each expected digit, so 13 for Ogrn and 9 for Kpp. A row of kind Digits
            // therefore needs its count in the field table; left at 0 it would give an empty mask.
            m->setSystemMask(QString(f.digits, u'9'));
            m->setGeometry(350, top, 140, 22);
            return m;
        }
        case Input::Text:
        case Input::Fio:
            break;
    }
    auto* e = new QLineEdit(parent);
    // An unknown width of 0 leaves the line edit's own limit in place; setMaxLength(0) would stop
    // all typing.
    if (int width = columnWidth(QString::fromLatin1(f.name))) e->setMaxLength(width);
    e->setGeometry(350, top, 295, 22);
    // setText does not emit editingFinished, so the handler does not call itself again. With the
    // edit as context object the connection ends together with it.
    if (f.input == Input::Fio)
        QObject::connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(FamImyOtch(e->text())); });
    return e;
}

}  // namespace

// The binding is a member built before the body runs, so the loop can hand it each new control.
// What bind() returns becomes the label's buddy.
RecvLpuForm::RecvLpuForm() : myform(660, 640), binding_(this, Vars(), RunHandler) {
    setObjectName(QStringLiteral("RecvLpu"));
    setWindowTitle(QStringLiteral("Реквизиты медицинской организации (МО)"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    int top = 12;
    for (const FieldDef& f : kFields) {
        auto* label = new QLabel(QString::fromUtf8(f.label), this);
        label->setGeometry(12, top, 330, 22);
        label->setBuddy(binding_.bind(makeControl(f, this, top), QString::fromLatin1(f.name)));
        top += 27;
    }
    // edited() is called at the click, so the save gets the values of that moment. The shell::
    // prefix is needed because the button member of the same name hides the function inside the
    // class.
    SaveRecvLpu =
        binding_.addButton(QStringLiteral("SaveRecvLpu"), QStringLiteral("Записать"),
                           QRect(200, top + 12, 120, 28), [this] { shell::SaveRecvLpu(binding_.edited()); });
    Exit->setGeometry(340, top + 12, 120, 28);
}

QWidget* RecvLpuForm::field(const QString& name) const {
    return binding_.control(name);
}

void RecvLpu() {
    data::Cursor& recv = Sess().cursor(QStringLiteral("RecvLpu"));
    // Refreshing, moving to the row and copying it into the globals must all come before the form
    // is made, since its fields show the globals as they stand at that time.
    recv.refresh();
    recv.goTop();
    RowToVariables(recv);
    RecvLpuForm dlg;
    dlg.exec();
}

void WriteRecvLpuColumns(const data::Record& columns) {
    data::Cursor& recv = Sess().cursor(QStringLiteral("RecvLpu"));
    // The row is locked and read afresh before the columns go into it, and only those columns
    // are written: a stamp written meanwhile by another copy is kept.
    data::RecordLock lock(recv, 1);
    recv.gather(columns);
    // The commit stands before the globals are reloaded. If gather or commit throws, the loop
    // below is skipped and the globals keep their old values. Names that are not declared as
    // globals are passed over there.
    lock.commit();
    // The row as it is now, so this copy goes on with what others wrote.
    for (const dbf::FieldSpec& f : recv.fields())
        if (Vars().isDeclared(f.name)) SetVar(f.name, recv.value(f.name));
}

// The result of the checks is dropped on purpose: a failed check shows its message, and the
// question that follows still lets the user store incomplete details. Answering no leaves both the
// row and the address global untouched.
void SaveRecvLpu(const data::Record& edited) {
    NoErrorRecvLpu();
    if (!Continue(QStringLiteral("записать реквизиты медицинской организации ?"))) return;
    WriteRecvLpuColumns(edited);
    // The address is built after the write, because WriteRecvLpuColumns has just reloaded the
    // globals from the row, including columns changed on another workstation.
    var::Adres.set(BuildAdres());
    forms::dialogs().showWait(QStringLiteral("Реквизиты записаны."));
}

namespace {

// The details as the checks read them: every text trimmed, read once from the globals.
struct Details {
    QString email1, email2, lpu, rukFio, rukTelef, otvFio, otvDol, otvTelef, kodTelef;
    QString raion, gorod, nasPunkt, ulica, kpp;
    QString ogrn, innLpu;  // as entered: the check digits read them whole
    QDate dateOsnOrg;
    core::Decimal rKoef, index;
};

// Takes one snapshot, so all the rules judge the same values. The lambda trims, which lets the
// rules use isEmpty() and size() without counting outer blanks.
Details readDetails() {
    auto text = [](const char* name) { return VarText(QString::fromLatin1(name)).trimmed(); };
    Details d;
    d.email1 = text("Email1");
    d.email2 = text("Email2");
    d.lpu = text("Lpu");
    d.rukFio = text("RukFio");
    d.rukTelef = text("RukTelef");
    d.otvFio = text("OtvFio");
    d.otvDol = text("OtvDol");
    d.otvTelef = text("OtvTelef");
    d.kodTelef = text("KodTelef");
    d.raion = text("Raion");
    d.gorod = text("Gorod");
    d.nasPunkt = text("NasPunkt");
    d.ulica = text("Ulica");
    // Not trimmed, unlike the other texts. A stray blank therefore still reaches OkOgrn and
    // OkInnUcher, although valIsZero ignores it.
    d.ogrn = var::Ogrn.get();
    d.innLpu = var::InnLpu.get();
    d.kpp = text("Kpp");
    d.dateOsnOrg = var::DateOsnOrg.get();
    d.rKoef = var::rKoef.get();
    d.index = var::Index.get();
    return d;
}

// An empty address passes, because the second one is optional and rule 1 covers the case where
// both are missing. "a@b" passes, "ab" and "a @b" do not. Blanks at the ends were already trimmed
// in readDetails.
bool badMail(const QString& e) {
    return !e.isEmpty() && (!e.contains(u'@') || e.contains(u' '));
}
bool quotedMail(const QString& e) {
    return e.contains(u'\'');
}

using D = const Details&;

// The details' checks, in their order; every one of them blocks, the last failing one is reported.
const core::RuleSet<Details>& detailsRules() {
    // The order of the rows sets the priority, as the last failing rule supplies the message: the
    // address "o'neil" breaks 1.1 and 1.2, and 1.2 is shown. A rule moved down the table therefore
    // hides those above it. Where a number can be missing or malformed, the second rule of the
    // pair excludes the first, as 12.1 does with 12, so a zero number is reported as zero and not
    // as a wrong check digit. The table is built once, on first use.
    static const core::RuleSet<Details> rules = {
        {"1", [](D d) { return d.email1.isEmpty() && d.email2.isEmpty(); },
         "не указано ни одного адреса электронной почты.", "Email1"},
        {"1.1", [](D d) { return badMail(d.email1); },
         "основной адрес электронной почты занесен некорректно.", "Email1"},
        {"1.2", [](D d) { return quotedMail(d.email1); },
         "кавычек в адресе электронной почты быть не должно.", "Email1"},
        {"1.3", [](D d) { return badMail(d.email2); },
         "дополнительный адрес электронной почты занесен некорректно.", "Email2"},
        {"1.4", [](D d) { return quotedMail(d.email2); },
         "кавычек в адресе электронной почты быть не должно.", "Email2"},
        {"2", [](D d) { return !d.dateOsnOrg.isValid(); }, "не указана дата основания организации.",
         "DateOsnOrg"},
        {"3", [](D d) { return d.lpu.isEmpty(); }, "не указано наименование организации.", "Lpu"},
        {"4", [](D d) { return d.rukFio.contains(u'.'); },
         QStringLiteral("ФИО руководителя необходимо указывать полностью.") + kCr +
             QStringLiteral("Например, Иванов Иван Иванович."),
         "RukFio"},
        {"5", [](D d) { return d.rukFio.isEmpty(); }, "не указано ФИО руководителя.", "RukFio"},
        {"6", [](D d) { return d.rukTelef.isEmpty(); }, "не указан номер телефона руководителя.", "RukTelef"},
        {"6.1", [](D d) { return d.rukTelef.size() > 8; },
         "в номере телефона руководителя необходимо указывать один телефон и без кода города.", "RukTelef"},
        {"7", [](D d) { return d.otvFio.contains(u'.'); },
         QStringLiteral("ФИО ответственного за ведение Лорвека необходимо указывать полностью.") + kCr +
             QStringLiteral("Например, Иванова Анна Ивановна."),
         "OtvFio"},
        {"8", [](D d) { return d.otvFio.isEmpty(); }, "не указано ФИО ответственного за ведение Лорвека.",
         "OtvFio"},
        {"9", [](D d) { return d.otvDol.isEmpty(); },
         "не указана должность ответственного за ведение Лорвека.", "OtvDol"},
        {"10", [](D d) { return d.otvTelef.isEmpty(); },
         "не указан номер телефона ответственного за ведение Лорвека.", "OtvTelef"},
        {"10.1",
         [](D d) {
             // Eight characters hold one local number such as "12-34-56". A longer text passes if
             // it has the mark for an extension, so "12-34-56 доб. 7" is accepted and "12-34-56,
             // 12-34-57" is refused. The manager's phone in 6.1 has no such exception.
             return d.otvTelef.size() > 8 && !d.otvTelef.contains(QStringLiteral("доб"), Qt::CaseInsensitive);
         },
         "в номере телефона ответственного за ведение Лорвека необходимо указывать один телефон и без кода "
         "города.",
         "OtvTelef"},
        {"11", [](D d) { return d.kodTelef.isEmpty(); }, "не указан телефонный код города.", "KodTelef"},
        {"11.1", [](D d) { return !d.kodTelef.isEmpty() && d.kodTelef.size() <= 3; },
         "телефонный код города указан некорректно.", "KodTelef"},
        {"12", [](D d) { return valIsZero(d.ogrn); }, "ОГРН не должен быть нулевым.", "Ogrn"},
        {"12.1", [](D d) { return !valIsZero(d.ogrn) && !OkOgrn(d.ogrn).isEmpty(); },
         [](D d) { return OkOgrn(d.ogrn); }, "Ogrn"},
        {"13", [](D d) { return valIsZero(d.innLpu); }, "ИНН организации не указан.", "InnLpu"},
        {"13.1", [](D d) { return !valIsZero(d.innLpu) && !OkInnUcher(d.innLpu); },
         "ИНН организации указан некорректно.", "InnLpu"},
        {"14", [](D d) { return valIsZero(d.kpp); }, "КПП не указан.", "Kpp"},
        {"14.1", [](D d) { return !valIsZero(d.kpp) && d.kpp.size() < 9; }, "КПП указан некорректно.", "Kpp"},
        {"15",
         [](D d) {
             // Both bounds are excluded: 1.15 and 1.49 pass, 1 and 1.5 fail, and so does an empty
             // coefficient that reads as 0. The upper bound is parsed from text to keep it an
             // exact decimal.
             return d.rKoef <= core::Decimal(1) || d.rKoef >= *core::Decimal::parse(QStringLiteral("1.5"));
         },
         QStringLiteral("районный коэффициент либо не указан, либо указан некорректно.") + kCr +
             QStringLiteral("Вероятные значения 1.15 или 1.25"),
         "rKoef"},
        {"16", [](D d) { return d.index < core::Decimal(100000); },
         "почтовый индекс либо отсутствует, либо указан некорректно.", "Index"},
        {"17", [](D d) { return d.raion.isEmpty() && d.gorod.isEmpty() && d.nasPunkt.isEmpty(); },
         "не указан адрес организации.", "Raion"},
        {"18", [](D d) { return d.nasPunkt.isEmpty() && d.ulica.isEmpty(); },
         "не указан населенный пункт или улица.", "NasPunkt"},
    };
    return rules;
}

}  // namespace

core::Verdict NoErrorRecvLpuVerdict() {
    // The globals are read anew on each call, so a verdict reflects the details at that moment and
    // must be asked for again after they change.
    return detailsRules().run(readDetails());
}

QString NoErrorRecvLpuText() {
    return NoErrorRecvLpuVerdict().error;
}

bool NoErrorRecvLpu() {
    const QString msg = NoErrorRecvLpuText();
    if (msg.isEmpty()) return true;
    // The prefix names the form and its menu item, so the message also makes sense when the check
    // is run from outside the dialog.
    ErrorMes(QStringLiteral("В форме <Реквизиты организации> (пункт меню <Сервис>) ") + kCr + msg);
    return false;
}

}  // namespace shell
