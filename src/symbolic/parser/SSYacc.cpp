/*
 * Drives a table-based LR parse as a loop in which parse() runs the current action and that action
 * leaves the next one in action_. A shift takes a new lookahead while a reduction keeps the old
 * one, and both end by looking up the action for the new state. Lexemes come from the cache before
 * the lexer, so those read ahead to settle a conflict are parsed later in input order. Between
 * actions state_ mirrors the state of the top stack element. Error recovery first skips lexemes,
 * then unwinds the stack until a state can go on.
 */
#include "symbolic/parser/SSYacc.h"

#include <algorithm>

#include "symbolic/parser/SSLex.h"

void SSYaccLexemeCache::append(SSRef<SSLexLexeme> lexeme)
{
    // Full slots make room by dropping the lexemes already read.
    if (readIndex_ > 0 && slots_.size() == slots_.capacity()) {
        // With 32 full slots of which 30 are read, the two unread lexemes move to the front and
        // the push needs no new memory. The index must go back to 0 with them.
        slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(readIndex_));
        readIndex_ = 0;
    }
    if (slots_.size() >= MaxLexemes) {
        SSThrow(SSErrorLifoFull);
    }
    if (slots_.size() == slots_.capacity()) {
        slots_.reserve(slots_.size() + 32);
    }
    slots_.push_back(std::move(lexeme));
}

SSRef<SSLexLexeme> SSYaccLexemeCache::read()
{
    if (readIndex_ >= slots_.size()) {
        return {};
    }
    // Moving the handle out leaves an empty slot, so the cache no longer keeps the lexeme alive.
    SSRef<SSLexLexeme> lexeme = std::move(slots_[readIndex_++]);
    if (readIndex_ == slots_.size()) {
        slots_.clear();
        readIndex_ = 0;
    }
    return lexeme;
}

SSRef<SSLexLexeme> SSYaccLexemeCache::peek(std::size_t i) const
{
    // The index counts from the first unread slot, and the lexeme stays unread.
    return i < unread() ? slots_[readIndex_ + i] : SSRef<SSLexLexeme>{};
}

// The bottom element keeps its initial state 0, the start state, from which the gotos of the
// outermost reductions are taken.
SSYacc::SSYacc(SSLex* lex, const SSYaccTable* table)
    : lex_(lex),
      table_(table),
      endOfInput_(SSRef<SSLexLexeme>::make(SSLexEndOfInputToken, u"eof", false, -1, -1, 0))
{
    // The bottom element is a plain one, whatever stackElement would make.
    current_ = SSRef<SSYaccStackElement>::make();
    stack_.push(current_);
}

int SSYacc::parse()
{
    if (!table_) {
        SSThrow(SSErrorYaccTableMissing);
    }
    readLookahead();
    lookupAction();
    for (;;) {
        bool failed = false;
        switch (action_.kind) {
            case SSYaccActionKind::Shift: failed = doShift(); break;
            case SSYaccActionKind::Reduce: failed = doReduce(); break;
            case SSYaccActionKind::Error: failed = doError(); break;
            case SSYaccActionKind::Conflict: failed = doConflict(); break;
            // errorFlag_ is not cleared by a repair, so with the default errorOccurred() a parse
            // that went through doError() returns 1 even though result_ is set.
            case SSYaccActionKind::Accept: result_ = current_; return errorOccurred() ? 1 : 0;
            case SSYaccActionKind::Invalid: SSThrow(SSErrorYaccInvalidTable);
        }
        // An abort requested during an action takes effect only once that action has finished.
        if (failed || abort_) {
            return 1;
        }
    }
}

void SSYacc::readLookahead()
{
    SSRef<SSLexLexeme> lexeme = cache_.read();
    if (!lexeme) {
        // The end lexeme becomes the lookahead once. If a conflict already read it, it waits in
        // the cache and is found above, before this test.
        if (endDelivered_) {
            SSThrow(SSErrorYaccReadPastEof);
        }
        lexeme = nextLexeme();
        if (!lexeme) {
            endDelivered_ = true;
            lexeme = endOfInput_;
        }
    }
    lookahead_ = std::move(lexeme);
    if (checkLexeme(*lookahead_)) {
        abort_ = true;
    }
}

void SSYacc::lookupAction()
{
    setAction(state_, table_->action(state_, lookahead_->effectiveToken()));
}

void SSYacc::setAction(std::uint32_t state, SSYaccAction action)
{
    state_ = state;
    action_ = action;
    // The length and symbol are kept because elementFromProduction() and doReduce() need them
    // after the lookup.
    if (action.kind == SSYaccActionKind::Reduce) {
        production_ = action.argument;
        productionLength_ = table_->productionLength(production_);
        productionSymbol_ = table_->productionSymbol(production_);
    }
}

