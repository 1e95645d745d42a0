#pragma once
// The module of the report outputs: the ready-made forms table and the destination dialogs with
// their Word, RTF and Excel outputs.
#include "shell/module.h"

shell::Module ReportOutputModule();
