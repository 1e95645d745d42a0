/*
 * Exercises two implementations of one dialog interface: a scripted one that hands out queued
 * answers and logs each request, and a Qt one that opens real windows. The scripted tests queue
 * answers, make the calls, then read the log, the failures and the number of answers left. A real
 * modal call does not return until its box closes, so those tests first arm a callback that
 * inspects and closes the box, and check the captured values afterwards. The wait window, the line
 * break conversion and the scoped replacement of the current implementation are covered as well.
 */
#include "platform/forms/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/forms/qtdialogs.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/forms/waitwindow.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"

using namespace forms;

namespace {
// Sets only title and text. The button set and the default button keep Question's own initial
// values, so tests that press Enter set defaultButton themselves.
Question okCancel(const QString& text) {
    Question q;
    q.title = QStringLiteral("Предупреждение");
    q.text = text;
    return q;
}
}  // namespace

TEST(ScriptedDialogs, RecordsKindTitleTextAndIconOfEverything) {
    ScriptedDialogs d;
    // Queued before anything is asked. The question takes the answer and openFile takes the path;
    // the message and the wait text take nothing, so pending() ends at 0.
    d.answer(Button::Ok).pick(QStringLiteral("/tmp/a.xml"));
    d.message(QStringLiteral("Сообщение"), QStringLiteral("первая\rвторая"), Icon::Stop);
    d.showWait(QStringLiteral("Идет загрузка"));
    EXPECT_TRUE(d.waitShown());
    EXPECT_EQ(d.ask(okCancel(QStringLiteral("записать ?"))), Button::Ok);
    EXPECT_EQ(d.openFile(QStringLiteral("Файл"), {}, {}), QStringLiteral("/tmp/a.xml"));
    ASSERT_EQ(d.shown().size(), 4);
    EXPECT_EQ(d.shown()[0].kind, Kind::Message);
    EXPECT_EQ(d.shown()[0].title, QStringLiteral("Сообщение"));
    // The log keeps the carriage return as it was passed; only the real box turns it into a line
    // feed.
    EXPECT_EQ(d.shown()[0].text, QStringLiteral("первая\rвторая"));
    EXPECT_EQ(d.shown()[0].icon, Icon::Stop);
    EXPECT_EQ(d.shown()[1].kind, Kind::Wait);
    EXPECT_EQ(d.shown()[2].kind, Kind::Question);
    EXPECT_EQ(d.shown()[2].answer, Button::Ok);
    EXPECT_EQ(d.shown()[3].kind, Kind::OpenFile);
    // Holds the texts of Message entries alone: the wait text and the question are not in it.
    EXPECT_EQ(d.messages(), QStringList{QStringLiteral("первая\rвторая")});
    EXPECT_TRUE(d.failures().isEmpty());
    EXPECT_EQ(d.pending(), 0);
}

TEST(ScriptedDialogs, EnterAnswersTheDefaultButton) {
    ScriptedDialogs d;
    // Names no button: the answer is settled when the question arrives, from its defaultButton.
    d.pressEnter();
    Question q = okCancel(QStringLiteral("удалить ?"));
    q.defaultButton = Button::Cancel;
    EXPECT_EQ(d.ask(q), Button::Cancel);
}

TEST(ScriptedDialogs, UnexpectedQuestionFailsTheTest) {
    ScriptedDialogs d;
    // The script is empty, so ask() throws. The failure is recorded too, so it remains visible
    // even if the calling code swallows the exception.
    EXPECT_THROW(d.ask(okCancel(QStringLiteral("удалить ?"))), UnexpectedDialog);
    EXPECT_EQ(d.failures().size(), 1);
    // A question other than the one scripted is just as unexpected.
    d.answer(Button::Ok, QStringLiteral("записать"));
    // The queued answer is meant for a question about "записать", which does not occur in this
    // text, so it is not handed out.
    EXPECT_THROW(d.ask(okCancel(QStringLiteral("удалить ?"))), UnexpectedDialog);
    EXPECT_THROW(d.folder(QStringLiteral("Папка"), {}), UnexpectedDialog);
    // Failures add up over the object's life: one from the empty script, one from the wrong
    // question, one from the folder request.
    EXPECT_EQ(d.failures().size(), 3);
}

TEST(ScriptedDialogs, WithoutThrowingAnUnexpectedQuestionIsRecordedAndAnsweredByDefault) {
    ScriptedDialogs d;
    d.setThrowOnUnexpected(false);
    // With throwing off the caller still needs a button to go on with, and gets Cancel.
    EXPECT_EQ(d.ask(okCancel(QStringLiteral("удалить ?"))), Button::Cancel);
    ASSERT_EQ(d.failures().size(), 1);
    EXPECT_TRUE(d.failures()[0].contains(QStringLiteral("удалить ?")));
}

TEST(DialogsAccessor, ScopeInstallsAndRestores) {
    Dialogs* before = &dialogs();
    {
        ScriptedDialogs d;
        // Declared after d and so destroyed before it: the accessor never refers to a scripted
        // object that is already gone.
        DialogsScope scope(d);
        EXPECT_EQ(&dialogs(), &d);
    }
    EXPECT_EQ(&dialogs(), before);
    // Without a scope the accessor yields the Qt implementation, so a test that forgets one would
    // open real boxes.
    EXPECT_NE(dynamic_cast<QtDialogs*>(&dialogs()), nullptr);
}

