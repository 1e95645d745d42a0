// The typed rows of the personal file's other sections against the table definitions they map:
// every mapped column exists with a type its member takes, and every column of the table is
// mapped, so a row read and written whole (an append, a copy to another worker) loses nothing.
#include <gtest/gtest.h>

#include <QSet>
#include <functional>

#include "personal_file/adres/adresrow.h"
#include "personal_file/akkred/akkredrow.h"
#include "personal_file/kateg/kategrow.h"
#include "personal_file/lichdelo/lichdelorow.h"
#include "personal_file/nagrad/nagradrow.h"
#include "personal_file/sertif/sertifrow.h"
#include "personal_file/tables.h"
#include "platform/data/tabledef.h"
#include "tests/support/printers.h"

namespace {

struct RowCase {
    const char* table;
    std::function<QStringList(const std::vector<dbf::FieldSpec>&)> check;
    std::function<QStringList()> names;
};

template <class Row>
RowCase rowCase(const char* table, const data::RowColumns<Row>& (*map)()) {
    return {table, [map](const std::vector<dbf::FieldSpec>& f) { return data::CheckRowColumns(map(), f); },
            [map] {
                QStringList n;
                for (const data::RowColumn<Row>& c : map().columns())
                    n << QString::fromLatin1(c.name).toLower();
                return n;
            }};
}

TEST(SectionRowsOther, EveryMapFitsItsTableAndCoversIt) {
    data::Catalogue catalogue;
    RegisterPersonalFileTables(catalogue);
    const RowCase cases[] = {
        rowCase("FrmrAdres", &pf::AdresColumns),   rowCase("FrmrAkkred", &pf::AkkredColumns),
        rowCase("FrmrSertif", &pf::SertifColumns), rowCase("FrmrKateg", &pf::KategColumns),
        rowCase("Nagrad", &pf::NagradColumns),
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.table);
        const data::TableDef* def = catalogue.find(QLatin1String(c.table));
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(c.check(def->fields), QStringList());
        const QStringList mapped = c.names();
        EXPECT_EQ(QSet<QString>(mapped.begin(), mapped.end()).size(), mapped.size())
            << "a column mapped twice";
        QStringList unmapped;
        for (const dbf::FieldSpec& f : def->fields)
            if (!mapped.contains(f.name.toLower())) unmapped << f.name;
        EXPECT_EQ(unmapped, QStringList());
    }
}

}  // namespace
