#include "shell/recvlpu.h"

#include <QLabel>

#include "platform/data/session.h"
#include "platform/dbf/table.h"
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

const QChar kCr(13);

enum class Input { Text, Fio, Digits, Date, Koef, Index };

struct FieldDef {
    const char* label;
    const char* name;
    Input input;
    int digits = 0;  // Input::Digits: how many
};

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
    if (const data::TableDef* def = data::Catalogue::instance().find(QStringLiteral("RecvLpu")))
        for (const auto& f : def->fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0) return f.width;
    return 0;
}

// The numeric value of a text as VAL() reads it: leading blanks skipped, then digits; zero when
// the text does not begin with a digit.
bool valIsZero(const QString& text) {
    const QString t = text.trimmed();
    for (QChar c : t) {
        if (c < u'0' || c > u'9') break;
        if (c != u'0') return false;
    }
    return true;
}

}  // namespace

const QStringList& RecvLpuEdited() {
    static const QStringList names = [] {
        QStringList n;
        for (const FieldDef& f : kFields) n << QString::fromLatin1(f.name);
        return n;
    }();
    return names;
}

RecvLpuForm::RecvLpuForm() : myform(660, 640) {
    setObjectName(QStringLiteral("RecvLpu"));
    setWindowTitle(QStringLiteral("Реквизиты медицинской организации (МО)"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    int top = 12;
    for (const FieldDef& f : kFields) {
        const QString name = QString::fromLatin1(f.name);
        auto* label = new QLabel(QString::fromUtf8(f.label), this);
        label->setGeometry(12, top, 330, 22);
        QWidget* w = nullptr;
        switch (f.input) {
            case Input::Date:
                w = new forms::DateEdit(this);
                w->setGeometry(350, top, 110, 22);
                break;
            case Input::Koef:
                w = new forms::NumberEdit(this, 4, 2);
                w->setGeometry(350, top, 60, 22);
                break;
            case Input::Index:
                w = new forms::NumberEdit(this, 6, 0);
                w->setGeometry(350, top, 80, 22);
                break;
            case Input::Digits: {
                auto* m = new forms::MaskedEdit(this);
                m->setSystemMask(QString(f.digits, u'9'));
                m->setGeometry(350, top, 140, 22);
                w = m;
                break;
            }
            case Input::Text:
            case Input::Fio: {
                auto* e = new QLineEdit(this);
                if (int width = columnWidth(name)) e->setMaxLength(width);
                e->setGeometry(350, top, 295, 22);
                if (f.input == Input::Fio)
                    connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(FamImyOtch(e->text())); });
                w = e;
                break;
            }
        }
        w->setObjectName(name);
        label->setBuddy(w);
        if (Vars().isDeclared(name)) forms::setControlValue(w, Var(name));
        top += 27;
    }
    SaveRecvLpu = new QPushButton(QStringLiteral("Записать"), this);
    SaveRecvLpu->setObjectName(QStringLiteral("SaveRecvLpu"));
    SaveRecvLpu->setGeometry(200, top + 12, 120, 28);
    Exit->setGeometry(340, top + 12, 120, 28);
    connect(SaveRecvLpu, &QPushButton::clicked, this, [this] {
        RunHandler(QStringLiteral("RecvLpu.SaveRecvLpu"), [this] {
            ToGlobals();
            shell::SaveRecvLpu();
        });
    });
}

QWidget* RecvLpuForm::field(const QString& name) const {
    for (const QString& n : RecvLpuEdited())
        if (n.compare(name, Qt::CaseInsensitive) == 0) return findChild<QWidget*>(n);
    return nullptr;
}

void RecvLpuForm::ToGlobals() {
    for (const QString& n : RecvLpuEdited()) {
        QWidget* w = findChild<QWidget*>(n);
        if (!w) continue;
        core::Value v = forms::controlValue(w);
        if (v.isText()) v = core::Value(v.text().trimmed());
        SetVar(n, v);
    }
}

void RecvLpu() {
    data::Cursor& recv = Sess().cursor(QStringLiteral("RecvLpu"));
    recv.refresh();
    recv.goTop();
    RowToVariables(recv);
    RecvLpuForm dlg;
    dlg.exec();
}

void SaveRecvLpu() {
    NoErrorRecvLpu();
    if (!Continue(QStringLiteral("записать реквизиты медицинской организации ?"))) return;
    data::Cursor& recv = Sess().cursor(QStringLiteral("RecvLpu"));
    // The row is locked and read afresh before the edited columns go into it, and only those
    // columns are written: a stamp written meanwhile by another copy is kept.
    dbf::Table* t = recv.table();
    const bool lock = t && !t->exclusive();
    if (lock) t->lockRecord(1);
    try {
        recv.refresh();
        recv.goTo(1);
        for (const QString& n : RecvLpuEdited()) recv.setValue(n, Var(n));
        recv.commit();
        // The stamps as the row holds them now, so this copy goes on with what others wrote.
        for (const dbf::FieldSpec& f : recv.fields())
            if (!RecvLpuEdited().contains(f.name, Qt::CaseInsensitive)) SetVar(f.name, recv.value(f.name));
    } catch (...) {
        if (lock) t->unlockRecord(1);
        throw;
    }
    if (lock) t->unlockRecord(1);
    var::Adres.set(BuildAdres());
    forms::dialogs().showWait(QStringLiteral("Реквизиты записаны."));
}

