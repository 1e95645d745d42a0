// The synthetic folder of the benchmarks: it opens like any program folder, its keys are unique,
// its identifiers carry valid check digits, its rows refer to what exists, and a seed makes it
// byte for byte.
#include "tools/mkdata/synthetic.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <map>
#include <tuple>

#include "platform/core/error.h"
#include "platform/data/session.h"
#include "shell/checkdigits.h"
#include "shell/workareas.h"

namespace {

// A file that cannot be opened fails the test with its path, so two unreadable files are not taken
// for equal ones.
QByteArray bytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// A synthetic folder in a temporary directory that is removed together with the object. Tests
// declare it before their session, so the session is destroyed first and no table is open when the
// directory goes.
struct Folder {
    explicit Folder(int rows, uint64_t seed = 7) {
        EXPECT_TRUE(dir.isValid());
        mkdata::SyntheticOptions o;
        o.registerRows = rows;
        o.seed = seed;
        mkdata::makeSyntheticFolder(dir.path(), o);
    }
    QString file(const QString& name) const { return dir.filePath(name + QStringLiteral(".dbf")); }
    QTemporaryDir dir;
};

// Reads the field from the row the cursor stands on, so the caller has to position the cursor
// first.
long long num(data::Cursor& c, const char* f) {
    return c.number(c.field(QString::fromLatin1(f))).toInt64();
}

}  // namespace

TEST(Synthetic, EverySharedTableOpensWithItsOrderAndTheRegisterHasTheRowsAsked) {
    Folder f(400);
    data::Session s;
    for (const WorkArea& a : SharedWorkAreas()) {
        data::UseOptions o;
        o.area = a.area;
        data::Cursor& c = s.use(f.file(a.table), o);
        if (!a.order.isEmpty()) {
            // Opening an order that the file lacks must not throw; the table name in the message
            // tells which one failed.
            EXPECT_NO_THROW(c.setOrder(a.order)) << a.table.toStdString();
        }
    }
    EXPECT_EQ(s.cursor("Lorvek").recordCount(), 400u);
    data::Cursor& max = s.cursor("Max");
    max.goTop();
    // The highest row number equals the number of rows asked for, so new rows can continue from
    // 401.
    EXPECT_EQ(num(max, "cShttLrv"), 400);
}

// Checks the larger folder in one sweep: first the dictionaries and the schedule, then each worker
// against them, then the tables that refer to the workers.
TEST(Synthetic, KeysAreUniqueCheckDigitsValidAndEveryRowRefersToWhatExists) {
    Folder f(2500);
    data::Session s;
    // Collects the distinct values of one field. The table is closed first because the session may
    // still have it open: FrmrLichDelo is walked in a loop below and then read again through this
    // helper.
    auto codes = [&](const char* table, const char* field) {
        QSet<long long> r;
        s.close(QString::fromLatin1(table));
        data::Cursor& c = s.use(f.file(QString::fromLatin1(table)));
        for (c.goTop(); !c.eof(); c.skip()) r.insert(num(c, field));
        return r;
    };
    const QSet<long long> posts = codes("rDol", "cDol");
    const QSet<long long> units = codes("rOtd", "cOtd");
    EXPECT_GT(units.size(), 5);

    std::map<std::tuple<long long, long long, long long>, long long> staffed;  // hundredths
    {
        data::Cursor& shtat = s.use(f.file("Shtat"));
        for (shtat.goTop(); !shtat.eof(); shtat.skip()) {
            auto key = std::make_tuple(num(shtat, "cDol"), num(shtat, "cOtd"), num(shtat, "cVidOtd"));
            EXPECT_EQ(staffed.count(key), 0u) << "one staff-schedule row per post, unit and conditions";
            // Rates are held as whole hundredths, so 0.25 becomes 25 and the sums are plain
            // integers.
            staffed[key] = (shtat.number(shtat.field("StavShtat")) * 100).toInt64();
        }
    }

    data::Cursor& lv = s.use(f.file("Lorvek"));
    QSet<long long> rowNumbers, prsnl, persons;
    QSet<QString> snils, inns;
    QMap<QString, long long> personOfSnils;
    std::map<std::tuple<long long, long long, long long>, long long> occupied;
    QSet<long long> postsUsed;
    for (lv.goTop(); !lv.eof(); lv.skip()) {
        const long long n = num(lv, "cShttLrv");
        EXPECT_FALSE(rowNumbers.contains(n));
        rowNumbers.insert(n);
        EXPECT_FALSE(prsnl.contains(num(lv, "cPrsnl")));
        prsnl.insert(num(lv, "cPrsnl"));
        const QString pens = lv.text(lv.field("PensN"));
        const QString inn = lv.text(lv.field("Inn"));
        // These are the program's own checks, so the identifiers must satisfy what the program
        // will test. The length is asserted as well, to require the full written form.
        EXPECT_TRUE(OkPens(pens) && pens.size() == 14) << pens.toStdString();
        EXPECT_TRUE(OkInn(inn) && inn.size() == 12) << inn.toStdString();
        const long long kind = num(lv, "cVidOkl");
        // A person row must bring a new identity. Its cPrsnl is collected because the
        // personal-file tables may refer to person rows alone.
        if (kind == 1 || kind == 3) {
            EXPECT_FALSE(snils.contains(pens)) << "one person row per worker";
            EXPECT_FALSE(inns.contains(inn));
            snils.insert(pens);
            inns.insert(inn);
            persons.insert(num(lv, "cPrsnl"));
        } else {
            ASSERT_TRUE(kind == 2 || kind == 4) << kind;
            // A part-time row repeats an earlier person row's identity.
            EXPECT_TRUE(snils.contains(pens)) << pens.toStdString();
        }
        const long long cDol = num(lv, "cDol");
        EXPECT_TRUE(posts.contains(cDol)) << cDol;
        EXPECT_TRUE(units.contains(num(lv, "cOtd")));
        postsUsed.insert(cDol);
        // Post 4279 is outside the staff schedule, so its rates are not added up.
        if (cDol != 4279)
            occupied[std::make_tuple(cDol, num(lv, "cOtd"), num(lv, "cVidOtd"))] +=
                (lv.number(lv.field("Stav")) * 100).toInt64();
    }
    EXPECT_EQ(rowNumbers.size(), 2500);
    EXPECT_GT(postsUsed.size(), 15) << "workers spread over the posts";
    for (const auto& [key, sum] : occupied) {
        // Stops before staffed[key] could create an entry of zero for a missing schedule row and
        // blur the cause of the failure.
        ASSERT_EQ(staffed.count(key), 1u) << "every occupied post has its staff-schedule row";
        EXPECT_LE(sum, staffed[key]) << "the schedule covers the rates placed on it";
    }

    // The personal-file lists hang on person rows; post records have their own unique number.
    for (const char* t :
         {"FrmrProfObr", "FrmrAdres", "FrmrLichDelo", "FrmrDopProfObr", "FrmrKateg", "Nagrad", "Zarpl"}) {
        data::Cursor& c = s.use(f.file(QString::fromLatin1(t)));
        // Without this check an empty table would pass, since the loop after it would have no rows
        // to look at.
        EXPECT_GT(c.recordCount(), 0u) << t;
        for (c.goTop(); !c.eof(); c.skip()) EXPECT_TRUE(persons.contains(num(c, "cPrsnl"))) << t;
    }
    // The queue: documents of 150 to 1500 characters, some of them withdrawn.
    {
        data::Cursor& q = s.use(f.file(QStringLiteral("ZaprosFrmr")));
        EXPECT_GT(q.recordCount(), 100u);
        int withdrawn = 0;
        for (q.goTop(); !q.eof(); q.skip()) {
            // The length is counted in characters of the decoded text, not in bytes of the file.
            const qsizetype n = q.value(QStringLiteral("TextZapros")).text().size();
            EXPECT_GE(n, 150);
            EXPECT_LE(n, 1500);
            // A filled TimeDelete marks a withdrawn document; at least one is required so that the
            // benchmarks meet both kinds.
            if (!q.value(QStringLiteral("TimeDelete")).text().isEmpty()) ++withdrawn;
        }
        EXPECT_GT(withdrawn, 0);
    }
    const QSet<long long> records = codes("FrmrLichDelo", "cLichDelo");
    // The set drops repeated numbers, so a size of 2500 means that many different ones.
    EXPECT_EQ(records.size(), 2500) << "one post record per register row, numbered uniquely";
}

