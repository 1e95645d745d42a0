/*
 * Builds the last form before the export: four notes, a continue button and the inherited Exit
 * button. The form does no checking itself; its button passes control to Prodolgit through the
 * shell's handler runner.
 */
#include "common/myform.h"
#include "reports_export/gate/gate.h"
#include "shell/errorv.h"
#include "shell/variables.h"

namespace gate {

QString Note2Text() {
    return QStringLiteral("2. Файл Лорвека необходимо отправить в ЗЕНТ на защищенный почтовый ящик ") +
           shell::var::EmailZent.get().trimmed() + QStringLiteral(", при невозможности - на почтовый ящик ") +
           shell::var::EmailZent2.get().trimmed() + u'.';
}

PrtOutLorvekForm::PrtOutLorvekForm() : myform(560, 330) {
    setObjectName(QStringLiteral("PrtOutLorvek"));
    setWindowTitle(QStringLiteral("Печать акта приема-передачи и выгрузка файла Лорвека"));
    // The form is the parent of the labels and deletes them. Heights are fixed, so a longer text
    // needs new positions: Note1 ends at 14 + 40 = 54 and Note2 starts at 60.
    const auto note = [this](const char* name, const QString& text, int top, int height) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        l->setGeometry(20, top, 520, height);
        return l;
    };
    Note1 = note("Note1",
                 QStringLiteral("1. Печать акта приема-передачи и формирование выходного файла необходимо "
                                "проводить одновременно."),
                 14, 40);
    // The mailbox names are read while the form is being built, so a later change of the variables
    // does not reach an open form.
    Note2 = note("Note2", Note2Text(), 60, 56);
    Note3 = note("Note3",
                 QStringLiteral("3. После отправки отчетного файла в ЗЕНТ необходимо провести синхронизацию "
                                "Лорвека с порталом ФРМР (см. раздел 2 инструкции к программе)."),
                 122, 40);
    Note4 =
        note("Note4",
             QStringLiteral("4. Механизм предоставления отчетности по Лорвеку подробно изложен в пункте 6 "
                            "инструкции к программе (инструкция вызывается последовательным выбором пунктов "
                            "меню \"Сервис\", \"Инструкция к программе\")."),
             168, 72);
    OkPrtOutLorvek = new QPushButton(QStringLiteral("Продолжить"), this);
    OkPrtOutLorvek->setObjectName(QStringLiteral("OkPrtOutLorvek"));
    OkPrtOutLorvek->setGeometry(150, 270, 120, 30);
    // As the default button it also answers the Enter key.
    OkPrtOutLorvek->setDefault(true);
    Exit->setGeometry(290, 270, 120, 30);
    connect(OkPrtOutLorvek, &QPushButton::clicked, this,
            [] { shell::RunHandler(QStringLiteral("OkPrtOutLorvek"), [] { Prodolgit(); }); });
}

}  // namespace gate
