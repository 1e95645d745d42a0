/*
 * Implements the dialogs' input controls and moves their contents in and out as core::Value.
 * controlValue() and setControlValue() find the control's class by qobject_cast and hand over to
 * that class's own accessors, so a caller needs only the widget. The line edits rest on Qt input
 * masks and validators, the code combo on a two-column model. isNumericControl() also asks a
 * process-wide resolver, which must be installed before a plain text control can count as numeric
 * by its name.
 */
#include "platform/forms/controls.h"

#include <QAbstractSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "platform/data/session.h"

namespace forms {

// ---- masks

QString qtInputMask(const QString& systemMask) {
    // Characters with a meaning in a Qt mask; as literals they need a backslash. The mask B-99
    // becomes \B-00: B is escaped, the hyphen passes, each 9 turns into an optional digit.
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    QString r;
    for (QChar c : systemMask) {
        switch (c.unicode()) {
            case '9':
                r += QLatin1Char('0');
                break;
            case '#':
                r += QLatin1Char('#');
                break;
            case 'A':
                r += QLatin1Char('a');
                break;
            case 'N':
                r += QLatin1Char('n');
                break;
            case 'X':
                r += QLatin1Char('x');
                break;
            case '!':
                // > turns capitals on, x takes one optional character, and the closing ! ends the
                // case conversion, so later positions keep the case typed.
                r += QStringLiteral(">x!");
                break;
            default:
                if (qtSpecial.contains(c)) r += QLatin1Char('\\');
                r += c;
        }
    }
    return r;
}

namespace {
// Tests characters of the system mask, where each one stands for one displayed position; Qt's
// escapes and case switches would shift the index. The set must match the input cases of
// qtInputMask().
bool isInputPosition(QChar m) {
    return m == QLatin1Char('9') || m == QLatin1Char('#') || m == QLatin1Char('A') || m == QLatin1Char('N') ||
           m == QLatin1Char('X') || m == QLatin1Char('!');
}

// A click into a mask in which nothing has been typed puts the cursor at its first input
// position, wherever the click fell: typing then fills the mask from its start.
void toFirstInputIfBlank(QLineEdit* e, const QString& mask, bool blank) {
    if (!blank || e->selectedText().size() > 0) return;
    int first = 0;
    while (first < mask.size() && !isInputPosition(mask[first])) ++first;
    // In the mask (999) the loop stops at 1, behind the bracket; a mask without input positions
    // gives 0.
    e->setCursorPosition(first < mask.size() ? first : 0);
}
}  // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {}

void MaskedEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    toFirstInputIfBlank(this, mask_, isBlank());
}

void MaskedEdit::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    toFirstInputIfBlank(this, mask_, isBlank());
}

void MaskedEdit::setSystemMask(const QString& mask) {
    mask_ = mask;
    setInputMask(qtInputMask(mask));
}

// Only input positions count: an untouched 999-999 shows just its hyphen and is blank. Spaces
// typed into X positions leave it blank too.
bool MaskedEdit::isBlank() const {
    const QString t = displayText();
    if (mask_.isEmpty()) return t.trimmed().isEmpty();
    for (int i = 0; i < mask_.size() && i < t.size(); ++i)
        if (isInputPosition(mask_[i]) && t[i] != QLatin1Char(' ')) return false;
    return true;
}

QString MaskedEdit::value() const {
    // displayText() keeps the spaces of unfilled positions, which text() would drop, so each
    // character typed stays at its place in the mask.
    return isBlank() ? QString() : displayText();
}

void MaskedEdit::setValue(const QString& v) {
    if (v.trimmed().isEmpty())
        clear();
    else
        setText(v);
}

// ---- dates

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("00.00.0000"));
    connect(this, &QLineEdit::textChanged, this, &DateEdit::mark);
}

QDate DateEdit::value() const {
    return core::ctod(displayText());
}

void DateEdit::setValue(const QDate& d) {
    if (d.isValid())
        setText(core::dtoc(d));
    else
        clear();
    // setText() and clear() signal only a changed text, so the mark is brought up to date here as
    // well.
    mark();
}

void DateEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    // A null date alone could also mean wrong text; together with valid() it means that nothing is
    // typed. The mask is in system form because isInputPosition() knows 9, not Qt's 0.
    toFirstInputIfBlank(this, QStringLiteral("99.99.9999"), value().isNull() && valid());
}