bool SSYacc::doShift()
{
    SSRef<SSYaccStackElement> element = shift(*lookahead_);
    // Lexeme and state are set after the shift() hook returns, so they replace whatever an
    // override stored there.
    element->setLexeme(lookahead_);
    element->setState(action_.argument);
    stack_.push(element);
    current_ = std::move(element);
    state_ = action_.argument;
    ++shiftsSinceError_;
    recoveriesWithoutShift_ = 0;
    reductionsSinceShift_ = 0;
    deepestSinceShift_ = stack_.count();
    readLookahead();
    lookupAction();
    return false;
}

bool SSYacc::doReduce()
{
    // The depth is sampled before the pops, so the budget follows the tallest stack since the last
    // shift. With the bottom element and one token the depth is 2, which allows 64 * 3 = 192
    // reductions; the next one raises.
    deepestSinceShift_ = std::max(deepestSinceShift_, stack_.count());
    if (++reductionsSinceShift_ > MaxReductionsPerElement * (deepestSinceShift_ + 1)) {
        SSThrow(SSErrorYaccInvalidTable);
    }
    // reduce() must run before the pops, since it reaches the right-hand side through the stack.
    SSRef<SSYaccStackElement> element = reduce(production_, productionLength_);
    for (std::uint32_t i = 0; i < productionLength_; ++i) {
        stack_.pop();
    }
    // The goto is taken from the state uncovered by the pops. An empty production pops nothing and
    // so starts from the current top.
    std::uint32_t from = stack_.top()->state();
    std::uint32_t target = 0;
    if (!table_->gotoState(from, productionSymbol_, target)) {
        SSThrow(SSErrorYaccInvalidGoto, static_cast<long long>(productionSymbol_));
    }
    element->setState(target);
    stack_.push(element);
    current_ = std::move(element);
    state_ = target;
    lookupAction();
    return false;
}

bool SSYacc::doError()
{
    errorFlag_ = true;
    // An error() that returns false must have set a new action, because parse() runs action_ next.
    if (error(state_, *lookahead_)) {
        return true;
    }
    shiftsSinceError_ = 0;
    return false;
}

// Returns the lexeme at the given place after the lookahead, fetching at most one. Callers ask for
// 0, 1, 2 and so on, so a fetched lexeme lands in the cache at exactly the index asked for.
// Nothing is returned past the end lexeme.
SSRef<SSLexLexeme> SSYacc::conflictLexeme(std::size_t index)
{
    if (SSRef<SSLexLexeme> waiting = cache_.peek(index)) {
        return waiting;
    }
    if (endDelivered_) {
        return {};
    }
    SSRef<SSLexLexeme> fresh = nextLexeme();
    if (!fresh) {
        endDelivered_ = true;
        fresh = endOfInput_;
    }
    cache_.append(fresh);
    return fresh;
}

// Settles a conflict by running the lookahead and the lexemes after it through a DFA over token
// numbers. The first accepting state decides, without trying for a longer match. The lexemes stay
// cached, so the chosen action still starts at the same lookahead.
bool SSYacc::doConflict()
{
    const SSLexExpressionList& list = table_->conflictList(action_.argument);
    std::uint32_t state = 0;
    SSRef<SSLexLexeme> lexeme = lookahead_;
    // Every step reads one more lexeme, and the cache caps how many are read.
    for (std::size_t ahead = 0;; ++ahead) {
        if (!lexeme) {
            return conflictError(state_, *lookahead_, nullptr);
        }
        state = list.next(state, lexeme->effectiveToken());
        if (state == SSLexExpressionList::NoState) {
            return conflictError(state_, *lookahead_, lexeme.get());
        }
        SSLexStateRecord record = list.record(state);
        if (record.flags & SSLexFlagAccepting) {
            bool reduce = record.flags & SSLexFlagReduce;
            std::uint32_t limit = reduce ? table_->productionCount() : table_->stateCount();
            // The token of an accepting record is a production or a state number used as a table
            // index, and checkTargets() does not cover it, so its range is tested here.
            if (record.token >= limit) {
                SSThrow(SSErrorYaccInvalidTable);
            }
            setAction(state_, {reduce ? SSYaccActionKind::Reduce : SSYaccActionKind::Shift, record.token});
            return false;
        }
        lexeme = conflictLexeme(ahead);
    }
}

