"""LALR(1) automaton builder.

The grammar's production 0 reads "start -> X $end". Its LR(0) states include
the state after $end; that state is kept (it has no actions) so that state
numbers and counts are those of the full item automaton, while the state that
expects $end accepts instead of shifting it.

Lookaheads are computed by the usual spontaneous-generation and propagation
method over the LR(0) kernels, so each completed production reduces on exactly
its LALR(1) lookahead set; no default reductions are made.
"""

END = '$end'
PROBE = object()   # placeholder lookahead used to detect propagation


class GrammarError(Exception):
    pass


class Grammar:
    def __init__(self, terminals, nonterminals, productions):
        """terminals: set of names; nonterminals: names in any order;
        productions: list of (lhs, [rhs symbols]); production 0 is the start."""
        self.terminals = set(terminals) | {END}
        self.nonterminals = list(nonterminals)
        self.productions = productions
        self.by_lhs = {}
        for index, (lhs, rhs) in enumerate(productions):
            if lhs not in self.nonterminals:
                raise GrammarError("unknown left side %s" % lhs)
            for sym in rhs:
                if sym not in self.terminals and sym not in self.nonterminals:
                    raise GrammarError("unknown symbol %s in production %d" % (sym, index))
            self.by_lhs.setdefault(lhs, []).append(index)
        start_rhs = productions[0][1]
        if len(start_rhs) != 2 or start_rhs[1] != END:
            raise GrammarError("production 0 must be: start -> X $end")
        self._compute_first()

    def _compute_first(self):
        self.nullable = set()
        self.first = {nt: set() for nt in self.nonterminals}
        changed = True
        while changed:
            changed = False
            for lhs, rhs in self.productions:
                before = (lhs in self.nullable, len(self.first[lhs]))
                all_nullable = True
                for sym in rhs:
                    if sym in self.terminals:
                        self.first[lhs].add(sym)
                        all_nullable = False
                        break
                    self.first[lhs] |= self.first[sym]
                    if sym not in self.nullable:
                        all_nullable = False
                        break
                if all_nullable:
                    self.nullable.add(lhs)
                if before != (lhs in self.nullable, len(self.first[lhs])):
                    changed = True

    def first_of(self, symbols, lookahead):
        """FIRST of the sequence followed by the lookahead."""
        result = set()
        for sym in symbols:
            if sym in self.terminals:
                result.add(sym)
                return result
            result |= self.first[sym]
            if sym not in self.nullable:
                return result
        result.add(lookahead)
        return result


class Automaton:
    """states[i]: kernel items (production, dot) as a tuple;
    transitions[i]: symbol -> state; lookaheads[i][item]: set of terminals."""

    def __init__(self, grammar, symbol_order):
        self.grammar = grammar
        self.states = []
        self.transitions = []
        self._build_lr0(symbol_order)
        self._compute_lookaheads()

    def closure0(self, kernel):
        items = list(kernel)
        seen = set(items)
        for prod, dot in items:
            rhs = self.grammar.productions[prod][1]
            if dot < len(rhs) and rhs[dot] in self.grammar.by_lhs:
                for p in self.grammar.by_lhs[rhs[dot]]:
                    if (p, 0) not in seen:
                        seen.add((p, 0))
                        items.append((p, 0))
        return items

    def _build_lr0(self, symbol_order):
        index = {}
        start = ((0, 0),)
        index[start] = 0
        self.states.append(start)
        position = 0
        while position < len(self.states):
            items = self.closure0(self.states[position])
            moves = {}
            for prod, dot in items:
                rhs = self.grammar.productions[prod][1]
                if dot < len(rhs):
                    moves.setdefault(rhs[dot], []).append((prod, dot + 1))
            row = {}
            for sym in sorted(moves, key=symbol_order):
                kernel = tuple(sorted(set(moves[sym])))
                if kernel not in index:
                    index[kernel] = len(self.states)
                    self.states.append(kernel)
                row[sym] = index[kernel]
            self.transitions.append(row)
            position += 1

    def closure1(self, items):
        """LR(1) closure of {(prod, dot): set(lookaheads)}."""
        result = {item: set(las) for item, las in items.items()}
        work = list(result)
        while work:
            prod, dot = work.pop()
            rhs = self.grammar.productions[prod][1]
            if dot >= len(rhs) or rhs[dot] not in self.grammar.by_lhs:
                continue
            incoming = set()
            for la in result[(prod, dot)]:
                incoming |= self.grammar.first_of(rhs[dot + 1:], la)
            for p in self.grammar.by_lhs[rhs[dot]]:
                target = result.setdefault((p, 0), set())
                if not incoming <= target:
                    target |= incoming
                    work.append((p, 0))
        return result

    def _compute_lookaheads(self):
        self.lookaheads = [{item: set() for item in kernel} for kernel in self.states]
        propagate = {}
        for state, kernel in enumerate(self.states):
            for item in kernel:
                closure = self.closure1({item: {PROBE}})
                for (prod, dot), las in closure.items():
                    rhs = self.grammar.productions[prod][1]
                    if dot >= len(rhs):
                        continue
                    target = self.transitions[state][rhs[dot]]
                    moved = (prod, dot + 1)
                    for la in las:
                        if la is PROBE:
                            propagate.setdefault((state, item), set()).add((target, moved))
                        else:
                            self.lookaheads[target][moved].add(la)
        changed = True
        while changed:
            changed = False
            for (state, item), targets in propagate.items():
                source = self.lookaheads[state][item]
                for target, moved in targets:
                    dest = self.lookaheads[target][moved]
                    if not source <= dest:
                        dest |= source
                        changed = True

    def reductions(self, state):
        """{production: set of lookahead terminals} for completed items."""
        closure = self.closure1(self.lookaheads[state])
        result = {}
        for (prod, dot), las in closure.items():
            if dot == len(self.grammar.productions[prod][1]) and las:
                result.setdefault(prod, set()).update(las)
        return result


def build_rows(grammar, symbol_order):
    """Returns (automaton, rows); rows[i] = (actions, gotos) where actions is a
    list of (terminal, kind, argument) with kind 'shift', 'reduce' or
    'accept', and gotos a list of (nonterminal, state). Raises GrammarError on
    any conflict."""
    automaton = Automaton(grammar, symbol_order)
    rows = []
    for state in range(len(automaton.states)):
        actions = {}
        gotos = []
        for sym, target in automaton.transitions[state].items():
            if sym in grammar.terminals:
                accepting = sym == END and (0, 1) in automaton.states[state]
                actions[sym] = ('accept', 0) if accepting else ('shift', target)
            else:
                gotos.append((sym, target))
        for prod, las in sorted(automaton.reductions(state).items()):
            for la in las:
                if la in actions:
                    raise GrammarError("conflict in state %d on %s: %s against reduce %d"
                                       % (state, la, actions[la], prod))
                actions[la] = ('reduce', prod)
        ordered = sorted(actions.items(), key=lambda kv: symbol_order(kv[0]))
        rows.append(([(t, k, a) for t, (k, a) in ordered],
                     sorted(gotos, key=lambda g: symbol_order(g[0]))))
    return automaton, rows
