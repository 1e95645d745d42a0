#pragma once
// The one entry of every printed report, and the printer and preview outputs it leads to.
// The print-job variables RepName, For, NameFileMyTemp and NullRecord are set in the variables
// store for the whole call and read by the destination dialogs and every output.
#include <QString>

#include "platform/core/value.h"

namespace report {
class Sink;
}

// Prints the layout RepName over the selected cursor through the destination dialog AskRep.
// With NullRecord true and no visible row: "Записи для отчета отсутствуют." and nothing else.
void PrintRep(const QString& RepName, const QString& For = QString(), const core::Value& NameFileMyTemp = core::Value(),
              bool NullRecord = false);
// Printer after the system's print dialog (nothing when no printer is ready).
void RepToPrt();
// Preview in a maximised window "Просмотр" with zoom.
void RepToScreen();

// Walks the layout RepName over the report cursor into a sink (the outputs of the destination
// dialogs use this). A layout expression that fails is reported through ErrorMes, naming the
// layout and the expression, and ends this output only; false then.
bool RepToSink(report::Sink& sink);
// The output file name without extension: NameFileMyTemp when it is non-empty text, else "Отчет".
QString RepFileName();
