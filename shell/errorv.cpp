/*
 * Turns an exception that escapes an event handler into one message to the user and then ends the
 * program. RunHandler puts the procedure's name on a stack, ErrorVFor takes number, text and name
 * from the exception and that stack, and ErrorV rewrites the text, logs it, shows the box and
 * starts the exit. The stack and the flags ending and exitingOnError live in the run state; the
 * flags keep a second error or a second exit from starting the sequence again. Vixod and
 * VixodBezNet differ only in whether the user is counted out of Net.
 */
#include "shell/errorv.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include "platform/core/clock.h"
#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "platform/expr/expr.h"
#include "platform/forms/dialogs.h"
#include "shell/globals.h"
#include "shell/keyboard.h"
#include "shell/messages.h"
#include "shell/runstate.h"
#include "shell/sharedtables.h"
#include "shell/variables.h"

namespace shell {
namespace {

// These accessors return references into the run state, so an assignment such as doError() = on
// changes the run itself.
QStringList& stack() {
    return Run().handlerStack;
}
bool& doError() {
    return Run().doError;
}
bool& ending() {
    return Run().ending;
}
// Set once ErrorV has started closing the main window: further errors only say so.
bool& exitingOnError() {
    return Run().exitingOnError;
}

// Empty when no cursor is current; the texts for a missing tag or order then carry no table name.
QString selectedAlias() {
    data::Cursor* c = Sess().currentOrNull();
    return c ? c->alias() : QString();
}

// Appends one row to Error.dbf. Without that file nothing is logged, and the caller is not told.
void logError(const QString& message, const QString& program, const QString& stackText, int line) {
    QString path = core::findCaseInsensitive(DataDir() + QStringLiteral("Error.dbf"));
    if (path.isEmpty()) return;
    try {
        auto t = dbf::Table::open(path);
        std::vector<core::Value> row(t->fieldCount());
        // The row is filled by field name: a log table that lacks one of the fields loses that
        // value only, the rest is still written.
        auto put = [&](const char* name, const core::Value& v) {
            int i = t->fieldIndex(QString::fromLatin1(name));
            if (i >= 0) row[i] = v;
        };
        // One reading of the clock serves both fields, so date and time cannot fall on different
        // sides of midnight.
        QDateTime now = core::now();
        put("DateError", core::Value(now.date()));
        put("TimeError", core::Value(now.time().toString(QStringLiteral("HH:mm:ss"))));
        put("ErrMess", core::Value(message));
        put("Program", core::Value(program));
        put("ProgrStack", core::Value(stackText));
        put("LineNomer", core::Value(line));
        // Before a user name is set, the row is identified by CurDir instead.
        const QString user = var::User.get();
        put("UserName", core::Value(user.isEmpty() ? var::CurDir.get() : user));
        t->append(row);
        t->close();
    } catch (const std::exception&) {
        // The log is a help, not a duty: a log that cannot be written must not hide the error.
    }
}

// Each mark has its own try block: a failure on Net must not cost the local mark, and neither may
// keep ErrorV from reaching endProgram.
void markGeneralError() {
    try {
        if (NetOpen())
            ChangeNet([](data::Cursor& net) { net.setValue(QStringLiteral("Error"), core::Value(true)); });
    } catch (const std::exception&) {
    }
    try {
        if (data::Cursor* opt = Sess().cursorIn(kAreaCompuOpt)) {
            // The mark belongs to the first record, whatever row the cursor stood on.
            opt->goTo(1);
            opt->setValue(QStringLiteral("ErrorLocal"), core::Value(true));
            opt->commit();
        }
    } catch (const std::exception&) {
    }
}

void endProgram() {
    if (QWidget* w = MainWindowPtr()) {
        // Set before close(), because an error raised while the window closes comes back to ErrorV
        // and must find the flag on; otherwise it would show a second box and close again.
        exitingOnError() = true;
        w->close();
    } else {
        Vixod();
    }
}

}  // namespace

// Several kinds share a number: InUse and RecordLocked both give 108, a missing file and an
// unknown function both give 1. The plain numbers 1, 9, 10 and 12 have no special text or box, so
// those errors keep their own message and get the general box.
int ErrorNumberOf(const std::exception& e) {
    if (auto* d = dynamic_cast<const dbf::Error*>(&e)) {
        switch (d->kind()) {
            case dbf::ErrorKind::Corrupt:
                return errnum::kCorrupt;
            case dbf::ErrorKind::NoSuchTag:
                return errnum::kNoTag;
            case dbf::ErrorKind::InUse:
            case dbf::ErrorKind::RecordLocked:
                return errnum::kInUse;
            case dbf::ErrorKind::ReadOnly:
                return errnum::kReadOnly;
            case dbf::ErrorKind::Io:
                return errnum::kAccess;
            case dbf::ErrorKind::NotFound:
                return 1;  // file does not exist
            default:
                return errnum::kGeneral;
        }
    }
    if (auto* x = dynamic_cast<const expr::Error*>(&e)) {
        switch (x->kind()) {
            case expr::ErrorKind::Syntax:
                return 10;
            case expr::ErrorKind::Type:
                return 9;
            case expr::ErrorKind::UnknownName:
                return 12;
            case expr::ErrorKind::UnknownFunction:
                return 1;
            default:
                return errnum::kGeneral;
        }
    }
    // Reached by a core::Error that is neither of the two types above, and by other standard
    // exceptions.
    return errnum::kGeneral;
}

QString ErrorVRewrite(int number, const QString& message, const QString& alias, const QString& file) {
    QString m = message;
    // The blanks are part of the match, so the word is not replaced at the very start or end of
    // the text or before punctuation. Only the default branch returns this text; the other cases
    // drop the original message.
    m.replace(QStringLiteral(" член "), QStringLiteral(" элемент "));
    switch (number) {
        case errnum::kCorrupt:
            return file.isEmpty() ? QStringLiteral("Нарушение структуры файла")
                                  : QStringLiteral("Нарушение структуры файла ") + core::shownPath(file);
        case errnum::kPrinter:
            return QStringLiteral("Драйвер принтера не определен");
        case errnum::kInUse:
        case errnum::kAccess:
            return QStringLiteral("Конфликт доступа: ") + QString::number(number);
        case errnum::kNoTag:
            return QStringLiteral("Для таблицы ") + alias + QStringLiteral(" тэг индекса не найден");
        case errnum::kNoOrder:
            return QStringLiteral("Таблица ") + alias +
                   QStringLiteral(" не имеет установленного порядка индексации");
        case errnum::kAutomation:
            return QStringLiteral("Excel (Word) надо закрыть");
        default:
            return m;
    }
}

// Expects the message as ErrorVRewrite returned it. Number 1925 has no case there, so the control
// names tested below are still in the text.
ErrorVBox ErrorVBoxFor(int number, const QString& message, const QString& program, const QString& stackText,
                       int line) {
    const QChar cr(13);
    if (number == errnum::kBadXls || number == errnum::kBadXls2) {
        return {QStringLiteral("Данный формат файла не поддерживается.") + cr +
                    QStringLiteral("Тип файла не соответствует типу \"Книга Microsoft Excel 5.0/95\".") + cr +
                    QStringLiteral("Необходимо перезаписать файл с указанным типом, выбрав в Excel пункт "
                                   "\"Сохранить как\"."),
                false};
    }
    if (number == errnum::kNoMember &&
        (message.contains(QStringLiteral("oleTree"), Qt::CaseInsensitive) ||
         message.contains(QStringLiteral("ProgresBar"), Qt::CaseInsensitive))) {
        return {QStringLiteral("Необходимо запустить SetupOcx.exe из каталога SETUP."), false};
    }
    if (number == errnum::kPrinter) {
        return {QStringLiteral(
                    "Поверьте работоспособность принтера или сделайте его <используемым по умолчанию>."),
                false};
    }
    return {QStringLiteral("Произошла ошибка: ") + message + cr + QStringLiteral("Программа: ") + program +
                cr + QStringLiteral("Стек программ: ") + stackText + cr + QStringLiteral("Строка: ") +
                QString::number(line),
            true};
}

// The order of the tests matters: first the exits already under way, then the missing data folder,
// then the read-only case, and only then the steps that write to tables.
void ErrorV(int number, const QString& message, const QString& program, int line, const QString& file) {
    // Once the exit has run, errors end the program quietly; while the closing that an error
    // started goes on, they only say so.
    if (ending()) return;
    if (exitingOnError()) {
        forms::dialogs().showWait(QStringLiteral("Выход по ошибке"));
        return;
    }
    // The log and Net lie in the data folder, so when Net.dbf cannot be found there the error
    // itself is neither logged nor shown.
    if (core::findCaseInsensitive(DataDir() + QStringLiteral("Net.dbf")).isEmpty()) {
        ErrorMes(QStringLiteral("Файловый ресурс не доступен."));
        endProgram();
        return;
    }
    // Leaves through VixodBezNet, with no log row and no marks, since those would be further
    // writes.
    if (number == errnum::kReadOnly) {
        ErrorMes(
            QStringLiteral("Вы сделали попытку записи в файл, который имеет признак только для чтения."));
        VixodBezNet();
        return;
    }
    QString msg = ErrorVRewrite(number, message, selectedAlias(), file);
    QString stackText;
    const QStringList& st = stack();
    // Takes the longest name among the ten outermost handlers, not the whole stack; on equal
    // length the outer one stays. With "Menu", "SaveRow", "Edit" the result is "SaveRow".
    for (int i = 0; i < st.size() && i < 10; ++i)
        if (st[i].size() > stackText.size()) stackText = st[i];
    // Logged before the box is shown, so the row does not depend on the user answering the
    // message.
    logError(msg, program, stackText, line);
    ErrorVBox box = ErrorVBoxFor(number, msg, program, stackText, line);
    forms::dialogs().clearWait();
    forms::dialogs().message(QStringLiteral("Ошибка"), box.text, forms::Icon::Stop);
    if (box.general) markGeneralError();
    endProgram();
}

// A catch block runs after the scopes opened inside its try block are gone, so the last name is
// that of the handler that caught the error, not of a deeper one. With an empty stack "LrvLpu" is
// used, and the line is passed as 0.
void ErrorVFor(const std::exception& e) {
    const QStringList& st = stack();
    QString program = st.isEmpty() ? QStringLiteral("LrvLpu") : st.last();
    const auto* ce = dynamic_cast<const core::Error*>(&e);
    QString message = ce ? ce->message() : QString::fromLocal8Bit(e.what());
    const auto* de = dynamic_cast<const dbf::Error*>(&e);
    ErrorV(ErrorNumberOf(e), message, program, 0, de ? de->fileName() : QString());
}

void RunHandler(const QString& procedure, const std::function<void()>& handler) {
    // Declared outside the try block, so the name is still on the stack when the catch block calls
    // ErrorVFor.
    HandlerScope scope(procedure);
    if (!doError()) {
        handler();
        return;
    }
    try {
        handler();
    } catch (const std::exception& e) {
        ErrorVFor(e);
    }
}

HandlerScope::HandlerScope(const QString& procedure) {
    QString desc = procedure;
    stack().append(desc);
}
HandlerScope::~HandlerScope() {
    if (!stack().isEmpty()) stack().removeLast();  // a reset of the run may have emptied it
}
QStringList HandlerStack() {
    return stack();
}

void SetDoError(bool on) {
    doError() = on;
}
bool DoError() {
    return doError();
}

void Vixod() {
    if (ending()) return;
    // Set before the remaining steps: an error raised by one of them makes ErrorV return at once,
    // and a second call of either exit does nothing.
    ending() = true;
    // The exit can run before the application object exists, hence the test here and the one
    // before exit().
    if (qApp) QApplication::setDoubleClickInterval(500);
    MySetKeyBoardLayout(2);
    // A failure to count out is swallowed so that the event loop is still told to end.
    try {
        // A copy that ends before it was counted in (an error at the password, say) must not count
        // out another copy.
        if (CountedIn() && NetOpen() &&
            !core::findCaseInsensitive(DataDir() + QStringLiteral("Net.dbf")).isEmpty())
            LockProg(2);
    } catch (const std::exception&) {
        // From here on errors end the program quietly.
    }
    // exit() only asks the event loop to finish and then returns, so the code after a call of
    // Vixod still runs.
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

// Shares the ending flag with Vixod: whichever runs first decides whether Net is touched.
void VixodBezNet() {
    if (ending()) return;
    ending() = true;
    if (qApp) QApplication::setDoubleClickInterval(500);
    MySetKeyBoardLayout(2);
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

bool Ending() {
    return ending() || exitingOnError();
}
// Clears the two exit flags only; the handler stack and DoError stay as they are.
void ResetEnding() {
    ending() = false;
    exitingOnError() = false;
}

}  // namespace shell
