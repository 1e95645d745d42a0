/*
 * Keeps a number as a 64-bit mantissa and a count of decimals. Addition, multiplication and
 * division work on 128-bit integers, and fit then brings the result back into range, giving up
 * decimals before it reports overflow. Text and doubles both enter through parse.
 */
#include "platform/core/decimal.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/error.h"
#include "platform/core/pow10.h"

namespace core {
namespace {

using i128 = __int128;

i128 pow10i(int n) {
    i128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

// Divides rounding half away from zero.
i128 divRound(i128 a, i128 b) {
    // Works on magnitudes and restores the sign last, so halves move away from zero both ways: 25
    // / 10 gives 3 and -25 / 10 gives -3.
    bool neg = (a < 0) != (b < 0);
    i128 ua = a < 0 ? -a : a;
    i128 ub = b < 0 ? -b : b;
    i128 q = ua / ub;
    i128 r = ua % ub;
    if (r * 2 >= ub) ++q;
    return neg ? -q : q;
}

int64_t checked(i128 v) {
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        throw Error(QStringLiteral("Числовое переполнение"));
    return static_cast<int64_t>(v);
}

// Reduces the scale (rounding) until the mantissa fits 64 bits and the scale is at most kMaxScale.
Decimal fit(i128 m, int s) {
    while (s > Decimal::kMaxScale) {
        m = divRound(m, 10);
        --s;
    }
    // Trades decimals for range. A value still too large at scale 0 is left for checked to throw
    // on.
    while ((m > std::numeric_limits<int64_t>::max() || m < std::numeric_limits<int64_t>::min()) && s > 0) {
        m = divRound(m, 10);
        --s;
    }
    return Decimal::fromMantissa(checked(m), s);
}

}  // namespace

Decimal Decimal::fromMantissa(int64_t mantissa, int scale) {
    Decimal d;
    // The other methods index kPow10 by the scale, so it must stay within 0..kMaxScale.
    if (scale < 0 || scale > kMaxScale) throw Error(QStringLiteral("Недопустимое число десятичных знаков"));
    d.m_ = mantissa;
    d.s_ = scale;
    return d;
}

Decimal Decimal::fromDouble(double v, int scale) {
    if (!std::isfinite(v)) throw Error(QStringLiteral("Недопустимое число"));
    if (scale < 0) scale = 0;
    if (scale > kMaxScale) scale = kMaxScale;
    // Go through the shortest decimal text of the double so that 0.1 stays 0.1.
    char buf[64];
    // A number too long for the buffer is cut to 63 characters, which still exceeds the size limit
    // in parse and ends in the error below.
    std::snprintf(buf, sizeof buf, "%.*f", scale, v);
    auto d = parse(std::string_view(buf));
    if (!d) throw Error(QStringLiteral("Недопустимое число"));
    return *d;
}

std::optional<Decimal> Decimal::parse(std::string_view t) {
    size_t i = 0, n = t.size();
    while (i < n && (t[i] == ' ' || t[i] == '\t')) ++i;
    while (n > i && (t[n - 1] == ' ' || t[n - 1] == '\t' || t[n - 1] == '\0')) --n;
    // Blank text reads as zero, not as a failure.
    if (i == n) return Decimal();
    bool neg = false;
    if (t[i] == '-' || t[i] == '+') {
        neg = t[i] == '-';
        ++i;
        while (i < n && t[i] == ' ') ++i;
    }
    i128 m = 0;
    int scale = 0;
    bool point = false, digits = false;
    for (; i < n; ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                // Decimals past the ninth are cut without rounding: 0.1234567899 reads as
                // 0.123456789.
                if (scale >= kMaxScale) continue;  // extra decimals are dropped
                ++scale;
            }
            m = m * 10 + (c - '0');
            // Stopping at 2^100 keeps the next multiplication by ten well inside 128 bits.
            if (m > (i128(1) << 100)) return std::nullopt;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone point or comma counts as zero; a lone sign is rejected.
    if (!digits) return point ? std::optional<Decimal>(Decimal()) : std::nullopt;
    if (neg) m = -m;
    // fit throws when the whole part exceeds 64 bits; callers of parse get nullopt for that as for
    // bad text.
    try {
        return fit(m, scale);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<Decimal> Decimal::parse(const QString& text) {
    QByteArray b = text.toLatin1();
    return parse(std::string_view(b.constData(), b.size()));
}

Decimal Decimal::operator+(const Decimal& o) const {
    // Both mantissas are brought to the larger scale first: 1.5 + 0.25 becomes 150 + 25 at scale
    // 2, which is 1.75.
    int s = std::max(s_, o.s_);
    i128 a = i128(m_) * kPow10[s - s_];
    i128 b = i128(o.m_) * kPow10[s - o.s_];
    return fit(a + b, s);
}

Decimal Decimal::operator-(const Decimal& o) const {
    return *this + (-o);
}

Decimal Decimal::operator-() const {
    // The smallest int64 has no positive counterpart.
    if (m_ == std::numeric_limits<int64_t>::min()) throw Error(QStringLiteral("Числовое переполнение"));
    return fromMantissa(-m_, s_);
}

Decimal Decimal::operator*(const Decimal& o) const {
    // The scales add up to at most 18, and fit rounds back to 9.
    return fit(i128(m_) * i128(o.m_), s_ + o.s_);
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (o.m_ == 0) throw Error(QStringLiteral("Деление на ноль"));
    // result = m_/10^s_ / (o.m_/10^o.s_) at scale 9: m_ * 10^(9 + o.s_ - s_) / o.m_
    int shift = kMaxScale + o.s_ - s_;
    i128 num = i128(m_);
    i128 den = i128(o.m_);
    if (shift >= 0)
        num *= pow10i(shift);
    else
        den *= pow10i(-shift);
    // 6 / 4 becomes 6000000000 / 4 = 1500000000 at scale 9, and normalized shortens it to 1.5. A
    // large quotient keeps fewer decimals through fit.
    return fit(divRound(num, den), kMaxScale).normalized();
}

int Decimal::compare(const Decimal& o) const {
    // Comparing at a common scale makes 1.5 and 1.50 equal.
    int s = std::max(s_, o.s_);
    i128 a = i128(m_) * kPow10[s - s_];
    i128 b = i128(o.m_) * kPow10[s - o.s_];
    return a < b ? -1 : (a > b ? 1 : 0);
}

Decimal Decimal::round(int n) const {
    if (n >= s_) return *this;
    if (n >= 0) return fromMantissa(checked(divRound(m_, kPow10[s_ - n])), n);
    if (s_ - n > 36) return Decimal();  // far more digits than a mantissa holds
    // One division drops the decimals and the whole digits together, so rounding happens once:
    // 1234.5 to -2 is 12345 / 1000 = 12, then 12 * 100 = 1200.
    i128 unit = pow10i(s_ - n);
    i128 q = divRound(m_, unit);
    return fit(q * pow10i(-n), 0);
}

Decimal Decimal::trunc() const {
    // Integer division drops the fraction towards zero, so -1.75 gives -1.
    return fromMantissa(m_ / kPow10[s_], 0);
}

Decimal Decimal::withScale(int scale) const {
    if (scale < 0) scale = 0;
    if (scale > kMaxScale) scale = kMaxScale;
    if (scale <= s_) return round(scale);
    // Adding decimals enlarges the mantissa and can overflow: 10^12 at scale 9 would need 10^21,
    // so it throws.
    return fromMantissa(checked(i128(m_) * kPow10[scale - s_]), scale);
}

Decimal Decimal::normalized() const {
    Decimal d = *this;
    // Zero divides by ten at every step and so ends at scale 0.
    while (d.s_ > 0 && d.m_ % 10 == 0) {
        d.m_ /= 10;
        --d.s_;
    }
    return d;
}

double Decimal::toDouble() const {
    return double(m_) / double(kPow10[s_]);
}

int64_t Decimal::toInt64() const {
    return m_ / kPow10[s_];
}

std::string Decimal::toStdString(int decimals) const {
    Decimal d = decimals < 0 ? *this : withScale(decimals);
    // Widened so that the smallest mantissa can be negated.
    i128 m = d.m_;
    // The sign is taken after rounding, so -0.004 at two decimals prints as 0.00.
    bool neg = m < 0;
    if (neg) m = -m;
    std::string digits;
    // The body runs at least once, so zero still gives a digit.
    do {
        digits.insert(digits.begin(), char('0' + int(m % 10)));
        m /= 10;
    } while (m > 0);
    // Zeros are added until a digit stands before the point: mantissa 5 at scale 2 becomes 005,
    // then 0.05.
    if (d.s_ > 0) {
        while (int(digits.size()) <= d.s_) digits.insert(digits.begin(), '0');
        digits.insert(digits.end() - d.s_, '.');
    }
    if (neg) digits.insert(digits.begin(), '-');
    return digits;
}

QString Decimal::toString(int decimals) const {
    return QString::fromLatin1(toStdString(decimals));
}

}  // namespace core
