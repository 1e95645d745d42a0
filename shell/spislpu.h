#pragma once
// The region's lists of organisation codes, kept in the program folder's settings table SpisLpu
// (NameSpis, cLpu, DateSpis): which organisations are exempt from a rule, or are held to a
// cut-off date for a load. Every subsystem asks through LpuInList; a list is a value of
// NameSpis, and a subsystem that needs a new list names it here.
#include <QDate>
#include <QString>

namespace spislpu {
// The personal file waits for the federal staff schedule loaded on or after the cut-off.
inline const QString ShttFrmo = QStringLiteral("ShttFrmo");
// The personal file waits for a full load from the federal register on or after the cut-off
// (two lists of the region, each with its own date).
inline const QString IntegrFrm1 = QStringLiteral("IntegrFrm1");
inline const QString IntegrFrm2 = QStringLiteral("IntegrFrm2");
// Exempt from the register's personal-file rules.
inline const QString BezFrmr = QStringLiteral("BezFrmr");
// Allowed any rate from 0.1 to 2.
inline const QString SvobStav = QStringLiteral("SvobStav");
// The post 4170 is exempt from the speciality test.
inline const QString Dol4170 = QStringLiteral("Dol4170");
// The acceptance act says nothing of an occupied-rates comparison missing this month.
inline const QString BezSinhAkt = QStringLiteral("BezSinhAkt");
// The personal-file check reports count no comments for these organisations (their rows stay).
inline const QString BezKomFrmr = QStringLiteral("BezKomFrmr");
// The worker import from the HR program: appointment and diploma data not taken from the file;
// the qualification category taken from it; differences of the issuing authority and the phone
// shown.
inline const QString BezDiplXml = QStringLiteral("BezDiplXml");
inline const QString KategXml = QStringLiteral("KategXml");
inline const QString KemVidXml = QStringLiteral("KemVidXml");

// How long (ms) LpuInList trusts the table it last read before looking at the file again (5 by
// default, as the data session's refresh interval; 0: at every call).
void setRecheckIntervalMs(int ms);
}  // namespace spislpu

// Whether the organisation cLpu is on the list. With a date, only the list's rows whose cut-off
// DateSpis lies after that date count: the organisation is held back while its load is older
// than the cut-off (a row without a cut-off holds nothing back then). Without a date (also a load
// that never took place): whether the organisation is on the list at all. The table is read from
// the program folder (CurDir) and read again when the file changes; a folder without it has no
// organisation on any list. Within the recheck interval of the same folder the table last read
// is used without looking at the file.
bool LpuInList(const QString& list, int cLpu, const QDate& month = QDate());
