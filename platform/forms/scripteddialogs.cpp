/*
 * Plays the user's part in dialogs without opening one: script calls queue answers, and a dialog
 * call records a Shown entry and takes the front of its queue. Questions, pickers and print
 * dialogs have separate queues, so order matters only within a queue; the open, save and folder
 * pickers share one. An empty queue or a text mismatch goes through fail(), which throws or lets
 * the call return a fallback. Messages, wait texts and previews use no script entry.
 */
#include "platform/forms/scripteddialogs.h"

#include <QPrinter>

namespace forms {

ScriptedDialogs& ScriptedDialogs::answer(Button b, const QString& textContains) {
    answers_.push_back({b, textContains});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::pressEnter(const QString& textContains) {
    answers_.push_back({std::nullopt, textContains});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::pick(const QString& path) {
    picks_.push_back(path);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrint(bool accept, const QString& pdfPath) {
    prints_.push_back({accept, pdfPath});
    return *this;
}

QList<Shown> ScriptedDialogs::shown(Kind k) const {
    QList<Shown> r;
    for (const Shown& s : shown_)
        if (s.kind == k) r.append(s);
    return r;
}

QStringList ScriptedDialogs::messages() const {
    QStringList r;
    for (const Shown& s : shown_)
        if (s.kind == Kind::Message) r.append(s.text);
    return r;
}

// Keeps the throw setting, the preview directory and the preview counter, so a later preview gets
// a new file name.
void ScriptedDialogs::clear() {
    shown_.clear();
    failures_.clear();
    answers_.clear();
    picks_.clear();
    prints_.clear();
    previewPdf_.clear();
    waitShown_ = false;
    waitText_.clear();
}

// The failure is stored before the throw, so failures() has it even when the exception is caught.
// Callers append their Shown entry first for the same reason, and need a return value for when
// throwing is off.
void ScriptedDialogs::fail(const QString& what) {
    failures_.append(what);
    if (throw_) throw UnexpectedDialog(what);
}

void ScriptedDialogs::message(const QString& title, const QString& text, Icon icon) {
    shown_.append({Kind::Message, title, text, icon});
}

Button ScriptedDialogs::ask(const Question& q) {
    Shown s{Kind::Question, q.title, q.text, q.icon, Button::None, q.defaultButton};
    if (answers_.empty()) {
        shown_.append(s);
        fail(QStringLiteral("unexpected question: ") + q.text);
        return q.defaultButton;
    }
    Answer a = answers_.front();
    // Taken off before the text check: a mismatched answer is used up and the next question meets
    // the one after it.
    answers_.pop_front();
    if (!a.textContains.isEmpty() && !q.text.contains(a.textContains)) {
        shown_.append(s);
        fail(QStringLiteral("question \"%1\" asked where one with \"%2\" was expected")
                 .arg(q.text, a.textContains));
        return q.defaultButton;
    }
    s.answer = a.button.value_or(q.defaultButton);
    shown_.append(s);
    return s.answer;
}

void ScriptedDialogs::showWait(const QString& text, int /*timeoutMs*/) {
    shown_.append({Kind::Wait, QString(), text, Icon::None});
    waitShown_ = true;
    waitText_ = text;
}

void ScriptedDialogs::clearWait() {
    waitShown_ = false;
    waitText_.clear();
}

QString ScriptedDialogs::picked(Kind kind, const QString& title) {
    shown_.append({kind, title, QString(), Icon::None});
    if (picks_.empty()) {
        fail(QStringLiteral("unexpected picker: ") + title);
        return QString();
    }
    QString p = picks_.front();
    picks_.pop_front();
    return p;
}

QString ScriptedDialogs::openFile(const QString& title, const QString&, const QString&) {
    return picked(Kind::OpenFile, title);
}

QString ScriptedDialogs::saveFile(const QString& title, const QString&, const QString&) {
    return picked(Kind::SaveFile, title);
}

QString ScriptedDialogs::folder(const QString& title, const QString&) {
    return picked(Kind::Folder, title);
}

bool ScriptedDialogs::print(QPrinter& printer) {
    Shown s{Kind::Print, printer.docName(), printer.outputFileName(), Icon::None};
    if (prints_.empty()) {
        shown_.append(s);
        fail(QStringLiteral("unexpected print dialog: ") + printer.docName());
        return false;
    }
    const PrintAnswer a = prints_.front();
    prints_.pop_front();
    if (a.accept) {
        if (!a.pdfPath.isEmpty()) printer.setOutputFileName(a.pdfPath);
        // Set even when no path was given, so an accepted dialog writes a PDF whatever format the
        // printer had.
        printer.setOutputFormat(QPrinter::PdfFormat);
        s.text = printer.outputFileName();
    }
    s.answer = a.accept ? Button::Ok : Button::Cancel;
    shown_.append(s);
    return a.accept;
}

void ScriptedDialogs::preview(QPrinter& printer, const QString& name, const QString& title, QWidget* over,
                              const PaintPages& paint) {
    Shown s{Kind::Preview, title, name, Icon::None};
    s.over = over;
    shown_.append(s);
    if (!previewDir_) previewDir_ = std::make_unique<QTemporaryDir>();
    // The counter rises first: preview1.pdf, then preview2.pdf. Earlier files stay until this
    // object goes, which removes the directory.
    previewPdf_ = previewDir_->filePath(QStringLiteral("preview%1.pdf").arg(++previews_));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(previewPdf_);
    paint(&printer);
}

}  // namespace forms
