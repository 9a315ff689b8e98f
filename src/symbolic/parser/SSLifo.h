// The runtime's growable containers: SSLifo, a stack that grows in fixed
// steps up to a limit, and SSSetArray, a set of 32-bit values.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "symbolic/parser/SSException.h"

template <class T>
class SSLifo {
public:
    // A push beyond the capacity grows it by growth; growth 0, or growing past
    // limit elements, raises code 8 (so a runaway parse cannot exhaust memory).
    SSLifo(std::size_t capacity, std::size_t growth,
           std::size_t limit = std::numeric_limits<std::size_t>::max())
        : capacity_(std::min(capacity, limit)), growth_(growth), limit_(limit)
    {
        items_.reserve(capacity_);
    }

    void push(T value)
    {
        if (items_.size() == capacity_) {
            if (growth_ == 0 || capacity_ >= limit_) {
                SSThrow(SSErrorLifoFull);
            }
            capacity_ = capacity_ + std::min(growth_, limit_ - capacity_);
            items_.reserve(capacity_);
        }
        items_.push_back(std::move(value));
    }
    // Code 9 on an empty stack.
    T& top()
    {
        if (items_.empty()) {
            SSThrow(SSErrorLifoNoTop);
        }
        return items_.back();
    }
    // Code 10 on an empty stack.
    T pop()
    {
        if (items_.empty()) {
            SSThrow(SSErrorLifoPopEmpty);
        }
        T value = std::move(items_.back());
        items_.pop_back();
        return value;
    }
    // The element depth places below the top (0 is the top); code 11 below the bottom.
    T& fromTop(std::size_t depth)
    {
        if (depth >= items_.size()) {
            SSThrow(SSErrorLifoInvalidIndex);
        }
        return items_[items_.size() - 1 - depth];
    }
    // Bottom first.
    const T& at(std::size_t index) const { return items_.at(index); }
    std::size_t count() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    void clear() noexcept { items_.clear(); }

private:
    std::vector<T> items_;
    std::size_t capacity_;
    std::size_t growth_;
    std::size_t limit_;
};

class SSSetArray {
public:
    SSSetArray(std::size_t capacity, std::size_t growth) : capacity_(capacity), growth_(growth)
    {
        values_.reserve(capacity_);
    }

    // Inserting a value already present does nothing; inserting into a full
    // set grows it, and growth 0 raises code 23.
    void insert(std::uint32_t value)
    {
        if (contains(value)) {
            return;
        }
        if (values_.size() == capacity_) {
            if (growth_ == 0) {
                SSThrow(SSErrorSetFull);
            }
            capacity_ += growth_;
            values_.reserve(capacity_);
        }
        values_.push_back(value);
    }
    bool contains(std::uint32_t value) const
    {
        return std::find(values_.begin(), values_.end(), value) != values_.end();
    }
    std::size_t count() const noexcept { return values_.size(); }

private:
    std::vector<std::uint32_t> values_;
    std::size_t capacity_;
    std::size_t growth_;
};
