#pragma once
// Russian captions of the fields of the register and of the organisation's details: they head the
// free-form Excel sheet and name the changed fields in the worker import's protocol.
#include <QString>

// The caption of a field name given in capitals; "Количество" for another name beginning with
// "KOL"; empty text for any other name.
QString RusFields(const QString& name);
// How many field names the caption table holds.
int RusFieldsCount();
