// Base of every object that the binary expression format writes by
// reference (the expression nodes): an object met twice in one stream is
// written once and referred to by its id afterwards.
#pragma once

#include <cstdint>

class SCWriteFile;
class SCReadFile;

// The serial id is the object's id within the write pass that last gave it
// one. Each pass carries a number of its own, and an id counts only while the
// pass number stored with it is the writer's current one; a new pass
// therefore never meets a stale id, even on objects that a reset walk would
// not reach (expressions held by function objects), and no reset walk is
// needed between passes.
//
// Thread contract: the id is a cache written by whoever writes the object;
// like the nodes, the object belongs to one thread at a time.
class SCSequenceableObject {
public:
    SCSequenceableObject() = default;
    // A copy is a new object: it has not been written yet.
    SCSequenceableObject(const SCSequenceableObject&) noexcept {}
    SCSequenceableObject& operator=(const SCSequenceableObject&) noexcept { return *this; }
    virtual ~SCSequenceableObject() = default;

    // The object's own record (after its id); nothing in the base.
    virtual void Write(SCWriteFile&) const {}
    // Reads the record written by Write; nothing in the base. A failure is
    // reported on the reader (SCReadFile::Fail), never by an exception.
    virtual void Read(SCReadFile&) {}

    // Id given in the pass with the given number; 0 when none.
    std::int32_t GetSerialIdInPass(std::uint64_t pass) const noexcept { return serialPass_ == pass ? serialId_ : 0; }
    // Id of the last pass that gave one (0 when never written).
    std::int32_t GetSerialId() const noexcept { return serialId_; }
    void SetSerialId(std::int32_t id, std::uint64_t pass) const noexcept
    {
        serialId_ = id;
        serialPass_ = pass;
    }
    // An id outside every pass (0 marks the object unwritten).
    void SetSerialId(std::int32_t id) const noexcept { SetSerialId(id, 0); }

private:
    mutable std::int32_t serialId_ = 0;
    mutable std::uint64_t serialPass_ = 0;
};
