// The personal-details editor's copy: how it opens and what leaving an input does to it.
#include <gtest/gtest.h>

#include <QMap>

#include "register/personal/recvprsnlcopy.h"

using namespace recvprsnl;

namespace {

// Knows one post, one department and two countries; other codes give an empty string. That makes
// an unwanted lookup visible, as the name would turn up where a blank is expected.
class FakeNames : public PrsnlNames {
  public:
    QString dol(int cDol) const override {
        return cDol == 4000 ? QStringLiteral("Врач-терапевт") : QString();
    }
    QString otd(int cOtd) const override { return cOtd == 7 ? QStringLiteral("Терапевтическое") : QString(); }
    QString strana(int c) const override { return countries.value(c); }
    QMap<int, QString> countries{{112, QStringLiteral("Беларусь")}, {860, QStringLiteral("Узбекистан")}};
};

// The parameters are the fields that the opening rules work on; the rest is fixed. The post and
// department codes match the ones FakeNames knows, so their names can be checked in every case.
LorvekRow worker(const QString& otch, const QString& pol, int cGragd, int cStranaGrd = 0) {
    LorvekRow r;
    r.Fam = QStringLiteral("Иванов");
    r.Im = QStringLiteral("Пётр");
    r.Otch = otch;
    r.Pol = pol;
    r.cGragd = cGragd;
    r.cStranaGrd = cStranaGrd;
    r.cDol = 4000;
    r.cOtd = 7;
    r.cVidOkl = 1;
    return r;
}

}  // namespace

// Opening has two steps. PrepareRecvPrsnl looks up the names, guesses a blank sex from the
// patronymic and turns citizenship 0 into 1; ApplyStranaRule then keeps or empties the country. A
// row with citizenship 0 and country 112 thus ends with 1, 0 and no name, because the rule already
// sees the corrected citizenship.
TEST(RecvPrsnlOpen, SexCitizenshipAndCountryAsTheEditorOpens) {
    struct Case {
        const char* name;
        LorvekRow row;
        QString Pol;
        int cGragd;
        int cStranaGrd;
        QString StranaGrd;
        bool select;  // "Выбрать" open
    } cases[] = {
        {"patronymic in -ич",
         worker(QStringLiteral("Сергеевич "), QString(), 1),
         QStringLiteral("М"),
         1,
         0,
         {},
         false},
        {"patronymic in -на",
         worker(QStringLiteral("Сергеевна"), QString(), 1),
         QStringLiteral("Ж"),
         1,
         0,
         {},
         false},
        {"another ending stays blank",
         worker(QStringLiteral("Оглы"), QString(), 1),
         QString(),
         1,
         0,
         {},
         false},
        {"a recorded sex is kept",
         worker(QStringLiteral("Сергеевна"), QStringLiteral("М"), 1),
         QStringLiteral("М"),
         1,
         0,
         {},
         false},
        {"citizenship 0 opens as Russian",
         worker(QStringLiteral("Ильич"), QStringLiteral("М"), 0, 112),
         QStringLiteral("М"),
         1,
         0,
         {},
         false},
        {"dual citizen's country named", worker(QStringLiteral("Ильич"), QStringLiteral("М"), 2, 112),
         QStringLiteral("М"), 2, 112, QStringLiteral("Беларусь"), true},
        {"foreign citizen's country named", worker(QStringLiteral("Ильич"), QStringLiteral("М"), 3, 860),
         QStringLiteral("М"), 3, 860, QStringLiteral("Узбекистан"), true},
        {"stateless has no country",
         worker(QStringLiteral("Ильич"), QStringLiteral("М"), 4, 860),
         QStringLiteral("М"),
         4,
         0,
         {},
         false},
    };
    const FakeNames names;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrsnlCopy copy = PrepareRecvPrsnl(c.row, names);
        EXPECT_EQ(copy.Dol, QStringLiteral("Врач-терапевт"));
        EXPECT_EQ(copy.Otd, QStringLiteral("Терапевтическое"));
        EXPECT_EQ(copy.row.Pol, c.Pol);
        EXPECT_EQ(copy.row.cGragd, c.cGragd);
        // The second page is set up: the country rule.
        EXPECT_EQ(ApplyStranaRule(copy), c.select);
        EXPECT_EQ(copy.row.cStranaGrd, c.cStranaGrd);
        EXPECT_EQ(copy.StranaGrd, c.StranaGrd);
    }
}

// The rule works on the copy itself and keeps no memory of what it emptied: 860 becomes 0 on the
// change to Russian and is still 0 after the change to dual citizenship.
TEST(RecvPrsnlOpen, SwitchingForeignToRussianEmptiesTheCountryAtOnce) {
    const FakeNames names;
    PrsnlCopy copy = PrepareRecvPrsnl(worker(QStringLiteral("Ильич"), QStringLiteral("М"), 3, 860), names);
    ASSERT_TRUE(ApplyStranaRule(copy));
    copy.row.cGragd = 1;  // "Гражданство" left with Russian
    EXPECT_FALSE(ApplyStranaRule(copy));
    EXPECT_EQ(copy.row.cStranaGrd, 0);
    EXPECT_EQ(copy.StranaGrd, QString());
    copy.row.cGragd = 2;  // back to dual: open again, the country to be picked anew
    EXPECT_TRUE(ApplyStranaRule(copy));
    EXPECT_EQ(copy.row.cStranaGrd, 0);
}

