#pragma once
// The buttons of the personal-details editor that fill the copy from elsewhere: "Из базы" (the
// regional base of workers LorvekApp in the program folder) and the two loads from the federal
// register. None of them marks the copy as changed. Without a form: they work on the copy and
// report through the message procedures; the form shows the copy again afterwards.
#include <QString>

#include "register/personal/recvprsnlcopy.h"

namespace recvprsnl {

// --- "Из базы" ---
enum class IzBazyResult {
    FilesMissing,  // LorvekApp.dbf or LorvekApp.cdx not in the program folder
    PartlyTyped,   // the document is no longer empty
    NotFound,
    Unreadable,  // the base lacks a column or cannot be read: nothing copied
    Found,
};
// The refusals' texts: register/lorvekappmsg.h.

// Looks the worker up by the trimmed names (compared exactly), birth date and SNILS; when found,
// copies the document, phone, military duty, citizenship, country and sex, takes reason 2 of
// joining and brings the country's name and the country rule in line with what was loaded.
// Found and NotFound: the button is then closed for the rest of the opening.
IzBazyResult IzBazy(PrsnlCopy& copy, const QString& programDir, const QString& emailZent,
                    const PrsnlNames& names);
inline bool IzBazyCloses(IzBazyResult r) {
    return r == IzBazyResult::Found || r == IzBazyResult::NotFound;
}

// --- The loads from the federal register ---
QString ZagruzPasportCaption();  // "Загрузить документ с ФРМР"
QString ZagruzDopDataCaption();  // "Загрузить доп. сведения с ФРМР"

// "Загрузить документ с ФРМР": asks, loads the identity document into the copy through the
// per-worker load, says it is over. With no load in this build: the not-yet-available notice
// only.
void ZagruzPasport(PrsnlCopy& copy);
// "Загрузить доп. сведения с ФРМР": the same for sex, citizenship, country, military duty and
// phone; the country's name and the country rule follow. Returns whether "Выбрать" is open.
bool ZagruzDopData(PrsnlCopy& copy, const PrsnlNames& names);

}  // namespace recvprsnl
