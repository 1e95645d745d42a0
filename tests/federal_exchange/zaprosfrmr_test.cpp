#include "federal_exchange/zaprosfrmr.h"

#include <gtest/gtest.h>

#include <QSet>
#include <memory>

#include "app/modules.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "shell/frmrhooks.h"
#include "tests/federal_exchange/catalogue_context.h"
#include "tests/support/peer.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using shelltest::ShellFolder;

const QDate kToday(2026, 6, 10);

// One row of the queue as another program reads it from the file.
struct QueueRow {
    long long cZapros = 0;
    QDate dateZapros;
    QString pensNZapr;
    long long cShttLrv = 0;
    QString nameZapros;
    QString textZapros;
    long long cLichDelo = 0;
    QString timeDelete;
    bool deleted = false;
};

mkdata::Row queued(int cZapros, int cShttLrv, const char* pensN, const char* name, int cLichDelo = 0,
                   const char* timeDelete = "") {
    return {{"cZapros", cZapros},     {"DateZapros", QDate(2026, 5, 4)},
            {"PensNZapr", pensN},     {"cShttLrv", cShttLrv},
            {"NameZapros", name},     {"TextZapros", "<person/>"},
            {"cLichDelo", cLichDelo}, {"TimeDelete", timeDelete}};
}

class ZaprosFrmrQueue : public shelltest::StartedShell {
  protected:
    void startWith(const std::vector<mkdata::Row>& rows) {
        mkdata::FolderOptions o = ShellFolder::demoOptions();
        o.replace[QStringLiteral("ZaprosFrmr")] = rows;
        closeMain();
        folder.reset();  // its end resets the clock and the session
        folder = std::make_unique<ShellFolder>(kToday, o);
        start(*folder);
        ASSERT_NE(shell::Sess().find(QStringLiteral("ZaprosFrmr")), nullptr);
    }

    static data::Cursor& cursor(const char* alias) { return shell::Sess().cursor(QLatin1String(alias)); }

    QString queuePath() const { return shell::Sess().cursor(QStringLiteral("ZaprosFrmr")).path(); }

    std::vector<QueueRow> rows(bool withDeleted = false) const {
        std::vector<QueueRow> out;
        auto t = dbf::Table::open(queuePath());
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->goTo(n);
            QueueRow r;
            r.deleted = t->deleted();
            if (r.deleted && !withDeleted) continue;
            r.cZapros = t->value(QStringLiteral("cZapros")).num().toInt64();
            r.dateZapros = t->value(QStringLiteral("DateZapros")).date();
            r.pensNZapr = t->value(QStringLiteral("PensNZapr")).text();
            r.cShttLrv = t->value(QStringLiteral("cShttLrv")).num().toInt64();
            r.nameZapros = t->value(QStringLiteral("NameZapros")).text();
            r.textZapros = t->value(QStringLiteral("TextZapros")).text();
            r.cLichDelo = t->value(QStringLiteral("cLichDelo")).num().toInt64();
            r.timeDelete = t->value(QStringLiteral("TimeDelete")).text();
            out.push_back(r);
        }
        t->close();
        return out;
    }

    void deleteRecords(const std::vector<uint32_t>& recnos) const {
        auto t = dbf::Table::open(queuePath());
        for (uint32_t n : recnos) {
            t->goTo(n);
            t->deleteRecord();
        }
        t->close();
    }

    // Puts a table of the session on its first row meeting the condition.
    static void moveTo(const char* alias, const char* field, int value) {
        data::Cursor& c = cursor(alias);
        ASSERT_TRUE(c.locate([&](const data::Cursor& r) {
            return r.value(QLatin1String(field)).toInt() == value;
        })) << alias
            << " " << field << "=" << value;
    }

    std::unique_ptr<ShellFolder> folder;

    // What an editor saving a kind passes: the current row of the kind's own table, with the
    // worker's register row for what that lacks.
    static data::Record savedRow(const QString& kind) {
        const RequestKind* k = FindRequestKind(kind);
        data::Record r;
        if (!k) return r;
        for (const QString& t :
             {fxtest::SourceTable(QString::fromUtf8(k->service)), QStringLiteral("Lorvek")}) {
            const data::Record row = cursor(t.toLatin1().constData()).scatter();
            for (int i = 0; i < row.size(); ++i)
                if (!r.find(row.nameAt(i))) r.set(row.nameAt(i), row.valueAt(i));
        }
        return r;
    }
};

