#pragma once
// Result<T>: a value or the reason there is none. Readers of outside data (content files, the
// save file's object stream) return it and never throw; what to fall back to, and the log line
// that says so, is the caller's choice (ValueOrLogged below is the usual one).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

template <class T>
class Result {
public:
    static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

    static Result Ok(T value) {
        Result r;
        r.value_.emplace(std::move(value));
        return r;
    }
    // `offset` is the byte offset in the input the error refers to (kNoOffset when none).
    static Result Fail(std::string message, std::size_t offset = kNoOffset) {
        Result r;
        r.error_ = std::move(message);
        r.offset_ = offset;
        return r;
    }

    bool IsOk() const { return value_.has_value(); }
    explicit operator bool() const { return IsOk(); }

    // Precondition: IsOk().
    const T& Get() const& { return *value_; }
    T& Get() & { return *value_; }
    T&& Take() { return std::move(*value_); }

    // Empty when IsOk(); otherwise what is wrong, naming the file or the offset.
    const std::string& Error() const { return error_; }
    std::size_t ErrorOffset() const { return offset_; }

private:
    std::optional<T> value_;
    std::string error_;
    std::size_t offset_ = kNoOffset;
};

// For operations that give nothing back but may fail (savers, deletes).
struct Done {};
using Status = Result<Done>;
inline Status Success() { return Status::Ok(Done{}); }

// The value, or fallback() with the error logged followed by `whatInstead`
// (e.g. "; using the built-in values").
template <class T, class Fallback>
T ValueOrLogged(Result<T> r, std::string_view whatInstead, Fallback fallback) {
    if (r) return r.Take();
    Log::Error(r.Error() + std::string(whatInstead));
    return fallback();
}

} // namespace engine
