#include "document/vxVariableContainer.h"

#include "document/vxDoc.h"

vxVariable::vxVariable(const SCName& name, const SymScalar& value, bool flag)
    : vxBaseVariable(name, value), flag(flag)
{
    const double x = value.GetValue().value;
    if (x > 0)
        minimum = SCReal(0.0), maximum = SCReal(2 * x);
    else if (x < 0)
        minimum = SCReal(2 * x), maximum = SCReal(0.0);
}

void vxVariableContainer::MergeInto(SymVariableArray& variables) const
{
    SymVariableArray merged;
    for (std::int32_t i = 0; i < variables.GetCount(); ++i) {
        SymScalar element = variables.GetElement(i);
        std::uint8_t flag = variables.GetFlag(i);
        const auto it = entries.find(variables.GetName(i).GetText());
        if (it != entries.end()) {
            flag = it->second.flag ? 1 : 0;
            element.SetNumericValue(it->second.value.GetValue());
        }
        merged.Append(variables.GetName(i), element, flag);
    }
    variables = merged;
}

void vxVariableContainer::Refresh()
{
    if (document == nullptr || !document->HasFigureEngine())
        return;
    SymVariableArray engine;
    document->GetEngineVariables(engine);
    for (auto& [name, entry] : entries)
        entry.stale = true;
    for (std::int32_t i = 0; i < engine.GetCount(); ++i) {
        const std::u16string name = engine.GetName(i).GetText();
        const SymScalar value = SymScalar::ConstructReal(engine.GetElement(i).GetValue());
        const bool flag = engine.GetFlag(i) != 0;
        const auto it = entries.find(name);
        if (it == entries.end()) {
            vxVariable made(engine.GetName(i), value, flag);
            const double x = value.GetValue().value;
            if (x > 0)
                made.minimum = SCReal(x / 2), made.maximum = SCReal(2 * x);
            else if (x < 0)
                made.minimum = SCReal(2 * x), made.maximum = SCReal(x / 2);
            else
                made.minimum = SCReal(0.0), made.maximum = SCReal(1.0);
            entries.emplace(name, made);
        } else {
            it->second.value = value;
            it->second.flag = flag;
            it->second.stale = false;
        }
    }
    std::erase_if(entries, [](const auto& entry) { return entry.second.stale; });
}
