// The document element and its sections, loading and saving: the structure
// of the three text forms, exact round trips of the document-level data,
// outside tools on what is written, hostile files, failing saves and pastes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <wx/dataobj.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include "ExternalTools.h"
#include "FigureStepsTestSupport.h"
#include "FigureTextSupport.h"
#include "FileFormatTestSupport.h"
#include "ValueElementsTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocXmlCommand.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxDocXmlParser.h"
#include "numeric/s_vector.h"
#include "toolkit/WxText.h"

namespace {

namespace fs = std::filesystem;

struct TempFolder {
    fs::path path;
    TempFolder()
    {
        path = fs::temp_directory_path() / ("pl-ff-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
        fs::create_directories(path);
    }
    ~TempFolder()
    {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(path);
    }
    wxString operator/(const char* name) const { return wxString((path / name).string()); }
    std::size_t Count() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {})); }
};

std::string ReadAll(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.fn_str(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Utf8(const std::u16string& text) { return std::string(ToWxString(text).utf8_str()); }

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The plain file text (UTF-8 for searching) of the document.
std::string FileText(vxDoc& doc)
{
    wxMemoryOutputStream memory;
    vxDocIO::SetXmlSwitch(true);
    EXPECT_TRUE(vxDocIO::SaveDocument(doc, memory, false));
    vxDocIO::SetXmlSwitch(false);
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return Utf8(Utf16(bytes, 2));
}

std::string SnapshotBytes(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteSnapshotText(doc, bytes));
    return Utf8(Utf16(bytes, 0));
}

using figsteps::FillDocument;

} // namespace

TEST(DocumentSections, EmptyDocumentFileSnapshotAndClipboardForms)
{
    vxDoc doc;
    const std::string file = FileText(doc);
    EXPECT_EQ(file.rfind("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<vx app=\"Pentaline\" version=\"3.0.35\">", 0), 0u);
    EXPECT_NE(file.find("<document name=\"\" id=\"0\" type=\"geometry\""), std::string::npos);
    for (const char* title : {"points", "lines", "functions", "loci", "arcs", "polyline collections", "polygons",
                              "envelope", "constraints", "mechanics inputs", "annotation", "transformations",
                              "measurements", "mechanics outputs", "expressions", "labels", "plots and tables"})
        EXPECT_EQ(Count(file, std::string("<!--*** ") + title + " ***-->"), 1u) << title;
    EXPECT_EQ(Count(file, "<settings index="), 36u);
    EXPECT_NE(file.find("<settings index=\"35\">"), std::string::npos);
    EXPECT_EQ(Count(file, "<axis_properties"), 1u);
    EXPECT_EQ(Count(file, "<variables/>"), 1u);
    for (const char* part : {"<page_settings ", "<applet_settings ", "<html_settings "})
        EXPECT_EQ(Count(file, part), 1u) << part;
    EXPECT_EQ(Count(file, "document_header"), 0u);

    const std::string snapshot = SnapshotBytes(doc);
    EXPECT_EQ(Count(snapshot, "<settings "), 0u);
    EXPECT_EQ(Count(snapshot, "page_settings"), 0u);
    EXPECT_EQ(Count(snapshot, "<!--*** points ***-->"), 1u);

    wxCustomDataObject data(wxDataFormat("XML"));
    ASSERT_TRUE(vxDocIO::CopyToClipboard(doc, data));
    const std::string clip = Utf8(Utf16(std::string(static_cast<const char*>(data.GetData()), data.GetSize()), 0));
    EXPECT_NE(clip.find("<function_variables/>"), std::string::npos);
    EXPECT_EQ(Count(clip, "<variables"), 2u);
    EXPECT_EQ(Count(clip, "html_settings"), 0u);
}

