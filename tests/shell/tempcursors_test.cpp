#include "shell/tempcursors.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/data/cursor.h"
#include "platform/data/session.h"

namespace {

// A value every field can hold, so that every tag key can be computed on a real row.
core::Value sample(const dbf::FieldSpec& f, int row) {
    switch (f.type) {
        case 'C':
            return QStringLiteral("Ж%1").arg(row).left(f.width);
        case 'N':
            return core::Value(row);
        case 'D':
            return QDate(2024, 3, row);
        case 'L':
            return row % 2 == 0;
    }
    return {};
}

void expectEmptySelectedCursor(data::Session& s, data::Cursor& c, const data::TableDef& def) {
    EXPECT_EQ(&s.current(), &c);
    EXPECT_EQ(c.alias().compare(def.name, Qt::CaseInsensitive), 0);
    EXPECT_TRUE(c.isTemporary());
    EXPECT_EQ(c.recordCount(), 0u);
    ASSERT_EQ(c.fields().size(), def.fields.size());
    for (size_t i = 0; i < def.fields.size(); ++i) {
        EXPECT_EQ(c.fields()[i].name, def.fields[i].name);
        EXPECT_EQ(c.fields()[i].type, def.fields[i].type) << def.fields[i].name.toStdString();
        EXPECT_EQ(c.fields()[i].width, def.fields[i].width) << def.fields[i].name.toStdString();
        EXPECT_EQ(c.fields()[i].decimals, def.fields[i].decimals) << def.fields[i].name.toStdString();
    }
    QStringList tags;
    for (const auto& t : def.tags) tags << t.name;
    EXPECT_EQ(c.tagNames(), tags);
}

}  // namespace

TEST(TempCursors, EveryDefinitionCreatesAnEmptySelectedCursorWithNoActiveTag) {
    ASSERT_EQ(TempCursorDefs().size(), 46u);
    data::Session s;
    for (const data::TableDef& def : TempCursorDefs()) {
        SCOPED_TRACE(def.name.toStdString());
        data::Cursor& c = UseTempPrg(s, def.name);
        expectEmptySelectedCursor(s, c, def);
        EXPECT_EQ(c.order(), "");
        // Rows appended in reverse key order: entry order until a tag is chosen, and every tag
        // key can be computed on them.
        for (int row = 3; row >= 1; --row) {
            c.appendBlank();
            for (int i = 0; i < c.fieldCount(); ++i) c.setValue(i, sample(c.fields()[i], row));
        }
        c.commit();
        c.goTop();
        EXPECT_EQ(c.recno(), 1u);
        for (const auto& t : def.tags) {
            c.setOrder(t.name);
            c.goTop();
            EXPECT_FALSE(c.eof()) << t.name.toStdString();
            EXPECT_EQ(c.recno(), 3u) << t.name.toStdString();
        }
        s.close(def.name);
    }
}

TEST(TempCursors, ExcelFldIsInItsOrder) {
    data::Session s;
    data::Cursor& c = CreateExcelFld(s);
    expectEmptySelectedCursor(s, c, ExcelFldDef());
    EXPECT_EQ(c.order().compare("Porydok", Qt::CaseInsensitive), 0);
}

TEST(TempCursors, CreatingAgainReplacesTheOpenCursorAndKeepsOtherAreas) {
    data::Session s;
    data::Cursor& first = UseTempPrg(s, "SpecDateTmp");
    const int area = first.area();
    first.appendBlank();
    first.commit();
    data::Cursor& other = UseTempPrg(s, "ErrorOut");
    EXPECT_NE(other.area(), area);
    data::Cursor& again = UseTempPrg(s, "spECdatetmp");
    EXPECT_EQ(again.area(), area);
    EXPECT_EQ(again.recordCount(), 0u);
    EXPECT_EQ(&s.current(), &again);
    EXPECT_NE(s.find("ErrorOut"), nullptr);
    EXPECT_THROW(UseTempPrg(s, "NoSuchCursor"), data::Error);
}

TEST(TempCursors, KeysThatReportsRelyOn) {
    data::Session s;
    data::Cursor& lich = UseTempPrg(s, "FrmrLichDeloTest");
    lich.appendBlank();
    lich.setValue("PensN", QStringLiteral("112-233-445 95"));
    lich.setValue("cDolFrmr", 42);
    lich.commit();
    lich.setOrder("pensn");
    lich.goTop();
    EXPECT_EQ(lich.currentKey().text(), "112-233-445 9500042");

    // The department as stored (50 characters), then the post's position code.
    data::Cursor& shtat = UseTempPrg(s, "ShtatOtd");
    const struct {
        const char* otd;
        int pos;
    } rows[] = {{"Хирургия", 7}, {"Терапия", 12}, {"Терапия", 3}};
    for (const auto& r : rows) {
        shtat.appendBlank();
        shtat.setValue("Otd", QString::fromUtf8(r.otd));
        shtat.setValue("CodPosVse", r.pos);
    }
    shtat.commit();
    shtat.setOrder("otddol");
    shtat.goTop();
    QList<int> order;
    for (; !shtat.eof(); shtat.skip()) order << shtat.value("CodPosVse").toInt();
    EXPECT_EQ(order, QList<int>({3, 12, 7}));

    // The surname of a federal load keeps 30 characters, as in the register.
    data::Cursor& prs = UseTempPrg(s, "ZagruzPrsnl");
    const QString fam = QString(30, QChar(u'Щ'));
    prs.appendBlank();
    prs.setValue("Fam", fam);
    prs.commit();
    EXPECT_EQ(prs.value("Fam").text(), fam);
    EXPECT_TRUE(prs.tagNames().isEmpty());
}

TEST(TempCursors, ALaterSubsystemMayRegisterItsOwnDefinition) {
    data::TableDef def;
    def.name = "ProbaTmp";
    def.fields = {{"Kod", 'N', 5, 0}, {"Name", 'C', 40, 0}};
    def.tags = {{"kod", "Kod", {}, false, false}};
    RegisterTempCursorDef(def);
    ASSERT_NE(FindTempCursorDef("probatmp"), nullptr);
    data::Session s;
    data::Cursor& c = UseTempPrg(s, "ProbaTmp");
    EXPECT_EQ(c.tagNames(), QStringList({"kod"}));
    EXPECT_EQ(c.order(), "");
}

TEST(TempCursors, NeverClosesATableFileUnderTheSameAlias) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    data::TableDef file;
    file.name = "Sootv";
    file.fields = {{"NameLpu", 'C', 220, 0}};
    data::create(file, tmp.path());
    data::Session s;
    data::Cursor& table = s.use(data::tablePath(file, tmp.path()));
    EXPECT_THROW(UseTempPrg(s, "Sootv"), data::Error);
    EXPECT_EQ(s.find("Sootv"), &table);
    EXPECT_FALSE(table.isTemporary());
}
