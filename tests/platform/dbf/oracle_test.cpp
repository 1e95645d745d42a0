// Files of another tool read exactly, and our files read back by another tool.
#include <QDir>

#include "helpers.h"

using core::Decimal;
using core::Value;
using dbf::Table;
using namespace dbftest;

namespace {

// A long memo spanning several FPT blocks, Cyrillic and Latin.
const QString kLongMemo = QString::fromUtf8("Характеристика: ").repeated(20) + QStringLiteral("end");

// Python-dbf writes the table and our reader must return the same typed values, so an error made
// symmetrically by our own writer and reader cannot hide here.
TEST(DbfOracle, ReadsPythonDbfVfpCp1251Exactly) {
    QTemporaryDir dir;
    const QString script = QStringLiteral(R"PY(
import dbf, datetime, sys
t = dbf.Table(sys.argv[1] + '/vfp.dbf', 'name C(30); qty N(10,2); dt D; flag L; note M; cnt I',
              dbf_type='vfp', codepage='cp1251')
t.open(dbf.READ_WRITE)
t.append(('Иванов Пётр Ёжикович', 12.5, datetime.date(2024, 2, 29), True, 'Примечание', -7))
t.append(('', -0.01, None, False, '', 2147483646))
t.append(('Latin text  ', 99999.99, datetime.date(1901, 1, 1), False, sys.argv[2], 0))
t.close()
)PY");
    // The long memo goes in as sys.argv[2], so the script stores the same string that the expected
    // rows compare with.
    runPython(script, {dir.path(), kLongMemo});
    auto t = Table::open(dir.filePath(QStringLiteral("vfp.dbf")));
    EXPECT_EQ(t->header().version, 0x30);
    EXPECT_EQ(t->header().codePageMark, 0xC9);
    // 32 bytes of fixed header, 6 field descriptors of 32 (192), 1 terminator byte and the
    // 263-byte backlink area of Visual FoxPro tables: 32 + 192 + 1 + 263 = 488.
    EXPECT_EQ(t->header().headerLength, 488);
    EXPECT_EQ(t->header().memo, dbf::MemoKind::Fpt);
    // Fatal, because the loop below indexes three expected rows and six fields.
    ASSERT_EQ(t->recordCount(), 3u);
    ASSERT_EQ(t->fieldCount(), 6);
    struct Row {
        Value name, qty, dt, flag, note, cnt;
    };
    // Numbers carry the field's two decimals: 12.5 in N(10,2) is mantissa 1250, -0.01 is -1. A
    // None date comes back as a null QDate, an empty memo as an empty string, and the trailing
    // blanks of 'Latin text  ' are gone because C fields are padded with blanks.
    const Row rows[] = {
        {QString::fromUtf8("Иванов Пётр Ёжикович"), Decimal::fromMantissa(1250, 2), QDate(2024, 2, 29), true,
         QString::fromUtf8("Примечание"), -7},
        {QString(), Decimal::fromMantissa(-1, 2), QDate(), false, QString(), 2147483646},
        {QStringLiteral("Latin text"), Decimal::fromMantissa(9999999, 2), QDate(1901, 1, 1), false, kLongMemo,
         0},
    };
    for (uint32_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(t->goTo(n));
        // Record numbers start at 1, array indexes at 0.
        const Row& r = rows[n - 1];
        EXPECT_EQ(t->value(0), r.name);
        EXPECT_EQ(t->value(1), r.qty);
        // The numeric accessor must agree with the number inside the generic Value.
        EXPECT_EQ(t->number(1), r.qty.num());
        EXPECT_EQ(t->value(2), r.dt);
        EXPECT_EQ(t->value(3), r.flag);
        EXPECT_EQ(t->value(4), r.note);
        EXPECT_EQ(t->value(5), r.cnt);
        EXPECT_FALSE(t->deleted());
    }
}

// Covers a dBase III table with a DBT memo: Cyrillic in cp866, blank fields, a deleted record and
// a forced code page.
TEST(DbfOracle, ReadsDbase3Cp866WithDbt) {
    QTemporaryDir dir;
    runPython(QStringLiteral(R"PY(
import dbf, datetime, sys
t = dbf.Table(sys.argv[1] + '/DOS.DBF', 'fam C(20); sum N(12,2); dr D; ok L; txt M', dbf_type='db3',
              codepage='cp866')
t.open(dbf.READ_WRITE)
t.append(('Ёлкин Щукин', 1234567.89, datetime.date(1999, 12, 31), True, 'Текст DOS ёЁ'))
t.append(('Абвгд', None, None, None, None))
dbf.delete(t[1])
t.close()
)PY"),
              {dir.path()});
    auto t = Table::open(dir.filePath(QStringLiteral("dos.dbf")));  // found case-insensitively
    EXPECT_EQ(t->header().version, 0x83);
    EXPECT_EQ(t->codePage(), core::CodePage::Cp866);
    EXPECT_EQ(t->header().memo, dbf::MemoKind::Dbt3);
    ASSERT_EQ(t->recordCount(), 2u);
    ASSERT_TRUE(t->goTo(1));
    EXPECT_EQ(t->value(QStringLiteral("FAM")), Value(QString::fromUtf8("Ёлкин Щукин")));
    EXPECT_EQ(t->value(QStringLiteral("sum")), Value(Decimal::fromMantissa(123456789, 2)));
    EXPECT_EQ(t->value(QStringLiteral("dr")), Value(QDate(1999, 12, 31)));
    EXPECT_EQ(t->value(QStringLiteral("ok")), Value(true));
    EXPECT_EQ(t->value(QStringLiteral("txt")), Value(QString::fromUtf8("Текст DOS ёЁ")));
    EXPECT_FALSE(t->deleted());
    // The script's t[1] counts from 0, so the deleted one is record 2. Deletion only marks a
    // record: goTo still reaches it and its fields still read.
    ASSERT_TRUE(t->goTo(2));
    EXPECT_TRUE(t->deleted());
    // A blank N field reads as zero with the field's scale, not as a null Value.
    EXPECT_EQ(t->value(QStringLiteral("sum")), Value(Decimal::fromMantissa(0, 2)));
    EXPECT_EQ(t->value(QStringLiteral("dr")), Value(QDate()));
    EXPECT_EQ(t->value(QStringLiteral("txt")), Value(QString()));
    // A DBT memo is read only.
    EXPECT_EQ(errorKind([&] { t->setValue(QStringLiteral("txt"), Value(QStringLiteral("x"))); }),
              dbf::ErrorKind::ReadOnly);
    // The same bytes under an explicit override are decoded with the other code page.
    t->close();
    dbf::OpenOptions o;
    o.codePage = core::CodePage::Cp1251;
    auto t2 = Table::open(dir.filePath(QStringLiteral("DOS.DBF")), o);
    ASSERT_TRUE(t2->goTo(1));
    // The expected text is built by the same mistake on purpose: the cp866 bytes of the name
    // decoded as cp1251. It matches only if the option wins over the code page used for the first
    // open.
    EXPECT_EQ(t2->value(0).text(),
              core::decode(core::encode(QString::fromUtf8("Ёлкин Щукин"), core::CodePage::Cp866),
                           core::CodePage::Cp1251));
}

TEST(DbfOracle, FoxPro2TableWithTenDigitMemoPointersBothWays) {
    QTemporaryDir dir;
    runPython(QStringLiteral(R"PY(
import dbf, sys
t = dbf.Table(sys.argv[1] + '/fp.dbf', 'name C(10); qty N(5,1); note M', dbf_type='fp', codepage='cp866')
t.open(dbf.READ_WRITE)
t.append(('Щука', 1.5, 'memo ФП'))
t.close()
)PY"),
              {dir.path()});
    const QString p = dir.filePath(QStringLiteral("fp.dbf"));
    {
        // The block ends the Table's life before python opens the file.
        auto t = Table::open(p);
        EXPECT_EQ(t->header().version, 0xF5);
        // This format keeps the memo pointer as ten text digits, while the tables created by these
        // tests declare M fields 4 wide. Both reading and writing must follow the width in the
        // file.
        EXPECT_EQ(t->fields().at(2).width, 10);
        ASSERT_TRUE(t->goTo(1));
        EXPECT_EQ(t->value(0), Value(QString::fromUtf8("Щука")));
        EXPECT_EQ(t->value(1), Value(Decimal::fromMantissa(15, 1)));
        EXPECT_EQ(t->value(2), Value(QString::fromUtf8("memo ФП")));
        // The new memo text is only pending until commit; the append after it then needs a memo
        // pointer of its own.
        t->setValue(2, QString::fromUtf8("новый текст"));
        t->commit();
        t->append({QStringLiteral("second"), -2, QString::fromUtf8("второй")});
    }
    const QString out = runPython(QStringLiteral(R"PY(
import dbfread, sys
for r in dbfread.DBF(sys.argv[1], encoding='cp866'):
    print(r['NAME'], r['QTY'], r['NOTE'])
)PY"),
                                  {p});
    // The integer -2 went into N(5,1), so it is stored with one decimal and python prints -2.0.
    EXPECT_EQ(out, QString::fromUtf8("Щука 1.5 новый текст\nsecond -2.0 второй\n"));
}

// The opposite direction: dbfread must see our appends, a changed memo and number, and a deletion.
TEST(DbfOracle, DbfreadReadsOurTable) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ours.dbf"));
    Table::create(path, {{QStringLiteral("NAME"), 'C', 30, 0},
                         {QStringLiteral("QTY"), 'N', 10, 2},
                         {QStringLiteral("DT"), 'D', 8, 0},
                         {QStringLiteral("FLAG"), 'L', 1, 0},
                         {QStringLiteral("NOTE"), 'M', 4, 0},
                         {QStringLiteral("CNT"), 'I', 4, 0}});
    {
        auto t = Table::open(path);
        // QTY starts as -1.25 and NOTE as a short text; both are replaced below, so stale values
        // would show in the output.
        t->append({QString::fromUtf8("Сидорова Анна"), Decimal::fromMantissa(-125, 2), QDate(2026, 12, 26),
                   true, QString::fromUtf8("Первое примечание"), -42});
        t->append({QStringLiteral("deleted"), 1, QDate(2000, 1, 1), false, QStringLiteral("gone"), 1});
        // Null Values in every type but C and L, to see what another reader makes of our blanks.
        t->append({QString(), Value(), Value(), false, Value(), Value()});
        // An update of a memo and a field, and a delete.
        ASSERT_TRUE(t->goTo(1));
        // The memo grows from 17 characters to 323 (20 times 16, plus 3), so the old text's space
        // may not be enough.
        t->setValue(QStringLiteral("NOTE"), kLongMemo);
        t->setValue(QStringLiteral("QTY"), Decimal::fromMantissa(1234567, 2));
        t->commit();
        ASSERT_TRUE(t->goTo(2));
        t->deleteRecord();
        t->close();
    }
    // With strict decoding a byte that is not valid cp1251 raises an exception, and runPython
    // turns the non-zero exit into a test failure.
    const QString out = runPython(QStringLiteral(R"PY(
import dbfread, sys, json
t = dbfread.DBF(sys.argv[1], encoding='cp1251', char_decode_errors='strict')
for r in t:
    print(json.dumps([r['NAME'], repr(r['QTY']), str(r['DT']), r['FLAG'], r['NOTE'], r['CNT']], ensure_ascii=False))
)PY"),
                                  {path});
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Three records were appended, but dbfread iterates only over those not deleted.
    ASSERT_EQ(lines.size(), 2);
    // Joins ready-made JSON fragments with ", ", the default separator of json.dumps, so whole
    // lines can be compared.
    auto json = [](const QStringList& v) {
        QString s = QStringLiteral("[");
        for (int i = 0; i < v.size(); ++i) s += (i ? QStringLiteral(", ") : QString()) + v[i];
        return s + QStringLiteral("]");
    };
    // Plain quotes are enough: the memo has no quote, backslash or control character to escape,
    // and ensure_ascii=False leaves the Cyrillic as it is.
    QString longMemoJson = QStringLiteral("\"") + kLongMemo + QStringLiteral("\"");
    EXPECT_EQ(lines[0], json({QString::fromUtf8("\"Сидорова Анна\""), QStringLiteral("\"12345.67\""),
                              QStringLiteral("\"2026-12-26\""), QStringLiteral("true"), longMemoJson,
                              QStringLiteral("-42")}));
    EXPECT_EQ(lines[1], json({QStringLiteral("\"\""), QStringLiteral("\"None\""), QStringLiteral("\"None\""),
                              QStringLiteral("false"), QStringLiteral("null"), QStringLiteral("0")}));
}

}  // namespace
