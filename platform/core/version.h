#pragma once
// The program's version text, "Версия yy.mm.dd(nn)": the release date and build number set by
// hand for each release.
#include <QDate>
#include <QString>

namespace core {

QString versionText();
// The twelve characters after "Версия ": what a freshly made data folder stores as its version.
QString versionTail();
// The release date read from the version text.
QDate buildDate();

}  // namespace core
