#pragma once
// Bound controls of the system's dialogs. Each control edits one variable or field, whose name
// is its objectName; controlValue()/setControlValue() read and write any of them as a core::Value
// so that a dialog can copy a Record into its controls and back by name.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

#include "platform/core/decimal.h"
#include "platform/core/value.h"

namespace data {
class Session;
}

namespace forms {

// The system's input masks ("999-999-999 99"): 9 a digit, # a digit, blank or sign, A a letter,
// N a letter or digit, X any character, ! any character shown in capitals; everything else is a
// literal kept in the value. Returns the equivalent Qt input mask (positions may stay blank).
QString qtInputMask(const QString& systemMask);

// Masked text. value() keeps the mask's literals ("123-456-789 01"); a control in which nothing
// has been typed gives the empty text.
class MaskedEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit MaskedEdit(QWidget* parent = nullptr);
    void setSystemMask(const QString& mask);
    QString systemMask() const { return mask_; }
    QString value() const;
    void setValue(const QString& v);
    bool isBlank() const;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    QString mask_;
};

// A date as dd.mm.yyyy; the empty date is allowed. Text that is not a date (31.02.2020) leaves
// the text in place, marks the control and makes valid() false; value() is then the empty date.
class DateEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit DateEdit(QWidget* parent = nullptr);
    QDate value() const;
    void setValue(const QDate& d);
    // Empty or a real date.
    bool valid() const;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void mark();
};

// A number of a given width and scale (N(w,d)); a comma typed into it enters the decimal point.
class NumberEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit NumberEdit(QWidget* parent = nullptr, int width = 10, int decimals = 0);
    void setFormat(int width, int decimals);
    int decimals() const { return decimals_; }
    core::Decimal value() const;
    void setValue(const core::Decimal& d);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    int width_ = 10;
    int decimals_ = 0;
};

// A logical.
class CheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit CheckBox(const QString& caption = {}, QWidget* parent = nullptr);
    bool value() const { return isChecked(); }
    void setValue(bool v) { setChecked(v); }
};

// A combo box over a code dictionary: the list shows the labels in its first column and keeps
// the codes in a second, hidden one ("ColumnWidths" = "w,0"). Code 0 means that no value is given.
class CodeCombo : public QComboBox {
    Q_OBJECT
  public:
    explicit CodeCombo(QWidget* parent = nullptr);
    // Labels of a code dictionary array: the label at index i has code i + 1.
    void setLabels(const QStringList& labels);
    // Explicit (code, label) pairs, as from a dictionary table.
    void setItems(const QList<QPair<int, QString>>& items);
    int code() const;
    void setCode(int code);
    QString label() const { return currentIndex() >= 0 ? currentText() : QString(); }

    int columnCount() const { return 2; }
    // "w1,w2": the widths of the list's columns; a zero width hides its column.
    QString columnWidths() const;
    void setColumnWidths(const QString& widths);
    bool isColumnHidden(int column) const;
    // The width the open list takes: the combo's own width, or more, so that the longest label
    // and every shown column fit in full.
    int popupWidth() const;

    void showPopup() override;

  private:
    // Widens the list's first column to its longest label.
    void fitColumns();
    QList<int> widths_;
};

// An option group: buttons 1..n placed at design positions inside the group; value() is the
// number of the chosen button, 0 when none is chosen.
class OptionGroup : public QFrame {
    Q_OBJECT
  public:
    explicit OptionGroup(QWidget* parent = nullptr);
    QRadioButton* addButton(const QString& caption, const QRect& geometry);
    const QList<QRadioButton*>& buttons() const { return buttons_; }
    int value() const;
    void setValue(int v);

  signals:
    void valueChanged(int value);

  private:
    QList<QRadioButton*> buttons_;
};

// A page frame: pages whose controls are placed at design positions. The frame reports every
// resize, so that the dialog can lay out the pages again.
class PageFrame : public QTabWidget {
    Q_OBJECT
  public:
    explicit PageFrame(QWidget* parent = nullptr);
    // A new page (objectName = name) with the caption on its tab.
    QWidget* addPage(const QString& name, const QString& caption);
    QWidget* page(int i) const { return widget(i); }
    // The size that the pages' controls are placed in.
    QSize pageSize() const;
    // The font of the tab captions (the pages' own font).
    void setCaptionFont(const QFont& f);
    QFont captionFont() const;

  signals:
    void resized();

  protected:
    void resizeEvent(QResizeEvent* e) override;
};

// A picture stretched over the control.
class Picture : public QLabel {
    Q_OBJECT
  public:
    explicit Picture(QWidget* parent = nullptr);
    void setPicture(const QString& path);
    QString picture() const { return path_; }

  private:
    QString path_;
};

// Reads/writes a bound control as a Value (text, number, date, logical, code number).
// Other widgets: QLineEdit as text; anything else throws core::Error.
core::Value controlValue(const QWidget* w);
void setControlValue(QWidget* w, const core::Value& v);

// Whether a control edits a number: a NumberEdit, a spin box, or a control whose objectName
// the installed resolver (the variables store and the current cursor's fields) reports as numeric.
bool isNumericControl(const QWidget* w);
using NumericNameResolver = std::function<bool(const QString& name)>;
void setNumericNameResolver(NumericNameResolver r);
// The resolver over a data session: a variable of the name that holds a number, else a numeric
// field (N, F, I, Y, B) of that name in the selected cursor.
NumericNameResolver sessionNumericNames(data::Session& s);

}  // namespace forms
