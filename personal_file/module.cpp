/*
 * Describes the personal file to the shell as one Module value and joins the menu to the lists it
 * opens. PersonalFileModule only collects tables, cursor definitions and callbacks; variables are
 * declared and slots filled when those callbacks are called. InstallPersonalFileSlots has to run
 * before the menu is used, otherwise its buttons find no list.
 */
#include "personal_file/module.h"

#include "personal_file/adres/frmradres.h"
#include "personal_file/akkred/frmrakkred.h"
#include "personal_file/dopprofobr/frmrdopprofobr.h"
#include "personal_file/kateg/frmrkateg.h"
#include "personal_file/lichdelo/frmrlichdelo.h"
#include "personal_file/menu/prsnlspis.h"
#include "personal_file/nagrad/nagrad.h"
#include "personal_file/neispol/frmrneispol.h"
#include "personal_file/obshobraz/frmrobshobraz.h"
#include "personal_file/poslevuz/frmrposlevuz.h"
#include "personal_file/profobr/frmrprofobr.h"
#include "personal_file/sertif/frmrsertif.h"
#include "personal_file/tables.h"
#include "personal_file/variables.h"
#include "shell/frmrhooks.h"
#include "shell/tempcursors.h"

std::vector<data::TableDef> PersonalFileTempCursors() {
    using namespace tmpdef;
    return owned("personal_file",
                 {
                     // the settlement picker's list
                     def("RaionNaselPunkt", {C("Str", 250), C("FiasOid", 36), N("Id", 6), C("Name", 60)}, {}),
                 });
}

namespace {
// The register list opens the section menu through the shell's slot; the section lists plug into
// the menu.
void InstallPersonalFileSlots() {
    shell::frmrHooks().prsnlSpis = [] { pf::PrsnlSpis(); };
    // The names must match the tables in MenuSections, letter case apart. The ten calls cover its
    // ten sections; a section added there without a line here would only show the "not available"
    // message.
    pf::SetSectionListOpener(QStringLiteral("FrmrProfObr"), [] { pf::OpenFrmrProfObr(); });
    pf::SetSectionListOpener(QStringLiteral("FrmrAdres"), [] { pf::OpenFrmrAdres(); });
    pf::SetSectionListOpener(QStringLiteral("FrmrLichDelo"), [] { pf::OpenFrmrLichDelo(); });
    pf::SetSectionListOpener(QStringLiteral("FrmrDopProfObr"), [] { pf::OpenFrmrDopProfObr(); });
    pf::SetSectionListOpener(QStringLiteral("FrmrAkkred"), [] { pf::OpenFrmrAkkred(); });
    pf::SetSectionListOpener(QStringLiteral("FrmrPosleVuz"), [] { pf::OpenFrmrPosleVuz(); });
    pf::SetSectionListOpener(QStringLiteral("FrmrSertif"), [] { pf::OpenFrmrSertif(); });
    pf::SetSectionListOpener(QStringLiteral("FrmrKateg"), [] { pf::OpenFrmrKateg(); });
    pf::SetSectionListOpener(QStringLiteral("FrmrObshObraz"), [] { pf::OpenFrmrObshObraz(); });
    pf::SetSectionListOpener(QStringLiteral("Nagrad"), [] { pf::OpenNagrad(); });
    // The post records' list opens the periods of non-performance of its current record.
    pf::SetNeIspolOpener([](uint32_t lichDeloRecno) { pf::OpenFrmrNeIspol(lichDeloRecno); });
}
}  // namespace

shell::Module PersonalFileModule() {
    shell::Module m;
    m.name = QStringLiteral("personal_file");
    m.tables = shell::TablesOf(&RegisterPersonalFileTables);
    m.tempCursors = PersonalFileTempCursors();
    // The post records declare their variables through a function of their own, so both calls are
    // needed in this one callback.
    m.declareVariables = [](data::Variables& v) {
        DeclarePersonalFileVariables(v);
        pf::DeclareLichDeloVariables(v);
    };
    // Only the address is stored here; no slot is filled until it is called.
    m.installSlots = &InstallPersonalFileSlots;
    return m;
}
