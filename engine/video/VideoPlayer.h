// Plays a video file into a render target on real time, so it runs while the game is paused.
// This build's video is a film strip: a PNG whose frames sit in a grid of 8 columns (left to
// right, then top to bottom) and whose tEXt chunk "lane-video" holds "frames=N;fps=F;cols=8".
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/events/Action.h"
#include "engine/render/RenderTexture.h"

class VideoPlayer : public Behaviour {
public:
    static constexpr int kColumns = 8;
    // A video file may be larger than a picture: its frames share one image.
    static constexpr size_t kMaxBytes = 32u << 20;

    // Where frames go; the player draws nothing without one.
    std::shared_ptr<RenderTexture> targetTexture;
    // Starts again from the first frame at the end instead of ending.
    bool isLooping = false;

    // Sets the file and starts playing it at once (the source is read here).
    void SetUrl(const std::string& path);
    const std::string& Url() const { return url_; }
    void Stop();

    bool IsPlaying() const { return playing_; }
    // Frames put on the target so far (each frame once, however many engine frames it lasts).
    int FramesShown() const { return framesShown_; }
    int FrameCount() const { return frameCount_; }
    double FrameRate() const { return fps_; }
    bool Ended() const { return ended_; }
    // Why the file cannot play; empty while it can.
    const std::string& Error() const { return error_; }

    // Raised with the reason when the file cannot play, and when the last frame has shown.
    Action<const std::string&> errorReceived;
    Action<> loopPointReached;

    // Reads "frames=N;fps=F;cols=8"; false when a field is missing or out of range.
    static bool ParseStripInfo(const std::string& text, int& frames, double& fps, int& cols);

protected:
    void Tick() override;

private:
    void Fail(const std::string& why);
    void ShowFrame(int index);

    std::string url_;
    std::shared_ptr<Texture2D> strip_;
    int frameCount_ = 0, frameWidth_ = 0, frameHeight_ = 0, shownIndex_ = -1, framesShown_ = 0;
    double fps_ = 0, elapsed_ = 0;
    bool playing_ = false, ended_ = false;
    std::string error_;
};
