/*
 * Plays scripted token queues through FakeMathLink to pin the text ReadMathLinkExpression makes of
 * a reply, then checks character escapes and the shared session. The reader takes tokens from the
 * front of the queue, so a case lists them in reading order: a function with its argument count,
 * its head, then its arguments. An emptied queue answers MLTKERR, which is how a reply cut short
 * is played.
 */
#include <gtest/gtest.h>

#include <string>

#include "FakeMathLink.h"

namespace {

using Token = FakeMathLink::Token;

struct ReadCase {
    const char* what;
    std::vector<Token> tokens;
    bool ok;
    // Compared for refused replies too: the reader leaves what it had written, so a missing second
    // argument leaves "f[a, ".
    std::string text;
};

TEST(ReadMathLinkExpression, ReadsAtomsAndFunctionsAndRefusesWhatItDoesNotKnow)
{
    const std::vector<ReadCase> cases = {
        {"string", {{MLTKSTR, "Untitled-1"}}, true, "Untitled-1"},
        {"symbol", {{MLTKSYM, "$Failed"}}, true, "$Failed"},
        {"real", {{MLTKREAL, "2.5"}}, true, "2.5"},
        {"integer", {{MLTKINT, "-42"}}, true, "-42"},
        {"function of two symbols", {{MLTKFUNC, "", 2}, {MLTKSYM, "f"}, {MLTKSYM, "a"}, {MLTKSYM, "b"}}, true,
         "f[a, b]"},
        {"function of none", {{MLTKFUNC, "", 0}, {MLTKSYM, "List"}}, true, "List[]"},
        {"nested", {{MLTKFUNC, "", 1}, {MLTKSYM, "g"}, {MLTKFUNC, "", 1}, {MLTKSYM, "h"}, {MLTKINT, "1"}}, true,
         "g[h[1]]"},
        {"unknown token", {{11, "x"}}, false, ""},
        {"nothing to read", {}, false, ""},
        {"argument count fails", {{MLTKFUNC, "", -1}}, false, ""},
        {"an argument missing", {{MLTKFUNC, "", 2}, {MLTKSYM, "f"}, {MLTKSYM, "a"}}, false, "f[a, "},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeMathLink link;
        link.replies.assign(c.tokens.begin(), c.tokens.end());
        std::string text;
        EXPECT_EQ(ReadMathLinkExpression(link, text), c.ok);
        EXPECT_EQ(text, c.text);
    }
}

TEST(ReadMathLinkExpression, AStringReadWhileTheLinkIsInErrorFailsAndTheStringIsGivenBack)
{
    FakeMathLink link;
    link.replies = {{MLTKSTR, "x"}};
    // The fake's MLGetString still succeeds, so only the error check can refuse this string, and
    // it must be disowned even so.
    link.error = 3;
    std::string text;
    EXPECT_FALSE(ReadMathLinkExpression(link, text));
    EXPECT_EQ(link.disowned, 1);
}

TEST(ReadMathLinkExpression, AReplyNestedWithoutEndIsRefused)
{
    FakeMathLink link;
    // Each function's head is the next token, again a function, so the nesting runs through heads;
    // unlimited recursion could exhaust the stack.
    for (int i = 0; i < 100000; ++i)
        link.replies.push_back({MLTKFUNC, "", 1});
    std::string text;
    EXPECT_FALSE(ReadMathLinkExpression(link, text));
}

TEST(MathLinkConvertCharacter, AsciiAsItselfOtherCharactersInEscapeForm)
{
    FakeMathLink link;
    const struct {
        unsigned long c;
        const char* text;
    } cases[] = {{'a', "a"}, {'\\', "\\"}, {0x3B1, "\\:03b1"}, {0xFFFF, "\\:ffff"}, {0x1F600, "\\|01f600"}};
    for (const auto& c : cases) {
        char buffer[16] = {};
        // A null buffer asks for the length alone, without the terminator: 6 for 0x3B1.
        EXPECT_EQ(link.MLConvertCharacter(c.c, nullptr), static_cast<int>(std::string(c.text).size()));
        link.MLConvertCharacter(c.c, buffer);
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(MathLinkSession, TheDefaultHasNoFrontEnd)
{
    SetMathLinkSession(nullptr);
    EXPECT_EQ(GetMathLinkSession().GetMathLink(), nullptr);
    EXPECT_FALSE(GetMathLinkSession().CloseMathLink(true));
    auto fake = std::make_shared<FakeMathLinkSession>();
    FakeMathLink link;
    fake->links = {&link};
    SetMathLinkSession(fake);
    EXPECT_EQ(GetMathLinkSession().GetMathLink(), &link);
    // The session points to the local link without owning it, so the default goes back before the
    // link dies.
    SetMathLinkSession(nullptr);
    EXPECT_EQ(GetMathLinkSession().GetMathLink(), nullptr);
}

}  // namespace
