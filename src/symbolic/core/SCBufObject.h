// A counted byte buffer holding one value in the binary expression format:
// what crosses between threads, goes on the clipboard and makes deep copies.
#pragma once

#include <cstdint>
#include <memory>

#include "symbolic/core/RefCountObject.h"

// Owns size bytes (zeroed on construction). Held through RefHandle<SCBufObject>.
//
// Thread contract: the count is not atomic; a buffer that changes threads is
// first made private with DuplicateBuffer.
class SCBufObject : public RefCountObject {
public:
    // A negative size gives an empty buffer.
    explicit SCBufObject(std::int32_t size);

    std::uint8_t* GetData() noexcept { return data_.get(); }
    const std::uint8_t* GetData() const noexcept { return data_.get(); }
    std::int32_t GetSize() const noexcept { return size_; }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::int32_t size_;
};

// When the handle refers to a buffer with data, replaces it by a handle to a
// new buffer of the same size holding a copy of the bytes.
void DuplicateBuffer(RefHandle<SCBufObject>& buffer);