// --- Numbering ----------------------------------------------------------------------------------

TEST_F(ZaprosFrmrQueue, NumberIsTheLargestOverTheRowsPresentPlusOne) {
    struct Case {
        const char* what;
        std::vector<int> numbers;           // cZapros of the rows, in record order
        std::vector<uint32_t> deletedRecs;  // records deleted before the call
        long long expected;
    };
    const std::vector<Case> cases = {
        {"empty queue", {}, {}, 1},
        {"every row deleted", {4, 7, 2}, {1, 2, 3}, 1},
        {"the largest deleted", {5, 9, 3}, {2}, 6},
        {"out of order", {5, 12, 3}, {}, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<mkdata::Row> given;
        for (int n : c.numbers) given.push_back(queued(n, 77, "111-111-111 11", "person.update"));
        startWith(given);
        deleteRecords(c.deletedRecs);
        FrmrXml(QStringLiteral("DeleteCreatePasport"));
        const std::vector<QueueRow> r = rows();
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r.back().cZapros, c.expected);
        EXPECT_EQ(r.back().nameZapros, QStringLiteral("DeleteCreatePasport"));
    }
}

TEST_F(ZaprosFrmrQueue, AfterAWorkersRowsWithTheLargestNumbersGoTheNextIsTheLargestRemainingPlusOne) {
    startWith({queued(1, 5, "111-111-111 11", "person.update"),
               queued(2, 6, "222-222-222 22", "person.update"),
               queued(3, 6, "222-222-222 22", "person_address.create"),
               queued(4, 6, "222-222-222 22", "person_address.update")});
    DelZaprosShttLrv(6);
    ASSERT_EQ(rows().size(), 1u);
    FrmrXml(QStringLiteral("DeleteCreatePasport"));
    EXPECT_EQ(rows().back().cZapros, 2);
}

// --- What a queued row holds ---------------------------------------------------------------------

TEST_F(ZaprosFrmrQueue, TheMarkerIsQueuedWithAnEmptyDocumentAndTheCurrentRegisterRowsIdentity) {
    startWith({});
    moveTo("Lorvek", "cShttLrv", 2);
    FrmrXml(QStringLiteral("DeleteCreatePasport"));
    const std::vector<QueueRow> r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].cZapros, 1);
    EXPECT_EQ(r[0].nameZapros, QStringLiteral("DeleteCreatePasport"));
    EXPECT_EQ(r[0].textZapros, QString());
    EXPECT_EQ(r[0].dateZapros, kToday);
    EXPECT_EQ(r[0].pensNZapr, QStringLiteral("126-121-673 21"));  // Морозова's row
    EXPECT_EQ(r[0].cShttLrv, 2);
    EXPECT_EQ(r[0].cLichDelo, 0);
    EXPECT_EQ(r[0].timeDelete, QString());
}

TEST_F(ZaprosFrmrQueue, OnlyTheTwoCardKindsCarryThePostRecordsNumber) {
    startWith({});
    moveTo("Lorvek", "cShttLrv", 3);
    moveTo("FrmrLichDelo", "cLichDelo", 3);
    moveTo("FrmrAdres", "cPrsnl", 4);
    const std::vector<std::pair<const char*, long long>> cases = {{"PersonCardCreate", 3},
                                                                  {"PersonCardUpdate", 3},
                                                                  {"PersonAddressDelete", 0},
                                                                  {"PersonUpdate", 0},
                                                                  {"DeleteCreatePasport", 0}};
    for (const auto& [kind, expected] : cases) FrmrXml(QLatin1String(kind), savedRow(QLatin1String(kind)));
    const std::vector<QueueRow> r = rows();
    ASSERT_EQ(r.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(r[i].cLichDelo, cases[i].second) << cases[i].first;
        EXPECT_EQ(r[i].cZapros, static_cast<long long>(i + 1));
        EXPECT_EQ(r[i].cShttLrv, 3);
    }
}

