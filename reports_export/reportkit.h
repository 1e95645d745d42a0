#pragma once
// What the report print procedures share: the post dictionary read once per print, the register's
// rows as typed rows inside a filter, a temporary cursor closed whichever way a print ends, the
// age test of a date, and the placing of a dialog's "Печать" and "Выйти".
#include <QDate>
#include <QHash>
#include <QPushButton>
#include <QString>
#include <functional>

#include "platform/data/cursor.h"
#include "register/lorvekrow.h"

namespace reports {

// A post of rDol as the reports read it.
struct PostInfo {
    int Status = 0;
    int cGrupDol = 0;
    int CodPosVse = 0;
};

// rDol read once, whatever its order, filter and record (all left as they were).
class PostDict {
  public:
    PostDict();
    // nullptr for a post the dictionary does not hold.
    const PostInfo* find(int cDol) const;
    // The post's group, 0 for a post the dictionary does not hold.
    int status(int cDol) const;
    // Every post in the dictionary's order by cDol.
    const QList<int>& posts() const { return order_; }

  private:
    QHash<int, PostInfo> posts_;
    QList<int> order_;
};

// A filter over the register that reads the row as a LorvekRow.
data::Cursor::Predicate LorvekWhere(std::function<bool(const LorvekRow&)> condition);

// A temporary cursor made by UseTempPrg and selected; closed when the guard goes.
class TempCursor {
  public:
    explicit TempCursor(const QString& name);
    ~TempCursor();
    TempCursor(const TempCursor&) = delete;
    TempCursor& operator=(const TempCursor&) = delete;
    data::Cursor& operator*() const { return *cursor_; }
    data::Cursor* operator->() const { return cursor_; }
    // Makes it the report cursor again (after other areas were selected).
    void select() const;

  private:
    data::Cursor* cursor_;
    QString alias_;
};

// A date is older than five years at `at` when its age, days / 365.25, is above 5; in whole
// numbers, 4 × days > 7305.
bool OlderThanFive(const QDate& date, const QDate& at);

// The shell's label arrays say nothing of the groups of posts that rDol.cGrupDol holds.
extern const QStringList kGrupDolLabels;

// "Печать" and the base class's "Выйти" side by side at a dialog's design row `top`.
QRect PrintPlace(int top);
void PlaceExit(QPushButton* exit, int top);

}  // namespace reports
