#include "toolkit/AnimationEncoder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <vector>

#include <gif_lib.h>
#include <wx/filename.h>

#include "toolkit/OctreeQuantizer.h"

namespace {

constexpr int kFastestDelay = 6;
constexpr int kColourResolution = 8;
constexpr int kApplicationExtension = 0xFF;
constexpr int kGraphicControlExtension = 0xF9;
// Disposal method 1 (leave the frame in place), no transparency.
constexpr unsigned char kLeaveInPlace = 4;
constexpr unsigned char kUnusedTransparentIndex = 255;

// Black and white keep their exact colours in every frame.
const std::vector<QuantizerColour> kFixedColours = {{0, 0, 0}, {255, 255, 255}};

int TableSize(std::size_t entries)
{
    int size = 2;
    while (static_cast<std::size_t>(size) < entries)
        size *= 2;
    return size;
}

}  // namespace

// ---- GIF ------------------------------------------------------------------

wxAnimationGIFEncoder::wxAnimationGIFEncoder(const wxString& path)
{
    const int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return;
    int error = 0;
    m_gif = EGifOpenFileHandle(fd, &error);
    if (m_gif == nullptr) {
        close(fd);
        return;
    }
    EGifSetGifVersion(m_gif, true);
}

wxAnimationGIFEncoder::~wxAnimationGIFEncoder()
{
    if (m_gif != nullptr) {
        int error = 0;
        EGifCloseFile(m_gif, &error);
    }
}

int wxAnimationGIFEncoder::DelayForFrameRate(double fps)
{
    if (!(fps > 0))
        return kFastestDelay;
    const double d = std::floor(100.0 / fps + 0.5);
    return d <= kFastestDelay - 1 ? kFastestDelay : static_cast<int>(std::min(d, 65535.0));
}

double wxAnimationGIFEncoder::GetActualFrameRate(double fps) const { return 100.0 / DelayForFrameRate(fps); }

bool wxAnimationGIFEncoder::WriteHeader(int width, int height)
{
    if (EGifPutScreenDesc(m_gif, width, height, kColourResolution, 0, nullptr) == GIF_ERROR)
        return false;
    static const char kApplication[] = "NETSCAPE2.0";
    const unsigned char loop[3] = {1, static_cast<unsigned char>(m_loopCount & 0xFF),
                                   static_cast<unsigned char>(m_loopCount >> 8)};
    return EGifPutExtensionLeader(m_gif, kApplicationExtension) != GIF_ERROR &&
           EGifPutExtensionBlock(m_gif, 11, kApplication) != GIF_ERROR &&
           EGifPutExtensionBlock(m_gif, 3, loop) != GIF_ERROR && EGifPutExtensionTrailer(m_gif) != GIF_ERROR;
}

bool wxAnimationGIFEncoder::WriteFrameControl()
{
    const unsigned char control[4] = {kLeaveInPlace, static_cast<unsigned char>(m_delay & 0xFF),
                                      static_cast<unsigned char>(m_delay >> 8), kUnusedTransparentIndex};
    return EGifPutExtension(m_gif, kGraphicControlExtension, 4, control) != GIF_ERROR;
}

bool wxAnimationGIFEncoder::AddFrame(const wxImage& picture)
{
    if (m_gif == nullptr || !picture.IsOk())
        return false;
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    if (!m_headerWritten) {
        if (!WriteHeader(w, h))
            return false;
        m_headerWritten = true;
    }
    if (!WriteFrameControl())
        return false;
    QuantizedPicture reduced = QuantizeOctree(picture.GetData(), static_cast<std::size_t>(w) * h, kFixedColours);
    const int size = TableSize(reduced.palette.size());
    std::vector<GifColorType> colours(size, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < reduced.palette.size(); ++i)
        colours[i] = {reduced.palette[i].red, reduced.palette[i].green, reduced.palette[i].blue};
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    if (map == nullptr)
        return false;
    const bool described = EGifPutImageDesc(m_gif, 0, 0, w, h, false, map) != GIF_ERROR;
    GifFreeMapObject(map);
    return described && EGifPutLine(m_gif, reduced.indices.data(), w * h) != GIF_ERROR;
}

// ---- Picture sequence -----------------------------------------------------

wxString wxAnimationImageSequenceEncoder::FramePath(const wxString& basePath, int number)
{
    wxFileName name(basePath);
    name.SetName(wxString::Format("%s %.04d", name.GetName(), number));
    return name.GetFullPath();
}

bool wxAnimationImageSequenceEncoder::AddFrame(const wxImage& picture)
{
    const wxString path = FramePath(m_basePath, m_frameNumber++);
    return picture.IsOk() && picture.SaveFile(path);
}

// ---- Front ----------------------------------------------------------------

AnimationFileWriter::AnimationFileWriter(const wxString& path, int kind) : m_kind(kind)
{
    if (kind == kImageSequence)
        m_encoder = std::make_unique<wxAnimationImageSequenceEncoder>(path);
    else if (kind == kAnimatedGif)
        m_encoder = std::make_unique<wxAnimationGIFEncoder>(path);
}

void AnimationFileWriter::SetLoopCount(std::uint16_t count)
{
    if (m_kind == kAnimatedGif && m_encoder)
        static_cast<wxAnimationGIFEncoder*>(m_encoder.get())->SetLoopCount(count);
}

void AnimationFileWriter::SetFrameRate(double fps)
{
    if (m_encoder)
        m_encoder->SetFrameRate(fps);
}

double AnimationFileWriter::GetActualFrameRate(double fps) const
{
    return m_encoder ? m_encoder->GetActualFrameRate(fps) : fps;
}

bool AnimationFileWriter::AddFrame(const wxImage& picture) { return m_encoder && m_encoder->AddFrame(picture); }
