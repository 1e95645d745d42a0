#include "federal_exchange/kadrizapros.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <memory>

#include "app/modules.h"
#include "federal_exchange/otpravfrmr.h"
#include "federal_exchange/relay.h"
#include "personal_file/adres/frmradres.h"
#include "personal_file/akkred/frmrakkred.h"
#include "personal_file/forms/frmrappregimask.h"
#include "personal_file/framework/workercontext.h"
#include "personal_file/lichdelo/frmrlichdelo.h"
#include "personal_file/obshobraz/frmrobshobraz.h"
#include "personal_file/profobr/frmrprofobr.h"
#include "platform/core/codepage.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "register/list/browlorvek.h"
#include "register/personal/recvprsnlbuttons.h"
#include "register/personal/recvprsnlcopy.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "tests/federal_exchange/fakeserver.h"
#include "tests/support/faultwalk.h"
#include "tests/support/modal.h"
#include "tests/support/peer.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using forms::Button;
using shelltest::ShellFolder;

const QDate kToday(2026, 6, 10);
const QString kCr = QString(QChar(13));
const QString kRefused = QStringLiteral("Ошибочное действие!") + kCr;
const QString kAsk = QStringLiteral("продолжить процесс загрузки данных ?");
const QString kNone = QStringLiteral("Записи для загрузки в Лорвек на портале ФРМР не обнаружены.");

constexpr int kOther = 9001;  // a worker of no register row: his rows must stay as they are
const char* const kOtherPens = "999-888-777 66";

mkdata::Row queued(int cZapros, const QString& pensN, const char* name, const char* timeDelete = "") {
    return {{"cZapros", cZapros},      {"DateZapros", QDate(2026, 5, 4)},
            {"PensNZapr", pensN},      {"cShttLrv", 1},
            {"NameZapros", name},      {"TextZapros", "<x/>"},
            {"TimeDelete", timeDelete}};
}

class WorkerLoad : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        app::InstallModules(shell::Sess(), shell::Vars());
        // The demo's first worker, as the register list hands him to the personal file.
        folder = std::make_unique<ShellFolder>(kToday);
        start(*folder);
        data::Cursor& l = shell::Sess().cursor(QStringLiteral("Lorvek"));
        l.goTop();
        cPrsnl = l.value(QStringLiteral("cPrsnl")).toInt();
        pensN = l.text(l.field(QStringLiteral("PensN")));
        closeMain();
        folder.reset();
    }
    // The program on a folder with these rows, the worker's context set, the relay the fake.
    void startWith(mkdata::TableRows rows) {
        mkdata::FolderOptions o = ShellFolder::demoOptions();
        o.replace = std::move(rows);
        folder = std::make_unique<ShellFolder>(kToday, o);
        start(*folder);
        setContext();
        shell::SetVar(QStringLiteral("ZentHost"), server.hostPort());
    }
    void setContext() {
        data::Cursor& l = shell::Sess().cursor(QStringLiteral("Lorvek"));
        ASSERT_TRUE(l.locate(
            [&](const data::Cursor& c) { return c.value(QStringLiteral("cPrsnl")).toInt() == cPrsnl; }));
        pf::SetWorkerContext(l);
    }
    void answer(const QString& text) {
        server.setFallback([text](const fakeserver::Recorded&) { return fakeserver::framed(text); });
    }
    // The rows of a table as another program reads them: the columns named, joined by '|'.
    QStringList rows(const char* table, const QStringList& cols) const {
        QStringList out;
        auto t = dbf::Table::open(shell::Sess().cursor(QLatin1String(table)).path());
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->goTo(n);
            if (t->deleted()) continue;
            QStringList v;
            for (const QString& c : cols) {
                const core::Value x = t->value(c);
                if (x.isDate())
                    v << x.date().toString(QStringLiteral("dd.MM.yyyy"));
                else if (x.isLogical())
                    v << (x.logical() ? QStringLiteral("T") : QStringLiteral("F"));
                else if (x.isNumber())
                    v << x.num().toString();
                else
                    v << x.text();
            }
            out << v.join(u'|');
        }
        t->close();
        return out;
    }
    QStringList queue() const {
        return rows("ZaprosFrmr", {QStringLiteral("cZapros"), QStringLiteral("TimeDelete")});
    }
    QString me() const { return QString::number(cPrsnl); }
    QString body() const {
        const QList<fakeserver::Recorded> r = server.requests();
        return r.isEmpty() ? QString() : QString::fromUtf8(r.back().body);
    }

    fakeserver::Server server;
    std::unique_ptr<ShellFolder> folder;
    int cPrsnl = 0;
    QString pensN;
};

// --- The request ---------------------------------------------------------------------------------