TEST_F(ZaprosFrmrQueue, AnIdentityUpdateCarriesTheSnilsStoredBeforeTheChange) {
    startWith({});
    moveTo("Lorvek", "cShttLrv", 1);
    data::Record values = cursor("Lorvek").scatter();
    values.set(QStringLiteral("PensN"), QStringLiteral("112-233-445 95"));
    FrmrXml(QStringLiteral("PersonUpdate"), values);
    const std::vector<QueueRow> r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].nameZapros, QStringLiteral("person.update"));
    EXPECT_EQ(r[0].pensNZapr, QStringLiteral("044-969-602 99"));
    // The key is the stored SNILS, the person the new one.
    EXPECT_EQ(r[0].textZapros,
              QStringLiteral(
                  "<updatePerson><key><snils>04496960299</snils></key><person><lastName>Соколов</lastName>"
                  "<firstName>Андрей</firstName><patronymic>Викторович</patronymic><gender>1</gender>"
                  "<birthDate>1968-04-12</birthDate><snils>11223344595</snils><inn>351648613104</inn>"
                  "<citizenShipId id=\"1\"/><militaryRelationId id=\"1\"/><phone>9939173820</phone>"
                  "</person></updatePerson>"));
}

TEST_F(ZaprosFrmrQueue, AnUpdateQueuedBeforeTheRewriteCarriesTheOldKey) {
    startWith({});
    moveTo("Lorvek", "cShttLrv", 2);
    moveTo("FrmrAdres", "cPrsnl", 2);
    shell::Vars().assign(QStringLiteral("PensN"), QStringLiteral("126-121-673 21"));
    data::Cursor& adres = cursor("FrmrAdres");
    data::Record values = adres.scatter();
    values.set(QStringLiteral("cVidAdres"), 2);
    values.set(QStringLiteral("Dom"), QStringLiteral(" 12<а> "));
    values.set(QStringLiteral("Kvartira"), QStringLiteral("  "));
    FrmrXml(QStringLiteral("PersonAddressUpdate"), values);
    adres.gather(values);  // the editor's write, after the request
    adres.commit();
    const std::vector<QueueRow> r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].nameZapros, QStringLiteral("person_address.update"));
    EXPECT_EQ(
        r[0].textZapros,
        QStringLiteral("<updateAddress><addressKey><snils>12612167321</snils><addressTypeId id=\"1\"/>"
                       "</addressKey><personAddress><regDate>1990-07-01</regDate><addressTypeId id=\"2\"/>"
                       "<address><aoidArea>35a0f1a5-0000-4000-8000-000000000009</aoidArea>"
                       "<region id=\"35\"/><house>12&lt;а&gt;</house></address></personAddress>"
                       "</updateAddress>"));
    // Queued again after the write, the key is the new type: the order is what carries the old one.
    FrmrXml(QStringLiteral("PersonAddressDelete"));
    EXPECT_EQ(rows().back().textZapros,
              QStringLiteral("<addressKey><snils>12612167321</snils><addressTypeId id=\"2\"/></addressKey>"));
}

TEST_F(ZaprosFrmrQueue, TheContextTakesTheEditorsRecordOverTheVariablesAndTheKeyedTablesCurrentRow) {
    startWith({});
    shell::Vars().assign(QStringLiteral("PensN"), QStringLiteral("044-969-602 99"));
    shell::Vars().assign(QStringLiteral("Dom"), QStringLiteral("1"));
    moveTo("FrmrAdres", "cPrsnl", 2);
    data::Record values;
    values.set(QStringLiteral("Dom"), QStringLiteral("15а"));
    const ReqContext ctx = ZaprosContext(shell::Sess(), QStringLiteral("PersonAddressUpdate"), &values);
    EXPECT_EQ(ctx.values.get(QStringLiteral("Dom")).text(), QStringLiteral("15а"));
    EXPECT_EQ(ctx.values.get(QStringLiteral("PensN")).text(), QStringLiteral("044-969-602 99"));
    EXPECT_EQ(ctx.stored.get(QStringLiteral("Dom")).text(), QStringLiteral("11"));
    EXPECT_EQ(ctx.stored.get(QStringLiteral("cPrsnl")).toInt(), 2);
    // A kind without a keyed table has no stored row; the variables are the values.
    const ReqContext create = ZaprosContext(shell::Sess(), QStringLiteral("PersonAddressCreate"), nullptr);
    EXPECT_EQ(create.stored.size(), 0);
    EXPECT_EQ(create.values.get(QStringLiteral("Dom")).text(), QStringLiteral("1"));
}

// --- The caller's state ----------------------------------------------------------------------------

