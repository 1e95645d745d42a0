#include "platform/forms/qtdialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

#include "platform/forms/waitwindow.h"

namespace forms {

namespace {

QMessageBox::Icon qtIcon(Icon i) {
    switch (i) {
        case Icon::None:
            return QMessageBox::NoIcon;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Stop:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Button b) {
    switch (b) {
        case Button::Ok:
            return QMessageBox::Ok;
        case Button::Cancel:
            return QMessageBox::Cancel;
        case Button::Yes:
            return QMessageBox::Yes;
        case Button::No:
            return QMessageBox::No;
        case Button::None:
            break;
    }
    return QMessageBox::NoButton;
}

QWidget* ownerWindow() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    return w;
}

}  // namespace

QString qtRussianFile() {
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_ru.qm"));
}

namespace {
// The few texts of Qt's file chooser that the Russian catalogue of this platform lacks (its file
// kinds moved to a class of another name, and the catalogue did not follow).
class RussianFallback : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 || !source) return QString();
        if (qstrcmp(source, "Folder") == 0 || qstrcmp(source, "File Folder") == 0)
            return QStringLiteral("Папка");
        if (qstrcmp(source, "Drive") == 0) return QStringLiteral("Диск");
        return QString();
    }
    bool isEmpty() const override { return false; }
};
}  // namespace

void preferRussianDates() {
    // Qt's file chooser writes its dates in the system locale's time format; a machine without a
    // Russian locale (C.UTF-8) would show "29 Dec". Only the time category is asked for, and only
    // when the user has not chosen a locale for all categories.
    if (!qEnvironmentVariableIsEmpty("LC_ALL")) return;
    const QByteArray time = qEnvironmentVariableIsEmpty("LC_TIME") ? qgetenv("LANG") : qgetenv("LC_TIME");
    if (time.startsWith("ru")) return;
    qputenv("LC_TIME", "ru_RU.UTF-8");
}

bool installQtRussian(QCoreApplication* app) {
    if (!app) return false;
    static QPointer<QTranslator> fallback;
    if (!fallback) {
        fallback = new RussianFallback(app);
        app->installTranslator(fallback);
    }
    // Month names, dates and the file kinds of the file chooser ("Папка") follow the default
    // locale, not the machine's (often C.UTF-8 with no Russian locale installed at all).
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    static QPointer<QTranslator> installed;
    if (installed) return true;
    const QString file = qtRussianFile();
    if (!QFileInfo::exists(file)) return false;
    auto* t = new QTranslator(app);
    if (!t->load(file)) {
        delete t;
        return false;
    }
    app->installTranslator(t);
    installed = t;
    return true;
}

QFont formsFont() {
    QFont f(QStringLiteral("Liberation Sans"), 9);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

struct FocusReturn::Impl {
    QPointer<QWidget> below;
};

namespace {
// The window last given the keyboard back: its activation may still be on its way when the next
// dialog opens at once (a message right after a file chooser).
QPointer<QWidget>& lastReturned() {
    static QPointer<QWidget> w;
    return w;
}
}  // namespace

QWidget* windowBelow(QWidget* fallback, const QWidget* except) {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == except) w = QApplication::activeWindow();
    if ((!w || w == except) && lastReturned() && lastReturned()->isVisible()) w = lastReturned();
    if ((!w || w == except) && fallback) w = fallback->window();
    return w == except ? nullptr : w;
}

FocusReturn::FocusReturn(QWidget* fallback) : d_(std::make_unique<Impl>()) {
    d_->below = windowBelow(fallback);
}

FocusReturn::~FocusReturn() {
    returnFocusTo(d_->below);
}

QWidget* FocusReturn::below() const {
    return d_->below.data();
}

void returnFocusTo(QWidget* w) {
    if (!w) return;
    w = w->window();
    if (!w->isVisible()) return;
    lastReturned() = w;
    if (w->isActiveWindow()) return;
    w->raise();
    w->activateWindow();
}

QtDialogs::QtDialogs() = default;
QtDialogs::~QtDialogs() = default;

void QtDialogs::message(const QString& title, const QString& text, Icon icon) {
    FocusReturn back;
    QMessageBox box(qtIcon(icon), title, displayText(text), QMessageBox::Ok, ownerWindow());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

Button QtDialogs::ask(const Question& q) {
    QMessageBox::StandardButtons set;
    switch (q.buttons) {
        case Buttons::Ok:
            set = QMessageBox::Ok;
            break;
        case Buttons::OkCancel:
            set = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case Buttons::YesNo:
            set = QMessageBox::Yes | QMessageBox::No;
            break;
        case Buttons::YesNoCancel:
            set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
    }
    FocusReturn back;
    QMessageBox box(qtIcon(q.icon), q.title, displayText(q.text), set, ownerWindow());
    if (q.defaultButton != Button::None) box.setDefaultButton(qtButton(q.defaultButton));
    const bool hasCancel = q.buttons == Buttons::OkCancel || q.buttons == Buttons::YesNoCancel;
    box.setEscapeButton(hasCancel ? QMessageBox::Cancel
                                  : (q.buttons == Buttons::YesNo ? QMessageBox::No : QMessageBox::Ok));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    switch (box.standardButton(clicked)) {
        case QMessageBox::Ok:
            return Button::Ok;
        case QMessageBox::Cancel:
            return Button::Cancel;
        case QMessageBox::Yes:
            return Button::Yes;
        case QMessageBox::No:
            return Button::No;
        default:
            break;
    }
    return hasCancel ? Button::Cancel : Button::None;
}

void QtDialogs::showWait(const QString& text, int timeoutMs) {
    if (!wait_) wait_ = std::make_unique<WaitWindow>();
    wait_->showText(text, timeoutMs);
}

void QtDialogs::clearWait() {
    if (wait_) wait_->clear();
}

bool QtDialogs::waitShown() const {
    return wait_ && wait_->shown();
}

QString QtDialogs::openFile(const QString& title, const QString& folder, const QString& filter) {
    FocusReturn back;
    return QFileDialog::getOpenFileName(ownerWindow(), title, folder, filter);
}

QString QtDialogs::saveFile(const QString& title, const QString& path, const QString& filter) {
    FocusReturn back;
    return QFileDialog::getSaveFileName(ownerWindow(), title, path, filter);
}

QString QtDialogs::folder(const QString& title, const QString& start) {
    FocusReturn back;
    return QFileDialog::getExistingDirectory(ownerWindow(), title, start);
}

}  // namespace forms