TEST_F(WorkerLoad, EachKindAsksItsQueryKindWithTheOrganisationAndTheElevenDigitSnils) {
    startWith({});
    answer(QStringLiteral("NoPrsnl"));
    shell::SetVar(QStringLiteral("PensN"), QStringLiteral("123-456-789 01"));
    struct Case {
        const char* kind;
        const char* vid;
        const char* snils;
    };
    // The section kinds' worker context takes the SNILS from the same variable.
    const QString lpu = QString::number(shell::VarInt(QStringLiteral("cLpu")));
    const Case cases[] = {
        {"LorvekOsnData", "PersonRead", "12345678901"},
        {"LorvekDopData", "PersonRead", "12345678901"},
        {"LorvekPasport", "PersonDocumentList", "12345678901"},
        {"FrmrAdres", "PersonAddressListFias", "12345678901"},
        {"FrmrObshObraz", "PersonEducationCommonRead", "12345678901"},
        {"FrmrAkkred", "PersonEducationAccreditationRead", "12345678901"},
        {"FrmrLichDelo", "PersonCardList", "12345678901"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        server.clearRequests();
        ZaprosZagruzDataFrmr(QLatin1String(c.kind));
        ASSERT_EQ(server.requestCount(), 1);
        EXPECT_EQ(server.requests().front().path, QByteArray("/KadriZapros/"));
        EXPECT_TRUE(body().contains(QStringLiteral("<cLpu>") + lpu + QStringLiteral("</cLpu><Snils>") +
                                    QLatin1String(c.snils) + QStringLiteral("</Snils><VidZapros>") +
                                    QLatin1String(c.vid) + QStringLiteral("</VidZapros>")))
            << body().toStdString();
    }
}

// --- The status words ----------------------------------------------------------------------------

TEST_F(WorkerLoad, TheFiveStatusWordsShowTheirMessagesOverEveryKindAndChangeNothing) {
    startWith({{QStringLiteral("ZaprosFrmr"), {queued(1, pensN, "person_address.update")}}});
    const QString advice = QStringLiteral(
        "Зайдите на портал ФРМР и занесите аккредитацию. Если работник не найден на ФРМР, то обратитесь в "
        "ЗЕНТ. "
        "Если работник найден, но не можете занести аккредитацию, то обратитесь в СТП ЕГИСЗ. После занесения "
        "аккредитации на портале ФРМР, подгрузите аккредитацию в Лорвек.");
    const QString words[][2] = {
        {"NoPrsnl", "Работник на портале ФРМР не обнаружен."},
        {"NoDataAccess", "Загружать этот тип данных ФРМР для данного работника не согласовано с ЗЕНТ." + kCr +
                             "Данные с портала ФРМР не получены."},
        {"NoRecords", kNone},
        {"NoFrmr", "Не получен ответ от ФРМР/ФРМО (ЕГИСЗ)." + kCr +
                       "Рекомендуется сразу же повторить запрос, но не более двух-трех раз."},
        {"StopFrmr", "Запросы к ФРМР/ФРМО (ЕГИСЗ) временно приостановлены (проблема на стороне ЕГИСЗ)." +
                         kCr + "Рекомендуется повторить запрос не раньше, чем через один час."},
    };
    const char* kinds[] = {"LorvekOsnData", "LorvekDopData", "LorvekPasport", "FrmrAdres",
                           "FrmrObshObraz", "FrmrAkkred",    "FrmrLichDelo"};
    shell::SetVar(QStringLiteral("Fam"), QStringLiteral("Прежняя"));
    const testsupport::FolderState before = testsupport::ReadFolderState(
        folder->dir(),
        {"FrmrAdres", "FrmrObshObraz", "FrmrAkkred", "FrmrLichDelo", "FrmrNeIspol", "ZaprosFrmr"});
    for (const auto& w : words)
        for (const char* kind : kinds) {
            SCOPED_TRACE(w[0].toStdString() + " " + kind);
            answer(w[0]);
            script.clear();
            ZaprosZagruzDataFrmr(QLatin1String(kind));
            QString expected = w[1];
            if (w[0] == QLatin1String("NoRecords") && QLatin1String(kind) == QLatin1String("FrmrAkkred"))
                expected =
                    QStringLiteral("Записи аккредитации на портале ФРМР не обнаружены.") + kCr + advice;
            EXPECT_EQ(script.messages(), QStringList{expected});
            EXPECT_TRUE(script.shown(forms::Kind::Question).isEmpty());
        }
    EXPECT_EQ(shell::VarText(QStringLiteral("Fam")), QStringLiteral("Прежняя"));
    EXPECT_EQ(testsupport::ReadFolderState(folder->dir(), {"FrmrAdres", "FrmrObshObraz", "FrmrAkkred",
                                                           "FrmrLichDelo", "FrmrNeIspol", "ZaprosFrmr"}),
              before);
}

TEST_F(WorkerLoad, AnAddressLoadAnsweredNoPrsnlStillMarksTheRegisterRowAndTheListsVariable) {
    startWith({});
    answer(QStringLiteral("NoPrsnl"));
    shell::SetVar(QStringLiteral("OkAdrFrmr"), false);
    ZaprosZagruzDataFrmr(QStringLiteral("FrmrAdres"));
    EXPECT_TRUE(pf::WorkerContext::current().lorvekRow().OkAdrFrmr);
    EXPECT_TRUE(shell::Vars().get(QStringLiteral("OkAdrFrmr")).logical());
}

// --- Post records ---------------------------------------------------------------------------------

mkdata::Row card(int owner, int number, const char* otd, const QDate& start) {
    return {{"cPrsnl", owner}, {"cLichDelo", number}, {"OtdOid", otd},
            {"cDolFrmr", 205}, {"cVidOkl", 1},        {"Stavka", core::Value::number(1.0, 2)},
            {"sDate", start},  {"OkBaza", true}};
}
mkdata::Row period(int owner, int number, const QDate& start) {
    return {{"cPrsnl", owner}, {"cLichDelo", number}, {"sDateNeis", start}, {"cPrichNeis", 1}};
}

const QString kCards = QStringLiteral(
    "LichDelo\tOTD-1\tSUB-1\t205\t1\t1.00\t01.02.2020\t01.02.2021\t1\t2\t.F.\t1\r\n"
    "LichDelo\tOTD-2\t\t302\t2\t0.50\t01.03.2021\t\t0\t0\t.T.\t2\r\n"
    "NeIspol\t2\t01.04.2022\t\t3\r\n"
    "Nagrad\t1\t2\t3\r\n");

class PostRecordLoad : public WorkerLoad {
  protected:
    void startCards() {
        startWith(
            {{QStringLiteral("FrmrLichDelo"),
              {card(kOther, 40, "OTHER", QDate(2019, 1, 1)), card(cPrsnl, 7, "OLD", QDate(2018, 1, 1))}},
             {QStringLiteral("FrmrNeIspol"),
              {period(kOther, 40, QDate(2019, 5, 1)), period(cPrsnl, 7, QDate(2018, 5, 1))}},
             {QStringLiteral("ZaprosFrmr"),
              {queued(1, pensN, "person_card.update"), queued(2, pensN, "person_address.update"),
               queued(3, QLatin1String(kOtherPens), "person_card.update"),
               queued(4, pensN, "person_card.create", "01062026")}}});
        folder->clock->set(QDateTime(kToday, QTime(14, 5, 9)));
        answer(kCards);
    }
    QStringList cards() const {
        return rows("FrmrLichDelo",
                    {"cPrsnl", "cLichDelo", "OtdOid", "SubOtdOid", "cDolFrmr", "cVidOkl", "Stavka", "sDate",
                     "eDate", "cOsnovUvol", "cPrichUvol", "OkCelev", "OkBaza"});
    }
    QStringList periods() const {
        return rows("FrmrNeIspol", {"cPrsnl", "cLichDelo", "sDateNeis", "eDateNeis", "cPrichNeis"});
    }
};

TEST_F(PostRecordLoad,
       RecordsGoAboveTheLargestNumberInUseWithTheirPeriodsAndTheWorkersCardRequestsWithdrawn) {
    startCards();
    script.answer(Button::Ok, kAsk);
    ZaprosZagruzDataFrmr(QStringLiteral("FrmrLichDelo"));
    // Only the two post records count; the award row is ignored.
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("С ФРМР получены записи для загрузки.") + kCr +
                                             QStringLiteral("Всего записей: 2")});
    EXPECT_EQ(cards(), (QStringList{"9001|40|OTHER||205|1|1.00|01.01.2019||0|0|F|T",
                                    me() + "|41|OTD-1|SUB-1|205|1|1.00|01.02.2020|01.02.2021|1|2|F|T",
                                    me() + "|42|OTD-2||302|2|0.50|01.03.2021||0|0|T|T"}));
    EXPECT_EQ(periods(), (QStringList{"9001|40|01.05.2019||1", me() + "|42|01.04.2022||3"}));
    EXPECT_EQ(queue(), (QStringList{"1|14:05:09", "2|", "3|", "4|01062026"}));
    // The answer stays in the program folder for the clerk alone.
    const QString file = shell::ProgramFile(QStringLiteral("DataFrmr.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), core::encode(kCards, core::CodePage::Cp1251));
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_F(PostRecordLoad, RefusedNothingChangesAndOnlyPeriodsCountNoRecords) {
    startCards();
    const QStringList before = cards() + periods() + queue();
    script.answer(Button::Cancel, kAsk);
    ZaprosZagruzDataFrmr(QStringLiteral("FrmrLichDelo"));
    EXPECT_EQ(cards() + periods() + queue(), before);
    answer(QStringLiteral("NeIspol\t2\t01.04.2022\t\t3\r\n"));
    script.clear();
    script.answer(Button::Cancel, kAsk);
    ZaprosZagruzDataFrmr(QStringLiteral("FrmrLichDelo"));
    EXPECT_EQ(script.messages(), QStringList{kNone});
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(cards() + periods() + queue(), before);
}

// The replacement and its withdrawal cut at every write: the worker's records and periods are
// as before or as after, never a period without its record; the queue follows the records.
TEST_F(PostRecordLoad, TheReplacementFailingAtEachWriteLeavesTheTablesInAgreement) {
    startCards();
    const QStringList only = {"FrmrLichDelo", "FrmrNeIspol", "ZaprosFrmr", "Lorvek"};
    testsupport::FaultWalkSpec spec;
    spec.dir = folder->dir();
    spec.only = only;
    closeMain();
    spec.prepare = [&] {
        start(*folder);
        setContext();
        shell::SetVar(QStringLiteral("ZentHost"), server.hostPort());
        script.answer(Button::Ok, kAsk);
    };
    spec.action = [&] { ZaprosZagruzDataFrmr(QStringLiteral("FrmrLichDelo")); };
    spec.check = [&](const testsupport::FaultTrial& t) {
        EXPECT_TRUE(t.escaped.isEmpty()) << t.escaped.toStdString();
        EXPECT_TRUE(t.now.problems.isEmpty()) << t.now.problems.join(u'\n').toStdString();
        const QStringList sections = {"FrmrLichDelo", "FrmrNeIspol"};
        const bool asBefore = t.now.rows("FrmrLichDelo") == t.before.rows("FrmrLichDelo") &&
                              t.now.rows("FrmrNeIspol") == t.before.rows("FrmrNeIspol");
        const bool asAfter = t.now.rows("FrmrLichDelo") == t.after.rows("FrmrLichDelo") &&
                             t.now.rows("FrmrNeIspol") == t.after.rows("FrmrNeIspol");
        EXPECT_TRUE(asBefore || asAfter) << t.now.diff(t.after).toStdString();
        if (asBefore) {
            EXPECT_EQ(t.now.rows("ZaprosFrmr"), t.before.rows("ZaprosFrmr"));
        } else {
            // Withdrawn in part at most: every queue row as before or as after.
            const QStringList now = t.now.rows("ZaprosFrmr");
            const QStringList b = t.before.rows("ZaprosFrmr"), a = t.after.rows("ZaprosFrmr");
            ASSERT_EQ(now.size(), a.size());
            for (int i = 0; i < now.size(); ++i) EXPECT_TRUE(now[i] == b[i] || now[i] == a[i]) << i;
        }
        if (t.now != t.after) {
            EXPECT_FALSE(script.shown(forms::Kind::Message).isEmpty());
        }
    };
    spec.cleanup = [&] {
        closeMain();
        shell::ResetSession();
    };
    EXPECT_GT(testsupport::FaultWalk(spec), 4);
}

// The same cut by switching the workstation off before each write: no period is left without its
// record, and the clerk's repeat of the load completes it (numbers and times of day move on).
TEST_F(PostRecordLoad, TheLoadKilledAtEachWriteIsCompletedByItsRepeat) {
    startCards();
    closeMain();
    shell::ResetSession();
    const QString load = QStringLiteral("loadcards 1 ") + server.hostPort() + u' ' + me();
    testsupport::KillWalkSpec spec;
    spec.dir = folder->dir();
    spec.program = QStringLiteral(FX_PEER);
    spec.args = {folder->dir()};
    spec.action = {load};
    spec.only = {"FrmrLichDelo", "FrmrNeIspol", "ZaprosFrmr", "Lorvek"};
    spec.ignore = {"FrmrLichDelo.cLichDelo", "FrmrNeIspol.cLichDelo", "ZaprosFrmr.TimeDelete"};
    const int worker = cPrsnl;
    auto paired = [worker](const QString& dir) {
        QSet<long long> records;
        auto l = dbf::Table::open(dir + QStringLiteral("/FrmrLichDelo.dbf"));
        for (uint32_t n = 1; n <= l->recordCount(); ++n) {
            l->goTo(n);
            if (!l->deleted()) records.insert(l->value(QStringLiteral("cLichDelo")).num().toInt64());
        }
        l->close();
        auto p = dbf::Table::open(dir + QStringLiteral("/FrmrNeIspol.dbf"));
        for (uint32_t n = 1; n <= p->recordCount(); ++n) {
            p->goTo(n);
            if (p->deleted() || p->value(QStringLiteral("cPrsnl")).toInt() != worker) continue;
            EXPECT_TRUE(records.contains(p->value(QStringLiteral("cLichDelo")).num().toInt64()))
                << "period " << n;
        }
        p->close();
    };
    spec.check = [&](const testsupport::KillTrial& t) {
        paired(t.dir);
        testsupport::ExpectBeforeAfterOrRepaired(
            t, [&] { testsupport::RunPeer(spec.program, spec.args, {load}); });
    };
    EXPECT_GT(testsupport::KillWalk(spec), 4);
}

// Two workstations: one loads its worker's post records while the other appends records of
// another person; the numbers drawn never meet.
TEST_F(PostRecordLoad, ALoadAndAnAppendOnTwoWorkstationsNeverGiveOneNumberTwice) {
    startCards();
    closeMain();
    auto peer = [&] {
        auto p =
            std::make_unique<testsupport::PeerProcess>(QStringLiteral(FX_PEER), QStringList{folder->dir()});
        EXPECT_TRUE(p->started());
        EXPECT_EQ(p->readLine(30000), QStringLiteral("started"));
        return p;
    };
    auto loader = peer();
    auto appender = peer();
    loader->send(QStringLiteral("loadcards 15 ") + server.hostPort() + u' ' + me());
    appender->send(QStringLiteral("appendcards 60 8001"));
    EXPECT_EQ(loader->readLine(120000), QStringLiteral("ok"));
    EXPECT_EQ(appender->readLine(120000), QStringLiteral("ok"));
    EXPECT_EQ(loader->run(QStringLiteral("exit")), QStringLiteral("ok"));
    EXPECT_EQ(appender->run(QStringLiteral("exit")), QStringLiteral("ok"));
    auto t = dbf::Table::open(folder->dir() + QStringLiteral("/FrmrLichDelo.dbf"));
    QSet<long long> numbers;
    int live = 0, appended = 0;
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
        t->goTo(n);
        if (t->deleted()) continue;
        ++live;
        if (t->value(QStringLiteral("cPrsnl")).toInt() == 8001) ++appended;
        numbers.insert(t->value(QStringLiteral("cLichDelo")).num().toInt64());
    }
    t->close();
    EXPECT_EQ(appended, 60);
    EXPECT_EQ(live, 60 + 1 + 2);  // the appended, the other worker's, the last load's two
    EXPECT_EQ(numbers.size(), live);
}

// --- Count 0 and the other sections ---------------------------------------------------------------

TEST_F(WorkerLoad, OnlyEmptyRowsAskAllTheSameAndOnConsentClearTheWorkersAddressesAndWithdraw) {
    auto adres = [](int owner, const char* text) {
        return mkdata::Row{{"cPrsnl", owner}, {"cVidAdres", 1}, {"AdresPrsnl", text}};
    };
    startWith({{QStringLiteral("FrmrAdres"), {adres(cPrsnl, "Мой адрес"), adres(kOther, "Чужой адрес")}},
               {QStringLiteral("ZaprosFrmr"),
                {queued(1, pensN, "person_address.create"),
                 queued(2, QLatin1String(kOtherPens), "person_address.create"),
                 queued(3, pensN, "person_education_common.create")}}});
    folder->clock->set(QDateTime(kToday, QTime(9, 0, 1)));
    answer(QStringLiteral("\t\t\t\t\t\t\t\t\r\n \t\t\r\n"));
    const QStringList cols = {"cPrsnl", "AdresPrsnl"};
    script.answer(Button::Cancel, kAsk);
    ZaprosZagruzDataFrmr(QStringLiteral("FrmrAdres"));
    EXPECT_EQ(script.messages(), QStringList{kNone});
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(rows("FrmrAdres", cols), (QStringList{me() + "|Мой адрес", "9001|Чужой адрес"}));
    EXPECT_EQ(queue(), (QStringList{"1|", "2|", "3|"}));
    script.answer(Button::Ok, kAsk);
    ZaprosZagruzDataFrmr(QStringLiteral("FrmrAdres"));
    EXPECT_EQ(rows("FrmrAdres", cols), QStringList{"9001|Чужой адрес"});
    EXPECT_EQ(queue(), (QStringList{"1|09:00:01", "2|", "3|"}));
}

TEST_F(WorkerLoad, GeneralEducationAndAccreditationRowsReplaceTheWorkersOnesAccreditationWithdrawingNothing) {
    startWith({{QStringLiteral("ZaprosFrmr"),
                {queued(1, pensN, "person_education_common.update"),
                 queued(2, pensN, "person_education_accreditation.create")}}});
    folder->clock->set(QDateTime(kToday, QTime(9, 0, 1)));
    const auto mine = [&](const QStringList& all) {
        return all.filter(QRegularExpression("^" + me() + "\\|"));
    };
    const auto others = [&](const QStringList& all) {
        QStringList o = all;
        o.removeIf([&](const QString& r) { return r.startsWith(me() + "|"); });
        return o;
    };
    const QStringList obshCols = {"cPrsnl",  "ObrazovUch", "NomerDok",  "SeriaDok",
                                  "DateDok", "cProfKurs",  "DtProfKurs"};
    const QStringList akkredCols = {"cPrsnl",     "NomerDok",   "SeriaDok",  "RegNomer",
                                    "cVidAkkred", "DateAkkred", "cVuzSuz",   "cSpecObr",
                                    "cProfStand", "cSpecDop",   "OkVremSvid"};
    const QStringList otherObsh = others(rows("FrmrObshObraz", obshCols));
    const QStringList otherAkkred = others(rows("FrmrAkkred", akkredCols));
    answer(QStringLiteral("Школа 'N' 5\t123\tAB\t15.06.1998\t7\t\r\n"));
    script.answer(Button::Ok, kAsk);
    ZaprosZagruzDataFrmr(QStringLiteral("FrmrObshObraz"));
    EXPECT_EQ(others(rows("FrmrObshObraz", obshCols)), otherObsh);
    EXPECT_EQ(mine(rows("FrmrObshObraz", obshCols)),
              QStringList{me() + "|Школа \"N\" 5|123|AB|15.06.1998|7|"});
    EXPECT_EQ(queue(), (QStringList{"1|09:00:01", "2|"}));
    // Without number, series and institution: a temporary certificate.
    answer(
        QStringLiteral("\t\tR-1\t1\t01.02.2024\t0\t5\t1\t7\r\nN-2\tS\tR-2\t2\t01.03.2024\t12\t6\t2\t8\r\n"));
    script.clear();
    script.answer(Button::Ok, kAsk);
    ZaprosZagruzDataFrmr(QStringLiteral("FrmrAkkred"));
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("С ФРМР получены записи для загрузки.") + kCr +
                                             QStringLiteral("Всего записей: 2")});
    EXPECT_EQ(others(rows("FrmrAkkred", akkredCols)), otherAkkred);
    EXPECT_EQ(
        mine(rows("FrmrAkkred", akkredCols)),
        (QStringList{me() + "|||R-1|1|01.02.2024|0|5|1|7|T", me() + "|N-2|S|R-2|2|01.03.2024|12|6|2|8|F"}));
    EXPECT_EQ(queue(), (QStringList{"1|09:00:01", "2|"}));
    // None found: the accreditation's own advice, without the comma.
    answer(QStringLiteral("\r\n"));
    script.clear();
    script.answer(Button::Cancel, kAsk);
    ZaprosZagruzDataFrmr(QStringLiteral("FrmrAkkred"));
    EXPECT_EQ(script.messages(),
              QStringList{
                  QStringLiteral("Записи аккредитации на портале ФРМР не обнаружены.") + kCr +
                  QStringLiteral("Зайдите на портал ФРМР и занесите аккредитацию. Если работник не найден на "
                                 "ФРМР, то обратитесь в ЗЕНТ. Если работник найден, но не можете занести "
                                 "аккредитацию, то обратитесь в СТП ЕГИСЗ. После занесения аккредитации на "
                                 "портале ФРМР подгрузите аккредитацию в Лорвек.")});
}