TEST_F(ZaprosFrmrQueue, TheSelectedAreaAndTheRecordPointersStayAsTheyWere) {
    startWith({queued(1, 5, "111-111-111 11", "person.update")});
    moveTo("Lorvek", "cShttLrv", 4);
    moveTo("FrmrAdres", "cPrsnl", 4);
    const uint32_t lorvekRec = cursor("Lorvek").recno(), adresRec = cursor("FrmrAdres").recno();
    shell::Sess().select(QStringLiteral("Nagrad"));
    const int area = shell::Sess().selectedArea();

    FrmrXml(QStringLiteral("PersonAddressUpdate"), savedRow(QStringLiteral("PersonAddressUpdate")));
    EXPECT_EQ(shell::Sess().selectedArea(), area);
    OtzivZaprosLichDelo(1);
    EXPECT_EQ(shell::Sess().selectedArea(), area);
    OtzivZaprosFrmr(QStringLiteral("111-111-111 11"), QStringLiteral("person."));
    EXPECT_EQ(shell::Sess().selectedArea(), area);
    DelZaprosShttLrv(5);
    EXPECT_EQ(shell::Sess().selectedArea(), area);
    EXPECT_THROW(FrmrXml(QStringLiteral("PersonNoSuchKind")), shell::FrmrNotQueued);
    EXPECT_EQ(shell::Sess().selectedArea(), area);

    EXPECT_EQ(cursor("Lorvek").recno(), lorvekRec);
    EXPECT_EQ(cursor("FrmrAdres").recno(), adresRec);
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(ZaprosFrmrQueue, NothingIsQueuedWhileTheOrganisationsTableIsClosed) {
    startWith({queued(1, 5, "111-111-111 11", "person.update")});
    shell::Sess().close(QStringLiteral("RecvLpu"));
    EXPECT_NO_THROW(FrmrXml(QStringLiteral("DeleteCreatePasport")));
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(ZaprosFrmrQueue, AnUnknownKindOrAClosedQueueIsReportedNotDropped) {
    startWith({});
    EXPECT_THROW(FrmrXml(QStringLiteral("PersonNoSuchKind")), shell::FrmrNotQueued);
    shell::Sess().close(QStringLiteral("ZaprosFrmr"));
    EXPECT_THROW(FrmrXml(QStringLiteral("DeleteCreatePasport")), shell::FrmrNotQueued);
}

// --- Withdrawal and removal --------------------------------------------------------------------------

TEST_F(ZaprosFrmrQueue, DeletingAPostRecordStampsTodayOnItsLiveCardRowsOnly) {
    startWith({
        queued(1, 5, "111-111-111 11", "person_card.create", 2),
        queued(2, 5, "111-111-111 11", "person_card.update", 2),
        queued(3, 5, "111-111-111 11", "person_card.update", 3),
        queued(4, 5, "111-111-111 11", "person.update", 0),
        queued(5, 5, "111-111-111 11", "person_card.update", 2, "09:15:00"),
        queued(6, 5, "111-111-111 11", "person_address.update", 0),
    });
    OtzivZaprosLichDelo(2);
    const std::vector<QueueRow> r = rows();
    ASSERT_EQ(r.size(), 6u);
    const QStringList expected = {"10062026", "10062026", "", "", "09:15:00", ""};
    for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].timeDelete, expected[int(i)]) << "row " << i + 1;
    // A second delete of the same number finds nothing live and stamps nothing again.
    folder->clock->set(QDateTime(kToday.addDays(3), QTime(11, 0)));
    OtzivZaprosLichDelo(2);
    EXPECT_EQ(rows()[0].timeDelete, QStringLiteral("10062026"));
    // A record number of 0 is no post record: the rows of the other kinds stay live.
    OtzivZaprosLichDelo(0);
    EXPECT_EQ(rows()[3].timeDelete, QString());
}

TEST_F(ZaprosFrmrQueue, AReplacedFamilyIsStampedWithTheTimeOnTheWorkersLiveRows) {
    startWith({
        queued(1, 5, "111-111-111 11", "person_address.create"),
        queued(2, 5, "111-111-111 11", "person_address.update"),
        queued(3, 6, "222-222-222 22", "person_address.update"),
        queued(4, 5, "111-111-111 11", "person_education_prof.create"),
        queued(5, 5, "111-111-111 11", "person_address.delete", 0, "01062026"),
    });
    folder->clock->set(QDateTime(kToday, QTime(14, 5, 9)));
    OtzivZaprosFrmr(QStringLiteral("111-111-111 11"), QStringLiteral("person_address."));
    const std::vector<QueueRow> r = rows();
    ASSERT_EQ(r.size(), 5u);
    const QStringList expected = {"14:05:09", "14:05:09", "", "", "01062026"};
    for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].timeDelete, expected[int(i)]) << "row " << i + 1;
    // A worker without a SNILS owns no rows.
    OtzivZaprosFrmr(QString(), QStringLiteral("person_education_prof."));
    EXPECT_EQ(rows()[3].timeDelete, QString());
}