QString NoErrorRecvLpuText() {
    QString msg;
    auto text = [](const char* name) { return VarText(QString::fromLatin1(name)).trimmed(); };

    // 1. E-mail addresses.
    const QString e1 = text("Email1");
    const QString e2 = text("Email2");
    if (e1.isEmpty() && e2.isEmpty()) {
        msg = QStringLiteral("не указано ни одного адреса электронной почты.");
    } else {
        auto mail = [&msg](const QString& e, const QString& bad) {
            if (e.isEmpty()) return;
            if (!e.contains(u'@') || e.contains(u' ')) msg = bad;
            if (e.contains(u'\'')) msg = QStringLiteral("кавычек в адресе электронной почты быть не должно.");
        };
        mail(e1, QStringLiteral("основной адрес электронной почты занесен некорректно."));
        mail(e2, QStringLiteral("дополнительный адрес электронной почты занесен некорректно."));
    }
    // 2-3.
    if (!var::DateOsnOrg.get().isValid()) msg = QStringLiteral("не указана дата основания организации.");
    if (text("Lpu").isEmpty()) msg = QStringLiteral("не указано наименование организации.");
    // 4-6. The head.
    const QString ruk = text("RukFio");
    if (ruk.contains(u'.'))
        msg = QStringLiteral("ФИО руководителя необходимо указывать полностью.") + kCr +
              QStringLiteral("Например, Иванов Иван Иванович.");
    if (ruk.isEmpty()) msg = QStringLiteral("не указано ФИО руководителя.");
    const QString rukTelef = text("RukTelef");
    if (rukTelef.isEmpty())
        msg = QStringLiteral("не указан номер телефона руководителя.");
    else if (rukTelef.size() > 8)
        msg = QStringLiteral(
            "в номере телефона руководителя необходимо указывать один телефон и без кода города.");
    // 7-10. The keeper of the register.
    const QString otv = text("OtvFio");
    if (otv.contains(u'.'))
        msg = QStringLiteral("ФИО ответственного за ведение Лорвека необходимо указывать полностью.") + kCr +
              QStringLiteral("Например, Иванова Анна Ивановна.");
    if (otv.isEmpty()) msg = QStringLiteral("не указано ФИО ответственного за ведение Лорвека.");
    if (text("OtvDol").isEmpty())
        msg = QStringLiteral("не указана должность ответственного за ведение Лорвека.");
    const QString otvTelef = text("OtvTelef");
    if (otvTelef.isEmpty())
        msg = QStringLiteral("не указан номер телефона ответственного за ведение Лорвека.");
    else if (otvTelef.size() > 8 && !otvTelef.contains(QStringLiteral("доб"), Qt::CaseInsensitive))
        msg = QStringLiteral(
            "в номере телефона ответственного за ведение Лорвека необходимо указывать один телефон и без "
            "кода "
            "города.");
    // 11.
    const QString kod = text("KodTelef");
    if (kod.isEmpty())
        msg = QStringLiteral("не указан телефонный код города.");
    else if (kod.size() <= 3)
        msg = QStringLiteral("телефонный код города указан некорректно.");
    // 12-14. OGRN, INN, KPP.
    const QString ogrn = var::Ogrn.get();
    if (valIsZero(ogrn)) {
        msg = QStringLiteral("ОГРН не должен быть нулевым.");
    } else if (QString m = OkOgrn(ogrn); !m.isEmpty()) {
        msg = m;
    }
    const QString inn = var::InnLpu.get();
    if (valIsZero(inn))
        msg = QStringLiteral("ИНН организации не указан.");
    else if (!OkInnUcher(inn))
        msg = QStringLiteral("ИНН организации указан некорректно.");
    const QString kpp = text("Kpp");
    if (valIsZero(kpp))
        msg = QStringLiteral("КПП не указан.");
    else if (kpp.size() < 9)
        msg = QStringLiteral("КПП указан некорректно.");
    // 15-16.
    const core::Decimal koef = var::rKoef.get();
    if (koef <= core::Decimal(1) || koef >= *core::Decimal::parse(QStringLiteral("1.5")))
        msg = QStringLiteral("районный коэффициент либо не указан, либо указан некорректно.") + kCr +
              QStringLiteral("Вероятные значения 1.15 или 1.25");
    if (var::Index.get() < core::Decimal(100000))
        msg = QStringLiteral("почтовый индекс либо отсутствует, либо указан некорректно.");
    // 17-18. The address.
    if (text("Raion").isEmpty() && text("Gorod").isEmpty() && text("NasPunkt").isEmpty())
        msg = QStringLiteral("не указан адрес организации.");
    if (text("NasPunkt").isEmpty() && text("Ulica").isEmpty())
        msg = QStringLiteral("не указан населенный пункт или улица.");
    return msg;
}

bool NoErrorRecvLpu() {
    const QString msg = NoErrorRecvLpuText();
    if (msg.isEmpty()) return true;
    ErrorMes(QStringLiteral("В форме <Реквизиты организации> (пункт меню <Сервис>) ") + kCr + msg);
    return false;
}

}  // namespace shell