// --- Register kinds ----------------------------------------------------------------------------------

TEST_F(WorkerLoad, RegisterKindsFillTheVariablesFromTheFirstRowOrEmptyThem) {
    startWith({});
    shell::SetVar(QStringLiteral("PensN"), QStringLiteral("123-456-789 01"));
    answer(
        QStringLiteral("Иванов\tИван\tИ'ванович\t31.02.1980\t 123456789012 \tМ\t1\t643\t2\t+7 900\r\n"
                       "Петров\tПётр\tПетрович\t99.99.9999\t1\tЖ\t2\t1\t1\t1\r\n"));
    ZaprosZagruzDataFrmr(QStringLiteral("LorvekOsnData"));
    // A bad date is said once per load, the row loaded all the same.
    EXPECT_EQ(script.messages(),
              (QStringList{QStringLiteral("Ошибочное действие!") + kCr +
                               QStringLiteral("Поле: bDate имеет некорректное значение: 31.02.1980"),
                           QStringLiteral("С ФРМР получены данные для загрузки.")}));
    EXPECT_EQ(shell::VarText(QStringLiteral("Fam")), QStringLiteral("Иванов"));
    EXPECT_EQ(shell::VarText(QStringLiteral("Otch")), QStringLiteral("И\"ванович"));
    EXPECT_EQ(shell::VarText(QStringLiteral("Inn")), QStringLiteral("123456789012"));
    ZaprosZagruzDataFrmr(QStringLiteral("LorvekDopData"));
    EXPECT_EQ(shell::VarText(QStringLiteral("Pol")), QStringLiteral("М"));
    EXPECT_EQ(shell::VarInt(QStringLiteral("cStranaGrd")), 643);
    EXPECT_EQ(shell::VarInt(QStringLiteral("cVoinObyz")), 2);
    EXPECT_EQ(shell::VarText(QStringLiteral("TelefonP")), QStringLiteral("+7 900"));
    answer(QStringLiteral("4510\t123456\t01.02.2010\tОВД\t1\r\n"));
    ZaprosZagruzDataFrmr(QStringLiteral("LorvekPasport"));
    EXPECT_EQ(shell::VarText(QStringLiteral("NomerPasp")), QStringLiteral("123456"));
    EXPECT_EQ(shell::Vars().get(QStringLiteral("DatePasp")).date(), QDate(2010, 2, 1));
    answer(QStringLiteral("\r\n"));
    script.clear();
    ZaprosZagruzDataFrmr(QStringLiteral("LorvekPasport"));
    EXPECT_EQ(script.messages(), QStringList{kNone});
    EXPECT_EQ(shell::VarText(QStringLiteral("NomerPasp")), QString());
    EXPECT_EQ(shell::VarText(QStringLiteral("KemVidan")), QString());
    EXPECT_FALSE(shell::Vars().get(QStringLiteral("DatePasp")).date().isValid());
    EXPECT_EQ(shell::VarInt(QStringLiteral("cVidPasp")), 0);
}

