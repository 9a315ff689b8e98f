// The interface language command: the chosen language is stored for the
// next start, and the user is told to restart.
#include "view/core/vxDrawView.h"

#include <iterator>
#include <utility>

#include <wx/config.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include "toolkit/SettingsStore.h"
#include "view/core/vxFrameInterface.h"
#include "view/core/vxInterfaceLanguages.h"

namespace {

// The language menu has at most this many entries.
constexpr int kLanguageCommandCount = 20;

vxInterfaceLanguageSource& Source()
{
    static vxInterfaceLanguageSource source;
    return source;
}

// 0 to 19 for LANGUAGE_01 to LANGUAGE_20; -1 for any other command.
int LanguageCommandIndex(int id)
{
    for (int i = 0; i < kLanguageCommandCount; ++i)
        if (id == XRCID(wxString::Format("LANGUAGE_%02d", i + 1)))
            return i;
    return -1;
}

// Writes the language of the command into "Locale"; false when there is no
// store, the command stands for no language or the write fails.
bool StoreLanguage(int id)
{
    wxConfigBase* store = GetSettingsStore(true);
    if (store == nullptr)
        return false;
    store->SetPath("/");
    const int index = LanguageCommandIndex(id);
    const LanguageTable languages = GetInterfaceLanguages();
    if (index < 0 || index >= static_cast<int>(languages.size()))
        return false;
    const auto entry = std::next(languages.begin(), index);
    return store->Write("Locale", static_cast<long>(entry->second)) && store->Flush();
}

}  // namespace

void SetInterfaceLanguageSource(vxInterfaceLanguageSource source) { Source() = std::move(source); }

LanguageTable GetInterfaceLanguages() { return Source() ? Source()() : LanguageTable(); }

void vxDrawView::OnLanguage(wxCommandEvent& event)
{
    const bool stored = StoreLanguage(event.GetId());
    vxFrameInterface* frame = GetFrame();
    wxMessageDialog message(frame != nullptr ? frame->GetFrameWindow() : nullptr,
                            stored ? wxGetTranslation("Pentaline must be restarted for your changes to take affect.")
                                   : wxGetTranslation("There was an error trying to set your language."),
                            wxGetTranslation("Language Settings"), wxOK);
    message.ShowModal();
}
