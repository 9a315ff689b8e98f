/*
 * Turns link tokens into text by recursive descent and keeps the registered session and library. A
 * read starts at depth 0, each head or argument goes one deeper, and a failure at any level ends
 * the whole read. Session and library live in function-local statics created on first use. The
 * setters replace the shared pointer and the getters hand out a reference through it, which holds
 * only while something still owns that object.
 */
#include "platform/MathLink.h"

#include <cstdio>
#include <cstring>

namespace {

// A reply to a title query is a few levels deep; far more means a peer
// that is not a front end.
constexpr int kMaxExpressionDepth = 64;

// Text is appended as the tokens arrive, so a false return can leave part of an expression in it.
// For f[1, 2] the link gives a function of count 2, then f, 1 and 2.
bool ReadExpression(MathLink& link, std::string& text, int depth)
{
    if (depth > kMaxExpressionDepth)
        return false;
    switch (link.MLGetNext()) {
    case MLTKSTR:
    case MLTKSYM:
    case MLTKREAL:
    case MLTKINT: {
        const char* s = nullptr;
        if (link.MLGetString(&s) && s) {
            text += s;
            // The characters are copied by now, so the link can have its string back.
            link.MLDisownString(s);
        }
        return link.MLError() == 0;
    }
    case MLTKFUNC: {
        int count = 0;
        if (!link.MLGetArgCount(&count) || count < 0)
            return false;
        // The head is an expression itself and comes before the arguments, which lets f[1][2]
        // nest.
        if (!ReadExpression(link, text, depth + 1))
            return false;
        text += '[';
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += ", ";
            if (!ReadExpression(link, text, depth + 1))
                return false;
        }
        text += ']';
        return true;
    }
    default:
        return false;
    }
}

class NoFrontEndSession : public MathLinkSession {
public:
    MathLink* GetMathLink() override { return nullptr; }
    bool CloseMathLink(bool) override { return false; }
};

class NoFrontEndLibrary : public MathLinkLibrary {
public:
    MLEnvironment MLInitialize() override { return 0; }
    std::unique_ptr<MathLink> MLOpenArgv(MLEnvironment, char**, char**, int* error) override
    {
        if (error)
            *error = 1;
        return nullptr;
    }
    void MLDeinitialize(MLEnvironment) override {}
};

std::shared_ptr<MathLinkLibrary>& Library()
{
    static std::shared_ptr<MathLinkLibrary> library = std::make_shared<NoFrontEndLibrary>();
    return library;
}

std::shared_ptr<MathLinkSession>& Session()
{
    static std::shared_ptr<MathLinkSession> session = std::make_shared<NoFrontEndSession>();
    return session;
}

}  // namespace

int MathLink::MLConvertCharacter(unsigned long character, char* buffer)
{
    char local[16];
    int length;
    if (character < 0x80) {
        local[0] = static_cast<char>(character);
        local[1] = '\0';
        length = 1;
    } else if (character <= 0xFFFF) {
        length = std::snprintf(local, sizeof local, "\\:%04lx", character);
    } else {
        // The mask limits the value to six hex digits, so the form never exceeds 8 characters:
        // 0x1F600 becomes \|01f600.
        length = std::snprintf(local, sizeof local, "\\|%06lx", character & 0xFFFFFFUL);
    }
    if (buffer)
        std::memcpy(buffer, local, static_cast<std::size_t>(length) + 1);
    return length;
}

bool ReadMathLinkExpression(MathLink& link, std::string& text)
{
    return ReadExpression(link, text, 0);
}

void SetMathLinkSession(std::shared_ptr<MathLinkSession> session)
{
    Session() = session ? std::move(session) : std::make_shared<NoFrontEndSession>();
}

MathLinkSession& GetMathLinkSession()
{
    return *Session();
}

void SetMathLinkLibrary(std::shared_ptr<MathLinkLibrary> library)
{
    Library() = library ? std::move(library) : std::make_shared<NoFrontEndLibrary>();
}

MathLinkLibrary& GetMathLinkLibrary() { return *Library(); }