// --- The direct send -------------------------------------------------------------------------------

mkdata::Row profObr(int owner, const char* nomer, const QDate& dateDok, const QDate& datePrizn) {
    return {{"cPrsnl", owner},   {"cMestoObr", 1},     {"cUrovenObr", 2},        {"sGodObr", 2001},
            {"NomerDok", nomer}, {"SeriaDok", " AB "}, {"DateDok", dateDok},     {"cVuzSuz", 15},
            {"cSpecObr", 30},    {"cKvalifObr", 7},    {"OkCelev", true},        {"cRegCelev", 0},
            {"cStranaObr", 643}, {"cRespubObr", 0},    {"InostrVuz", ""},        {"cPrizn", 0},
            {"SeriaPrizn", ""},  {"NomerPrizn", ""},   {"DatePrizn", datePrizn}, {"OkDubl", false},
            {"MesCelev", 12},    {"OkRastorg", false}, {"cPrichRast", 0}};
}

class DirectSend : public WorkerLoad {
  protected:
    void startSend() {
        startWith(
            {{QStringLiteral("FrmrProfObr"),
              {profObr(cPrsnl, "D-2", QDate(2005, 6, 1), QDate(2006, 1, 2)),
               profObr(kOther, "X", QDate(), QDate()), profObr(cPrsnl, "D-1", QDate(), QDate())}},
             {QStringLiteral("ZaprosFrmr"),
              {queued(1, pensN, "person_education_prof.create"), queued(2, pensN, "person_address.create"),
               queued(3, QLatin1String(kOtherPens), "person_education_prof.create")}}});
        folder->clock->set(QDateTime(kToday, QTime(10, 11, 12)));
        data::Cursor& l = shell::Sess().cursor(QStringLiteral("Lorvek"));
        data::RecordLock lock(l, l.recno());
        l.setValue(QStringLiteral("Fam"), QStringLiteral("Иванов"));
        l.setValue(QStringLiteral("Im"), QStringLiteral("Иван"));
        l.setValue(QStringLiteral("Otch"), QString());
        l.setValue(QStringLiteral("Pol"), QStringLiteral("М"));
        l.setValue(QStringLiteral("bDate"), QDate(1980, 3, 4));
        l.setValue(QStringLiteral("Inn"), QStringLiteral("1234567890"));
        l.setValue(QStringLiteral("cGragd"), 1);
        l.setValue(QStringLiteral("cStranaGrd"), 643);
        l.setValue(QStringLiteral("cVoinObyz"), 0);
        l.setValue(QStringLiteral("TelefonP"), QStringLiteral(" 8-900"));
        lock.commit();
    }
    QByteArray sentRows() const {
        const QString b = body();
        const qsizetype from = b.indexOf(QStringLiteral("<StrData>")) + 9;
        return DeBase64(b.mid(from, b.indexOf(QStringLiteral("</StrData>")) - from));
    }
};

