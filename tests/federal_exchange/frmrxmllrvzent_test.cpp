/*
 * Checks how answers that come back through the relay are read, and how long the program waits for
 * them. The first tests are plain tables: a text goes in, and a result code, an identifier or the
 * file's content is compared. The polling tests run CallBackPoll against PollScript, whose
 * callbacks supply the cap, the fetch and the sleep, and whose fixed clock moves on when a pause
 * is asked for. That clock must be installed before the poll starts, and the fixture puts the
 * system clock back afterwards.
 */
#include "federal_exchange/frmrxmllrvzent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/clock.h"
#include "platform/crypto/base64.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/support/printers.h"

namespace {

// The rows fix precedence as well as codes. SYSTEM_FAILED wins wherever it stands, so NOT_FOUND
// before it still gives 4. A known "not found" phrase gives 6 even beside "уже существует", and
// the main-post phrase that ends in those words gives 7, not 5. Letter case is ignored.
TEST(Transport, ResultCodesOfTheAnswersMarkers) {
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"<status>OK</status>", 0},
        {"", 1},
        {"<status>NOT_FOUND</status>", 2},
        {"<status>not_found</status> Сведения о квалификации не найдены", 6},
        {"NOT_FOUND Сертификат  не найден", 6},
        {"NOT_FOUND Сертификат не найден", 2},  // one blank: not the federal text
        {"<status>VALIDATION_FAILED</status>", 3},
        {"<status>SYSTEM_FAILED</status>", 4},
        {"NOT_FOUND ... SYSTEM_FAILED", 4},
        {"VALIDATION_FAILED: запись уже существует", 5},
        {"VALIDATION_FAILED: запись УЖЕ СУЩЕСТВУЕТ", 5},
        {"VALIDATION_FAILED уже существует; Сертификат  не найден", 6},
        {"VALIDATION_FAILED Личное дело медицинского работника не найдено", 6},
        {"Документ медицинского работника не найден", 0},  // without its status word
        {"VALIDATION_FAILED Активная запись о трудоустройстве с типом занятия должности \"Основная "
         "должность\" "
         "уже существует",
         7},
        {"VALIDATION_FAILED Тип занятия должности \"Совмещение\" доступен только для МО, в которой сотрудник "
         "работает по основной должности",
         7},
        {"VALIDATION_FAILED Образовательное учреждение недействительно на дату сдачи сертификационного "
         "экзамена",
         8},
        {"VALIDATION_FAILED Нет доступных должностей, соответствующих штатному расписанию организации", 9},
        {"VALIDATION_FAILED Недостаточно ставок в штатном расписании для данной должности SYSTEM_FAILED", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(FrmrResultCode(QString::fromUtf8(c.text)), c.code) << c.text;
}

// The identifier becomes part of a file name such as files/idab-12.txt, so a slash, a blank or a
// Cyrillic letter empties it altogether instead of being cut out. The tag is matched in either
// case and the first pair counts.
TEST(Transport, AnswerIdentifierNamesARelayFileOrNothing) {
    const struct {
        const char* answer;
        const char* id;
    } cases[] = {
        {"<soap:Body><ID>a1b2-C3d4-0000</ID></soap:Body>", "a1b2-C3d4-0000"},
        {"<id>first</id><id>second</id>", "first"},
        {"<result>no identifier</result>", ""},
        {"<id></id>", ""},
        {"</id>x<id>y", ""},
        {"<id>../x</id>", ""},
        {"<id>a/b</id>", ""},
        {"<id>a b</id>", ""},
        {"<id>идентификатор</id>", ""},
        {"<id>aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa</id>",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {"<id>aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa</id>", ""},  // 65
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrmrAnswerId(QString::fromUtf8(c.answer)), QString::fromUtf8(c.id)) << c.answer;
}

// Blank content and the exact word NotFile are folded into the one value that BadAsinhrOtvet
// recognises. The comparison does not trim: NotFile with a trailing blank passes through as
// content.
TEST(Transport, AnswerFileAsThePollingAndTheClassificationSeeIt) {
    EXPECT_EQ(FrmrFileAnswer(QString()), QStringLiteral("NotFileFrmr"));
    EXPECT_EQ(FrmrFileAnswer(QStringLiteral("  \r\n")), QStringLiteral("NotFileFrmr"));
    EXPECT_EQ(FrmrFileAnswer(QStringLiteral("NotFile")), QStringLiteral("NotFileFrmr"));
    EXPECT_EQ(FrmrFileAnswer(QStringLiteral("NotFile ")), QStringLiteral("NotFile "));
    EXPECT_EQ(FrmrFileAnswer(QStringLiteral("PGE+")), QStringLiteral("PGE+"));
    EXPECT_TRUE(BadAsinhrOtvet(QString()));
    EXPECT_TRUE(BadAsinhrOtvet(QStringLiteral("NotFileFrmr")));
    EXPECT_FALSE(BadAsinhrOtvet(QStringLiteral("PGE+")));

    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>уже существует</r>");
    const QString file = crypto::base64(xml.toUtf8());
    // Besides decoding, the call renames the encoding in the XML header; the Cyrillic body must
    // come through unaltered.
    EXPECT_EQ(FrmrAnswerText(file),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><r>уже существует</r>"));
    // A file that is not Base64, or decodes to nothing, is no answer: result 1, not 0.
    for (const QString& bad : {QStringLiteral("not base64!"), QString(), QStringLiteral("   ")}) {
        EXPECT_EQ(FrmrAnswerText(bad), QString()) << bad.toStdString();
        EXPECT_EQ(FrmrResultCode(FrmrAnswerText(bad)), 1) << bad.toStdString();
    }
}

}  // namespace

namespace {

// The relay answers "NotFile" (or a blank) `missing` times, then the file; the sleeper moves the
// fixed clock on by each pause.
struct PollScript {
    int missing = 0;
    QStringList asked;
    std::vector<int> pauses;
    std::vector<int> caps;  // successive answers of the cap, the last one repeated
    int capReads = 0;
    std::shared_ptr<core::FixedClock> clock =
        std::make_shared<core::FixedClock>(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));

    // The callbacks capture this, so the PollScript has to outlive the FrmrPolling made from it.
    FrmrPolling polling() {
        FrmrPolling p;
        p.cap = [this] {
            // The counter runs on while the index stops at the last element: {2, 2, 4} reads as 2,
            // 2, 4, 4, 4. The list needs at least one value, or the index would be -1.
            const int i = std::min<int>(capReads++, static_cast<int>(caps.size()) - 1);
            return caps[static_cast<size_t>(i)];
        };
        p.fetch = [this](const QString& file) {
            // The name is recorded before the comparison, so with missing = 24 the 25th request is
            // the first to get the file.
            asked << file;
            if (asked.size() <= missing)
                return asked.size() % 2 ? QStringLiteral("NotFile") : QStringLiteral(" ");
            return QStringLiteral("UEFTUw==");
        };
        p.sleep = [this](int ms) {
            pauses.push_back(ms);
            clock->set(clock->now().addMSecs(ms));
        };
        p.relayHost = QStringLiteral("relay.example.test");
        return p;
    }
};

class TransportPolling : public ::testing::Test {
  protected:
    // The clock is shared by the whole process; left in place, the fixed one would stand still for
    // later tests.
    void TearDown() override { core::setClock(std::make_shared<core::SystemClock>()); }
    forms::ScriptedDialogs dialogs;
    forms::DialogsScope scope{dialogs};
};

TEST_F(TransportPolling, PausesGrowAndTheFileEndsTheWait) {
    PollScript s;
    s.missing = 24;
    s.caps = {100};
    core::setClock(s.clock);
    EXPECT_EQ(CallBackPoll(QStringLiteral("ab-12"), QStringLiteral("person.create"), s.polling()),
              QStringLiteral("UEFTUw=="));
    // One pause for each of the 25 polls, the successful one included: 3 x 50 + 18 x 100 + 4 x
    // 1000 ms make 5.95 s of clock time.
    std::vector<int> expected(3, 50);
    expected.insert(expected.end(), 18, 100);
    expected.insert(expected.end(), 4, 1000);
    EXPECT_EQ(s.pauses, expected);
    ASSERT_EQ(s.asked.size(), 25);
    EXPECT_EQ(s.asked.front(), QStringLiteral("files/idab-12.txt"));
    EXPECT_EQ(s.capReads, 26);  // before the first poll and after each
    // The wait window once more than a second has passed since it was last shown: at 1.05 s, 2.95 s
    // and 4.95 s (3.95 s and 5.95 s are exactly one second after the last).
    QStringList waits;
    for (const forms::Shown& w : dialogs.shown(forms::Kind::Wait)) waits << w.text;
    // The closing number is the elapsed time in whole seconds, cut and not rounded: 2.95 s shows
    // 2.
    const QString head = QStringLiteral("Ожидание файла relay.example.test\\idab-12.txt (person.create) - ");
    EXPECT_EQ(waits, QStringList({head + "1.", head + "2.", head + "4."}));
}

// With {2, 2, 4} the reading after the second poll already gives 4, so two more polls follow. A
// cap of 0 or less returns an empty string, which keeps "not asked" apart from "asked in vain".
TEST_F(TransportPolling, TheCapIsHonouredAsTheSenderChangesIt) {
    const struct {
        const char* what;
        std::vector<int> caps;
        int polls;
        const char* answer;
    } cases[] = {
        {"cap 5, no file", {5}, 5, "NotFileFrmr"},
        {"cap raised from 2 to 4 during the wait", {2, 2, 4}, 4, "NotFileFrmr"},
        {"cap lowered to 1 after the first poll", {6, 1}, 1, "NotFileFrmr"},
        {"cap 0: no poll", {0}, 0, ""},
        {"cap below 0: no poll", {-3}, 0, ""},
    };
    for (const auto& c : cases) {
        PollScript s;
        // Far above the caps in the table, so it is the cap that ends the wait.
        s.missing = 1000;
        s.caps = c.caps;
        core::setClock(s.clock);
        EXPECT_EQ(CallBackPoll(QStringLiteral("x"), QStringLiteral("svc"), s.polling()),
                  QString::fromLatin1(c.answer))
            << c.what;
        EXPECT_EQ(s.asked.size(), c.polls) << c.what;
        EXPECT_EQ(static_cast<int>(s.pauses.size()), c.polls) << c.what;
    }
}

}  // namespace