// save → load → save gives the same text; the document-level data survive.
TEST(DocumentSections, FileRoundTripKeepsEveryDocumentLevelPart)
{
    TempFolder folder;
    vxDoc source;
    FillDocument(source);
    const wxString path = folder / "figure.qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(source, path, error)) << error;
    vxDoc target;
    ASSERT_TRUE(vxDocIO::LoadDocument(target, path, true));
    EXPECT_EQ(target.GetTitle(), "figure.qv");
    const vxVariable& a = target.GetVariables().GetVariable(u"a");
    EXPECT_DOUBLE_EQ(a.value.GetValue().value, 1.25);
    EXPECT_DOUBLE_EQ(a.minimum.value, -3.0);
    EXPECT_DOUBLE_EQ(a.maximum.value, 7.5);
    EXPECT_TRUE(a.flag);
    EXPECT_EQ(a.animationMode, 3);
    EXPECT_EQ(a.stepsDivisor, 9);
    EXPECT_EQ(target.documentHeader, u"First line & <more>\n  second line");
    EXPECT_EQ(target.documentFooter, u"Footer 'quoted'");
    EXPECT_EQ(target.GetAppletSettings().width, 640);
    EXPECT_FALSE(target.GetAppletSettings().autoScale);
    EXPECT_EQ(target.GetAppletSettings().header, "Tab\there");
    EXPECT_EQ(target.GetAppletSettings().inputs.at(u"a").label, u"Side a");
    EXPECT_EQ(target.GetAppletSettings().outputs.at(u"a").label, u"Result a");
    EXPECT_EQ(target.GetHtmlSettings().header, wxString("Kopf\nzweite Zeile \u00e9"));
    EXPECT_FALSE(target.GetHtmlSettings().outputForms.at(u"Maple"));
    EXPECT_TRUE(target.GetHtmlSettings().outputForms.at(u"Maxima"));
    EXPECT_EQ(target.GetPageSetupData().GetMarginTopLeft(), wxPoint(12, 17));
    // The title comes from the file name; everything else is the same text.
    target.SetTitle(source.GetTitle());
    target.SetFilename(source.GetFilename());
    EXPECT_EQ(FileText(target), FileText(source));
    // The file holds the very doubles, as the snapshot does.
    EXPECT_EQ(SnapshotBytes(target), SnapshotBytes(source));
}

// Every saved file inflates with zlib-flate, its text passes xmllint; gzip
// and Python's zlib at levels 1 and 9 give files that load alike.
TEST(DocumentSections, OutsideToolsReadWhatIsWrittenAndWriteWhatIsRead)
{
    if (!HasTool("zlib-flate") || !HasTool("xmllint") || !HasTool("iconv") || !HasTool("python3") || !HasTool("gzip"))
        GTEST_SKIP() << "zlib-flate, xmllint, iconv, gzip or python3 missing";
    TempFolder folder;
    vxDoc source;
    FillDocument(source);
    const wxString path = folder / "figure.qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(source, path, error));
    const std::string p = std::string(path.fn_str());
    EXPECT_EQ(RunCommand("zlib-flate -uncompress < '" + p + "' > '" + p + ".txt' && iconv -f UTF-16 -t UTF-8 '" + p +
                         ".txt' > /dev/null && xmllint --noout '" + p + ".txt' && echo ok"),
              "ok\n");
    const std::string gz = std::string((folder / "g.qv").fn_str());
    RunCommand("gzip -c < '" + p + ".txt' > '" + gz + "'");
    for (const char* level : {"1", "9"})
        RunCommand(std::string("python3 -c \"import zlib,sys;open(sys.argv[2],'wb').write(zlib.compress(open(sys.argv[1],'rb').read(),") +
                   level + "))\" '" + p + ".txt' '" + p + level + "'");
    for (const std::string& other : {gz, p + "1", p + "9"}) {
        vxDoc loaded;
        ASSERT_TRUE(vxDocIO::LoadDocument(loaded, wxString(other), true)) << other;
        EXPECT_EQ(loaded.documentHeader, source.documentHeader);
        EXPECT_DOUBLE_EQ(loaded.GetVariables().GetVariable(u"a").maximum.value, 7.5);
    }
}

TEST(DocumentSections, PlainAndCompressedNames)
{
    TempFolder folder;
    vxDoc doc;
    FillDocument(doc);
    wxString error;
    EXPECT_TRUE(vxDocIO::IsCompressedName("figure.qv"));
    EXPECT_TRUE(vxDocIO::IsCompressedName("figure"));
    EXPECT_TRUE(vxDocIO::IsCompressedName("a.xml.qv"));
    EXPECT_FALSE(vxDocIO::IsCompressedName("figure.XML"));
    // Refused before any file is touched.
    WriteAll(folder / "figure.XML", "old");
    EXPECT_FALSE(vxDocIO::SaveDocumentFile(doc, folder / "figure.XML", error));
    EXPECT_EQ(ReadAll(folder / "figure.XML"), "old");
    vxDocIO::SetXmlSwitch(true);
    EXPECT_TRUE(vxDocIO::SaveDocumentFile(doc, folder / "figure.XML", error));
    vxDocIO::SetXmlSwitch(false);
    const std::string plain = ReadAll(folder / "figure.XML");
    EXPECT_EQ(plain.substr(0, 6), std::string("\xFF\xFE\x3C\x00\x3F\x00", 6));
    vxDoc read;
    EXPECT_TRUE(vxDocIO::LoadDocument(read, folder / "figure.XML", false));
    EXPECT_EQ(read.documentFooter, doc.documentFooter);
    // The wrong reading of either name fails.
    vxDoc wrong;
    EXPECT_FALSE(vxDocIO::LoadDocument(wrong, folder / "figure.XML", true));
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(doc, folder / "f.qv", error));
    EXPECT_FALSE(vxDocIO::LoadDocument(wrong, folder / "f.qv", false));
    // The convert switch leaves the inflated bytes beside the file.
    vxDocIO::SetConvertSwitch(true);
    EXPECT_TRUE(vxDocIO::LoadDocument(read, folder / "f.qv", true));
    vxDocIO::SetConvertSwitch(false);
    const std::string copy = ReadAll(folder / "f.qv.xml");
    EXPECT_EQ(copy.substr(0, 6), std::string("\xFF\xFE\x3C\x00\x3F\x00", 6));
    EXPECT_EQ(read.GetTitle(), "f.qv");
}

