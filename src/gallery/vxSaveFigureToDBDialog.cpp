#include "gallery/vxSaveFigureToDBDialog.h"

#include <algorithm>
#include <stack>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataobj.h>
#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vxDialogResources.h"
#include "document/vxDoc.h"
#include "fileformat/vxDocIO.h"
#include "gallery/GalleryPicture.h"
#include "gallery/GalleryTempFolder.h"
#include "gallery/vxLoadFigureFromDBDialog.h"
#include "gallery/vxRepositoryHTTPConnection.h"
#include "toolkit/Base64.h"
#include "toolkit/Md5.h"
#include "toolkit/WxText.h"
#include "toolkit/wxXmlResourceEx.h"
#include "view/core/SymbolCharacterTable.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDataObjectFactory.h"
#include "view/core/vxDrawView.h"
#include "view/export/vxImageExport.h"

extern const char kGalleryResourcesXrc[];

// What a submission sends besides the name and texts: Base64 texts.
struct vxGallerySubmission {
    wxString name, header, footer;
    wxString figure, picture, smallPicture, thumbnail, emf, eps, clipboard;
};

namespace {

void ShowMessage(const wxString& text)
{
    wxMessageBox(text, _("Pentaline"), wxOK | wxCENTRE, nullptr);
}

wxString SubmissionFailedText()
{
    return _("Submission to the Figure Gallery failed, either the Figure Gallery is down, or you are not connected "
             "to the internet, please try again later.");
}

wxString Base64Of(const std::vector<unsigned char>& bytes)
{
    return bytes.empty() ? wxString() : Base64EncodeBytes(bytes.data(), static_cast<long>(bytes.size()));
}

std::vector<unsigned char> ReadBytes(const wxString& path)
{
    std::vector<unsigned char> bytes;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return bytes;
    const wxFileOffset length = file.Length();
    if (length <= 0)
        return bytes;
    bytes.resize(static_cast<std::size_t>(length));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        bytes.clear();
    return bytes;
}

// The whole figure in the "XML" clipboard format, written into an object of
// its own; the selection is put back as it was.
bool WriteFigureData(vxDoc& doc, wxCustomDataObject& data)
{
    vxItemWeakList selection;
    doc.GetSelection(selection);
    doc.SetItemsSelected(selection, false, false);
    const bool written = vxDocIO::CopyToClipboard(doc, data) && data.GetSize() > 0;
    doc.SetItemsSelected(selection, true, false);
    doc.SelectionChanged();
    return written;
}

}  // namespace

vxSaveFigureToDBDialog::vxSaveFigureToDBDialog(vxDrawView* view)
    : m_view(view), m_local(std::make_unique<vxLocalFigureRepository>(false))
{
}

vxSaveFigureToDBDialog::~vxSaveFigureToDBDialog()
{
    m_local.reset();
    m_categoryIds.clear();
}

wxString vxSaveFigureToDBDialog::GetFigureName() const
{
    return m_nameField != nullptr ? m_nameField->GetValue() : wxString();
}

wxString vxSaveFigureToDBDialog::GetFigureHeader() const
{
    return m_headerField != nullptr ? m_headerField->GetValue() : wxString();
}

wxString vxSaveFigureToDBDialog::GetFigureFooter() const
{
    return m_footerField != nullptr ? m_footerField->GetValue() : wxString();
}

bool vxSaveFigureToDBDialog::ShowAndSave()
{
    if (!LoadControls())
        return false;
    if (ShowModal() != wxID_OK)
        return false;
    for (;;) {
        if (Save())
            return true;
        if (ShowModal() != wxID_OK)
            return false;
    }
}

