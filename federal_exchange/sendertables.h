#pragma once
// The tables of the centre's sender that the signed transport reads and writes. The sender owns
// them and their other fields; the transport knows only the fields below, and opens a table
// from its folder when the sender has not opened it under its alias already.
//
//   IdTimeZapros (sender's folder): one row per request sent while waiting for the answer.
//   ZaprosNoCallBack (sender's folder): one row per request sent without waiting.
//   Soap (PathNet + "\ZaprosExe"): the relay calls that failed or gave nothing.
#include <QString>

#include "platform/data/tabledef.h"
#include "platform/data/variables.h"

namespace data {
class Cursor;
class Session;
}  // namespace data

data::TableDef IdTimeZaprosDef();
data::TableDef ZaprosNoCallBackDef();
data::TableDef SoapDef();

// The sender's folder (the setting PathParam) as a real path.
QString SenderFolder();
// PathNet() + "\ZaprosExe\Soap.dbf".
QString SoapLogPath();

// A table of the sender held for one step: the area that already holds `alias`, or the file
// `path` (found case-insensitively) opened shared into a free area and closed again when the step
// ends. cursor() is nullptr when neither is there or the file cannot be opened.
class SenderTable {
  public:
    SenderTable(data::Session& session, const QString& alias, const QString& path);
    ~SenderTable();
    SenderTable(const SenderTable&) = delete;
    SenderTable& operator=(const SenderTable&) = delete;
    data::Cursor* cursor() const { return cursor_; }
    // Keeps a table this step opened open after it (for the tables the sender expects selected).
    void keepOpen() { opened_ = false; }

  private:
    data::Session& session_;
    data::Cursor* cursor_ = nullptr;
    bool opened_ = false;
};

// Appends `row` to the table; false when it is not there or cannot be written (the row is then
// lost with the log, the send goes on). `recno` gets the new row's number.
bool AppendSenderRow(const SenderTable& table, const data::Record& row, uint32_t* recno = nullptr);
