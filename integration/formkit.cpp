/*
 * Serves the import code around its own work: a file is read to bytes or refused with a message, a
 * scope object tidies up a temporary cursor, and the dialogs get their labels, buttons and
 * check-box column.
 */
#include "integration/formkit.h"

#include <QDir>
#include <QFile>

#include "platform/data/session.h"
#include "shell/errorv.h"
#include "shell/messages.h"

namespace formkit {

std::optional<QByteArray> ReadImportFile(const QString& path) {
    QFile f(path);
    QByteArray bytes;
    // The error is looked at after readAll because a read that breaks off still returns the bytes
    // it got, and half a file must not pass for a whole one.
    if (!f.open(QIODevice::ReadOnly) || (bytes = f.readAll(), f.error() != QFileDevice::NoError)) {
        ErrorMes(QStringLiteral("Файл ") + QDir::toNativeSeparators(path) +
                 QStringLiteral(" не может быть прочитан: ") + f.errorString() + QStringLiteral("."));
        return std::nullopt;
    }
    return bytes;
}

TempCursorScope::TempCursorScope(data::Session& session, const QString& alias, int selected)
    : session_(session), alias_(alias), selected_(selected) {}

TempCursorScope::~TempCursorScope() {
    // The cursor is closed first, so that the selection made last is the caller's area.
    session_.close(alias_);
    session_.select(selected_);
}

QLabel* note(const QString& text, QWidget* parent, const QRect& g) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setGeometry(g);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& g,
                    std::function<void()> f) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(g);
    // The parent is also the connection's context, so the captured pointer is not used once the
    // dialog is gone.
    QObject::connect(b, &QPushButton::clicked, parent, [parent, name, f] {
        shell::RunHandler(parent->objectName() + QLatin1Char('.') + QString::fromLatin1(name), f);
    });
    return b;
}

QVariant CheckFirstModel::data(const QModelIndex& index, int role) const {
    if (index.column() == 0) {
        if (role == Qt::CheckStateRole)
            return forms::CursorModel::data(index, Qt::DisplayRole).toString() == QLatin1String("1")
                       ? Qt::Checked
                       : Qt::Unchecked;
        if (role == Qt::DisplayRole) return QVariant();
    }
    return forms::CursorModel::data(index, role);
}

}  // namespace formkit
