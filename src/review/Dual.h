#pragma once

// A number that carries its derivatives with respect to N inputs along with
// its value (forward-mode differentiation): running a formula on such numbers
// gives the formula's value and its gradient in one pass. Only the
// operations the memory model uses are defined; a comparison looks at values.

#include <array>
#include <cmath>
#include <cstddef>

namespace residue {

template <std::size_t N>
struct Dual {
    double value = 0.0;
    std::array<double, N> derivatives{};

    Dual() = default;
    // A constant: no input moves it.
    Dual(double constant) : value(constant) {}  // NOLINT: constants mix freely with duals
    // Input `index` itself, moving with slope `slope`.
    static Dual Input(double value, std::size_t index, double slope = 1.0) {
        Dual input(value);
        input.derivatives[index] = slope;
        return input;
    }

    // The same derivatives scaled: the chain rule for a function of this number.
    Dual Through(double newValue, double slope) const {
        Dual result(newValue);
        for (std::size_t i = 0; i < N; ++i) result.derivatives[i] = slope * derivatives[i];
        return result;
    }

    friend Dual operator-(const Dual& a) { return a.Through(-a.value, -1.0); }
    friend Dual operator+(const Dual& a, const Dual& b) {
        Dual result(a.value + b.value);
        for (std::size_t i = 0; i < N; ++i) result.derivatives[i] = a.derivatives[i] + b.derivatives[i];
        return result;
    }
    friend Dual operator-(const Dual& a, const Dual& b) {
        Dual result(a.value - b.value);
        for (std::size_t i = 0; i < N; ++i) result.derivatives[i] = a.derivatives[i] - b.derivatives[i];
        return result;
    }
    friend Dual operator*(const Dual& a, const Dual& b) {
        Dual result(a.value * b.value);
        for (std::size_t i = 0; i < N; ++i) result.derivatives[i] = a.derivatives[i] * b.value + a.value * b.derivatives[i];
        return result;
    }
    friend Dual operator/(const Dual& a, const Dual& b) {
        const double quotient = a.value / b.value;
        Dual result(quotient);
        for (std::size_t i = 0; i < N; ++i)
            result.derivatives[i] = (a.derivatives[i] - quotient * b.derivatives[i]) / b.value;
        return result;
    }
    friend Dual operator+(const Dual& a, double b) { return a.Through(a.value + b, 1.0); }
    friend Dual operator+(double a, const Dual& b) { return b.Through(a + b.value, 1.0); }
    friend Dual operator-(const Dual& a, double b) { return a.Through(a.value - b, 1.0); }
    friend Dual operator-(double a, const Dual& b) { return b.Through(a - b.value, -1.0); }
    friend Dual operator*(const Dual& a, double b) { return a.Through(a.value * b, b); }
    friend Dual operator*(double a, const Dual& b) { return b.Through(a * b.value, a); }
    friend Dual operator/(const Dual& a, double b) { return a.Through(a.value / b, 1.0 / b); }
    friend Dual operator/(double a, const Dual& b) { return b.Through(a / b.value, -a / (b.value * b.value)); }

    friend bool operator<(const Dual& a, const Dual& b) { return a.value < b.value; }
    friend bool operator>(const Dual& a, const Dual& b) { return a.value > b.value; }
    friend bool operator<=(const Dual& a, const Dual& b) { return a.value <= b.value; }
    friend bool operator>=(const Dual& a, const Dual& b) { return a.value >= b.value; }

    friend Dual exp(const Dual& a) {
        const double e = std::exp(a.value);
        return a.Through(e, e);
    }
    friend Dual log(const Dual& a) { return a.Through(std::log(a.value), 1.0 / a.value); }
    // a^b = e^(b ln a), for a > 0.
    friend Dual pow(const Dual& a, const Dual& b) {
        const double p = std::pow(a.value, b.value);
        const double byBase = b.value * p / a.value;
        const double byExponent = p * std::log(a.value);
        Dual result(p);
        for (std::size_t i = 0; i < N; ++i)
            result.derivatives[i] = byBase * a.derivatives[i] + byExponent * b.derivatives[i];
        return result;
    }
    friend Dual pow(const Dual& a, double b) {
        const double p = std::pow(a.value, b);
        return a.Through(p, b * p / a.value);
    }
    friend Dual pow(double a, const Dual& b) {
        const double p = std::pow(a, b.value);
        return b.Through(p, p * std::log(a));
    }
};

// The plain value of a number, dual or not.
inline double ValueOf(double x) { return x; }
template <std::size_t N>
double ValueOf(const Dual<N>& x) { return x.value; }

}  // namespace residue
