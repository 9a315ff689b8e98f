#pragma once

// The calculation output below a figure's canvas: a notebook with one tab
// per result of an item that is to be shown there, each drawn as typeset
// mathematics. The view owns one per figure page and feeds it while it
// draws; the window asks the view (its Handler) to select an item or to
// show or hide the output area.
//
// The window itself belongs to the dialogs layer, which installs its maker
// (SetMaker); until then Create gives null and the view has no output
// area. The window is no window: its notebook is a child of the parent
// given, and the view that created the window deletes it. GUI thread only.

#include <functional>
#include <memory>
#include <utility>

#include <wx/event.h>

#include "document/vxItem.h"

class wxWindow;

class vxOutputWindow : public wxEvtHandler {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        // The user chose the tab of that output of the item.
        virtual void OnMeasurementSelected(const vxItemWeak& item, int index) = 0;
        // Never called by the output window.
        virtual void OnSelectionCleared() = 0;
        // The last tab is going away.
        virtual void OnOutputEmpty() = 0;
        // The first tab has appeared.
        virtual void OnOutputNotEmpty() = 0;
    };

    // The window's parts, made by the dialogs layer.
    class Notebook;
    class NotebookHandler;
    class MeasurementPage;
    class MeasurementPageHandler;

    using Maker =
        std::function<std::unique_ptr<vxOutputWindow>(wxWindow* parent, wxWindowID id,
                                                      std::shared_ptr<vxItem::ItemLookup> lookup)>;
    // Installs the maker (empty: none); gives back the one it replaces.
    static Maker SetMaker(Maker maker)
    {
        std::swap(maker, Slot());
        return maker;
    }
    // A window for the parent; null while no maker is installed.
    static std::unique_ptr<vxOutputWindow> Create(wxWindow* parent, wxWindowID id,
                                                  std::shared_ptr<vxItem::ItemLookup> lookup)
    {
        return Slot() ? Slot()(parent, id, std::move(lookup)) : nullptr;
    }

    virtual void SetHandler(std::shared_ptr<Handler> handler) = 0;
    // The notebook the view places below its canvas; null once destroyed.
    virtual wxWindow* GetNotebook() const = 0;
    virtual bool IsEmpty() const = 0;
    // Called for every output of every item drawn: repaints its tab, or
    // adds one when the output is to be shown in the output window.
    virtual void ShowMeasurement(const vxItemWeak& item, int index) = 0;
    // Makes that output's tab the current one.
    virtual void SelectMeasurement(const vxItemWeak& item, int index) = 0;
    // Drops the tabs whose item or output setting has gone (at idle time).
    virtual void SynchronisePages() = 0;
    // Redraws the tab pictures (an output name changed).
    virtual void UpdateTabImages() = 0;

private:
    static Maker& Slot()
    {
        static Maker maker;
        return maker;
    }
};
