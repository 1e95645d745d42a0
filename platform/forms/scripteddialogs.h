#pragma once
// Dialogs for tests: records every message, question, wait text, picker call, print dialog and
// preview (kind, title, text, icon) and answers questions, pickers and print dialogs from a script
// given in advance. A question, picker or print dialog that the script does not expect is recorded
// as a failure and, unless switched off, throws UnexpectedDialog, so that the test fails at the
// call. A preview needs no answer: its pages are drawn into a PDF file that the test can read.
#include <QList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>

#include "platform/core/error.h"
#include "platform/forms/dialogs.h"

namespace forms {

class UnexpectedDialog : public core::Error {
  public:
    using core::Error::Error;
};

struct Shown {
    Kind kind;
    QString title;
    QString text;  // as the program gave it (line breaks are CR); print: the output file; preview:
                   // the window's name
    Icon icon = Icon::None;
    Button answer = Button::None;         // questions and print dialogs: what the script answered
    Button defaultButton = Button::None;  // questions: the default button
    QWidget* over = nullptr;              // preview: the window whose place it takes
};

class ScriptedDialogs : public Dialogs {
  public:
    // Script: the next question is answered with b; when textContains is given the question's
    // text must contain it, else the question counts as unexpected.
    ScriptedDialogs& answer(Button b, const QString& textContains = {});
    // The next question is answered as Enter alone would answer it: with its default button.
    ScriptedDialogs& pressEnter(const QString& textContains = {});
    // The next picker (file or folder) returns this path ("" = the user cancelled).
    ScriptedDialogs& pick(const QString& path);
    // The next print dialog: accepted (printing into the PDF file the printer names, or into
    // pdfPath when given) or cancelled.
    ScriptedDialogs& answerPrint(bool accept, const QString& pdfPath = {});
    void setThrowOnUnexpected(bool on) { throw_ = on; }

    const QList<Shown>& shown() const { return shown_; }
    QList<Shown> shown(Kind k) const;
    // The texts of the messages only (kind Message), in order.
    QStringList messages() const;
    const QStringList& failures() const { return failures_; }
    // The PDF file of the pages the last preview drew ("" before any preview).
    QString lastPreviewPdf() const { return previewPdf_; }
    // Script entries that nothing asked for.
    int pending() const { return int(answers_.size() + picks_.size() + prints_.size()); }
    void clear();

    void message(const QString& title, const QString& text, Icon icon) override;
    Button ask(const Question& q) override;
    void showWait(const QString& text, int timeoutMs = 0) override;
    void clearWait() override;
    bool waitShown() const override { return waitShown_; }
    QString waitText() const { return waitText_; }
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& path, const QString& filter) override;
    QString folder(const QString& title, const QString& start) override;
    bool print(QPrinter& printer) override;
    void preview(QPrinter& printer, const QString& name, const QString& title, QWidget* over,
                 const PaintPages& paint) override;

  private:
    struct Answer {
        std::optional<Button> button;  // nullopt: the default button
        QString textContains;
    };
    QString picked(Kind kind, const QString& title);
    void fail(const QString& what);

    QList<Shown> shown_;
    QStringList failures_;
    std::deque<Answer> answers_;
    std::deque<QString> picks_;
    struct PrintAnswer {
        bool accept;
        QString pdfPath;
    };
    std::deque<PrintAnswer> prints_;
    std::unique_ptr<QTemporaryDir> previewDir_;
    QString previewPdf_;
    int previews_ = 0;
    bool throw_ = true;
    bool waitShown_ = false;
    QString waitText_;
};

}  // namespace forms
