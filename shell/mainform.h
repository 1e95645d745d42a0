#pragma once
// The main window with its menu, the password dialog, the rescaling options and the switch of
// the start-up password.
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QMainWindow>

#include "common/myform.h"

class QAction;
class QLabel;
class QFrame;
class QLineEdit;

namespace shell {

class MainForm : public QMainWindow {
    Q_OBJECT
  public:
    MainForm();
    ~MainForm() override;

    resizable* Resizable = nullptr;

    // Finishes the window after it first opens: rescales it and shows its controls.
    void MainFormAfterAll();
    // What the window does whenever it becomes active: the caption, the notices, the month.
    void Activate();
    QString captionText() const;

    // Gives the menu bar the keyboard with its first pad (or the given one) highlighted and no popup open;
    // from there Left/Right move between pads, Down/Enter open a pad, Esc leaves the bar.
    void MenuTakeKeyboard(QAction* pad = nullptr);
    // Takes the keyboard back from the menu bar (and closes an open popup).
    void MenuLeaveKeyboard();
    // Whether the menu bar holds the keyboard: a pad highlighted, the bar focused or a popup open.
    bool menuHasKeyboard() const;
    // Opens the popup of the pad "Выход" under its pad.
    void OpenExitPopup();

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    QWidget* page_;
    QFrame* ramka_;
    QLabel* title_;
    QLineEdit* version_;
    QLineEdit* month_;
    QLabel* lpu_;
    QLabel* outdated_;
    QLabel* phone_;
    QLabel* email_;
    bool closing_ = false;
    // Alt pressed with no other key since: its release toggles the menu's keyboard.
    bool altAlone_ = false;
    bool altHadKeyboard_ = false;
    bool leaving_ = false;
    // The window lost the activation while a bar ran (it opened a window of its own).
    bool deactivated_ = false;
    // After a bar: its pad keeps the keyboard, unless the bar opened a window (then the
    // activation that follows gives the bar the keyboard on its first pad).
    void afterBar(QAction* bar);
    // Whether a key of the menu's own (F10, Alt) was used up.
    bool menuKey(QKeyEvent* e);
};

// The leftover files of C:\MyTemp\ offered for erasing at exit.
void AskLeftoverFiles();

// The password dialog "Вход в программу".
class AskParol : public myform {
    Q_OBJECT
  public:
    AskParol();
    QLineEdit* Parol;
    QPushButton* Prodolg;
    int Attempt = 1;
    bool Accepted = false;
    void OnProdolg();
};

// Shows AskParol in its own event loop; true when the password was accepted.
bool AskParolAccepted();
// Whether the typed text is the stored password: its numeric value (leading blanks skipped, read
// from its beginning) against the stored three-digit number.
bool ParolMatches(const QString& typed, const QString& stored);
// The stored form of a three-digit password: a salted hash, never the digits.
QString ParolHash(const QString& digits);

// "Стандартные настройки".
class OptionUsers : public myform {
    Q_OBJECT
  public:
    OptionUsers();
    QCheckBox* KoefHW;
    QLineEdit* kH;
    QLineEdit* kW;
    QPushButton* Zapis;
    void OnZapis();
};

// The menu's switch of the start-up password.
void ParolIdent();

}  // namespace shell
