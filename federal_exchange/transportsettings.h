#pragma once
// The installation's settings of the signed transport to the federal service, columns of the
// program folder's Complect read at start-up into the run's variables. Only the centre's sender
// reaches them; their values are the installation's, never written in code.
#include <QString>

#include "platform/data/tabledef.h"

namespace data {
class Session;
}

// The receiver's address: "https://" + the host FrmrHost + "/57406573a4083".
QString AdresTo();
// The file of the token certificate (Base64 of its DER bytes), as the setting spells it (a
// Windows path is mapped where the file is read).
QString KluchB64();
// The folder of the user's certificates and keys: the setting PathCerts as a real path, or, when
// it is empty, $XDG_DATA_HOME/lorvek/certs.
QString PathCerts();

// Everything the envelope is built from, apart from the request and the keys.
struct TransportSettings {
    QString adresTo;    // POST address and wsa:To
    QString nsSendDoc;  // namespace of the receiver (prefix ns2)
    QString nsEgisz;    // namespace of the transport header (prefix egisz)
    QString clientEnt;  // egisz:clientEntityId
};

// The settings of the run.
TransportSettings TransportSettingsOfRun();

// The centre's sender's parameter table ParamZapros, in the folder of the setting PathParam: the
// fields this program reads (the sender owns the table and its other fields).
data::TableDef ParamZaprosDef();
// Opens ParamZapros in a free work area when no area holds that alias, selects it and goes to its
// first row. false when the table cannot be opened.
bool SelectParamZapros(data::Session& session);
bool SelectParamZapros();
// The polling cap: KolUnxZapr of ParamZapros's first row, read afresh (the sender may change it
// during a wait); 0 when the table cannot be opened or has no row.
int KolUnxZapr(data::Session& session);
