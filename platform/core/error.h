#pragma once
// Base of the typed errors every platform layer throws. The system's own procedures catch them
// and report through the message procedures; what nobody catches reaches the global handler.
#include <QString>
#include <stdexcept>

namespace core {

class Error : public std::runtime_error {
  public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

}  // namespace core
