"""Lexer automaton builder: token patterns -> NFA -> DFA -> minimal DFA.

Characters are unsigned 32-bit values, so every character set is a sorted list
of disjoint closed intervals (lo, hi). Patterns know literals, escapes
(\\x{HEX}, \\t, \\n, \\r and an escaped punctuation character), bracket classes
with ranges, grouping, alternation and the postfix operators * + ?.
"""

MAX_CHAR = 0xFFFFFFFF


class PatternError(Exception):
    pass


# ---------------------------------------------------------------- character sets

def normalise(intervals):
    """Sorted, merged list of disjoint intervals."""
    out = []
    for lo, hi in sorted(intervals):
        if out and lo <= out[-1][1] + 1:
            out[-1] = (out[-1][0], max(out[-1][1], hi))
        else:
            out.append((lo, hi))
    return out


# ---------------------------------------------------------------- pattern parser

class _Parser:
    def __init__(self, text):
        self.text = text
        self.pos = 0

    def fail(self, message):
        raise PatternError("%s at %d in %r" % (message, self.pos, self.text))

    def peek(self):
        return self.text[self.pos] if self.pos < len(self.text) else None

    def take(self):
        ch = self.peek()
        if ch is None:
            self.fail("unexpected end")
        self.pos += 1
        return ch

    def escape(self):
        ch = self.take()
        if ch == 'x':
            if self.take() != '{':
                self.fail("expected { after \\x")
            end = self.text.find('}', self.pos)
            if end < 0:
                self.fail("unterminated \\x{")
            value = int(self.text[self.pos:end], 16)
            self.pos = end + 1
            if value > MAX_CHAR:
                self.fail("character out of range")
            return value
        simple = {'t': 9, 'n': 10, 'r': 13}
        if ch in simple:
            return simple[ch]
        if ch.isalnum():
            self.fail("unknown escape \\" + ch)
        return ord(ch)

    def parse(self):
        node = self.alternation()
        if self.pos != len(self.text):
            self.fail("unexpected " + repr(self.peek()))
        return node

    def alternation(self):
        branches = [self.concatenation()]
        while self.peek() == '|':
            self.pos += 1
            branches.append(self.concatenation())
        return branches[0] if len(branches) == 1 else ('alt', branches)

    def concatenation(self):
        items = []
        while self.peek() is not None and self.peek() not in '|)':
            items.append(self.repetition())
        if not items:
            self.fail("empty alternative")
        return items[0] if len(items) == 1 else ('cat', items)

    def repetition(self):
        node = self.atom()
        while self.peek() is not None and self.peek() in '*+?':
            node = (self.take(), node)
        return node

    def atom(self):
        ch = self.take()
        if ch == '(':
            node = self.alternation()
            if self.take() != ')':
                self.fail("expected )")
            return node
        if ch == '[':
            return ('set', self.bracket())
        if ch == '\\':
            value = self.escape()
            return ('set', [(value, value)])
        if ch in '*+?|)]':
            self.fail("misplaced " + ch)
        return ('set', [(ord(ch), ord(ch))])

    def bracket_char(self):
        ch = self.take()
        return self.escape() if ch == '\\' else ord(ch)

    def bracket(self):
        intervals = []
        while self.peek() != ']':
            lo = self.bracket_char()
            hi = lo
            if self.peek() == '-' and self.text[self.pos + 1:self.pos + 2] not in ('', ']'):
                self.pos += 1
                hi = self.bracket_char()
                if hi < lo:
                    self.fail("reversed range")
            intervals.append((lo, hi))
        self.pos += 1
        if not intervals:
            self.fail("empty class")
        return normalise(intervals)


def parse_pattern(text):
    return _Parser(text).parse()


def parse_class(text):
    """Parses the inside of a bracket class (ranges without the brackets)."""
    parser = _Parser(text + ']')
    result = parser.bracket()
    if parser.pos != len(parser.text):
        parser.fail("trailing text in class")
    return result


# ---------------------------------------------------------------- NFA

class _Nfa:
    def __init__(self):
        self.eps = []
        self.moves = []      # per state: list of (lo, hi, target)
        self.accept = {}     # state -> rule index

    def new_state(self):
        self.eps.append([])
        self.moves.append([])
        return len(self.eps) - 1

    def build(self, node):
        """Thompson construction; returns (start, end)."""
        kind = node[0]
        if kind == 'set':
            s, e = self.new_state(), self.new_state()
            for lo, hi in node[1]:
                self.moves[s].append((lo, hi, e))
            return s, e
        if kind == 'cat':
            start, end = self.build(node[1][0])
            for item in node[1][1:]:
                s, e = self.build(item)
                self.eps[end].append(s)
                end = e
            return start, end
        if kind == 'alt':
            s, e = self.new_state(), self.new_state()
            for branch in node[1]:
                bs, be = self.build(branch)
                self.eps[s].append(bs)
                self.eps[be].append(e)
            return s, e
        inner_s, inner_e = self.build(node[1])
        s, e = self.new_state(), self.new_state()
        self.eps[s].append(inner_s)
        self.eps[inner_e].append(e)
        if kind in '*?':
            self.eps[s].append(e)
        if kind in '*+':
            self.eps[inner_e].append(inner_s)
        return s, e

    def closure(self, states):
        seen = set(states)
        work = list(states)
        while work:
            for nxt in self.eps[work.pop()]:
                if nxt not in seen:
                    seen.add(nxt)
                    work.append(nxt)
        return frozenset(seen)


