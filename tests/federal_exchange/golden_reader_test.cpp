#include "tests/federal_exchange/golden_reader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath(QStringLiteral("cases.txt"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

TEST(GoldenReader, ReadsTypedValuesStoredRowAndTexts) {
    QTemporaryDir dir;
    const QString path = writeFile(dir,
                                   "# a comment\n"
                                   "\n"
                                   "case first one\n"
                                   "kind PersonCreate\n"
                                   "value Fam C |  Иванов |\n"
                                   "value Otch C -\n"
                                   "value Empty C\n"
                                   "value Stavka N 0.5\n"
                                   "value bDate D 1980-03-05\n"
                                   "value eDate D\n"
                                   "value OkCelev L T\n"
                                   "stored PensN C 123-456-789 01\n"
                                   "service person.create\n"
                                   "document <a>x &amp; y</a>\n"
                                   "end\n"
                                   "case second\r\n"
                                   "kind Nothing\r\n"
                                   "service\r\n"
                                   "document\r\n"
                                   "end\r\n");
    const auto cases = goldentest::readGolden(path);
    ASSERT_EQ(cases.size(), 2u);
    const auto& c = cases[0];
    EXPECT_EQ(c.line, 3);
    EXPECT_EQ(c.name, QStringLiteral("first one"));
    EXPECT_EQ(c.kind, QStringLiteral("PersonCreate"));
    EXPECT_EQ(c.values.get(QStringLiteral("Fam")).text(), QStringLiteral("  Иванов "));
    EXPECT_EQ(c.values.get(QStringLiteral("Otch")).text(), QStringLiteral("-"));
    EXPECT_EQ(c.values.get(QStringLiteral("Empty")).type(), core::ValueType::Text);
    EXPECT_TRUE(c.values.get(QStringLiteral("Empty")).text().isEmpty());
    EXPECT_EQ(c.values.get(QStringLiteral("Stavka")).num().toString(2), QStringLiteral("0.50"));
    EXPECT_EQ(c.values.get(QStringLiteral("bDate")).date(), QDate(1980, 3, 5));
    EXPECT_EQ(c.values.get(QStringLiteral("eDate")).type(), core::ValueType::Date);
    EXPECT_FALSE(c.values.get(QStringLiteral("eDate")).date().isValid());
    EXPECT_TRUE(c.values.get(QStringLiteral("OkCelev")).logical());
    EXPECT_EQ(c.stored.get(QStringLiteral("PensN")).text(), QStringLiteral("123-456-789 01"));
    EXPECT_EQ(c.service, QStringLiteral("person.create"));
    EXPECT_EQ(c.document, QStringLiteral("<a>x &amp; y</a>"));
    EXPECT_EQ(cases[1].kind, QStringLiteral("Nothing"));
    EXPECT_TRUE(cases[1].service.isEmpty());
    EXPECT_TRUE(cases[1].document.isEmpty());
    EXPECT_EQ(cases[1].values.size(), 0);
}

TEST(GoldenReader, RefusesMalformedFilesNamingTheLine) {
    QTemporaryDir dir;
    const struct {
        const char* text;
        const char* where;
    } bad[] = {
        {"case a\nkind K\nservice s\nend\n", ":4:"},         // no document
        {"case a\nkind K\nvalue X Q 1\n", ":3:"},            // unknown type
        {"case a\nkind K\nvalue X N abc\n", ":3:"},          // bad number
        {"case a\nkind K\nvalue X D 2020-13-01\n", ":3:"},   // bad date
        {"case a\nkind K\nservice s\ndocument d\n", ":1:"},  // no end
        {"kind K\n", ":1:"},                                 // outside a case
        {"case a\nkind K\nbogus\n", ":3:"},                  // unknown line
    };
    for (const auto& b : bad) {
        const QString path = writeFile(dir, b.text);
        try {
            goldentest::readGolden(path);
            ADD_FAILURE() << "accepted: " << b.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
