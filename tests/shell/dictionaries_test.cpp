/*
 * Checks the label arrays that turn stored codes into texts and back. Codes count from 1, and 0
 * stands for no value in both directions. The first tests use single arrays, the middle one walks
 * the whole registry from LabelArrays(), and the last hands the arrays to a session and reads them
 * through its expressions.
 */
#include "shell/dictionaries.h"

#include <gtest/gtest.h>

#include <QSet>

#include "platform/data/session.h"

// A code outside 1..size() gives empty text, not an error, so a caller may pass zero, a negative
// code or one past the end.
TEST(Dictionaries, CodeToLabel) {
    EXPECT_EQ(aVidOkl.label(1), "основной");
    EXPECT_EQ(aVidOkl.label(4), "совмещение");
    EXPECT_EQ(aVidOkl.label(0), "");
    EXPECT_EQ(aVidOkl.label(5), "");  // past the end
    EXPECT_EQ(aVidOkl.label(-1), "");
    EXPECT_EQ(aVidPasp.label(51), "");  // a federal document kind this array has no label for
    EXPECT_EQ(aVidProfStandAkkred.size(), 84);
    EXPECT_EQ(aVidProfStandAkkred.label(84), "Медицинская сестра / медицинский брат");
    EXPECT_EQ(aVidProfStandAkkred.label(85), "");
    EXPECT_EQ(aStatusSpec.labels(), aStatusDol.labels());
}

// An unknown text gives 0, the same as no value. Blanks at both ends are ignored, but a doubled
// blank inside, a different case or a shortened text is no match.
TEST(Dictionaries, TextToCodeIsExactAndCaseSensitive) {
    struct Case {
        const LabelArray& array;
        const char* text;
        int code;
    } cases[] = {
        {aVidOkl, "основной", 1},
        {aVidOkl, "Основной", 0},
        {aVidOkl, "  внешнее совместительство  ", 3},
        {aVidOkl, "внешнее  совместительство", 0},
        {aVidOkl, "основн", 0},
        {aVidOkl, "основной\t", 0},  // only blanks are trimmed
        {aVidOkl, "\nосновной", 0},
        {aUchStep, "Кандидат наук", 1},
        {aVidUchStpFrmr, "Кандидат наук", 2},
        {aKateg, "высшая", 3},
        {aStatusLrv, "Отпуск по уходу за ребенком 3 года", 3},
        {aVidGragdFrmr, "Лицо без гражданства", 4},
        {aVidPasp, "Временное удостоверение личности гражданина РФ (форма № 2П)", 7},
        {aVoinObyz, "Призывник", 4},
        {aVoinObyz, "призывник", 0},
        {aPrichRastorgFrmr, "В связи с признанием инвалидности I-II группы", 5},
        {aVidProfStandAkkred, "Врач – клинический фармаколог", 29},  // en dash
        {aVidProfStandAkkred, "Врач - клинический фармаколог", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.array.code(QString::fromUtf8(c.text)), c.code)
            << c.array.name().toStdString() << " " << c.text;
}

TEST(Dictionaries, EmptyTextIsNoValueEverywhere) {
    ASSERT_EQ(LabelArrays().size(), 35u);
    QSet<QString> names;
    for (const LabelArray* a : LabelArrays()) {
        // The set drops duplicates, so its final size of 35, equal to the number of arrays, proves
        // that no two arrays share a name. Adding an array means changing both numbers.
        names.insert(a->name());
        EXPECT_EQ(a->code(""), 0) << a->name().toStdString();
        EXPECT_EQ(a->code("   "), 0) << a->name().toStdString();
        EXPECT_EQ(a->label(0), "") << a->name().toStdString();
        EXPECT_EQ(a->label(a->size() + 1), "") << a->name().toStdString();
        // Every label reads back as its own code unless an earlier label is the same text.
        for (int code = 1; code <= a->size(); ++code) EXPECT_LE(a->code(a->label(code)), code);
    }
    EXPECT_EQ(names.size(), 35);
}

TEST(Dictionaries, DropDownListKeepsLabelsAsTheyStand) {
    // labels() counts from 0, so code 5 is at index 4. This label ends in a blank, which must
    // survive here, although code() finds the same entry from the text without it.
    EXPECT_EQ(aPrichRastorgFrmr.labels().at(4), "В связи с признанием инвалидности I-II группы ");
    EXPECT_EQ(aVidOtd.labels().size(), 7);
    // The name is matched without regard to case, and an unknown name gives a null pointer that
    // the caller has to check.
    EXPECT_EQ(FindLabelArray("avidokl"), &aVidOkl);
    EXPECT_EQ(FindLabelArray("aNoSuchArray"), nullptr);
}

// Expressions may index with square or round brackets, and they count from 1 like the codes:
// aVidOkl[2] is the text of code 2. The blank at the end of a label is kept here too.
TEST(Dictionaries, CommonSprPublishesTheArraysToExpressions) {
    data::Session s;
    CommonSpr(s.variables());
    EXPECT_EQ(s.eval("aVidOkl[2]").text(), "внутреннее совместительство");
    EXPECT_EQ(s.eval("aVidProfStandAkkred(84)").text(), "Медицинская сестра / медицинский брат");
    EXPECT_EQ(s.eval("aPrichRastorgFrmr[5]").text(), "В связи с признанием инвалидности I-II группы ");
}
