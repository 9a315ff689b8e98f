#pragma once

// A scripted link: it records what is put on it and answers reads from a
// queue of tokens, so that a front end's side of a conversation can be
// played without one.

#include <deque>
#include <string>
#include <vector>

#include "platform/MathLink.h"

class FakeMathLink : public MathLink {
public:
    struct Token {
        int type;
        std::string text;  // strings, symbols and numbers
        int argCount = 0;  // functions; negative makes MLGetArgCount fail
    };

    // What was put, in order: "packet", "F head n", "S text", "end", "flush".
    std::vector<std::string> sent;
    std::deque<Token> replies;
    int error = 0;
    int ready = 0;
    int disowned = 0;

    int MLReady() override { return ++ready; }
    int MLError() override { return error; }
    int MLNewPacket() override { return Record("packet"); }
    int MLPutFunction(const char* head, int n) override { return Record("F " + std::string(head) + " " + std::to_string(n)); }
    int MLPutString(const char* text) override { return Record("S " + std::string(text)); }
    int MLEndPacket() override { return Record("end"); }
    int MLFlush() override { return Record("flush"); }
    int MLGetNext() override
    {
        if (replies.empty())
            return MLTKERR;
        current_ = replies.front();
        replies.pop_front();
        return current_.type;
    }
    int MLGetString(const char** text) override
    {
        *text = current_.text.c_str();
        return 1;
    }
    void MLDisownString(const char*) override { ++disowned; }
    int MLGetArgCount(int* count) override
    {
        *count = current_.argCount;
        return current_.argCount >= 0 ? 1 : 0;
    }
    int MLClose() override { return 1; }

    // Only the packets that follow the first end of packet: what came after
    // the title query.
    std::vector<std::string> SentAfterQuery() const
    {
        std::vector<std::string> out;
        bool seen = false;
        for (const std::string& s : sent) {
            if (seen)
                out.push_back(s);
            if (s == "flush")
                seen = true;
        }
        return out;
    }

private:
    int Record(std::string s)
    {
        sent.push_back(std::move(s));
        return 1;
    }
    Token current_{MLTKERR, {}};
};

// Hands out the given links one after the other (null when none is left).
class FakeMathLinkSession : public MathLinkSession {
public:
    std::vector<FakeMathLink*> links;
    std::size_t next = 0;
    std::vector<bool> closes;

    MathLink* GetMathLink() override
    {
        if (open_)
            return open_;
        open_ = next < links.size() ? links[next++] : nullptr;
        return open_;
    }
    bool CloseMathLink(bool sendExit) override
    {
        closes.push_back(sendExit);
        const bool was = open_ != nullptr;
        open_ = nullptr;
        return was;
    }

private:
    MathLink* open_ = nullptr;
};