// Blanks go from the middle as well as from the ends, but other signs stay: "IV-АГ 12" loses its
// blank and keeps its hyphen.
TEST(RecvPrsnlLeave, SeriesLosesEveryBlank) {
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("45 06"), QStringLiteral("4506")},
        {QStringLiteral(" 45  06 "), QStringLiteral("4506")},
        {QStringLiteral("IV-АГ 12"), QStringLiteral("IV-АГ12")},
        {QStringLiteral("45-06"), QStringLiteral("45-06")},
        {QString(), QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(SeriaPaspLeave(c.in), c.out) << c.in.toStdString();
}

// The order is three blanks to one, two blanks to one, "- " to "-", a blank after each comma, then
// trimming. Changing it changes the results. A second pass over "УФМС,  Центральный" gives the
// same text: the two blanks shrink to one and the comma adds one again.
TEST(RecvPrsnlLeave, IssuingAuthorityNormalisedInItsOrder) {
    const struct {
        QString in, out;
    } cases[] = {
        // three blanks, then two
        {QStringLiteral("ОВД   района  Центральный"), QStringLiteral("ОВД района Центральный")},
        // four blanks: three become one, the one left and it make two, then one
        {QStringLiteral("ОВД    района"), QStringLiteral("ОВД района")},
        // five blanks: one pass of each replacement leaves three, then two
        {QStringLiteral("ОВД     района"), QStringLiteral("ОВД  района")},
        {QStringLiteral("УФМС- России"), QStringLiteral("УФМС-России")},
        {QStringLiteral("Отделом УФМС,Центральный"), QStringLiteral("Отделом УФМС, Центральный")},
        // a comma already followed by a blank is then followed by two
        {QStringLiteral("Отделом УФМС, Центральный"), QStringLiteral("Отделом УФМС,  Центральный")},
        // "- " goes before the commas get their blank
        {QStringLiteral("г.Москва,- ОВД"), QStringLiteral("г.Москва, -ОВД")},
        // a trailing comma: its blank is trimmed off, the comma stays (the rule P26 refuses it)
        {QStringLiteral("  ОВД района,"), QStringLiteral("ОВД района,")},
    };
    for (const auto& c : cases) EXPECT_EQ(KemVidanLeave(c.in), c.out) << c.in.toStdString();
}

// The plain row with code 0 is the one case where the button shows. Any organisation code hides
// it, and so does a single filled document field.
TEST(RecvPrsnlOpen, IzBazyOnlyWithoutOrganisationCodeAndWithAnEmptyDocument) {
    LorvekRow r = worker(QStringLiteral("Ильич"), QStringLiteral("М"), 1);
    EXPECT_TRUE(IzBazyShown(0, r));
    EXPECT_FALSE(IzBazyShown(3101, r));
    // Fills one document field per round on a fresh copy of the row, so a field left out of the
    // condition is caught by its own number. Even "-" in the series counts as filled.
    for (int field = 0; field < 5; ++field) {
        LorvekRow p = r;
        switch (field) {
            case 0:
                p.cVidPasp = 1;
                break;
            case 1:
                p.SeriaPasp = QStringLiteral("-");
                break;
            case 2:
                p.NomerPasp = QStringLiteral("1");
                break;
            case 3:
                p.DatePasp = QDate(2010, 1, 1);
                break;
            default:
                p.KemVidan = QStringLiteral("ОВД");
                break;
        }
        EXPECT_FALSE(IzBazyShown(0, p)) << field;
    }
}

TEST(RecvPrsnlCopy, RecordCarriesTheNamesBesideTheColumns) {
    PrsnlCopy c;
    c.row = worker(QStringLiteral("Ильич"), QStringLiteral("М"), 3, 860);
    c.Dol = QStringLiteral("Врач");
    c.StranaGrd = QStringLiteral("Узбекистан");
    data::Record r = c.toRecord();
    // The three extra entries are the names held beside the row: Dol, Otd and StranaGrd. A new
    // name in the copy or a new column must be reflected in the record's size.
    EXPECT_EQ(r.size(), LorvekRow::kColumns + 3);
    r.set(QStringLiteral("KemVidan"), core::Value(QStringLiteral("ОВД")));
    r.set(QStringLiteral("StranaGrd"), core::Value(QString()));
    // Starts as a duplicate of c, so the differences seen below come from the two values changed
    // in the record.
    PrsnlCopy back = c;
    back.takeRecord(r);
    EXPECT_EQ(back.row.KemVidan, QStringLiteral("ОВД"));
    EXPECT_EQ(back.StranaGrd, QString());
    EXPECT_EQ(back.Dol, QStringLiteral("Врач"));
    // Emptying the name in the record does not touch the code. takeRecord copies what it is given
    // and applies no country rule; bringing the two into line is left to ApplyStranaRule.
    EXPECT_EQ(back.row.cStranaGrd, 860);
}
