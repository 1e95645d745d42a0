#include "common/resizable.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QTableView>
#include <cmath>

#include "common/myform.h"
#include "platform/forms/controls.h"

bool R800x600For(int screenWidth, int screenHeight) {
    return screenHeight > 0 && double(screenWidth) / double(screenHeight) >= 1.3333333333333333;
}

double LimitFontSize(double size) {
    if (size <= 4) return 4;
    if (size > 127) return 127;
    return std::round(size);
}

namespace {

// Controls that carry a font of their own; containers, pictures and frames do not.
bool hasFont(const QWidget* w) {
    if (qobject_cast<const forms::OptionGroup*>(w) || qobject_cast<const QTabWidget*>(w) ||
        qobject_cast<const forms::Picture*>(w))
        return false;
    const QMetaObject* m = w->metaObject();
    return m != &QWidget::staticMetaObject && m != &QFrame::staticMetaObject;
}

double fontSize(const QWidget* w) {
    const double p = w->font().pointSizeF();
    return p > 0 ? p : QFontInfo(w->font()).pointSizeF();
}

void setFontSize(QWidget* w, double size) {
    QFont f = w->font();
    f.setPointSizeF(size);
    w->setFont(f);
}

// The first number of a two-column combo box's column-width list, 0 when it has none.
int firstColumnWidth(const QWidget* w) {
    auto* c = qobject_cast<const forms::CodeCombo*>(w);
    if (!c || c->columnWidths().isEmpty()) return 0;
    return c->columnWidths().section(QLatin1Char(','), 0, 0).toInt();
}

bool isChildControl(const QObject* o) {
    auto* w = qobject_cast<const QWidget*>(o);
    return w && !w->isWindow();
}

// Grid rows follow the font, as the grid of the original toolkit does: the design row height
// in proportion to the font size.
void fitRowHeight(QTableView* g) {
    const double designRow = g->property("lvDesignRowHeight").toDouble();
    const double designFont = g->property("lvDesignFontSize").toDouble();
    if (designRow > 0 && designFont > 0)
        g->verticalHeader()->setDefaultSectionSize(int(std::lround(designRow * fontSize(g) / designFont)));
}

int r(double v) {
    return int(std::lround(v));
}

}  // namespace

resizable::resizable(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("Resizable"));
}

namespace {

bool hasPageRescaler(const QWidget* page) {
    return page->findChild<resizeobject*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

// The controls a container holds at design coordinates of its own: the children of a group box
// or of a plain widget or frame, and of each page of a page frame that carries no page rescaler
// (those rescale their own pages). Compound controls (combo boxes, grids, option groups) keep
// their insides to themselves, and children placed by a Qt layout stay with that layout.
QList<QWidget*> innerControls(QWidget* w) {
    QList<QWidget*> out;
    auto take = [&out](QWidget* parent) {
        if (parent->layout()) return;
        for (QObject* o : parent->children())
            if (isChildControl(o)) out.append(static_cast<QWidget*>(o));
    };
    if (qobject_cast<forms::OptionGroup*>(w)) return out;
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            if (QWidget* page = tabs->widget(i); page && !hasPageRescaler(page)) take(page);
        return out;
    }
    const QMetaObject* m = w->metaObject();
    if (qobject_cast<QGroupBox*>(w) || m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject)
        take(w);
    return out;
}

}  // namespace

resizable::Row resizable::record(QWidget* w, double H, double W, int& ordinal) {
    Row row{0, 0, 0, 0, 0, 0};
    const QRect g = w->geometry();
    row[0] = g.top() / H;
    row[1] = g.left() / W;
    row[2] = g.height() / H;
    row[3] = g.width() / W;
    if (auto* group = qobject_cast<forms::OptionGroup*>(w)) {
        row[4] = ++ordinal;
        if (ordinal <= 4)
            for (QRadioButton* b : group->buttons()) {
                const QRect bg = b->geometry();
                OptionControl[ordinal - 1].append({double(bg.top()), double(bg.left()), double(bg.height()),
                                                   double(bg.width()), fontSize(b)});
            }
    } else if (hasFont(w)) {
        row[4] = fontSize(w) / (R800x600 ? H : W);
    }
    row[5] = firstColumnWidth(w) / W;
    if (auto* grid = qobject_cast<QTableView*>(w); grid && grid->model()) {
        aGrid.clear();
        for (int c = 0; c < grid->model()->columnCount(); ++c) aGrid.append(grid->columnWidth(c));
        grid->setProperty("lvDesignRowHeight", grid->verticalHeader()->defaultSectionSize());
        grid->setProperty("lvDesignFontSize", fontSize(grid));
    }
    return row;
}