TEST(DisplayText, CarriageReturnIsALineBreak) {
    // "\r\n" has to count as one break. Replacing each "\r" separately would give an empty line
    // between b and c.
    EXPECT_EQ(displayText(QStringLiteral("a\rb\r\nc\nd")), QStringLiteral("a\nb\nc\nd"));
}

// The real boxes, driven by keys as the user would.
namespace {
// Must be called before the box is opened, because ask() does not return until a key has closed
// the box.
void pressOnBox(int key) {
    testsupport::whenModal<QMessageBox>([key](QMessageBox* box) { QTest::keyClick(box, Qt::Key(key)); });
}
}  // namespace

TEST(QtDialogs, KeysOnTheQuestionBox) {
    // Return picks the default button, whichever it is. Escape picks the refusing one regardless
    // of the default: Cancel for OkCancel with Ok as default, No for YesNo with Yes as default.
    struct Case {
        Buttons buttons;
        Button def;
        int key;
        Button expected;
    } cases[] = {
        {Buttons::OkCancel, Button::Cancel, Qt::Key_Return, Button::Cancel},
        {Buttons::OkCancel, Button::Ok, Qt::Key_Return, Button::Ok},
        {Buttons::OkCancel, Button::Ok, Qt::Key_Escape, Button::Cancel},
        {Buttons::YesNo, Button::No, Qt::Key_Return, Button::No},
        {Buttons::YesNo, Button::Yes, Qt::Key_Escape, Button::No},
    };
    QtDialogs d;
    for (const Case& c : cases) {
        Question q = okCancel(QStringLiteral("записать данные ?"));
        q.buttons = c.buttons;
        q.defaultButton = c.def;
        pressOnBox(c.key);
        // All rows share this line, so the streamed values tell which one failed.
        EXPECT_EQ(d.ask(q), c.expected) << int(c.buttons) << " " << int(c.def) << " " << c.key;
    }
}

TEST(QtDialogs, MessageShowsTheTextWithLineBreaksAndTitle) {
    QtDialogs d;
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    testsupport::whenModal<QMessageBox>([&](QMessageBox* box) {
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        // Comes last, since it closes the box and lets message() return; the title, text and icon
        // have been copied by then.
        QTest::keyClick(box, Qt::Key_Return);
    });
    d.message(QStringLiteral("Ошибка"), QStringLiteral("Ошибочное действие!\rтекст"), Icon::Stop);
    EXPECT_EQ(seenTitle, QStringLiteral("Ошибка"));
    EXPECT_EQ(seenText, QStringLiteral("Ошибочное действие!\nтекст"));
    EXPECT_EQ(seenIcon, QMessageBox::Critical);
}

TEST(WaitWindow, ShowsTextAndEndsOnAKeyPress) {
    QWidget owner;
    owner.show();
    WaitWindow w;
    w.showText(QStringLiteral("Идет формирование данных: 45 %"));
    EXPECT_TRUE(w.shown());
    EXPECT_EQ(w.text(), QStringLiteral("Идет формирование данных: 45 %"));
    // The wait window must not take activation, or the keys would stop reaching the window the
    // user works in.
    EXPECT_FALSE(w.isActiveWindow());
    // The key goes to the owner, not to the wait window, which has to notice it all the same.
    QTest::keyClick(&owner, Qt::Key_A);
    EXPECT_FALSE(w.shown());
    // Shown again, it goes on clear() as well.
    w.showText(QStringLiteral("Идет переиндексация"));
    w.clear();
    EXPECT_FALSE(w.shown());
}

TEST(WaitWindow, StandsAtTheTopRightOfTheDialogOnTopWhileNoWindowIsActive) {
    QDialog editor;
    editor.setGeometry(300, 200, 400, 300);
    editor.setModal(true);
    editor.show();
    // A message box has just closed and the window manager has not yet activated the editor.
    if (QApplication::activeWindow()) QApplication::activeWindow()->clearFocus();
    // Taken before the wait window is shown, because the expected place depends on which window
    // was active at that moment.
    QWidget* active = QApplication::activeWindow();
    WaitWindow w;
    w.showText(QStringLiteral("Запись произведена"));
    const QRect area = (active ? active : &editor)->frameGeometry();
    // If the editor is the reference and its frame adds nothing, area.right() is 300 + 400 - 1 =
    // 699, so the wait window's right() must be 682 and its top 216.
    EXPECT_EQ(w.geometry().right() + 1, area.right() - 16) << "active: " << (active != nullptr);
    EXPECT_EQ(w.geometry().top(), area.top() + 16);
}

TEST(QtDialogs, WaitWindowIsClearedOnRequest) {
    QtDialogs d;
    d.showWait(QStringLiteral("Идет загрузка"));
    EXPECT_TRUE(d.waitShown());
    d.clearWait();
    EXPECT_FALSE(d.waitShown());
}

