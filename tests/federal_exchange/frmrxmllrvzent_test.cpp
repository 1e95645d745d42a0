#include "federal_exchange/frmrxmllrvzent.h"

#include <gtest/gtest.h>

#include "platform/crypto/base64.h"
#include "tests/support/printers.h"

namespace {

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
    EXPECT_EQ(FrmrAnswerText(file),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><r>уже существует</r>"));
    // A file that is not Base64, or decodes to nothing, is no answer: result 1, not 0.
    for (const QString& bad : {QStringLiteral("not base64!"), QString(), QStringLiteral("   ")}) {
        EXPECT_EQ(FrmrAnswerText(bad), QString()) << bad.toStdString();
        EXPECT_EQ(FrmrResultCode(FrmrAnswerText(bad)), 1) << bad.toStdString();
    }
}

}  // namespace
