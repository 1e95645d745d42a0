#pragma once
// The sections of the federal register's personal-data file FrmrLorvek.txt as data: for every
// section its title, its staging cursor, the section table it fills and, for each field after
// the SNILS, the conversion, the width and the name the date message gives it. The full load and
// the per-worker load read the rows through these tables, so a layout is written once.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/core/value.h"
#include "platform/data/variables.h"

class LrvLoad;

namespace staging {

enum class Conv {
    Text,         // trimmed, ' turned into ", at most width characters
    Id,           // trimmed only, at most width characters
    Number,       // the number at the start, at most width digits before the point
    Date,         // dd.mm.yyyy, required and judged by the load's window
    DateOrEmpty,  // the same, an empty date accepted
    Logic,        // .T./..T./T. yes, .F./..F./F./empty no, anything else no and reported
    Hours,        // a number; above 999 it is 0
};

struct Field {
    const char* name;
    Conv conv;
    int width = 0;     // characters or digits before the point; 0 for dates and logicals
    int decimals = 0;  // digits after the point (numbers)
};

struct Section {
    int number;                 // 1..13
    const char* title;          // the first field of its title row
    const char* cursor;         // the staging cursor; nullptr: not staged (awards)
    const char* table;          // the section table it replaces; nullptr: staged only or not read
    std::vector<Field> fields;  // fields 2, 3, ... of a row (field 1 is always PensN)
};

// The thirteen sections in number order.
const std::vector<Section>& Sections();
// The section of that number; nullptr when there is none.
const Section* SectionOf(int number);
// The person's row of the per-worker load (PersonRead), which no section of the file holds:
// surname, first name, patronymic, birth date, INN, sex, citizenship, country, military duty,
// phone; staged into ZagruzPrsnl. The names keep the register's 30 characters.
const Section& PersonReadRow();
// The number of the section whose title the text is (blanks around ignored), 0 when none.
int TitleSection(const QString& firstField);

// The SNILS of field 1 in the register's form.
QString PensN(const QString& text);
// One field converted as its layout says (the messages of dates and logicals shown).
core::Value Convert(const Field& f, const QString& text, LrvLoad& load);
// The staging record of one data row of the section: PensN and every field of its layout, from
// the row's fields in order (missing ones empty). Accreditation gets OkVremSvid.
data::Record StageRow(const Section& s, const QStringList& fields, LrvLoad& load);

}  // namespace staging
