/*
 * Asks the user for a folder or file and shows one message, passing answers back as return values
 * or through the shared var fields. ShowInformZapros prepares those fields, the dialog's
 * constructor reads them, and OnProdolg writes the outcome before closing.
 */
#include "shell/commondlg.h"

#include <QLabel>

#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/variables.h"
#include "shell/workareas.h"

namespace shell {

QString MyGetDir() {
    QString start = ProgramDir();
    QString dir = forms::dialogs().folder(QStringLiteral("Выбор папки"), start);
    if (dir.isEmpty()) return QString();
    if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\'))) dir += QLatin1Char('/');
    return dir;
}

InformZapros::InformZapros() : myform(520, 300) {
    setObjectName(QStringLiteral("InformZapros"));
    setWindowTitle(QStringLiteral("Сообщение"));
    StrZapr = new QPlainTextEdit(this);
    StrZapr->setObjectName(QStringLiteral("StrZapr"));
    StrZapr->setReadOnly(true);
    StrZapr->setPlainText(forms::displayText(var::StrZapr.get().trimmed()));
    StrZapr->setGeometry(12, 12, 496, 190);
    NotOkStrZapr =
        new QCheckBox(QStringLiteral("Больше не отображать это сообщение (некорректность исправлена)"), this);
    NotOkStrZapr->setObjectName(QStringLiteral("NotOkStrZapr"));
    // Set before toggled is connected below, so this initial state is not written back to
    // var::NotOkStrZapr.
    NotOkStrZapr->setChecked(var::NotOkStrZapr.get());
    NotOkStrZapr->setEnabled(false);
    NotOkStrZapr->setGeometry(12, 212, 496, 24);
    Prodolg = new QPushButton(QStringLiteral("Продолжить"), this);
    Prodolg->setObjectName(QStringLiteral("Prodolg"));
    Prodolg->setGeometry(140, 255, 110, 28);
    Exit->setGeometry(270, 255, 110, 28);
    connect(NotOkStrZapr, &QCheckBox::toggled, this, [](bool on) { var::NotOkStrZapr.set(on); });
    connect(Prodolg, &QPushButton::clicked, this,
            [this] { RunHandler(QStringLiteral("InformZapros.Prodolg"), [this] { OnProdolg(); }); });
}

void InformZapros::OnProdolg() {
    if (NotOkStrZapr->isChecked()) {
        if (data::Cursor* comp = Sess().cursorIn(kAreaComplect)) {
            comp->refresh();
            comp->goTop();
            // An empty table has no row to write; the flag in memory is cleared below all the
            // same.
            if (!comp->eof()) {
                comp->setValue(QStringLiteral("OkStrZapr"), core::Value(false));
                comp->commit();
            }
        }
        var::OkStrZapr.set(false);
    }
    close();
}

void ShowInformZapros() {
    if (!var::OkStrZapr.get() || var::StrZapr.get().trimmed().isEmpty()) return;
    // Must come before the dialog is built, because the constructor copies this value into the
    // check box.
    var::NotOkStrZapr.set(false);
    InformZapros dlg;
    dlg.exec();
}

QString PickFixedFile(const QString& fixed, const QString& title, const QString& filter) {
    // The question is asked only when the file exists; a missing file and a refusal both lead to
    // the open-file dialog.
    if (core::fileExists(fixed) &&
        Continue(QStringLiteral("загрузить файл ") + core::shownPath(fixed) + QStringLiteral(" ?")))
        return core::findCaseInsensitive(core::mapPath(fixed));
    return forms::dialogs().openFile(title, core::mapPath(QStringLiteral("C:\\")), filter);
}

}  // namespace shell
