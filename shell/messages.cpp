/*
 * Shows the user's messages and confirmations through the current forms::Dialogs, clearing the
 * wait window before each. Continue also consults the editing right that SetModify stores in the
 * run's variables.
 */
#include "shell/messages.h"

#include "platform/forms/dialogs.h"
#include "shell/variables.h"

namespace {

const QString kMessage = QStringLiteral("Сообщение");
const QString kError = QStringLiteral("Ошибка");
const QString kRefused = QStringLiteral("Ошибочное действие!");
}  // namespace

bool Modify() {
    return shell::var::Modify.get();
}
void SetModify(bool on) {
    shell::var::Modify.set(on);
}

void OkMes(const QString& text) {
    forms::Dialogs& d = forms::dialogs();
    d.clearWait();
    d.message(kMessage, text, forms::Icon::None);
}

void OkMesAlarm(const QString& text) {
    forms::Dialogs& d = forms::dialogs();
    d.clearWait();
    d.message(kMessage, text, forms::Icon::Stop);
}

void ErrorMes(const QString& text) {
    forms::Dialogs& d = forms::dialogs();
    d.clearWait();
    d.message(kError, kRefused + QLatin1Char('\r') + text, forms::Icon::Stop);
}

bool Continue(const QString& text) {
    forms::Dialogs& d = forms::dialogs();
    d.clearWait();
    // The right is tested before the question is put, so a caller that acts only on true needs no
    // check of its own.
    if (!Modify()) {
        d.message(kError,
                  kRefused + QLatin1Char('\r') + QStringLiteral("У Вас нет прав на редактирование базы"),
                  forms::Icon::Stop);
        return false;
    }
    forms::Question q;
    q.title = QStringLiteral("Предупреждение");
    // `text` completes this sentence, hence the trailing space: "изменить отчетный месяц ?" is a
    // typical ending.
    q.text = QStringLiteral("Вы действительно хотите ") + text;
    q.icon = forms::Icon::Question;
    q.buttons = forms::Buttons::OkCancel;
    q.defaultButton = forms::Button::Cancel;
    return d.ask(q) == forms::Button::Ok;
}