def _split_moves(moves):
    """Splits overlapping (lo, hi, target) moves into disjoint pieces, each with
    the set of targets reached on every character of the piece."""
    points = set()
    for lo, hi, _ in moves:
        points.add(lo)
        points.add(hi + 1)
    points = sorted(points)
    pieces = []
    for lo, nxt in zip(points, points[1:]):
        hi = nxt - 1
        targets = {t for a, b, t in moves if a <= lo and hi <= b}
        if targets:
            pieces.append((lo, hi, targets))
    return pieces


# ---------------------------------------------------------------- DFA

class Dfa:
    """A deterministic automaton: state 0 is the start state.

    accept[s] is the index of the winning rule or None; moves[s] is a list of
    disjoint, ascending (lo, hi, target) triples with adjacent equal targets
    merged."""

    def __init__(self, accept, moves):
        self.accept = accept
        self.moves = moves

    def target(self, state, char):
        for lo, hi, nxt in self.moves[state]:
            if lo <= char <= hi:
                return nxt
        return None


def build_dfa(patterns):
    """patterns: list of regular-expression texts, in priority order."""
    nfa = _Nfa()
    start = nfa.new_state()
    for index, text in enumerate(patterns):
        s, e = nfa.build(parse_pattern(text))
        nfa.eps[start].append(s)
        nfa.accept[e] = index
    first = nfa.closure([start])
    numbering = {first: 0}
    order = [first]
    accept, moves = [], []
    index = 0
    while index < len(order):
        current = order[index]
        index += 1
        rules = [nfa.accept[s] for s in current if s in nfa.accept]
        accept.append(min(rules) if rules else None)
        raw = [m for s in current for m in nfa.moves[s]]
        row = []
        for lo, hi, targets in _split_moves(raw):
            target_set = nfa.closure(targets)
            if target_set not in numbering:
                numbering[target_set] = len(order)
                order.append(target_set)
            row.append((lo, hi, numbering[target_set]))
        moves.append(_merge_row(row))
    return Dfa(accept, moves)


def _merge_row(row):
    out = []
    for lo, hi, target in sorted(row):
        if out and out[-1][2] == target and out[-1][1] + 1 == lo:
            out[-1] = (out[-1][0], hi, target)
        else:
            out.append((lo, hi, target))
    return out


def minimise(dfa, outcome):
    """Merges states that cannot be told apart. outcome(rule index or None)
    gives what an accepting state produces; states with different outcomes
    stay apart. Returns a new Dfa numbered breadth-first from the start state
    in ascending character order, with accept[s] the outcome."""
    count = len(dfa.accept)
    block_of = {}
    labels = {}
    for s in range(count):
        key = outcome(dfa.accept[s])
        block_of[s] = labels.setdefault(key, len(labels))
    while True:
        signatures = {}
        new_block = {}
        for s in range(count):
            row = _merge_row([(lo, hi, block_of[t]) for lo, hi, t in dfa.moves[s]])
            key = (block_of[s], tuple(row))
            new_block[s] = signatures.setdefault(key, len(signatures))
        if len(signatures) == len(set(block_of.values())):
            break
        block_of = new_block
    # Breadth-first renumbering of the blocks.
    representative = {}
    for s in range(count):
        representative.setdefault(block_of[s], s)
    order = [block_of[0]]
    number = {block_of[0]: 0}
    accept, moves = [], []
    index = 0
    while index < len(order):
        rep = representative[order[index]]
        index += 1
        accept.append(outcome(dfa.accept[rep]))
        row = []
        for lo, hi, t in dfa.moves[rep]:
            b = block_of[t]
            if b not in number:
                number[b] = len(order)
                order.append(b)
            row.append((lo, hi, number[b]))
        moves.append(_merge_row(row))
    return Dfa(accept, moves)


def check_class(dfa, members):
    """True when every character of the class takes the same transition as the
    class's first character in every state, so the scanner may map the class
    onto that character."""
    first = members[0][0]
    for state in range(len(dfa.accept)):
        expected = dfa.target(state, first)
        for lo, hi in members:
            for piece_lo, piece_hi, nxt in dfa.moves[state]:
                if piece_hi >= lo and piece_lo <= hi and nxt != expected:
                    return False
            covered = sum(min(hi, b) - max(lo, a) + 1
                          for a, b, _ in dfa.moves[state] if b >= lo and a <= hi)
            if (covered == hi - lo + 1) != (expected is not None):
                return False
    return True
