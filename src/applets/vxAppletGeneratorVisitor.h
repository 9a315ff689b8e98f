// The document's applet exports: a visitor walks the figure's items into an
// applet model (objects through the creator, inputs and outputs from the
// export settings' tables) and hands the model to the engine's writer for
// one target. One visitor per export, GUI thread; it owns the model.
#pragma once

#include <memory>
#include <string>

#include "applets/AppletModel.h"
#include "document/vxExportSettings.h"
#include "document/vxItem.h"

class vxDoc;
class vxResult;

// A header or footer for the page: the dialog's two-character "\n" line
// breaks become "<br/>", or are deleted when the text holds markup ("</").
std::u16string ToPageText(const std::u16string& text);

// The slider range rule: a value outside the range widens it by half the
// value; an empty range becomes one unit wide.
void WidenSliderRange(SCReal& minimum, SCReal& maximum, SCReal value);

class vxAppletGeneratorVisitor : public vxItemVisitor {
public:
    // mode: 0 Java applet, 1 Mathematica module, 2 JavaScript or Lua.
    vxAppletGeneratorVisitor(vxDoc* document, const vxAppletSettings& settings, int mode);
    ~vxAppletGeneratorVisitor() override;
    vxAppletGeneratorVisitor(const vxAppletGeneratorVisitor&) = delete;
    vxAppletGeneratorVisitor& operator=(const vxAppletGeneratorVisitor&) = delete;

    using vxItemVisitor::Visit;
    void Visit(vxArc& item, const vxItemWeak& self) override;
    void Visit(vxCartesianFunction& item, const vxItemWeak& self) override;
    void Visit(vxConic& item, const vxItemWeak& self) override;
    void Visit(vxCircle& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateConstraint& item, const vxItemWeak& self) override;
    void Visit(vxEnvelope& item, const vxItemWeak& self) override;
    void Visit(vxLabel& item, const vxItemWeak& self) override;
    void Visit(vxLineAxis& item, const vxItemWeak& self) override;
    void Visit(vxLineInfinite& item, const vxItemWeak& self) override;
    void Visit(vxLineSegment& item, const vxItemWeak& self) override;
    void Visit(vxLocus& item, const vxItemWeak& self) override;
    void Visit(vxNgon& item, const vxItemWeak& self) override;
    void Visit(vxParametricCurve& item, const vxItemWeak& self) override;
    void Visit(vxPoint& item, const vxItemWeak& self) override;
    void Visit(vxPolarFunction& item, const vxItemWeak& self) override;
    void Visit(vxPolygon& item, const vxItemWeak& self) override;
    void Visit(vxVector& item, const vxItemWeak& self) override;

    // Java applet or Mathematica module into programText.
    void Generate();

    std::unique_ptr<AppletModel> model;
    vxDoc* document;
    vxAppletSettings settings;
    std::u16string programText;
    int mode;

protected:
    // The item walk, the given input passes, the outputs and the bounds;
    // false when there is nothing to export from.
    bool BuildModel(bool scriptInputs);
    void AddVariableInputs();
    void AddInputs();
    void AddFunctionInputs();
    void AddOutputs();
    // A magnitude's value is written as its absolute value.
    void AddOutput(const std::u16string& name, const vxResult& result, const vxDisplayProperties& style,
                   bool magnitude);
    // Visible items go to the creator; its object joins the drawing list.
    void VisitWithCreator(vxItem& item, const vxItemWeak& self);
};

class vxJavaScriptGeneratorVisitor : public vxAppletGeneratorVisitor {
public:
    vxJavaScriptGeneratorVisitor(vxDoc* document, const vxAppletSettings& settings, bool showCredit,
                                 const std::u16string& styleText, bool inlineStyle);

    // The coordinate constraints' handles come from the input table here.
    void Visit(vxCoordinateConstraint&, const vxItemWeak&) override {}

    // The program (and the page around it) of the target.
    void GenerateScript();
    virtual void WriteProgram();

    std::u16string pageHead;
    std::u16string pageTail;
    bool showCredit;
    std::u16string styleText;
    bool inlineStyle;

protected:
    bool FixedAspect() const;
};

class vxLuaGeneratorVisitor : public vxJavaScriptGeneratorVisitor {
public:
    vxLuaGeneratorVisitor(vxDoc* document, const vxAppletSettings& settings);
    void WriteProgram() override;
};
