// The view's settings inside the figure file, written alone and through
// the real file format and document manager.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <wx/filename.h>
#include <wx/mstream.h>

#include "ViewTestSupport.h"
#include "document/vxDoc.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/DocumentOperations.h"
#include "items/UndoHarness.h"
#include "items/vxViewTransform.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFramePage.h"

namespace {

// The view's settings as text (the writer's UTF-16 units, all ASCII here).
std::string WrittenSettings(vxDrawView& view, bool withDisplay)
{
    // The inner block ends the writer and then the unit stream before the memory is read, so
    // whatever either still puts out when destroyed is already in the buffer.
    wxMemoryOutputStream memory;
    {
        wxUnicodeOutputStream units(memory, false);
        wxXmlOutputStream writer(units, u"1.0", u"UTF-16");
        view.WriteSettings(writer, withDisplay);
        units.Flush();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    std::string text;
    // Each unit is two bytes and the first one is kept, which gives the right text for
    // little-endian units below 128. The bound i + 1 drops an odd last byte.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += bytes[i];
    // Cuts everything through the end of the XML declaration, so the searches see only what
    // follows it.
    return text.substr(text.find("?>") + 2);
}

std::size_t Count(const std::string& text, const std::string& part)
{
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(DrawViewSettings, ScalesDisplayAndTransformDecideWhatIsWritten)
{
    ViewHarness harness;
    vxDrawView* view = harness.ViewOf(harness.NewFigure());
    ASSERT_NE(view, nullptr);
    view->InitialiseTransform();
    struct Case {
        const char* name;
        double sx, sy;
        bool withDisplay;
        std::vector<std::string> present, absent;
    };
    // " scale=" does not match "scalex=", because the equals sign must follow directly. The same
    // text can therefore be asked for in one case and ruled out in another.
    const Case cases[] = {
        {"equal scales", 12.7, 12.7, true, {" scale=\"12.7\"", "<display ", "zoom=", "panx=", "pany="},
         {"scalex", "scaley"}},
        {"different scales", 10.0, 20.0, true, {"scalex=\"10.0\"", "scaley=\"20.0\""}, {" scale="}},
        {"without display", 12.7, 12.7, false, {"<geometry ", "originx=", "originy=", "axes_visible=", "grid_visible="},
         {"<display", "zoom="}},
    };
    for (const Case& c : cases) {
        // The cases share one view, so each sets its own scales first; the last case has to undo
        // the 10 by 20 left by the one before it.
        ASSERT_TRUE(view->SetGeometryScale(c.sx, c.sy)) << c.name;
        const std::string text = WrittenSettings(*view, c.withDisplay);
        EXPECT_EQ(Count(text, "<draw_view>"), 1u) << c.name << text;
        EXPECT_EQ(Count(text, "<!--*** draw view ***-->"), 1u) << c.name << text;
        for (const std::string& part : c.present)
            EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << part << " in " << text;
        for (const std::string& part : c.absent)
            EXPECT_EQ(text.find(part), std::string::npos) << c.name << ": " << part << " in " << text;
    }
    // A view without a transform (no canvas) writes an empty element.
    vxDrawView bare;
    const std::string empty = WrittenSettings(bare, true);
    EXPECT_NE(empty.find("<draw_view/>"), std::string::npos) << empty;
    EXPECT_EQ(empty.find("geometry"), std::string::npos) << empty;
}

// Counts the reads the file format hands the view.
int settingsReads = 0;
// Both ways of reading raise the same counter before passing on to the base class, so a test can
// demand one read without fixing whether it comes from memory or from a file.
class ReadCountingDrawView : public vxDrawView {
public:
    bool ReadSettingsFromBuffer(const void* bytes, std::size_t count) override
    {
        ++settingsReads;
        return vxDrawView::ReadSettingsFromBuffer(bytes, count);
    }
    bool ReadSettingsFromFile(const wxString& path) override
    {
        ++settingsReads;
        return vxDrawView::ReadSettingsFromFile(path);
    }
    // The harness creates its views from class information at run time. Without its own entry
    // here, CLASSINFO would name the base class and nothing would be counted.
    wxDECLARE_DYNAMIC_CLASS(ReadCountingDrawView);
};
wxIMPLEMENT_DYNAMIC_CLASS(ReadCountingDrawView, vxDrawView);

std::string FileBytes(const wxString& path)
{
    // Binary mode keeps every byte as stored, which the comparison of two saves relies on. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Utf16ToAscii(const std::string& bytes)
{
    // Gives one character for each two-byte unit: 41 00 becomes 'A', while AC 20, whose second
    // byte is not zero, becomes '?'.
    std::string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += bytes[i] != 0 && bytes[i + 1] == 0 ? bytes[i] : '?';
    return text;
}

TEST(DrawViewSettings, AFigureSavedWithItsViewReopensAndSavesTheSameBytes)
{
    settingsReads = 0;
    ViewHarness harness(CLASSINFO(ReadCountingDrawView));
    vxDoc* doc = harness.NewFigure();
    ASSERT_NE(doc, nullptr);
    vxDrawView* view = harness.ViewOf(doc);
    view->InitialiseTransform();
    ASSERT_TRUE(view->SetGeometryScale(10.0, 20.0));
    const vxItemShared a = ops::AddPoint(*doc, 1.0, 2.0);
    const vxItemShared b = ops::AddPoint(*doc, -3.0, 0.5);
    ASSERT_TRUE(ops::AddSegment(*doc, a, b));
    const std::string before = CanonicalDump(*doc);

    // The switch is static, shared by all users of the format, so its value is kept here and put
    // back after the last check.
    const bool xmlSwitch = vxDocIO::GetXmlSwitch();
    vxDocIO::SetXmlSwitch(true);
    // CreateTempFileName also creates the file it names. Adding ".xml" makes a second name, so the
    // clean-up removes two files for each path.
    const wxString path = wxFileName::CreateTempFileName("viewsettings") + ".xml";
    wxString error;
    // The file's name is written into it: the figure carries it from the start.
    doc->SetFilename(path);
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(*doc, path, error)) << error;
    const std::string saved = FileBytes(path);
    // The leading byte order mark takes two bytes and is skipped; it would otherwise show up as a
    // '?'.
    const std::string text = Utf16ToAscii(saved.substr(2));
    EXPECT_EQ(Count(text, "<draw_view>"), 1u);
    EXPECT_EQ(Count(text, "<geometry "), 1u);
    // The quotes keep a path with spaces in one piece. With --noout the exit status alone tells
    // whether the XML is well formed, and it is also nonzero where the tool is not installed.
    const std::string lint = "xmllint --noout '" + path.utf8_string() + "'";
    EXPECT_EQ(std::system(lint.c_str()), 0) << lint;

    // Reads counted before this point do not matter; the reopening alone must account for exactly
    // one.
    settingsReads = 0;
    doc->Modify(false);
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(settingsReads, 1);
    EXPECT_EQ(CanonicalDump(*doc), before);
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(*doc, path, error)) << error;
    // Compared inside EXPECT_TRUE so that a failure does not print two whole UTF-16 files.
    EXPECT_TRUE(FileBytes(path) == saved) << "the second save differs";

    // Opened through the document manager, the new figure's page is selected.
    harness.NewFigure();
    const wxString again = wxFileName::CreateTempFileName("viewsettings") + ".xml";
    // The first document is still open under the old path, and the document manager brings forward
    // a document already open instead of loading it again. The copy's new name makes it a new
    // figure.
    ASSERT_TRUE(wxCopyFile(path, again));
    wxDocument* opened = harness.manager->CreateDocument(again, wxDOC_SILENT);
    ASSERT_NE(opened, nullptr);
    harness.Settle();
    wxNotebook* notebook = harness.frame->notebook;
    // The pages are the saved figure, the empty one added after it, and the one just opened.
    EXPECT_EQ(notebook->GetPageCount(), 3u);
    EXPECT_EQ(notebook->GetPage(notebook->GetSelection()), static_cast<wxWindow*>(harness.ViewOf(opened)->GetPage()));
    EXPECT_EQ(harness.frame->pageImages.at(notebook->GetSelection()), 0);

    vxDocIO::SetXmlSwitch(xmlSwitch);
    std::remove(path.utf8_string().c_str());
    std::remove(again.utf8_string().c_str());
    // Cutting the text from the last dot on gives back the name of the empty file made along with
    // the temporary name.
    wxRemoveFile(path.BeforeLast('.'));
    wxRemoveFile(again.BeforeLast('.'));
}

}  // namespace
