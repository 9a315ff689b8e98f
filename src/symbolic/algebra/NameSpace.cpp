// Name spaces: the sets of taken names that the name generators consult.
#include "symbolic/algebra/NameSpace.h"

#include "symbolic/algebra/SymScalarLookupMap.h"

void NameSpace::ReleaseName(const SCName&, const NameGenerator*) {}
bool NameSpace::Contains(const SCName&) const { return false; }
bool NameSpace::ContainsText(const SCName& name, const std::u16string&) const { return Contains(name); }
void NameSpace::AddName(const SCName&, const NameGenerator*) {}
void NameSpace::AddNameText(const SCName& name, const std::u16string&, const NameGenerator* owner)
{
    AddName(name, owner);
}
bool NameSpace::UseName(const SCName&, const NameGenerator*) { return false; }
void NameSpace::Clear(const NameGenerator*) {}
void NameSpace::ClearAll() {}

// ---------------------------------------------------------------------------
// SimpleNameSpace

void SimpleNameSpace::Record(const std::u16string& text)
{
    if (index_.insert(text).second)
        names_.AppendCopy(text);
}

void SimpleNameSpace::Forget(const std::u16string& text)
{
    if (index_.erase(text) != 0)
        names_.Remove(text);
}

void SimpleNameSpace::ForgetAll()
{
    names_.DeleteAll();
    index_.clear();
}

void SimpleNameSpace::ReleaseName(const SCName& name, const NameGenerator* owner)
{
    if (IsOwner(owner))
        Forget(name.GetText());
}

// An empty space answers without forming the name's text.
bool SimpleNameSpace::Contains(const SCName& name) const { return !index_.empty() && Has(name.GetText()); }

bool SimpleNameSpace::ContainsText(const SCName&, const std::u16string& text) const
{
    return !index_.empty() && Has(text);
}

void SimpleNameSpace::AddName(const SCName& name, const NameGenerator* owner)
{
    if (IsOwner(owner))
        Record(name.GetText());
}

void SimpleNameSpace::AddNameText(const SCName&, const std::u16string& text, const NameGenerator* owner)
{
    if (IsOwner(owner))
        Record(text);
}

void SimpleNameSpace::Clear(const NameGenerator* owner)
{
    if (IsOwner(owner))
        ForgetAll();
}

void SimpleNameSpace::ClearAll() { ForgetAll(); }

// ---------------------------------------------------------------------------
// ReferenceCountedNameSpace

void ReferenceCountedNameSpace::ReleaseName(const SCName& name, const NameGenerator* owner)
{
    if (!IsOwner(owner))
        return;
    const std::u16string text = name.GetText();
    if (--counts_[text] == 0)
        Forget(text);
}

void ReferenceCountedNameSpace::AddName(const SCName& name, const NameGenerator* owner)
{
    // Every fresh name of a pass is offered to every space: only the owner
    // forms its text.
    if (IsOwner(owner))
        AddNameText(name, name.GetText(), owner);
}

void ReferenceCountedNameSpace::AddNameText(const SCName&, const std::u16string& text, const NameGenerator* owner)
{
    if (!IsOwner(owner) || Has(text))
        return;
    Record(text);
    counts_[text] = 1;
}

bool ReferenceCountedNameSpace::UseName(const SCName& name, const NameGenerator* owner)
{
    if (!IsOwner(owner))
        return false;
    const std::u16string text = name.GetText();
    if (Has(text)) {
        ++counts_[text];
    } else {
        Record(text);
        counts_[text] = 1;
    }
    return true;
}

std::int32_t ReferenceCountedNameSpace::GetCount(const std::u16string& text) const
{
    const auto found = counts_.find(text);
    return found == counts_.end() ? 0 : found->second;
}

// ---------------------------------------------------------------------------
// NameSpaceArray

NameSpaceArray::NameSpaceArray(int capacity) : capacity_(capacity < 0 ? 0 : capacity)
{
    members_.reserve(static_cast<std::size_t>(capacity_));
}

bool NameSpaceArray::Push(std::unique_ptr<NameSpace> space)
{
    if (space == nullptr || GetCount() >= capacity_)
        return false;
    members_.push_back(std::move(space));
    return true;
}

void NameSpaceArray::ReleaseName(const SCName& name, const NameGenerator* owner)
{
    for (const auto& member : members_)
        member->ReleaseName(name, owner);
}

bool NameSpaceArray::Contains(const SCName& name) const
{
    return !members_.empty() && ContainsText(name, name.GetText());
}

bool NameSpaceArray::ContainsText(const SCName& name, const std::u16string& text) const
{
    for (const auto& member : members_) {
        if (member->ContainsText(name, text))
            return true;
    }
    return false;
}

void NameSpaceArray::AddName(const SCName& name, const NameGenerator* owner)
{
    for (const auto& member : members_)
        member->AddName(name, owner);
}

void NameSpaceArray::AddNameText(const SCName& name, const std::u16string& text, const NameGenerator* owner)
{
    for (const auto& member : members_)
        member->AddNameText(name, text, owner);
}

bool NameSpaceArray::UseName(const SCName& name, const NameGenerator* owner)
{
    bool counted = false;
    for (const auto& member : members_)
        counted = member->UseName(name, owner) || counted;
    return counted;
}

void NameSpaceArray::Clear(const NameGenerator* owner)
{
    for (const auto& member : members_)
        member->Clear(owner);
}

void NameSpaceArray::ClearAll()
{
    for (const auto& member : members_)
        member->ClearAll();
}

// ---------------------------------------------------------------------------
// The variable engine's maps

// The map keys a variable by its linear text, which writes a subscripted
// name y[0] as y_0: both forms are asked.
bool SymScalarLookupMapNameSpace::Contains(const SCName& name) const { return ContainsText(name, name.GetText()); }

bool SymScalarLookupMapNameSpace::ContainsText(const SCName& name, const std::u16string& text) const
{
    // Every candidate name of a pass is asked here: an empty map answers
    // without building the variable whose text is the second key.
    if (map_.GetCount() == 0)
        return false;
    return map_.Has(text) || map_.Has(SymScalarLookupMap::KeyOf(SymScalar::ConstructVariable(name, SCReal(0.0))));
}

bool SymFunctionLookupMapNameSpace::Contains(const SCName& name) const { return map_.Has(name.GetText()); }

bool SymFunctionLookupMapNameSpace::ContainsText(const SCName&, const std::u16string& text) const
{
    return map_.Has(text);
}