void DateEdit::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    toFirstInputIfBlank(this, QStringLiteral("99.99.9999"), value().isNull() && valid());
}

bool DateEdit::valid() const {
    const QString t = displayText();
    QString digits = t;
    digits.remove(QLatin1Char('.'));
    if (digits.trimmed().isEmpty()) return true;
    return core::ctod(t).isValid();
}

void DateEdit::mark() {
    // Only complete text that is still no date is marked; half-typed text is not an error yet.
    const bool complete = !displayText().contains(QLatin1Char(' '));
    setProperty("invalidDate", complete && !valid());
    QPalette p = palette();
    p.setColor(QPalette::Text, property("invalidDate").toBool() ? Qt::red : QPalette().color(QPalette::Text));
    setPalette(p);
}

// ---- numbers

NumberEdit::NumberEdit(QWidget* parent, int width, int decimals) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFormat(width, decimals);
}

void NumberEdit::setFormat(int width, int decimals) {
    width_ = width;
    decimals_ = decimals;
    // The point and the decimals come out of the width: N(10,2) leaves 10 - 3 = 7 whole digits.
    // The pattern allows a minus on top of them, but setMaxLength(10) limits the whole text, so a
    // negative number with both decimals has room for six.
    int whole = width - (decimals > 0 ? decimals + 1 : 0);
    if (whole < 1) whole = 1;
    QString re = QStringLiteral("^-?\\d{0,%1}").arg(whole);
    if (decimals > 0) re += QStringLiteral("(\\.\\d{0,%1})?").arg(decimals);
    re += QLatin1Char('$');
    setValidator(new QRegularExpressionValidator(QRegularExpression(re), this));
    setMaxLength(width);
}

core::Decimal NumberEdit::value() const {
    auto d = core::Decimal::parse(text());
    return d ? *d : core::Decimal();
}

void NumberEdit::setValue(const core::Decimal& d) {
    setText(d.toString(decimals_));
}

