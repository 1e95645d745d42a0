// The check of one row in a pass: the personal-details rules first, then the qualification and
// education rules, then the post-assignment table, into one verdict; what a pass keeps of each.
#include <gtest/gtest.h>

#include <map>

#include "register/rules/pass.h"
#include "tests/register/lorvekbaserow.h"
#include "tests/support/printers.h"

namespace lorvekrules {
namespace {

const QChar kCr(u'\r');

// Every personnel list holds rows of the worker, the post is on the staff schedule and the
// specialities are in the dictionary.
class FakeLookups : public Lookups {
  public:
    std::map<long long, Spec> specs;

    bool listHasRows(const QString&, int) const override { return true; }
    std::optional<core::Decimal> shtatRate(int, int, int) const override { return core::Decimal(1); }
    std::optional<LorvekRow> storedRow(unsigned) const override { return std::nullopt; }
    std::optional<LorvekRow> otherActiveMainRow(const LorvekRow&, unsigned) const override {
        return std::nullopt;
    }
    bool hasOpenPostRecord(int) const override { return false; }
    bool hasOpenPostRecordFrom(int, QDate, int) const override { return true; }
    bool hasAcademicDegree(int) const override { return false; }
    std::optional<Spec> spec(long long cSpec) const override {
        const auto it = specs.find(cSpec);
        if (it == specs.end()) return std::nullopt;
        return it->second;
    }
};

// A therapist of 44 whose row passes every rule of the three sets in a pass.
struct Row {
    LorvekRow row;
    PostValues post;
    Context ctx;
    FakeLookups lookups;

    Row() {
        row = regtest::LorvekBaseRow();

        post.cDol = 3071;
        post.Status = 2;
        post.cSpec1 = 40801;

        ctx.DateOtch = QDate(2024, 6, 1);
        ctx.today = QDate(2024, 6, 10);
        ctx.cLpu = 123;
        ctx.cTypeUcher = 5;
        ctx.interactive = false;
        ctx.mode = Mode::Pass;
        ctx.OkTestPensInn = false;

        lookups.specs[40801] = {QStringLiteral("Терапия"), 2};
    }

    RegisterVerdict check() const { return BlockTestVerdict({row, post, ctx, lookups}); }
};

QStringList Ids(const RegisterVerdict& v) {
    return v.rules.failed;
}

const QString kP8 = QStringLiteral("Не указана причина поступления в организацию.");
const QString kP35 = QStringLiteral(
    "Паспорт гражданина РФ просрочен или даты рождения (10.05.1980) и выдачи паспорта указаны неверно.");
const QString kE5 = QStringLiteral("В реквизитах должности не указано учебное заведение.");
const QString kE15 = QStringLiteral(
    "Не указан госзнаковский номер документа об образовании. При отсутствии укажите символ \"-\" (минус).");
const QString k17 = QStringLiteral("ИНН не указан.");
const QString k40 = QStringLiteral("Не указан номер приказа назначения на должность !!!");

TEST(BlockTestVerdict, TheBaseRowPassesAllThreeSets) {
    const RegisterVerdict v = Row().check();
    EXPECT_TRUE(v.failures().empty()) << Ids(v).join(u' ').toStdString();
    EXPECT_TRUE(v.shown.isEmpty());
}

TEST(BlockTestVerdict, APersonalDetailsBlockStandsAlone) {
    Row c;
    c.row.cPrichLpu = 0;
    const RegisterVerdict v = c.check();
    EXPECT_EQ(Ids(v), QStringList{"P8"});
    EXPECT_EQ(v.StrError(), kP8);
    EXPECT_FALSE(v.ErrorVigruz());
}

// The later sets' blocking rules replace a personal-details one.
TEST(BlockTestVerdict, ATableBlockReplacesAPersonalDetailsBlock) {
    Row c;
    c.row.cPrichLpu = 0;
    c.row.NomerPrik = QString();
    const RegisterVerdict v = c.check();
    EXPECT_EQ(Ids(v), (QStringList{"P8", "40"}));
    EXPECT_EQ(v.StrError(), k40);
    EXPECT_TRUE(v.ErrorVigruz());
}

TEST(BlockTestVerdict, AnEducationBlockReplacesAPersonalDetailsBlock) {
    Row c;
    c.row.cPrichLpu = 0;
    c.row.cUcheb = 0;
    const RegisterVerdict v = c.check();
    EXPECT_EQ(Ids(v), (QStringList{"P8", "E5"}));
    EXPECT_EQ(v.StrError(), kE5);
}

// The passport's advisory comes first, then the education rules', then the table's, with no
// separator between them.
TEST(BlockTestVerdict, ThePassportAdvisoryComesFirst) {
    Row c;
    c.row.DatePasp = QDate(1994, 6, 1);  // issued at 14 to a worker of 44
    c.row.NomerDipl = QString();
    c.row.Inn = QString();
    const RegisterVerdict v = c.check();
    EXPECT_EQ(Ids(v), (QStringList{"P35", "E15", "17"}));
    EXPECT_EQ(v.StrDopError(), kP35 + kE15 + k17);
    EXPECT_EQ(v.StrError(), QString());
    EXPECT_TRUE(v.shown.isEmpty());
}

// Whatever the caller's context says, a pass runs no notice or warning and shows only the
// clarification request.
TEST(BlockTestVerdict, APassShowsOnlyTheClarificationRequest) {
    Row c;
    c.ctx.interactive = true;
    c.ctx.mode = Mode::Edit;
    c.row.cGragd = 4;                                        // P1 (and P15 blocks)
    c.row.Pol = QStringLiteral("М");                         // P2
    c.row.KemVidan = QStringLiteral("УВД Московской обл.");  // P3
    c.row.cVoinObyz = 1;                                     // P4
    c.row.TelefonP = QStringLiteral("123");                  // P13
    c.row.Stav = core::Decimal::fromMantissa(75, 2);         // rule 39
    c.row.StrUtochn = QStringLiteral("ИНН работника.");
    const RegisterVerdict v = c.check();

    const QString t = QStringLiteral("Необходимо уточнить (подтвердить) ИНН работника..") + kCr +
                      QStringLiteral(
                          "Если данное сообщение появляется несколько месяцев, тогда отправьте в ЗЕНТ скан "
                          "документа, который требуется уточнить.");
    EXPECT_EQ(Ids(v), (QStringList{"P15", "57"}));
    EXPECT_EQ(v.StrError(), QStringLiteral("Имеется паспорт РФ, но нет гражданства РФ."));
    EXPECT_EQ(v.StrDopError(), t);
    EXPECT_EQ(v.shown,
              (QList<Shown>{{Show::OkMes, QStringLiteral("У работника: Иванова Мария Петровна") + kCr + t}}));
}

// The personal details belong to the person row, and to post 4279 only once the worker is in the
// federal register.
TEST(BlockTestVerdict, PersonalDetailsOnlyOnAPersonRow) {
    for (int kind : {1, 2, 3, 4}) {
        Row c;
        c.row.cVidOkl = kind;
        c.row.cPrichLpu = 0;
        EXPECT_EQ(Ids(c.check()).contains(QStringLiteral("P8")), kind == 1 || kind == 3) << kind;
    }
    for (bool registered : {false, true}) {
        Row c;
        c.row.cDol = c.post.cDol = 4279;
        c.row.DolDop = QStringLiteral("Уборщица");
        c.row.OkPrsnFrmr = registered;
        c.row.cPrichLpu = 0;
        EXPECT_EQ(Ids(c.check()).contains(QStringLiteral("P8")), registered) << registered;
    }
}

}  // namespace
}  // namespace lorvekrules