TEST(QtDialogs, PrintDialogTellsWhetherToPrint) {
    QtDialogs d;
    QTemporaryDir dir;
    for (bool accept : {false, true}) {
        QPrinter printer;
        printer.setDocName(QStringLiteral("Штат"));
        printer.setOutputFileName(dir.filePath(QStringLiteral("Штат.pdf")));
        QString seen;
        testsupport::whenModal<QPrintDialog>([&](QPrintDialog* p) {
            // Reading the name through the dialog shows that it was opened with the caller's
            // printer settings.
            seen = p->printer()->docName();
            accept ? p->accept() : p->reject();
        });
        EXPECT_EQ(d.print(printer), accept);
        EXPECT_EQ(seen, QStringLiteral("Штат"));
    }
}

// Maximised, and where no window manager maximises it, in the place of the window it is given
// (the screen's without one) with the page fitted to its width.
TEST(QtDialogs, PreviewTakesItsPlaceFitsThePageAndDrawsIt) {
    QtDialogs d;
    QWidget main;
    main.setGeometry(40, 30, 700, 520);
    main.show();
    // Without a window to cover, the preview takes the primary screen's available area; with one,
    // that window's rectangle.
    const struct {
        QWidget* over;
        QRect expected;
    } cases[] = {{nullptr, QGuiApplication::primaryScreen()->availableGeometry()},
                 {&main, QRect(40, 30, 700, 520)}};
    for (const auto& c : cases) {
        QPrinter printer;
        int painted = 0;
        QString name, title;
        bool maximised = false;
        QRect seen;
        // Starts at a value other than the expected one, so the check also fails if no preview
        // widget is found.
        QPrintPreviewWidget::ZoomMode mode = QPrintPreviewWidget::CustomZoom;
        testsupport::whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* p) {
            name = p->objectName();
            title = p->windowTitle();
            maximised = p->windowState() & Qt::WindowMaximized;
            // What it has where no window manager maximises it (this platform maximises).
            seen = p->normalGeometry();
            if (auto* view = p->findChild<QPrintPreviewWidget*>()) mode = view->zoomMode();
            p->reject();
        });
        // The callback may run more than once, as the preview asks for its pages again when its
        // layout changes; hence the check for at least one call.
        d.preview(printer, QStringLiteral("wPreview"), QStringLiteral("Просмотр"), c.over, [&](QPrinter* p) {
            ++painted;
            QPainter painter(p);
            painter.drawText(100, 100, QStringLiteral("лист"));
        });
        EXPECT_EQ(name, QStringLiteral("wPreview"));
        EXPECT_EQ(title, QStringLiteral("Просмотр"));
        EXPECT_TRUE(maximised);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(mode, QPrintPreviewWidget::FitToWidth);
        EXPECT_GE(painted, 1);
    }
}

TEST(ScriptedDialogs, PrintDialogsComeFromTheScriptAndPreviewsAreDrawn) {
    ScriptedDialogs d;
    // The fourth print request below has no scripted answer and would otherwise throw.
    d.setThrowOnUnexpected(false);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setDocName(QStringLiteral("Отчет"));
    printer.setOutputFileName(dir.filePath(QStringLiteral("Отчет.pdf")));
    // Three answers for four requests. The third also carries a file name, which replaces the
    // printer's output file.
    d.answerPrint(true).answerPrint(false).answerPrint(true, dir.filePath(QStringLiteral("другой.pdf")));
    EXPECT_TRUE(d.print(printer));
    EXPECT_FALSE(d.print(printer));
    EXPECT_TRUE(d.print(printer));
    EXPECT_EQ(printer.outputFileName(), dir.filePath(QStringLiteral("другой.pdf")));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_FALSE(d.print(printer));  // not in the script
    const QList<Shown> asked = d.shown(Kind::Print);
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[0].title, QStringLiteral("Отчет"));
    // The file name as it stood at the first request, before the third answer changed it.
    EXPECT_EQ(asked[0].text, dir.filePath(QStringLiteral("Отчет.pdf")));
    // A refused print is logged as Cancel.
    EXPECT_EQ(asked[1].answer, Button::Cancel);
    EXPECT_EQ(d.failures().size(), 1);
    EXPECT_EQ(d.pending(), 0);

    QWidget over;
    // A preview uses up no scripted answer. The callback's drawing goes to a PDF, and its size
    // shows that something was written.
    d.preview(printer, QStringLiteral("wPreview"), QStringLiteral("Просмотр"), &over, [](QPrinter* p) {
        QPainter painter(p);
        painter.drawText(100, 100, QStringLiteral("лист"));
    });
    ASSERT_EQ(d.shown(Kind::Preview).size(), 1);
    EXPECT_EQ(d.shown(Kind::Preview)[0].text, QStringLiteral("wPreview"));
    EXPECT_EQ(d.shown(Kind::Preview)[0].over, &over);
    EXPECT_TRUE(QFileInfo(d.lastPreviewPdf()).size() > 0);

    // A new object throws on unexpected requests unless told otherwise.
    ScriptedDialogs strict;
    EXPECT_THROW(strict.print(printer), UnexpectedDialog);
}
