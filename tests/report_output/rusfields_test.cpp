/*
 * Checks the captions RusFields() gives for field names in capitals, and the size of its table. An
 * unknown name gives an empty string, not an error.
 */
#include "report_output/rusfields.h"

#include <gtest/gtest.h>

TEST(RusFields, CaptionsOfKnownUnknownAndCountFields) {
    const struct {
        const char* name;
        const char* caption;
    } cases[] = {
        {"FAM", "Фамилия"},
        {"DATEDOPOBR", "Дата окончания прохождения интернатуры (ординатуры)"},
        {"INNLPU", "ИНН"},
        {"ULICA", "Улица"},
        {"DTOTDSHTT", "Дата загрузки отделений и штатов ФРМО"},
        {"KOLSINHR", "Количество синхронизаций"},
        {"KOLREC", "Количество"},
        {"KOL", "Количество"},
        {"NOSUCHFLD", ""},
        {"fam", ""},  // callers pass capitals; the match is whole and exact
        {"XKOL", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RusFields(QString::fromUtf8(c.name)), QString::fromUtf8(c.caption)) << c.name;
    // Fails when a caption is added or lost, so the number changes with the table.
    EXPECT_EQ(RusFieldsCount(), 110);
}
