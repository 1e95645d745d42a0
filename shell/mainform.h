#pragma once
// The main window with its menu, the password dialog, the rescaling options and the switch of
// the start-up password.
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QMainWindow>

#include "common/myform.h"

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

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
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
