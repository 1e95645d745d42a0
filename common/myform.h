#pragma once
// The base dialog classes of every dialog of the system. A dialog is modal, centred in the main
// window, without minimise and maximise buttons, closes on Esc, turns a comma typed into a
// numeric control into a decimal point, and rescales its controls with the window (Resizable).
//
// A derived dialog passes its design size to the constructor, creates its controls at design
// coordinates (setGeometry; objectName = the variable or field edited) and either inherits Init()
// or overrides it, calling MyInit() first. Init() runs once, just before the dialog is first shown.
// A dialog with its own key rules overrides KeyPress(); the base rules then do not run.
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <functional>

#include "common/resizable.h"

class QKeyEvent;

// The main window that dialogs are centred in (set by the shell when it opens).
void SetMainWindow(QWidget* w);
QWidget* MainWindow();
// Centres a top-level window in the main window (in the screen when there is none).
void CenterInMainWindow(QWidget* w);

// The keys of a list dialog over a grid, while the grid has the keyboard: Tab goes to the
// dialog's "add" button and Enter does what its "edit" button does. True when the key was used.
bool GridListKeys(QKeyEvent* e, QWidget* focused, QWidget* grid, QWidget* add,
                  const std::function<void()>& edit);

class myformbezknop : public QDialog {
    Q_OBJECT
  public:
    myformbezknop(int designWidth, int designHeight, QWidget* parent = nullptr);
    ~myformbezknop() override;

    resizable* Resizable;

    // The dialog's own initialisation; the base one calls MyInit().
    virtual void Init();
    // The common initialisation: records the design and enlarges the dialog by the factors.
    void MyInit();
    // Keys, seen before the focused control; returns true when the key was used up.
    virtual bool KeyPress(QKeyEvent* e);
    // Shows the dialog modally; returns when it is closed.
    int Show() { return exec(); }

    void setVisible(bool visible) override;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool initDone_ = false;
    bool filtering_ = false;
    // The window this dialog was opened over; it gets the keyboard back when the dialog closes.
    QPointer<QWidget> below_;
};

class myform : public myformbezknop {
    Q_OBJECT
  public:
    myform(int designWidth, int designHeight, QWidget* parent = nullptr);

    // "Выйти": closes the dialog.
    QPushButton* Exit;

    void setVisible(bool visible) override;

  private:
    bool opened_ = false;
};
