#pragma once
// A dictionary picker of the personal file and the caller's steps around it. The caller empties
// the code and the name, sets the dictionary's order, opens the picker (which filters by the
// section's predicate and, where it has one, the search box) and afterwards finds the dictionary
// back in its key order without a filter. The picker leaves the chosen row's code and name in
// `chosen` (empty when it was closed without a choice). Filters are predicates over the row and
// the search text, never a text made of what the user typed.
#include <QLineEdit>
#include <QString>
#include <functional>

#include "common/myform.h"
#include "platform/data/variables.h"
#include "platform/forms/grid.h"

namespace data {
class Cursor;
}

namespace pf {

class DictionaryPicker : public myform {
    Q_OBJECT
  public:
    using Filter = std::function<bool(const data::Cursor& row, const QString& search)>;
    struct Column {
        QString header;
        QString expression;
        int width;
    };

    // `codeField`, `nameField`: what "Выбрать" leaves. `withSearch`: the box "Строка поиска".
    DictionaryPicker(data::Cursor& dict, const QString& title, int designWidth, int designHeight,
                     const QString& codeField, const QString& nameField, Filter filter, bool withSearch,
                     const std::vector<Column>& columns, int gridTop = 40);

    // The chosen row's code and name; empty while nothing was chosen.
    data::Record chosen;

    QLineEdit* StrPoisk = nullptr;
    QPushButton* Vibrat = nullptr;
    forms::Grid* grid() const { return grid_; }
    data::Cursor& dict() const { return dict_; }

    // Applies the filter with the search text and goes to the first row; false (after
    // "Элементы отсутствуют.", the focus kept in the box) when no row is left.
    bool Search();
    // "Выбрать": accept() and true when the choice was taken.
    virtual bool Choose();

  protected:
    void Init() override;
    bool KeyPress(QKeyEvent* e) override;
    void applyFilter();

  private:
    data::Cursor& dict_;
    QString codeField_, nameField_;
    Filter filter_;
    forms::Grid* grid_ = nullptr;
};

// The caller's steps: the dictionary ordered by `order`, the picker run by `open`, then the
// dictionary's order, filter and row as they were (its key order, no filter).
void WithDictionary(const QString& alias, const QString& order,
                    const std::function<void(data::Cursor&)>& open);

// Whether a name or short name holds the search text, trimmed and ignoring case (every row
// passes an empty search).
bool MatchesSearch(const QString& search, const QString& name, const QString& other = QString());

}  // namespace pf