TEST_F(DirectSend, TheWorkerRowAndHisProfessionalEducationGoInDocumentDateOrderAndSuccessWithdrawsThem) {
    startSend();
    answer(QStringLiteral("OkOtpravFrmr"));
    OtpravOsnDataProfObrFrmr();
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().front().path, QByteArray("/ToFrmrZapros/"));
    QString snils;
    for (QChar ch : pensN)
        if (ch.isDigit()) snils += ch;
    EXPECT_TRUE(body().contains(QStringLiteral("<Snils>") + snils + QStringLiteral("</Snils><StrData>")));
    const QString empty = QStringLiteral("  .  .    ");
    const QString expected =
        QStringLiteral("Prsnl\tИванов\tИван\t\tМ\t04.03.1980\t") + pensN.trimmed() +
        QStringLiteral("\t1234567890  \t1\t643\t0\t8-900\r\n") +
        QStringLiteral("ProfObr\t1\t2\t2001\tD-1\tAB\t") + empty +
        QStringLiteral("\t15\t30\t7\t.T.\t0\t643\t0\t\t0\t\t\t") + empty +
        QStringLiteral("\t.F.\t12\t.F.\t0\r\n") +
        QStringLiteral(
            "ProfObr\t1\t2\t2001\tD-2\tAB\t01.06.2005\t15\t30\t7\t.T.\t0\t643\t0\t\t0\t\t\t02.01.2006\t.F."
            "\t12\t.F.\t0\r\n");
    EXPECT_EQ(sentRows(), core::encode(expected, core::CodePage::Cp1251));
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Данные успешно отправлены на портал ФРМР.")});
    EXPECT_EQ(queue(), (QStringList{"1|10:11:12", "2|", "3|"}));
}

