#include "personal_file/module.h"

#include "personal_file/tables.h"
#include "shell/tempcursors.h"

std::vector<data::TableDef> PersonalFileTempCursors() {
    using namespace tmpdef;
    return owned("personal_file",
                 {
                     // the settlement picker's list
                     def("RaionNaselPunkt", {C("Str", 250), C("FiasOid", 36), N("Id", 6), C("Name", 60)}, {}),
                 });
}

shell::Module PersonalFileModule() {
    shell::Module m;
    m.name = QStringLiteral("personal_file");
    m.tables = shell::TablesOf(&RegisterPersonalFileTables);
    m.tempCursors = PersonalFileTempCursors();
    return m;
}
