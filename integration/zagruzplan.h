#pragma once
// The load of a compared HR file into the register, in two halves: the plan, computed whole from
// the protocol, the file's records and the register read once (no write), and its application,
// one register row at a time, each written under its record lock after the row is re-read and
// found to be the one planned. New rows go in through AppendLorvek complete, so their numbers
// are taken under Max's lock; the person-level lists of a donor follow the new row.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "integration/zagruzlrv.h"
#include "platform/data/variables.h"
#include "register/lorvekrow.h"

namespace data {
class Session;
class Cursor;
}  // namespace data

namespace zagruzplan {

// The person-level lists a new row takes from its donor, in the order they are copied. The
// payroll months are not among them: the donor's row keeps its months, and a copy would count
// them twice.
const QStringList& CopiedLists();
// The fields taken from the register row chosen as a correspondence, in their order.
const QStringList& SootvFields();

struct Settings {
    zagruzlrv::Switches sw;
    QDate dateOtch;
    QDate today;
};

enum class Kind { Change, Add, Exclude };

struct Step {
    Kind kind = Kind::Change;
    // Change and Exclude: the register row and its identifier, and the columns to write.
    uint32_t recno = 0;
    int cShttLrv = 0;
    data::Record values;
    // Add: the whole new row (its two numbers are taken when it goes in), and the owner of the
    // lists it copies (0: none).
    LorvekRow row;
    int listDonor = 0;
    // Shown before the step is written (the category that could not be updated).
    QStringList messages;
};

struct Plan {
    std::vector<Step> steps;
    // Protocol rows whose register row is gone or excluded since the comparison.
    int skipped = 0;
};

// The changes of the protocol in its order (changed, left and excluded rows of the register in
// name order, then the rows to add in file order).
Plan MakePlan(data::Session& session, data::Cursor& protokol, data::Cursor& lorvekXml, const Settings& set);

struct Outcome {
    bool ok = true;
    int written = 0;  // register rows written
    int skipped = 0;  // planned rows found deleted or excluded at their write
    QString reason;   // why the load stopped
};

// Writes the plan; stops at the first write that fails. Shows each step's messages.
Outcome ApplyPlan(data::Session& session, const Plan& plan);

// The new row's copies of the donor's lists: every row of the donor in each list appended again
// with cPrsnl. A failing copy marks deleted what it appended to cPrsnl before the error goes on.
void CopyLists(data::Session& session, int donor, int cPrsnl);

}  // namespace zagruzplan
