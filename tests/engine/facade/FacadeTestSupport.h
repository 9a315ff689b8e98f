#pragma once
// What the facade tests share: handlers that record what the facade tells
// its owner, and the user's variables set as the document sets them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/facade/FigureEngine.h"

struct FacadeRecord {
    std::vector<int> variableCodes;
    std::vector<std::u16string> notified;
    std::vector<std::pair<std::u16string, std::u16string>> created;
    int resolvedInside = -1;
};

class RecordingVariableHandler : public SCVariableChangeHandler {
public:
    RecordingVariableHandler(FacadeRecord& record, FigureEngine* reenter = nullptr)
        : record_(record), reenter_(reenter)
    {
    }
    void VariablesChanged(int code) override
    {
        record_.variableCodes.push_back(code);
        // A resolution asked for from inside one answers at once.
        if (reenter_ != nullptr && reenter_->resolving)
            record_.resolvedInside = reenter_->ResolveConstraints(false);
    }

private:
    FacadeRecord& record_;
    FigureEngine* reenter_;
};

class RecordingCreationHandler : public SCObjectCreationHandler {
public:
    explicit RecordingCreationHandler(FacadeRecord& record) : record_(record) {}
    void ObjectNotified(SCGObject object) override { record_.notified.push_back(Describe(object)); }
    void ObjectCreated(SCGObject created, SCGObject owner) override
    {
        record_.created.emplace_back(Describe(created), Describe(owner));
    }
    // The name, or the type id for unnamed objects.
    static std::u16string Describe(const SCGObject& o)
    {
        if (!o.Get())
            return u"null";
        const std::u16string name = o->GetName();
        if (!name.empty())
            return name;
        const std::string id = "#" + std::to_string(o->GetTypeId());
        return std::u16string(id.begin(), id.end());
    }

private:
    FacadeRecord& record_;
};

// A facade with both recording handlers installed.
struct RecordedFacade {
    RecordedFacade()
    {
        f.SetVariableChangeHandler(std::make_unique<RecordingVariableHandler>(record));
        f.SetObjectCreationHandler(std::make_unique<RecordingCreationHandler>(record));
    }
    FigureEngine f;
    FacadeRecord record;
    RecordingCreationHandler notifier{record};
};

// Created objects reported, by kind: points (named) and segments (not),
// each made for an owner.
inline void CountCreated(const FacadeRecord& record, int& points, int& segments)
{
    points = segments = 0;
    for (const auto& [created, by] : record.created) {
        EXPECT_NE(by, u"null");
        (created.rfind(u"#", 0) == 0 ? segments : points) += 1;
    }
}

inline std::string Utf8(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The user's variables, valued and fixed, as the document hands them over.
inline void SetUserValues(FigureEngine& f, const std::vector<std::pair<std::u16string, double>>& values)
{
    SymVariableArray array;
    for (const auto& [name, value] : values) {
        SymScalar v;
        ASSERT_TRUE(f.variableEngine.FindVariableByText(name, &v)) << Utf8(name);
        v.SetNumericValue(SCReal(value));
        array.Append(SCName::ConstructText(name), v, 1);
    }
    f.SetVariableValues(array);
}

inline SymScalar Num(double x) { return SymScalar::ConstructReal(SCReal(x)); }
inline SymScalar NamedVariable(const SCName& name, double value)
{
    return SymScalar::ConstructVariable(name, SCReal(value));
}
