// A new register row's copies of its donor's person-level lists: every row of the donor in each
// list again, with every column as the donor's but the owner.
#include <gtest/gtest.h>

#include "integration/zagruzplan.h"
#include "tests/integration/fixture.h"

namespace {

class CopyListsTest : public inttest::Started {
  protected:
    // The rows of the owner in the list, each without its owner column, in stored order.
    std::vector<data::Record> rowsOf(const QString& list, int owner) {
        std::vector<data::Record> out;
        data::Cursor& c = s().cursor(list);
        data::CursorState keep(c);
        c.clearRelations();
        c.clearFilter();
        c.setOrder(QString());
        for (c.goTop(); !c.eof(); c.skip()) {
            if (c.value(QStringLiteral("cPrsnl")).toInt() != owner) continue;
            const data::Record r = c.scatter();
            data::Record rest;
            for (int i = 0; i < r.size(); ++i)
                if (r.nameAt(i).compare(QLatin1String("cPrsnl"), Qt::CaseInsensitive) != 0)
                    rest.set(r.nameAt(i), r.valueAt(i));
            out.push_back(rest);
        }
        return out;
    }
};

TEST_F(CopyListsTest, TheCopiesHoldEveryColumnOfTheDonorsRows) {
    // For each list a donor that has rows in it, each copied to a fresh number.
    std::vector<int> donors;
    QStringList empty;
    for (const QString& l : zagruzplan::CopiedLists()) {
        int donor = 0;
        for (int owner = 1; owner <= 60 && donor == 0; ++owner)
            if (!rowsOf(l, owner).empty()) donor = owner;
        if (donor == 0)
            empty << l;
        else if (std::find(donors.begin(), donors.end(), donor) == donors.end())
            donors.push_back(donor);
    }
    // The demo folder gives every section of the personal file rows to copy.
    for (const char* l : {"Nagrad", "FrmrAdres", "FrmrSertif", "FrmrKateg", "FrmrAkkred"})
        EXPECT_FALSE(empty.contains(QLatin1String(l))) << l;
    for (size_t d = 0; d < donors.size(); ++d) {
        const int fresh = 99001 + static_cast<int>(d);
        zagruzplan::CopyLists(s(), donors[d], fresh);
        for (const QString& l : zagruzplan::CopiedLists()) {
            SCOPED_TRACE(l.toStdString() + " of " + std::to_string(donors[d]));
            const std::vector<data::Record> from = rowsOf(l, donors[d]), to = rowsOf(l, fresh);
            ASSERT_EQ(to.size(), from.size());
            for (size_t i = 0; i < from.size(); ++i) {
                ASSERT_EQ(to[i].names(), from[i].names());
                for (int k = 0; k < from[i].size(); ++k)
                    EXPECT_TRUE(to[i].valueAt(k) == from[i].valueAt(k))
                        << from[i].nameAt(k).toStdString() << ": "
                        << to[i].valueAt(k).toDisplay().toStdString() << " for "
                        << from[i].valueAt(k).toDisplay().toStdString();
            }
        }
    }
}

}  // namespace
