/*
 * Hands out time and random numbers from two function-local statics, each created on first use.
 * The date and seconds functions go through now(), so a clock installed with setClock governs them
 * too.
 */
#include "platform/core/clock.h"

#include <random>

namespace core {
namespace {
std::shared_ptr<Clock>& current() {
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}
std::mt19937_64& rng() {
    static std::mt19937_64 g(std::random_device{}());
    return g;
}
}  // namespace

void setClock(std::shared_ptr<Clock> c) {
    // A null argument puts the system clock back, so current() stays non-null.
    current() = c ? std::move(c) : std::make_shared<SystemClock>();
}
const Clock& clock() {
    return *current();
}
QDateTime now() {
    return current()->now();
}
QDate today() {
    return now().date();
}
double secondsOfDay() {
    QTime t = now().time();
    return t.msecsSinceStartOfDay() / 1000.0;
}

void seedRandom(uint64_t seed) {
    rng().seed(seed);
}
double random01() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng());
}

}  // namespace core