SSYaccStackElement& SSYacc::elementFromProduction(std::size_t i)
{
    if (i >= productionLength_) {
        SSThrow(SSErrorYaccInvalidIndex, static_cast<long long>(i));
    }
    // For a length of 3, index 0 is two places below the top and index 2 is the top itself. This
    // holds only while reduce() runs, before the pops.
    return *stack_.fromTop(productionLength_ - 1 - i);
}

SSRef<SSLexLexeme> SSYacc::nextLexeme()
{
    if (!lex_) {
        SSThrow(SSErrorYaccLexMissing);
    }
    return lex_->nextLexeme();
}

SSRef<SSYaccStackElement> SSYacc::stackElement()
{
    return SSRef<SSYaccStackElement>::make();
}

SSRef<SSYaccStackElement> SSYacc::shift(SSLexLexeme&)
{
    return stackElement();
}

bool SSYacc::checkLexeme(SSLexLexeme&)
{
    return false;
}

SSRef<SSYaccStackElement> SSYacc::reduce(std::uint32_t, std::uint32_t)
{
    return stackElement();
}

bool SSYacc::conflictError(std::uint32_t state, SSLexLexeme& lookahead, SSLexLexeme*)
{
    return error(state, lookahead);
}

// Gathers the tokens at which some state on the stack could resume: marked actions, all actions of
// a row flagged for that, and the actions of the state entered by an error shift. The whole stack
// counts because unwinding may stop at a lower element.
void SSYacc::collectResyncTokens(SSSetArray& tokens) const
{
    for (std::size_t i = 0; i < stack_.count(); ++i) {
        std::uint32_t state = stack_.at(i)->state();
        std::uint32_t flags = table_->rowFlags(state);
        if (flags & (SSYaccRowResyncMarked | SSYaccRowResyncAll)) {
            for (std::uint32_t a = 0; a < table_->actionCount(state); ++a) {
                if ((flags & SSYaccRowResyncAll) || (table_->actionWord(state, a) & SSYaccResyncBit)) {
                    tokens.insert(table_->actionToken(state, a));
                }
            }
        }
        std::uint32_t target = 0;
        if (table_->errorShift(state, target)) {
            for (std::uint32_t a = 0; a < table_->actionCount(target); ++a) {
                tokens.insert(table_->actionToken(target, a));
            }
        }
    }
}

// Lexemes are skipped before the stack is touched, so the unwinding works with a token that some
// element has named. The recovery counter is cleared only by doShift(), which stops repairs that
// never consume input.
bool SSYacc::error(std::uint32_t, SSLexLexeme&)
{
    SSSetArray tokens(64, 64);
    collectResyncTokens(tokens);
    if (stack_.empty() || tokens.count() == 0 || ++recoveriesWithoutShift_ > MaxRecoveriesWithoutShift) {
        SSThrow(SSErrorYaccNoValidToken);
    }
    // Skipping ends: reading past the end of input raises code 14.
    while (!tokens.contains(lookahead_->effectiveToken())) {
        readLookahead();
    }
    // Unwinding ends: popping below the bottom raises code 9.
    while (!resumeAfterError(lookahead_->effectiveToken())) {
        stack_.pop();
        current_ = stack_.empty() ? SSRef<SSYaccStackElement>{} : stack_.top();
    }
    return false;
}

// Tries to continue from the top element alone. On false nothing has changed, so the caller can
// pop and try the next one.
bool SSYacc::resumeAfterError(std::uint32_t token)
{
    std::uint32_t state = stack_.top()->state();
    std::uint32_t flags = table_->rowFlags(state);
    std::uint32_t target = 0;
    // An error shift is used only if its target can act on the token; otherwise the parse would
    // fail again at once.
    if (table_->errorShift(state, target) && table_->action(target, token).kind != SSYaccActionKind::Error) {
        SSRef<SSYaccStackElement> element = stackElement();
        // The %error lexeme takes the lookahead's position and does not consume it, so the same
        // token is parsed next in the target state.
        element->setLexeme(SSRef<SSLexLexeme>::make(SSYaccErrorToken, u"%error", false, lookahead_->line(),
                                                    lookahead_->offset(), lookahead_->position()));
        element->setState(target);
        stack_.push(element);
        current_ = std::move(element);
        setAction(target, table_->action(target, token));
        return true;
    }
    SSYaccAction here = table_->action(state, token);
    bool resync = (flags & SSYaccRowResyncAll) && here.kind != SSYaccActionKind::Error;
    if (!resync && (flags & SSYaccRowResyncMarked)) {
        for (std::uint32_t a = 0; a < table_->actionCount(state) && !resync; ++a) {
            resync = table_->actionToken(state, a) == token;
        }
    }
    if (resync) {
        setAction(state, here);
    }
    return resync;
}
