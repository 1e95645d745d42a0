/*
 * Shows a dictionary in a grid, optionally narrowed by a search text, and hands back the chosen
 * code and name. WithDictionary lends out the cursor under a state guard and clears the shared
 * search text, so a picker on that cursor belongs inside its callback. The picker filters and
 * moves that same cursor, and Choose copies the current row into `chosen` before accepting.
 * regvar::StrPoisk carries the search text, and regvar::ModiKarta is raised on a choice.
 */
#include "personal_file/framework/picker.h"

#include <QKeyEvent>
#include <QLabel>

#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace pf {

DictionaryPicker::DictionaryPicker(data::Cursor& dict, const QString& title, int designWidth,
                                   int designHeight, const QString& codeField, const QString& nameField,
                                   Filter filter, bool withSearch, const std::vector<Column>& columns,
                                   int gridTop)
    : myform(designWidth, designHeight),
      dict_(dict),
      codeField_(codeField),
      nameField_(nameField),
      filter_(std::move(filter)) {
    setWindowTitle(title);
    int top = gridTop;
    if (withSearch) {
        auto* label = new QLabel(QStringLiteral("Строка поиска"), this);
        label->setGeometry(10, 12, 110, 22);
        StrPoisk = new QLineEdit(this);
        StrPoisk->setObjectName(QStringLiteral("StrPoisk"));
        StrPoisk->setText(regvar::StrPoisk.get());
        StrPoisk->setGeometry(125, 10, designWidth - 135, 24);
        connect(StrPoisk, &QLineEdit::editingFinished, this, [this] {
            // editingFinished comes on Enter and again on loss of focus, so the flag is cleared
            // before searching: the second signal, or one caused by the message box, does not
            // search again.
            if (StrPoisk->isModified()) {
                StrPoisk->setModified(false);
                Search();
            }
        });
    }
    grid_ = new forms::Grid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    auto* model = new forms::CursorModel(dict_, grid_);
    for (const Column& c : columns) model->addColumn(c.header, c.expression);
    grid_->setCursorModel(model);
    // The 48 below the grid leaves room for the button: the grid ends at designHeight - 48 and
    // Vibrat starts 12 lower.
    grid_->setGeometry(10, top, designWidth - 20, designHeight - top - 48);
    for (size_t i = 0; i < columns.size(); ++i) grid_->setColumnWidth(int(i), columns[i].width);
    Vibrat = new QPushButton(QStringLiteral("Выбрать"), this);
    Vibrat->setObjectName(QStringLiteral("Vibrat"));
    Vibrat->setGeometry(designWidth - 200, designHeight - 36, 90, 27);
    connect(Vibrat, &QPushButton::clicked, this, [this] { Choose(); });
    applyFilter();
    dict_.goTop();
    grid_->refresh();
}

void DictionaryPicker::Init() {
    myform::Init();
    grid_->syncToCursor();
    grid_->setFocus();
}

void DictionaryPicker::applyFilter() {
    const QString search = StrPoisk ? StrPoisk->text() : QString();
    regvar::StrPoisk = search;
    // The filter and search text are captured by value, so the cursor's filter needs nothing from
    // the picker itself. An empty Filter accepts every row.
    Filter f = filter_;
    dict_.setFilter([f, search](const data::Cursor& c) { return !f || f(c, search); });
}

bool DictionaryPicker::Search() {
    applyFilter();
    dict_.goTop();
    grid_->refresh();
    if (dict_.eof()) {
        ErrorMes(QStringLiteral("Элементы отсутствуют."));
        if (StrPoisk) StrPoisk->setFocus();
        return false;
    }
    return true;
}

bool DictionaryPicker::Choose() {
    // With no current row, as after a search that found nothing, the dialog stays open.
    if (dict_.eof()) return false;
    chosen = data::Record();
    chosen.set(codeField_, dict_.value(codeField_));
    chosen.set(nameField_, dict_.value(nameField_));
    regvar::ModiKarta = true;
    accept();
    return true;
}

bool DictionaryPicker::KeyPress(QKeyEvent* e) {
    // The grid's Tab and Enter are taken here before the base class sees them.
    if (focusWidget() == grid_) {
        if (e->key() == Qt::Key_Tab) {
            Vibrat->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            Choose();
            return true;
        }
    }
    return myform::KeyPress(e);
}

void WithDictionary(const QString& alias, const QString& order,
                    const std::function<void(data::Cursor&)>& open) {
    data::Cursor& dict = shell::Sess().cursor(alias);
    data::CursorState keep(dict);
    regvar::StrPoisk = QString();
    if (!order.isEmpty()) dict.setOrder(order);
    open(dict);
}

bool MatchesSearch(const QString& search, const QString& name, const QString& other) {
    const QString s = search.trimmed();
    // Blanks around the search text are ignored; a blank text matches every row.
    if (s.isEmpty()) return true;
    return name.contains(s, Qt::CaseInsensitive) ||
           (!other.isEmpty() && other.contains(s, Qt::CaseInsensitive));
}

}  // namespace pf
