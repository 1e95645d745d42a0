#pragma once
// The four message procedures through which the system tells the user everything. Each clears
// the wait window first and goes through the current forms::Dialogs. A line break inside a text
// is CR.
#include <QString>

// Information: the text, no icon, OK, title "Сообщение".
void OkMes(const QString& text);
// Warning: the text, stop icon, OK, title "Сообщение".
void OkMesAlarm(const QString& text);
// A refused action: "Ошибочное действие!", CR, the text; stop icon, title "Ошибка".
void ErrorMes(const QString& text);
// Confirmation "Вы действительно хотите " + text with OK and Cancel (Cancel the default), title
// "Предупреждение"; true only for OK. Without editing rights it refuses instead and returns false.
bool Continue(const QString& text);

// The editing right of the run (the setting Modify read at start-up); true until the start-up
// sets it.
bool Modify();
void SetModify(bool on);
