#pragma once
// GOST R 34.10-2012 keys and self-signed certificates made by the openssl command for the tests
// of signatures (never committed), and the command's runs with the configuration that activates
// the gost engine.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

struct OpensslRun {
    int code = -1;  // exit code; -1 when the command did not start or end
    QByteArray out;
    QByteArray err;
};

// Runs `openssl` with the argument list in `dir`, with the gost engine's configuration written
// there (the machine-wide configuration does not name the engine).
OpensslRun runOpenssl(const QString& dir, const QStringList& args, const QByteArray& input = {});

struct GostPair {
    QString keyFile;   // PEM private key
    QString certFile;  // PEM certificate
    QByteArray der;    // the certificate's DER bytes
};

// A fresh key (encrypted with `passphrase` when it is given) and a self-signed certificate for it,
// in `dir` as `name`.key.pem and `name`.cert.pem. Fails the current test when openssl fails.
GostPair makeGostPair(const QString& dir, const QString& name, const QString& passphrase = {});

}  // namespace testsupport