void NumberEdit::keyPressEvent(QKeyEvent* e) {
    if (e->text() == QStringLiteral(",")) {
        // The validator refuses a comma, so a point goes through the normal key handling in its
        // place.
        QKeyEvent point(e->type(), Qt::Key_Period, e->modifiers(), QStringLiteral("."));
        QLineEdit::keyPressEvent(&point);
        // Key propagation goes by the original event, so the substitute's outcome is copied onto
        // it.
        e->setAccepted(point.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void NumberEdit::focusOutEvent(QFocusEvent* e) {
    // Rewrites a parsable number at the control's scale; other text stays as typed. The base
    // handler emits editingFinished, so this comes first to let listeners see the final text.
    if (core::Decimal::parse(text())) setValue(value());
    QLineEdit::focusOutEvent(e);
}

// ---- check box

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

// ---- code combo

CodeCombo::CodeCombo(QWidget* parent) : QComboBox(parent) {
    // The other methods cast model() and view() statically to the types set here and count on
    // column 0 for the label and column 1 for the code.
    auto* model = new QStandardItemModel(0, 2, this);
    setModel(model);
    auto* view = new QTableView(this);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    view->horizontalHeader()->setStretchLastSection(false);
    setView(view);
    setModelColumn(0);
    // setView() hands the model to the view; before that there is no column to hide.
    view->setColumnHidden(1, true);
}

void CodeCombo::setLabels(const QStringList& labels) {
    QList<QPair<int, QString>> items;
    for (int i = 0; i < labels.size(); ++i) items.append({i + 1, labels[i]});
    setItems(items);
}

void CodeCombo::setItems(const QList<QPair<int, QString>>& items) {
    auto* m = static_cast<QStandardItemModel*>(model());
    // clear() would also remove the columns, and with them their widths and hiding.
    m->removeRows(0, m->rowCount());
    for (const auto& [code, label] : items) {
        auto* c = new QStandardItem(QString::number(code));
        c->setData(code, Qt::UserRole);
        m->appendRow({new QStandardItem(label), c});
    }
    // QComboBox selects the first row added to an empty list by itself; a fresh list starts
    // without a choice.
    setCurrentIndex(-1);
    setColumnWidths(columnWidths());
}

int CodeCombo::code() const {
    if (currentIndex() < 0) return 0;
    auto* m = static_cast<QStandardItemModel*>(model());
    return m->item(currentIndex(), 1)->data(Qt::UserRole).toInt();
}

// The first row wins when codes repeat. Code 0 or a code not in the list clears the choice, and
// code() then returns 0.
void CodeCombo::setCode(int code) {
    auto* m = static_cast<QStandardItemModel*>(model());
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->item(r, 1)->data(Qt::UserRole).toInt() == code && code != 0) {
            setCurrentIndex(r);
            return;
        }
    setCurrentIndex(-1);
}

QString CodeCombo::columnWidths() const {
    QStringList parts;
    for (int w : widths_) parts.append(QString::number(w));
    return parts.join(QLatin1Char(','));
}

// "200" sizes the label column and leaves the codes hidden; "0,60" shows the codes alone. An empty
// text keeps the label column visible at its present width. Empty parts are skipped, so ",60"
// applies to the first column.
void CodeCombo::setColumnWidths(const QString& widths) {
    widths_.clear();
    for (const QString& p : widths.split(QLatin1Char(','), Qt::SkipEmptyParts))
        widths_.append(p.trimmed().toInt());
    auto* v = static_cast<QTableView*>(view());
    for (int c = 0; c < 2; ++c) {
        // The code column stays hidden unless a width is given for it.
        const int w = c < widths_.size() ? widths_[c] : (c == 0 ? -1 : 0);
        v->setColumnHidden(c, w == 0);
        if (w > 0) v->setColumnWidth(c, w);
    }
}

bool CodeCombo::isColumnHidden(int column) const {
    return static_cast<QTableView*>(view())->isColumnHidden(column);
}

void CodeCombo::fitColumns() {
    auto* v = static_cast<QTableView*>(view());
    if (v->isColumnHidden(0)) return;
    v->ensurePolished();
    const QFontMetrics fm(v->font());
    // A cell's text stands inside the style's focus frame margins on both sides.
    const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1) + 6;
    int longest = 0;
    for (int r = 0; r < count(); ++r) longest = std::max(longest, fm.horizontalAdvance(itemText(r)));
    // The given width is a lower limit: with 100 given, a longest label of 130 and a margin of 12,
    // the column gets 142.
    const int given = widths_.isEmpty() ? 0 : widths_[0];
    v->setColumnWidth(0, std::max(given, longest + margin));
}

// Adds up the columns as they stand, so showPopup() calls fitColumns() first. The scroll bar
// counts only when the list has more rows than it shows at once.
int CodeCombo::popupWidth() const {
    auto* v = static_cast<QTableView*>(view());
    int w = 0;
    for (int c = 0; c < 2; ++c)
        if (!v->isColumnHidden(c)) w += v->columnWidth(c);
    w += 2 * v->frameWidth();
    if (count() > maxVisibleItems()) w += v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    return std::max(width(), w);
}

void CodeCombo::showPopup() {
    fitColumns();
    auto* v = static_cast<QTableView*>(view());
    const int w = popupWidth();
    // The labels' column fills a list that the combo's own width makes wider than the columns,
    // so that the marked row is marked across.
    if (!v->isColumnHidden(0) && v->isColumnHidden(1)) {
        // With a combo 200 wide, a column of 142 and a frame of 1, w is 200 and the column grows
        // to 198. The next opening starts again from fitColumns().
        int inner = w - 2 * v->frameWidth();
        if (count() > maxVisibleItems())
            inner -= v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
        if (inner > v->columnWidth(0)) v->setColumnWidth(0, inner);
    }
    v->setMinimumWidth(w);
    QComboBox::showPopup();
}

// ---- option group

OptionGroup::OptionGroup(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
}

QRadioButton* OptionGroup::addButton(const QString& caption, const QRect& geometry) {
    auto* b = new QRadioButton(caption, this);
    b->setObjectName(QStringLiteral("Option%1").arg(buttons_.size() + 1));
    b->setGeometry(geometry);
    buttons_.append(b);
    // A change switches one button off and another on; passing on only the latter makes a move
    // from 2 to 3 emit a single 3. Clearing the group emits nothing.
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
        if (on) emit valueChanged(value());
    });
    return b;
}

int OptionGroup::value() const {
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return i + 1;
    return 0;
}

