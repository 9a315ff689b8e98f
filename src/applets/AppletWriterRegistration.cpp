// The engine facade's applet entry points run the writers of this library,
// registered before main.
#include <memory>

#include "applets/AppletModel.h"
#include "applets/AppletWriter.h"
#include "engine/facade/FigureEngine.h"

namespace {

class AppletWriters : public FigureEngineAppletWriters {
public:
    AppletModel* CreateModel(FigureEngine& engine) override { return new GeometryAppletModel(engine); }

    std::u16string WriteMathematica(AppletModel& model) override
    {
        AppletWriter writer(model, std::u16string());
        CodeBuffer buffer;
        return writer.WriteMathematicaModule(buffer) ? buffer.text : std::u16string();
    }

    std::u16string WriteJava(AppletModel& model, const std::u16string& name) override
    {
        AppletWriter writer(model, name);
        CodeBuffer buffer;
        return writer.WriteJavaApplet(buffer) ? buffer.text : std::u16string();
    }

    // The kind is the callers' and selects nothing here.
    std::u16string WriteJavaScript(AppletModel& model, int, std::u16string& head, std::u16string& tail,
                                   const std::u16string& styleText, bool inlineStyle, const std::u16string& name,
                                   CEURLEncoderInterface* encoder, bool fixedAspectRatio, bool showCredit) override
    {
        JavaScriptAppletWriter writer(model, name, fixedAspectRatio, showCredit);
        writer.styleText = styleText;
        writer.inlineStyle = inlineStyle;
        CodeBuffer program, headBuffer, tailBuffer;
        if (!writer.WriteProgram(program, headBuffer, tailBuffer, encoder))
            return std::u16string();
        head = headBuffer.text;
        tail = tailBuffer.text;
        return program.text;
    }

    std::u16string WriteLua(AppletModel& model, int, const std::u16string& name, bool fixedAspectRatio) override
    {
        LuaAppletWriter writer(model, name, fixedAspectRatio);
        CodeBuffer buffer;
        return writer.WriteProgram(buffer) ? buffer.text : std::u16string();
    }
};

const bool kAppletWritersRegistered = [] {
    FigureEngine::SetAppletWriters(std::make_shared<AppletWriters>());
    return true;
}();

}  // namespace

// Named in the library's link options (--undefined), so that every program
// linking the library keeps this file and the registration above.
extern "C" const bool pl_applet_writers_registered = kAppletWritersRegistered;
