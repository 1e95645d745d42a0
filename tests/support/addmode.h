#pragma once
// Drives the add mode of the personal file's post-related sections from a test: the add-mode
// dialog answered with one of its buttons and, for a chosen post, the post chooser answered with
// one of the worker's rows.
//
//   testsupport::chooseAddMode("Regim2");   // a chosen post: the chooser's second row
//   list.Add();                             // returns once both dialogs are answered
#include <QPushButton>
#include <QString>
#include <QTest>
#include <functional>
#include <source_location>

#include "personal_file/forms/frmrappregimask.h"
#include "personal_file/pickers/frmrselectrecvdol.h"
#include "tests/support/modal.h"

namespace testsupport {

// The next add-mode dialog: `look` sees it, then its button named `button` (Regim1 to Regim4, or
// Exit) is clicked.
inline void answerAddMode(const char* button, std::function<void(pf::FrmrAppRegimAskForm*)> look = {},
                          const std::source_location& where = std::source_location::current()) {
    whenModal<pf::FrmrAppRegimAskForm>(
        [button, look = std::move(look)](pf::FrmrAppRegimAskForm* f) {
            if (look) look(f);
            f->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        },
        kModalDeadlineMs, where);
}

// The next post chooser: the row `down` rows below the first taken with Enter in the list.
inline void answerPostChooser(int down, const std::source_location& where = std::source_location::current()) {
    whenModal<pf::FrmrSelectRecvDolForm>(
        [down](pf::FrmrSelectRecvDolForm* f) {
            f->grid()->setFocus();
            for (int i = 0; i < down; ++i) QTest::keyClick(f->grid(), Qt::Key_Down);
            QTest::keyClick(f->grid(), Qt::Key_Return);
        },
        kModalDeadlineMs, where);
}

// The add mode as a clerk picks it: the button named and, for a chosen post ("Regim2"), the
// chooser's row `down` rows below the first.
inline void chooseAddMode(const char* button, std::function<void(pf::FrmrAppRegimAskForm*)> look = {},
                          int down = 1, const std::source_location& where = std::source_location::current()) {
    answerAddMode(button, std::move(look), where);
    if (QLatin1String(button) == QLatin1String("Regim2")) answerPostChooser(down, where);
}

}  // namespace testsupport