TEST_F(ZaprosFrmrQueue, AWorkersDeleteRemovesOnlyTheRowsOfHisRegisterRow) {
    startWith({
        queued(1, 5, "111-111-111 11", "person.create"),
        queued(2, 6, "111-111-111 11", "person.update"),
        queued(3, 5, "111-111-111 11", "person_card.create", 4, "10062026"),
        queued(4, 15, "333-333-333 33", "person.update"),
    });
    DelZaprosShttLrv(5);
    const std::vector<QueueRow> r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].cZapros, 2);
    EXPECT_EQ(r[1].cZapros, 4);
    const std::vector<QueueRow> all = rows(true);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_TRUE(all[0].deleted && all[2].deleted);
}

// --- The slots of the shell -------------------------------------------------------------------------

TEST_F(ZaprosFrmrQueue, InstallingTheModulesFillsTheQueuesSlots) {
    shell::ScopedFrmrHooks keep{shell::FrmrHooks{}};
    app::InstallModules(shell::Sess(), shell::Vars());
    EXPECT_TRUE(shell::frmrHooks().frmrXml);
    EXPECT_TRUE(shell::frmrHooks().otzivZaprosLichDelo);
    EXPECT_TRUE(shell::frmrHooks().delZaprosShttLrv);
    startWith({queued(1, 5, "111-111-111 11", "person_card.update", 8)});
    moveTo("Lorvek", "cShttLrv", 2);
    shell::FrmrXml(QStringLiteral("DeleteCreatePasport"));
    shell::FrmrXml(QStringLiteral("DeleteCreatePasport"), data::Record{});
    shell::OtzivZaprosLichDelo(8);
    std::vector<QueueRow> r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].timeDelete, QStringLiteral("10062026"));
    EXPECT_EQ(r[2].cZapros, 3);
    shell::DelZaprosShttLrv(2);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_THROW(shell::FrmrXml(QStringLiteral("PersonNoSuchKind")), shell::FrmrNotQueued);
    shell::ClearStartHooks();
    shell::clearMenuHandlers();
}

// --- Demo data ---------------------------------------------------------------------------------------

// Each queued request of the demo folder is what the queue makes from the demo rows it names: the
// register row (cShttLrv) and, for a card, the post record (cLichDelo).
TEST_F(ZaprosFrmrQueue, DemoRequestsAreWhatTheQueueMakesFromTheDemoRowsTheyName) {
    folder = std::make_unique<ShellFolder>(kToday);
    start(*folder);
    const std::vector<QueueRow> demo = rows();
    ASSERT_GE(demo.size(), 3u);
    long long number = 0;
    for (const QueueRow& d : demo) {
        SCOPED_TRACE(d.nameZapros.toStdString());
        EXPECT_EQ(d.cZapros, ++number);
        EXPECT_TRUE(d.timeDelete.isEmpty());
        const RequestKind* kind = nullptr;
        for (const RequestKind& k : RequestKinds())
            if (d.nameZapros == QLatin1String(k.service)) kind = &k;
        ASSERT_NE(kind, nullptr);
        EXPECT_TRUE(kind->queued);
        const QString k = QLatin1String(kind->kind);
        moveTo("Lorvek", "cShttLrv", int(d.cShttLrv));
        data::Cursor& lorvek = cursor("Lorvek");
        EXPECT_EQ(d.pensNZapr, lorvek.value(QStringLiteral("PensN")).text());
        const bool card = d.nameZapros.startsWith(QLatin1String("person_card."));
        EXPECT_EQ(card, d.cLichDelo != 0);
        data::Record values = lorvek.scatter();
        if (card) {
            moveTo("FrmrLichDelo", "cLichDelo", int(d.cLichDelo));
            data::Cursor& lich = cursor("FrmrLichDelo");
            EXPECT_EQ(lich.value(QStringLiteral("cPrsnl")).toInt(),
                      lorvek.value(QStringLiteral("cPrsnl")).toInt());
            values = lich.scatter();
            values.set(QStringLiteral("PensN"), lorvek.value(QStringLiteral("PensN")));
        }
        const ReqContext ctx = ZaprosContext(shell::Sess(), k, &values);
        EXPECT_EQ(FrmrRecvZapros(k, 2, ctx), d.nameZapros);
        EXPECT_EQ(FrmrRecvZapros(k, 1, ctx), d.textZapros);
        // And queued now from the same rows, the request comes out the same.
        FrmrXml(k, values);
        const QueueRow now = rows().back();
        EXPECT_EQ(now.nameZapros, d.nameZapros);
        EXPECT_EQ(now.textZapros, d.textZapros);
        EXPECT_EQ(now.pensNZapr, d.pensNZapr);
        EXPECT_EQ(now.cShttLrv, d.cShttLrv);
        EXPECT_EQ(now.cLichDelo, d.cLichDelo);
    }
}

