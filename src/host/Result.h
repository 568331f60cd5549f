#pragma once

// What a fallible operation of the host gives back: its value, or why it
// failed, by default in one plain line ("cannot write FILE: REASON"). Every
// part of the host reports failure this way, rather than by a flag beside an
// error string, an empty string for success, a struct with an error field or
// an exception.
//
// It is the part of C++23's std::expected the host needs, under the same
// names (has_value, value, error, value_or; Failure for std::unexpected), so
// that it can become std::expected once every compiler the project builds
// with has it (g++ 12 has it under -std=c++2b, the fuzzers' clang 14 not).
//
//   Result<Picture> Load(const Path& path) {
//       if (!Exists(path)) return Failure("cannot read " + path.string() + ": no such file");
//       return Picture(...);
//   }
//   if (Result<Picture> picture = Load(path)) Draw(*picture); else log.Error(picture.error());
//
// Asking a failure for its value is a fault of the caller and stops the program.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace residue {

// Why something failed; a Result made from it holds no value.
template <typename E = std::string>
class Failure {
public:
    explicit Failure(E error) : error_(std::move(error)) {}
    const E& error() const& { return error_; }
    E&& error() && { return std::move(error_); }

private:
    E error_;
};
Failure(const char*) -> Failure<std::string>;

namespace result_detail {
[[noreturn]] inline void ValueOfFailure() {
    std::fputs("residue: error: a failed result was asked for its value\n", stderr);
    std::abort();
}
}  // namespace result_detail

template <typename T = void, typename E = std::string>
class [[nodiscard]] Result {
public:
    using value_type = T;
    using error_type = E;

    // A value, or anything a value is made from (a pointer to a derived class...).
    template <typename U = T>
        requires(std::is_constructible_v<T, U> && !std::is_same_v<std::remove_cvref_t<U>, Result>)
    explicit(!std::is_convertible_v<U, T>) Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    template <typename G>
        requires std::is_constructible_v<E, G>
    Result(Failure<G> failure) : state_(std::in_place_index<1>, std::move(failure).error()) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & {
        Check();
        return std::get<0>(state_);
    }
    const T& value() const& {
        Check();
        return std::get<0>(state_);
    }
    T&& value() && {
        Check();
        return std::get<0>(std::move(state_));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    template <typename U>
    T value_or(U&& fallback) const& {
        return has_value() ? std::get<0>(state_) : static_cast<T>(std::forward<U>(fallback));
    }
    template <typename U>
    T value_or(U&& fallback) && {
        return has_value() ? std::get<0>(std::move(state_)) : static_cast<T>(std::forward<U>(fallback));
    }

    // Only for a failure: why it failed.
    const E& error() const& { return std::get<1>(state_); }
    E&& error() && { return std::get<1>(std::move(state_)); }

private:
    void Check() const {
        if (!has_value()) result_detail::ValueOfFailure();
    }
    std::variant<T, E> state_;
};

// An operation that gives nothing back but may fail.
template <typename E>
class [[nodiscard]] Result<void, E> {
public:
    using value_type = void;
    using error_type = E;

    Result() = default;
    template <typename G>
        requires std::is_constructible_v<E, G>
    Result(Failure<G> failure) : error_(std::in_place, std::move(failure).error()) {}

    bool has_value() const { return !error_.has_value(); }
    explicit operator bool() const { return has_value(); }
    void value() const {
        if (!has_value()) result_detail::ValueOfFailure();
    }

    // Only for a failure: why it failed.
    const E& error() const& { return *error_; }
    E&& error() && { return std::move(*error_); }

private:
    std::optional<E> error_;
};

}  // namespace residue
