#pragma once
// Rescaling of dialogs with their windows. Every dialog is designed for one size; `resizable`
// records the design geometry of its window's controls and lays them out again in proportion on
// every resize, and `resizeobject` does the same for the controls of one page of a page frame.
// Controls inside containers (group boxes, plain frames, pages of a page frame that carry no
// `resizeobject`) are rescaled with the window as well, in their container's coordinates.
// Two global factors carry the scale from the main window to every dialog opened afterwards.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <array>

#include "common/variables.h"

namespace forms {
class PageFrame;
}

// The factors and flags of the rescaling are public variables: see common/variables.h.

// Whether a screen of this size counts as R800x600 (width / height at least 4:3).
bool R800x600For(int screenWidth, int screenHeight);
// Font size in points as the rules give it: limited to 4..127 and rounded to a whole point.
double LimitFontSize(double size);

class resizable : public QObject {
    Q_OBJECT
  public:
    // One row per direct control: top/H, left/W, height/H, width/W, font size/(H or W) or the
    // option group's ordinal, first column width/W; a value the control does not have is 0.
    using Row = std::array<double, 6>;
    // An option button: top, left, height, width, font size (relative to its group).
    using ButtonRow = std::array<double, 5>;

    explicit resizable(QWidget* window);

    // Records the design geometry of the window's direct controls.
    void Init();
    // The layout pass of every resize of the window.
    void Adjust();
    // Enlarges the window at its opening by the current factors (only when both differ from 1).
    void ChgHeightWidth();

    bool recorded() const { return recorded_; }
    int InitFormHeight = 0;
    int InitFormWidth = 0;
    QList<Row> aControlStats;
    std::array<QList<ButtonRow>, 4> OptionControl;  // OptionControl1..OptionControl4
    QList<double> aGrid;
    // One row per control inside a container of the window, in the window's control order (depth
    // first), as the rows of aControlStats but with top and left in the container's coordinates.
    QList<Row> aInnerStats;
    // The size the last layout pass was made for.
    QSize laidOutSize() const { return laidOut_; }

  private:
    Row record(QWidget* w, double H, double W, int& ordinal);
    void recordInner(QWidget* container, double H, double W, int& ordinal);
    void layOut(QWidget* w, const Row& row, double H, double W);

    QWidget* window_;
    QList<QPointer<QWidget>> controls_;
    QList<QPointer<QWidget>> inner_;
    bool recorded_ = false;
    QSize laidOut_;
};

class resizeobject : public QObject {
    Q_OBJECT
  public:
    using Row = std::array<double, 5>;  // top, left, height, width, font size (0: none)
    explicit resizeobject(QWidget* page);

    // Rescales the controls of the page by the current factors; the first call records them.
    void Adjust(QWidget* page);

    bool recorded() const { return recorded_; }
    QList<Row> aControlObject;
    double FontSizePage = 0;

  private:
    QList<QPointer<QWidget>> controls_;
    bool recorded_ = false;
};

// Places a resizeobject on every page of the frame and lays the pages out again whenever the
// frame is resized (once the frame has left its design size).
void AttachResizeObjects(forms::PageFrame* frame);
