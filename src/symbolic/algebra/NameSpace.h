// Name spaces: which names are taken in a figure (generated names, user
// variables, user functions), consulted by the name generators so that a
// fresh name never collides with one in use.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "symbolic/core/CEStringList.h"
#include "symbolic/core/SCName.h"

class NameGenerator;
class SymScalarLookupMap;
class SymFunctionLookupMap;

// A name compares with a space's entries by its text form: a subscripted
// name with base u and subscript 3 is recorded as "u[3]".
//
// The owner argument is the generator on whose behalf a space records
// names; it is compared by identity only. Name spaces are not counted
// objects: a NameSpaceArray owns its members. One thread (the engine's).
class NameSpace {
public:
    NameSpace() = default;
    NameSpace(const NameSpace&) = delete;
    NameSpace& operator=(const NameSpace&) = delete;
    virtual ~NameSpace() = default;

    // Every operation does nothing here; Contains and UseName answer false.
    virtual void ReleaseName(const SCName& name, const NameGenerator* owner);
    virtual bool Contains(const SCName& name) const;
    // Contains, given the name's text already formed (a name generator asks
    // every member of an array about each candidate: the text is formed
    // once). Spaces that compare by text override it; the rest answer
    // Contains.
    virtual bool ContainsText(const SCName& name, const std::u16string& text) const;
    virtual void AddName(const SCName& name, const NameGenerator* owner);
    // AddName, given the name's text already formed (a generator formed it
    // to ask about the candidate). Spaces that record by text override it;
    // the rest answer AddName.
    virtual void AddNameText(const SCName& name, const std::u16string& text, const NameGenerator* owner);
    // True when the space counts uses.
    virtual bool UseName(const SCName& name, const NameGenerator* owner);
    virtual void Clear(const NameGenerator* owner);
    virtual void ClearAll();
};

// The names one generator has recorded, in order of recording. Requests of
// other owners are ignored (Contains answers everybody). A hash set kept
// beside the list answers Contains: name generators ask for every candidate,
// so a search of the list would make a pass quadratic in its names.
class SimpleNameSpace : public NameSpace {
public:
    explicit SimpleNameSpace(const NameGenerator* owner) : owner_(owner) {}

    void ReleaseName(const SCName& name, const NameGenerator* owner) override;
    // Exact comparison of the 16-bit units.
    bool Contains(const SCName& name) const override;
    bool ContainsText(const SCName& name, const std::u16string& text) const override;
    void AddName(const SCName& name, const NameGenerator* owner) override;
    void AddNameText(const SCName& name, const std::u16string& text, const NameGenerator* owner) override;
    void Clear(const NameGenerator* owner) override;
    void ClearAll() override;

    const CEStringList& GetNames() const noexcept { return names_; }

protected:
    bool IsOwner(const NameGenerator* owner) const noexcept { return owner == owner_; }
    // The list and its index change together only through these.
    bool Has(const std::u16string& text) const { return index_.count(text) != 0; }
    void Record(const std::u16string& text);
    void Forget(const std::u16string& text);
    void ForgetAll();

    const NameGenerator* owner_;

private:
    CEStringList names_;
    std::unordered_set<std::u16string> index_;
};

// As SimpleNameSpace, counting the uses of each name: a name stays taken
// until it has been released as often as it was added or used.
class ReferenceCountedNameSpace : public SimpleNameSpace {
public:
    using SimpleNameSpace::SimpleNameSpace;

    // Count - 1; at exactly 0 the name is free again. Releasing a name never
    // recorded leaves a negative count, which the next AddName or UseName
    // of that text resets.
    void ReleaseName(const SCName& name, const NameGenerator* owner) override;
    // A new name gets count 1.
    void AddName(const SCName& name, const NameGenerator* owner) override;
    void AddNameText(const SCName& name, const std::u16string& text, const NameGenerator* owner) override;
    // Count + 1 (a new name: count 1); true for the owner.
    bool UseName(const SCName& name, const NameGenerator* owner) override;
    // Clear and ClearAll empty the list only; stale counts are overwritten
    // when the name is next recorded.

    // The use count of the text (0 when never counted).
    std::int32_t GetCount(const std::u16string& text) const;

private:
    std::map<std::u16string, std::int32_t> counts_;
};

// An ordered array of owned name spaces, itself a name space: requests go
// to every member in order.
class NameSpaceArray : public NameSpace {
public:
    explicit NameSpaceArray(int capacity);

    // Takes ownership while there is room and returns true. A push into a
    // full array is ignored: false, and the space handed over is deleted.
    bool Push(std::unique_ptr<NameSpace> space);
    int GetCount() const noexcept { return static_cast<int>(members_.size()); }
    int GetCapacity() const noexcept { return capacity_; }
    NameSpace& GetMember(int i) const { return *members_[static_cast<std::size_t>(i)]; }

    void ReleaseName(const SCName& name, const NameGenerator* owner) override;
    // True as soon as one member contains the name.
    bool Contains(const SCName& name) const override;
    bool ContainsText(const SCName& name, const std::u16string& text) const override;
    void AddName(const SCName& name, const NameGenerator* owner) override;
    void AddNameText(const SCName& name, const std::u16string& text, const NameGenerator* owner) override;
    // Every member is asked; the OR of their answers.
    bool UseName(const SCName& name, const NameGenerator* owner) override;
    void Clear(const NameGenerator* owner) override;
    void ClearAll() override;

private:
    int capacity_;
    std::vector<std::unique_ptr<NameSpace>> members_;
};

// The variable engine's variables as a name space (the map is not owned).
class SymScalarLookupMapNameSpace : public NameSpace {
public:
    explicit SymScalarLookupMapNameSpace(const SymScalarLookupMap& map) : map_(map) {}
    // The map has an entry under the name's text.
    bool Contains(const SCName& name) const override;
    bool ContainsText(const SCName& name, const std::u16string& text) const override;

private:
    const SymScalarLookupMap& map_;
};

// The variable engine's user functions as a name space (not owned).
class SymFunctionLookupMapNameSpace : public NameSpace {
public:
    explicit SymFunctionLookupMapNameSpace(const SymFunctionLookupMap& map) : map_(map) {}
    bool Contains(const SCName& name) const override;
    bool ContainsText(const SCName& name, const std::u16string& text) const override;

private:
    const SymFunctionLookupMap& map_;
};
