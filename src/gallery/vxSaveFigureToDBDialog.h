#pragma once

// The save-to-gallery dialog: saves the figure of a drawing view into the
// local gallery under a name, a header, a footer and a category, and, when
// the user ticks the box, submits it to the figure gallery's server for
// review. The entry holds the figure's pictures at three sizes, its
// document data and their content hash; a submission adds the figure file
// and EPS and EMF pictures.
//
// Nothing of the user's is touched on the way: the document data is written
// into a data object of the dialog's own (never the clipboard), the
// selection is as before, and every picture goes into one private temporary
// folder that is removed whatever happens. When the document data cannot be
// made, nothing is stored. A replaced figure goes in the same transaction
// that stores the new one. No credential is sent or stored.
//
// The layout comes from the interface resources ("TEST_FIGURE_EXPORT" and
// the symbol panel "SYMBOL_NOTEBOOK"). GUI thread only; saving blocks it.

#include <cstdint>
#include <memory>
#include <vector>

#include "gallery/vxLocalFigureRepository.h"
#include "toolkit/wxDialogEx.h"

class vxDrawView;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

class vxSaveFigureToDBDialog : public wxDialogEx {
public:
    explicit vxSaveFigureToDBDialog(vxDrawView* view);
    ~vxSaveFigureToDBDialog() override;

    // Shows the dialog until the figure is saved or the user cancels; true
    // when Save handled the figure, false when the dialog could not be built
    // or was cancelled.
    bool ShowAndSave();

    bool LoadControls();
    void FillCategoryChoice();
    void SelectCategory(std::int32_t id);
    bool Save();
    // Every character of code 256 or more as "&#x" + lowercase hexadecimal
    // + ";".
    static wxString EncodeCharacterReferences(const wxString& text);

    wxString GetFigureName() const;
    wxString GetFigureHeader() const;
    wxString GetFigureFooter() const;
    const std::vector<std::int32_t>& GetCategoryIds() const { return m_categoryIds; }
    wxTextCtrl* GetNameField() const { return m_nameField; }
    wxTextCtrl* GetHeaderField() const { return m_headerField; }
    wxTextCtrl* GetFooterField() const { return m_footerField; }
    wxChoice* GetCategoryChoice() const { return m_categoryChoice; }
    wxCheckBox* GetSubmitBox() const { return m_submitBox; }
    wxButton* GetExplorerButton() const { return m_explorerButton; }
    wxWindow* GetSymbolPanel() const { return m_symbolPanel; }
    vxLocalFigureRepository& GetLocalRepository() { return *m_local; }

private:
    void OnCommand(wxCommandEvent& event);
    void OnNameEnter(wxCommandEvent& event);
    void OnFieldFocus(wxFocusEvent& event);
    void OpenCategoryExplorer();
    void SelectRememberedCategory();
    void Submit(std::int32_t categoryId, const struct vxGallerySubmission& submission);

    vxDrawView* m_view;
    wxTextCtrl* m_nameField = nullptr;
    wxTextCtrl* m_headerField = nullptr;
    wxTextCtrl* m_footerField = nullptr;
    wxChoice* m_categoryChoice = nullptr;
    wxWindow* m_symbolPanel = nullptr;
    wxButton* m_saveButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_explorerButton = nullptr;
    wxCheckBox* m_submitBox = nullptr;
    // The text field that last had the focus, for the symbol buttons.
    wxTextCtrl* m_lastField = nullptr;
    std::vector<std::int32_t> m_categoryIds;
    std::unique_ptr<vxLocalFigureRepository> m_local;
    bool m_loaded = false;
};