bool vxSaveFigureToDBDialog::LoadControls()
{
    if (m_loaded)
        return true;
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    if (loader == nullptr || !LoadDialogResources() ||
        !loader->LoadEmbedded(kGalleryResourcesXrc, "TEST_FIGURE_EXPORT", "pentaline-gallery.xrc"))
        return false;
    wxWindow* parent = nullptr;
    if (m_view != nullptr && m_view->GetCanvas() != nullptr)
        parent = wxGetTopLevelParent(m_view->GetCanvas());
    if (!loader->LoadDialog(this, parent, "TEST_FIGURE_EXPORT"))
        return false;
    m_loaded = true;
    m_nameField = dynamic_cast<wxTextCtrl*>(FindWindow(XRCID("EXPORT_TITLE_TEXT")));
    m_headerField = dynamic_cast<wxTextCtrl*>(FindWindow(XRCID("EXPORT_HEADER_TEXT")));
    m_footerField = dynamic_cast<wxTextCtrl*>(FindWindow(XRCID("EXPORT_FOOTER_TEXT")));
    m_categoryChoice = dynamic_cast<wxChoice*>(FindWindow(XRCID("EXPORT_CATEGORY")));
    m_explorerButton = dynamic_cast<wxButton*>(FindWindow(XRCID("OPEN_CATEGORY_EXPLORER")));
    m_submitBox = dynamic_cast<wxCheckBox*>(FindWindow(XRCID("SUBMIT_TO_FIGURE_GALLERY")));
    if (m_nameField != nullptr)
        m_nameField->SetWindowStyleFlag(m_nameField->GetWindowStyleFlag() | wxTE_PROCESS_ENTER);
    if (m_submitBox != nullptr) {
        m_submitBox->SetValue(false);
        // Without a server to submit to the box is off.
        vxGalleryServer server;
        wxString problem;
        const bool usable = ReadGalleryServer(false, server, problem);
        m_submitBox->Enable(usable);
        if (!usable)
            m_submitBox->SetToolTip(problem);
    }

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_saveButton = new wxButton(this, wxID_OK, wxGetTranslation("Save"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    m_cancelButton = new wxButton(this, wxID_CANCEL, wxGetTranslation("Cancel"), wxDefaultPosition, wxDefaultSize,
                                  0, wxDefaultValidator, "button");
    row->Add(m_saveButton, 0, wxRIGHT, 4);
    row->Add(m_cancelButton, 0);
    m_symbolPanel = loader->LoadPanel(this, "SYMBOL_NOTEBOOK");
    if (wxSizer* sizer = GetSizer()) {
        sizer->Add(3, 3);
        sizer->Add(3, 3);
        if (m_symbolPanel != nullptr)
            sizer->Add(m_symbolPanel, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, 4);
        sizer->Add(3, 3);
        sizer->Add(3, 3);
        sizer->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, 4);
        for (int i = 0; i < 4; ++i)
            sizer->Add(3, 3);
        Fit();
    }
    if (m_nameField == nullptr || m_headerField == nullptr || m_footerField == nullptr ||
        m_categoryChoice == nullptr || m_symbolPanel == nullptr)
        return false;

    Bind(wxEVT_MENU, &vxSaveFigureToDBDialog::OnCommand, this);
    Bind(wxEVT_BUTTON, &vxSaveFigureToDBDialog::OnCommand, this);
    m_nameField->Bind(wxEVT_TEXT_ENTER, &vxSaveFigureToDBDialog::OnNameEnter, this);
    for (wxTextCtrl* field : {m_nameField, m_headerField, m_footerField})
        field->Bind(wxEVT_SET_FOCUS, &vxSaveFigureToDBDialog::OnFieldFocus, this);
    m_lastField = m_nameField;
    FillCategoryChoice();
    return true;
}

void vxSaveFigureToDBDialog::FillCategoryChoice()
{
    m_categoryIds.clear();
    if (m_categoryChoice == nullptr)
        return;
    m_categoryChoice->Clear();
    struct Entry {
        std::int32_t id;
        wxString name, indent;
    };
    std::stack<Entry> pending;
    pending.push(Entry{0, wxString(), wxString()});
    // A tree deeper or wider than any gallery holds ends the walk.
    constexpr std::size_t kMaxListed = 100000;
    bool root = true;
    while (!pending.empty() && m_categoryIds.size() < kMaxListed) {
        const Entry entry = pending.top();
        pending.pop();
        if (!root) {
            m_categoryIds.push_back(entry.id);
            m_categoryChoice->Append(entry.indent + entry.name);
        }
        root = false;
        vxCategoryList children;
        m_local->GetSubcategories(children, static_cast<std::uint32_t>(std::max(entry.id, 0)));
        // By name ignoring case; of names equal so, the last fetched stays.
        std::vector<Entry> sorted;
        for (const auto& child : children) {
            if (!child || child->localId <= 0)
                continue;
            Entry next{child->localId, child->name, entry.indent + "   "};
            auto same = std::find_if(sorted.begin(), sorted.end(),
                                     [&](const Entry& e) { return e.name.CmpNoCase(next.name) == 0; });
            if (same != sorted.end())
                *same = next;
            else
                sorted.push_back(next);
        }
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Entry& a, const Entry& b) { return a.name.CmpNoCase(b.name) < 0; });
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
            pending.push(*it);
    }
    if (!m_categoryIds.empty())
        SelectRememberedCategory();
}

