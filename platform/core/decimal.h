#pragma once
// Exact fixed-point number: a 64-bit mantissa and a scale of 0..9 decimal places.
// Rates and sums of money are added exactly (0.1 + 0.2 == 0.3); division rounds half away
// from zero at scale 9. Overflow throws core::Error.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

class Decimal {
  public:
    static constexpr int kMaxScale = 9;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : m_(v), s_(0) {}
    constexpr Decimal(long v) : m_(v), s_(0) {}
    constexpr Decimal(long long v) : m_(v), s_(0) {}
    static Decimal fromMantissa(int64_t mantissa, int scale);
    // Nearest Decimal of the given scale (half away from zero).
    static Decimal fromDouble(double v, int scale = kMaxScale);
    // Lenient xBase reading: blanks around, optional sign, optional point, digits. Empty text = 0.
    // Returns nullopt for anything else (e.g. "***", "12a").
    static std::optional<Decimal> parse(std::string_view text);
    static std::optional<Decimal> parse(const QString& text);
    static std::optional<Decimal> parse(const char* text) { return parse(std::string_view(text)); }

    int64_t mantissa() const { return m_; }
    int scale() const { return s_; }
    bool isZero() const { return m_ == 0; }
    bool isNegative() const { return m_ < 0; }

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    Decimal operator/(const Decimal& o) const;  // throws on division by zero
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }

    bool operator==(const Decimal& o) const { return compare(o) == 0; }
    std::strong_ordering operator<=>(const Decimal& o) const {
        int c = compare(o);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

    // Rounded to n decimals (n may be negative: ROUND(1234, -2) = 1200), half away from zero.
    Decimal round(int n) const;
    // Whole part towards zero (INT()).
    Decimal trunc() const;
    Decimal abs() const { return m_ < 0 ? -*this : *this; }
    // Same value written with exactly `scale` decimals (rounding when it drops digits).
    Decimal withScale(int scale) const;
    // Without trailing zero decimals.
    Decimal normalized() const;

    double toDouble() const;
    int64_t toInt64() const;  // truncated towards zero
    // Decimal point, no grouping; `decimals` < 0 keeps the own scale, otherwise rounds/pads.
    QString toString(int decimals = -1) const;
    std::string toStdString(int decimals = -1) const;

  private:
    int compare(const Decimal& o) const;
    int64_t m_ = 0;
    int s_ = 0;
};

}  // namespace core