TEST(Synthetic, TheSameSeedGivesTheSameBytesAndAnotherSeedOtherRows) {
    // Folders a and b share a seed but lie in different directories, so the path must not
    // influence the content. Folder c differs from them in the seed alone.
    Folder a(300, 11), b(300, 11), c(300, 12);
    for (const char* t : {"Lorvek", "Shtat", "rOtd", "FrmrLichDelo", "FrmrProfObr"}) {
        EXPECT_EQ(bytes(a.file(t)), bytes(b.file(t))) << t;
    }
    EXPECT_NE(bytes(a.file("Lorvek")), bytes(c.file("Lorvek")));
}

TEST(Synthetic, ARowCountOutsideTheRegisterWidthIsRefusedBeforeAnythingIsWritten) {
    // Zero and a negative count lie below the range, and 100000 needs a sixth digit.
    for (int rows : {0, -5, 100000}) {
        QTemporaryDir dir;
        mkdata::SyntheticOptions o;
        o.registerRows = rows;
        // The target is a path that does not exist yet, so its absence afterwards shows that the
        // count was checked before the folder was created.
        EXPECT_THROW(mkdata::makeSyntheticFolder(dir.path() + "/p", o), core::Error) << rows;
        EXPECT_FALSE(QFile::exists(dir.path() + "/p")) << rows;
    }
}

TEST(Synthetic, TheToolTakesTheRowCountAndTheSeed) {
    const QString tool = QStringLiteral(LORVEK_BINARY_DIR "/tools/mkdata/mkdata");
    QTemporaryDir dir;
    struct Case {
        QStringList args;
        int exit;
    };
    // The first two cases give the same count and seed with the options in a different order. The
    // others must be refused as wrong arguments, with exit code 2; those that name a target share
    // folder c, so one check after the loop covers them.
    for (const Case& k :
         {Case{{"--synthetic", "120", dir.filePath("a"), "--seed", "5"}, 0},
          Case{{"--seed", "5", "--synthetic", "120", dir.filePath("b")}, 0},
          Case{{"--synthetic", "0", dir.filePath("c")}, 2},
          Case{{"--synthetic", "100000", dir.filePath("c")}, 2},
          Case{{"--synthetic", "120", dir.filePath("c"), "--seed", "x"}, 2}, Case{{"--synthetic"}, 2}}) {
        QProcess p;
        p.start(tool, k.args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), k.exit) << k.args.join(' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("c")));
    data::Session s;
    EXPECT_EQ(s.use(dir.filePath("a/Lorvek.dbf")).recordCount(), 120u);
    // Equal bytes show that the seed was taken up in both positions and gives the same rows in
    // separate runs of the program.
    EXPECT_EQ(bytes(dir.filePath("a/Lorvek.dbf")), bytes(dir.filePath("b/Lorvek.dbf")));
}
