// Runs one hostile document, named on the command line, through the XML
// layer (SAX from bytes and from text, DOM) and both MathML readers, in a
// process of its own with a cap on its address space and processor time, so
// that a document that costs more than its size ends this process only.
// Every reader must fail cleanly or read the document correctly, each in at
// most kBudgetSeconds of processor time (measured with getrusage, not the
// clock on the wall; the least of a few runs); the process's peak memory
// must stay under kMemoryCap.
// Exit status 0 when all of that holds; otherwise 1 with what did not.
//
//   hostile_document_run --list    the names of the documents
//   hostile_document_run NAME      one document
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mathlayout/ContentMathMLReader.h"
#include "mathlayout/PresentationMathMLReader.h"
#include "xml/vxXMLDOM.h"
#include "xml/vxXMLParser.h"

namespace {

// The goal is 1 s (the benchmarks measure it); the test allows three, since a
// loaded machine stretches processor time too, and a reader that costs more
// than its document's size (the old quadratic rows and attribute lists took
// 4.4 and 4.7 s) still fails.
constexpr double kBudgetSeconds = 3.0;
constexpr rlim_t kMemoryCap = rlim_t{1} << 30;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string Repeat(const std::string& piece, std::size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// What a reader must make of a document.
enum class Outcome { Fails, Reads, Either };

struct Document {
    const char* name;
    std::function<std::u16string()> text;
    Outcome xml;           // the XML layer
    Outcome content;       // the content MathML reader
    Outcome presentation;  // the presentation MathML reader
    // A further check of what the presentation reader read; may be empty.
    std::function<bool(const MUIObjectHandle&)> presentationRead;
};

std::string EntityBomb()
{
    std::string text = "<!DOCTYPE math [<!ENTITY l0 \"ha\">";
    for (int i = 1; i <= 9; ++i)
        text += "<!ENTITY l" + std::to_string(i) + " \"" + Repeat("&l" + std::to_string(i - 1) + ";", 10) + "\">";
    return text + "]><math><mi>&l9;</mi></math>";
}

std::vector<Document> Documents()
{
    // A run of tokens reads as the one string that writes them.
    const auto rowOf = [](std::size_t tokens) {
        return [tokens](const MUIObjectHandle& read) {
            return read->GetKind() == MUIKind::String && read->ToLinearText().size() == tokens;
        };
    };
    return {
        {"entity-bomb", [] { return Wide(EntityBomb()); }, Outcome::Fails, Outcome::Fails, Outcome::Fails, {}},
        {"external-entity",
         [] { return Wide("<!DOCTYPE math [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><math><mi>&e;</mi></math>"); },
         Outcome::Fails, Outcome::Fails, Outcome::Fails, {}},
        {"doctype",
         [] { return Wide("<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" \"mathml2.dtd\"><math><mi>x</mi></math>"); },
         Outcome::Fails, Outcome::Fails, Outcome::Fails, {}},
        {"nesting-100000",
         [] { return Wide("<math>" + Repeat("<mrow><apply><sin/>", 50000) + "<ci>x</ci>" +
                          Repeat("</apply></mrow>", 50000) + "</math>"); },
         Outcome::Fails, Outcome::Fails, Outcome::Fails, {}},
        {"integer-of-1000000-digits",
         [] { return Wide("<math><cn type=\"integer\">" + std::string(1000000, '9') + "</cn></math>"); },
         Outcome::Reads, Outcome::Fails, Outcome::Reads, {}},
        {"integer-of-300000-digits",
         [] { return Wide("<math><cn type=\"integer\">" + std::string(300000, '9') + "</cn></math>"); },
         Outcome::Reads, Outcome::Reads, Outcome::Reads, {}},
        {"real-of-1000000-digits",
         [] { return Wide("<math><cn>0." + std::string(1000000, '3') + "e-300</cn></math>"); },
         Outcome::Reads, Outcome::Reads, Outcome::Reads, {}},
        {"number-token-of-1000000-digits",
         [] { return Wide("<math><mn>" + std::string(1000000, '7') + "</mn></math>"); }, Outcome::Reads,
         Outcome::Reads, Outcome::Reads, {}},
        {"attributes-50000",
         [] {
             std::string text = "<math><mi";
             for (int i = 0; i < 50000; ++i)
                 text += " a" + std::to_string(i) + "=\"v\"";
             return Wide(text + ">x</mi></math>");
         },
         Outcome::Fails, Outcome::Fails, Outcome::Fails, {}},
        {"row-of-200000-tokens",
         [] { return Wide("<math><mrow>" + Repeat("<mi>x</mi><mo>+</mo>", 100000) + "</mrow></math>"); },
         Outcome::Reads, Outcome::Reads, Outcome::Reads, rowOf(200000)},
        {"sum-of-100000-terms",
         [] { return Wide("<math><apply><plus/>" + Repeat("<ci>x</ci>", 100000) + "</apply></math>"); },
         Outcome::Reads, Outcome::Reads, Outcome::Reads, {}},
        {"attribute-value-of-10-MB",
         [] { return Wide("<math><mi mathvariant=\"" + std::string(10000000, 'v') + "\">x</mi></math>"); },
         Outcome::Reads, Outcome::Reads, Outcome::Reads, {}},
        {"malformed-utf16",
         [] {
             std::u16string text = u"<math><mi>x\xD800y</mi><mi>\xDC00</mi><mi>\xDE00\xD83D</mi></math>";
             return text;
         },
         Outcome::Fails, Outcome::Fails, Outcome::Fails, {}},
    };
}

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int failures = 0;

void Report(const char* document, const char* reader, const std::string& what)
{
    std::fprintf(stderr, "%s, %s: %s\n", document, reader, what.c_str());
    ++failures;
}

// Runs one reader against its budget and the outcome it must have. Other
// processes on the machine can only add to the processor time a run takes,
// so a run over the budget is tried again, and the least time counts.
void Run(const Document& document, const char* reader, Outcome outcome, const std::function<bool()>& read)
{
    constexpr int kTries = 3;
    bool ok = false;
    double used = 0.0;
    for (int attempt = 0; attempt < kTries && (attempt == 0 || used > kBudgetSeconds); ++attempt) {
        const double before = ProcessorSeconds();
        ok = read();
        const double run = ProcessorSeconds() - before;
        used = attempt == 0 ? run : std::min(used, run);
    }
    std::printf("%-32s %-14s %-6s %.3f s\n", document.name, reader, ok ? "read" : "failed", used);
    if (!kSanitized && used > kBudgetSeconds)
        Report(document.name, reader, "took " + std::to_string(used) + " s of processor time");
    if (outcome == Outcome::Fails && ok)
        Report(document.name, reader, "read a document it must refuse");
    if (outcome == Outcome::Reads && !ok)
        Report(document.name, reader, "refused a document it must read");
}

void Limit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    if (setrlimit(resource, &limit) != 0)
        std::perror("setrlimit");
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<Document> documents = Documents();
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Document& d : documents)
            std::printf("%s\n", d.name);
        return 0;
    }
    const Document* document = nullptr;
    for (const Document& d : documents) {
        if (argc == 2 && std::strcmp(argv[1], d.name) == 0)
            document = &d;
    }
    if (document == nullptr) {
        std::fprintf(stderr, "usage: %s --list | NAME\n", argv[0]);
        return 2;
    }
    // A sanitizer reserves far more address space than it uses and runs
    // several times slower: there the limits only stop a runaway.
    if (!kSanitized)
        Limit(RLIMIT_AS, kMemoryCap);
    const std::u16string text = document->text();
    const rlim_t spent = static_cast<rlim_t>(ProcessorSeconds());
    Limit(RLIMIT_CPU, spent + (kSanitized ? 600 : 30));

    std::string bytes(text.size(), '\0');
    const bool ascii = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
    if (ascii) {
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes[i] = static_cast<char>(text[i]);
    }
    const Document& d = *document;
    if (ascii) {
        Run(d, "SAX bytes", d.xml, [&] {
            vxXMLParser parser;
            return parser.ParseBuffer(bytes.data(), bytes.size());
        });
    }
    Run(d, "SAX text", d.xml, [&] {
        vxXMLParser parser;
        return parser.ParseString(text);
    });
    Run(d, "DOM", d.xml, [&] {
        vxXMLDOM dom;
        return dom.ParseString(text);
    });
    Run(d, "content", d.content, [&] {
        SymExpression out;
        std::u16string message;
        return ParseContentMathML(out, text, false, &message);
    });
    Run(d, "presentation", d.presentation, [&] {
        MUIObjectHandle out;
        if (!ParsePresentationMathML(out, text))
            return false;
        if (d.presentationRead && !d.presentationRead(out))
            Report(d.name, "presentation", "read the document wrongly");
        return true;
    });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    std::printf("peak memory %.0f MB\n", peakBytes / (1 << 20));
    if (peakBytes > static_cast<double>(kMemoryCap))
        Report(d.name, "process", "peak memory above the cap");
    return failures == 0 ? 0 : 1;
}