TEST_F(DirectSend, OkPoluchZentAndAnyOtherWordWithdrawNothing) {
    startSend();
    answer(QStringLiteral("OkPoluchZent"));
    OtpravOsnDataProfObrFrmr();
    EXPECT_EQ(
        script.messages(),
        QStringList{
            kRefused +
            QStringLiteral("Данные получены, обработаны, но не отправлены на портал ФРМР (ЕГИСЗ временно "
                           "не работает).") +
            kCr + QStringLiteral("Рекомендуется сразу же повторить запрос, но не более двух-трех раз.")});
    answer(QStringLiteral("Занято"));
    script.clear();
    OtpravOsnDataProfObrFrmr();
    EXPECT_EQ(script.messages(),
              QStringList{kRefused + QStringLiteral("Запрос на данные ФРМР выполнен некорректно.") + kCr +
                          QStringLiteral("Получен следующий ответ: Занято")});
    EXPECT_EQ(queue(), (QStringList{"1|", "2|", "3|"}));
}

// The eight buttons of the register and the personal file, the program's slots filled: each one
// reaches the relay and none says that it is not yet available.
TEST_F(DirectSend, EveryButtonOfTheLoadsAndTheSendReachesTheRelay) {
    startSend();
    {
        data::Cursor& l = shell::Sess().cursor(QStringLiteral("Lorvek"));
        data::RecordLock lock(l, l.recno());
        l.setValue(QStringLiteral("Akkred"), true);
        lock.commit();
    }
    server.setFallback([](const fakeserver::Recorded& r) {
        return fakeserver::framed(r.path.startsWith("/ToFrmrZapros") ? QStringLiteral("OkPoluchZent")
                                                                     : QStringLiteral("NoRecords"));
    });
    script.setThrowOnUnexpected(false);
    recvprsnl::TablePrsnlNames names;
    recvprsnl::PrsnlCopy copy;
    copy.row = pf::WorkerContext::current().lorvekRow();
    auto cursor = [](const char* t) -> data::Cursor& { return shell::Sess().cursor(QLatin1String(t)); };
    struct Case {
        const char* button;
        const char* vid;  // nullptr: the direct send
        std::function<void()> press;
    };
    const std::vector<Case> cases = {
        {"Отправить запрос", "PersonRead",
         [&] {
             shell::SetVar(QStringLiteral("PensN"), pensN);
             reglist::OkOsnDataZaprosFrmr();
         }},
        {"Загрузить документ с ФРМР", "PersonDocumentList", [&] { recvprsnl::ZagruzPasport(copy); }},
        {"Загрузить доп. сведения с ФРМР", "PersonRead", [&] { recvprsnl::ZagruzDopData(copy, names); }},
        {"адреса", "PersonAddressListFias",
         [&] {
             setContext();
             pf::FrmrAdresList(cursor("FrmrAdres")).Zagruzit();
         }},
        {"общее образование", "PersonEducationCommonRead",
         [&] {
             setContext();
             pf::FrmrObshObrazList(cursor("FrmrObshObraz")).ZagruzFrmr->click();
         }},
        {"аккредитация", "PersonEducationAccreditationRead",
         [&] {
             setContext();
             pf::FrmrAkkredList(cursor("FrmrAkkred")).Zagruzit();
         }},
        {"личное дело", "PersonCardList",
         [&] {
             setContext();
             pf::FrmrLichDeloList list(cursor("FrmrLichDelo"));
             shell::Sess().select(QStringLiteral("FrmrLichDelo"));
             testsupport::whenModal<pf::FrmrAppRegimAskForm>(
                 [](pf::FrmrAppRegimAskForm* f) { f->Regim4->click(); });
             list.AddLichDelo();
         }},
        {"Отправить данные на ФРМР", nullptr,
         [&] {
             setContext();
             pf::FrmrProfObrList(cursor("FrmrProfObr")).OtpravFrmr->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        server.clearRequests();
        script.clear();
        for (int i = 0; i < 4; ++i) script.answer(Button::Ok);
        c.press();
        ASSERT_EQ(server.requestCount(), 1);
        if (c.vid)
            EXPECT_TRUE(
                body().contains(QStringLiteral("<VidZapros>") + QLatin1String(c.vid) + "</VidZapros>"));
        else
            EXPECT_EQ(server.requests().front().path, QByteArray("/ToFrmrZapros/"));
        for (const char* caption :
             {"Отправить запрос", "Загрузить документ с ФРМР", "Загрузить доп. сведения с ФРМР",
              "Загрузить данные с ФРМР", "Взять данные с ФРМР", "Отправить данные на ФРМР"})
            EXPECT_FALSE(script.messages().contains(shell::notAvailableText(QString::fromUtf8(caption))));
    }
}

TEST(FederalSlots, InstallingTheModulesFillsTheLoadAndTheDirectSend) {
    shell::ScopedFrmrHooks none{shell::FrmrHooks{}};
    app::InstallModules(shell::Sess(), shell::Vars());
    EXPECT_TRUE(shell::frmrHooks().zaprosZagruzDataFrmr);
    EXPECT_TRUE(shell::frmrHooks().otpravOsnDataProfObrFrmr);
}

}  // namespace
