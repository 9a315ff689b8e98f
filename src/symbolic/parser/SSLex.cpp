/*
 * Scans by longest match: characters are fed through the current expression list's automaton, the
 * last accepting state and its mark are remembered, and the consumer is then backed up to that
 * mark. The top of the list stack selects the automaton, and a match may switch it for the
 * following token. The virtual hooks decide what becomes of a match, and each hook that finishes
 * one must move the consumer's token start, since progress is measured by it.
 */
#include "symbolic/parser/SSLex.h"

#include "symbolic/core/WideString.h"
#include "symbolic/parser/SSLexConsumer.h"
#include "symbolic/parser/SSLexTable.h"

SSLex::SSLex(SSLexConsumer* consumer, const SSLexTable* table) : consumer_(consumer), table_(table)
{
    lists_.push(0);
}

SSRef<SSLexLexeme> SSLex::nextLexeme()
{
    if (!table_ || !consumer_) {
        SSThrow(SSErrorLexMissing);
    }
    SSLexConsumer& consumer = *consumer_;
    // Each round either returns or moves the token start forward; rounds that
    // do not move it are counted by countEmptyMatch, so the loop ends.
    for (;;) {
        const SSLexExpressionList& list = table_->expressionList(lists_.top());
        const std::size_t start = consumer.tokenStart();
        // State 0's record stands until something better is accepted, so a list whose start state
        // accepts can match without consuming input.
        SSLexStateRecord match = list.record(0);
        SSLexMark mark = consumer.mark();
        std::uint32_t state = 0;
        bool readAny = false;
        while (consumer.nextChar()) {
            readAny = true;
            state = list.next(state, table_->mapClass(consumer.current()));
            if (state == SSLexExpressionList::NoState) {
                break;
            }
            SSLexStateRecord record = list.record(state);
            if (record.flags & SSLexFlagAccepting) {
                match = record;
                mark = consumer.mark();
            }
        }
        // Nothing at all could be read, which is the end of input. Characters read before the end
        // still go through the match handling below.
        if (!readAny) {
            return {};
        }
        // The last character of the match is left for the next token. Its line is taken off as
        // well, or it would be counted twice when it is read again.
        if (match.flags & SSLexFlagGiveBackNewline && mark.position >= start + consumer.charSize()) {
            mark.position -= consumer.charSize();
            --mark.lines;
        }
        SSRef<SSLexLexeme> lexeme;
        if (match.flags & (SSLexFlagIgnore | SSLexFlagAccepting)) {
            // match is a copy of the record, so changing the current list here does not affect the
            // rest of this round.
            applyListSwitch(match);
            if (match.flags & SSLexFlagIgnore) {
                lexeme = ignoreToken(consumer, match.token, mark);
            } else {
                if (match.flags & SSLexFlagDropNewline) {
                    consumer.dropLeadingNewline(mark);
                }
                lexeme = completeLexeme(consumer, match.token, mark);
            }
        } else {
            lexeme = invalidToken(consumer);
            if (!lexeme) {
                consumer.flushLexeme();
            }
        }
        countEmptyMatch(consumer.tokenStart() == start);
        if (!lexeme) {
            continue;
        }
        ++lexemeCount_;
        if (match.flags & SSLexFlagParserToken) {
            lexeme->setParserToken(match.parserToken);
        }
        // Runs after the parser token is set because a keyword hit replaces both numbers.
        if (match.flags & SSLexFlagKeyword) {
            findKeyword(*lexeme, match.keywordTable);
        }
        return lexeme;
    }
}

void SSLex::countEmptyMatch(bool empty)
{
    // The count carries over between calls and any progress clears it; the 65th empty match in a
    // row raises the error. A start marker matched alone takes no bytes, so without a byte order
    // mark it counts as one.
    emptyMatches_ = empty ? emptyMatches_ + 1 : 0;
    if (emptyMatches_ > MaxEmptyMatches) {
        SSThrow(SSErrorLexInvalidTable, table_->name());
    }
}

void SSLex::applyListSwitch(const SSLexStateRecord& match)
{
    // Push and pop together mean replace: the depth stays the same.
    if (match.flags & SSLexFlagPushList) {
        if (match.flags & SSLexFlagPopList) {
            gotoExpressionList(match.expressionList);
        } else {
            pushExpressionList(match.expressionList);
        }
    } else if (match.flags & SSLexFlagPopList) {
        popExpressionList();
    }
}

void SSLex::pushExpressionList(std::uint32_t index)
{
    if (table_) {
        table_->expressionList(index);  // raises code 6 for a bad index
    }
    lists_.push(index);
}

void SSLex::popExpressionList()
{
    // The bottom list stays: scanning always needs a current list.
    if (lists_.count() <= 1) {
        SSThrow(SSErrorLifoPopEmpty);
    }
    lists_.pop();
}

void SSLex::gotoExpressionList(std::uint32_t index)
{
    // The index is checked before the pop, so a bad one leaves the stack as it was. Unlike a plain
    // pop, this may replace the bottom list.
    if (table_) {
        table_->expressionList(index);
    }
    lists_.pop();
    lists_.push(index);
}

SSRef<SSLexLexeme> SSLex::invalidToken(SSLexConsumer& consumer)
{
    // The text runs to the current position, so it includes the character that stopped the
    // automaton.
    SSLexLexeme lexeme(SSYaccErrorToken, consumer.text(consumer.tokenStart(), consumer.position()),
                       consumer.narrow(), consumer.tokenLine(), consumer.tokenColumn(),
                       consumer.absoluteTokenStart());
    SSThrowInvalidToken(lexeme.line(), lexeme.offset(), wide_string_detail::ToUtf8(lexeme.text()));
}

std::string SSLex::tokenName(std::uint32_t) const
{
    return "SSLexTokenNotFound";
}

SSRef<SSLexLexeme> SSLex::ignoreToken(SSLexConsumer& consumer, std::uint32_t, const SSLexMark& mark)
{
    consumer.flushToMark(mark);
    return {};
}

SSRef<SSLexLexeme> SSLex::completeLexeme(SSLexConsumer& consumer, std::uint32_t token, const SSLexMark& mark)
{
    // The text and position must be taken before flushToMark, which moves the token start.
    auto lexeme = SSRef<SSLexLexeme>::make(token, consumer.text(consumer.tokenStart(), mark.position),
                                           consumer.narrow(), consumer.tokenLine(), consumer.tokenColumn(),
                                           consumer.absoluteTokenStart());
    consumer.flushToMark(mark);
    return lexeme;
}

void SSLex::findKeyword(SSLexLexeme& lexeme, std::uint32_t keywordTable)
{
    if (!table_) {
        SSThrow(SSErrorLexMissing);
    }
    table_->keywordTable(keywordTable).find(lexeme);
}
