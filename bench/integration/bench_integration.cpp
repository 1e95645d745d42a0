// The worker import over a large register: the program started on a synthetic folder (offscreen,
// its dialogs scripted), every name of the register mapped, and a Lorvek.xml written of every row
// in use with one record in twenty changed; then, each time afresh, the file read into LorvekXml,
// its names looked up and the register compared with it into the protocol. Then the whole
// import on a fresh copy of the folder each time: read, lookup, compare and the load of a file
// with one record in twenty changed, one in a hundred new (half of them further posts of a
// worker the register has, who is their donor) and one row in a hundred left out (excluded).
//
//   bench_integration [--rows N] [--runs R] [DIR]
//
// DIR is a program folder made by `mkdata --synthetic`; without it one of N register rows
// (default 20000) is made under the temporary folder and kept for the next run.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "app/modules.h"
#include "integration/sinhron.h"
#include "integration/sinhstamp.h"
#include "integration/zagruzlrv.h"
#include "integration/zagruzplan.h"
#include "integration/zagruzshtat.h"
#include "platform/core/dates.h"
#include "platform/forms/scripteddialogs.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/runstate.h"
#include "shell/startup.h"
#include "shell/tempcursors.h"
#include "shell/variables.h"
#include "shell/xmlline.h"
#include "tests/integration/hrfile.h"

