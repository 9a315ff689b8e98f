#pragma once

// Encoders of an animation handed over one picture per frame: an animated
// GIF (every frame with its own colour table, looping) and a sequence of
// numbered picture files. AnimationFileWriter is the front the export drives:
// construct, SetLoopCount, SetFrameRate, IsOk, GetActualFrameRate, AddFrame
// per frame, Close. GUI thread (or any one thread); nothing throws.

#include <cstdint>
#include <memory>

#include <wx/image.h>
#include <wx/string.h>

struct GifFileType;

class wxAnimationEncoder {
public:
    virtual ~wxAnimationEncoder() = default;
    virtual bool IsOk() const = 0;
    // The rate the encoder really produces for the requested one.
    virtual double GetActualFrameRate(double fps) const = 0;
    virtual void SetFrameRate(double fps) = 0;
    virtual bool AddFrame(const wxImage& picture) = 0;
};

// An animated GIF 89a. The file is created (0600, truncated) by the
// constructor; nothing is written until the first frame, whose size becomes
// the screen size and which writes the loop extension with the loop count
// current at that time. The destructor finishes and closes the file.
class wxAnimationGIFEncoder : public wxAnimationEncoder {
public:
    explicit wxAnimationGIFEncoder(const wxString& path);
    ~wxAnimationGIFEncoder() override;
    wxAnimationGIFEncoder(const wxAnimationGIFEncoder&) = delete;
    wxAnimationGIFEncoder& operator=(const wxAnimationGIFEncoder&) = delete;

    bool IsOk() const override { return m_gif != nullptr; }
    double GetActualFrameRate(double fps) const override;
    void SetFrameRate(double fps) override { m_delay = DelayForFrameRate(fps); }
    bool AddFrame(const wxImage& picture) override;

    // 0 repeats for ever; takes effect only before the first frame.
    void SetLoopCount(std::uint16_t count) { m_loopCount = count; }
    int GetDelay() const { return m_delay; }

    // Hundredths of a second between frames: 100 / fps rounded, at least 6
    // (6 also for fps <= 0 or not a number).
    static int DelayForFrameRate(double fps);

private:
    bool WriteHeader(int width, int height);
    bool WriteFrameControl();

    int m_delay = 6;
    std::uint16_t m_loopCount = 0;
    GifFileType* m_gif = nullptr;
    bool m_headerWritten = false;
};

// Every frame saved as its own picture: "anim.png" gives "anim 0001.png",
// "anim 0002.png", ... in the same folder, the format chosen by the
// extension (the application has registered the image handlers).
class wxAnimationImageSequenceEncoder : public wxAnimationEncoder {
public:
    explicit wxAnimationImageSequenceEncoder(const wxString& basePath) : m_basePath(basePath) {}
    bool IsOk() const override { return true; }
    double GetActualFrameRate(double fps) const override { return fps; }
    void SetFrameRate(double) override {}
    // The frame number advances also when saving fails.
    bool AddFrame(const wxImage& picture) override;

    // The file name of frame `number` for the base path.
    static wxString FramePath(const wxString& basePath, int number);

private:
    int m_frameNumber = 1;
    wxString m_basePath;
};

class AnimationFileWriter {
public:
    enum Kind { kImageSequence = 1, kAnimatedGif = 2 };

    // Any other kind makes a writer without encoder (IsOk false).
    AnimationFileWriter(const wxString& path, int kind);
    bool IsOk() const { return m_encoder && m_encoder->IsOk(); }
    void SetLoopCount(std::uint16_t count);
    void SetFrameRate(double fps);
    double GetActualFrameRate(double fps) const;
    bool AddFrame(const wxImage& picture);
    // Finishes the file; later calls act as without encoder.
    void Close() { m_encoder.reset(); }

private:
    int m_kind;
    std::unique_ptr<wxAnimationEncoder> m_encoder;
};