// --- Several workstations ------------------------------------------------------------------------------

class ZaprosFrmrWorkstations : public ZaprosFrmrQueue {
  protected:
    std::unique_ptr<testsupport::PeerProcess> peer() {
        auto p =
            std::make_unique<testsupport::PeerProcess>(QStringLiteral(FX_PEER), QStringList{folder->dir()});
        EXPECT_TRUE(p->started());
        EXPECT_EQ(p->readLine(30000), QStringLiteral("started"));
        return p;
    }
};

TEST_F(ZaprosFrmrWorkstations, TwoWorkstationsQueueingAtOnceNeverDrawOneNumber) {
    mkdata::FolderOptions o = ShellFolder::demoOptions();
    o.replace[QStringLiteral("ZaprosFrmr")] = {};
    folder = std::make_unique<ShellFolder>(kToday, o);
    auto a = peer();
    auto b = peer();
    a->send(QStringLiteral("queue 200 DeleteCreatePasport"));
    b->send(QStringLiteral("queue 200 PersonCreate"));
    EXPECT_EQ(a->readLine(120000), QStringLiteral("ok"));
    EXPECT_EQ(b->readLine(120000), QStringLiteral("ok"));
    EXPECT_EQ(a->run(QStringLiteral("exit")), QStringLiteral("ok"));
    EXPECT_EQ(b->run(QStringLiteral("exit")), QStringLiteral("ok"));

    auto t = dbf::Table::open(folder->dir() + QStringLiteral("/ZaprosFrmr.dbf"));
    QSet<long long> numbers;
    int fromA = 0, switches = 0;
    QString last;
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
        t->goTo(n);
        ASSERT_FALSE(t->deleted());
        numbers.insert(t->value(QStringLiteral("cZapros")).num().toInt64());
        const QString name = t->value(QStringLiteral("NameZapros")).text();
        if (name == QLatin1String("DeleteCreatePasport")) ++fromA;
        if (n > 1 && name != last) ++switches;
        last = name;
    }
    EXPECT_EQ(fromA, 200);
    // How often the two took turns (a run of one after the other proves nothing about the lock).
    RecordProperty("turns", switches);
    std::printf("turns between the workstations: %d\n", switches);
    EXPECT_EQ(t->recordCount(), 400u);
    EXPECT_EQ(numbers.size(), 400);
    EXPECT_TRUE(numbers.contains(1) && numbers.contains(400));
    t->close();
}

TEST_F(ZaprosFrmrWorkstations, ALockNotGotInTimeLeavesTheRequestUnqueuedAndSaysSo) {
    startWith({queued(1, 5, "111-111-111 11", "person.update")});
    auto other = peer();
    ASSERT_EQ(other->run(QStringLiteral("lockqueue")), QStringLiteral("ok"));
    cursor("ZaprosFrmr").table()->setLockTimeoutMs(300);
    shell::Sess().select(QStringLiteral("Lorvek"));
    const int area = shell::Sess().selectedArea();
    EXPECT_THROW(FrmrXml(QStringLiteral("DeleteCreatePasport")), shell::FrmrNotQueued);
    EXPECT_EQ(shell::Sess().selectedArea(), area);
    EXPECT_EQ(rows().size(), 1u);
    ASSERT_EQ(other->run(QStringLiteral("unlockqueue")), QStringLiteral("ok"));
    FrmrXml(QStringLiteral("DeleteCreatePasport"));
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(other->run(QStringLiteral("exit")), QStringLiteral("ok"));
}

}  // namespace