namespace {

// The register's rows as the HR program writes them, every twentieth with another rate.
QByteArray hrFile(data::Session& s, long long& records, long long& changed) {
    data::Cursor& l = s.cursor(QStringLiteral("Lorvek"));
    QString w;
    records = changed = 0;
    for (l.goTop(); !l.eof(); l.skip()) {
        if (l.value(QStringLiteral("NoLorvek")).logical()) continue;
        QString r = hrfile::workerXml(s, l);
        if (++records % 20 == 0) {
            const qsizetype a = r.indexOf(QStringLiteral("<Ставка>")) + 8;
            const qsizetype b = r.indexOf(QStringLiteral("</Ставка>"));
            r = r.left(a) + QStringLiteral("0,33") + r.mid(b);
            ++changed;
        }
        w += r;
    }
    return hrfile::cp1251(hrfile::document(w));
}

// The synthetic schedule as the HR program writes it, each triple under names mapped once.
QByteArray shtatFile(data::Session& s, long long& records) {
    data::Cursor& c = s.cursor(QStringLiteral("Shtat"));
    QString w;
    records = 0;
    for (c.goTop(); !c.eof(); c.skip()) {
        const int cDol = c.value(QStringLiteral("cDol")).toInt(),
                  cOtd = c.value(QStringLiteral("cOtd")).toInt(),
                  vid = c.value(QStringLiteral("cVidOtd")).toInt();
        const QString otd = QStringLiteral("Отделение %1-%2").arg(cOtd).arg(vid),
                      dol = QStringLiteral("Должность %1").arg(cDol);
        data::Record o;
        o.set(QStringLiteral("cOtd"), core::Value(cOtd));
        o.set(QStringLiteral("cVidOtd"), core::Value(vid));
        hrfile::addMapping(s, "sOtd", otd, o);
        data::Record d;
        d.set(QStringLiteral("cDol"), core::Value(cDol));
        hrfile::addMapping(s, "sDol", dol, d);
        w += QStringLiteral("\t<ШтатнаяЗапись>\r\n\t\t<Отделение>") + otd +
             QStringLiteral("</Отделение>\r\n\t\t<Должность>") + dol +
             QStringLiteral("</Должность>\r\n\t\t<Ставка>") +
             c.number(c.field(QStringLiteral("StavShtat")))
                 .toString(2)
                 .replace(QLatin1Char('.'), QLatin1Char(',')) +
             QStringLiteral("</Ставка>\r\n\t</ШтатнаяЗапись>\r\n");
        ++records;
    }
    return hrfile::cp1251(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<Штат>\r\n") +
                          w + QStringLiteral("</Штат>\r\n"));
}

// The register's rows in use as КЛИВ lists them: one record a post, agreeing with the register.
QByteArray sinhronFile(data::Session& s, long long& records) {
    data::Cursor& l = s.cursor(QStringLiteral("Lorvek"));
    QString w;
    records = 0;
    auto el = [](const char* n, const QString& v) {
        const QString name = QString::fromUtf8(n);
        return QStringLiteral("\t\t<") + name + QLatin1Char('>') + v + QStringLiteral("</") + name +
               QStringLiteral(">\r\n");
    };
    for (l.goTop(); !l.eof(); l.skip()) {
        if (l.value(QStringLiteral("NoLorvek")).logical()) continue;
        const int vid = l.value(QStringLiteral("cVidOkl")).toInt(),
                  st = l.value(QStringLiteral("cStatusLrv")).toInt();
        QString otch = l.value(QStringLiteral("Otch")).text().trimmed();
        if (otch == QLatin1String("-")) otch.clear();
        w += QStringLiteral("\t<Работник>\r\n") +
             el("Фамилия", l.value(QStringLiteral("Fam")).text().trimmed()) +
             el("Имя", l.value(QStringLiteral("Im")).text().trimmed()) + el("Отчество", otch) +
             el("ДатаРождения", core::dtoc(l.date(l.field(QStringLiteral("bDate"))))) +
             el("Ставка", l.number(l.field(QStringLiteral("Stav")))
                              .toString(2)
                              .replace(QLatin1Char('.'), QLatin1Char(','))) +
             el("ВидОклада", vid == 3 ? QStringLiteral("внешний") : QString()) +
             el("Статус", st >= 1 && st <= 3 ? QStringLiteral("декрет") : QString()) +
             QStringLiteral("\t</Работник>\r\n");
        ++records;
    }
    return hrfile::cp1251(QStringLiteral("<Работники>\r\n") + w + QStringLiteral("</Работники>\r\n"));
}

double median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The whole import's file: one record in 20 changed, one row in 100 left out, one record in 100
// added (every other one a worker of the register with another post, the rest new people).
QByteArray wholeFile(data::Session& s, long long& changed, long long& added, long long& left) {
    data::Cursor& l = s.cursor(QStringLiteral("Lorvek"));
    QString w, extra, otherDol;
    long long i = 0;
    changed = added = left = 0;
    auto replace = [](QString r, const QString& el, const QString& v) {
        const QString open = QLatin1Char('<') + el + QLatin1Char('>');
        const qsizetype a = r.indexOf(open) + open.size();
        const qsizetype b = r.indexOf(QStringLiteral("</") + el + QLatin1Char('>'));
        return r.left(a) + v + r.mid(b);
    };
    for (l.goTop(); !l.eof(); l.skip()) {
        if (l.value(QStringLiteral("NoLorvek")).logical()) continue;
        QString r = hrfile::workerXml(s, l);
        ++i;
        const qsizetype a = r.indexOf(QStringLiteral("<Должность>")) + 11;
        const QString dol = r.mid(a, r.indexOf(QStringLiteral("</Должность>")) - a);
        if (i % 100 == 50) {
            ++left;
            continue;
        }
        if (i % 100 == 7 && !otherDol.isEmpty() && otherDol != dol) {
            QString x = replace(r, QStringLiteral("Должность"), otherDol);
            if (added % 2 == 1)
                x = replace(x, QStringLiteral("СНИЛС"),
                            QStringLiteral("300-%1-%2 00")
                                .arg((i / 1000) % 1000, 3, 10, QChar('0'))
                                .arg(i % 1000, 3, 10, QChar('0')));
            extra += replace(x, QStringLiteral("ВидОклада"), QStringLiteral("основной"));
            ++added;
        }
        otherDol = dol;
        if (i % 20 == 0) {
            r = replace(r, QStringLiteral("Ставка"), QStringLiteral("0,33"));
            ++changed;
        }
        w += r;
    }
    return hrfile::cp1251(hrfile::document(w + extra));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rows = 20000, runs = 7;
    QString dir;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == "--rows" && i + 1 < args.size())
            rows = args[++i].toInt();
        else if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else
            dir = args[i];
    }
    if (dir.isEmpty()) {
        dir = QDir::temp().filePath(QStringLiteral("lorvek-bench-integration-%1").arg(rows));
        if (!QFileInfo::exists(QDir(dir).filePath(QStringLiteral("Lorvek.dbf")))) {
            std::printf("making the synthetic folder %s\n", qPrintable(dir));
            const int made = QProcess::execute(
                QStringLiteral("%1/../../tools/mkdata/mkdata").arg(QCoreApplication::applicationDirPath()),
                {QStringLiteral("--synthetic"), QString::number(rows), dir});
            if (made != 0) return 1;
        }
    }
    QTemporaryDir drive;  // the program's C: drive, so that nothing outside the bench is touched
    qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());

    shell::RunState run;
    app::InstallModules(shell::Sess(), shell::Vars());
    forms::ScriptedDialogs dialogs;  // duplicates are messages: recorded, never waited on
    forms::DialogsScope scope(dialogs);
    shell::MainForm* main = shell::LrvLpu(dir);
    if (!main) {
        std::fprintf(stderr, "the start ended without a main window\n");
        return 1;
    }
    data::Session& s = shell::Sess();
    // The mapping rows are written once; later runs of the bench find them.
    hrfile::mapAll(s);
    long long records = 0, changed = 0;
    const QByteArray bytes = hrFile(s, records, changed);
    std::printf("folder %s: %lld records, %lld changed, %lld bytes\n", qPrintable(dir), records, changed,
                static_cast<long long>(bytes.size()));

    std::vector<double> ms;
    zagruzlrv::Counts n;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const auto workers = zagruzlrv::ReadWorkers(xmlline::DecodeFile(bytes));
        const qint64 read = t.nsecsElapsed();
        data::Cursor& lx = UseTempPrg(s, QStringLiteral("LorvekXml"));
        zagruzlrv::FillLorvekXml(lx, workers);
        const qint64 filled = t.nsecsElapsed();
        zagruzlrv::LookupMappings(lx);
        const qint64 looked = t.nsecsElapsed();
        data::Cursor& p = UseTempPrg(s, QStringLiteral("ProtokolZagrLrvXml"));
        n = zagruzlrv::BuildProtokol(lx, p, zagruzlrv::SwitchesFor(0));
        const qint64 all = t.nsecsElapsed();
        ms.push_back(static_cast<double>(all) / 1e6);
        std::printf("  run %d: read %.0f, LorvekXml %.0f, lookup %.0f, compare %.0f ms\n", i + 1, read / 1e6,
                    (filled - read) / 1e6, (looked - filled) / 1e6, (all - looked) / 1e6);
        s.close(QStringLiteral("ProtokolZagrLrvXml"));
        s.close(QStringLiteral("LorvekXml"));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("matched %d (changed %d), added %d, excluded %d, duplicates shown %lld\n",
                n.kolSovp + n.kolChange, n.kolChange, n.kolApp, n.kolDel,
                static_cast<long long>(dialogs.messages().size()));
    std::printf("read+compare: %.0f ms (median of %d; min %.0f, max %.0f)\n", ms[ms.size() / 2], runs,
                ms.front(), ms.back());
    std::printf("target: under 1000 ms\n");

    // The staff schedule: read, mapped and replaced.
    long long shtatRecords = 0;
    const QByteArray shtatBytes = shtatFile(s, shtatRecords);
    std::vector<double> shtatMs;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        data::Cursor& sx = UseTempPrg(s, QStringLiteral("ShtatXml"));
        zagruzshtat::FillShtatXml(sx, zagruzshtat::ReadShtat(xmlline::DecodeFile(shtatBytes)));
        zagruzshtat::LookupMappings(sx);
        QString reason;
        if (!zagruzshtat::ZamenaShtat(zagruzshtat::RowsToLoad(sx), reason)) {
            std::fprintf(stderr, "the schedule was not replaced: %s\n", qPrintable(reason));
            return 1;
        }
        shtatMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        s.close(QStringLiteral("ShtatXml"));
    }
    std::printf("shtat import: %.0f ms (median of %d, %lld records; target under 1000 ms)\n", median(shtatMs),
                runs, shtatRecords);

    // The КЛИВ comparison of a file agreeing with the register.
    long long sinhRecords = 0;
    const QByteArray sinhBytes = sinhronFile(s, sinhRecords);
    std::vector<double> sinhMs;
    bool agreed = true;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        data::Cursor& fl = UseTempPrg(s, QStringLiteral("fLorvek"));
        sinhron::FillFLorvek(fl, sinhron::ReadSinhron(xmlline::DecodeFile(sinhBytes)));
        agreed = sinhron::DoSinhrZanStav(fl) && agreed;
        sinhMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        s.close(QStringLiteral("fLorvek"));
    }
    std::printf("sinhron: %.0f ms (median of %d, %lld records, %s; target under 1000 ms)\n", median(sinhMs),
                runs, sinhRecords, agreed ? "agreed" : "DISAGREED");

    // The whole import, each run on a fresh copy of the folder.
    long long wChanged = 0, wAdded = 0, wLeft = 0;
    const QByteArray whole = wholeFile(s, wChanged, wAdded, wLeft);
    main->close();
    delete main;
    s.closeAll();
    shell::ResetSession();
    std::printf("whole import: %lld changed, %lld added, %lld left out\n", wChanged, wAdded, wLeft);
    std::vector<double> wms;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir copy;
        if (QProcess::execute(QStringLiteral("cp"),
                              {QStringLiteral("-a"), dir + QStringLiteral("/."), copy.path()}) != 0)
            return 1;
        shell::MainForm* m = shell::LrvLpu(copy.path());
        if (!m) return 1;
        dialogs.clear();
        QElapsedTimer t;
        t.start();
        const auto workers = zagruzlrv::ReadWorkers(xmlline::DecodeFile(whole));
        data::Cursor& lx = UseTempPrg(s, QStringLiteral("LorvekXml"));
        zagruzlrv::FillLorvekXml(lx, workers);
        zagruzlrv::LookupMappings(lx);
        const qint64 looked = t.nsecsElapsed();
        data::Cursor& p = UseTempPrg(s, QStringLiteral("ProtokolZagrLrvXml"));
        const zagruzlrv::Counts c = zagruzlrv::BuildProtokol(lx, p, zagruzlrv::SwitchesFor(0));
        zagruzlrv::SetCounts(c);
        const qint64 compared = t.nsecsElapsed();
        // The load as "Загрузить данные" makes it, its plan and its writes timed apart.
        zagruzplan::Settings set;
        set.sw = zagruzlrv::SwitchesFor(0);
        set.dateOtch = shell::var::DateOtch.get();
        set.today = QDate::currentDate();
        const zagruzplan::Plan plan = zagruzplan::MakePlan(s, p, lx, set);
        const qint64 planned = t.nsecsElapsed();
        const zagruzplan::Outcome out = zagruzplan::ApplyPlan(s, plan);
        const bool done = out.ok;
        if (done) sinhstamp::StampSinhr(true, true);
        const qint64 all = t.nsecsElapsed();
        wms.push_back(static_cast<double>(all) / 1e6);
        std::printf(
            "  run %d: read+lookup %.0f, compare %.0f, plan %.0f, writes %.0f ms (%s; added %d, excluded %d, "
            "changed %d)\n",
            i + 1, looked / 1e6, (compared - looked) / 1e6, (planned - compared) / 1e6, (all - planned) / 1e6,
            done ? "done" : qPrintable(out.reason), c.kolApp, c.kolDel, c.kolChange);
        s.close(QStringLiteral("ProtokolZagrLrvXml"));
        s.close(QStringLiteral("LorvekXml"));
        m->close();
        delete m;
        s.closeAll();
        shell::ResetSession();
    }
    std::sort(wms.begin(), wms.end());
    std::printf("whole import: %.0f ms (median of %d; min %.0f, max %.0f)\n", wms[wms.size() / 2], runs,
                wms.front(), wms.back());
    std::printf("target: under 2000 ms\n");
    return 0;
}
