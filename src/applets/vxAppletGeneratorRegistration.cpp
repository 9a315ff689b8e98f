// The document's four applet exports run the generator visitors of this
// library, registered in the document's hooks before main.
#include <vector>

#include "applets/vxAppletGeneratorVisitor.h"
#include "document/vxDoc.h"
#include "toolkit/WxText.h"

namespace {

const bool kAppletGeneratorsRegistered = [] {
    vxDoc::SetAppletTextMaker([](vxDoc& doc, int mode) {
        vxAppletGeneratorVisitor visitor(&doc, doc.GetAppletSettings(), mode);
        visitor.Generate();
        return ToWxString(visitor.programText);
    });
    vxDoc::SetAppletGenerators(
        [](vxDoc& doc, std::vector<wxString>& texts, int showCredit, const wxString& styleText, bool inlineStyle) {
            vxJavaScriptGeneratorVisitor visitor(&doc, doc.GetAppletSettings(), showCredit != 0,
                                                 ToU16String(styleText), inlineStyle);
            visitor.GenerateScript();
            texts = {ToWxString(visitor.pageHead), ToWxString(visitor.programText), ToWxString(visitor.pageTail)};
        },
        [](vxDoc& doc, std::vector<wxString>& texts, int, const wxString&, bool) {
            vxLuaGeneratorVisitor visitor(&doc, doc.GetAppletSettings());
            visitor.GenerateScript();
            texts = {ToWxString(visitor.programText)};
        });
    return true;
}();

}  // namespace

// Named in the library's link options (--undefined), as the writers' mark is.
extern "C" const bool pl_applet_generators_registered = kAppletGeneratorsRegistered;
