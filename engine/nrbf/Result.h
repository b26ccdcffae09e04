#pragma once

// Result<T>: a value or an error message; the codec reports failures this way, never by throwing.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace engine::nrbf {

template <class T>
class Result {
public:
    static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

    static Result Ok(T value) {
        Result r;
        r.value_.emplace(std::move(value));
        return r;
    }
    // `offset` is the byte offset in the stream the error refers to (kNoOffset when none).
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

    // Empty when IsOk(); otherwise says where (byte offset) and why.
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

}  // namespace engine::nrbf
