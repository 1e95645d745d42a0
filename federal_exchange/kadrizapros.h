#pragma once
// The per-worker load: one kind of a worker's data asked of the federal register through the
// relay (service KadriZapros). The person's identity, details and identity document go into the
// variables the register's editors read; addresses, general education, accreditations and post
// records with their periods of non-performance replace the worker's rows of the section table,
// and the queued requests that the loaded rows make superfluous are withdrawn.
#include <QString>

class LrvLoad;

namespace net {
class Transport;
}

// The transport of the program's relay calls (one per process).
net::Transport& RelayTransport();

// Loads the kind ("LorvekOsnData", "LorvekDopData", "LorvekPasport", "FrmrAdres",
// "FrmrObshObraz", "FrmrAkkred", "FrmrLichDelo") and shows its messages; another kind does
// nothing. Register kinds take the SNILS from the variable PensN, section kinds the worker of the
// personal file.
void ZaprosZagruzDataFrmr(const QString& kind);

// The rows of fLorvek into the kind's staging cursors (created empty), each staged with the
// worker's SNILS; the number of records (for post records only the "LichDelo" rows).
int FormKadriTable(const QString& kind, const QString& pensN, LrvLoad& load);

// Replaces the worker's rows of the kind's section table by the staging rows (post records
// renumbered above every number in use, their periods following them). On a failure every row
// written is taken back and the error reaches the caller. The queue is not touched.
void ReplaceKadriSection(const QString& kind, int cPrsnl);
