// The applet export entry points: the facade hands the figure to the applet
// library registered above it and passes every argument through unchanged.
// No state of its own beside the registration.
#include <utility>

#include "engine/facade/FigureEngine.h"

namespace {
// The slot is a function-local static, so all FigureEngine instances share one registration, and
// it is constructed on first use, even if that happens during static initialization.
std::shared_ptr<FigureEngineAppletWriters>& Writers()
{
    static std::shared_ptr<FigureEngineAppletWriters> writers;
    return writers;
}
} // namespace

// Replaces the registration for every engine; a null pointer withdraws it.
void FigureEngine::SetAppletWriters(std::shared_ptr<FigureEngineAppletWriters> writers)
{
    Writers() = std::move(writers);
}

AppletModel* FigureEngine::CreateAppletModel()
{
    // The local copy shares ownership, so the writers outlive this call even if SetAppletWriters
    // replaces them meanwhile.
    const auto writers = Writers();
    // The null returned without writers can go straight to the Write methods, which answer it with
    // an empty string.
    return writers ? writers->CreateModel(*this) : nullptr;
}

std::u16string FigureEngine::WriteMathematicaApplet(AppletModel* model)
{
    const auto writers = Writers();
    return writers && model != nullptr ? writers->WriteMathematica(*model) : std::u16string();
}

std::u16string FigureEngine::WriteJavaApplet(AppletModel* model, const std::u16string& className)
{
    const auto writers = Writers();
    return writers && model != nullptr ? writers->WriteJava(*model, className) : std::u16string();
}

std::u16string FigureEngine::WriteJavaScriptApplet(AppletModel* model, int kind, std::u16string& second,
                                                   std::u16string& third, const std::u16string& settings, bool flag,
                                                   const std::u16string& name, CEURLEncoderInterface* encoder,
                                                   bool firstOption, bool secondOption)
{
    // Cleared before the guard, so an early return leaves no text from a previous call. The name
    // and settings arguments must not alias these two strings, or they would be emptied before
    // use.
    second.clear();
    third.clear();
    const auto writers = Writers();
    if (!writers || model == nullptr)
        return std::u16string();
    return writers->WriteJavaScript(*model, kind, second, third, settings, flag, name, encoder, firstOption,
                                    secondOption);
}

std::u16string FigureEngine::WriteLuaApplet(AppletModel* model, int kind, const std::u16string& name, bool option)
{
    const auto writers = Writers();
    return writers && model != nullptr ? writers->WriteLua(*model, kind, name, option) : std::u16string();
}
