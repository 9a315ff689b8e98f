#!/usr/bin/env python3
"""Builds the lexer table ("XLSS") and parse table ("CYSS") blocks of a grammar
file and writes them as a C++ source file.

Usage: parsergen.py GRAMMAR --output FILE.cpp --include HEADER
                    --function-prefix NAME --enum-prefix NAME [--summary]

The grammar file holds %define, %class, %token, %nonterminal and %rule lines
(see src/symbolic/parser/AlgebraParser.grammar). The output defines
<function-prefix>LexTableBlock(), <function-prefix>ParseTableBlock() and
<function-prefix>TokenName(), and checks with static_assert that the token and
production enums of HEADER (<enum-prefix>Token, <enum-prefix>Production) carry
the numbers of the grammar file.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The build runs this script from the source tree: leave no bytecode there.
sys.dont_write_bytecode = True

import lalr      # noqa: E402
import lexdfa    # noqa: E402
import tables    # noqa: E402


class GrammarFileError(Exception):
    pass


class Token:
    def __init__(self, number, cpp_name, name, ignore, pattern):
        self.number = number
        self.cpp_name = cpp_name
        self.name = name            # None when tokenName has no text for it
        self.ignore = ignore
        self.pattern = pattern


class GrammarFile:
    def __init__(self):
        self.table_name = None
        self.macros = {}
        self.classes = []
        self.tokens = []
        self.nonterminals = []      # (number, name); the first is the start symbol
        self.rules = []             # (number, cpp_name, lhs, rhs)


_MACRO = re.compile(r'(?<!\\x)\{([A-Za-z_]\w*)\}')


def expand(text, macros, line_no):
    for _ in range(32):
        expanded = _MACRO.sub(lambda m: macros.get(m.group(1), m.group(0)), text)
        if expanded == text:
            return text
        text = expanded
    raise GrammarFileError("line %d: macros nest too deeply" % line_no)


def _unquote(word):
    if len(word) >= 2 and word[0] == word[-1] == '"':
        return word[1:-1]
    return word


def read_grammar(path):
    grammar = GrammarFile()
    with open(path, encoding='utf-8') as handle:
        lines = handle.read().splitlines()
    for line_no, raw in enumerate(lines, 1):
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        keyword = line.split(None, 1)[0]
        try:
            _read_line(grammar, keyword, line, line_no)
        except (ValueError, IndexError, lexdfa.PatternError) as error:
            raise GrammarFileError("line %d: %s" % (line_no, error))
    if not grammar.table_name or not grammar.tokens or not grammar.rules:
        raise GrammarFileError("missing %name, %token or %rule lines")
    return grammar


def _read_line(grammar, keyword, line, line_no):
    if keyword == '%name':
        grammar.table_name = line.split()[1]
    elif keyword == '%define':
        _, name, body = line.split(None, 2)
        grammar.macros[name] = body
    elif keyword == '%class':
        body = expand(line.split(None, 1)[1], grammar.macros, line_no)
        grammar.classes.append(lexdfa.parse_class(body))
    elif keyword == '%token':
        _, number, cpp_name, name, rest = line.split(None, 4)
        ignore = rest.startswith('ignore ')
        pattern = rest[len('ignore '):].strip() if ignore else rest
        grammar.tokens.append(Token(int(number, 0), cpp_name,
                                    None if name == '-' else _unquote(name), ignore,
                                    expand(pattern, grammar.macros, line_no)))
    elif keyword == '%nonterminal':
        _, number, name = line.split()
        grammar.nonterminals.append((int(number, 0), name))
    elif keyword == '%rule':
        words = line.split()
        if words[4] != '->':
            raise ValueError("expected ->")
        rhs = [_unquote(w) if w.startswith('"') else w for w in words[5:]]
        grammar.rules.append((int(words[1]), words[2], words[3], rhs))
    else:
        raise ValueError("unknown line " + keyword)


def build_lexer(grammar):
    dfa = lexdfa.build_dfa([t.pattern for t in grammar.tokens])
    dfa = lexdfa.minimise(dfa, lambda rule: None if rule is None else
                          (grammar.tokens[rule].number, grammar.tokens[rule].ignore))
    for members in grammar.classes:
        if not lexdfa.check_class(dfa, members):
            raise GrammarFileError("character class %r is not uniform" % (members,))
    return dfa


def build_parser(grammar):
    terminal_number = {lalr.END: 0xFFFFFFFF}
    for token in grammar.tokens:
        if token.name is not None and not token.ignore:
            terminal_number[token.name] = token.number
    nonterminal_number = {name: number for number, name in grammar.nonterminals}
    rules = sorted(grammar.rules)
    if [r[0] for r in rules] != list(range(len(rules))):
        raise GrammarFileError("rules must be numbered 0, 1, 2, ... without gaps")
    if rules[0][2] != grammar.nonterminals[0][1]:
        raise GrammarFileError("rule 0 must derive the first nonterminal")
    g = lalr.Grammar(terminal_number.keys(), nonterminal_number.keys(),
                     [(lhs, rhs) for _, _, lhs, rhs in rules])

    def order(symbol):
        if symbol in terminal_number:
            return (0, terminal_number[symbol])
        return (1, nonterminal_number[symbol])

    automaton, rows = lalr.build_rows(g, order)
    return rules, automaton, rows, terminal_number, nonterminal_number


def _cpp_bytes(data):
    lines = []
    for start in range(0, len(data), 16):
        lines.append('  ' + ', '.join('0x%02X' % b for b in data[start:start + 16]) + ',')
    return '\n'.join(lines)


def write_cpp(args, grammar, lex_block, parse_block, rules):
    fp, ep = args.function_prefix, args.enum_prefix
    out = []
    out.append('// Generated by tools/parsergen/parsergen.py from %s. Do not edit.'
               % os.path.basename(args.grammar))
    out.append('#include "%s"' % args.include)
    out.append('')
    out.append('#include <cstdint>')
    out.append('')
    out.append('namespace {')
    out.append('alignas(4) const unsigned char kLexTable[%d] = {' % len(lex_block))
    out.append(_cpp_bytes(lex_block))
    out.append('};')
    out.append('alignas(4) const unsigned char kParseTable[%d] = {' % len(parse_block))
    out.append(_cpp_bytes(parse_block))
    out.append('};')
    out.append('}  // namespace')
    out.append('')
    for token in grammar.tokens:
        out.append('static_assert(static_cast<std::uint32_t>(%sToken::%s) == 0x%XU);'
                   % (ep, token.cpp_name, token.number))
    for number, cpp_name, _, _ in rules:
        out.append('static_assert(static_cast<std::uint32_t>(%sProduction::%s) == %dU);'
                   % (ep, cpp_name, number))
    out.append('')
    out.append('std::span<const unsigned char> %sLexTableBlock() { return kLexTable; }' % fp)
    out.append('std::span<const unsigned char> %sParseTableBlock() { return kParseTable; }' % fp)
    out.append('')
    out.append('const char* %sTokenName(std::uint32_t token) {' % fp)
    out.append('  switch (token) {')
    for token in sorted(grammar.tokens, key=lambda t: t.number):
        if token.name is not None and not token.ignore:
            escaped = token.name.replace('\\', '\\\\').replace('"', '\\"')
            out.append('    case 0x%XU: return "%s";' % (token.number, escaped))
    out.append('    case 0xFFFFFFFFU: return "eof";')
    out.append('    case 0xFFFFFFFEU: return "%error";')
    out.append('    default: return nullptr;')
    out.append('  }')
    out.append('}')
    directory = os.path.dirname(os.path.abspath(args.output))
    os.makedirs(directory, exist_ok=True)
    with open(args.output, 'w', encoding='utf-8') as handle:
        handle.write('\n'.join(out) + '\n')


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('grammar')
    parser.add_argument('--output', required=True)
    parser.add_argument('--include', required=True)
    parser.add_argument('--function-prefix', required=True)
    parser.add_argument('--enum-prefix', required=True)
    parser.add_argument('--summary', action='store_true')
    args = parser.parse_args(argv)
    try:
        grammar = read_grammar(args.grammar)
        dfa = build_lexer(grammar)
        rules, automaton, rows, terminals, nonterminals = build_parser(grammar)
    except (GrammarFileError, lalr.GrammarError) as error:
        print('parsergen: %s: %s' % (args.grammar, error), file=sys.stderr)
        return 1
    ignore = {t.number: t.ignore for t in grammar.tokens}
    lex_block = tables.lexer_block(dfa, ignore, grammar.classes)
    parse_block = tables.parse_block(rules, rows, terminals, nonterminals)
    write_cpp(args, grammar, lex_block, parse_block, rules)
    if args.summary:
        print('lexer: %d states, %d transition ranges, %d bytes'
              % (len(dfa.accept), sum(len(m) for m in dfa.moves), len(lex_block)))
        print('parser: %d productions, %d states, %d bytes'
              % (len(rules), len(rows), len(parse_block)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
