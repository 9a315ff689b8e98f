#pragma once

// The command interpreter: runs XML scripts directly against figure engines,
// without a document or a view. Each element names a command (its handler
// is one of the CH_ classes of vxCommandHandlers.h); values the commands
// compute are kept under names in the interpreter's table, engine objects
// are found by their names in the current engine.
//
// "NewDocument" pushes a fresh engine at its start tag and deletes it at its
// end tag; commands that need an engine do nothing while none is current.
// The named values outlive every engine and every script. When a parse
// ends, every engine still on the stack (a script cut off inside a
// "NewDocument") is deleted, so each script starts with no engine.
//
// Owns its engines. One thread (the caller's); a parse at a time.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "view/core/vxAppHooks.h"
#include "engine/graph/gobject.h"
#include "symbolic/nodes/SymScalar.h"
#include "xml/vxXMLParser.h"

class FigureEngine;

class vxCommandParser : public vxCommandInterpreter, private vxXMLParser {
public:
    // Base of the command handlers: knows its interpreter (which outlives it).
    class vxCommandHandler : public vxXMLHandler {
    public:
        explicit vxCommandHandler(vxCommandParser* parser) : parser_(parser) {}

    protected:
        vxCommandParser& Parser() const { return *parser_; }

    private:
        vxCommandParser* parser_;
    };

    // Finds the first object of the engine's order whose name is the one
    // sought, optionally only among objects of one type id.
    class FindObjectVisitor {
    public:
        explicit FindObjectVisitor(std::u16string name) : name_(std::move(name)) {}
        FindObjectVisitor(std::u16string name, int kind) : name_(std::move(name)), filtered_(true), kind_(kind) {}
        void operator()(const SCGObject& object);
        const SCGObject& Found() const { return found_; }

    private:
        std::u16string name_;
        bool filtered_ = false;
        int kind_ = 0;
        SCGObject found_;
    };

    vxCommandParser();
    ~vxCommandParser() override;

    // A script: its text, its bytes (encoding from the XML declaration), or
    // a file. True when the XML was read to its end; the commands before an
    // XML error have run. The engine stack is empty afterwards.
    bool ParseString(std::u16string_view text);
    bool ParseBuffer(const void* bytes, std::size_t byteCount);
    bool ParseFile(const std::u16string& path);
    using vxXMLParser::GetLastError;

    // ---- engines ----
    FigureEngine* CurrentEngine() const;
    FigureEngine* PushEngine();
    // Deletes the current engine; the one below it (or none) is current.
    FigureEngine* PopEngine();
    std::size_t EngineCount() const { return engines_.size(); }

    // ---- objects of the current engine (none without one) ----
    SCGObject FindObject(const std::u16string& name) const;
    SCGObject FindObjectOfKind(const std::u16string& name, int kind) const;

    // ---- values ----
    bool LookupNamedValue(const std::u16string& name, SymScalar& value) const;
    // A named value, else a finite decimal number written in full (C locale)
    // truncated toward zero to an exact integer; false for anything else.
    bool LookupValue(const std::u16string& text, SymScalar& value) const;
    void SetNamedValue(const std::u16string& name, const SymScalar& value);

    // The number a script writes in full (C locale, finite); false otherwise.
    static bool ParseNumber(const std::u16string& text, double& value);
    // The exact integer of the number truncated toward zero.
    static SymScalar TruncatedInteger(double value);

private:
    // Runs a parse, then empties the engine stack.
    template <class Parse>
    bool RunParse(Parse parse);
    SCGObject Find(FindObjectVisitor visitor) const;

    std::deque<std::unique_ptr<FigureEngine>> engines_;
    std::map<std::u16string, SymScalar> values_;
};