// The saved figure's text as gzip data whose CRC is wrong.
std::string GzipWithWrongCrc(const std::string& zlibBytes)
{
    wxMemoryInputStream in(zlibBytes.data(), zlibBytes.size());
    wxZlibInputStream inflate(in, wxZLIB_ZLIB);
    std::string text;
    char chunk[4096];
    while (inflate.Read(chunk, sizeof chunk).LastRead() > 0)
        text.append(chunk, inflate.LastRead());
    wxMemoryOutputStream memory;
    {
        wxZlibOutputStream gzip(memory, -1, wxZLIB_GZIP);
        gzip.Write(text.data(), text.size());
    }
    std::string out(memory.GetLength(), '\0');
    memory.CopyTo(out.data(), out.size());
    out[out.size() - 8] = static_cast<char>(out[out.size() - 8] ^ 0x40);
    return out;
}

// A damaged file gives false and leaves the open document as it was.
TEST(DocumentSections, HostileFilesLeaveTheDocumentUnchanged)
{
    TempFolder folder;
    vxDoc good;
    FillDocument(good);
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(good, folder / "good.qv", error));
    const std::string packed = ReadAll(folder / "good.qv");
    std::string wrongAdler = packed;
    wrongAdler.back() = static_cast<char>(wrongAdler.back() ^ 1);
    auto plainFile = [](const std::u16string& text) {
        std::string bytes("\xFF\xFE", 2);
        for (char16_t c : text) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
        return bytes;
    };
    std::string deep;
    for (int i = 0; i < 3000; ++i)
        deep += "<a>";
    const std::pair<const char*, std::string> cases[] = {
        {"cut.qv", packed.substr(0, packed.size() / 2)},
        {"adler.qv", wrongAdler},
        {"plain.qv", plainFile(u"<vx><document/></vx>")},
        {"doctype.xml", plainFile(u"<!DOCTYPE vx [<!ENTITY e \"x\">]><vx><document_header>&e;</document_header></vx>")},
        {"junk.xml", "\x01\x02junk"},
        {"deep.xml", deep},
        {"surrogate.xml", plainFile(u"<vx><document_header>\xD800</document_header></vx>")},
        {"unclosed.xml", plainFile(u"<vx><document_header>new</document_header>")},
        {"root.xml", plainFile(u"<?xml version=\"1.0\"?><!-- <vx> --><figure><vx><document_header>new</document_header></vx></figure>")},
        {"gzipcrc.qv", GzipWithWrongCrc(packed)},
    };
    vxDoc doc;
    FillDocument(doc);
    const std::string before = SnapshotBytes(doc);
    for (const auto& [name, bytes] : cases) {
        WriteAll(folder / name, bytes);
        EXPECT_FALSE(vxDocIO::LoadDocument(doc, folder / name, vxDocIO::IsCompressedName(name))) << name;
        EXPECT_EQ(SnapshotBytes(doc), before) << name;
    }
}

namespace {

// A byte stream that fails after n bytes.
class FailingStream : public wxOutputStream {
public:
    explicit FailingStream(std::size_t limit) : limit_(limit) {}

protected:
    size_t OnSysWrite(const void*, size_t size) override
    {
        if (written_ + size > limit_) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        written_ += size;
        return size;
    }

private:
    std::size_t limit_;
    std::size_t written_ = 0;
};

} // namespace

