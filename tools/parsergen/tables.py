"""Binary layouts of the lexer ("XLSS") and parse ("CYSS") table blocks.

All words are unsigned 32-bit little-endian; offsets are in bytes.
"""

import struct

ACCEPTING = 0x10
IGNORED = 0x40
SHIFT = 0x40000000
REDUCE = 0x20000000
ACCEPT = 0x10000000
ARGUMENT_MASK = 0x07FFFFFF
MAGIC_LEX = b'XLSS'
MAGIC_PARSE = b'CYSS'
LIST_HEADER = 88
RECORD_SIZE = 28


def _words(*values):
    return struct.pack('<%dI' % len(values), *values)


def expression_list_block(dfa, ignore):
    """One expression list: header, state records, row offsets, rows."""
    count = len(dfa.accept)
    records_at = LIST_HEADER
    offsets_at = records_at + RECORD_SIZE * count
    rows_at = offsets_at + 4 * count
    records = b''
    row_offsets = []
    rows = b''
    for state in range(count):
        outcome = dfa.accept[state]
        token, flags = 0, 0
        if outcome is not None:
            token = outcome[0]
            flags = ACCEPTING | (IGNORED if ignore[token] else 0)
        records += _words(token, 0, flags, 0, 0, 0, 0)
        row_offsets.append(rows_at + len(rows))
        moves = dfa.moves[state]
        rows += _words(len(moves))
        for lo, hi, target in moves:
            rows += _words(lo, hi, target)
    size = rows_at + len(rows)
    header = MAGIC_LEX + _words(size) + _words(*([0] * 8))
    header += _words(count, size, offsets_at, records_at) + _words(*([0] * 8))
    assert len(header) == LIST_HEADER
    return header + records + _words(*row_offsets) + rows


def lexer_block(dfa, ignore, classes):
    """Lexer table with one expression list, no keyword tables and the given
    character classes (each a list of (lo, hi) ranges)."""
    block = _words(1) + MAGIC_LEX + _words(0, len(classes)) + _words(*([0] * 5))
    block += expression_list_block(dfa, ignore)
    for ranges in classes:
        block += _words(ranges[0][0], ranges[-1][1], len(ranges))
        for lo, hi in ranges:
            block += _words(lo, hi)
    return block


def parse_block(rules, rows, terminals, nonterminals):
    """Parse table without conflict lists; every row is a full row."""
    count = len(rows)
    productions_at = 20 + 4 * count
    first_row_at = productions_at + 8 * len(rules)
    productions = b''
    for _, _, lhs, rhs in rules:
        productions += _words(len(rhs), nonterminals[lhs])
    body = b''
    offsets = []
    for actions, gotos in rows:
        offsets.append(first_row_at + len(body))
        body += _words(0, len(gotos), len(actions))
        for terminal, kind, argument in actions:
            assert argument <= ARGUMENT_MASK
            word = {'shift': SHIFT | argument, 'reduce': REDUCE | argument, 'accept': ACCEPT}[kind]
            body += _words(word, terminals[terminal])
        for nonterminal, target in gotos:
            body += _words(target, nonterminals[nonterminal])
    header = MAGIC_PARSE + struct.pack('<HH', len(rules), 0)
    header += _words(count, first_row_at, productions_at) + _words(*offsets)
    return header + productions + body
