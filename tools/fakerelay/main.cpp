// fakerelay [--port N] [--answers DIR]: a stand-in for the regional centre's relay web server on
// the loopback, for trying the program's relay roads by hand. It answers every service of the
// relay from a folder of sample answers, read afresh at each request:
//   DIR/<service>.txt   the decoded answer (Windows-1251 bytes), sent framed as the relay does:
//                       "OkZapros" + its Base64 inside a SOAP body; an empty file gives a bare
//                       "OkZapros" (taken but not processed); a status word ("NoFrmo") works too;
//   DIR/<service>.raw   the whole HTTP body, sent as it stands (a broken answer);
// a service without a file answers 404. Without --answers the folder is made from the demo data
// (ZagruzShtatOtdZapros.txt: the demo organisation's departments file). It listens on 127.0.0.1
// only; the program reaches it with Complect.ZentHost = "127.0.0.1:<port>".
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>

#include "platform/core/error.h"
#include "tests/federal_exchange/fakeserver.h"
#include "tools/mkdata/samples.h"

namespace {

volatile std::sig_atomic_t stopAsked = 0;
void askStop(int) {
    stopAsked = 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: fakerelay [--port N] [--answers DIR]\n"
                 "  --port N       port on 127.0.0.1 (default: one the system picks)\n"
                 "  --answers DIR  folder of <service>.txt / <service>.raw answers (default: made from the\n"
                 "                 demo data)\n");
    return 2;
}

bool readFile(const QString& path, QByteArray& out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    out = f.readAll();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int port = 0;
    QString answers;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--port") && i + 1 < args.size()) {
            bool ok = false;
            port = args[++i].toInt(&ok);
            if (!ok || port < 0 || port > 65535) return usage();
        } else if (args[i] == QLatin1String("--answers") && i + 1 < args.size()) {
            answers = args[++i];
        } else {
            return usage();
        }
    }
    std::unique_ptr<QTemporaryDir> made;
    if (answers.isEmpty()) {
        made = std::make_unique<QTemporaryDir>();
        answers = made->path();
        try {
            const QByteArray otd = mkdata::demoFrmrOtd();
            QFile f(QDir(answers).filePath(QStringLiteral("ZagruzShtatOtdZapros.txt")));
            if (!f.open(QIODevice::WriteOnly) || f.write(otd) != otd.size())
                throw core::Error(f.errorString());
        } catch (const core::Error& e) {
            std::fprintf(stderr, "fakerelay: %s\n", e.message().toLocal8Bit().constData());
            return 1;
        }
    }
    if (!QDir(answers).exists()) {
        std::fprintf(stderr, "fakerelay: no folder %s\n", answers.toLocal8Bit().constData());
        return 1;
    }
    fakeserver::Server server{quint16(port)};
    if (server.port() == 0) {
        std::fprintf(stderr, "fakerelay: port %d of 127.0.0.1 cannot be taken\n", port);
        return 1;
    }
    const QDir dir(answers);
    server.setFallback([dir](const fakeserver::Recorded& r) {
        // "/ZagruzShtatOtdZapros/" names the service; nothing but a plain name is looked up.
        const QString service = QString::fromLatin1(r.path).remove(QLatin1Char('/'));
        std::printf("fakerelay: %s %s\n", r.method.constData(), r.path.constData());
        std::fflush(stdout);
        QByteArray bytes;
        const bool plain =
            !service.isEmpty() && !service.contains(QLatin1Char('.')) && !service.contains(QLatin1Char('\\'));
        if (plain && readFile(dir.filePath(service + QStringLiteral(".raw")), bytes))
            return fakeserver::raw(bytes);
        if (plain && readFile(dir.filePath(service + QStringLiteral(".txt")), bytes))
            return fakeserver::framedBytes(bytes);
        return fakeserver::raw("no answer for this service", 404);
    });
    std::printf("fakerelay: listening on %s, answers from %s\n", server.hostPort().toLocal8Bit().constData(),
                answers.toLocal8Bit().constData());
    std::fflush(stdout);
    // Ctrl-C and kill end the loop, so the folder of the demo answers goes with the program.
    std::signal(SIGINT, askStop);
    std::signal(SIGTERM, askStop);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [] {
        if (stopAsked) QCoreApplication::quit();
    });
    poll.start(200);
    return app.exec();
}
