#pragma once
// The stamps of the organisation's row that a comparison of occupied rates with КЛИВ and the
// final load of the HR import leave: the count of comparisons, and on success the reporting
// month with its seal (and, for the load, today's date of the load).
namespace sinhstamp {

// Under RecvLpu's row lock, re-read: KolSinhr + 1; on success also DtSinhStav = DateOtch and
// CheckSinhr = CheckSummaSinhron(cLpu, DtSinhStav, DateOsnOrg); with xmlZagr also DtXmlZagr =
// today. Only these columns are written, so what other workstations wrote into the row is kept;
// the globals follow the row. A dbf error (the lock not got in time, a failed write) reaches the
// caller with nothing written.
void StampSinhr(bool success, bool xmlZagr = false);

}  // namespace sinhstamp
