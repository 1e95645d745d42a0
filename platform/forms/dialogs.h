#pragma once
// The one road of every message, question, wait window, file or folder picker, print dialog and
// preview. The program calls the current Dialogs; the Qt implementation shows real boxes, the
// scripted one (tests) records what was shown and answers from a script.
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

namespace forms {

enum class Icon { None, Information, Warning, Stop, Question };

enum class Button { None, Ok, Cancel, Yes, No };

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

// What a Dialogs implementation was asked to show; the scripted implementation records these.
enum class Kind { Message, Question, Wait, OpenFile, SaveFile, Folder, Print, Preview };

// Draws the pages of a document on the printer it is given; the preview calls it for every repaint.
using PaintPages = std::function<void(QPrinter*)>;

struct Question {
    QString title;
    QString text;  // a line break inside the text is CR
    Icon icon = Icon::Question;
    Buttons buttons = Buttons::OkCancel;
    Button defaultButton = Button::Cancel;  // what Enter alone answers
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // A modal box with the one button OK. A line break inside the text is CR.
    virtual void message(const QString& title, const QString& text, Icon icon) = 0;
    // A modal question; returns the button chosen (Esc answers Cancel, or No without Cancel).
    virtual Button ask(const Question& q) = 0;

    // The non-modal wait window: it shows the text until it is cleared, replaced, a key is pressed
    // or, when timeoutMs > 0, that time has passed.
    virtual void showWait(const QString& text, int timeoutMs = 0) = 0;
    virtual void clearWait() = 0;
    virtual bool waitShown() const = 0;

    // Pickers; an empty result means that nothing was chosen.
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& path, const QString& filter) = 0;
    virtual QString folder(const QString& title, const QString& start) = 0;

    // The print dialog over a prepared printer (page layout, document name, the PDF file of its
    // "print to file" choice): true when the user chose to print; the printer then carries the
    // choice (a device, or a PDF file at its output file name).
    virtual bool print(QPrinter& printer) = 0;
    // The modal, maximised preview of a document with its zoom; name and title are the window's.
    // Where no window manager maximises it, it takes the place of `over` (the screen's when
    // nullptr) with the page fitted to its width.
    virtual void preview(QPrinter& printer, const QString& name, const QString& title, QWidget* over,
                         const PaintPages& paint) = 0;
};

// A wait notice that announces the dialog about to open ("Идет просмотр данных ..." before a
// list): it goes as soon as the next dialog is shown (dialogShown), not with the next key.
void showWaitForDialog(const QString& text);
// Called by the base dialogs once they are shown.
void dialogShown();

// The current Dialogs of the run: the Qt implementation unless one was installed.
Dialogs& dialogs();
// Installs d (nullptr: back to the Qt implementation); returns the one it replaces.
Dialogs* setDialogs(Dialogs* d);

// Installs a Dialogs for the lifetime of the scope (tests).
class DialogsScope {
  public:
    explicit DialogsScope(Dialogs& d) : prev_(setDialogs(&d)) {}
    ~DialogsScope() { setDialogs(prev_); }
    DialogsScope(const DialogsScope&) = delete;
    DialogsScope& operator=(const DialogsScope&) = delete;

  private:
    Dialogs* prev_;
};

// Display form of a system text: CR, CR LF and LF all become one line break.
QString displayText(const QString& text);

}  // namespace forms
