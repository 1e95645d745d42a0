/*
 * Tests ErrorSendFrmr against a shell folder with its own clock, checking which files a failed
 * send leaves behind and when the user is asked whether to go on. Each test starts a fresh shell,
 * may plant earlier failures in the mapped directory, scripts the reply to the expected question
 * and passes a lambda that counts exit calls. The results are then read from the disk, the
 * script's record of messages and that counter.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "federal_exchange/frmrxmllrvzent.h"
#include "platform/core/codepage.h"
#include "platform/core/drive.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

class TransportSendFailure : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        folder_ = std::make_unique<shelltest::ShellFolder>(QDate(2026, 6, 10));
        start(*folder_);
        dir_ = core::mapPath(QStringLiteral("C:\\MyTemp\\"));
    }
    // Earlier failures kept in C:\MyTemp\ (named as a send at another time would name them).
    void keepEarlier(int n) {
        QDir().mkpath(dir_);
        // Pads the index to two digits: 0 to 8 give eSendZapros080000.xml to
        // eSendZapros080008.xml, clear of the name ending in 100000 that a send gets in these
        // tests.
        for (int i = 0; i < n; ++i) {
            QFile f(
                QDir(dir_).filePath(QStringLiteral("eSendZapros0800%1.xml").arg(i, 2, 10, QLatin1Char('0'))));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // Matches the envelope files only, so the eSendText file written beside each one does not
    // count a failure twice.
    int kept() const {
        return QDir(dir_).entryList({QStringLiteral("eSendZapros*.xml")}, QDir::Files).size();
    }

    std::unique_ptr<shelltest::ShellFolder> folder_;
    QString dir_;
};

const QString kTen = QStringLiteral("Не получены синхронные ответы после 10 запросов к точке доступ ИПС.");

TEST_F(TransportSendFailure, TheFailedRequestIsKeptForItsOwnerOnly) {
    int exits = 0;
    // The kept copy must change both declaration and bytes: Я takes two bytes in UTF-8 and one in
    // Windows-1251.
    const QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Я</a>");
    EXPECT_TRUE(
        ErrorSendFrmr(QStringLiteral("<soap:Envelope>Я</soap:Envelope>"), document, [&] { ++exits; }));
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(script.shown().isEmpty());
    QFile env(QDir(dir_).filePath(QStringLiteral("eSendZapros100000.xml")));
    QFile text(QDir(dir_).filePath(QStringLiteral("eSendText100000.xml")));
    ASSERT_TRUE(env.open(QIODevice::ReadOnly));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(env.readAll(), QStringLiteral("<soap:Envelope>Я</soap:Envelope>").toUtf8());
    EXPECT_EQ(text.readAll(),
              core::encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><a>Я</a>"),
                           core::CodePage::Cp1251));
    // Qt may also report the current user's rights in the User bits, so those are masked out. Any
    // group or other bit left over fails the test.
    for (QFile* f : {&env, &text})
        EXPECT_EQ(f->permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << f->fileName().toStdString();
}

TEST_F(TransportSendFailure, TheTenthKeptFailureAsksTheEleventhDoesNot) {
    keepEarlier(9);
    script.answer(forms::Button::Ok, QStringLiteral("продолжить ?"));
    int exits = 0;
    EXPECT_TRUE(ErrorSendFrmr(QStringLiteral("<e/>"), QStringLiteral("<d/>"), [&] { ++exits; }));
    EXPECT_EQ(kept(), 10);
    EXPECT_EQ(script.messages(), QStringList{kTen});
    EXPECT_EQ(exits, 0);

    // With ten kept, a further failure writes an eleventh and asks nothing.
    script.clear();
    // Moves to another second, so the next files get a new name instead of replacing the tenth.
    folder_->clock->advanceSecs(1);
    EXPECT_TRUE(ErrorSendFrmr(QStringLiteral("<e/>"), QStringLiteral("<d/>"), [&] { ++exits; }));
    EXPECT_EQ(kept(), 11);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(TransportSendFailure, RefusingToGoOnEndsTheRun) {
    keepEarlier(9);
    script.answer(forms::Button::Cancel, QStringLiteral("продолжить ?"));
    int exits = 0;
    EXPECT_FALSE(ErrorSendFrmr(QStringLiteral("<e/>"), QStringLiteral("<d/>"), [&] { ++exits; }));
    EXPECT_EQ(exits, 1);
    // Nothing pending means the scripted Cancel was used, so the question really was asked.
    EXPECT_EQ(script.pending(), 0);
}

}  // namespace
