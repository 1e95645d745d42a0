/*
 * Asks how a new row is to be filled by passing one number through the shared pfvar::FrmrAppRegim.
 * FrmrAppRegimAsk presets it, each button's handler overwrites it and closes the form, and the
 * function returns what is left there.
 */
#include "personal_file/forms/frmrappregimask.h"

#include "personal_file/variables.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace pf {

FrmrAppRegimAskForm::FrmrAppRegimAskForm() : myform(420, 230) {
    setObjectName(QStringLiteral("FrmrAppRegimAsk"));
    setWindowTitle(QStringLiteral("Режим добавления"));
    data::Cursor* selected = shell::Sess().currentOrNull();
    // The pointer is tested first since no work area may be selected; Regim4 then stays disabled.
    const bool lichDelo =
        selected && selected->alias().compare(QLatin1String("FrmrLichDelo"), Qt::CaseInsensitive) == 0;
    auto add = [this](const char* name, const char* caption, int y, int mode) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(40, y, 340, 30);
        connect(b, &QPushButton::clicked, this, [this, mode] {
            // The message comes before the mode is stored and does not cancel it: pressing Regim4
            // still ends with 4.
            if (mode == 4)
                OkMes(QStringLiteral(
                    "Загрузка данных работника с портала ФРМР производится по согласованию с ЗЕНТ."));
            pfvar::FrmrAppRegim = mode;
            accept();
        });
        return b;
    };
    Regim1 = add("Regim1", "Взять данные из основной должности", 15, 1);
    Regim2 = add("Regim2", "Взять данные из выбранной должности", 55, 2);
    Regim3 = add("Regim3", "Бланк формы", 95, 3);
    Regim4 = add("Regim4", "Взять данные с ФРМР", 135, 4);
    Regim4->setEnabled(lichDelo);
}

int FrmrAppRegimAsk() {
    pfvar::FrmrAppRegim = 1;
    FrmrAppRegimAskForm form;
    form.Show();
    return pfvar::FrmrAppRegim;
}

}  // namespace pf
