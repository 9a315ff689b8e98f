/*
 * Swaps the function that makes a dialog for one that builds a scripted dialog, and puts the
 * previous one back when the script object is destroyed. When the view asks for a dialog, the
 * maker notes the arguments in the script's public fields and returns a small Dialog that refers
 * back to the script for its answers. Scripts of the same kind must therefore end in the reverse
 * order of their creation, and each must outlive the dialogs made from it.
 */
#pragma once

// Answers the display-properties and settings dialogs for its lifetime, in
// place of the real ones (which belong to a layer above the view): notes
// what each was made with, answers OK or Cancel, and on OK does what the
// test scripts (the rows the user changed, or the defaults stored).

#include <functional>
#include <utility>

#include <wx/window.h>

#include "document/vxResult.h"
#include "view/core/vxStyleDialogs.h"

class ScriptedPropertiesDialog {
public:
    // Writes the user's changes into a style offering the set; true when it changed any.
    using Rows = std::function<bool(vxDisplayProperties& style, vxPropertySet set)>;
    using Options = std::function<bool(vxResultSettings& settings)>;

    ScriptedPropertiesDialog(int answer, Rows rows, Options options = nullptr)
        : answer_(answer), rows_(std::move(rows)), options_(std::move(options))
    {
        // The maker holds this pointer, so the object must stay where it is, which is why copying
        // is deleted below.
        saved_ = vxDisplayPropertiesDialogInterface::SetMaker(
            [this](wxWindow* parent, const vxDisplayProperties&, int kind, vxPropertySet set,
                   const vxResultSettings&, int outputOptions, int) {
                ++made;
                this->parent = parent;
                shownKind = kind;
                shownSet = set;
                shownOptions = outputOptions;
                return std::make_unique<Dialog>(*this);
            });
    }
    ~ScriptedPropertiesDialog() { vxDisplayPropertiesDialogInterface::SetMaker(std::move(saved_)); }
    ScriptedPropertiesDialog(const ScriptedPropertiesDialog&) = delete;
    ScriptedPropertiesDialog& operator=(const ScriptedPropertiesDialog&) = delete;

    int made = 0;
    wxWindow* parent = nullptr;
    int shownKind = -1;
    vxPropertySet shownSet = 0;
    int shownOptions = -1;

private:
    class Dialog : public vxDisplayPropertiesDialogInterface {
    public:
        explicit Dialog(ScriptedPropertiesDialog& script) : s_(script) {}
        int RunCentred() override { return s_.answer_; }
        bool ApplyChangedRows(vxDisplayProperties& style, vxPropertySet set) const override
        {
            // An empty function reports no change. The answer isn't consulted, so after a Cancel
            // it is up to the caller not to ask.
            return s_.rows_ && s_.rows_(style, set);
        }
        bool ApplyChangedOutputOptions(vxResultSettings& settings) const override
        {
            return s_.options_ && s_.options_(settings);
        }

    private:
        ScriptedPropertiesDialog& s_;
    };

    int answer_;
    Rows rows_;
    Options options_;
    vxDisplayPropertiesDialogInterface::Maker saved_;
};

class ScriptedSettingsDialog {
public:
    ScriptedSettingsDialog(int answer, std::function<void()> apply, bool lineEquationChanged = false)
        : answer_(answer), apply_(std::move(apply)), lineEquationChanged_(lineEquationChanged)
    {
        saved_ = vxSettingsDialogInterface::SetMaker([this](wxWindow* parent) {
            ++made;
            this->parent = parent;
            // Read when the dialog is made, before Apply can run a script that changes the level.
            levelSeen = GetResultWeightLevelForDialog();
            return std::make_unique<Dialog>(*this);
        });
    }
    ~ScriptedSettingsDialog() { vxSettingsDialogInterface::SetMaker(std::move(saved_)); }
    ScriptedSettingsDialog(const ScriptedSettingsDialog&) = delete;
    ScriptedSettingsDialog& operator=(const ScriptedSettingsDialog&) = delete;

    int made = 0;
    int applied = 0;
    wxWindow* parent = nullptr;
    int levelSeen = -1;

private:
    class Dialog : public vxSettingsDialogInterface {
    public:
        explicit Dialog(ScriptedSettingsDialog& script) : s_(script) {}
        int RunCentred() override { return s_.answer_; }
        void Apply() override
        {
            // Counted even without a script, so a test can tell whether the caller applied the
            // settings at all, for instance after a Cancel.
            ++s_.applied;
            if (s_.apply_)
                s_.apply_();
        }
        bool LineEquationStyleChanged() const override { return s_.lineEquationChanged_; }

    private:
        ScriptedSettingsDialog& s_;
    };

    int answer_;
    std::function<void()> apply_;
    bool lineEquationChanged_;
    vxSettingsDialogInterface::Maker saved_;
};
