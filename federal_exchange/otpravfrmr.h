#pragma once
// The direct send of a worker's identity and professional education to the federal portal
// through the relay (service ToFrmrZapros), for a worker the federal register does not know yet.
#include <QByteArray>
#include <QString>

// The rows sent (Windows-1251): the worker's row from the current Lorvek row, then one row for
// each of the worker's professional-education rows in the order of their document dates.
QByteArray StrDataRows();

// Builds the rows and sends them.
void OtpravOsnDataProfObrFrmr();
// Sends the rows for the worker of SNILS `pensN` and reads the answer: on "OkOtpravFrmr" the
// worker's queued professional-education requests are withdrawn.
void OkOtpravOsnDataProfObrFrmr(const QByteArray& rows, const QString& pensN);
