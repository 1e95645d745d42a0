#pragma once
// The program's version text, "Версия yy.mm.dd(nn)", fixed when the program is built.
#include <QDate>
#include <QString>

namespace core {

QString versionText();
// The twelve characters after "Версия ": what a freshly made data folder stores as its version.
QString versionTail();
// The build date read from the version text.
QDate buildDate();

}  // namespace core
