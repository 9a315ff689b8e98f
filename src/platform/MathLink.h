#pragma once

// A link to a computer-algebra front end, with the calls of the link library
// the program makes. There is no such library on this machine: the session
// the application registers hands out links, and the default session says
// that no front end is installed, so the commands that need one stop
// quietly. Tests register a scripted link.

#include <cstdint>
#include <memory>
#include <string>

// Token types that MLGetNext reports.
enum : int {
    MLTKERR = 0,
    MLTKSTR = 34,
    MLTKSYM = 35,
    MLTKREAL = 42,
    MLTKINT = 43,
    MLTKFUNC = 70,
};

class MathLink {
public:
    virtual ~MathLink() = default;

    // Non-zero on success, as in the link library.
    virtual int MLReady() = 0;
    // 0 while the link is sound.
    virtual int MLError() = 0;
    virtual int MLNewPacket() = 0;
    virtual int MLPutFunction(const char* head, int argCount) = 0;
    virtual int MLPutString(const char* text) = 0;
    virtual int MLEndPacket() = 0;
    virtual int MLFlush() = 0;
    virtual int MLGetNext() = 0;
    // The string stays the link's until MLDisownString.
    virtual int MLGetString(const char** text) = 0;
    virtual void MLDisownString(const char* text) = 0;
    virtual int MLGetArgCount(int* count) = 0;
    virtual int MLClose() = 0;
    // Waits for the front end at the link's other end; non-zero once there.
    virtual int MLConnect() { return 1; }
    // The 8-bit form of one character into buffer (room for 8 bytes plus a
    // terminating zero, or null to measure); returns its length. ASCII goes
    // as itself, the rest in the link's escape forms \:xxxx and \|xxxxxx.
    virtual int MLConvertCharacter(unsigned long character, char* buffer);
};

// Reads one expression of the link and appends its text form: strings,
// symbols and numbers as they come, a function as head[arg, arg]. False on a
// token it does not know, a failed read or nesting deeper than a front end's
// reply can sensibly be.
bool ReadMathLinkExpression(MathLink& link, std::string& text);

// The link library's environment and the opening of links: the calls the
// application makes to start a front end. 0 is no environment.
using MLEnvironment = std::uintptr_t;

class MathLinkLibrary {
public:
    virtual ~MathLinkLibrary() = default;
    // 0 when the library cannot start.
    virtual MLEnvironment MLInitialize() = 0;
    // The link the arguments name (argEnd is just after the last one); null
    // on failure, with the library's code in *error.
    virtual std::unique_ptr<MathLink> MLOpenArgv(MLEnvironment environment, char** argv, char** argEnd,
                                                 int* error) = 0;
    virtual void MLDeinitialize(MLEnvironment environment) = 0;
};

// The registered library; the default one has no front end (MLInitialize
// answers 0). Null puts the default back.
void SetMathLinkLibrary(std::shared_ptr<MathLinkLibrary> library);
MathLinkLibrary& GetMathLinkLibrary();

// Where links come from: the application registers its own session.
class MathLinkSession {
public:
    virtual ~MathLinkSession() = default;
    // The open link, starting the front end when there is none; null when
    // that fails.
    virtual MathLink* GetMathLink() = 0;
    // Closes the open link (first asking the front end to exit when told);
    // true when one was open.
    virtual bool CloseMathLink(bool sendExit) = 0;
};

// The registered session; the default one has no front end. Null puts the
// default back.
void SetMathLinkSession(std::shared_ptr<MathLinkSession> session);
MathLinkSession& GetMathLinkSession();
