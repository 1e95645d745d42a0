// The modal-window driver of the tests: it acts on the awaited window, fails at its deadline and
// then closes what stands in the way, and a wait never outlives its test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include "tests/support/modal.h"

using testsupport::whenModal;

namespace {
class Named : public QDialog {
    Q_OBJECT
};
}  // namespace

TEST(ModalWait, ActsOnTheAwaitedWindowOnceItIsUp) {
    QString seen;
    // The wait starts before the window exists and sees it only once it is the modal in front.
    whenModal<QMessageBox>([&](QMessageBox* box) {
        seen = box->text();
        box->accept();
    });
    QTimer::singleShot(50, [] {
        QMessageBox box(QMessageBox::Information, "t", "второй");
        box.exec();
    });
    Named outer;
    QTimer::singleShot(400, &outer, [&] { outer.accept(); });
    outer.exec();
    EXPECT_EQ(seen, QStringLiteral("второй"));
    EXPECT_EQ(testsupport::pendingModalWaits(), 0);
}

TEST(ModalWait, AtTheDeadlineTheTestFailsAndTheModalsAreClosed) {
    QElapsedTimer t;
    int result = -1;
    bool acted = false;
    t.start();
    EXPECT_NONFATAL_FAILURE(
        {
            whenModal<QMessageBox>([&](QMessageBox*) { acted = true; }, 300);
            Named other;  // never the awaited kind: it would stay up for good
            result = other.exec();
        },
        "no modal QMessageBox within 300 ms");
    EXPECT_FALSE(acted);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_LT(t.elapsed(), 5000);
    // Until the test ends, a window the closed one's caller opens next is closed as well.
    Named next;
    QElapsedTimer t2;
    t2.start();
    EXPECT_EQ(next.exec(), QDialog::Rejected);
    EXPECT_LT(t2.elapsed(), 5000);
    testsupport::endModalWaits();
}

TEST(ModalWait, AWaitPendingAtTheEndOfItsTestIsDropped) {
    bool acted = false;
    whenModal<Named>([&](Named* d) {
        acted = true;
        d->accept();
    });
    EXPECT_EQ(testsupport::pendingModalWaits(), 1);
    testsupport::endModalWaits();  // what the end of a test does
    EXPECT_EQ(testsupport::pendingModalWaits(), 0);
    Named d;
    QTimer::singleShot(200, &d, [&] { d.reject(); });
    d.exec();
    EXPECT_FALSE(acted);
}

#include "modalwait_test.moc"
