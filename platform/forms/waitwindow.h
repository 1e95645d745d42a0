#pragma once
// The non-modal wait window: a small frameless box near the top right corner of the active
// window that shows a progress text ("Идет ...", "45 %") while the work goes on. It never takes
// the focus; a key press anywhere in the program, the timeout or clear() ends it.
#include <QFrame>
#include <QTimer>

class QLabel;

namespace forms {

class WaitWindow : public QFrame {
    Q_OBJECT
  public:
    explicit WaitWindow(QWidget* parent = nullptr);
    ~WaitWindow() override;

    // Shows (or replaces) the text; timeoutMs > 0 ends the window after that time.
    void showText(const QString& text, int timeoutMs = 0);
    void clear();
    QString text() const;
    bool shown() const { return isVisible(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();
    QLabel* label_;
    QTimer timer_;
    bool filtering_ = false;
};

}  // namespace forms
