#pragma once
// A synthetic program folder for benchmarks: the demo folder's settings and dictionaries with a
// large organisation in place of the demo one. The register holds the asked number of rows
// spread over departments and posts as a large hospital's would be, with a staff schedule that
// covers them and the personal-file section rows its workers would have. Every SNILS and INN has
// valid check digits, every key that must be unique is, and the same seed gives the same rows
// (dates are taken from the first day of the current month, so that the folder is current).
#include <QString>
#include <cstdint>

#include "tools/mkdata/mkdata.h"

namespace mkdata {

struct SyntheticOptions {
    int registerRows = 20000;  // 1..99999 (the width of the register's row numbers)
    uint64_t seed = 1;
    QString contentDir;  // delivered content (settings, dictionaries); empty: the built-in default
};

// The rows the synthetic folder's tables get in place of their demo content.
TableRows syntheticRows(const SyntheticOptions& options);

// Makes the program folder `dir` with the synthetic organisation. core::Error for a row count
// out of range and whatever makeProgramFolder reports.
void makeSyntheticFolder(const QString& dir, const SyntheticOptions& options = {});

}  // namespace mkdata
