/*
 * Allocates byte buffers and gives a handle its own copy of one.
 */
#include "symbolic/core/SCBufObject.h"

#include <algorithm>

// With size 0 nothing is allocated and GetData returns null.
SCBufObject::SCBufObject(std::int32_t size)
    : data_(size > 0 ? std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size)) : nullptr),
      size_(std::max<std::int32_t>(size, 0))
{
}

void DuplicateBuffer(RefHandle<SCBufObject>& buffer)
{
    if (!buffer || buffer->GetSize() == 0)
        return;
    RefHandle<SCBufObject> copy(new SCBufObject(buffer->GetSize()));
    std::copy_n(buffer->GetData(), buffer->GetSize(), copy->GetData());
    // Assigned last, since this may free the source bytes.
    buffer = std::move(copy);
}