void OptionGroup::setValue(int v) {
    if (v >= 1 && v <= buttons_.size()) {
        buttons_[v - 1]->setChecked(true);
        return;
    }
    for (QRadioButton* b : buttons_) {
        // Qt refuses to uncheck the chosen button of an exclusive set, so exclusivity is lifted
        // for the moment.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

// ---- page frame

PageFrame::PageFrame(QWidget* parent) : QTabWidget(parent) {}

QWidget* PageFrame::addPage(const QString& name, const QString& caption) {
    auto* p = new QWidget;
    p->setObjectName(name);
    addTab(p, caption);
    return p;
}

QSize PageFrame::pageSize() const {
    // Hidden pages may still have an older size, so the current one is asked; without pages the
    // size is invalid.
    return currentWidget() ? currentWidget()->size() : QSize();
}

void PageFrame::setCaptionFont(const QFont& f) {
    tabBar()->setFont(f);
}

QFont PageFrame::captionFont() const {
    return tabBar()->font();
}

void PageFrame::resizeEvent(QResizeEvent* e) {
    // The base class lays out the page first, so that listeners of resized() read the new
    // pageSize().
    QTabWidget::resizeEvent(e);
    emit resized();
}

// ---- picture

Picture::Picture(QWidget* parent) : QLabel(parent) {
    setScaledContents(true);
}

void Picture::setPicture(const QString& path) {
    path_ = path;
    setPixmap(QPixmap(path));
}

// ---- values by name

core::Value controlValue(const QWidget* w) {
    // Derived classes are tested before their bases: a CodeCombo caught as QComboBox would give
    // its label instead of its code. A null w fails every cast and ends in the error with an empty
    // name.
    if (auto* c = qobject_cast<const CodeCombo*>(w)) return core::Value(c->code());
    if (auto* g = qobject_cast<const OptionGroup*>(w)) return core::Value(g->value());
    if (auto* c = qobject_cast<const QCheckBox*>(w)) return core::Value(c->isChecked());
    if (auto* n = qobject_cast<const NumberEdit*>(w)) return core::Value(n->value());
    if (auto* d = qobject_cast<const DateEdit*>(w)) return core::Value(d->value());
    if (auto* m = qobject_cast<const MaskedEdit*>(w)) return core::Value(m->value());
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return core::Value(e->text());
    if (auto* c = qobject_cast<const QComboBox*>(w)) return core::Value(c->currentText());
    throw core::Error(QStringLiteral("Элемент %1 не хранит значения").arg(w ? w->objectName() : QString()));
}

void setControlValue(QWidget* w, const core::Value& v) {
    if (auto* c = qobject_cast<CodeCombo*>(w)) return c->setCode(v.toInt());
    if (auto* g = qobject_cast<OptionGroup*>(w)) return g->setValue(v.toInt());
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return c->setChecked(v.isNumber() ? !v.num().isZero() : v.logical());
    if (auto* n = qobject_cast<NumberEdit*>(w)) return n->setValue(v.num());
    if (auto* d = qobject_cast<DateEdit*>(w)) return d->setValue(v.date());
    if (auto* m = qobject_cast<MaskedEdit*>(w)) return m->setValue(v.text());
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setText(v.text());
    // A combo that is not editable selects the entry with this text and keeps its present choice
    // when there is none.
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->setCurrentText(v.text());
    throw core::Error(QStringLiteral("Элемент %1 не хранит значения").arg(w ? w->objectName() : QString()));
}

namespace {
NumericNameResolver& resolver() {
    static NumericNameResolver r;
    return r;
}
}  // namespace

bool isNumericControl(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const NumberEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
    // A text control bound to a numeric variable or field by its name.
    if (qobject_cast<const QLineEdit*>(w) && !qobject_cast<const MaskedEdit*>(w) &&
        !qobject_cast<const DateEdit*>(w) && !w->objectName().isEmpty() && resolver())
        return resolver()(w->objectName());
    return false;
}

void setNumericNameResolver(NumericNameResolver r) {
    resolver() = std::move(r);
}

NumericNameResolver sessionNumericNames(data::Session& s) {
    // The session is held by reference and must outlive the installed resolver. Its current cursor
    // is looked up at each call, so the answer follows the selection.
    return [&s](const QString& name) {
        // A variable of that name decides alone: one holding text gives false even if a numeric
        // field shares the name.
        if (const core::Value* v = s.variables().find(name)) return v->isNumber();
        if (const data::Cursor* c = s.currentOrNull()) {
            const int f = c->fieldIndex(name);
            if (f >= 0) return QByteArrayLiteral("NFIYB").contains(c->fields()[size_t(f)].type);
        }
        return false;
    };
}

}  // namespace forms