TEST(DocumentSections, FailingSavesSaySoAndKeepTheOldFile)
{
    vxDoc doc;
    FillDocument(doc);
    for (std::size_t limit : {0, 10, 1000}) {
        FailingStream failing(limit);
        EXPECT_FALSE(vxDocIO::SaveDocument(doc, failing, true)) << limit;
    }
    // A name that is a folder cannot be replaced: the save says so and
    // leaves nothing behind (a read-only folder would not stop root).
    TempFolder folder;
    wxString error;
    WriteAll(folder / "kept.qv", "old bytes");
    fs::create_directories(folder.path / "taken.qv");
    EXPECT_FALSE(vxDocIO::SaveDocumentFile(doc, folder / "taken.qv", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(vxDocIO::SaveDocumentFile(doc, folder / "missing/x.qv", error));
    EXPECT_EQ(ReadAll(folder / "kept.qv"), "old bytes");
    EXPECT_EQ(folder.Count(), 2u);
}

TEST(DocumentSections, SaveThroughTheDocumentReplacesWholeOrNotAtAll)
{
    TempFolder folder;
    vxDoc doc;
    const wxString path = folder / "figure.qv";
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(ReadAll(path).empty());
    EXPECT_EQ(doc.GetFilename(), path);
    // A name that is a folder: the save fails, the name stays the old one,
    // nothing is left behind.
    fs::create_directories(folder.path / "taken.qv");
    wxLogNull quiet;
    EXPECT_FALSE(doc.OnSaveDocument(folder / "taken.qv"));
    EXPECT_EQ(doc.GetFilename(), path);
    EXPECT_EQ(folder.Count(), 2u);
}

TEST(DocumentSections, PasteOfTheOtherDocumentKindIsRefused)
{
    vxDoc graph;
    graph.documentMode = 1;
    std::string bytes;
    ASSERT_TRUE(vxDocIO::WriteSnapshotText(graph, bytes));
    vxDoc target;
    target.AddPointAtPosition(s_point(1, 2), SCReal(0.001));
    wxString message;
    EXPECT_FALSE(vxDocIO::PasteBytes(target, bytes.data(), bytes.size(), message, true));
    EXPECT_EQ(message, "Copy and paste between geometry and graph documents is not supported");
    vxDocXmlParser parser(&target, true);
    EXPECT_FALSE(parser.ParseBuffer(bytes.data(), bytes.size()));
    EXPECT_EQ(parser.GetErrorCode(), 2);
    EXPECT_EQ(target.documentMode, 0);
    // An empty document takes the pasted kind.
    vxDoc empty;
    EXPECT_TRUE(vxDocIO::PasteBytes(empty, bytes.data(), bytes.size(), message, true));
    EXPECT_EQ(empty.documentMode, 1);
    const std::string junk = "<vx";
    EXPECT_FALSE(vxDocIO::PasteBytes(empty, junk.data(), junk.size(), message, true));
    EXPECT_EQ(message, "Parse error");
}

// A paste keeps the target's own variable settings; a file read whole
// replaces them.
TEST(DocumentSections, MergeKeepsTheTargetsVariables)
{
    vxDoc source;
    FillDocument(source);
    std::string bytes;
    ASSERT_TRUE(vxDocIO::WriteSnapshotText(source, bytes));
    vxDoc target;
    vxVariable mine(SCName::ConstructText(u"z"), SymScalar::ConstructReal(SCReal(4.0)), true);
    mine.maximum = SCReal(99.0);
    target.GetVariables().entries[u"z"] = mine;
    vxDocXmlParser parser(&target, true);
    EXPECT_TRUE(parser.ParseBuffer(bytes.data(), bytes.size()));
    EXPECT_DOUBLE_EQ(target.GetVariables().GetVariable(u"z").maximum.value, 99.0);
    EXPECT_DOUBLE_EQ(target.GetVariables().GetVariable(u"a").maximum.value, 7.5);
}

// snapshot → restore → snapshot gives the same text; the command holds it
// compressed, without byte-order mark; a damaged one restores nothing.
TEST(DocumentSections, SnapshotThroughTheUndoCommand)
{
    vxDoc doc;
    FillDocument(doc);
    vxDocXmlCommand command(true, "Step", &doc);
    ASSERT_TRUE(vxDocIO::WriteSnapshot(doc, command));
    EXPECT_TRUE(command.HasCompressed());
    const std::uint8_t* text = command.GetXml();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text), 4), std::string("\x3C\x00\x3F\x00", 4));
    vxDoc fresh;
    ASSERT_TRUE(vxDocIO::RestoreSnapshot(fresh, command));
    EXPECT_EQ(SnapshotBytes(fresh), SnapshotBytes(doc));
    EXPECT_EQ(fresh.GetVariables().GetVariable(u"a").animationMode, 3);

    const std::string before = SnapshotBytes(fresh);
    const std::uint8_t junk[] = {0x78, 0x9c, 0x01, 0x02};
    command.ReplaceCompressedForTesting(junk, sizeof junk);
    EXPECT_FALSE(vxDocIO::RestoreSnapshot(fresh, command));
    EXPECT_EQ(SnapshotBytes(fresh), before);
}

