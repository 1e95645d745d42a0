#pragma once
// The installation's settings of the signed transport to the federal service, columns of the
// program folder's Complect read at start-up into the run's variables. Only the centre's sender
// reaches them; their values are the installation's, never written in code.
#include <QString>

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
