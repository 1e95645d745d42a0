#pragma once
// Check digits of the worker's SNILS and INN and of the organisation's INN and OGRN.
// The texts are the stored field values (blank-padded, as the input masks leave them).
#include <QString>

// SNILS "999-999-999 99": the nine number digits weighted 9..1, the sum modulo 101 against the
// two-digit check number (100 and 101 give 00). An empty SNILS passes; callers test emptiness.
bool OkPens(const QString& pens);

// One check digit of a 12-digit personal INN: step 1 tests digit 11, step 2 digit 12.
bool TestDigitInn(const QString& inn, int step);
// Personal INN of 12 digits: the length test and both check digits. An empty INN passes.
bool OkInn(const QString& inn);
// Organisation INN: exactly 10 digits with a valid check digit.
bool OkInnUcher(const QString& inn);
// OGRN of 13 digits: an empty text when it passes, otherwise the message to show.
QString OkOgrn(const QString& ogrn);
