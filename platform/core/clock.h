#pragma once
// The only source of the current date and time, and of random numbers, for the whole program.
// Tests replace it with a fixed clock.
#include <QDateTime>
#include <cstdint>
#include <memory>

namespace core {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock {
  public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that stands still until it is moved; for tests.
class FixedClock : public Clock {
  public:
    explicit FixedClock(QDateTime t) : t_(std::move(t)) {}
    QDateTime now() const override { return t_; }
    void set(const QDateTime& t) { t_ = t; }
    void advanceSecs(qint64 s) { t_ = t_.addSecs(s); }

  private:
    QDateTime t_;
};

void setClock(std::shared_ptr<Clock> c);
const Clock& clock();
QDateTime now();
QDate today();
// Seconds since midnight with milliseconds, as SECONDS() gives it.
double secondsOfDay();

// Random numbers in [0, 1) from an injectable, seedable generator.
void seedRandom(uint64_t seed);
double random01();

}  // namespace core
