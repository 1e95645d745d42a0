#pragma once
// The centre's side of a send of the signed transport, made in the temporary drive C of a started
// program: the centre's shared folder with its options table and relay log, the sender's folder
// with its parameter table and its two logs, the token certificate and its key, and the settings
// that name them. One GOST key serves a whole test binary.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/modules.h"
#include "federal_exchange/frmrstopflags.h"
#include "federal_exchange/frmrxmllrvzent.h"
#include "federal_exchange/sendertables.h"
#include "federal_exchange/transportsettings.h"
#include "platform/crypto/base64.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "shell/globals.h"
#include "tests/federal_exchange/catalogue_context.h"
#include "tests/support/gostkeys.h"
#include "tests/support/shell_fixture.h"

namespace fxtest {

inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void PutFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

inline void SetSetting(const char* name, const QString& v) {
    shell::SetVar(QString::fromLatin1(name), core::Value(v));
}

// A table file made from a definition, with one row when `row` is given.
inline void MakeTable(const QString& path, const data::TableDef& def,
                      const std::vector<core::Value>& row = {}) {
    QDir().mkpath(QFileInfo(path).path());
    dbf::Table::create(path, def.fields);
    if (row.empty()) return;
    auto t = dbf::Table::open(path);
    t->append(row);
    t->close();
}

// The signing key and its certificate, made once per binary by the openssl command.
inline const testsupport::GostPair& SenderKeys() {
    static QTemporaryDir dir;
    static const testsupport::GostPair pair = testsupport::makeGostPair(dir.path(), QStringLiteral("own"));
    return pair;
}

// The centre's folders in drive C (`drive`: its real folder): PathZent C:\Zent\Net with
// CheckFrmr\Option.dbf (no flag set) and ZaprosExe\Soap.dbf, PathParam C:\Sender\ with
// ParamZapros.dbf (cap 30), IdTimeZapros.dbf and ZaprosNoCallBack.dbf, the certificate in
// C:\Certs\Kluch.b64 and its key in C:\Certs\keys.
inline void MakeSenderFolders(const QString& drive) {
    SetSetting("PathZent", QStringLiteral("C:\\Zent\\Net"));
    SetSetting("PathParam", QStringLiteral("C:\\Sender\\"));
    SetSetting("KluchB64", QStringLiteral("C:\\Certs\\Kluch.b64"));
    SetSetting("PathCerts", QStringLiteral("C:\\Certs\\keys"));
    PutFile(drive + QStringLiteral("/Certs/Kluch.b64"), crypto::base64(SenderKeys().der).toLatin1());
    PutFile(drive + QStringLiteral("/Certs/keys/own.key.pem"), FileBytes(SenderKeys().keyFile));
    MakeTable(drive + QStringLiteral("/Zent/Net/CheckFrmr/Option.dbf"), OptionFrmrDef(),
              {core::Value(false), core::Value(false), core::Value::emptyDate(), core::Value(QString())});
    MakeTable(drive + QStringLiteral("/Zent/Net/ZaprosExe/Soap.dbf"), SoapDef());
    MakeTable(drive + QStringLiteral("/Sender/ParamZapros.dbf"), ParamZaprosDef(), {core::Value(30)});
    MakeTable(drive + QStringLiteral("/Sender/IdTimeZapros.dbf"), IdTimeZaprosDef());
    MakeTable(drive + QStringLiteral("/Sender/ZaprosNoCallBack.dbf"), ZaprosNoCallBackDef());
}

// A started program with the centre's folders in its drive C; the tables are closed after each
// test.
class SenderShell : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        app::InstallModules(shell::Sess(), shell::Vars());
        folder_ = std::make_unique<shelltest::ShellFolder>(QDate(2026, 6, 10));
        start(*folder_);
        drive_ = folder_->drive.path();
        MakeSenderFolders(drive_);
    }
    void TearDown() override {
        closeMain();
        shell::Sess().closeAll();
    }

    std::unique_ptr<shelltest::ShellFolder> folder_;
    QString drive_;
};

// A caller sending a worker's PersonCreate.
inline FrmrCaller PersonCreateCaller() {
    FrmrCaller c;
    c.oid = QStringLiteral("1.2.643.5.1.13.13.12.2.35.3512");
    c.pensN = QStringLiteral("123-456-789 64");
    data::Record values;
    values.set(QStringLiteral("PensN"), core::Value(c.pensN));
    values.set(QStringLiteral("Fam"), core::Value(QStringLiteral("Иванова")));
    values.set(QStringLiteral("Im"), core::Value(QStringLiteral("Ёлка")));
    c.doc = CatalogueContext(QStringLiteral("PersonCreate"), values, {});
    return c;
}

}  // namespace fxtest
