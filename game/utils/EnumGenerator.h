#pragma once
// Cycles through an enumeration's values in declaration order. The cursor starts before the
// first value; GetNext() moves it on, wrapping from the last value back to the first.
// C++ cannot list an enumeration's values, so the owner passes them in declaration order.
#include <initializer_list>
#include <vector>

#include "engine/core/Log.h"

namespace Fernwick::Utils {

template <class T>
class EnumGenerator {
public:
    EnumGenerator() = default;
    EnumGenerator(std::initializer_list<T> values) : values_(values) {}
    explicit EnumGenerator(std::vector<T> values) : values_(std::move(values)) {}

    T GetNext() {
        if (values_.empty()) {
            engine::Log::Error("EnumGenerator has no values to give");
            return T{};
        }
        cursor_ = (cursor_ + 1) % int(values_.size());
        return values_[size_t(cursor_)];
    }
    const std::vector<T>& Values() const { return values_; }

private:
    std::vector<T> values_;
    int cursor_ = -1;
};

} // namespace Fernwick::Utils