void vxSaveFigureToDBDialog::SelectRememberedCategory()
{
    const vxDoc* doc = m_view != nullptr ? m_view->GetDoc() : nullptr;
    const std::int32_t remembered = doc != nullptr ? doc->galleryCategoryId : 0;
    if (remembered != 0)
        SelectCategory(remembered);
    else if (m_categoryChoice != nullptr && !m_categoryIds.empty())
        m_categoryChoice->SetSelection(0);
}

void vxSaveFigureToDBDialog::SelectCategory(std::int32_t id)
{
    if (m_categoryChoice == nullptr || m_categoryIds.empty())
        return;
    const auto found = std::find(m_categoryIds.begin(), m_categoryIds.end(), id);
    m_categoryChoice->SetSelection(found == m_categoryIds.end() ? 0 : static_cast<int>(found - m_categoryIds.begin()));
}

void vxSaveFigureToDBDialog::OnNameEnter(wxCommandEvent&)
{
    // Enter in the name field does not close the dialog.
}

void vxSaveFigureToDBDialog::OnFieldFocus(wxFocusEvent& event)
{
    if (auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject()))
        m_lastField = field;
    event.Skip();
}

void vxSaveFigureToDBDialog::OnCommand(wxCommandEvent& event)
{
    if (m_explorerButton != nullptr && event.GetId() == m_explorerButton->GetId()) {
        OpenCategoryExplorer();
        event.Skip();
        return;
    }
    const char16_t symbol = SymbolCharacterTable::Get(event.GetId());
    if (symbol == 0) {
        event.Skip();
        return;
    }
    // Clicking a symbol button may take the focus from the field: then the
    // field that had it last takes the symbol.
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    if (field != m_nameField && field != m_headerField && field != m_footerField)
        field = m_lastField;
    if (field == nullptr) {
        event.Skip();
        return;
    }
    field->WriteText(wxString(wxUniChar(static_cast<unsigned>(symbol))));
    field->SetFocus();
}

void vxSaveFigureToDBDialog::OpenCategoryExplorer()
{
    bool picked = false;
    std::int32_t pickedId = 0;
    {
        vxLoadFigureFromDBDialog browser(m_view, true, false);
        picked = browser.Run();
        pickedId = browser.GetLastHistoryEntry().localId;
    }
    FillCategoryChoice();
    const auto listed = std::find(m_categoryIds.begin(), m_categoryIds.end(), pickedId);
    if (picked && listed != m_categoryIds.end())
        SelectCategory(pickedId);
    else if (!m_categoryIds.empty())
        SelectRememberedCategory();
}

wxString vxSaveFigureToDBDialog::EncodeCharacterReferences(const wxString& text)
{
    wxString encoded;
    for (const char16_t c : ToU16String(text)) {
        if (c < 256)
            encoded += wxUniChar(static_cast<unsigned>(c));
        else
            encoded << "&#x" << wxString::Format("%x", static_cast<unsigned>(c)) << ";";
    }
    return encoded;
}

