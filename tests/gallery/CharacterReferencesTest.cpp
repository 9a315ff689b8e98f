// The decoding of the character references that the save dialog writes, and
// the records' defaults.
#include <gtest/gtest.h>

#include <wx/dataobj.h>

#include "GalleryTestSupport.h"
#include "gallery/vxAbstractFigureRepository.h"

using gallerytest::MessageRecorder;

TEST(CharacterReferencesTest, ReferencesBecomeTheirCharacters)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
        std::size_t messages;
    };
    const Case cases[] = {
        {L"&#x3c0;", L"\u03c0", 0},
        {L"abc&#x3c0;", L"abc\u03c0", 0},
        {L"&#x3C0;&#x3c0;x", L"\u03c0\u03c0x", 0},
        {L"&#xzzz;", L"", 1},
        {L"a&#xz0z;b", L"ab", 1},
        {L"&#x3c0", L"&#x3c0", 0},
        {L"&#x3c0:", L"&#x3c0:", 0},
        {L"&#x3c;", L"&#x3c;", 0},
        {L"ab&#x;", L"ab&#x;", 0},
        {L"", L"", 0},
        // From U+1000 up the save dialog writes four digits.
        {L"&#x221e;", L"\u221e", 0},
        {L"x = &#x221E; and &#x3c0;", L"x = \u221e and \u03c0", 0},
        // Not hexadecimal, or a surrogate that no text may hold: left as written.
        {L"&#x22g1;", L"&#x22g1;", 0},
        {L"&#xd800;", L"&#xd800;", 0},
        // A reference that starts in the last six characters is not scanned.
        {L"abcdef&#x3c", L"abcdef&#x3c", 0},
    };
    for (const Case& c : cases) {
        MessageRecorder recorder;
        EXPECT_EQ(vxAbstractFigureRepository::DecodeCharacterReferences(c.text), wxString(c.expected)) << c.text;
        ASSERT_EQ(recorder.texts.size(), c.messages) << c.text;
        for (std::size_t k = 0; k < c.messages; ++k) {
            EXPECT_EQ(recorder.texts[k], "hex conversion failed on import to local repository");
            EXPECT_EQ(recorder.captions[k], "Message");
        }
    }
}

TEST(CharacterReferencesTest, EveryCharacterTheSaveDialogEncodesComesBack)
{
    // The encoder's rule: lower-case hexadecimal without leading zeros for
    // every character from U+0100 to U+FFFF (surrogates excepted).
    for (unsigned code = 0x100; code <= 0xFFFF; code += 37) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const wxString encoded = wxString::Format("a&#x%x;b", code);
        EXPECT_EQ(vxAbstractFigureRepository::DecodeCharacterReferences(encoded), "a" + wxString(wxUniChar(code)) + "b")
            << encoded;
    }
}

TEST(CharacterReferencesTest, RecordsStartUnset)
{
    vxRepositoryCategory category;
    EXPECT_EQ(category.numFigures, -1);
    EXPECT_EQ(category.localId, -1);
    EXPECT_EQ(category.localParentId, -1);
    vxRepositoryFigure figure;
    EXPECT_EQ(figure.figureData, nullptr);
    EXPECT_EQ(figure.imageData, nullptr);
    const char first[] = "<a/>";
    figure.SetFigureData(first, 4);
    figure.SetFigureData("<bb/>", 5);
    ASSERT_NE(figure.figureData, nullptr);
    EXPECT_EQ(figure.figureData->GetFormat().GetId(), "XML");
    EXPECT_EQ(std::string(static_cast<const char*>(figure.figureData->GetData()), figure.figureData->GetSize()),
              "<bb/>");
}
