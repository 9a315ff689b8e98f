// Outside documents that cost their size: an element with 50,000 attributes
// (refused by the XML layer's cap) and a presentation row of 200,000 tokens
// (read in full), each through the DOM parse and the reader that uses it.
#include <benchmark/benchmark.h>

#include <string>

#include "mathlayout/ContentMathMLReader.h"
#include "mathlayout/PresentationMathMLReader.h"
#include "xml/vxXMLDOM.h"
#include "xml/vxXMLParser.h"

namespace {

// Widens char by char with no UTF-8 decoding, so the text must be pure ASCII, as all the generated
// documents here are.
std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// The index makes each name distinct, since XML forbids repeating an attribute within one element:
// a count of 2 gives <mi a0="v" a1="v">x</mi>.
std::u16string ManyAttributes(int count)
{
    std::string text = "<math><mi";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"v\"";
    return Wide(text + ">x</mi></math>");
}

// Tokens come in pairs, so an odd count is rounded down: 5 gives two pairs, 4 tokens. The row ends
// in an operator with no right operand.
std::u16string LongRow(int tokens)
{
    std::string text = "<math><mrow>";
    for (int i = 0; i < tokens / 2; ++i)
        text += "<mi>x</mi><mo>+</mo>";
    return Wide(text + "</mrow></math>");
}

// Reads the text with a fresh reader each iteration.
template <class Read>
void ReadEach(benchmark::State& state, const std::u16string& text, Read read)
{
    // The caller builds the text once before this loop, so only the read is timed; passing on its
    // result keeps the compiler from dropping the work.
    for (auto _ : state)
        benchmark::DoNotOptimize(read(text));
}

void BM_DOMElementWith50000Attributes(benchmark::State& state)
{
    ReadEach(state, ManyAttributes(50000), [](const std::u16string& text) { return vxXMLDOM().ParseString(text); });
}
BENCHMARK(BM_DOMElementWith50000Attributes)->Unit(benchmark::kMillisecond);

void BM_SAXElementWith50000Attributes(benchmark::State& state)
{
    ReadEach(state, ManyAttributes(50000), [](const std::u16string& text) { return vxXMLParser().ParseString(text); });
}
BENCHMARK(BM_SAXElementWith50000Attributes)->Unit(benchmark::kMillisecond);

// The handle is local, so its release is timed with the parse and only the success flag reaches
// the loop.
bool ReadPresentation(const std::u16string& text)
{
    MUIObjectHandle out;
    return ParsePresentationMathML(out, text);
}

void BM_PresentationElementWith50000Attributes(benchmark::State& state)
{
    ReadEach(state, ManyAttributes(50000), ReadPresentation);
}
BENCHMARK(BM_PresentationElementWith50000Attributes)->Unit(benchmark::kMillisecond);

void BM_PresentationRowOf200000Tokens(benchmark::State& state) { ReadEach(state, LongRow(200000), ReadPresentation); }
BENCHMARK(BM_PresentationRowOf200000Tokens)->Unit(benchmark::kMillisecond);

void BM_ContentSumOf200000Terms(benchmark::State& state)
{
    // All terms are siblings under one apply, so the input grows in width while its nesting depth
    // stays constant.
    std::string text = "<math><apply><plus/>";
    for (int i = 0; i < 200000; ++i)
        text += "<ci>x</ci>";
    ReadEach(state, Wide(text + "</apply></math>"), [](const std::u16string& document) {
        SymExpression out;
        return ParseContentMathML(out, document, false);
    });
}
BENCHMARK(BM_ContentSumOf200000Terms)->Unit(benchmark::kMillisecond);

}  // namespace