// A plain file in UTF-8 (written by another tool) reads like the UTF-16 one.
TEST(DocumentSections, PlainUtf8FileLoads)
{
    TempFolder folder;
    WriteAll(folder / "u.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vx><document><document_footer>\xC3\xA9t\xC3\xA9</document_footer></document></vx>");
    vxDoc doc;
    ASSERT_TRUE(vxDocIO::LoadDocument(doc, folder / "u.xml", false));
    EXPECT_EQ(doc.documentFooter, u"\u00e9t\u00e9");
}

// A save never writes what the reader refuses. A figure file holding a
// position beyond the range typed values keep to is refused on opening,
// where it used to open and then save "inf" or "nan"; a figure holding a
// number that is not finite (here a distance measured to a point at 1e308,
// which only the engine itself can place there) is not saved, with the
// reason, by each way of saving, and the previous file stays.
TEST(DocumentSections, NoSaveWritesANumberTheReaderRefuses)
{
    auto pointAt = [](const char* x) {
        return u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><vx><document><point name=\"A\" id=\"1\" index=\"0\" "
               u"x=\"1.0\" y=\"2.0\"/><point name=\"B\" id=\"2\" index=\"1\" x=\"" +
               ToU16String(wxString(x)) + u"\" y=\"2.0\"/><line_segment id=\"3\" index=\"2\" pt1=\"1\" pt2=\"2\"/>"
               u"</document></vx>";
    };
    {
        vxDoc doc;
        EXPECT_TRUE(vxDocIO::ReadText(doc, pointAt("1e150")));
        std::string bytes;
        EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
        for (const char* beyond : {"1e308", "-1e151", "1.7976931348623157e308"}) {
            vxDoc refused;
            EXPECT_FALSE(vxDocIO::ReadText(refused, pointAt(beyond))) << beyond;
            EXPECT_NE(refused.GetReadRefusal().Find("beyond what a figure can hold"), wxNOT_FOUND) << beyond;
        }
        // The document's own open says why.
        TempFolder folder;
        vxDoc opened;
        std::string file("\xFF\xFE", 2);
        for (char16_t c : pointAt("1e308")) {
            file.push_back(static_cast<char>(c & 0xFF));
            file.push_back(static_cast<char>(c >> 8));
        }
        EXPECT_FALSE(opened.OpenFigureBytes(file, folder / "far.xml"));
        EXPECT_NE(opened.GetLastOpenError().Find("beyond"), wxNOT_FOUND) << opened.GetLastOpenError();
    }

    vxDoc doc;
    const vxItemShared a = figsteps::Point(doc, 1.0, 2.0), b = figsteps::Point(doc, 1e308, 2.0);
    doc.AddDistanceMeasure(a, b, 0, nullptr, nullptr, false);
    ASSERT_TRUE(valuefig::Settle(doc));
    std::string bytes;
    EXPECT_FALSE(vxDocIO::WriteFileText(doc, bytes));
    EXPECT_NE(doc.GetSaveRefusal().Find("not finite"), wxNOT_FOUND) << doc.GetSaveRefusal();
    // Undo snapshots keep the figure as it is: a restore is no file.
    EXPECT_TRUE(vxDocIO::WriteSnapshotText(doc, bytes));

    TempFolder folder;
    WriteAll(folder / "kept.qv", "old bytes");
    wxString error;
    EXPECT_FALSE(vxDocIO::SaveDocumentFile(doc, folder / "kept.qv", error));
    EXPECT_NE(error.Find("not finite"), wxNOT_FOUND) << error;
    wxMemoryOutputStream memory;
    EXPECT_FALSE(vxDocIO::SaveDocument(doc, memory, true));
    {
        wxLogNull quiet;
        EXPECT_FALSE(doc.OnSaveDocument(folder / "kept.qv"));
    }
    EXPECT_EQ(ReadAll(folder / "kept.qv"), "old bytes");
    EXPECT_EQ(folder.Count(), 1u);
    EXPECT_FALSE(doc.GetDocumentSaved());
}
