/*
 * Checks how links, interface languages and pictures are resolved: by a click on a label, by a
 * scan of catalogue folders, and through wxFileSystem locations. RecordingLauncher takes the
 * browser's place while it lives, so addresses opened by a wxHyperLink or by the link handler land
 * in its list in the order of the calls. LinkFileSystem registers the handlers behind http: and
 * memory: locations. Both change state shared by the whole process, so the tests keep them as
 * local objects whose destructors undo the change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/frame.h>
#include <wx/fs_mem.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "toolkit/BrowserLauncher.h"
#include "toolkit/FileSystemLinks.h"
#include "toolkit/wxHyperLink.h"
#include "ToolkitTestSupport.h"
#include "WindowsTestSupport.h"

namespace {

// Records the addresses handed to the browser instead of starting one.
class RecordingLauncher {
public:
    RecordingLauncher()
    {
        // The lambda holds a pointer to this object, so the destructor must take it out of the
        // launcher before the list dies.
        SetBrowserLauncher([this](const wxString& address) { opened.push_back(address); });
    }
    ~RecordingLauncher() { SetBrowserLauncher(nullptr); }
    std::vector<wxString> opened;
};

TEST(HyperLink, ClickOpensAddressOrLabelAndStaysVisited)
{
    RecordingLauncher browser;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Links");
    auto* withAddress = new wxHyperLink(frame, wxID_ANY, "Our site", wxPoint(0, 0));
    withAddress->SetURL("http://example.org/");
    // No SetURL here: the label itself has to serve as the address.
    auto* labelOnly = new wxHyperLink(frame, wxID_ANY, "http://example.org/label", wxPoint(0, 40));
    auto* capitals = new wxHyperLink(frame, wxID_ANY, "HTTP://EXAMPLE.ORG/", wxPoint(0, 80));
    EXPECT_GT(withAddress->GetBestSize().x, 0);
    EXPECT_EQ(withAddress->GetForegroundColour(), *wxBLUE);

    SendMouse(withAddress, wxEVT_LEFT_DOWN, 1, 1);
    // The mouse leaves after the click, because the visited colour checked below must survive the
    // end of hovering.
    SendMouse(withAddress, wxEVT_LEAVE_WINDOW, 100, 100);
    SendMouse(labelOnly, wxEVT_LEFT_DOWN, 1, 1);
    SendMouse(capitals, wxEVT_LEFT_DOWN, 1, 1);
    // Three clicks but two addresses: the scheme is compared with its case, so the label in
    // capitals opens nothing.
    ASSERT_EQ(browser.opened.size(), 2u);
    EXPECT_EQ(browser.opened[0], "http://example.org/");
    EXPECT_EQ(browser.opened[1], "http://example.org/label");
    EXPECT_TRUE(withAddress->IsVisited());
    EXPECT_EQ(withAddress->GetForegroundColour(), wxTheColourDatabase->Find("PURPLE"));

    EXPECT_TRUE(wxHyperLink::OpenURL("ftp://example.org/file"));
    EXPECT_TRUE(wxHyperLink::OpenURL("mailto:someone@example.org"));
    EXPECT_FALSE(wxHyperLink::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(wxHyperLink::OpenURL("Mailto:someone@example.org"));
    // Two clicks and the two accepted OpenURL calls make four; a refused address never reaches the
    // launcher.
    EXPECT_EQ(browser.opened.size(), 4u);
    EXPECT_EQ(WithoutFilePrefix("browser file://http://example.org/"), "browser http://example.org/");
    frame->Destroy();
}

// The caller keeps the file, whose stream is at its end afterwards. ReadLine drops line ends, so a
// text of several lines would come back joined into one.
wxString ReadAll(wxFSFile* file)
{
    wxString text;
    wxTextInputStream input(*file->GetStream());
    while (!file->GetStream()->Eof())
        text += input.ReadLine();
    return text;
}

// Registers the link handler and the in-memory file system for one test.
class LinkFileSystem {
public:
    LinkFileSystem()
    {
        wxFileSystem::AddHandler(m_memory = new wxMemoryFSHandler);
        wxFileSystem::AddHandler(m_links = new wxHyperlinkFSHandler);
    }
    ~LinkFileSystem()
    {
        // AddHandler gave both handlers to wxFileSystem; RemoveHandler hands them back without
        // destroying them, so the delete is needed to free them.
        delete wxFileSystem::RemoveHandler(m_links);
        delete wxFileSystem::RemoveHandler(m_memory);
    }

private:
    wxFileSystemHandler* m_memory;
    wxFileSystemHandler* m_links;
};

TEST(HyperlinkFSHandler, LinksOpenTheBrowserAndShowOnlyInMemoryPages)
{
    RecordingLauncher browser;
    LinkFileSystem handlers;
    wxMemoryFSHandler::AddFile("page.htm", "<p>in memory</p>");
    wxFileSystem fs;

    std::unique_ptr<wxFSFile> plain(fs.OpenFile("http://example.org/a<b>"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetMimeType(), "text/html");
    // The address becomes part of an HTML page, so its angle brackets must arrive escaped, or <b>
    // would act as a tag.
    EXPECT_EQ(ReadAll(plain.get()), "<p>http://example.org/a&lt;b&gt; was opened in your default browser</p>");

    // The part after the question mark names the page to show: memory%3Apage.htm is decoded to
    // memory:page.htm, and that page replaces the notice about the browser.
    std::unique_ptr<wxFSFile> page(fs.OpenFile("http://example.org/go?memory%3Apage.htm"));
    ASSERT_TRUE(page);
    EXPECT_EQ(ReadAll(page.get()), "<p>in memory</p>");

    // A query naming a local file gives nothing, though the browser still opens.
    const TempFolder folder;
    WriteBytes(folder.File("secret.txt"), "secret");
    std::unique_ptr<wxFSFile> local(fs.OpenFile("http://example.org/go?" + folder.File("secret.txt")));
    EXPECT_FALSE(local);
    std::unique_ptr<wxFSFile> scheme(fs.OpenFile("http://example.org/go?file://" + folder.File("secret.txt")));
    EXPECT_FALSE(scheme);
    // One launch for each of the four OpenFile calls, including the two that returned no file.
    EXPECT_EQ(browser.opened.size(), 4u);
    wxMemoryFSHandler::RemoveFile("page.htm");

    wxHyperlinkFSHandler handler;
    EXPECT_TRUE(handler.CanOpen("http://example.org/x#part"));
    // The handler takes http only, although wxHyperLink::OpenURL accepts ftp as well.
    EXPECT_FALSE(handler.CanOpen("ftp://example.org/x"));
    // StripLocation drops the scheme and the anchor, puts exactly two slashes in front, and adds a
    // closing slash when nothing follows the host: http:host gives //host/, while //path/x already
    // has its slash and gets no other.
    EXPECT_EQ(wxHyperlinkFSHandler::StripLocation("http://example.org#top"), "//example.org/");
    EXPECT_EQ(wxHyperlinkFSHandler::StripLocation("http:/path/x"), "//path/x");
    EXPECT_EQ(wxHyperlinkFSHandler::StripLocation("http:host"), "//host/");
}

TEST(InterfaceLanguages, OnlyLanguagesWithBothCataloguesUnderTheScannedFolder)
{
    const TempFolder folder;
    const std::string locale = folder.File("locale");
    for (const char* dir : {"de", "fr", "xx"})
        std::filesystem::create_directories(locale + "/" + dir);
    // The files hold a single byte and are no real catalogues, so their presence alone decides. Of
    // the three folders only de passes: fr lacks wx.mo, and xx has both files but is no known
    // language code.
    WriteBytes(locale + "/de/PL.mo", "x");
    WriteBytes(locale + "/de/wx.mo", "x");
    WriteBytes(locale + "/fr/PL.mo", "x");
    WriteBytes(locale + "/xx/PL.mo", "x");
    WriteBytes(locale + "/xx/wx.mo", "x");

    LanguageTable table;
    ScanInterfaceLanguages(table, locale);  // the current folder is elsewhere
    // German from the scan, and English, which needs no folder.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table["English"], wxLANGUAGE_ENGLISH);
    EXPECT_EQ(table["German"], wxLANGUAGE_GERMAN);

    // Without catalogues English is still there to choose back.
    LanguageTable none;
    ScanInterfaceLanguages(none, folder.File("missing"));
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none["English"], wxLANGUAGE_ENGLISH);

    EXPECT_EQ(LanguageCode(wxLANGUAGE_GERMAN), "de");
    // The region is dropped: Austrian German shares the code, and so the catalogue folder, of
    // German.
    EXPECT_EQ(LanguageCode(wxLANGUAGE_GERMAN_AUSTRIAN), "de");
}

TEST(ImageFS, PicturesLoadThroughTheFileSystem)
{
    LinkFileSystem handlers;
    wxImage picture(3, 2);
    picture.SetRGB(0, 0, 10, 20, 30);
    // PNG loses nothing, so the pixel set above can be compared exactly after loading.
    wxMemoryFSHandler::AddFile("pic.png", picture, wxBITMAP_TYPE_PNG);
    wxImageFS image("memory:pic.png", wxBITMAP_TYPE_ANY);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetRed(0, 0), 10);
    wxBitmapFS bitmap("memory:pic.png");
    EXPECT_EQ(bitmap.GetSize(), wxSize(3, 2));
    wxBitmapFS missing;
    EXPECT_FALSE(missing.LoadFile("memory:none.png"));
    EXPECT_FALSE(missing.IsOk());
    wxMemoryFSHandler::RemoveFile("pic.png");
}

// A picture packed (deflated) in an archive, as the program's resources
// are: the archive's stream cannot seek, and the toolkit cannot tell a
// format on such a stream ("Can't automatically determine the image format
// for non-seekable input." in an error box). It loads, and nothing is
// logged.
TEST(ImageFS, PicturesLoadFromAnArchivesEntriesThatCannotSeek)
{
    TempFolder folder;
    const std::string archive = folder.File("pictures.zip");
    wxImage picture(40, 30);
    picture.SetRGB(wxRect(0, 0, 40, 30), 200, 100, 50);
    picture.SetRGB(5, 7, 1, 2, 3);
    {
        // The streams live in a block of their own so that the archive is closed on disk before it
        // is read. The zip stream is declared after the file stream it writes to, and is therefore
        // destroyed first.
        wxMemoryOutputStream png;
        ASSERT_TRUE(picture.SaveFile(png, wxBITMAP_TYPE_PNG));
        wxFFileOutputStream file(archive);
        wxZipOutputStream zip(file);
        ASSERT_TRUE(zip.PutNextEntry("pic.png"));
        wxMemoryInputStream bytes(png);
        zip.Write(bytes);
        // Close writes the archive's central directory, which must be there for its entries to be
        // found.
        ASSERT_TRUE(zip.Close());
    }
    EnsureArchiveHandler();
    EnsureArchiveHandler();  // a second call adds no second handler
    // The archive's path, then #zip: and the name of the entry inside it.
    const wxString location = wxString::FromUTF8(archive) + "#zip:pic.png";
    {
        wxFileSystem fs;
        std::unique_ptr<wxFSFile> file(fs.OpenFile(location));
        ASSERT_TRUE(file && file->GetStream());
        ASSERT_FALSE(file->GetStream()->IsSeekable()) << "the entry is read as the program reads its resources";
    }
    wxLogBuffer logged;
    wxLog* previous = wxLog::SetActiveTarget(&logged);
    wxImageFS image(location, wxBITMAP_TYPE_ANY);
    wxBitmapFS bitmap(location);
    // The old target returns before the first assertion: a failing ASSERT leaves the function, and
    // the log would go on pointing at the dead local buffer.
    wxLog::SetActiveTarget(previous);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), wxSize(40, 30));
    // The one odd pixel at (5, 7) shows that the position is kept; (20, 20) samples the plain
    // fill.
    EXPECT_EQ(image.GetRed(5, 7), 1);
    EXPECT_EQ(image.GetGreen(20, 20), 100);
    EXPECT_TRUE(bitmap.IsOk());
    EXPECT_EQ(logged.GetBuffer(), wxString()) << "nothing is logged";
    // An entry that is no picture is a false answer.
    wxImage none;
    wxMemoryInputStream text("not a picture", 13);
    wxLogNull quiet;
    EXPECT_FALSE(LoadImageFromStream(none, text));
}

}  // namespace
