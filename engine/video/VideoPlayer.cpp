/*
 * Decodes a whole film strip up front, then picks one grid cell per tick from the elapsed real
 * time. SetUrl checks the size, the frame table and the grid, and ends either playing from frame 0
 * or in Fail, which drops the strip and reports the reason. Tick turns time into a frame index for
 * ShowFrame, so a long tick passes over frames instead of delaying the rest.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/render/PngInfo.h"

bool VideoPlayer::ParseStripInfo(const std::string& text, int& frames, double& fps, int& cols) {
    frames = 0, fps = 0, cols = 0;
    std::istringstream fields(text);
    std::string field;
    while (std::getline(fields, field, ';')) {
        size_t eq = field.find('=');
        if (eq == std::string::npos) return false;
        std::string name = field.substr(0, eq), value = field.substr(eq + 1);
        try {
            size_t used = 0;
            if (name == "frames") {
                frames = std::stoi(value, &used);
            } else if (name == "fps") {
                fps = std::stod(value, &used);
            } else if (name == "cols") {
                cols = std::stoi(value, &used);
            } else {
                continue;
            }
            // The number must fill the whole value: "24fps" parses as 24 with two of five
            // characters used and is refused.
            if (used != value.size()) return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return frames > 0 && frames <= 4096 && std::isfinite(fps) && fps > 0 && fps <= 120 &&
           cols == kColumns;
}

void VideoPlayer::SetUrl(const std::string& path) {
    // Also sets shownIndex_ back to -1, without which ShowFrame(0) below could take the new
    // strip's first frame as already shown.
    Stop();
    url_ = path;
    error_.clear();
    ended_ = false;
    framesShown_ = 0;
    std::string why;
    auto size = Files::Size(path);
    if (!size) return Fail("the video file " + path + " cannot be read");
    if (*size > kMaxBytes) return Fail("the video file " + path + " is larger than 32 MiB");
    auto bytes = Files::ReadAll(path, &why);
    if (!bytes) return Fail("the video file " + path + " cannot be read: " + why);
    auto info = PngInfo::Read(*bytes, &why);
    if (!info) return Fail("the video file " + path + ": " + why);
    auto strip = info->texts.find("lane-video");
    int cols = 0;
    if (strip == info->texts.end() || !ParseStripInfo(strip->second, frameCount_, fps_, cols))
        return Fail("the video file " + path + " has no valid \"lane-video\" frame table");
    auto image = std::make_shared<Texture2D>();
    if (!image->LoadImage(*bytes, &why, kMaxBytes))
        return Fail("the video file " + path + ": " + why);
    // Rounded up for a partly filled last row: 20 frames in 8 columns give 27 / 8 = 3 rows.
    int rows = (frameCount_ + cols - 1) / cols;
    if (image->Width() % cols != 0 || image->Height() % rows != 0)
        return Fail("the video file " + path + " is not a grid of " + std::to_string(cols) + " x " +
                    std::to_string(rows) + " frames");
    frameWidth_ = image->Width() / cols;
    frameHeight_ = image->Height() / rows;
    strip_ = std::move(image);
    elapsed_ = 0;
    playing_ = true;
    ShowFrame(0);
}

void VideoPlayer::Stop() {
    playing_ = false;
    shownIndex_ = -1;
    strip_.reset();
}

void VideoPlayer::Fail(const std::string& why) {
    playing_ = false;
    frameCount_ = 0;
    strip_.reset();
    error_ = why;
    Log::Warning("video: {}", why);
    errorReceived.Invoke(why);
}

void VideoPlayer::ShowFrame(int index) {
    if (index == shownIndex_ || !strip_) return;
    shownIndex_ = index;
    ++framesShown_;
    if (targetTexture)
        targetTexture->Show(strip_, (index % kColumns) * frameWidth_,
                            (index / kColumns) * frameHeight_, frameWidth_, frameHeight_);
}

void VideoPlayer::Tick() {
    if (!playing_) return;
    elapsed_ += Time::UnscaledDeltaTime();
    // The small addend keeps a product that rounding left just under a whole number from falling
    // back to the frame before.
    int index = static_cast<int>(std::floor(elapsed_ * fps_ + 1e-9));
    if (index >= frameCount_) {
        if (isLooping) {
            // Keeps the overshoot: 16 frames at 8 fps last 2 s, so 2.3 s wraps to 0.3 s and frame
            // 2.
            elapsed_ = std::fmod(elapsed_, frameCount_ / fps_);
            index = static_cast<int>(std::floor(elapsed_ * fps_ + 1e-9)) % frameCount_;
            ShowFrame(index);
            loopPointReached.Invoke();
            return;
        }
        // Both flags are set before the event, so a handler sees the ended state and a SetUrl it
        // makes is not overwritten here.
        playing_ = false;
        ended_ = true;
        loopPointReached.Invoke();
        return;
    }
    ShowFrame(index);
}
