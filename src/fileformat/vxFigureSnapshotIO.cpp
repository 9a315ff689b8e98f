#include "fileformat/vxFigureSnapshotIO.h"

#include <wx/intl.h>

#include "fileformat/vxAngleModeCheck.h"
#include "fileformat/vxDocIO.h"

namespace {

std::u16string FromLittleEndian(const std::string& bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

// The figure text that write gives; empty when it fails.
void WriteWith(vxDoc& doc, std::u16string& text, bool (*write)(vxDoc&, std::string&))
{
    text.clear();
    std::string bytes;
    if (write(doc, bytes))
        text = FromLittleEndian(bytes);
}

} // namespace

void vxFigureSnapshotIO::Write(vxDoc& doc, std::u16string& text) { WriteWith(doc, text, &vxDocIO::WriteSnapshotText); }

void vxFigureSnapshotIO::WriteFile(vxDoc& doc, std::u16string& text) { WriteWith(doc, text, &vxDocIO::WriteFileText); }

bool vxFigureSnapshotIO::Read(vxDoc& doc, std::u16string_view text, Contents& into)
{
    // The text is checked whole by ReadText before anything is read. What
    // the reader sets on the document itself beside the contents.
    const std::int32_t mode = doc.documentMode;
    const std::u16string header = doc.documentHeader, footer = doc.documentFooter;
    const vxAppletSettings applet = doc.GetAppletSettings();
    const vxHtmlSettings html = doc.GetHtmlSettings();
    const wxPageSetupDialogDataEx page = doc.GetPageSetupData();
    doc.documentHeader.clear();
    doc.documentFooter.clear();
    doc.ExchangeContents(into);
    // The snapshot lists each item once: two items of the same quantity (a
    // measurement beside an annotation of it) are two elements and come back
    // as two, where the adding operations would answer the first for the
    // second and give it the second's place and style.
    const bool searching = doc.IsEquivalenceSearchSuspended();
    doc.SuspendEquivalenceSearch(true);
    const bool read = vxDocIO::ReadText(doc, text);
    doc.SuspendEquivalenceSearch(searching);
    doc.ExchangeContents(into);
    if (!read) {
        doc.documentMode = mode;
        doc.documentHeader = header;
        doc.documentFooter = footer;
        doc.GetAppletSettings() = applet;
        doc.GetHtmlSettings() = html;
        doc.GetPageSetupData() = page;
    }
    return read;
}

void vxRegisterFileFormat()
{
    vxDoc::SetSnapshotIO(std::make_shared<vxFigureSnapshotIO>());
    vxDoc::SetFileAngleModeCheck([](vxDoc& doc, const std::u16string& text, bool& keep) {
        return vxDocIO::CheckFileAngleMode(doc, std::u16string_view(text), keep);
    });
}
