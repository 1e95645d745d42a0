// The sections' dictionary look-ups find a code whatever filter, order and row a list or picker
// left on the dictionary, and leave those and the selected area as they found them.
#include "personal_file/framework/lookups.h"

#include "pffolder.h"
#include "register/commonlorvek.h"

namespace {

using pftest::PfShell;

class SectionLookups : public PfShell {};

TEST_F(SectionLookups, FindTheCodeUnderAFilterAndGiveTheCursorBack) {
    data::Session& s = shell::Sess();
    data::Cursor& dict = cursor("FrmrSpecDop");
    const int fCode = dict.field(QStringLiteral("cSpecDop"));
    // Two codes of the dictionary, the second hidden by a picker's filter.
    dict.setOrder(QString());
    dict.goTop();
    const long long first = dict.number(fCode).toInt64();
    dict.skip();
    ASSERT_FALSE(dict.eof());
    const long long hidden = dict.number(fCode).toInt64();
    ASSERT_NE(first, hidden);
    const bool hiddenCurrent = TestSpecDop(hidden);  // with no filter yet
    dict.setFilter([fCode, first](const data::Cursor& c) { return c.number(fCode).toInt64() == first; });
    dict.goTop();
    const uint32_t at = dict.recno();
    s.select(QStringLiteral("Lorvek"));
    const int selected = s.selectedArea();

    const auto name = [&](long long code) {
        return pf::SeekByCode<QString>(QStringLiteral("FrmrSpecDop"), QStringLiteral("cSpecDop"), core::Value(code),
                                       [](const data::Cursor& c) { return c.text(c.field(QStringLiteral("SpecDop"))); });
    };
    EXPECT_TRUE(name(hidden).has_value());
    EXPECT_FALSE(name(-1).has_value());
    EXPECT_EQ(pf::SpecDopCurrentUnfiltered(hidden), hiddenCurrent);

    // Everything as it stood: the filter still hides the second code, the row, no order, the area.
    EXPECT_EQ(dict.recno(), at);
    EXPECT_TRUE(dict.order().isEmpty());
    EXPECT_EQ(dict.visibleRecnos().size(), 1u);
    EXPECT_EQ(s.selectedArea(), selected);
}

TEST_F(SectionLookups, MapCodeGivesZeroForACodeNotThere) {
    data::Cursor& r = cursor("rSpec");
    r.goTop();
    ASSERT_FALSE(r.eof());
    const long long cSpec = r.number(r.field(QStringLiteral("cSpec"))).toInt64();
    const long long mapped = r.number(r.field(QStringLiteral("cSpecFrmr"))).toInt64();
    r.setFilter([](const data::Cursor&) { return false; });
    EXPECT_EQ(pf::MapCode(QStringLiteral("rSpec"), QStringLiteral("cSpec"), cSpec, QStringLiteral("cSpecFrmr")),
              mapped);
    EXPECT_EQ(pf::MapCode(QStringLiteral("rSpec"), QStringLiteral("cSpec"), -5, QStringLiteral("cSpecFrmr")), 0);
    EXPECT_TRUE(r.visibleRecnos().empty());
}

}  // namespace
