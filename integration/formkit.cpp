#include "integration/formkit.h"

#include "shell/errorv.h"

namespace formkit {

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