void resizable::recordInner(QWidget* container, double H, double W, int& ordinal) {
    for (QWidget* w : innerControls(container)) {
        aInnerStats.append(record(w, H, W, ordinal));
        inner_.append(w);
        recordInner(w, H, W, ordinal);
    }
}

void resizable::Init() {
    InitFormHeight = window_->height();
    InitFormWidth = window_->width();
    const double H = InitFormHeight, W = InitFormWidth;
    aControlStats.clear();
    aInnerStats.clear();
    controls_.clear();
    inner_.clear();
    aGrid.clear();
    for (auto& o : OptionControl) o.clear();
    int ordinal = 0;
    QList<QWidget*> containers;
    for (QObject* o : window_->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Controls that a Qt layout of the window places (a main window's menu bar, central widget
        // and status bar) stay with that layout.
        const bool inLayout = w && window_->layout() && window_->layout()->indexOf(w) >= 0;
        if (!isChildControl(o) || inLayout || H <= 0 || W <= 0) {
            // A member without a position (this object itself): zeros, skipped by the layout.
            aControlStats.append(Row{0, 0, 0, 0, 0, 0});
            controls_.append(nullptr);
            continue;
        }
        aControlStats.append(record(w, H, W, ordinal));
        controls_.append(w);
        containers.append(w);
    }
    // The insides of the containers come after the window's own controls, as the option groups
    // among them take the ordinals after those of the window.
    for (QWidget* c : containers) recordInner(c, H, W, ordinal);
    recorded_ = true;
    // The design size counts as laid out: only a later change of size runs the layout.
    laidOut_ = window_->size();
}

void resizable::layOut(QWidget* w, const Row& row, double H, double W) {
    const double fontBase = R800x600 ? H : W;
    const double fontK = R800x600 ? kHeight : kWidth;
    auto* grid = qobject_cast<QTableView*>(w);
    int height = r(H * row[2]);
    if (grid && height < 20) height = w->height();
    w->setGeometry(r(W * row[1]), r(H * row[0]), r(W * row[3]), height);
    if (auto* group = qobject_cast<forms::OptionGroup*>(w)) {
        const int n = int(row[4]);
        if (n >= 1 && n <= 4) {
            const auto& rec = OptionControl[n - 1];
            const auto& buttons = group->buttons();
            for (int b = 0; b < buttons.size() && b < rec.size(); ++b) {
                const ButtonRow& br = rec[b];
                buttons[b]->setGeometry(r(br[1] * kWidth), r(br[0] * kHeight), r(br[3] * kWidth),
                                        r(br[2] * kHeight));
                setFontSize(buttons[b], LimitFontSize(br[4] * fontK));
            }
        }
        return;
    }
    if (hasFont(w) && row[4] > 0) {
        const bool headerHidden = grid && grid->horizontalHeader()->isHidden();
        setFontSize(w, LimitFontSize(fontBase * row[4]));
        if (grid) {
            if (headerHidden) grid->horizontalHeader()->hide();
            fitRowHeight(grid);
        }
    }
    if (auto* combo = qobject_cast<forms::CodeCombo*>(w); combo && row[5] > 0)
        combo->setColumnWidths(QStringLiteral("%1,0").arg(r(W * row[5])));
    if (grid)
        for (int c = 0; c < aGrid.size() && grid->model() && c < grid->model()->columnCount(); ++c)
            grid->setColumnWidth(c, r(aGrid[c] * kWidth));
}

void resizable::Adjust() {
    if (!recorded_) Init();
    window_->setUpdatesEnabled(false);
    const double H = window_->height(), W = window_->width();
    if (!LoadFormEvent && InitFormHeight > 0 && InitFormWidth > 0) {
        kHeight = H / InitFormHeight;
        kWidth = W / InitFormWidth;
        if (OkKoefHW) {
            kHeight = kH;
            kWidth = kW;
        }
        kH = kHeight;
        kW = kWidth;
    }
    LoadFormEvent = false;
    for (int i = 0; i < controls_.size(); ++i)
        if (QWidget* w = controls_[i]) layOut(w, aControlStats[i], H, W);
    // A control inside a container: the container's font has just reached it, its own recorded
    // size follows.
    for (int i = 0; i < inner_.size(); ++i)
        if (QWidget* w = inner_[i]) layOut(w, aInnerStats[i], H, W);
    laidOut_ = window_->size();
    CenterInMainWindow(window_);
    window_->setUpdatesEnabled(true);
}

void resizable::ChgHeightWidth() {
    if (kHeight == 1 || kWidth == 1) return;
    if (!recorded_) Init();
    LoadFormEvent = true;
    window_->resize(r(kWidth * InitFormWidth), r(kHeight * InitFormHeight));
    Adjust();
}

// ---- pages

namespace {
forms::PageFrame* frameOf(QWidget* page) {
    for (QObject* p = page ? page->parent() : nullptr; p; p = p->parent())
        if (auto* f = qobject_cast<forms::PageFrame*>(p)) return f;
    return nullptr;
}
}  // namespace

resizeobject::resizeobject(QWidget* page) : QObject(page) {
    setObjectName(QStringLiteral("Resizeobject"));
    // The pages of a frame share its tab captions: their design size is taken now, before any
    // page has rescaled them.
    if (forms::PageFrame* frame = frameOf(page)) FontSizePage = frame->captionFont().pointSizeF();
}

void resizeobject::Adjust(QWidget* page) {
    if (!page) return;
    forms::PageFrame* frame = frameOf(page);
    if (!recorded_) {
        aControlObject.clear();
        controls_.clear();
        for (QObject* o : page->children()) {
            if (!isChildControl(o)) continue;
            auto* w = static_cast<QWidget*>(o);
            const QRect g = w->geometry();
            aControlObject.append({double(g.top()), double(g.left()), double(g.height()), double(g.width()),
                                   hasFont(w) ? fontSize(w) : 0.0});
            controls_.append(w);
        }
        if (frame && FontSizePage <= 0) FontSizePage = frame->captionFont().pointSizeF();
        recorded_ = true;
    }
    const double fontK = R800x600 ? kHeight : kWidth;
    if (frame && FontSizePage > 0) {
        QFont f = frame->captionFont();
        f.setPointSizeF(LimitFontSize(FontSizePage * fontK));
        frame->setCaptionFont(f);
    }
    for (int i = 0; i < controls_.size(); ++i) {
        QWidget* w = controls_[i];
        if (!w) continue;
        const Row& row = aControlObject[i];
        w->setGeometry(r(row[1] * kWidth), r(row[0] * kHeight), r(row[3] * kWidth), r(row[2] * kHeight));
        if (row[4] > 0) setFontSize(w, LimitFontSize(row[4] * fontK));
        if (auto* combo = qobject_cast<forms::CodeCombo*>(w); combo && !combo->columnWidths().isEmpty())
            combo->setColumnWidths(QStringLiteral("%1,0").arg(r(row[3] * kWidth)));
    }
}

void AttachResizeObjects(forms::PageFrame* frame) {
    QList<QPair<QWidget*, resizeobject*>> pages;
    for (int i = 0; i < frame->count(); ++i) {
        QWidget* page = frame->page(i);
        pages.append({page, new resizeobject(page)});
    }
    auto design = std::make_shared<QSize>(frame->size());
    auto started = std::make_shared<bool>(false);
    QObject::connect(frame, &forms::PageFrame::resized, frame, [frame, pages, design, started] {
        // A frame that still has its design size and was never laid out keeps its design layout.
        if (!*started && frame->size() == *design) return;
        *started = true;
        for (const auto& [page, ro] : pages) ro->Adjust(page);
    });
}