bool vxSaveFigureToDBDialog::Save()
{
    vxDoc* doc = m_view != nullptr ? m_view->GetDoc() : nullptr;
    if (doc == nullptr)
        return true;
    const int selected = m_categoryChoice != nullptr ? m_categoryChoice->GetSelection() : wxNOT_FOUND;
    const std::int32_t categoryId =
        selected >= 0 && static_cast<std::size_t>(selected) < m_categoryIds.size() ? m_categoryIds[selected] : 0;
    doc->galleryCategoryId = categoryId;
    const wxString name = GetFigureName(), header = GetFigureHeader(), footer = GetFigureFooter();

    const std::uint32_t existing =
        m_local->FindFigureId(name, static_cast<std::uint32_t>(std::max(categoryId, 0)), true);
    if (existing != 0 &&
        wxMessageBox(_("A Figure of that name already exists, replace it with this one?"), _("Pentaline"),
                     wxYES_NO | wxCENTRE, this) != wxYES)
        return false;

    doc->galleryName = ToU16String(name);
    doc->documentFooter = ToU16String(footer);
    doc->documentHeader = ToU16String(header);
    // The save changes nothing of the document but the four gallery values
    // above (no undo step): the figure is written out from memory, never
    // saved under a name of its own, and the selection is put back.
    GalleryTempFolder folder;
    const bool submitting = m_submitBox != nullptr && m_submitBox->IsEnabled() && m_submitBox->GetValue();
    vxGallerySubmission submission;

    // The pictures: the whole figure fitted to 688 x 585, half and a
    // quarter of it.
    std::vector<unsigned char> picture;
    wxImage image;
    const wxString picturePath = folder.NewPath("picture", ".png");
    if (!picturePath.empty() && m_view->ExportVisibleAreaImage(picturePath, 688, 585, kImageTypePNG)) {
        picture = ReadBytes(picturePath);
        image = DecodeGalleryImage(picture.data(), picture.size());
    }
    submission.picture = Base64Of(picture);
    if (image.IsOk()) {
        submission.smallPicture =
            Base64Of(EncodeScaledPng(image, std::max(1, image.GetWidth() / 2), std::max(1, image.GetHeight() / 2)));
        submission.thumbnail =
            Base64Of(EncodeScaledPng(image, std::max(1, image.GetWidth() / 4), std::max(1, image.GetHeight() / 4)));
    }

    if (submitting) {
        wxMemoryOutputStream file;
        if (vxDocIO::SaveDocument(*doc, file, true) && file.GetLength() > 0) {
            std::vector<unsigned char> bytes(file.GetLength());
            file.CopyTo(bytes.data(), bytes.size());
            submission.figure = Base64Of(bytes);
        }
        const wxString emfPath = folder.NewPath("figure", ".emf");
        if (!emfPath.empty() && m_view->ExportFigureEMF(emfPath))
            submission.emf = Base64Of(ReadBytes(emfPath));
        const wxString epsPath = folder.NewPath("figure", ".eps");
        if (!epsPath.empty() && m_view->ExportFigureEPS(epsPath))
            submission.eps = Base64Of(ReadBytes(epsPath));
    }
    folder.Remove();

    // The document data, without the clipboard.
    wxCustomDataObject data(MakeXmlDataFormat());
    bool stored = false;
    const bool made = WriteFigureData(*doc, data);
    if (made) {
        submission.clipboard = Base64EncodeBytes(data.GetData(), static_cast<long>(data.GetSize()));
        vxRepositoryFigure record;
        record.name = name;
        record.header = header;
        record.footer = footer;
        record.SetFigureData(data.GetData(), data.GetSize());
        if (image.IsOk())
            record.image = wxBitmap(image);
        record.hashCode = Md5HexOfText(submission.clipboard);
        record.localParentId = categoryId;
        if (!picture.empty()) {
            record.imageData = std::make_unique<unsigned char[]>(picture.size());
            std::copy(picture.begin(), picture.end(), record.imageData.get());
            record.imageDataSize = static_cast<std::int32_t>(picture.size());
        }
        record.userCreated = true;
        stored = existing != 0 ? m_local->ReplaceFigure(record, true, existing)
                               : m_local->addFigureToRepository(record, true);
    }

    if (submitting && made) {
        submission.name = name;
        submission.header = header;
        submission.footer = footer;
        Submit(categoryId, submission);
    }
    ShowMessage(stored ? _("Figure successfully saved to local figure gallery")
                       : _("Unfortunately, the attempt to save this as a template has failed, we apologize for the "
                           "inconvenience."));
    return true;
}

void vxSaveFigureToDBDialog::Submit(std::int32_t categoryId, const vxGallerySubmission& submission)
{
    vxRepositoryHTTPConnection connection;
    connection.onlineLibrary = false;
    if (!connection.ConnectToGallery()) {
        ShowMessage(SubmissionFailedText());
        return;
    }
    connection.UseFormContentType();
    connection.AddFormField("name", EncodeCharacterReferences(submission.name));
    connection.AddFormField("footer", EncodeCharacterReferences(submission.footer));
    connection.AddFormField("header", EncodeCharacterReferences(submission.header));
    connection.AddFormField("figureData", submission.figure);
    connection.AddFormField("imageData", submission.picture);
    connection.AddFormField("smallImageData", submission.smallPicture);
    connection.AddFormField("thumbnailImageData", submission.thumbnail);
    connection.AddFormField("emfData", submission.emf);
    connection.AddFormField("epsData", submission.eps);
    connection.AddFormField("clipboardData", submission.clipboard);
    connection.AddFormField("fullPath", m_local->GetCategoryPath(static_cast<std::uint32_t>(std::max(categoryId, 0))));
    connection.AddFormField("unreviewed", "1");
    wxString reply =
        connection.ReadResponseText(wxString::Format("/figureGallery/dbAdmin.php?action=addFigure&categoryId=%d",
                                                     static_cast<int>(categoryId)));
    connection.Close();
    reply.Trim(true).Trim(false);
    if (reply.empty())
        ShowMessage(SubmissionFailedText());
    else if (reply == "InsertSucceeded" || reply == "UpdateSucceeded")
        ShowMessage(_("Figure successfully submitted to the Figure Gallery, it will now be reviewed and will be made "
                      "accessible to all users once approved."));
}
