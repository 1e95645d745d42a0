/*
 * Runs the openssl command as a child process under a configuration that loads the gost engine,
 * and makes test certificates from three such runs. makeGostPair writes a key, then a self-signed
 * certificate from that key, then converts the certificate to DER, so the later runs read files
 * the earlier ones left. The runs share only the folder, where the configuration lies as well.
 */
#include "tests/support/gostkeys.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace testsupport {

namespace {

constexpr char kConfig[] =
    "openssl_conf = openssl_init\n"
    "[openssl_init]\n"
    "engines = engine_section\n"
    "[engine_section]\n"
    "gost = gost_section\n"
    "[gost_section]\n"
    "engine_id = gost\n"
    "default_algorithms = ALL\n";

QString configFile(const QString& dir) {
    // Written on the first run in a folder and reused by later ones; a file already there is kept
    // whatever it holds.
    const QString path = QDir(dir).filePath(QStringLiteral("gost-engine.cnf"));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(kConfig);
    }
    return path;
}

}  // namespace

OpensslRun runOpenssl(const QString& dir, const QStringList& args, const QByteArray& input) {
    QProcess p;
    // The child keeps the test's whole environment, PATH included, and only OPENSSL_CONF is
    // replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OPENSSL_CONF"), configFile(dir));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    OpensslRun r;
    // r still holds its initial code of -1 here, so a command that did not start cannot pass for a
    // success.
    if (!p.waitForStarted(10000)) return r;
    if (!input.isEmpty()) p.write(input);
    // Gives the child its end of input even when there is nothing to send; a command that reads to
    // the end would otherwise wait until the 30 second limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // exitCode means something only after a normal exit, so a crash is mapped to -1, but whatever
    // the process printed is still returned.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

GostPair makeGostPair(const QString& dir, const QString& name, const QString& passphrase) {
    GostPair g;
    g.keyFile = QDir(dir).filePath(name + QStringLiteral(".key.pem"));
    g.certFile = QDir(dir).filePath(name + QStringLiteral(".cert.pem"));
    QStringList gen{QStringLiteral("genpkey"),
                    QStringLiteral("-algorithm"),
                    QStringLiteral("gost2012_256"),
                    QStringLiteral("-pkeyopt"),
                    QStringLiteral("paramset:A"),
                    QStringLiteral("-out"),
                    g.keyFile};
    QStringList req{QStringLiteral("req"),
                    QStringLiteral("-x509"),
                    QStringLiteral("-new"),
                    QStringLiteral("-key"),
                    g.keyFile,
                    QStringLiteral("-subj"),
                    QStringLiteral("/CN=Test ") + name,
                    QStringLiteral("-days"),
                    QStringLiteral("30"),
                    QStringLiteral("-out"),
                    g.certFile};
    // Both commands need the passphrase: genpkey encrypts the key with it and req has to decrypt
    // that key to sign.
    if (!passphrase.isEmpty()) {
        gen << QStringLiteral("-aes-256-cbc") << QStringLiteral("-pass")
            << QStringLiteral("pass:") + passphrase;
        req << QStringLiteral("-passin") << QStringLiteral("pass:") + passphrase;
    }
    OpensslRun r = runOpenssl(dir, gen);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. After a
    // failure the next commands still run, and g may come back with an empty der.
    EXPECT_EQ(r.code, 0) << "openssl genpkey: " << r.err.constData();
    r = runOpenssl(dir, req);
    EXPECT_EQ(r.code, 0) << "openssl req: " << r.err.constData();
    r = runOpenssl(dir, {QStringLiteral("x509"), QStringLiteral("-in"), g.certFile,
                         QStringLiteral("-outform"), QStringLiteral("DER")});
    EXPECT_EQ(r.code, 0) << "openssl x509: " << r.err.constData();
    g.der = r.out;
    return g;
}

}  // namespace testsupport
